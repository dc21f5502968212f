#include "tests/minigames/harness/ContractCases.h"

#include <pugixml.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <typeinfo>

#include "core/EventManager.h"
#include "engine/files/GameLog.h"
#include "flow/GameFactory.h"
#include "game/BaseGame.h"
#include "game/minigames/PuzzleBase.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/WorldObjectRegistry.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONTRACT_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONTRACT_LEAK_CHECK 1
#endif
#ifdef CONTRACT_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int kPlainFrames = 10;
// A type whose cases take longer than this hangs.
constexpr unsigned kTypeSecondsCap = 600;
// Past the first family's 700 ms input gate (45 frames: 750 ms).
constexpr int kGateFrames = 45;
// For what a script set moving to come to rest.
constexpr int kSettleFrames = 90;
constexpr int kRestStep = 10;
constexpr int kRestFrames = 30;
// For a game to draw inside its field (a board that flies in shows after a second or two).
constexpr int kDrawFrameCap = 180;
// For the flow to close the window once the game has ended.
constexpr int kCloseFrameCap = 600;
constexpr int kModalFrames = 60;
constexpr int kGarbageFrames = 5;
constexpr int kAfterSkipFrames = 30;
constexpr int kGameEndedEvent = 18;
const char* const kFinishSound = "finish_mini";
// What a template game in play stores as its state text when it gives none of its own.
const char* const kNoStateWord = "fake";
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
    // In a scene, the object the line belongs to, by the name in its element.
    std::string object;
    const size_t opens = a.rfind("<object>", at), ends = a.find("</object>", at);
    if (opens != std::string::npos && ends != std::string::npos) {
        const size_t named = a.find("<name>", opens);
        const size_t to = named == std::string::npos ? named : a.find("</name>", named);
        if (named < ends && to < ends) object = " (object " + a.substr(named + 6, to - named - 6) + ")";
    }
    return "\"" + line(a) + "\" became \"" + line(b) + "\"" + object;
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

// The game events but those of the location's own fade (the control centre sends them).
std::vector<int> GameEventsOfPlay(MiniGameHarness& harness) {
    std::vector<int> ids;
    const auto centre = reinterpret_cast<uintptr_t>(harness.centre());
    for (const MiniGameHarness::HubEvent& event : harness.gameEventRecords())
        if (event.sender != centre) ids.push_back(event.id);
    return ids;
}

const char* const kNoGame = "the set-up with the fixture made no game";
const char* const kClosedUnplayed = "the game closed itself within ten frames without input";
const char* const kNoRestore = "the restore from the saved texts made no game";
const char* const kLeakLine = "the cases leaked memory (the report is above)";

// The fixture's game, made; null with a failure line when the flow made none.
CBaseGame* Made(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
    CBaseGame* game = harness.make(type, fixture);
    if (!game) out.Add(kNoGame);
    return game;
}

// The lines a game's own code wrote. The look-ups' lines that name what the data lacks (a sprite, a
// picture, a sound, ... that resolves to nothing) tell the author of the missing names, not that the
// game could not be set up, so they are not counted.
size_t GameLogLines(const MiniGameHarness& harness) {
    static const char* const kNameReports[] = {"Sprite \"", "Picture \"", "Texture \"", "Sound \"", "Font \"",
                                               "Object \"", "Localisation token \"", "Dialog \""};
    const std::vector<std::string> lines = harness.log();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return std::none_of(std::begin(kNameReports), std::end(kNameReports),
                            [&](const char* report) { return line.rfind(report, 0) == 0; });
    }));
}

bool NewLogLine(const MiniGameHarness& harness, size_t before) { return GameLogLines(harness) > before; }

using CaseBegins = std::function<void(ContractCase)>;
void Begins(const CaseBegins& begins, ContractCase which) {
    if (begins) begins(which);
}

bool WindowCloses(MiniGameHarness& harness);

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


