// Small readers the tests of the mini-game sets share: whether some draw holds a quad with given
// corners, the corners of a sprite's quads, how often a sound played, how many frames a game takes
// to close, a press of one frame, a release on the game alone and the check of a gate that sets the
// hint button, how far a move has come after a known time, a fixture with keys left out, how long a
// motion lasts, the check that a move left without its time takes a second and the check that a game
// which keeps nothing starts from its beginning when restored; and an interface host that hands a
// game's cursor kind on to the game cursor.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/BaseGame.h"
#include "game/minigames/PuzzleBase.h"
#include "gui/Button.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/StateTexts.h"
#include "world/WorldObject.h"

// The harness's interface host answering the cursor as the program's does: the kind a game hands
// on goes to the game cursor (g_GameCursor.CurrentKind() then tells what the pointer shows).
struct GameCursorGuiHost : HarnessGuiHost {
    using HarnessGuiHost::HarnessGuiHost;
    void SetGameCursor(int index, float, bool) override { ::SetGameCursor(index); }
};

inline bool DrawnQuadAt(const std::vector<RecordedDraw>& draws, float left, float top, float right, float bottom,
                        float tolerance = 0.51f) {
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    for (const RecordedDraw& draw : draws)
        for (size_t quad = 0; quad + 4 <= draw.vertices.size(); quad += 4) {
            bool topLeft = false, bottomRight = false;
            for (size_t i = quad; i < quad + 4; ++i) {
                const Vertex& v = draw.vertices[i];
                topLeft = topLeft || (near(v.x, left) && near(v.y, top));
                bottomRight = bottomRight || (near(v.x, right) && near(v.y, bottom));
            }
            if (topLeft && bottomRight) return true;
        }
    return false;
}

// Quads drawn with the sprite's texture in the last frame whose texture rectangle begins at the
// sprite's left (sprites of one texture are told apart so), each as its extent (width, height).
inline std::vector<engVector> SpriteQuadExtents(MiniGameHarness& harness, Sprite* sprite) {
    std::vector<engVector> quads;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, u0 = 1e9f;
            for (size_t i = q; i < q + 4; ++i) u0 = std::min(u0, draw.vertices[i].tx);
            if (std::fabs(u0 - sprite->texX / sprite->texWidth) > 1e-4f) continue;
            for (size_t i = q; i < q + 4; ++i) {
                x0 = std::min(x0, draw.vertices[i].x), x1 = std::max(x1, draw.vertices[i].x);
                y0 = std::min(y0, draw.vertices[i].y), y1 = std::max(y1, draw.vertices[i].y);
            }
            quads.push_back({x1 - x0, y1 - y0});
        }
    }
    return quads;
}

// The top-left corners of the quads drawn with the sprite's texture in the last frame whose texture
// rectangle begins at the sprite's left, each corner once, in drawing order.
inline std::vector<engVector> SpriteQuadCorners(MiniGameHarness& harness, Sprite* sprite) {
    std::vector<engVector> corners;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            float x0 = 1e9f, y0 = 1e9f, u0 = 1e9f;
            for (size_t i = q; i < q + 4; ++i) {
                x0 = std::min(x0, draw.vertices[i].x), y0 = std::min(y0, draw.vertices[i].y);
                u0 = std::min(u0, draw.vertices[i].tx);
            }
            const engVector corner{x0, y0};
            if (std::fabs(u0 - sprite->texX / sprite->texWidth) < 1e-4f &&
                std::find(corners.begin(), corners.end(), corner) == corners.end())
                corners.push_back(corner);
        }
    }
    return corners;
}

