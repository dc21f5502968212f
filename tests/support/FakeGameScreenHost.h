// A GUI host for the game-screen controls: the profile, control centre, games, world objects,
// inventory, palette data, popups and scene requests as plain fields the test sets, and a record
// of what the controls asked for. Also movie players a test finishes itself and a particle service
// that records emitters.
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "tests/support/FakeGuiHost.h"

// Answers the game-screen controls' questions from public fields and appends what they ask for to
// vectors, so a test fills the fields, drives a control and then reads the lists. The base class
// registers the host when it is built and clears the slot when it is destroyed. A few requests
// also change the answers: removing or taking an inventory object erases its entry, and marking
// the palette seen shows in the next palette state. The movie and particle services register
// themselves with the media services in the same way, and the movie service owns the players it
// hands out.
struct FakeGameScreenHost : FakeGuiHost {
    // The table wins over the base search. A name stored with a null pointer therefore answers
    // null and hides a control of that name on the layer.
    CBaseGui* FindGuiObject(const std::string& name) override {
        auto found = objects.find(name);
        return found != objects.end() ? found->second : FakeGuiHost::FindGuiObject(name);
    }
    bool HasProfile() override { return profile; }
    bool HasControlCentre() override { return controlCentre; }
    float HintCharge() override { return hintCharge; }
    float SkipCharge() override { return skipCharge; }
    bool ProfileHintChargeTime(float* seconds) override {
        // Zero is a valid charge time and is returned; only a negative value means none. On false,
        // *seconds is left as the caller had it.
        if (!profile || profileChargeTime < 0) return false;
        *seconds = profileChargeTime;
        return true;
    }
    bool ProfileHintsAllowed() override { return hintsAllowed; }
    bool ProfileSkipAllowed() override { return skipAllowed; }
    bool RunningGame(int* number, bool* puzzle) override {
        // Game 0 is a real answer, so the test is for a negative number and not for zero. Neither
        // output is written when no game runs.
        if (runningGame < 0) return false;
        *number = runningGame;
        *puzzle = puzzleActive;
        return true;
    }
    // The count check keeps operator[] from inserting an entry for a game that was merely asked
    // about; an unlisted game reads as state 0.
    int GameState(int number) override { return gameStates.count(number) ? gameStates[number] : 0; }
    bool MainGameSkipButtonEnabled() override { return skipButtonEnabled; }
    bool MainGameRunning() override { return mainGame; }
    bool MainGameHasHintOrAction(int number) override {
        // The query is recorded before the answer is known, so hintQueries also holds games that
        // have no hint.
        hintQueries.push_back(number);
        return hintFor.count(number) > 0;
    }
    void MainGameIterate(int, const std::string& object) override { iterated.push_back(object); }
    bool AdditionalGameNumber(int* number) override {
        if (additionalNumber < 0) return false;
        *number = additionalNumber;
        return true;
    }
    // Either field is enough: additionalNumber = 0 or above counts as running without the flag,
    // while the flag alone gives a running game whose number AdditionalGameNumber still refuses.
    bool AdditionalGameRunning() override { return additionalGame || additionalNumber >= 0; }
    std::vector<ObjectState> GameObjectStates(bool additionalGame) override {
        // The parameter picks the list here; it hides the inherited field of the same name.
        return additionalGame ? additionalObjects : mainObjects;
    }
    std::vector<ObjectState> WorldObjectStatesNamed(const std::string& name) override {
        // Matches from the main game come before those from the additional one. A name present in
        // both gives two entries, and an unknown name gives an empty vector.
        std::vector<ObjectState> found;
        for (const auto* list : {&mainObjects, &additionalObjects})
            for (const ObjectState& s : *list)
                if (s.name == name) found.push_back(s);
        return found;
    }
    void FireWorldTrigger(int kind, const std::string& name, const std::string& text) override {
        triggers.push_back(std::to_string(kind) + ":" + name + ":" + text);
    }
    bool InventoryHasContainer(const std::string& object) override { return inventory.count(object) > 0; }
    bool MarkInventoryObject(const std::string& object, int emitter) override {
        auto found = inventory.find(object);
        // A container that exists but holds 0 elements cannot be marked, although
        // InventoryHasContainer still answers true for it. A refused mark is not recorded, and a
        // successful one leaves the count as it was.
        if (found == inventory.end() || found->second == 0) return false;
        marked.emplace_back(object, emitter);
        return true;
    }
    void RemoveInventoryObject(const std::string& object) override {
        // Logged even when the object is absent, in which case the erase does nothing. The whole
        // entry goes whatever its count: after removing a container with 3 elements,
        // InventoryHasContainer answers false.
        removed.push_back(object);
        inventory.erase(object);
    }
    void TakeCaseObjectFromInventory(const std::string& object) override {
        // Has the same effect on the inventory as RemoveInventoryObject but its own log, so a test
        // can tell which of the two calls a control made.
        taken.push_back(object);
        inventory.erase(object);
    }
    bool ProfileCounter(const std::string& name, bool total, int* value) override {
        if (!profile) return false;
        // A counter missing from the chosen table reads as 0 with a true result; false is kept for
        // the case of no profile.
        const auto& table = total ? counterTotals : counters;
        auto found = table.find(name);
        *value = found == table.end() ? 0 : found->second;
        return true;
    }
    bool GetPaletteState(PaletteState* state) override {
        if (!profile) return false;
        *state = palette;
        return true;
    }
    // Writes into the same record GetPaletteState copies out, so the next query reports it seen.
    // It works without a profile, whereas the query does not.
    void SetPaletteSeen() override { palette.seen = true; }
    bool GamePaletteOn() override { return paletteOn; }
    float MiniWindowAlpha() override { return miniWindowAlpha; }
    void ShowGameCursor(int index) override { cursors.push_back(index); }
    void ShowPopupText(const std::string& popup, const std::wstring& text) override {
        popupTexts.emplace_back(popup, text);
    }
    CBaseGui* RightMenu() override { return rightMenu; }
    void RequestScene(int kind, bool deferred) override { scenes.emplace_back(kind, deferred); }
    bool EditorFieldRecord(std::vector<EditorField>* fields) override {
        // Separates having no record from having an empty one: with editorRecord true and no
        // fields, the caller gets true and an empty vector.
        if (!editorRecord) return false;
        *fields = editorFields;
        return true;
    }
    // Time stands still until the test changes the field, which makes timing in the controls
    // repeatable.
    uint32_t Milliseconds() override { return now; }

