// The repeated sequence (161) on the harness: the showing in order with the hiding sprite, an
// entry shown on the first sprite of its "mutex" in the whole list, a shown sequence repeated that
// ends its level and the game, a wrong click that flashes, pauses, presses the reset dialog and
// shows again, the reach test from the second click on and across a level change, a sequence entry
// without a sprite (and no word logged), an empty piece of a sequence (mended), the level restored
// and saved again (mended), the golden text, the bounded shuffle and the one that lays the sequence
// along neighbours, the reset, the skip and the drawing of the level's sprites and the path's dots.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_h/TrueClick2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHCodeFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using TrueLayout = true_click2_fixture::Layout;
constexpr int kTrueType = 161;

class TrueClick2Test : public SetHGameTest<CTrueClick2, kTrueType> {
protected:
    CTrueClick2* Make(const TrueLayout& layout = {}) {
        this->layout = layout;
        return MakeGame(true_click2_fixture::Fixture(layout), true_click2_fixture::kGateFrames);
    }
    // A click on the sprite where it stands now (the shuffle moves sprites).
    void ClickOn(int id) {
        const engVector at = engVector{true_click2_fixture::kOriginX, true_click2_fixture::kOriginY} +
                             ById(id).position + engVector{16, 16};
        harness->click(at.x, at.y);
    }
    // Frames until the player's turn; false when it does not come within the cap.
    bool UntilRepeating(int cap = 120) {
        for (int i = 0; i < cap; ++i) {
            if (harness->game() != game) return false;
            if (game->m_iState == CTrueClick2::kRepeating) return true;
            harness->frames(1);
        }
        return false;
    }
    // The clicks of a sequence, each followed by the frames of its movie.
    void Repeat(const std::vector<int>& ids) {
        for (int id : ids) {
            ClickOn(id);
            harness->frames(8);
        }
    }
    TSpriteStates& ById(int id) { return *game->GetSpriteById(id); }
    int Sound(const char* name) { return CountSound(*harness, name); }
    TrueLayout layout;
};

std::string LevelText(int level) {
    return "<Serialize><int_array size=\"1\"><param>" + std::to_string(level) + "</param></int_array></Serialize>";
}

TEST_F(TrueClick2Test, TheSequenceIsShownInOrderAndItsRepeatSolvesAOneLevelGame) {
    TrueLayout one;
    one.sprites.resize(3);
    one.sequences = {"1|2|3"};
    ASSERT_TRUE(Make(one));
    EXPECT_EQ(game->m_iState, CTrueClick2::kShowing);
    ASSERT_TRUE(ById(1).m_pMovie) << "the first entry shows first";
    EXPECT_FALSE(ById(1).visible) << "hidden while its movie plays";
    EXPECT_FALSE(ById(2).m_pMovie);
    harness->frames(7);
    EXPECT_TRUE(ById(1).visible) << "shown again when the movie ended";
    EXPECT_TRUE(ById(2).m_pMovie) << "then the second";
    EXPECT_FALSE(ById(1).m_pMovie);
    ClickOn(2);  // during the showing: nothing
    EXPECT_EQ(Sound("tc_press"), 0);
    ASSERT_TRUE(UntilRepeating());
    EXPECT_EQ(game->m_iSequencePos, 0);

    Repeat({1, 2});
    EXPECT_EQ(Sound("tc_good"), 2);
    EXPECT_EQ(game->m_iSequencePos, 2);
    ClickOn(3);
    EXPECT_EQ(ById(3).m_nImage, CTrueClick2::kImageClicked);
    EXPECT_EQ(game->m_iState, CTrueClick2::kRepeating) << "the level ends when its movies have";
    ASSERT_TRUE(RunWhileState(CTrueClick2::kRepeating, 10));
    EXPECT_EQ(game->m_iState, CTrueClick2::kSolved) << "level 2 has no sprites";
    EXPECT_EQ(game->m_iLevel, 2);
    harness->frames(2);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Sound("tc_win"), 1);
    EXPECT_EQ(Sound("tc_lose"), 0);
}

