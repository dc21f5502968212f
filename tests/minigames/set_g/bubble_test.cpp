// The bubble shooters (197, 208) on the harness: the shot line and the input gate, the press (197)
// against the release (208); three of a colour pop and what hung only from them falls in the same
// shot; misses in a row move the field down; the last pop solves after the first pop movie; a settle
// with no free cell is lost or deals anew (the emptied cells kept by 197, refilled by 208); a shot
// off the screen is lost, and one of no speed at once, while one of a negative speed flies back; the
// colours a "max_count" below 1 deals, and a large field; loose groups falling group by group; the
// charge and its faster falling shot; the cells drawn by colour and the aim arrow stretched toward
// the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_g/Bubble.h"
#include "minigames/set_g/BubbleGravitation.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kBubbleType = 197, kBubbleGravitationType = 208;

class BubbleTest : public SetGGameTest<CBubble> {
protected:
    CBubble* Make(const bubble_fixture::Layout& layout = {}, int type = kBubbleType) {
        return MakeGame(type, bubble_fixture::Fixture(layout, type));
    }
    // The cell shows the colour (0: empty).
    void Paint(int id, int colour) {
        TSpriteStates& cell = Sprite(id);
        cell.visible = colour > 0;
        if (colour > 0) game->SetSpriteImage(&cell, colour);
    }
    int ColourOf(int id) { return Sprite(id).visible ? Sprite(id).m_nImage : 0; }
    // The loaded bubble of the colour settles at the field point as if it had touched sprite `touched`.
    void SettleAt(const engVector& at, int colour, int touched) {
        game->SetSpriteImage(game->m_pSpriteMainBub, colour);
        game->m_pSpriteMainBub->position = at;
        game->m_nTouchedId = touched;
        game->m_nState = CBubble::kSettling;
        harness->frame();
    }
    void Shoot() {
        harness->click(bubble_fixture::kAimUp.x, bubble_fixture::kAimUp.y);
        harness->move(100, 700);
    }
};

TEST_F(BubbleTest, APressAboveTheLineShootsBelowItOrBeforeTheGateNothing) {
    struct Case {
        const char* what;
        float screenY;  // the bubble's start is at 500 on the screen, the line 20 above it
        bool gateJustStarted;
        bool shoots;
    };
    const std::vector<Case> cases = {
        {"far above the line", 300, false, true},
        {"just above the line", 479, false, true},
        {"on the line", 480, false, false},
        {"below the line", 520, false, false},
        {"above the line in the first 700 ms", 300, true, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make()) << c.what;
        if (c.gateJustStarted) game->StampGate();
        PressFrame(*harness, bubble_fixture::kAimUp.x, c.screenY);
        EXPECT_EQ(game->m_nState, c.shoots ? CBubble::kLaunch : CBubble::kAiming) << c.what;
        EXPECT_EQ(CountSound(*harness, "bub_shot"), c.shoots ? 1 : 0) << c.what;
    }
}

