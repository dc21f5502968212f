// The casket (202) on the harness: keys 12 and 11 and start solve with both indicators lit right;
// keys 11 and 12 fail, light wrong, sound the failed run and send the hammer home; a key of a code
// already chosen cuts the selection there; a selection longer than the sequence never solves; the
// strikes come one "pause_time" apart; the hammer's loop runs only during a run; the selection's
// golden text, read back entry by entry; the reset, after which a cut run's loop sounds until the
// next run; what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_g/Casket.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"
#include "tests/support/FakeMedia.h"

namespace {

// Builds a real CCasket from a fixture layout, drives it through simulated clicks and frames, then
// reads the outcome from the game's own fields, the sprites' images and positions, and the sounds
// counted on the harness. Keys must be clicked before the start button, since a run plays the
// selection as it stands at that moment. Make puts a new game in place, so sound counts begin
// again with it. Tests that need the exact frame of a strike press the start with PressFrame and
// step by hand; the others let Run play to the end.
constexpr int kCasketType = 202;
// Places in field coordinates, 60 apart. Key sprite 10 + n carries code n and lights indicator 30
// + n, so clicking 12 and then 11 answers the sequence {2, 1}.
const engVector kCasketKey11{0, 0}, kCasketKey12{60, 0}, kCasketKey13{120, 0};


class CasketTest : public SetGGameTest<CCasket> {
protected:

    CCasket* Make(const casket_fixture::Layout& layout = {}) {
        return MakeGame(kCasketType, casket_fixture::Fixture(layout));
    }
    // Afterwards the pointer is parked at screen x 100, left of the field's origin at x 300, so
    // later frames do not find it over a key or the start button.
    void Click(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // Starts the run and plays it out (a solved game stays open a while before the flow closes it).
    void Run() {
        Click(casket_fixture::kStartAt);
        // Stops in the frame the state leaves kPlayback, so a solved game can still be inspected.
        // The cap of 60 only ends a hung run; the caller's own state check must report it.
        for (int frames = 0; frames < 60 && game->m_iState == CCasket::kPlayback; ++frames) harness->frame();
    }
    // Ids in the order the keys were chosen, which is also the order in which the hammer strikes
    // them.
    std::vector<int> SelectedIds() {
        std::vector<int> ids;
        for (const auto& [sprite, image] : game->m_Selection) ids.push_back(sprite->id);
        return ids;
    }
    // Counts the loops sounding now, whereas CountSound adds up the sounds started so far; a loop
    // that was started and stopped gives 0 here.
    int LoopsPlaying() {
        return dynamic_cast<FakeSoundService*>(GetMediaServices().sound)->Playing("casket_hammer_loop");
    }

};

TEST_F(CasketTest, KeysTwoThenOneAndStartSolveWithBothIndicatorsLitRight) {
    ASSERT_TRUE(Make());
    Click(kCasketKey12);
    Click(kCasketKey11);
    // A chosen key's image is 2 plus its place in the selection: the first shows 3, the second 4,
    // a third 5. Image 1 is the unselected key.
    EXPECT_EQ(Sprite(12).m_nImage, 3);
    EXPECT_EQ(Sprite(11).m_nImage, 4);
    EXPECT_EQ(CountSound(*harness, "casket_key"), 2);
    Run();
    EXPECT_EQ(Sprite(32).m_nImage, CCasket::kImageRight);
    EXPECT_EQ(Sprite(31).m_nImage, CCasket::kImageRight);
    EXPECT_LT(Sprite(33).m_nImage, 3) << "code 3 was not struck";
    EXPECT_EQ(CountSound(*harness, "casket_strike"), 2);
    EXPECT_EQ(CountSound(*harness, "casket_failed"), 0);
    EXPECT_EQ(LoopsPlaying(), 0) << "the loop stops at the run's end";
    EXPECT_EQ(Sprite(24).position.x, 0) << "the hammer is home";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(CasketTest, KeysOneThenTwoFailLightWrongAndTheNextKeyClearsTheIndicators) {
    ASSERT_TRUE(Make());
    Click(kCasketKey11);
    Click(kCasketKey12);
    Run();
    EXPECT_EQ(game->m_iState, CCasket::kSelecting);
    EXPECT_FALSE(game->completeFlag);
    // Both are wrong because codes are compared place by place: 1 is struck where 2 is expected,
    // then 2 where 1 is.
    EXPECT_EQ(Sprite(31).m_nImage, CCasket::kImageWrong);
    EXPECT_EQ(Sprite(32).m_nImage, CCasket::kImageWrong);
    EXPECT_EQ(Sprite(25).m_nImage, 1) << "the start button is back";
    EXPECT_EQ(CountSound(*harness, "casket_failed"), 1);
    EXPECT_EQ(LoopsPlaying(), 0);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{11, 12})) << "the selection stays";
    // The failed selection is still there, so this key is appended as the third and gets image 5,
    // while the indicators go back to image 1.
    Click(kCasketKey13);
    EXPECT_EQ(Sprite(31).m_nImage, 1);
    EXPECT_EQ(Sprite(32).m_nImage, 1);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(Sprite(13).m_nImage, 5);
}

TEST_F(CasketTest, SelectionsThatAreNotTheSequenceNeverSolve) {
    struct Case {
        const char* what;
        std::vector<engVector> keys;
        std::vector<int> sequence;
        bool solves;
    };
    // Right strikes alone are not enough, the lengths must match too: with {2, 1} expected, key 12
    // alone is struck correctly and still fails. By the same rule an empty selection solves an
    // empty sequence.
    const std::vector<Case> cases = {
        {"the sequence exactly", {kCasketKey12, kCasketKey11}, {2, 1}, true},
        {"one key past the sequence", {kCasketKey12, kCasketKey11, kCasketKey13}, {2, 1}, false},
        {"one key short of it", {kCasketKey12}, {2, 1}, false},
        {"nothing for an empty sequence", {}, {}, true},
        {"nothing for a sequence", {}, {2}, false},
    };
    // Each case gets its own game, so the failure count of 0 or 1 is not raised by the cases
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        casket_fixture::Layout layout;
        layout.sequence = c.sequence;
        ASSERT_TRUE(Make(layout));
        for (const engVector& key : c.keys) Click(key);
        Run();
        EXPECT_EQ(game->m_iState == CCasket::kSolved, c.solves);
        EXPECT_EQ(CountSound(*harness, "casket_failed"), c.solves ? 0 : 1);
    }
}

