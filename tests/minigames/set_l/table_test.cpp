// The table piece (37) on the harness: pointer moves of "step" or more ignored, truncated places,
// the pointer locked on the piece even when the area blocks it, obstacles wiped or sending the piece
// home, the reset sprite held, the target rectangle, the reset and the saved positions.
// The field lies at (300, 200). A move is tested on the area, an obstacle touched and the pointer
// locked at the piece's stored place as it stands, the field origin not added; the target takes
// the piece's place less the origin. The data places the area, the obstacles and the target so:
// the area at (-300, -200) covers the stored places (0, 0) to (200, 200), an obstacle drawn at
// (100, 40) on the screen is met by the piece at (100, 40).
#include <gtest/gtest.h>

#include <string>

#include "game/LocationHost.h"
#include "minigames/set_l/Table.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kTableType = 37;
const engVector kTablePiece{20, 100};
const engVector kTableOrigin{set_l_fixture::kOriginX, set_l_fixture::kOriginY};

// The fixture's table with its area, obstacle and target rectangle given as the steps read them.
TWordsDesc TableData() {
    TWordsDesc description = set_l_fixture::TableDescription();
    description.Sprites_Desc_States[0].position = description.Sprites_Desc_States[0].position - kTableOrigin;
    description.Sprites_Desc_States[2].position = description.Sprites_Desc_States[2].position - kTableOrigin;
    for (engVector& corner : description.points) corner = corner - kTableOrigin;
    return description;
}

engVector TablePointer() {
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    return pointer;
}
}  // namespace

class TableTest : public SetLGameTest<CTable> {
protected:
    TSpriteStates& Mover() { return Piece(1); }
    void Grab() { Press(Mover().position, true); }
    // The pointer moved by d from where it stands (on the piece's stored place once locked there).
    void DragBy(const engVector& d) { PressOnScreen(TablePointer() + d, true); }
};

TEST_F(TableTest, MovesShorterThanTheStepAreFollowedTruncatedAndLockThePointer) {
    ASSERT_TRUE(Make(kTableType, TableData()));
    Grab();
    EXPECT_EQ(Mover().m_nImage, CTable::kLookHeld);
    DragBy({6, 8});
    EXPECT_EQ(Mover().position, kTablePiece) << "a move of 10 (\"step\" 0 reads 10) is ignored";
    EXPECT_EQ(TablePointer(), set_l_fixture::OnScreen(kTablePiece + engVector{6, 8})) << "and the pointer not locked";
    EXPECT_EQ(Count("setl_push"), 0);
    Press(kTablePiece, true);
    DragBy({6, 7.9f});
    EXPECT_EQ(Mover().position, (engVector{26, 107})) << "9.93 followed, truncated";
    EXPECT_EQ(TablePointer(), (engVector{26, 107})) << "locked on the stored place, no origin added";
    EXPECT_EQ(Count("setl_push"), 1);
    Press(Mover().position, false);
    EXPECT_EQ(Mover().m_nImage, CTable::kLookRest);
    EXPECT_EQ(game->m_nState, CTable::kIdle);

    TWordsDesc description = TableData();
    description.step = 30.0f;
    description.Sprites_Desc_States[1].position = {195, 100};
    description.points.clear();  // the game stays open
    ASSERT_TRUE(Make(kTableType, description));
    Grab();
    DragBy({8, 0});
    EXPECT_EQ(Mover().position, (engVector{195, 100})) << "203 lies off the area";
    EXPECT_EQ(TablePointer(), (engVector{195, 100})) << "a blocked move still locks the pointer";
    EXPECT_EQ(Count("setl_push"), 1);
    DragBy({20, 0});
    EXPECT_EQ(Mover().position, (engVector{195, 100})) << "20 within the step of 30, still off the area";
}

// "step" is the largest move followed: one below 0 is shorter than every move, so the piece stays
// put (it does not follow the pointer backwards, nor take 10 in its place), and the log says so once.
TEST_F(TableTest, AStepBelowZeroFollowsNoMove) {
    TWordsDesc description = TableData();
    description.step = -5.0f;
    ASSERT_TRUE(Make(kTableType, description));
    Grab();
    for (const engVector d : {engVector{3, 0}, engVector{0, 1}, engVector{-2, 0}}) {
        DragBy(d);
        EXPECT_EQ(Mover().position, kTablePiece);
    }
    EXPECT_EQ(Count("setl_push"), 0);
    EXPECT_EQ(LogLines("\"step\" is below 0"), 1);
}

