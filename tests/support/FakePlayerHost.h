// Player data's upward hooks for tests: a scriptable control centre (player number, sub-location,
// location game, flags, times, score, level list), recorded triggers and notepad refreshes, and
// running games given per game description. The hooks return to their defaults when it goes.
#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/LocationRecords.h"
#include "player/PlayerHost.h"
#include "player/RunningGame.h"
#include "player/SaveRecords.h"

// A running game whose answers are set by the test and whose own writes are scripted: the texts
// it writes into the record (and, on SaveIfAllowed, into the saved copy) and whether it stores
// scene objects.
class FakeRunningGame : public IRunningGame {
public:
    // Each pair names a record member and the text to put there. Members without a pair keep what
    // they had, and a later pair for the same member overwrites an earlier one.
    bool SetDescriptionFields(GameStateRecord& record) override {
        ++describeCalls;
        for (auto& [member, text] : describeTexts) record.*member = text;
        return true;
    }
    // Uses its own list, so a test can tell text stored by a save from text stored by
    // SetDescriptionFields.
    bool SaveIfAllowed(GameStateRecord& record) override {
        ++saveCalls;
        for (auto& [member, text] : savedTexts) record.*member = text;
        return true;
    }
    // The record is left untouched; only the answer and the counter matter.
    bool StoreSceneObjects(GameStateRecord& record) override {
        ++sceneObjectCalls;
        return storesSceneObjects;
    }
    std::string GetProgressText() override { return progressText; }
    bool IsLocationGame() const override { return locationGame; }
    int RecordValueB() const override { return valueB; }
    int RecordValueC() const override { return valueC; }
    bool RecordFlag() const override { return flag; }
    // These three return references to the members, so a change the test makes later shows through
    // a reference already held.
    const std::map<std::string, int>& NamedNumbers() const override { return namedNumbers; }
    const std::map<int, int>& RunningValuesA() const override { return valuesA; }
    const std::map<int, int>& RunningValuesB() const override { return valuesB; }

    using TextMember = std::string GameStateRecord::*;
    // Pairs are applied in list order, for example {&GameStateRecord::someText, "abc"} with a
    // string member of the record.
    std::vector<std::pair<TextMember, std::string>> describeTexts;
    std::vector<std::pair<TextMember, std::string>> savedTexts;
    bool storesSceneObjects = false;
    bool locationGame = false;
    std::string progressText;
    int valueB = 0, valueC = 0;
    bool flag = false;
    std::map<std::string, int> namedNumbers;
    std::map<int, int> valuesA, valuesB;
    int describeCalls = 0, saveCalls = 0, sceneObjectCalls = 0;
};

class FakePlayerHost {
public:
    // The hooks capture this and read the members when called, so a test may set or change values
    // after construction and the next call sees them.
    FakePlayerHost() {
        PlayerHost& h = GetPlayerHost();
        h.fireTriggerInt = [this](int kind, const std::string& name, int value) {
            triggers.emplace_back(kind, name, value);
        };
        h.openNotepadNotes = [this] { ++notepadRefreshes; };
        h.currentPlayerNumber = [this] { return player; };
        // Without a sub-location the id is -1, so both sub-location hooks follow the one pointer.
        h.currentSubLocationId = [this] { return subLocation ? subLocation->n : -1; };
        h.currentSubLocation = [this] { return subLocation; };
        h.locationGame = [this] { return locationGame; };
        h.gameCompleted = [this] { return gameCompleted; };
        h.elapsedTime = [this] { return elapsed; };
        h.hintTimer = [this] { return hintTimer; };
        h.scoreCounter = [this] { return score; };
        // A level without an entry gives an empty name.
        h.previousLevelName = [this](const std::string& level) {
            auto it = previousLevels.find(level);
            return it == previousLevels.end() ? std::string() : it->second;
        };
        // Games are matched by address, not by content: a copy of a TGame is not found and gives
        // null.
        h.runningGame = [this](const TGame& game) -> IRunningGame* {
            auto it = running.find(&game);
            return it == running.end() ? nullptr : it->second;
        };
        // The same number answers for whichever game is asked about; the next two hooks ignore
        // their argument too.
        h.gameFloatValue = [this](const TGame&) { return gameValue; };
        h.gameNumberSet = [this](const TGame&) { return gameNumbers; };
        h.subLocationFlags = [this](const TSubLocation&) { return subLocationFlags; };
    }
    // The installed hooks hold a pointer to this object, so they must be replaced before it goes.
    ~FakePlayerHost() { ResetPlayerHost(); }
    // The hooks of a copy would still read the original's members, and destroying the copy would
    // reset them for both.
    FakePlayerHost(const FakePlayerHost&) = delete;
    FakePlayerHost& operator=(const FakePlayerHost&) = delete;

    int player = 0;
    TSubLocation* subLocation = nullptr;
    TGame* locationGame = nullptr;
    bool gameCompleted = false;
    float elapsed = 0.0f;
    float hintTimer = 0.0f;
    int score = 0;
    std::map<std::string, std::string> previousLevels;
    // The running games are not owned here; the test keeps them alive as long as the hooks may
    // return them.
    std::map<const TGame*, IRunningGame*> running;
    float gameValue = 1000.0f;
    std::set<int> gameNumbers;
    std::pair<bool, bool> subLocationFlags{false, false};

    // Each entry holds kind, name and value, in the order the triggers were fired.
    std::vector<std::tuple<int, std::string, int>> triggers;
    int notepadRefreshes = 0;
};