TEST_F(CasketTest, AKeyOfACodeAlreadyChosenCutsTheSelectionThere) {
    ASSERT_TRUE(Make());
    Click(kCasketKey11);
    Click(kCasketKey12);
    Click(kCasketKey13);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{11, 12, 13}));
    // Key 12 is second in 11, 12, 13, so it and everything after it are dropped. The clicked key
    // is not chosen anew, and key 11 keeps first place with image 3.
    Click(kCasketKey12);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{11}));
    EXPECT_EQ(Sprite(12).m_nImage, 1);
    EXPECT_EQ(Sprite(13).m_nImage, 1);
    EXPECT_EQ(Sprite(11).m_nImage, 3);
    // Another key of the same code cuts it too.
    game->GetSpriteById(13)->need_delta_first_angle = 1;
    // Key 13 now carries code 1, the code of the selected key 11. The match is by code and not by
    // sprite, so the cut falls at the first place and nothing is left.
    Click(kCasketKey13);
    EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(CasketTest, StrikesComeOnePauseApartTheFirstAtOnceAndTheLoopRunsMeanwhile) {
    casket_fixture::Layout layout;
    // At 60 frames a second 0.2 s is 12 frames; the checks below allow a 13th for rounding in the
    // summed frame times.
    layout.pauseTime = 0.2f;
    ASSERT_TRUE(Make(layout));
    Click(kCasketKey12);
    Click(kCasketKey11);
    const engVector start = set_g_fixture::OnScreen(casket_fixture::kStartAt);
    // A single frame with the press, so that the state can be read after playback and the loop
    // have begun but before the first strike.
    PressFrame(*harness, start.x, start.y);
    EXPECT_EQ(game->m_iState, CCasket::kPlayback);
    EXPECT_EQ(Sprite(25).m_nImage, 3);
    EXPECT_EQ(LoopsPlaying(), 1);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "casket_strike"), 1) << "the first strike in the next frame";
    EXPECT_EQ(Sprite(24).position.x, 60) << "on key 12";
    EXPECT_EQ(Sprite(24).m_nImage, 3) << "a right strike";
    EXPECT_EQ(LoopsPlaying(), 1);
    // Frame by frame: the second strike and the run's end each one pause (12 or 13 frames) later.
    int second = -1, end = -1;
    // Frame 1 is the first after the opening strike. Two pauses take at most 26 frames, so 40 is
    // ample; if either event fails to come, its -1 makes the range checks below fail.
    for (int frame = 1; frame <= 40 && end < 0; ++frame) {
        harness->frame();
        if (second < 0 && CountSound(*harness, "casket_strike") == 2) {
            second = frame;
            EXPECT_EQ(Sprite(24).position.x, 0) << "on key 11";
            EXPECT_EQ(LoopsPlaying(), 1);
        }
        // The last strike is followed by a full pause as well: with the second strike in frame 12,
        // the run ends in frame 24 or 25.
        if (game->m_iState != CCasket::kPlayback) end = frame;
    }
    EXPECT_GE(second, 12);
    EXPECT_LE(second, 13);
    EXPECT_GE(end - second, 12);
    EXPECT_LE(end - second, 13);
    EXPECT_EQ(game->m_iState, CCasket::kSolved);
    EXPECT_EQ(LoopsPlaying(), 0);
}