TEST_F(TrueClick2Test, AnEntryIsShownOnTheFirstSpriteOfItsMutexInTheWholeList) {
    TrueLayout layout;
    // A sprite of level 2 with "mutex" 1 comes first in the list.
    layout.sprites.insert(layout.sprites.begin(), true_click2_fixture::Sprite{21, 2, {80, 80}, {}, false, 1});
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_iState, CTrueClick2::kShowing);
    EXPECT_TRUE(ById(21).m_pMovie) << "entry 1 went to the first sprite of \"mutex\" 1, of level 2";
    for (int frame = 0; frame < 30 && game->m_iState == CTrueClick2::kShowing; ++frame) {
        EXPECT_FALSE(ById(1).m_pMovie) << "level 1's sprite 1 never shows the entry";
        harness->frame();
    }
}

TEST_F(TrueClick2Test, AWrongClickFlashesPausesAndShowsTheSequenceAgain) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(UntilRepeating());
    Repeat({1});
    ClickOn(3);  // 2 is next
    EXPECT_EQ(Sound("tc_lose"), 1);
    EXPECT_EQ(game->m_iState, CTrueClick2::kPause);
    EXPECT_EQ(game->m_iSequencePos, 0);
    for (int id : {1, 2, 3}) EXPECT_TRUE(ById(id).m_pMovie) << "the whole sequence flashes: " << id;
    EXPECT_NE(ById(3).m_nImage, CTrueClick2::kImageClicked) << "every level sprite back to image 1";
    ClickOn(1);
    EXPECT_EQ(Sound("tc_press"), 2) << "clicks are ignored during the flash";
    // The flash (0.1 s), then the pause of 0.2 s, then the showing again.
    harness->frames(4);  // 0.13 s after the wrong click
    EXPECT_EQ(game->m_iState, CTrueClick2::kPause);
    harness->frames(6);  // 0.23 s: 0.13 s into the pause
    EXPECT_EQ(game->m_iState, CTrueClick2::kPause) << "the pause counts from the flash's end";
    harness->frames(6);  // 0.33 s
    EXPECT_EQ(game->m_iState, CTrueClick2::kShowing);
    EXPECT_TRUE(ById(1).m_pMovie) << "shown from its start";
    ASSERT_TRUE(UntilRepeating());
    Repeat({1, 2, 3});
    EXPECT_EQ(game->m_iLevel, 2) << "the level is played again as at first";

    // With the reset dialog: the wrong click shows it, the game waits under it, and its close
    // resets the game to the level's start.
    TrueLayout withDialog;
    withDialog.resetDialog = true;
    ASSERT_TRUE(Make(withDialog));
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    ASSERT_TRUE(UntilRepeating());
    Repeat({2});
    EXPECT_TRUE(dialog->IsVisible()) << "the reset control is pressed";
    harness->frames(40);
    EXPECT_EQ(game->m_iState, CTrueClick2::kPause) << "the game waits under the dialog";
    dialog->Close(1);
    for (int i = 0; i < 5 && game->m_iState != CTrueClick2::kShowing; ++i) harness->frames(1);
    EXPECT_EQ(game->m_iState, CTrueClick2::kShowing);
    EXPECT_EQ(game->m_iLevel, 1);
    ASSERT_TRUE(UntilRepeating());
    Repeat({1, 2, 3});
    EXPECT_EQ(game->m_iLevel, 2);
}