// The set-up without sprites succeeds or fails cleanly, and the released location keeps nothing of
// the game (the set-up with the fixture is checked on the shared start).
void CheckSetUpWithoutSprites(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
    harness.forgetSavedGame();  // the sprites-less start reads no scene an earlier start saved
    const size_t logged = GameLogLines(harness);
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

// Past the input gate; the texts saved then.
MiniGameTexts StartTexts(MiniGameHarness& harness) {
    harness.frames(kGateFrames);
    return harness.save();
}

// The fixture's script, then frames for what it set moving to come to rest: kRestFrames, then ten
// at a time while the texts still change (at most kSettleFrames); the texts saved last while the
// game was open, none when it closed within the first kRestFrames.
std::optional<MiniGameTexts> PlayedTexts(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    harness.play(fixture.ChangeScript());
    harness.frames(kRestFrames);
    if (!harness.game()) return std::nullopt;
    MiniGameTexts texts = harness.save();
    for (int frames = kRestFrames; frames < kSettleFrames; frames += kRestStep) {
        harness.frames(kRestStep);
        if (!harness.game()) break;
        MiniGameTexts next = harness.save();
        if (next == texts) break;
        texts = std::move(next);
    }
    return texts;
}

// Whether the game is over after the script: it counts as done, or (the first family) its end has
// given up the start snapshot it saved at its start.
bool GameEnded(MiniGameHarness& harness, const MiniGameTexts& start, const MiniGameTexts& played) {
    CBaseGame* game = harness.game();
    if (game && (game->IsComplete() || game->IsFinished())) return true;
    return !start.texts[3].empty() && played.texts[3].empty();
}

// The texts (scene, scene as kept, state) the script changed from `start`.
std::vector<size_t> ChangedTexts(const MiniGameTexts& start, const MiniGameTexts& played) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < 3; ++i)
        if (start.texts[i] != played.texts[i]) changed.push_back(i);
    return changed;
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

// One text at a time, the others as saved; each opens the game again in the same location, as a
// player reopening it would.
void CheckGarbageTexts(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
    if (!Made(harness, type, fixture, out)) return;
    harness.frames(2);
    const MiniGameTexts saved = harness.save();
    for (size_t slot = 0; slot < saved.texts.size(); ++slot) {
        for (const Garbage& garbage : GarbageFor(saved, slot, type)) {
            const std::string place = garbage.what + " in " + TextName(slot);
            MiniGameTexts texts = saved;
            texts.texts[slot] = garbage.text;
            const size_t logged = GameLogLines(harness);
            if (!harness.reopen(texts)) {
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
                if (next.texts[i].empty() || next.texts[i] == kNoStateWord) continue;
                pugi::xml_document document;
                if (!document.load_string(next.texts[i].c_str()))
                    out.Add(place + ": the next save wrote " + TextName(i) + " that does not parse");
            }
        }
    }
}

// Nothing saved yet, as when a game of a location is opened for the first time (its entry there, its
// texts empty): the game opens and reads no text, since an empty text is no XML to report. Played
// after the cases that solve: a reopen draws random numbers a game's random start would have had.
void CheckNothingSaved(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
    // What the XML reader says of an empty text (the reopen's closing of the game before may name
    // other texts of the saved game).
    static constexpr const char* kEmptyTextRead = "at 1:1: No document element found";
    if (!Made(harness, type, fixture, out)) return;
    harness.frames(2);
    MiniGameTexts nothing = harness.save();
    for (std::string& text : nothing.texts) text.clear();
    // The log writes a report once until its path is set again: a game played before in the
    // process may have made the same one.
    GetGameLog().SetPath(GetGameLog().Path());
    const size_t before = harness.log().size();
    if (!harness.reopen(nothing)) out.Add("nothing saved: the game does not open");
    const std::vector<std::string> lines = harness.log();
    for (size_t i = before; i < lines.size(); ++i)
        if (lines[i].find("XML error") != std::string::npos && lines[i].find(kEmptyTextRead) != std::string::npos)
            out.Add("nothing saved: the game logged \"" + lines[i] + "\"");
}