TEST_F(BubbleTest, AShotIntoTheBarFillsTheFreeCellAndThreeOfAColourPopWithWhatHungFromThem) {
    bubble_fixture::Layout layout;
    layout.maxCount = 2;
    layout.cells.push_back({1102, {32, 32}});
    layout.movies = {"bub_pop_red", "bub_pop_blue"};
    ASSERT_TRUE(Make(layout));
    Paint(1001, 1), Paint(1002, 1), Paint(1003, 0), Paint(1102, 2);
    game->SetSpriteImage(game->m_pSpriteMainBub, 1);
    Shoot();
    for (int i = 0; i < 60 && game->m_nState != CBubble::kPopping; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CBubble::kPopping);
    EXPECT_EQ(game->m_nTouchedId, 1003) << "the bar gives the touched id";
    for (int id : {1001, 1002, 1003, 1102}) EXPECT_EQ(ColourOf(id), 0) << id;
    const std::vector<engVector> positions = {{0, 0}, {32, 0}, {64, 0}, {32, 32}};
    EXPECT_EQ(game->m_vPoppedPositions, positions);
    EXPECT_EQ(game->m_vPoppedColours, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(CountSound(*harness, "bub_settle"), 1);
    EXPECT_GE(CountSound(*harness, "bub_pop"), 1);
    EXPECT_EQ(game->m_pSpriteMainBub->position, bubble_fixture::kBubbleAt) << "the next bubble is loaded";
}

TEST_F(BubbleTest, TwoOfAColourStayAndTheMissAfterTheAllowedOnesMovesTheFieldDown) {
    bubble_fixture::Layout layout;
    layout.maxCount = 2;
    layout.bar = false;
    layout.cells = bubble_fixture::Row(1001, 4, 0);
    for (int first : {1101, 1201})
        for (const bubble_fixture::Cell& cell : bubble_fixture::Row(first, 4, first == 1101 ? 32.0f : 64.0f))
            layout.cells.push_back(cell);
    ASSERT_TRUE(Make(layout));
    for (int id : {1001, 1003}) Paint(id, 1);
    for (int id : {1002, 1004}) Paint(id, 2);
    for (int id : {1101, 1102, 1103, 1104, 1201, 1202, 1203, 1204}) Paint(id, 0);
    SettleAt({0, 32}, 1, 1001);
    EXPECT_EQ(ColourOf(1101), 1) << "two of a colour stay";
    EXPECT_EQ(game->m_nMisses, 1);
    SettleAt({96, 32}, 2, 1004);
    EXPECT_EQ(game->m_nMisses, 2);
    EXPECT_EQ(game->m_nState, CBubble::kAiming) << "the misses allowed";
    SettleAt({64, 32}, 1, 1003);
    EXPECT_EQ(game->m_nState, CBubble::kPopping) << "the third miss moves the field";
    EXPECT_EQ(game->m_nMisses, 0);
    EXPECT_EQ(CountSound(*harness, "bub_down"), 1);
    // The rows one down; the top row keeps its bubbles in colours drawn anew.
    EXPECT_EQ((std::vector<int>{ColourOf(1101), ColourOf(1102), ColourOf(1103), ColourOf(1104)}),
              (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ((std::vector<int>{ColourOf(1201), ColourOf(1202), ColourOf(1203), ColourOf(1204)}),
              (std::vector<int>{1, 0, 1, 0}));
    for (int id : {1001, 1002, 1003, 1004}) {
        EXPECT_GE(ColourOf(id), 1) << id;
        EXPECT_LE(ColourOf(id), 2) << id;
    }
}

TEST_F(BubbleTest, APushDownWithABubbleInTheLastRowLeavesTheFieldWhereItIs) {
    bubble_fixture::Layout layout;
    layout.bar = false;
    layout.cells = {{1001, {0, 0}}, {1002, {32, 0}}, {1101, {0, 32}}, {1102, {32, 32}}};
    ASSERT_TRUE(Make(layout));
    Paint(1001, 1), Paint(1002, 1), Paint(1101, 0), Paint(1102, 1);
    game->PushFieldDown();
    EXPECT_EQ(ColourOf(1101), 0) << "1101 has no cell below it";
    EXPECT_EQ(ColourOf(1102), 1);
    EXPECT_EQ(CountSound(*harness, "bub_down"), 0);
}

TEST_F(BubbleTest, TheLastPopSolvesAfterTheFirstPopMovieAndTheGameCompletesASecondLater) {
    bubble_fixture::Layout layout;
    layout.movies = {"bub_pop_red"};
    ASSERT_TRUE(Make(layout));
    Shoot();
    for (int i = 0; i < 60 && game->m_nState != CBubble::kPopping; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CBubble::kPopping);
    int popping = 0;
    for (; popping < 60 && game->m_nState == CBubble::kPopping; ++popping) harness->frame();
    EXPECT_GE(popping, 11) << "the movie runs 0.2 s";
    EXPECT_LE(popping, 14);
    ASSERT_EQ(game->m_nState, CBubble::kSolved);
    harness->frames(55);
    ASSERT_TRUE(harness->game());
    EXPECT_EQ(CountSound(*harness, "bub_win"), 1);
    EXPECT_FALSE(game->GetIsComplete()) << "within the second";
    harness->frames(8);
    EXPECT_TRUE(!harness->game() || game->GetIsComplete());
}

TEST_F(BubbleTest, ASettleWithoutAFreeCellIsLostOrDealsAnewWhenTheBottomPartIsFull) {
    struct Case {
        const char* what;
        int type;
        int widthSegment;
        bool dealt;
        int afterColour1001;  // 1001 was emptied by play
    };
    const std::vector<Case> cases = {
        {"197, bottom part not full: lost", kBubbleType, 1000, false, 0},
        {"197, bottom part full: dealt anew, the emptied cell stays empty", kBubbleType, 1001, true, 0},
        {"208, bottom part full: dealt anew and refilled", kBubbleGravitationType, 1001, true, 1},
    };
    for (const Case& c : cases) {
        bubble_fixture::Layout layout;
        layout.heightSegment = 2000;
        layout.widthSegment = c.widthSegment;
        layout.bar = false;
        ASSERT_TRUE(Make(layout, c.type)) << c.what;
        Paint(1001, 0);
        game->m_nMisses = 1;
        SettleAt({300, 0}, 1, 1001);
        EXPECT_EQ(game->m_nState, CBubble::kAiming) << c.what;
        EXPECT_EQ(ColourOf(1001), c.afterColour1001) << c.what;
        EXPECT_EQ(ColourOf(1002), 1) << c.what;
        EXPECT_EQ(game->m_nMisses, c.dealt ? 0 : 1) << c.what << ": a lost shot is no miss";
        EXPECT_EQ(game->m_pSpriteMainBub->position, bubble_fixture::kBubbleAt) << c.what;
    }
}

TEST_F(BubbleTest, AShotThatLeavesTheScreenIsLostAndTheNextBubbleLoaded) {
    bubble_fixture::Layout layout;
    layout.bar = false;
    ASSERT_TRUE(Make(layout));
    Shoot();
    ASSERT_EQ(game->m_nState, CBubble::kFlying);
    // 500 up to the screen's top and 32 beyond at 10 a frame.
    int frames = 0;
    for (; frames < 100 && game->m_nState == CBubble::kFlying; ++frames) harness->frame();
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 56);
    EXPECT_EQ(game->m_nState, CBubble::kAiming);
    EXPECT_EQ(game->m_pSpriteMainBub->position, bubble_fixture::kBubbleAt);
    EXPECT_EQ(ColourOf(1001), 1);
    EXPECT_EQ(ColourOf(1002), 1);
}

// A bubble of a negative "speed" flies away from the pointer (here down and off the screen, where it
// is lost); one of no speed does not move and is lost at once, with one log line.
TEST_F(BubbleTest, ABubbleOfANegativeSpeedFliesAwayFromThePointerAndOneOfNoSpeedIsLost) {
    bubble_fixture::Layout layout;
    layout.bar = false;
    layout.speed = -600;
    ASSERT_TRUE(Make(layout));
    Shoot();
    ASSERT_EQ(game->m_nState, CBubble::kFlying);
    harness->frames(3);
    EXPECT_GT(game->m_pSpriteMainBub->position.y, bubble_fixture::kBubbleAt.y + 20) << "down, the pointer above";
    int frames = 0;
    for (; frames < 100 && game->m_nState == CBubble::kFlying; ++frames) harness->frame();
    EXPECT_LT(frames, 100);
    EXPECT_EQ(game->m_nState, CBubble::kAiming);
    EXPECT_EQ(game->m_pSpriteMainBub->position, bubble_fixture::kBubbleAt);

    layout.speed = 0;
    ASSERT_TRUE(Make(layout));
    Shoot();
    harness->frame();
    EXPECT_EQ(game->m_nState, CBubble::kAiming);
    EXPECT_EQ(LogLinesWith("does not move"), 1);
}

// "max_count" -3 deals the colours 1 to 3, as the remainder of C's division gives them; 0 deals
// colour 1 alone, with one log line. A field of more than 1024 cells is dealt whole.
TEST_F(BubbleTest, AMaxCountBelowZeroDealsItsSizeOfColoursZeroDealsOneAndLargeFieldsAreWhole) {
    struct Case {
        int maxCount;
        std::set<int> colours;
        int logLines;
    };
    for (const Case& c : {Case{-3, {1, 2, 3}, 0}, Case{0, {1}, 1}}) {
        SCOPED_TRACE(c.maxCount);
        bubble_fixture::Layout layout;
        layout.cells = bubble_fixture::Row(1001, 30, 0);
        layout.heightSegment = 2000;
        layout.maxCount = c.maxCount;
        ASSERT_TRUE(Make(layout));
        std::set<int> dealt;
        for (int id = 1001; id <= 1030; ++id) dealt.insert(ColourOf(id));
        EXPECT_EQ(dealt, c.colours);
        EXPECT_EQ(LogLinesWith("\"max_count\" 0"), c.logLines);
    }
    bubble_fixture::Layout large;
    large.cells.clear();
    for (int row = 0; row < 11; ++row)
        for (const bubble_fixture::Cell& cell : bubble_fixture::Row(1001 + 100 * row, 100, 32.0f * static_cast<float>(row)))
            large.cells.push_back(cell);
    large.bar = false;
    ASSERT_TRUE(Make(large));
    EXPECT_EQ(game->m_vCells.size(), 1100u);
    EXPECT_EQ(LogLinesWith("cells"), 0);
}

// Two groups fall at one pop: each falls whole, in the list order of its first cell, so the popped
// lists hold the pop, then the group of 1101 and 1201, then 1103.
TEST_F(BubbleTest, LooseGroupsFallGroupByGroupInTheOrderOfTheirFirstCells) {
    bubble_fixture::Layout layout;
    layout.bar = false;
    layout.maxCount = 2;
    layout.heightSegment = 2000;
    layout.cells = {{1001, {0, 0}}, {1002, {32, 0}}, {1003, {64, 0}}, {1101, {0, 32}}, {1103, {64, 32}}, {1201, {0, 64}}};
    ASSERT_TRUE(Make(layout));
    for (int id : {1001, 1003}) Paint(id, 1);
    Paint(1002, 0);
    for (int id : {1101, 1103, 1201}) Paint(id, 2);
    SettleAt({32, 0}, 1, 1001);
    ASSERT_EQ(game->m_nState, CBubble::kPopping);
    const std::vector<engVector> popped = {{0, 0}, {32, 0}, {64, 0}, {0, 32}, {0, 64}, {64, 32}};
    EXPECT_EQ(game->m_vPoppedPositions, popped);
    EXPECT_EQ(game->m_vPoppedColours, (std::vector<int>{1, 1, 1, 2, 2, 2}));
}

TEST_F(BubbleTest, AWallTurnsTheShotBackAcrossAndItFliesOnAtTheSameSpeed) {
    bubble_fixture::Layout layout;
    layout.bar = false;
    layout.walls = {{150, 240}};
    ASSERT_TRUE(Make(layout));
    // Aimed up and to the right at 45 degrees.
    PressFrame(*harness, set_g_fixture::kOriginX + 264, set_g_fixture::kOriginY + 100);
    harness->frame();
    ASSERT_EQ(game->m_nState, CBubble::kFlying);
    for (int i = 0; i < 40 && game->m_nState == CBubble::kFlying; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CBubble::kBounce) << "the wall at x 150 is touched";
    harness->frame();
    EXPECT_GT(game->m_vDirection.x, 0.0f) << "the flight (against the direction) now goes left";
    EXPECT_GT(game->m_vDirection.y, 0.0f) << "and still up";
    EXPECT_NEAR(game->m_vDirection.Length(), 1.0f, 1e-4f);
    EXPECT_TRUE(game->m_bJustBounced);
}

// The quads drawn with the sprite's texture: their corners' bounding boxes (left, top, right, bottom).
std::vector<std::vector<float>> BubbleBoxes(const std::vector<RecordedDraw>& draws, Sprite* sprite) {
    std::vector<std::vector<float>> boxes;
    for (const RecordedDraw& draw : draws) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            std::vector<float> box = {1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t v = q; v < q + 4; ++v) {
                box[0] = std::min(box[0], draw.vertices[v].x), box[1] = std::min(box[1], draw.vertices[v].y);
                box[2] = std::max(box[2], draw.vertices[v].x), box[3] = std::max(box[3], draw.vertices[v].y);
            }
            for (float& value : box) value = std::round(value);
            boxes.push_back(box);
        }
    }
    return boxes;
}

