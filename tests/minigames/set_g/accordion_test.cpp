// The accordion (199) on the harness: the three levels played through; a wrong key shows the sign
// (base + place) x 10 with image (key id + 1) for "pause_time", then starts the level again; the
// player passes a level only once its sequence is complete; the state after level 1, read back (a
// level outside 1 to 3 reads as 1); the reset; the sequences' texts; what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_g/Accordion.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

// Plays the game by clicks at field points turned into screen points, and checks it through sprite
// ids, state fields, counted sounds and saved texts. A level is passed by its keys in order and
// then a click on the player: 2 and 1 for level 1, 3 for level 2, 1 for level 3. Indicators are
// numbered from the level's base, so 101 and 102 belong to level 1, 201 to level 2 and 301 to
// level 3. The later tests repeat the level 1 keys to reach the state they need.
constexpr int kAccordionType = 199;
using accordion_fixture::kKeyAt;
using accordion_fixture::kPlayerPlaces;

class AccordionTest : public SetGGameTest<CAccordion> {
protected:
    // Null when the harness can't make the game or it is of another class, hence the ASSERT_TRUE
    // around each call. Every call starts a new harness, so sound counts begin at zero.
    CAccordion* Make(const accordion_fixture::Layout& layout = {}) {
        return MakeGame(kAccordionType, accordion_fixture::Fixture(layout));
    }
    void Click(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // Key ids count from 1 and kKeyAt from 0: key 3 is clicked at kKeyAt[2]. An id of 0 would read
    // before the array.
    void Key(int id) { Click(kKeyAt[id - 1]); }
    // Waits 12 frames after the last key, clicks the player where it stands now, since it moves
    // with the level, and runs two more frames before the caller reads the new level.
    void Player() {
        harness->frames(12);
        Click(Sprite(CAccordion::kPlayerId).position);
        harness->frames(2);
    }

};

TEST_F(AccordionTest, ThreeLevelsPlayedThroughSolveEachMovingThePlayerAndTheDisplayOn) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->Level(), 1);
    Key(2);
    EXPECT_EQ(Sprite(101).m_nImage, 3);
    EXPECT_EQ(game->m_iState, CAccordion::kPlaying);
    // Both places go to image 3 although the keys differ, so 3 marks a place played right and not
    // the key. The signs for a wrong key do depend on the key.
    Key(1);
    EXPECT_EQ(Sprite(102).m_nImage, 3);
    EXPECT_TRUE(game->m_LevelDone);
    EXPECT_EQ(game->m_iState, CAccordion::kReady);
    EXPECT_EQ(Sprite(401).m_nImage, 3) << "the player signals";
    Player();
    EXPECT_EQ(CountSound(*harness, "acc_level1"), 1);
    EXPECT_EQ(game->Level(), 2);
    EXPECT_FALSE(Sprite(101).visible);
    EXPECT_FALSE(Sprite(102).visible);
    EXPECT_TRUE(Sprite(201).visible);
    EXPECT_EQ(Sprite(401).position.y, kPlayerPlaces[1].y);
    EXPECT_EQ(Sprite(501).m_nImage, 2);
    Key(3);
    Player();
    EXPECT_EQ(CountSound(*harness, "acc_level2"), 1);
    EXPECT_EQ(game->Level(), 3);
    EXPECT_EQ(Sprite(401).position.y, kPlayerPlaces[2].y);
    Key(1);
    EXPECT_TRUE(game->m_LevelDone);
    // The steps of Player() without its two closing frames: the solved state must be there as soon
    // as the click is over.
    harness->frames(12);
    Click(Sprite(CAccordion::kPlayerId).position);
    EXPECT_EQ(CountSound(*harness, "acc_level3"), 1);
    EXPECT_EQ(game->m_iState, CAccordion::kSolved);
    EXPECT_FALSE(Sprite(301).visible);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(AccordionTest, AWrongKeyShowsItsSignForThePauseThenStartsTheLevelAgain) {
    ASSERT_TRUE(Make());
    Key(2);
    Key(3);  // place 1 of level 1: sign (101 + 1) x 10
    EXPECT_EQ(game->m_iState, CAccordion::kErrorShown);
    EXPECT_TRUE(Sprite(1020).visible);
    EXPECT_EQ(Sprite(1020).m_nImage, 4) << "key 3 + 1";
    EXPECT_FALSE(Sprite(1010).visible);
    // 0.2 s: still shown after 10 frames, gone by 14.
    harness->frames(9);
    EXPECT_TRUE(Sprite(1020).visible);
    // At 60 frames a second 0.2 s is 12 frames. The click in Key() has already used some of them,
    // so the two checks stand on either side of that limit with a little room.
    harness->frames(5);
    EXPECT_FALSE(Sprite(1020).visible);
    EXPECT_EQ(game->m_iState, CAccordion::kPlaying);
    EXPECT_EQ(CountSound(*harness, "acc_error_over"), 1);
    EXPECT_EQ(Sprite(101).m_nImage, 1) << "the level's indicators go out";
    EXPECT_EQ(game->m_NoteIndex, 0);
    // The level's first key is 2, so key 1 fails at place 0: sign (101 + 0) x 10 = 1010 with image
    // 1 + 1 = 2. This also shows that the count of places went back to the start.
    Key(1);  // wrong at place 0
    EXPECT_TRUE(Sprite(1010).visible);
    EXPECT_EQ(Sprite(1010).m_nImage, 2);
}