void CheckModalDialog(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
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

void CheckSkip(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
    if (!Made(harness, type, fixture, out)) return;
    harness.frames(2);
    const int finishes = CountOf(harness.sounds(), kFinishSound);
    const int ended = CountOf(harness.gameEvents(), kGameEndedEvent);
    if (harness.skip() < 0) {
        out.Add("the skip was not answered within " + std::to_string(MiniGameHarness::kSkipFrameCap) + " frames");
        return;
    }
    for (int i = 0; i < kAfterSkipFrames && harness.game(); ++i) harness.frame();
    if (fixture.family == MiniGameFixture::Family::Second)
        if (CBaseGame* game = harness.game(); game && !game->IsFinished())
            out.Add("after the skip the game does not answer finished");
    if (!WindowCloses(harness)) out.Add("after the skip the flow never closed the window");
    if (fixture.family == MiniGameFixture::Family::First) {
        const int played = CountOf(harness.sounds(), kFinishSound) - finishes;
        if (played != 1) out.Add("the skip played \"finish_mini\" " + std::to_string(played) + " times");
        if (CountOf(harness.gameEvents(), kGameEndedEvent) != ended) out.Add("the skip sent game event 18");
    }
}

// The game has ended: the flow closes its window within the cap.
bool WindowCloses(MiniGameHarness& harness) {
    for (int i = 0; i < kCloseFrameCap && harness.game(); ++i) harness.frame();
    return !harness.game();
}



// The field the game plays in: the mini window's back, or the screen for a main game.
struct Field {
    float left = 0, top = 0, right = 1024, bottom = 768;
};
Field FieldOf(const MiniGameFixture& fixture) {
    if (fixture.play != MiniGameFixture::Play::MiniWindow) return {};
    const auto back = fixture.sprites.find(fixture.window.back_spt);
    const float w = back == fixture.sprites.end() ? kAreaSize : static_cast<float>(back->second.width);
    const float h = back == fixture.sprites.end() ? kAreaSize : static_cast<float>(back->second.height);
    const engVector at = fixture.window.window_pos;
    return {at.x, at.y, at.x + w, at.y + h};
}

// Whether a visible primitive of the draws lies partly inside the field without covering all of it
// (what covers the whole field is a back or a shade, not the game's own).
bool DrawsInside(const std::vector<RecordedDraw>& draws, const Field& field) {
    for (const RecordedDraw& draw : draws) {
        const size_t step = draw.call.prim > 0 ? static_cast<size_t>(draw.call.prim) : 1;
        for (size_t first = 0; first + step <= draw.vertices.size(); first += step) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            bool visible = false;
            for (size_t i = first; i < first + step; ++i) {
                const Vertex& v = draw.vertices[i];
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
                visible = visible || (v.col >> 24) != 0;
            }
            const bool meets = x1 > field.left && x0 < field.right && y1 > field.top && y0 < field.bottom;
            const bool covers = x0 <= field.left + 1 && y0 <= field.top + 1 && x1 >= field.right - 1 &&
                                y1 >= field.bottom - 1;
            if (visible && meets && !covers) return true;
        }
    }
    return false;
}

bool DrawsInside(const MiniGameHarness& harness, const Field& field) {
    for (const engVector& at : harness.lastFrameAnimations())
        if (at.x > field.left && at.x < field.right && at.y > field.top && at.y < field.bottom) return true;
    return DrawsInside(harness.lastFrameDraws(), field);
}

// Frames until the game draws inside its field, at most `cap`; whether it did.
bool DrawsWithin(MiniGameHarness& harness, const Field& field, int cap = kDrawFrameCap) {
    for (int i = 0; i < cap && harness.game(); ++i) {
        harness.frame();
        if (DrawsInside(harness, field)) return true;
    }
    return false;
}

void CheckSolved(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, Failures& out) {
    if (!Made(harness, type, fixture, out)) return;
    harness.frames(kGateFrames);
    harness.play(fixture.solve);
    if (!WindowCloses(harness)) out.Add("after the fixture's solving script the flow never closed the window");
}


// What the cases that share a start found, each case its own.
struct SharedStartFailures {
    Failures setUp, notComplete, save, reset, drawing;
};

// Where the pointer stood when the start's texts were saved.
struct PointerAt {
    float x = 0, y = 0;
};

