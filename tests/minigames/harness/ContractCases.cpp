#include "tests/minigames/harness/ContractCases.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <typeinfo>

#include "core/EventManager.h"
#include "flow/GameFactory.h"
#include "game/BaseGame.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kPlainFrames = 10;
constexpr int kModalFrames = 60;
constexpr int kGarbageFrames = 5;
constexpr int kAfterSkipFrames = 30;
constexpr int kGameEndedEvent = 18;
const char* const kFinishSound = "finish_mini";
// The mini window's inside, where the modal case clicks and drags.
constexpr float kAreaLeft = 262, kAreaTop = 134, kAreaSize = 480;

struct Failures {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
};

int CountOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

int CountOf(const std::vector<int>& ids, int id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }

// The first line where two texts part, for a failure line.
std::string WhereTextsPart(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    auto line = [start](const std::string& text) {
        const size_t end = text.find('\n', start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    return "\"" + line(a) + "\" became \"" + line(b) + "\"";
}

// "saved text 3 (state)": the texts by their number in the record and what they hold.
std::string TextName(size_t index) {
    const char* const kHolds[] = {"scene", "scene as the game keeps it", "state", "start snapshot", "start state"};
    return "saved text " + std::to_string(index + 1) + " (" + kHolds[index] + ")";
}

void CompareTexts(const MiniGameTexts& before, const MiniGameTexts& after, const std::string& what, Failures& out) {
    for (size_t i = 0; i < before.texts.size(); ++i)
        if (before.texts[i] != after.texts[i])
            out.Add(what + ": " + TextName(i) + " differs, " + WhereTextsPart(before.texts[i], after.texts[i]));
}

// Two frames for the window to open, the fixture's clicks, then frames to make up `total`.
void PlayClicks(MiniGameHarness& harness, const MiniGameFixture& fixture, int total) {
    harness.frames(2);
    int used = 2;
    for (const engVector& at : fixture.clicks) {
        harness.click(at.x, at.y);
        used += 2;
    }
    if (used < total) harness.frames(total - used);
}

// The game events but those of the location's own fade (the control centre sends them).
std::vector<int> GameEventsOfPlay(MiniGameHarness& harness) {
    std::vector<int> ids;
    const auto centre = reinterpret_cast<uintptr_t>(harness.centre());
    for (const MiniGameHarness::HubEvent& event : harness.gameEventRecords())
        if (event.sender != centre) ids.push_back(event.id);
    return ids;
}

// The fixture's game, made; null with a failure line when the flow made none.
CBaseGame* Made(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
    CBaseGame* game = harness.make(type, fixture);
    if (!game) out.Add("the set-up with the fixture made no game");
    return game;
}

bool NewLogLine(const MiniGameHarness& harness, size_t before) { return harness.log().size() > before; }

// ---- the cases ----

void CheckFactory(int type, Failures& out) {
    const GameTypeRow* row = FindGameTypeRow(type);
    if (!row) {
        out.Add("the type table has no row " + std::to_string(type));
        return;
    }
    const std::type_info* expected = RegisteredGameClassType(row->className);
    if (!expected) out.Add(std::string("the class ") + row->className + " was registered without its type");
    std::unique_ptr<CBaseGame> made(CreateGameByType(type));
    if (!made)
        out.Add("the factory made nothing for the number");
    else if (const CBaseGame& game = *made; expected && typeid(game) != *expected)
        out.Add(std::string("the factory made ") + typeid(game).name() + " in place of " + expected->name());
    const int outside[] = {-1, GameTypeTable().back().type + 1};
    for (int number : outside) {
        std::unique_ptr<CBaseGame> none(CreateGameByType(number));
        if (none) out.Add("the factory made a game for " + std::to_string(number) + ", a number outside the table");
    }
}

void CheckSetUp(int type, const MiniGameFixture& fixture, Failures& out) {
    {
        MiniGameHarness harness;
        if (Made(harness, type, fixture, out)) {
            harness.frames(kPlainFrames);
            if (!harness.game()) out.Add("the game closed itself within ten frames without input");
        }
    }
    MiniGameHarness harness;
    const size_t logged = harness.log().size();
    CBaseGame* game = harness.make(type, fixture.WithoutSprites());
    const auto id = reinterpret_cast<uintptr_t>(game);
    harness.frames(kPlainFrames);
    if (!game && !NewLogLine(harness, logged)) out.Add("without sprites the set-up failed without a log line");
    harness.release();
    if (!id) return;
    // The game is gone: only its address is compared.
    if (GetWorldObjectRegistry().GetGameEntry(reinterpret_cast<CBaseGame*>(id)))
        out.Add("without sprites the released location kept the game's registry entry");
    if (GetEventManager().HasListenersOf(id))
        out.Add("without sprites a registration of the game in the message hub outlived the location");
}

void CheckNotCompleteAtStart(int type, const MiniGameFixture& fixture, Failures& out) {
    MiniGameHarness harness;
    CBaseGame* game = Made(harness, type, fixture, out);
    if (!game) return;
    if (game->IsComplete()) out.Add("complete after the set-up");
    if (game->IsFinished()) out.Add("finished after the set-up");
    harness.frames(kPlainFrames);
    game = harness.game();
    if (!game) {
        out.Add("the game closed itself within ten frames without input");
        return;
    }
    if (game->IsComplete()) out.Add("complete after ten frames without input");
    if (game->IsFinished()) out.Add("finished after ten frames without input");
}

void CheckSaveRestoreSave(int type, const MiniGameFixture& fixture, Failures& out) {
    MiniGameHarness harness;
    if (!Made(harness, type, fixture, out)) return;
    PlayClicks(harness, fixture, kPlainFrames);
    if (!harness.game()) {
        out.Add("the game closed itself during the fixture's clicks");
        return;
    }
    const MiniGameTexts saved = harness.save();
    if (!harness.restore(saved)) {
        out.Add("the restore from the saved texts made no game");
        return;
    }
    CompareTexts(saved, harness.save(), "save, restore, save", out);
}

// What a saved text is replaced with: a word, an empty "Serialize" (well-formed, empty), the longest
// saved text cut off in the middle of its XML, and random bytes (the same for a type and text).
struct Garbage {
    std::string what, text;
};
std::vector<Garbage> GarbageFor(const MiniGameTexts& saved, size_t slot, int type) {
    std::string longest;
    for (const std::string& text : saved.texts)
        if (text.size() > longest.size()) longest = text;
    if (longest.empty()) longest = "<Scene><fields><field><index>0</index></field></fields></Scene>";
    std::mt19937 random(static_cast<uint32_t>(type * 8 + static_cast<int>(slot)));
    std::string bytes(64, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return {{"\"garbage\"", "garbage"},
            {"an empty Serialize", "<Serialize></Serialize>"},
            {"cut-off XML", longest.substr(0, longest.size() / 2)},
            {"random bytes", bytes}};
}

// One text at a time, the others as saved.
void CheckGarbageTexts(int type, const MiniGameFixture& fixture, Failures& out) {
    MiniGameHarness harness;
    if (!Made(harness, type, fixture, out)) return;
    harness.frames(2);
    const MiniGameTexts saved = harness.save();
    for (size_t slot = 0; slot < saved.texts.size(); ++slot) {
        for (const Garbage& garbage : GarbageFor(saved, slot, type)) {
            const std::string place = garbage.what + " in " + TextName(slot);
            MiniGameTexts texts = saved;
            texts.texts[slot] = garbage.text;
            const size_t logged = harness.log().size();
            if (!harness.restoreRaw(texts)) {
                if (!NewLogLine(harness, logged)) out.Add(place + ": the set-up failed without a log line");
                continue;
            }
            harness.frames(kGarbageFrames);
            CBaseGame* game = harness.game();
            if (!game) {
                out.Add(place + ": the game closed itself");
                continue;
            }
            if (game->IsComplete() || game->IsFinished()) out.Add(place + ": the game counts as done");
            const MiniGameTexts next = harness.save();
            for (size_t i = 0; i < next.texts.size(); ++i) {
                if (next.texts[i].empty()) continue;
                pugi::xml_document document;
                if (!document.load_string(next.texts[i].c_str()))
                    out.Add(place + ": the next save wrote " + TextName(i) + " that does not parse");
            }
        }
    }
}

void CheckModalDialog(int type, const MiniGameFixture& fixture, Failures& out) {
    MiniGameHarness harness;
    if (!Made(harness, type, fixture, out)) return;
    harness.frames(2);
    harness.showModal();
    const MiniGameTexts before = harness.save();
    const bool complete = harness.game() && harness.game()->IsComplete();
    const size_t sounds = harness.sounds().size();
    const std::vector<int> events = GameEventsOfPlay(harness);
    // Half the frames click (the fixture's clicks first, then a grid over the window), half drag.
    std::vector<engVector> points = fixture.clicks;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            points.push_back({kAreaLeft + kAreaSize * (column + 0.5f) / 4, kAreaTop + kAreaSize * (row + 0.5f) / 4});
    int frames = 0;
    for (size_t i = 0; frames < kModalFrames / 2; ++i, frames += 2) {
        const engVector at = points[i % points.size()];
        harness.click(at.x, at.y);
    }
    for (size_t i = 0; frames + 6 <= kModalFrames; ++i, frames += 6)
        harness.drag(points[i % points.size()], points[(i + 5) % points.size()], 4);
    harness.frames(kModalFrames - frames);
    CBaseGame* game = harness.game();
    if (!game) {
        out.Add("the game closed under the modal dialog");
        return;
    }
    CompareTexts(before, harness.save(), "under the modal dialog", out);
    if (game->IsComplete() != complete) out.Add("under the modal dialog the game's completion changed");
    if (harness.sounds().size() != sounds) {
        std::string names;
        for (size_t i = sounds; i < harness.sounds().size(); ++i) names += " " + harness.sounds()[i];
        out.Add("under the modal dialog sounds played:" + names);
    }
    if (const std::vector<int> now = GameEventsOfPlay(harness); now.size() != events.size()) {
        std::string ids;
        for (size_t i = events.size(); i < now.size(); ++i) ids += " " + std::to_string(now[i]);
        out.Add("under the modal dialog game events were sent:" + ids);
    }
    harness.closeModal();
    harness.frames(1);
    if (fixture.clicks.empty()) return;
    const MiniGameTexts closed = harness.save();
    const size_t soundsClosed = harness.sounds().size(), eventsClosed = harness.gameEvents().size();
    // The fixture's clicks, all of them: a game may need a pick before a move.
    for (const engVector& at : fixture.clicks) harness.click(at.x, at.y);
    harness.frames(2);
    if (harness.save() == closed && harness.sounds().size() == soundsClosed &&
        harness.gameEvents().size() == eventsClosed)
        out.Add("after the modal dialog closed the fixture's clicks changed nothing");
}

void CheckSkip(int type, const MiniGameFixture& fixture, Failures& out) {
    MiniGameHarness harness;
    if (!Made(harness, type, fixture, out)) return;
    harness.frames(2);
    const int finishes = CountOf(harness.sounds(), kFinishSound);
    const int ended = CountOf(harness.gameEvents(), kGameEndedEvent);
    if (harness.skip() < 0) {
        out.Add("the skip was not answered within " + std::to_string(MiniGameHarness::kSkipFrameCap) + " frames");
        return;
    }
    for (int i = 0; i < kAfterSkipFrames && harness.game(); ++i) harness.frame();
    if (fixture.family == MiniGameFixture::Family::First) {
        const int played = CountOf(harness.sounds(), kFinishSound) - finishes;
        if (played != 1) out.Add("the skip played \"finish_mini\" " + std::to_string(played) + " times");
        if (CountOf(harness.gameEvents(), kGameEndedEvent) != ended) out.Add("the skip sent game event 18");
    }
    if (fixture.family == MiniGameFixture::Family::Second)
        if (CBaseGame* game = harness.game(); game && !game->IsFinished())
            out.Add("after the skip the game does not answer finished");
}

}  // namespace

std::string ContractCaseName(ContractCase which) {
    switch (which) {
    case ContractCase::Factory: return "Case1_Factory";
    case ContractCase::SetUp: return "Case2_SetUp";
    case ContractCase::NotCompleteAtStart: return "Case3_NotCompleteAtStart";
    case ContractCase::SaveRestoreSave: return "Case4_SaveRestoreSave";
    case ContractCase::GarbageTexts: return "Case5_GarbageTexts";
    case ContractCase::ModalDialog: return "Case6_ModalDialog";
    case ContractCase::Skip: return "Case7_Skip";
    }
    return "Case";
}

bool ContractCaseApplies(ContractCase which, const MiniGameFixture& fixture) {
    return which != ContractCase::Skip || fixture.play == MiniGameFixture::Play::MiniWindow;
}

std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture) {
    Failures out;
    switch (which) {
    case ContractCase::Factory: {
        MiniGameHarness harness;  // the games made and deleted here meet the surroundings of play
        CheckFactory(type, out);
        break;
    }
    case ContractCase::SetUp: CheckSetUp(type, fixture, out); break;
    case ContractCase::NotCompleteAtStart: CheckNotCompleteAtStart(type, fixture, out); break;
    case ContractCase::SaveRestoreSave: CheckSaveRestoreSave(type, fixture, out); break;
    case ContractCase::GarbageTexts: CheckGarbageTexts(type, fixture, out); break;
    case ContractCase::ModalDialog: CheckModalDialog(type, fixture, out); break;
    case ContractCase::Skip: CheckSkip(type, fixture, out); break;
    }
    return out.lines;
}