    std::map<std::string, CBaseGui*> objects;  // FindGuiObject answers, before the layer search
    bool profile = false, controlCentre = false;
    float hintCharge = 0, skipCharge = 0;
    float profileChargeTime = -1;  // negative: the profile gives none
    bool hintsAllowed = true, skipAllowed = true;
    int runningGame = -1;          // -1: no game runs
    bool puzzleActive = false;
    std::map<int, int> gameStates;
    bool skipButtonEnabled = false;
    bool mainGame = false;
    std::map<int, bool> hintFor;   // game numbers with a hint or action
    std::vector<int> hintQueries;
    std::vector<std::string> iterated;
    int additionalNumber = -1;
    std::vector<ObjectState> mainObjects, additionalObjects;
    // Entries read "kind:name:text". This hides FakeGuiHost::triggers, which stays empty here
    // because FireWorldTrigger is overridden.
    std::vector<std::string> triggers;
    std::map<std::string, int> inventory;  // container -> element count
    std::vector<std::pair<std::string, int>> marked;
    std::vector<std::string> removed;
    std::vector<std::string> taken;  // case objects taken from the saved list and the panel
    std::map<std::string, int> counters, counterTotals;
    PaletteState palette;
    bool paletteOn = false;
    float miniWindowAlpha = 0;
    // Filled by ShowGameCursor. SetGameCursor is still the base version and writes to
    // FakeGuiHost::cursors, which this name hides, so a test must qualify the name to read that
    // list.
    std::vector<int> cursors;
    std::vector<std::pair<std::string, std::wstring>> popupTexts;
    CBaseGui* rightMenu = nullptr;
    std::vector<std::pair<int, bool>> scenes;
    bool editorRecord = false;
    std::vector<EditorField> editorFields;
    uint32_t now = 1000;
};