// Whether the game stands as at its start: `start` saved kGateFrames after the game was made, the
// pointer where it stood then. The start was set up in its first frame, a reset or restore that
// builds the game at once before its first: the game may stand one frame further on, and its texts
// a frame earlier count too. A game that moves by itself, or shows what the pointer is over, stands
// as it stood. `looks` is called after each frame (the drawing case looks for the game's drawing).
// What differs, one line a text (`what` leads each; `closed` when the game closed), none when the
// game stands as at its start.
std::vector<std::string> DiffersFromStart(MiniGameHarness& harness, const MiniGameTexts& start, const std::string& what,
                                          const std::string& closed, const std::function<void()>& looks = nullptr,
                                          const std::set<std::string>& leftOut = {}) {
    for (int i = 1; i < kGateFrames && harness.game(); ++i) {
        harness.frame();
        if (looks) looks();
    }
    const MiniGameTexts earlier = harness.game() ? harness.save() : MiniGameTexts{};
    harness.frame();
    if (looks) looks();
    if (!harness.game()) return {closed};
    const MiniGameTexts now = harness.save();
    auto sameStart = [&start, &leftOut](const MiniGameTexts& texts) {
        for (size_t i = 0; i < 3; ++i)
            if (WithoutFieldNumbers(texts.texts[i], leftOut) != WithoutFieldNumbers(start.texts[i], leftOut)) return false;
        return true;
    };
    if (sameStart(now) || sameStart(earlier)) return {};
    std::vector<std::string> lines;
    for (size_t i = 0; i < 3; ++i) {
        const std::string before = WithoutFieldNumbers(start.texts[i], leftOut);
        const std::string after = WithoutFieldNumbers(now.texts[i], leftOut);
        if (after != before)
            lines.push_back(what + " " + TextName(i) + " is not the start's, " + WhereTextsPart(before, after));
    }
    return lines;
}

// After the script changed the texts: the reset brings them back to the start's.
void CheckResetOfPlayed(MiniGameHarness& harness, const MiniGameTexts& start, PointerAt pointer, Failures& out) {
    harness.input().MoveTo(pointer.x, pointer.y);
    harness.reset();
    for (const std::string& line : DiffersFromStart(harness, start, "after the reset", "the game closed on the reset"))
        out.Add(line);
}

bool KeepsNothing(const MiniGameFixture& fixture) { return fixture.keeps != MiniGameFixture::Keeps::State; }

// The empty state text a game that keeps nothing saves at every save, as one raw line (none for a
// game without a state text, or whose text is its play's).
std::optional<std::string> EmptyStateForm(MiniGameFixture::Keeps keeps) {
    switch (keeps) {
    case MiniGameFixture::Keeps::EmptyPoints: return "<Serialize><eng_vec_array size=\"0\"/></Serialize>";
    case MiniGameFixture::Keeps::EmptyIntegers: return "<Serialize><int_array size=\"0\"/></Serialize>";
    case MiniGameFixture::Keeps::EmptyFloats: return "<Serialize><float_array size=\"0\"/></Serialize>";
    default: return std::nullopt;
    }
}