TEST_F(AccordionTest, ThePlayerPassesNoLevelBeforeItsSequenceIsComplete) {
    ASSERT_TRUE(Make());
    Key(2);
    Player();
    EXPECT_EQ(game->Level(), 1);
    EXPECT_EQ(CountSound(*harness, "acc_player"), 1) << "only its press sound";
    EXPECT_EQ(CountSound(*harness, "acc_level1"), 0);
    // A key after a complete sequence starts the level again.
    Key(1);
    harness->frames(12);
    // Key 2 is the level's first note, so the restarted level counts it at once and the index is
    // 1, not 0. Another key here would show a sign instead.
    Key(2);
    EXPECT_FALSE(game->m_LevelDone);
    EXPECT_EQ(game->m_NoteIndex, 1);
    EXPECT_EQ(Sprite(102).m_nImage, 1);
}

TEST_F(AccordionTest, AfterLevelOneTheStateKeepsLevelTwoAndTheHiddenIndicatorsAndReadsBack) {
    ASSERT_TRUE(Make());
    Key(2);
    Key(1);
    Player();
    const MiniGameTexts saved = harness->save();
    // The expected list has one point per sprite in the order of the game's own sprite list: x is
    // -1, y is 1 for a visible sprite and 0 for a hidden one. Sprite 101, hidden after level 1,
    // gives (-1, 0).
    std::vector<engVector> visible;
    for (const TSpriteStates& sprite : game->words.Sprites_Desc_States)
        visible.push_back({-1, sprite.id == 101 || sprite.id == 102 || sprite.mutex >= 1000 ? 0.0f : 1.0f});
    EXPECT_EQ(SetGRaw(saved.texts[0]), SetGCirclesText(visible, {}, 2, 0)) << "a fresh start's 11 maps to no base";
    game = dynamic_cast<CAccordion*>(harness->restore(saved));
    ASSERT_TRUE(game);
    // As in MakeGame, 50 frames take the restored game past its input gate; the keys below would
    // otherwise not count.
    harness->frames(50);
    EXPECT_EQ(game->Level(), 2);
    EXPECT_FALSE(Sprite(101).visible);
    EXPECT_EQ(Sprite(401).position.y, kPlayerPlaces[1].y);
    EXPECT_EQ(Sprite(501).m_nImage, 2);
    // Saving the restored game after a further frame must give the same texts, so loading neither
    // loses nor adds anything.
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    Key(3);
    Player();
    EXPECT_EQ(game->Level(), 3);

    // Levels that could never be passed read as the first.
    for (float level : {0.0f, 4.0f, -1.0f}) {
        MiniGameTexts odd = saved;
        // The third argument is the level, the fourth the base. Both lists are empty, and no frame
        // runs before the checks, so the load itself must set the level and the player's place.
        odd.texts[0] = SetGCirclesText({}, {}, level, 101);
        game = dynamic_cast<CAccordion*>(harness->restoreRaw(odd));
        ASSERT_TRUE(game);
        EXPECT_EQ(game->Level(), 1) << level;
        EXPECT_EQ(Sprite(401).position.y, kPlayerPlaces[0].y);
    }
    MiniGameTexts third = saved;
    third.texts[0] = SetGCirclesText({}, {}, 3, 301);
    game = dynamic_cast<CAccordion*>(harness->restoreRaw(third));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Level(), 3);
    EXPECT_EQ(game->m_SavedBase, 301);
}