TEST_F(BubbleTest, TheCellsAreDrawnByTheirColourAndTheAimArrowStretchesFromTheGunToThePointer) {
    bubble_fixture::Layout layout;
    layout.maxCount = 2;
    layout.bar = false;
    ASSERT_TRUE(Make(layout));
    Paint(1001, 2), Paint(1002, 1), Paint(1003, 0);
    game->SetSpriteImage(game->m_pSpriteMainBub, 2);
    // p = pointer + (4, 2) lies 200 straight above the gun at (364, 540).
    harness->move(360, 338);
    harness->frame();
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    using Boxes = std::vector<std::vector<float>>;
    EXPECT_EQ(BubbleBoxes(draws, game->GetResourceSprite("bub_red")), (Boxes{{332, 200, 364, 232}}));
    EXPECT_EQ(BubbleBoxes(draws, game->GetResourceSprite("bub_blue")), (Boxes{{300, 200, 332, 232}, {364, 500, 396, 532}}))
        << "cell 1001 and the loaded bubble";
    // 64 wide stretched to 200 and turned a quarter past the gun's angle onto the gun's upright line
    // (the picture's hot spot decides the end at the gun: at its left end it lies below the gun).
    EXPECT_EQ(BubbleBoxes(draws, game->GetResourceSprite("bub_arrow")), (Boxes{{356, 540, 364, 740}}));
}