// The first characters of a saved text, for a failure line.
std::string Shown(const std::string& text) {
    constexpr size_t kShown = 120;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// Where a game's state text is saved: the third text for the first family, the first for the games
// whose only text it is (the template and field games).
size_t StateTextOf(const CBaseGame* game) { return dynamic_cast<const PuzzleBase*>(game) ? 2 : 0; }

// A game that keeps nothing saves the empty form its rules name, or no state text at all.
void CheckKeptNothing(const MiniGameFixture& fixture, const MiniGameTexts& texts, size_t slot, const std::string& when,
                      Failures& out) {
    const std::string& state = texts.texts[slot];
    if (fixture.keeps == MiniGameFixture::Keeps::NoText) {
        // The framework's own word for a game without a state text may stand there, no state document.
        if (state.find("<Serialize") != std::string::npos)
            out.Add(when + " " + TextName(slot) + " is " + Shown(state) + " where the game keeps no state text");
        return;
    }
    const std::optional<std::string> form = EmptyStateForm(fixture.keeps);
    if (form && RawStateText(state) != *form)
        out.Add(when + " " + TextName(slot) + " is " + Shown(state) + " where the game keeps nothing (" + *form + ")");
}

// Restored to the start's texts, the script changes each text it changed from a fresh start (a game
// that saves back the text it was given saves the start's text whatever it is played).
void CheckRestoredStartPlaysOn(MiniGameHarness& harness, const MiniGameFixture& fixture, const MiniGameTexts& start,
                               const std::vector<size_t>& changed, Failures& out) {
    if (changed.empty()) return;
    if (!harness.restore(start)) {
        out.Add("the restore from the start's texts made no game");
        return;
    }
    const MiniGameTexts restart = StartTexts(harness);
    const std::optional<MiniGameTexts> replayed = PlayedTexts(harness, fixture);
    if (!replayed) {
        out.Add("restored to its start, the game closed itself during the fixture's script");
        return;
    }
    for (size_t i : changed)
        if (replayed->texts[i] == restart.texts[i])
            out.Add("restored to its start, the fixture's script left " + TextName(i) +
                    " as it was (from a fresh start it changed it): the restored state is not played on");
}

// The played texts restored: a frame later the game saves them again (or what the played game saved
// a frame later) and it draws inside its field; restored to the start's texts, the script changes
// each text it changed from a fresh start.
void CheckRestores(MiniGameHarness& harness, const MiniGameFixture& fixture, const MiniGameTexts& start,
                   const MiniGameTexts& played, const MiniGameTexts& later, const std::vector<size_t>& changed,
                   SharedStartFailures& out, const CaseBegins& begins) {
    if (!harness.restore(played)) {
        out.save.Add(kNoRestore);
        out.drawing.Add(kNoRestore);
        return;
    }
    harness.frame();
    const MiniGameTexts restored = harness.save();
    if (restored != played && restored != later) CompareTexts(played, restored, "save, restore, a frame, save", out.save);
    // The frame the save case ran counts as the first of the drawing case's.
    Begins(begins, ContractCase::Drawing);
    const Field field = FieldOf(fixture);
    if (!(harness.game() && DrawsInside(harness, field)) && !DrawsWithin(harness, field, kDrawFrameCap - 1))
        out.drawing.Add("after a restore the game drew nothing inside its field");
    Begins(begins, ContractCase::SaveRestoreSave);
    CheckRestoredStartPlaysOn(harness, fixture, start, changed, out.save);
}

// The played texts restored into a game that keeps nothing: it starts from its beginning (it saves
// the start's texts as many frames on, the pointer where it stood) and draws inside its field; then
// as a game that keeps state, restored to the start's texts the script changes them again.
void CheckRestoresToTheBeginning(MiniGameHarness& harness, const MiniGameFixture& fixture, const MiniGameTexts& start,
                                 PointerAt pointer, const MiniGameTexts& played, const std::vector<size_t>& changed,
                                 SharedStartFailures& out, const CaseBegins& begins) {
    harness.input().MoveTo(pointer.x, pointer.y);
    if (!harness.restore(played)) {
        out.save.Add(kNoRestore);
        out.drawing.Add(kNoRestore);
        return;
    }
    const Field field = FieldOf(fixture);
    bool drawn = false;
    const auto looks = [&] { drawn = drawn || (harness.game() && DrawsInside(harness, field)); };
    const char* const what = "restored from the played texts, the game that keeps nothing did not start from its beginning:";
    const char* const closed = "restored from the played texts, the game that keeps nothing closed itself";
    for (const std::string& line : DiffersFromStart(harness, start, what, closed, looks, fixture.keptByLocation))
        out.save.Add(line);
    Begins(begins, ContractCase::Drawing);
    if (!drawn && !DrawsWithin(harness, field, kDrawFrameCap - kGateFrames))
        out.drawing.Add("after a restore the game drew nothing inside its field");
    Begins(begins, ContractCase::SaveRestoreSave);
    CheckRestoredStartPlaysOn(harness, fixture, start, changed, out.save);
}

// The set-up, start, save, reset and drawing cases on one start of the game, each checked as on a
// start of its own: at the set-up and ten frames later the game is there and not done; it draws
// inside its field within the frames to the input gate, past which the start's texts are saved and
// the fixture's script plays; the played game is reset (the reset case), then restored from its
// played texts (the save case compares them, the drawing case looks for the restored game's drawing)
// and from the start's (the script changes them again). A game that draws nothing before the gate
// is started once more for the drawing case's whole frame cap.
void CheckSharedStart(MiniGameHarness& harness, int type, const MiniGameFixture& fixture, bool withReset,
                      SharedStartFailures& out, const CaseBegins& begins) {
    Begins(begins, ContractCase::SetUp);
    CBaseGame* game = harness.make(type, fixture);
    if (!game) {
        for (Failures* each : {&out.setUp, &out.notComplete, &out.save, &out.drawing}) each->Add(kNoGame);
        if (withReset) out.reset.Add(kNoGame);
        return;
    }
    const size_t stateSlot = StateTextOf(game);
    Begins(begins, ContractCase::NotCompleteAtStart);
    if (game->IsComplete()) out.notComplete.Add("complete after the set-up");
    if (game->IsFinished()) out.notComplete.Add("finished after the set-up");
    const Field field = FieldOf(fixture);
    bool drawn = false;
    for (int frame = 1; frame <= kGateFrames; ++frame) {
        const bool open = harness.game() != nullptr;
        harness.frame();
        drawn = drawn || (open && DrawsInside(harness, field));
        if (frame != kPlainFrames) continue;
        game = harness.game();
        if (!game) {
            out.setUp.Add(kClosedUnplayed);
            out.notComplete.Add(kClosedUnplayed);
        } else {
            if (game->IsComplete()) out.notComplete.Add("complete after ten frames without input");
            if (game->IsFinished()) out.notComplete.Add("finished after ten frames without input");
        }
        Begins(begins, ContractCase::SaveRestoreSave);
    }
    const MiniGameTexts start = harness.save();
    const PointerAt pointer{harness.input().X(), harness.input().Y()};
    if (KeepsNothing(fixture)) CheckKeptNothing(fixture, start, stateSlot, "at the start", out.save);
    const std::optional<MiniGameTexts> played = PlayedTexts(harness, fixture);
    bool restoreDrawn = false;
    if (!played) {
        out.save.Add("the game closed itself during the fixture's script");
    } else if (KeepsNothing(fixture) && GameEnded(harness, start, *played)) {
        // That a restored game starts from its beginning is not to be seen in a game that is over.
        out.save.Add("the fixture's script ended the game, which keeps nothing: its script plays it without ending it");
    } else if (const std::vector<size_t> changed = ChangedTexts(start, *played);
               changed.empty() && !KeepsNothing(fixture)) {
        out.save.Add("the fixture's script changed no saved text once the input gate was open");
    } else {
        if (KeepsNothing(fixture)) CheckKeptNothing(fixture, *played, stateSlot, "after the fixture's script", out.save);
        harness.frame();
        const MiniGameTexts later = harness.save();
        if (withReset && harness.game() && !changed.empty()) {
            Begins(begins, ContractCase::Reset);
            CheckResetOfPlayed(harness, start, pointer, out.reset);
        }
        Begins(begins, ContractCase::SaveRestoreSave);
        if (KeepsNothing(fixture) && !fixture.restoreKeepsScene)
            CheckRestoresToTheBeginning(harness, fixture, start, pointer, *played, changed, out, begins);
        else
            CheckRestores(harness, fixture, start, *played, later, changed, out, begins);
        restoreDrawn = true;
    }
    if (!restoreDrawn && harness.game()) {
        Begins(begins, ContractCase::Drawing);
        if (!harness.restore(harness.save()))
            out.drawing.Add(kNoRestore);
        else if (!DrawsWithin(harness, field))
            out.drawing.Add("after a restore the game drew nothing inside its field");
    }
    if (!drawn) {
        Begins(begins, ContractCase::Drawing);
        harness.forgetSavedGame();
        if (!harness.make(type, fixture) || !DrawsWithin(harness, field))
            out.drawing.Add("after the set-up the game drew nothing inside its field");
    }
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
    case ContractCase::Reset: return "Case8_Reset";
    case ContractCase::Drawing: return "Case9_Drawing";
    case ContractCase::Solved: return "Case10_Solved";
    }
    return "Case";
}