TEST_F(AccordionTest, TheResetShowsLevelOneAgainWithItsBaseOf101) {
    ASSERT_TRUE(Make());
    Key(2);
    Key(1);
    Player();
    // Completes level 2 without passing it, so the reset has a lit indicator 201 to put out.
    Key(3);
    // With the arrow this resets the game inside the harness, and the game pointer stays in use.
    // With a dot it would destroy the harness and leave that pointer dangling.
    harness->reset();
    EXPECT_EQ(game->Level(), 1);
    EXPECT_TRUE(Sprite(101).visible);
    EXPECT_FALSE(Sprite(1010).visible);
    EXPECT_EQ(Sprite(401).position.y, kPlayerPlaces[0].y);
    EXPECT_EQ(Sprite(501).m_nImage, 1);
    EXPECT_EQ(Sprite(201).m_nImage, 1);
    EXPECT_EQ(game->m_SavedBase, 101);
    EXPECT_EQ(game->SavedBaseText(), 101);
}

TEST_F(AccordionTest, SequenceTextsIgnoreWhiteSpace) {
    EXPECT_EQ(CAccordion::ParseIds(" 2 | 1 "), (std::vector<int>{2, 1}));
    EXPECT_EQ(CAccordion::ParseIds("2|1"), (std::vector<int>{2, 1}));
    EXPECT_EQ(CAccordion::ParseIds("12 |\t3|4"), (std::vector<int>{12, 3, 4}));
}

TEST_F(AccordionTest, ThePlayerIsDrawnWithTheImageOfItsLevelsRow) {
    ASSERT_TRUE(Make());
    Key(2);
    Key(1);
    Player();
    ::Sprite* row2 = game->GetResourceSprite("acc_player2");
    ::Sprite* lit = game->GetResourceSprite("acc_lamp_lit");
    ASSERT_TRUE(row2 && lit);
    bool playerDrawn = false, hiddenLampDrawn = false;
    for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); })) {
        // Other textures are skipped. The two pictures may share one texture, so the tests below
        // also compare the left texture edge.
        if (draw.call.handle != row2->GetTexture() && draw.call.handle != lit->GetTexture()) continue;
        for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4) {
            const float x = draw.vertices[v].x, y = draw.vertices[v].y;
            // The field's corner is at (300, 200) on the screen, so the player at (200, 40) is
            // drawn at (500, 240). Its texture edge must be that of the row's first image.
            if (x == 500 && y == 240 && draw.vertices[v].tx == row2->texX / row2->texWidth) playerDrawn = true;
            if (y == 260 && x < 340 && draw.vertices[v].tx == lit->texX / lit->texWidth) hiddenLampDrawn = true;
        }
    }
    EXPECT_TRUE(playerDrawn) << "image 1 of row 2 at (200, 40)";
    EXPECT_FALSE(hiddenLampDrawn) << "level 1's lamps are hidden";
}

}  // namespace