TEST_F(TableTest, ObstaclesAreWipedInTheWipingModeElseTheySendThePieceHome) {
    for (const bool wiping : {false, true}) {
        TWordsDesc description = TableData();
        description.type_no_demo = wiping;
        description.points.clear();  // the game stays open
        description.Sprites_Desc_States[2].position = engVector{60, 100} - kTableOrigin;
        TSpriteStates second = description.Sprites_Desc_States[2];
        second.position = engVector{110, 100} - kTableOrigin;
        description.Sprites_Desc_States.push_back(second);
        ASSERT_TRUE(Make(kTableType, description));
        Grab();
        for (int i = 0; i < 3; ++i) DragBy({5, 0});
        EXPECT_EQ(Mover().position, (engVector{35, 100})) << "the obstacle's edge at 40 not reached";
        DragBy({5, 0});
        if (!wiping) {
            EXPECT_EQ(Mover().position, kTablePiece) << "the first touch sends the piece home";
            EXPECT_TRUE(Piece(2).visible);
            continue;
        }
        EXPECT_FALSE(Piece(2).visible) << "wiped";
        EXPECT_TRUE(Piece(4).visible);
        for (int i = 0; i < 30; ++i) DragBy({5, 0});
        EXPECT_FALSE(Piece(4).visible) << "the second one wiped on the way";
        EXPECT_FLOAT_EQ(Mover().position.x, 190.0f) << "through both";
    }
}

TEST_F(TableTest, TheTargetRectangleTakesItsFirstCornerAndNotItsSecond) {
    ASSERT_TRUE(Make(kTableType, TableData()));
    struct Case {
        engVector at;
        bool solved;
    };
    const Case cases[] = {{{150, 80}, true},  {{199, 119}, true}, {{149, 100}, false},
                          {{200, 100}, false}, {{170, 120}, false}, {{170, 79}, false}};
    for (const Case& c : cases) {
        Mover().position = c.at;
        EXPECT_EQ(game->CheckSolved(), c.solved) << c.at.x << ", " << c.at.y;
    }
    game->words.type_no_demo = true;
    Mover().position = {170, 100};
    EXPECT_FALSE(game->CheckSolved()) << "the obstacle still stands";
    Piece(2).visible = false;
    EXPECT_TRUE(game->CheckSolved());
    game->words.points.resize(1);
    EXPECT_FALSE(game->CheckSolved()) << "one corner: never solved";
}

TEST_F(TableTest, TheHeldResetSpriteSendsThePieceHomeEveryFrame) {
    ASSERT_TRUE(Make(kTableType, TableData()));
    Grab();
    for (int i = 0; i < 4; ++i) DragBy({5, 0});
    Press(Mover().position, false);
    EXPECT_EQ(Mover().position, (engVector{40, 100}));
    Press({300, 100}, true);
    EXPECT_EQ(Mover().position, kTablePiece);
    Mover().position = {70, 100};
    Press({300, 100}, true);
    EXPECT_EQ(Mover().position, kTablePiece) << "again while held";
    Press({300, 100}, false);
}

TEST_F(TableTest, ThePositionsAreSavedAndRestoredAndTheResetSendsThePieceHome) {
    ASSERT_TRUE(Make(kTableType, TableData()));
    std::string golden;
    for (const auto& [x, y] : {std::pair{-300, -200}, std::pair{20, 100}, std::pair{-200, -160}, std::pair{300, 100}}) {
        const std::string sx = std::to_string(x), sy = std::to_string(y);
        golden += "<eng_vector x=\"" + sx + "\" y=\"" + sy + "\"><x>" + sx + "</x><y>" + sy + "</y></eng_vector>";
    }
    EXPECT_EQ(RawStateText(harness->save().texts[0]),
              "<Serialize><eng_vec_array size=\"4\">" + golden + "</eng_vec_array></Serialize>");
    ASSERT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"2\"><param x=\"0\" y=\"0\"/>"
                                "<param x=\"90\" y=\"150\"/></eng_vec_array></Serialize>"));
    EXPECT_EQ(Mover().position, (engVector{90, 150}));
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->reset();
    EXPECT_EQ(Mover().position, kTablePiece);
}
