// The gun of mode 4 on fixed boards: where it stands under the bottom row, when it may fire (a free
// bottom cell, no interface control under the mouse), its reload and load, and the shot that
// sticks under the first filled cell and takes a group of three or more of its colour along.
#include <gtest/gtest.h>

#include "tests/minigames/match3/Match3BoardFixture.h"

namespace {

using Rows = std::vector<std::string>;

struct GunTest : Match3BoardFixture {
    // A 3 x 4 board in the gun's mode; the gun stands 60 pixels below the bottom row's centres, at
    // y 300, and reloads in half a second.
    void BuildGun(const Rows& pieces, float gunBelow = 60) {
        TWordsDesc words = Words({"111", "111", "111", "111"});
        words.gun_delta_pos = {0, gunBelow};
        words.time_gun_spawn = 0.5f;
        board = std::make_unique<RecordingBoard>(&game);
        board->mode = kModeGun;
        board->refillPasses = 0;
        board->InitFromWords(words);
        Fill(pieces);
    }
    // One frame of the game: the board's update, then its drawing's placement of the gun.
    void GunFrame(const engVector& mouse, bool down) {
        Frame(mouse, down);
        board->PlaceGun();
    }
    engVector Under(int column) const { return {Centre(column, 3).x, 300}; }
    // Holds the button under the column until the shot flies (false when it never does).
    bool Fire(int column, int frames = 60) {
        for (int i = 0; i < frames && !board->shotFlying; ++i) GunFrame(Under(column), true);
        return board->shotFlying;
    }
    void UntilLanded() {
        for (int i = 0; i < 120 && board->shotFlying; ++i) GunFrame({900, 700}, false);
    }
};

TEST_F(GunTest, TheGunStandsUnderTheCentreOfTheBottomRowCellUnderTheMouse) {
    BuildGun({});
    struct Case {
        float mouseX, gunX;
    };
    // Cells span 100-140, 140-180 and 180-220.
    const Case cases[] = {{0, 120}, {99, 120}, {139.9f, 120}, {140, 160}, {179, 160}, {200, 200}, {1000, 200}};
    for (const Case& c : cases) {
        board->mouse = {c.mouseX, 50};
        board->PlaceGun();
        EXPECT_FLOAT_EQ(board->gunPosition.x, c.gunX) << c.mouseX;
        EXPECT_FLOAT_EQ(board->gunPosition.y, 240 + 60);
    }
}

TEST_F(GunTest, NoShotWhileTheBottomCellUnderItIsFilledOrTheMouseIsOverAControl) {
    BuildGun({".G.", ".B.", ".G.", ".B."});
    LoadScreen(Ctrl("button", "<type>Button</type>"));
    auto* button = Control<guitest::TestControl>("button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Fire(1));
    ASSERT_NE(board->shot, nullptr);  // loaded, and waiting
    EXPECT_FALSE(board->IsBottomCellFree());
    button->hit = true;
    EXPECT_FALSE(Fire(0));
    EXPECT_TRUE(board->IsBottomCellFree());
    button->hit = false;
    EXPECT_TRUE(Fire(0));
    EXPECT_FALSE(board->gunReady);
    // Without a shot, or beside the board, the test answers plainly.
    board->shot->SetPositionV({50, 300});
    EXPECT_TRUE(board->IsBottomCellFree());
    board->shot = nullptr;
    EXPECT_FALSE(board->IsBottomCellFree());
}

TEST_F(GunTest, AShotNextToOnePieceOfItsColourStaysAndNextToTwoTakesAllThree) {
    struct Case {
        Rows pieces;
        int column;
        Rows after;
        int score;
    };
    const Case cases[] = {
        {{"GR.", "...", "...", "..."}, 2, {"GRR", "...", "...", "..."}, 0},
        {{"RR.", "...", "...", "..."}, 2, {"...", "...", "...", "..."}, 150},
        // Up column 0 the shot stops under the blue piece, beside the red ones.
        {{"BG.", ".R.", "...", "..."}, 0, {"BG.", "RR.", "...", "..."}, 0},
        {{"BR.", ".R.", "...", "..."}, 0, {"B..", "...", "...", "..."}, 150},
    };
    for (const Case& c : cases) {
        BuildGun(c.pieces);
        board->scriptedInts = {0};  // a red shot
        ASSERT_TRUE(Fire(c.column)) << c.pieces[0];
        UntilLanded();
        EXPECT_EQ(board->shot, nullptr);
        Frames(5, {900, 700}, false);
        EXPECT_EQ(Pieces(), c.after) << c.pieces[0] << c.pieces[1];
        EXPECT_EQ(board->score, c.score) << c.pieces[0] << c.pieces[1];
    }
}

TEST_F(GunTest, TwoShotsInARowAtTheSameCellsBothTakeTheirGroup) {
    BuildGun({"RR.", "...", "...", "..."});
    board->scriptedInts = {0};
    ASSERT_TRUE(Fire(2));
    UntilLanded();
    EXPECT_EQ(Pieces(), (Rows{"...", "...", "...", "..."}));
    Fill({"RR.", "", "", ""});
    board->scriptedInts = {0};
    ASSERT_TRUE(Fire(2));
    UntilLanded();
    EXPECT_EQ(Pieces(), (Rows{"...", "...", "...", "..."}));
    EXPECT_EQ(board->score, 300);
}

TEST_F(GunTest, TheGunReloadsForItsTimeThenLoadsOnceItsAnimationHasEnded) {
    BuildGun({});
    ASSERT_TRUE(Fire(0));
    // Half a second of reload from the shot on (the flight takes part of it), then "gun_anim" (none
    // here) has ended at once: the next shot loads.
    int frames = 0;
    while ((!board->shot || board->shotFlying) && frames < 120) {
        GunFrame(Under(0), false);
        ++frames;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);

    // With an animation the shot waits for its end: it plays once from the reload on.
    TWordsDesc words = Words({"111", "111", "111", "111"});
    words.gun_anim = "gone";
    words.time_gun_spawn = 0.5f;
    board = std::make_unique<RecordingBoard>(&game);
    board->mode = kModeGun;
    board->InitFromWords(words);
    ASSERT_NE(board->gunAnimation, -1);
    GunFrame(Under(0), false);  // the first reload is due at once
    ASSERT_TRUE(board->gunReady);
    EXPECT_EQ(board->shot, nullptr);
    frames = 1;
    while (!board->shot && frames < 120) {
        GunFrame(Under(0), false);
        ++frames;
    }
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 120);
    // Loaded, it fires on a later press.
    GunFrame(Under(0), false);
    EXPECT_TRUE(Fire(0, 2));
}

TEST_F(GunTest, AShotOffTheScreenIsForgotten) {
    BuildGun({}, 600);  // the gun stands at y 840, below the screen
    ASSERT_TRUE(Fire(0));
    GunFrame({900, 700}, false);
    EXPECT_FALSE(board->shotFlying);
    EXPECT_EQ(board->shot, nullptr);
    EXPECT_EQ(Pieces(), (Rows{"...", "...", "...", "..."}));
}

}  // namespace