inline int CountSound(const MiniGameHarness& harness, const std::string& name) {
    const std::vector<std::string> sounds = harness.sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// Frames until the flow has closed the game (its end, then the window's wait); -1 at the cap.
inline int FramesUntilClosed(MiniGameHarness& harness, int cap = 240) {
    for (int frames = 0; frames <= cap; ++frames) {
        if (!harness.game()) return frames;
        harness.frame();
    }
    return -1;
}

// One frame in which the left button goes down over (x, y) (the press games read), released for the
// next frame.
inline void PressFrame(MiniGameHarness& harness, float x, float y) {
    harness.input().MoveTo(x, y);
    harness.input().Hold(1, true);
    harness.frame();
    harness.input().Hold(1, false);
}

// One update of the game alone in which the left button, held in the frame before, is let go over
// the point (the release games read).
inline void ReleaseOnGameAlone(MiniGameHarness& harness, CBaseGame& game, const engVector& at) {
    HarnessInput& input = harness.input();
    input.MoveTo(at.x, at.y);
    input.Hold(1, true);
    input.NextFrame();
    input.Hold(1, false);
    game.Update(MiniGameHarness::kFrame);
}

// A release over the point with the game's input gate started 700 and then 701 ms before: in both
// frames the hint button shows 4 (off while the game plays), and only the second takes the release
// (`taken` tells whether the game took it).
template <class Game, class Taken>
void ExpectGateOfMoreThan700MsThatSetsTheHintButton(MiniGameHarness& harness, Game& game, const engVector& at,
                                                   Taken taken) {
    auto* button = dynamic_cast<CButton*>(GetHintButton());
    ASSERT_NE(button, nullptr);
    for (const uint32_t since : {700u, 701u}) {
        button->SetButtonState(0);
        game.gateStart = harness.milliseconds() - since;
        ReleaseOnGameAlone(harness, game, at);
        EXPECT_EQ(button->GetButtonState(), 4) << since << " ms: the hint button is off while it plays";
        EXPECT_EQ(taken(), since > 700) << since << " ms";
    }
}

// How far `at` stands along the straight move from `from` to `to` (0 at the start, 1 at the end).
inline float FractionAlong(const engVector& from, const engVector& to, const engVector& at) {
    const engVector way = to - from;
    const float length2 = way.x * way.x + way.y * way.y;
    return length2 > 0 ? ((at.x - from.x) * way.x + (at.y - from.y) * way.y) / length2 : 1.0f;
}

// The share of a move of `ms` milliseconds done after `frames` frames of the harness counted from
// the frame that started it, give or take a frame (where in its frame the move began); a frame
// counts 16 to 17 ms (tweens step by whole milliseconds).
inline bool WithinAFrameOfShare(float share, int frames, float ms) {
    const float low = std::min(1.0f, (frames - 1) * 16.0f / ms), high = std::min(1.0f, (frames + 1) * 17.0f / ms);
    return share >= low - 1e-3f && share <= high + 1e-3f;
}

// The behaviour file of `fixture` with its first `given` written as `kept`: the data then leaves
// out the keys `given` has beyond `kept`. False when the fixture has no such text.
inline bool LeaveOutOfBehavior(MiniGameFixture& fixture, const std::string& given, const std::string& kept) {
    std::string& behavior = fixture.files[fixture.game.path_behavior];
    const size_t at = behavior.find(given);
    if (at == std::string::npos) return false;
    behavior.replace(at, given.size(), kept);
    return true;
}

// How long the first motion of the named objects of the running first-family game lasts after a
// press at `at`: the frames from the press until the first frame in which none of them moved or
// turned after one had; -1 when none moved within 20 frames or the motion outlasted `cap`.
inline int FramesOfFirstMotion(MiniGameHarness& harness, const std::vector<std::string>& names, engVector at,
                               int cap = 300) {
    auto* game = dynamic_cast<PuzzleBase*>(harness.game());
    if (!game) return -1;
    auto pose = [&] {
        std::vector<float> values;
        for (const std::string& name : names)
            if (CWorldObject* object = game->FindObject(name)) {
                const engVector* position = object->GetPosition();
                values.push_back(position ? position->x : 0.0f);
                values.push_back(position ? position->y : 0.0f);
                values.push_back(object->GetRotation());
            }
        return values;
    };
    std::vector<float> before = pose();
    PressFrame(harness, at.x, at.y);
    bool started = false;
    for (int frames = 1; frames <= cap && harness.game() == game; ++frames) {
        const std::vector<float> now = pose();
        const bool moved = now != before;
        before = now;
        if (moved) started = true;
        else if (started) return frames;
        else if (frames >= 20) return -1;
        harness.frame();
    }
    return -1;
}

// Plays `fixture` of `type` in the harness: past its input gate, its clicks but the last (each
// given time to settle), then answers how long the motion of the last click lasts over every object
// of the fixture (FramesOfFirstMotion); -1 when the game cannot be made.
inline int FixtureMotionFrames(MiniGameHarness& harness, int type, const MiniGameFixture& fixture) {
    if (!harness.make(type, fixture) || fixture.clicks.empty()) return -1;
    harness.frames(60);
    for (size_t i = 0; i + 1 < fixture.clicks.size(); ++i) {
        harness.click(fixture.clicks[i].x, fixture.clicks[i].y);
        harness.frames(10);
    }
    std::vector<std::string> names;
    for (const auto& [name, description] : fixture.objects) names.push_back(name);
    return FramesOfFirstMotion(harness, names, fixture.clicks.back());
}

// A game whose data gives a move time, played once as the contract fixture gives it and once with
// `given` written as `kept` in its behaviour (the time left out): the motion of the fixture's last
// click is short with the fixture's own time, and lasts a second (58 to 65 frames of 16 or 17 ms)
// without it.
struct MoveTimeLeftOut {
    int type;
    const char* game;
    std::string given, kept;
};
inline void ExpectTheMoveTakesASecondWithoutItsTime(const MoveTimeLeftOut& c) {
    SCOPED_TRACE(c.game);
    const MiniGameFixture* contract = FindContractFixture(c.type);
    ASSERT_NE(contract, nullptr);
    MiniGameFixture fixture = *contract;
    {
        MiniGameHarness harness;
        const int given = FixtureMotionFrames(harness, c.type, fixture);
        EXPECT_GT(given, 0) << "the fixture's click moves something";
        EXPECT_LT(given, 20) << "with the fixture's own time";
    }
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, c.given, c.kept));
    MiniGameHarness harness;
    const int frames = FixtureMotionFrames(harness, c.type, fixture);
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 65);
}