// A movie player that finishes when the test says so and records what was done to it.
struct ScriptedPlayer : IMoviePlayer {
    explicit ScriptedPlayer(std::string n) : movieName(std::move(n)) {}
    void Reset(bool) override {
        ++resets;
        finished = false;
    }
    void Update(float dt) override {
        ++updates;
        played += dt;
        // With finishAfter = 1, updates of 0.4 bring played to 0.4, 0.8 and 1.2, so the third one
        // finishes the movie. At 0 the check is skipped and the test sets finished itself.
        if (finishAfter > 0 && played >= finishAfter) finished = true;
    }
    void RenderWithContext(const CRenderContext*) override { ++drawn; }
    // Shares the drawn count with RenderWithContext, but only this path stores a position.
    void RenderAt(const engVector& at, const float*) override {
        ++drawn;
        drawnAt = at;
    }
    bool IsFinished() override { return finished; }
    void SetInUse(bool) override {}
    const std::string& GetMovieName() override { return movieName; }
    void SetAlpha(uint8_t a) override { alpha = a; }
    std::string movieName;
    int resets = 0, updates = 0, drawn = 0;
    float played = 0;
    float finishAfter = 0;  // seconds of updates after which it finishes; 0 never by itself
    bool finished = false;
    // Wider than the uint8_t that SetAlpha takes, so -1 can mean that no alpha was set.
    int alpha = -1;
    engVector drawnAt;
};

struct ScriptedMovies : IMovieService {
    ScriptedMovies() { GetMediaServices().movies = this; }
    // Leaves the slot null instead of restoring an earlier service, so one instance should live at
    // a time. The players die with it, and pointers to them must not be used afterwards.
    ~ScriptedMovies() override { GetMediaServices().movies = nullptr; }
    IMoviePlayer* CreateMovie(const std::string& n) override {
        // The test must list a movie in known before a control asks for it. An unlisted name gives
        // null and leaves no trace in created.
        if (!known.count(n)) return nullptr;
        players.push_back(std::make_unique<ScriptedPlayer>(n));
        players.back()->finishAfter = known[n];
        created.push_back(n);
        return players.back().get();
    }
    // Only records the pointer. The player stays in players, so a test can still inspect it after
    // the control has let it go.
    void DestroyMovie(IMoviePlayer* p) override { destroyed.push_back(p); }
    void ReleaseLater(IMoviePlayer* p) override { destroyed.push_back(p); }
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    ScriptedPlayer* Last(const std::string& n) {
        // Searches from the newest, so when a movie was created twice the later player is
        // returned, even if it has been passed to DestroyMovie.
        for (auto it = players.rbegin(); it != players.rend(); ++it)
            if ((*it)->movieName == n) return it->get();
        return nullptr;
    }
    std::map<std::string, float> known;  // movie name -> its length in seconds (0: endless)
    std::vector<std::unique_ptr<ScriptedPlayer>> players;
    std::vector<std::string> created;
    std::vector<IMoviePlayer*> destroyed;
};

struct RecordingParticles : IParticleService {
    RecordingParticles() { GetMediaServices().particles = this; }
    ~RecordingParticles() override { GetMediaServices().particles = nullptr; }
    int CreateEmitter(const std::string& n) override {
        createdEmitters.push_back(n);
        return next++;
    }
    void StartEmitter(int e) override { started.push_back(e); }
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int e, bool) override { stopped.push_back(e); }
    void DestroyEmitter(int& e) override { e = -1; }
    bool IsWorking(int e) override {
        // Starts and stops are counted per id: two starts and one stop leave it working (2 > 1),
        // and a second stop ends it (2 > 2 is false).
        return std::count(started.begin(), started.end(), e) > std::count(stopped.begin(), stopped.end(), e);
    }
    // Ids begin at 1 and are not reused, so they cannot be confused with the -1 that
    // DestroyEmitter writes into the caller's id.
    int next = 1;
    std::vector<std::string> createdEmitters;
    std::vector<int> started, stopped;
};