// ---- the charged variant ----

class BubbleGravitationTest : public SetGGameTest<CBubbleGravitation> {
protected:
    CBubbleGravitation* Make(const bubble_fixture::Layout& layout = {}) {
        return MakeGame(kBubbleGravitationType, bubble_fixture::Fixture(layout, kBubbleGravitationType));
    }
    void Hold(float x, float y, int frames) {
        harness->input().MoveTo(x, y);
        harness->input().Hold(1, true);
        harness->frames(frames);
    }
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
};

TEST_F(BubbleGravitationTest, APressAloneDoesNothingAndTheReleaseAboveTheLineShoots) {
    struct Case {
        const char* what;
        float releaseY;
        bool shoots;
    };
    const std::vector<Case> cases = {{"release above the line", 300, true}, {"release below the line", 520, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Make()) << c.what;
        Hold(bubble_fixture::kAimUp.x, bubble_fixture::kAimUp.y, 3);
        EXPECT_EQ(game->m_nState, CBubble::kAiming) << c.what << ": held";
        harness->input().MoveTo(bubble_fixture::kAimUp.x, c.releaseY);
        Release();
        EXPECT_EQ(game->m_nState, c.shoots ? CBubble::kLaunch : CBubble::kAiming) << c.what;
    }
}

TEST_F(BubbleGravitationTest, HoldingChargesALevelPerSpawnTimeUpToTheMeterAndTheShotFliesFasterAndFalls) {
    bubble_fixture::Layout layout;
    layout.charged = true;
    layout.gravity = 600;
    layout.bar = false;
    ASSERT_TRUE(Make(layout));
    Hold(bubble_fixture::kAimUp.x, bubble_fixture::kAimUp.y, 72);
    EXPECT_EQ(game->m_nChargeLevel, 3) << "1.2 s at 0.5 s a level";
    EXPECT_EQ(Sprite(CBubbleGravitation::kMeterId).m_nImage, 3);
    Release();
    ASSERT_EQ(game->m_nState, CBubble::kLaunch);
    harness->frame();
    ASSERT_EQ(game->m_nState, CBubble::kFlying);
    const float dt = 1.0f / 60.0f;
    harness->frame();
    // 600 a second three times over, straight up; then a fall of dt x 600 (a frame's time is 16 to
    // 17 ms: within 1.5 units).
    EXPECT_NEAR(game->m_pSpriteMainBub->position.y, 300.0f - 600.0f * dt * 3.0f + dt * 600.0f, 1.5f);
    EXPECT_NEAR(game->m_pSpriteMainBub->position.x, 64.0f, 0.01f);
    harness->frame();
    EXPECT_NEAR(game->m_pSpriteMainBub->position.y, 300.0f - 2 * 600.0f * dt * 3.0f + 3 * dt * 600.0f, 1.5f)
        << "the fall speed grows each frame";
}