TEST_F(CasketTest, TheSelectionIsSavedAsIdAndImageAndReadBackEntryByEntry) {
    ASSERT_TRUE(Make());
    Click(kCasketKey12);
    Click(kCasketKey11);
    const MiniGameTexts saved = harness->save();
    // Each entry holds a sprite id as x and its image as y, in the order chosen. The remaining
    // elements are written even though they are empty or zero.
    EXPECT_EQ(RawStateText(saved.texts[0]),
              "<Serialize><Circle_Light1/><Circle_Light2/><Circle_Open/><Circles1_pos size=\"2\">"
              "<eng_vector x=\"12\" y=\"3\"><x>12</x><y>3</y></eng_vector>"
              "<eng_vector x=\"11\" y=\"4\"><x>11</x><y>4</y></eng_vector></Circles1_pos>"
              "<Circles2_pos size=\"0\"/><Open_Pos size=\"0\"/><counters_delta x=\"0\" y=\"0\"><x>0</x><y>0</y>"
              "</counters_delta><max_random_limit_play>0</max_random_limit_play><max_random_limit_wait>0"
              "</max_random_limit_wait><min_random_limit_play>0</min_random_limit_play><min_random_limit_wait>0"
              "</min_random_limit_wait></Serialize>");
    EXPECT_EQ(RawStateText(saved.texts[0]), SetGCirclesText({{12, 3}, {11, 4}}, {}));
    // Restoring yields another game object, so the pointer has to be replaced before the next
    // check; the cast gives null if the object is not a CCasket.
    game = dynamic_cast<CCasket*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{12, 11}));
    EXPECT_EQ(Sprite(12).m_nImage, 3);
    EXPECT_EQ(Sprite(11).m_nImage, 4);
    harness->frame();
    // Saving again after a frame must give identical texts, which shows that loading neither loses
    // nor adds an entry.
    EXPECT_EQ(harness->save(), saved);

    // Five entries for three keys: every one is appended; an entry of no number is passed over.
    MiniGameTexts longer = saved;
    // The size of 6 includes the entry with nan. The five valid ones carry images 3 to 7, the
    // numbering that five chosen keys would have.
    longer.texts[0] =
        "<Serialize><Circles1_pos size=\"6\"><eng_vector x=\"nan\" y=\"3\" /><eng_vector x=\"13\" y=\"3\" />"
        "<eng_vector x=\"12\" y=\"4\" /><eng_vector x=\"11\" y=\"5\" /><eng_vector x=\"12\" y=\"6\" />"
        "<eng_vector x=\"11\" y=\"7\" /></Circles1_pos></Serialize>";
    game = dynamic_cast<CCasket*>(harness->restoreRaw(longer));
    ASSERT_TRUE(game);
    // Ids 12 and 11 appear twice, which clicks could not produce because a repeated code cuts the
    // selection; loading applies no such cut.
    EXPECT_EQ(SelectedIds(), (std::vector<int>{13, 12, 11, 12, 11}));
}