bool ContractCaseApplies(ContractCase which, const MiniGameFixture& fixture) {
    const bool window = fixture.play == MiniGameFixture::Play::MiniWindow;
    switch (which) {
    case ContractCase::Skip: return window;
    case ContractCase::Reset: return window && fixture.resetsToStart;
    case ContractCase::Solved: return window && !fixture.solve.empty();
    default: return true;
    }
}

namespace {

bool SharesTheStart(ContractCase which) {
    return which == ContractCase::SetUp || which == ContractCase::NotCompleteAtStart ||
           which == ContractCase::SaveRestoreSave || which == ContractCase::Reset || which == ContractCase::Drawing;
}

const Failures& SharedStartCase(const SharedStartFailures& shared, ContractCase which) {
    switch (which) {
    case ContractCase::SetUp: return shared.setUp;
    case ContractCase::NotCompleteAtStart: return shared.notComplete;
    case ContractCase::Reset: return shared.reset;
    case ContractCase::Drawing: return shared.drawing;
    default: return shared.save;
    }
}

// A case that has a start of its own.
void RunCaseAlone(ContractCase which, int type, const MiniGameFixture& fixture, MiniGameHarness& harness,
                  Failures& out) {
    switch (which) {
    case ContractCase::Factory: CheckFactory(type, out); break;
    case ContractCase::GarbageTexts: CheckGarbageTexts(harness, type, fixture, out); break;
    case ContractCase::ModalDialog: CheckModalDialog(harness, type, fixture, out); break;
    case ContractCase::Skip: CheckSkip(harness, type, fixture, out); break;
    case ContractCase::Solved: CheckSolved(harness, type, fixture, out); break;
    default: break;
    }
}

}  // namespace