TEST_F(BubbleGravitationTest, TheChargeStopsAtTheMetersLastImage) {
    bubble_fixture::Layout layout;
    layout.charged = true;
    ASSERT_TRUE(Make(layout));
    Hold(bubble_fixture::kAimUp.x, bubble_fixture::kAimUp.y, 200);
    EXPECT_EQ(game->m_nChargeLevel, 4) << "four images: levels 1 to 4";
    EXPECT_EQ(Sprite(CBubbleGravitation::kMeterId).m_nImage, 3) << "the meter has no image 4";
}

TEST_F(BubbleGravitationTest, AReleaseBelowTheLineResetsTheCharge) {
    bubble_fixture::Layout layout;
    layout.charged = true;
    ASSERT_TRUE(Make(layout));
    Hold(bubble_fixture::kAimUp.x, 520, 40);
    EXPECT_EQ(game->m_nChargeLevel, 2);
    Release();
    EXPECT_EQ(game->m_nState, CBubble::kAiming);
    EXPECT_EQ(game->m_nChargeLevel, 1);
    EXPECT_EQ(game->m_fChargeTime, 0.0f);
    EXPECT_EQ(Sprite(CBubbleGravitation::kMeterId).m_nImage, 1);
}

TEST_F(BubbleGravitationTest, WithoutChargingTheLastPopCompletesAtOnce) {
    ASSERT_TRUE(Make());
    harness->click(bubble_fixture::kAimUp.x, bubble_fixture::kAimUp.y);
    for (int i = 0; i < 60 && game->m_nState != CBubble::kSolved; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CBubble::kSolved);
    EXPECT_EQ(game->m_nChargeLevel, 1);
    harness->frame();
    EXPECT_TRUE(!harness->game() || game->GetIsComplete());
}

}  // namespace