TEST_F(CasketTest, TheResetEmptiesTheSelectionAndSendsTheHammerHome) {
    ASSERT_TRUE(Make());
    Click(kCasketKey12);
    Click(kCasketKey11);
    const engVector start = set_g_fixture::OnScreen(casket_fixture::kStartAt);
    PressFrame(*harness, start.x, start.y);
    harness->frame();
    // The hammer must be on key 12 when the reset comes: key 11 lies at x 0 like the home
    // position, so a return from there would not show.
    ASSERT_EQ(Sprite(24).position.x, 60);
    harness->reset();
    EXPECT_TRUE(SelectedIds().empty());
    EXPECT_EQ(game->m_iState, CCasket::kSelecting);
    EXPECT_EQ(Sprite(24).position.x, 0);
    EXPECT_EQ(Sprite(12).m_nImage, 1);
    EXPECT_EQ(Sprite(25).m_nImage, 1);
    EXPECT_EQ(LoopsPlaying(), 1) << "the cut run's loop sounds on";
    // The next run's start stops it before its own starts; the run's end stops that one.
    Click(kCasketKey12);
    Click(kCasketKey11);
    PressFrame(*harness, start.x, start.y);
    EXPECT_EQ(LoopsPlaying(), 1);
    // The start was already pressed above, so only the waiting part of Run is repeated here.
    for (int frames = 0; frames < 60 && game->m_iState == CCasket::kPlayback; ++frames) harness->frame();
    EXPECT_EQ(LoopsPlaying(), 0);
}

TEST_F(CasketTest, SelectedKeysAndLitIndicatorsAreDrawnWithTheirImages) {
    ASSERT_TRUE(Make());
    Click(kCasketKey12);
    Click(kCasketKey11);
    // Whether the picture was drawn with its top-left corner at the field point.
    auto drawnAt = [&](const std::vector<RecordedDraw>& draws, const char* picture, engVector field) {
        ::Sprite* sprite = game->GetResourceSprite(picture);
        if (!sprite) return false;
        // The picture's left edge as a fraction of the texture's width. Pictures can share one
        // texture, so the handle alone does not identify them; they need different left edges to
        // be told apart.
        const float u = sprite->texX / sprite->texWidth;
        for (const RecordedDraw& draw : draws) {
            if (draw.call.handle != sprite->GetTexture()) continue;
            // One draw can hold several quads of four vertices each; an incomplete group at the
            // end is left out.
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                float x = 1e9f, y = 1e9f, tx = 1e9f;
                // Taking the minimum over the four corners finds the top-left point whatever order
                // the vertices come in.
                for (size_t v = q; v < q + 4; ++v) {
                    x = std::min(x, draw.vertices[v].x), y = std::min(y, draw.vertices[v].y);
                    tx = std::min(tx, draw.vertices[v].tx);
                }
                // The field's origin is at (300, 200) on screen, so key 12 at field (60, 0) has to
                // be drawn at (360, 200), within half a pixel.
                if (std::fabs(tx - u) < 1e-4f && std::fabs(x - 300 - field.x) < 0.5f && std::fabs(y - 200 - field.y) < 0.5f)
                    return true;
            }
        }
        return false;
    };
    std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(drawnAt(draws, "casket_key_first", kCasketKey12));
    EXPECT_TRUE(drawnAt(draws, "casket_key_second", kCasketKey11));
    EXPECT_TRUE(drawnAt(draws, "casket_key", kCasketKey13));
    EXPECT_FALSE(drawnAt(draws, "casket_lamp_right", {0, 60}));
    Click(casket_fixture::kStartAt);
    // Enough frames for the first strike, which comes in the frame after the press, while the
    // start button still shows its running picture.
    harness->frames(3);
    draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(drawnAt(draws, "casket_lamp_right", {60, 60})) << "lamp 32 lit by the first strike";
    EXPECT_TRUE(drawnAt(draws, "casket_start_running", casket_fixture::kStartAt));
    for (int frames = 0; frames < 60 && game->m_iState == CCasket::kPlayback; ++frames) harness->frame();
    draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(drawnAt(draws, "casket_lamp_right", {0, 60}));
    EXPECT_TRUE(drawnAt(draws, "casket_lamp_right", {60, 60}));
    // Code 3 was not in the selection, so indicator 33 keeps its unlit picture after the run.
    EXPECT_TRUE(drawnAt(draws, "casket_lamp", {120, 60}));
}

}  // namespace