// A game that keeps nothing of its play, by its contract fixture: played with the fixture's script,
// it saves the empty state its rules name and shows something new; restored from what it saved, it
// stands as a fresh start does as many frames on (its scene, the fields' numbers aside) and saves the
// empty state again.
struct KeptNothingGame {
    int type;
    const char* game;
    std::string emptyState;  // the state text its rules name, as RawStateText prints it
};
inline void ExpectARestoreToStartOver(const KeptNothingGame& c) {
    SCOPED_TRACE(c.game);
    const MiniGameFixture* fixture = FindContractFixture(c.type);
    ASSERT_NE(fixture, nullptr);
    constexpr int kPastTheGate = 45, kAfterTheScript = 30;
    MiniGameHarness harness;
    ASSERT_NE(harness.make(c.type, *fixture), nullptr);
    harness.frames(kPastTheGate);
    const MiniGameTexts start = harness.save();
    const engVector pointer{harness.input().X(), harness.input().Y()};
    harness.play(fixture->ChangeScript());
    harness.frames(kAfterTheScript);
    ASSERT_NE(harness.game(), nullptr) << "the script leaves the game in play";
    const MiniGameTexts played = harness.save();
    EXPECT_EQ(RawStateText(played.texts[2]), c.emptyState);
    const std::string fresh = WithoutFieldNumbers(start.texts[0]);
    ASSERT_NE(WithoutFieldNumbers(played.texts[0]), fresh) << "the script changes what the player sees";
    harness.input().MoveTo(pointer.x, pointer.y);
    ASSERT_NE(harness.restore(played), nullptr);
    // The start was set up in its first frame, a restored game before it: either frame counts.
    harness.frames(kPastTheGate - 1);
    const std::string earlier = WithoutFieldNumbers(harness.save().texts[0]);
    harness.frame();
    const MiniGameTexts restored = harness.save();
    EXPECT_TRUE(WithoutFieldNumbers(restored.texts[0]) == fresh || earlier == fresh)
        << "the restored game starts from its beginning";
    EXPECT_EQ(RawStateText(restored.texts[2]), c.emptyState);
}
