// The checks the sets' tables of game types run on their contract fixtures: whether a game takes
// its fixture's input a tenth of a second after its window opened, whether one with an input gate
// refuses it until just past the gate's time, and what the hint button shows in the frames before.
// A run with the button held and one with the pointer alone tell whether the input was taken.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "flow/HintButton.h"
#include "game/BaseGame.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/Button.h"
#include "minigames/shared/SetTemplateGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/MiniGameHarness.h"

namespace start_input {

// A hint button state no game sets: the button keeps it while no game drives it. (The flow itself
// disables the button while a mini window is open; the check runs the game's update alone.)
constexpr int kUntouchedHintState = 2;
// 0.1 s of frames.
constexpr int kTenthOfASecond = 6;

// What a game shows of itself: every sprite record's place, turn, look, state, alpha and
// visibility (template games), the sounds played, the interface's messages, its saved texts and
// whether it is done.
struct GameTrace {
    std::vector<float> sprites;
    std::vector<std::string> sounds, messages;
    MiniGameTexts texts;
    bool done = false;
    bool operator==(const GameTrace&) const = default;
};

// Which parts of two traces differ, for a failure's message.
inline std::string DifferenceOf(const GameTrace& a, const GameTrace& b) {
    std::string parts;
    auto note = [&parts](bool differs, const char* part) {
        if (differs) parts += std::string(parts.empty() ? "" : ", ") + part;
    };
    note(a.sprites != b.sprites, "sprites");
    note(a.sounds != b.sounds, "sounds");
    note(a.messages != b.messages, "interface messages");
    note(a.texts != b.texts, "saved texts");
    note(a.done != b.done, "done");
    return parts.empty() ? "nothing differs" : parts + " differ";
}

inline GameTrace TraceOf(MiniGameHarness& harness) {
    GameTrace trace;
    CBaseGame* game = harness.game();
    if (auto* templ = dynamic_cast<CTemplateMiniGame*>(game))
        for (const TSpriteStates& s : templ->words.Sprites_Desc_States)
            trace.sprites.insert(trace.sprites.end(), {s.position.x, s.position.y, s.m_fAngle, static_cast<float>(s.m_nImage),
                                                       static_cast<float>(s.m_nStateIndex), s.drawAlpha, s.visible ? 1.0f : 0.0f});
    trace.sounds = harness.sounds();
    trace.messages = harness.guiMessages();
    trace.done = game && (game->IsComplete() || game->IsFinished());
    if (game) trace.texts = harness.save();
    return trace;
}

// The clicks and drags of the fixture's change script without its waits, every frame taking `dt`:
// the button held where the script holds it, or (`pressed` false) the pointer moving alone along
// the same way.
inline void PlayInput(MiniGameHarness& harness, const MiniGameFixture& fixture, bool pressed, float dt) {
    HarnessInput& input = harness.input();
    auto frame = [&](bool held, engVector at) {
        input.MoveTo(at.x, at.y);
        input.Hold(1, pressed && held);
        harness.frame(dt);
    };
    for (const MiniGameFixture::Step& step : fixture.ChangeScript()) {
        if (step.kind == MiniGameFixture::Step::Kind::Click) {
            frame(true, step.at);
            frame(false, step.at);
        } else if (step.kind == MiniGameFixture::Step::Kind::Drag) {
            frame(true, step.at);
            for (int i = 1; i <= step.frames; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(step.frames + 1);
                frame(true, step.at + (step.to - step.at) * t);
            }
            frame(false, step.to);
        }
    }
    frame(false, {input.X(), input.Y()});
}

// One case of a table: a type, its contract fixture (changed by `adapt` when given), whether its
// update sets the hint button (4 while unsolved) in the first 0.1 s and while a modal dialog is
// open or leaves it alone, its input gate in milliseconds with the edge its Part gives ("more
// than": refused at the gate's time itself; 0 for none), and the frames the game needs before it
// can take the input at all (a queue moving up, a ball falling to rest), played before the input
// (before the gate's edge, `edgeLeadFrames` when the game's own showing runs only past its gate),
// with the pointer resting on the input's first point when `pointerLeads` (for a game that follows
// the pointer a few pixels a frame).
struct StartCase {
    int type = 0;
    bool hintDriven = false;
    bool hintUnderDialog = false;
    uint32_t gateMs = 0;
    bool moreThan = false;
    std::function<void(MiniGameFixture&)> adapt;
    int leadFrames = 0;
    int edgeLeadFrames = -1;
    bool pointerLeads = false;
};

inline MiniGameFixture FixtureOf(const StartCase& c) {
    const MiniGameFixture* fixture = FindContractFixture(c.type);
    EXPECT_NE(fixture, nullptr) << "type " << c.type << " has no contract fixture";
    MiniGameFixture copy = fixture ? *fixture : MiniGameFixture{};
    if (c.adapt) c.adapt(copy);
    return copy;
}

// The lead frames: `frames` of them, the pointer first put on the input's first point when the
// case says so.
inline void PlayLead(const StartCase& c, const MiniGameFixture& fixture, MiniGameHarness& harness, int frames) {
    const std::vector<MiniGameFixture::Step> script = fixture.ChangeScript();
    if (c.pointerLeads && !script.empty()) harness.input().MoveTo(script.front().at.x, script.front().at.y);
    harness.frames(frames);
}

// The trace of one play: the game made, `before` run on it (the frames before the input), then the
// input with or without the button, each frame taking `dt`.
inline GameTrace PlayedTrace(const StartCase& c, const MiniGameFixture& fixture, bool pressed,
                             const std::function<void(MiniGameHarness&)>& before, float dt) {
    MiniGameHarness harness;
    if (!harness.make(c.type, fixture)) {
        ADD_FAILURE() << "type " << c.type << " was not made";
        return {};
    }
    before(harness);
    PlayInput(harness, fixture, pressed, dt);
    return TraceOf(harness);
}

// The hint button's state after the game's own update, run alone once its first `frames` frames
// have passed (with the game screen's modal dialog shown over it when `dialog`), over a button
// showing kUntouchedHintState.
inline int HintStateAfterUpdate(const StartCase& c, const MiniGameFixture& fixture, int frames, bool dialog = false) {
    MiniGameHarness harness;
    if (!harness.make(c.type, fixture)) return -1;
    harness.frames(frames);
    if (dialog) harness.showModal();
    auto* button = dynamic_cast<CButton*>(GetHintButton());
    if (!button || !harness.game()) return -1;
    button->SetButtonState(kUntouchedHintState);
    harness.game()->Update(MiniGameHarness::kFrame);
    return button->GetButtonState();
}

// A tenth of a second after the window opened (and the game's lead frames): the fixture's input is
// taken when the game has no gate (or one of 100 ms at most) and refused behind a longer one; the
// hint button shows 4 after the game's update at 0.1 s when the game sets it then and is left
// alone when not.
inline void ExpectInputAtATenthOfASecond(const StartCase& c) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    const MiniGameFixture fixture = FixtureOf(c);
    auto tenth = [&c, &fixture](MiniGameHarness& harness) { PlayLead(c, fixture, harness, kTenthOfASecond + c.leadFrames); };
    const GameTrace pressed = PlayedTrace(c, fixture, true, tenth, MiniGameHarness::kFrame);
    const GameTrace pointed = PlayedTrace(c, fixture, false, tenth, MiniGameHarness::kFrame);
    const bool open = c.gateMs <= 100;
    EXPECT_EQ(pressed != pointed, open) << (open ? "the input at 0.1 s was not taken" : "the input passed the gate")
                                        << ": " << DifferenceOf(pressed, pointed);
    EXPECT_EQ(HintStateAfterUpdate(c, fixture, kTenthOfASecond), c.hintDriven ? 4 : kUntouchedHintState)
        << "the hint button at 0.1 s";
}