TEST_F(TrueClick2Test, TheReachIsTestedFromTheSecondClickOn) {
    struct Case {
        const char* what;
        std::string sequence;
        std::vector<int> clicks;
        bool wrong;
    };
    const std::vector<Case> cases = {
        {"1 reaches 2 and 2 reaches 3", "1|2|3", {1, 2, 3}, false},
        {"1 does not reach 3", "1|3", {1, 3}, true},
        {"the first click is tested against the sequence alone", "3|2", {3, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrueLayout reach;
        reach.sprites.resize(3);
        reach.sequences = {c.sequence};
        ASSERT_TRUE(Make(reach));
        ASSERT_TRUE(UntilRepeating());
        Repeat(c.clicks);
        EXPECT_EQ(Sound("tc_lose"), c.wrong ? 1 : 0);
        if (!c.wrong) EXPECT_TRUE(Completed());
    }

    // After a wrong click the next one is tested against the sequence alone again.
    TrueLayout again;
    again.sprites.resize(3);
    again.sequences = {"3|2"};
    ASSERT_TRUE(Make(again));
    ASSERT_TRUE(UntilRepeating());
    Repeat({1});
    EXPECT_EQ(Sound("tc_lose"), 1);
    ASSERT_TRUE(UntilRepeating());
    Repeat({3, 2});
    EXPECT_EQ(Sound("tc_lose"), 1);
    EXPECT_TRUE(Completed());
}

TEST_F(TrueClick2Test, TheLastSpriteOfALevelDecidesTheReachOfTheNextLevelsFirstClick) {
    TrueLayout cut;
    cut.sprites[2].next = {2};  // 3 no longer reaches 12
    ASSERT_TRUE(Make(cut));
    ASSERT_TRUE(UntilRepeating());
    Repeat({1, 2, 3});
    EXPECT_EQ(game->m_iLevel, 2);
    ASSERT_TRUE(UntilRepeating());
    EXPECT_EQ(game->m_pLastSprite, &ById(3)) << "the last right click of level 1";
    Repeat({12});
    EXPECT_EQ(Sound("tc_lose"), 1);
    EXPECT_EQ(game->m_iLevel, 2) << "level 2 is shown again";

    // With the reach kept, both levels solve.
    ASSERT_TRUE(Make());
    ASSERT_TRUE(UntilRepeating());
    Repeat({1, 2, 3});
    ASSERT_TRUE(UntilRepeating());
    Repeat({12, 11});
    EXPECT_TRUE(Completed());
    EXPECT_EQ(Sound("tc_lose"), 0);
}

TEST_F(TrueClick2Test, ASequenceEntryWithoutASpriteStopsTheShowingWithoutAWord) {
    TrueLayout missing;
    missing.sprites.resize(3);
    missing.sequences = {"1|9|2"};
    ASSERT_TRUE(Make(missing));
    const size_t logged = harness->log().size();
    harness->frames(40);
    EXPECT_EQ(game->m_iState, CTrueClick2::kShowing);
    EXPECT_EQ(game->m_iSequencePos, 1) << "stopped at the entry 9";
    EXPECT_EQ(harness->log().size(), logged) << "no text is logged";
}

// A mend: an empty piece gives no entry (as 0 it would ask for a sprite of "mutex" 0, which no
// click can pick, and the level could never end).
TEST_F(TrueClick2Test, AnEmptyPieceOfASequenceGivesNoEntry) {
    TrueLayout trailing;
    trailing.sequences = {"1|2|"};
    ASSERT_TRUE(Make(trailing));
    EXPECT_EQ(game->m_Sequence, (std::vector<int>{1, 2}));
}

TEST_F(TrueClick2Test, TheLevelIsTheStateTextAndARestoredLevelIsSavedAgain) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*game->SaveState()), LevelText(1));
    ASSERT_TRUE(UntilRepeating());
    Repeat({1, 2, 3});
    EXPECT_EQ(RawStateText(*game->SaveState()), LevelText(2));

    // A fresh game restored at level 2 shows level 2 and writes level 2 (not the level it held).
    ASSERT_TRUE(Make());
    EXPECT_TRUE(game->LoadState(LevelText(2).c_str()));
    ASSERT_EQ(game->m_LevelSprites.size(), 2u);
    EXPECT_EQ(game->m_LevelSprites[0], &ById(11));
    EXPECT_EQ(game->m_Sequence, (std::vector<int>{12, 11}));
    EXPECT_EQ(RawStateText(*game->SaveState()), LevelText(2));
    game->Reset();
    EXPECT_EQ(game->m_LevelSprites[0], &ById(11)) << "a reset keeps the restored level";
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");
    EXPECT_TRUE(game->LoadState(LevelText(-4).c_str()));
    EXPECT_EQ(game->m_iLevel, 1) << "a level below 1 reads as 1";

    // Through the flow: save at level 2, restore, level 2 shown and saved.
    ASSERT_TRUE(Make());
    ASSERT_TRUE(UntilRepeating());
    Repeat({1, 2, 3});
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CTrueClick2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(game->m_iLevel, 2);
    EXPECT_EQ(game->m_iState, CTrueClick2::kShowing);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(TrueClick2Test, TheShuffleLaysTheSequenceAlongNeighboursOrGivesUpAfterItsDraws) {
    // Four places in a row 40 apart, each reaching its neighbours; the sequence 1, 2, 3 runs along
    // neighbouring places whatever the draws.
    TrueLayout row;
    row.sprites = {{1, 1, {0, 0}, {2}}, {2, 1, {40, 0}, {1, 3}}, {3, 1, {80, 0}, {2, 4}}, {4, 1, {120, 0}, {3}}};
    row.sequences = {"1|2|3"};
    row.shuffle = true;
    row.step = 45;
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Make(row));
        EXPECT_EQ(game->m_PathPositions.size(), 3u);
        for (int id : {1, 2})
            EXPECT_LE((ById(id).position - ById(id + 1).position).Length(), 40.5f) << id << " next to " << id + 1;
        ASSERT_TRUE(UntilRepeating());
        Repeat({1, 2, 3});
        EXPECT_EQ(Sound("tc_lose"), 0) << "each click within the step";
        EXPECT_TRUE(Completed());
    }

    // Neighbour lists that name no sprite leave the path search nothing to find: after 1000 draws
    // the level lies as it was, with one log line.
    TrueLayout stuck = row;
    for (true_click2_fixture::Sprite& sprite : stuck.sprites) sprite.next = {99};
    ASSERT_TRUE(Make(stuck));
    EXPECT_TRUE(game->m_PathPositions.empty());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Sprite(i).position, stuck.sprites[i].at) << i;
    int lines = 0;
    for (const std::string& line : harness->log()) lines += line.find("1000 draws") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TrueClick2Test, OnlyTheLevelsSpritesAreDrawnWithThePathsDots) {
    TrueLayout dots;
    dots.sprites = {{1, 1, {0, 0}, {2}}, {2, 1, {40, 0}, {1}}, {11, 2, {0, 80}, {}}};
    dots.sequences = {"1|2"};
    dots.shuffle = true;
    dots.step = 45;
    dots.debugDots = true;
    ASSERT_TRUE(Make(dots));
    ASSERT_TRUE(UntilRepeating());
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    for (int id : {1, 2}) {
        const engVector at = ById(id).position;
        EXPECT_TRUE(DrawnQuadAt(draws, 300 + at.x, 200 + at.y, 332 + at.x, 232 + at.y)) << id;
    }
    EXPECT_FALSE(DrawnQuadAt(draws, 300, 280, 332, 312)) << "level 2's sprite";
    ASSERT_EQ(game->m_PathPositions.size(), 2u);
    const engVector place = engVector{300, 200} + game->m_PathPositions.front();
    bool dot = false;
    for (const RecordedDraw& draw : draws)
        for (const Vertex& v : draw.vertices)
            dot = dot || (std::fabs(v.x - place.x) <= 3.01f && std::fabs(v.y - place.y) <= 3.01f && v.col == 0xFFFFFFFFu);
    EXPECT_TRUE(dot) << "a white dot on a place of the path";
}

}  // namespace