std::vector<ContractFailure> RunContractCases(int type, const MiniGameFixture& fixture, MiniGameHarness& harness,
                                              const std::function<void(ContractCase)>& begins) {
    std::vector<ContractFailure> failures;
    const auto take = [&failures](ContractCase which, const Failures& out) {
        for (const std::string& line : out.lines) failures.push_back({which, line});
    };
    // Each start begins from an empty saved game.
    harness.forgetSavedGame();
    Begins(begins, ContractCase::Factory);
    Failures factory;
    CheckFactory(type, factory);
    take(ContractCase::Factory, factory);

    harness.forgetSavedGame();
    SharedStartFailures shared;
    const bool withReset = ContractCaseApplies(ContractCase::Reset, fixture);
    CheckSharedStart(harness, type, fixture, withReset, shared, begins);
    for (ContractCase which : kContractCases)
        if (SharesTheStart(which) && (which != ContractCase::Reset || withReset))
            take(which, SharedStartCase(shared, which));

    for (ContractCase which : {ContractCase::GarbageTexts, ContractCase::ModalDialog, ContractCase::Skip,
                               ContractCase::Solved}) {
        if (!ContractCaseApplies(which, fixture)) continue;
        harness.forgetSavedGame();
        Begins(begins, which);
        Failures out;
        RunCaseAlone(which, type, fixture, harness, out);
        take(which, out);
    }
    if (ContractCaseApplies(ContractCase::GarbageTexts, fixture)) {
        harness.forgetSavedGame();
        Begins(begins, ContractCase::GarbageTexts);
        Failures nothing;
        CheckNothingSaved(harness, type, fixture, nothing);
        take(ContractCase::GarbageTexts, nothing);
    }
    // Last: the start without sprites loads the location's resources anew.
    Begins(begins, ContractCase::SetUp);
    Failures withoutSprites;
    CheckSetUpWithoutSprites(harness, type, fixture, withoutSprites);
    take(ContractCase::SetUp, withoutSprites);
    return failures;
}

std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture,
                                         MiniGameHarness& harness) {
    harness.forgetSavedGame();  // a case sharing the harness starts from an empty saved game
    if (!SharesTheStart(which)) {
        Failures out;
        RunCaseAlone(which, type, fixture, harness, out);
        if (which == ContractCase::GarbageTexts) {
            harness.forgetSavedGame();
            CheckNothingSaved(harness, type, fixture, out);
        }
        return out.lines;
    }
    SharedStartFailures shared;
    const bool withReset = which == ContractCase::Reset || ContractCaseApplies(ContractCase::Reset, fixture);
    CheckSharedStart(harness, type, fixture, withReset, shared, nullptr);
    std::vector<std::string> lines = SharedStartCase(shared, which).lines;
    if (which == ContractCase::SetUp) {
        Failures withoutSprites;
        CheckSetUpWithoutSprites(harness, type, fixture, withoutSprites);
        lines.insert(lines.end(), withoutSprites.lines.begin(), withoutSprites.lines.end());
    }
    return lines;
}

std::vector<std::string> RunContractCase(ContractCase which, int type, const MiniGameFixture& fixture) {
    // The games made and deleted by the factory case meet the surroundings of play too.
    MiniGameHarness harness;
    return RunContractCase(which, type, fixture, harness);
}