// Under an open modal dialog, once the gate has passed: the hint button is set, or left alone.
inline void ExpectHintUnderADialog(const StartCase& c) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    EXPECT_EQ(HintStateAfterUpdate(c, FixtureOf(c), 70, true), c.hintUnderDialog ? 4 : kUntouchedHintState)
        << "the hint button under a modal dialog";
}

// The gate's own edge: the input in frames of no time when the gate started the gate's time before,
// and 1 ms more: refused at the gate's time and taken past it when the Part says "more than", taken
// at the gate's time when it says the time "has passed" and refused 1 ms before.
inline void ExpectGateEdge(const StartCase& c) {
    SCOPED_TRACE("type " + std::to_string(c.type) + ", a gate of " + std::to_string(c.gateMs) + " ms");
    ASSERT_GT(c.gateMs, 0u);
    const MiniGameFixture fixture = FixtureOf(c);
    auto since = [&c, &fixture](uint32_t ms) {
        return [ms, &c, &fixture](MiniGameHarness& harness) {
            PlayLead(c, fixture, harness, 1 + (c.edgeLeadFrames >= 0 ? c.edgeLeadFrames : c.leadFrames));
            auto* game = dynamic_cast<SetTemplateGame*>(harness.game());
            ASSERT_NE(game, nullptr);
            game->gateStart = harness.milliseconds() - ms;
        };
    };
    const uint32_t refused = c.moreThan ? c.gateMs : c.gateMs - 1, taken = refused + 1;
    for (const uint32_t ms : {refused, taken}) {
        const GameTrace pressed = PlayedTrace(c, fixture, true, since(ms), 0.0f);
        const GameTrace pointed = PlayedTrace(c, fixture, false, since(ms), 0.0f);
        EXPECT_EQ(pressed != pointed, ms == taken) << ms << " ms after the gate's start: " << DifferenceOf(pressed, pointed);
    }
}

}  // namespace start_input