namespace {

void SendCaseLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

// The child: the types one after the other, each on a harness of its own: "type N" as one begins,
// "case NAME" as a case (or a case's step of a shared start) begins, "fail NAME: TEXT" for what
// broke; after the last type "leaked" when the process's leak check found a leak, and "done".
[[noreturn]] void RunTypesInChild(int fd, const std::vector<ContractType>& types) {
    for (const ContractType& each : types) {
        alarm(kTypeSecondsCap);
        SendCaseLine(fd, "type " + std::to_string(each.type));
        MiniGameHarness harness;
        const auto begins = [fd](ContractCase which) { SendCaseLine(fd, "case " + ContractCaseName(which)); };
        for (const ContractFailure& failure : RunContractCases(each.type, *each.fixture, harness, begins))
            SendCaseLine(fd, "fail " + ContractCaseName(failure.which) + ": " + failure.line);
    }
    alarm(kTypeSecondsCap);
#ifdef CONTRACT_LEAK_CHECK
    if (__lsan_do_recoverable_leak_check()) SendCaseLine(fd, "leaked");
#endif
    SendCaseLine(fd, "done");
    std::fflush(nullptr);
    _exit(0);
}

std::string ReadCaseLines(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// How the child ended, in words.
std::string ProcessEndInWords(int status) {
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "hung (" + std::to_string(kTypeSecondsCap) + " s)"
                                           : std::string("crashed (") + strsignal(WTERMSIG(status)) + ")";
    return "ended with exit code " + std::to_string(WEXITSTATUS(status));
}

// What one process of types said.
struct TypesProcess {
    // What broke, by the index of the type in the list given.
    std::map<size_t, std::vector<std::string>> failures;
    size_t begun = 0;  // the types that began
    std::string running = "the set-up of the cases";
    bool leaked = false, done = false, ended = false;
    int status = 0;
};

TypesProcess RunTypesProcess(const std::vector<ContractType>& types) {
    TypesProcess run;
    int ends[2];
    if (pipe(ends) != 0) {
        run.running = "no pipe to a process of the cases";
        return run;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        run.running = "no process for the cases";
        return run;
    }
    if (child == 0) {
        close(ends[0]);
        RunTypesInChild(ends[1], types);
    }
    close(ends[1]);
    const std::string said = ReadCaseLines(ends[0]);
    close(ends[0]);
    while (waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
    }
    run.ended = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    for (size_t at = 0; at < said.size();) {
        const size_t end = said.find('\n', at);
        const std::string line = said.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? said.size() : end + 1;
        if (line.rfind("type ", 0) == 0) {
            ++run.begun;
            run.running = "the set-up of the cases";
        }
        if (line.rfind("case ", 0) == 0) run.running = line.substr(5);
        if (line.rfind("fail ", 0) == 0 && run.begun > 0) run.failures[run.begun - 1].push_back(line.substr(5));
        if (line == "leaked") run.leaked = true;
        if (line == "done") run.done = true;
    }
    return run;
}

}  // namespace

std::map<int, std::vector<std::string>> RunContractTypesApart(const std::vector<ContractType>& types) {
    std::map<int, std::vector<std::string>> result;
    for (const ContractType& each : types) result[each.type];
    std::vector<ContractType> pending = types;
    while (!pending.empty()) {
        const TypesProcess run = RunTypesProcess(pending);
        if (run.begun == 0 && !run.done) {
            // No type began: the process could not be made or ended at once.
            const std::string why = run.ended ? run.running : run.running + ": the process " + ProcessEndInWords(run.status);
            for (const ContractType& each : pending) result[each.type].push_back(why);
            break;
        }
        if (run.done && run.ended) {
            if (run.leaked && pending.size() > 1) {
                // The leak is looked for in each type's own process.
                bool found = false;
                for (const ContractType& each : pending) {
                    result[each.type] = RunContractTypesApart({each})[each.type];
                    for (const std::string& line : result[each.type]) found = found || line == kLeakLine;
                }
                if (!found) {
                    std::string names;
                    for (const ContractType& each : pending) names += " " + std::to_string(each.type);
                    result[pending.front().type].push_back(std::string(kLeakLine) + ", played in one process with the types" +
                                                           names + "; none leaks alone");
                }
                break;
            }
            for (const auto& [index, lines] : run.failures)
                result[pending[index].type].insert(result[pending[index].type].end(), lines.begin(), lines.end());
            if (run.leaked) result[pending.front().type].push_back(kLeakLine);
            break;
        }
        // The process ended in the type that was running: it fails with the case named, and the
        // others go on in a new process (those before it again, for their leak check).
        const size_t crashed = std::min(run.begun, pending.size()) - 1;
        std::vector<std::string>& lines = result[pending[crashed].type];
        if (const auto said = run.failures.find(crashed); said != run.failures.end())
            lines.insert(lines.end(), said->second.begin(), said->second.end());
        lines.push_back(run.running + ": the process " + ProcessEndInWords(run.status) +
                        (run.done ? " after the cases" : " during the case") + "; its output is above");
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(crashed));
    }
    return result;
}

std::vector<std::string> RunContractCasesApart(int type, const MiniGameFixture& fixture) {
    return RunContractTypesApart({{type, &fixture}})[type];
}
