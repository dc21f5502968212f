// Pieces placed and turned (153) on the harness: carried onto its target a piece lands on its place,
// dropped elsewhere or without a target it flies home at speed 10; pressed and swept it turns by the
// pointer's sweep and snaps on the release to the first listed angle within "step" (no wrapping);
// a snapped piece pressed is unsnapped; the names of "random_objects"; the sweep after a dialog; the
// parsing of "neighbors"; the state (angle, "sequence"), (position) with its golden text, restore
// and reset; the look of a record the pointer leaves; the drawing turned by the angle.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "flow/GameCursor.h"
#include "minigames/set_i/PlacedAndTurned.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITurningFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using TurnLayout = set_i_fixture::place_turn::Layout;
using TurnPiece = set_i_fixture::place_turn::Piece;
constexpr int kTurnType = 153;
constexpr float kTurnDegree = static_cast<float>(M_PI) / 180.0f;

class PlaceAndTurnPiecesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CRotateObjects* Make(const TurnLayout& layout = {}, int frames = 5) {
        return play.Make(kTurnType, set_i_fixture::place_turn::Fixture(layout), frames);
    }
    // A placed piece at field (100, 0) (screen corner (400, 200)): the left button goes down on its
    // middle as it stands turned, the pointer sweeps `degrees` more round its corner, and with
    // `release` the button goes up there.
    void Sweep(float degrees, bool release = true) {
        HarnessInput& input = play.harness->input();
        const float start = 45 * kTurnDegree + Piece().m_fAngle, radius = 22.6f;
        input.MoveTo(400 + radius * std::cos(start), 200 + radius * std::sin(start));
        play.harness->frame();
        input.Hold(set_i_test::kLeft, true);
        play.harness->frame();
        const float end = start + degrees * kTurnDegree;
        for (int i = 1; i <= 8; ++i) {
            const float a = start + (end - start) * i / 8;
            input.MoveTo(400 + radius * std::cos(a), 200 + radius * std::sin(a));
            play.harness->frame();
        }
        if (!release) return;
        input.Hold(set_i_test::kLeft, false);
        play.harness->frame();
    }
    // The loose piece at field (0, 0) carried onto its target and dropped.
    void Place() {
        play.ClickOn({0, 0});
        play.ClickOn({100, 0});
    }
    TSpriteStates& Piece() { return play.Sprite(1); }
    float Degrees() { return Piece().m_fAngle / kTurnDegree; }
    set_i_test::SetIGame<CRotateObjects> play;
};

TEST_F(PlaceAndTurnPiecesTest, APieceCarriedOntoItsTargetIsPlacedAndTurnedToAListedAngleWins) {
    ASSERT_TRUE(Make());
    play.ClickOn({0, 0});
    EXPECT_EQ(play.game->m_nGameState, CRotateObjects::kCarrying);
    // The piece keeps its place under the pointer: moved by the pointer's move.
    play.harness->move(set_i_fixture::OnScreen({0, 0}).x + 30, set_i_fixture::OnScreen({0, 0}).y + 5);
    EXPECT_EQ(Piece().position, (engVector{30, 5}));
    EXPECT_EQ(play.game->m_nCursorKind, -1) << "the cursor is hidden while carrying";
    play.ClickOn({100, 0});
    EXPECT_EQ(Piece().position, (engVector{100, 0})) << "on its \"need_position\"";
    EXPECT_EQ(Piece().sequence, CRotateObjects::kPlaced);
    EXPECT_EQ(play.game->m_nGameState, CRotateObjects::kIdle);
    // The move hides the cursor and nothing of this game shows it again (its sprites name no cursor).
    play.harness->frame();
    EXPECT_EQ(play.game->m_nCursorKind, -1);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    Sweep(90);
    EXPECT_EQ(CountSound(*play.harness, "turn_press"), 1);
    EXPECT_GE(CountSound(*play.harness, "turn_rotate"), 1);
    EXPECT_NEAR(Degrees(), 90, 1e-3);
    EXPECT_EQ(Piece().sequence, CRotateObjects::kSnapped);
    EXPECT_EQ(play.game->m_nGameState, CRotateObjects::kSolved);
    play.harness->frame();
    EXPECT_TRUE(play.Completed());
}

TEST_F(PlaceAndTurnPiecesTest, APieceDroppedAwayOrWithoutATargetFliesHomeAtSpeedTen) {
    struct Case {
        const char* what;
        int brush;
        engVector dropAt;
    };
    for (const Case& c : {Case{"dropped off its target", 200, {0, 100}}, Case{"no target", 77, {100, 0}}}) {
        SCOPED_TRACE(c.what);
        TurnLayout layout;
        layout.records[1].brush = c.brush;
        ASSERT_TRUE(Make(layout));
        play.ClickOn({0, 0});
        const engVector at = set_i_fixture::OnScreen(c.dropAt);
        play.harness->input().MoveTo(at.x, at.y);
        play.harness->input().Hold(set_i_test::kLeft, true);
        play.harness->frame();
        play.harness->input().Hold(set_i_test::kLeft, false);
        play.harness->frame();
        EXPECT_EQ(play.game->m_nGameState, CRotateObjects::kSendingHome);
        EXPECT_EQ(Piece().sequence, CRotateObjects::kLoose);
        // 3330 units a second: 100 units take about two frames.
        play.harness->input().MoveTo(100, 700);
        play.harness->frame();
        const float left = (Piece().position - engVector{0, 0}).Length();
        EXPECT_GT(left, 30.0f);
        EXPECT_LT(left, 60.0f);
        play.harness->frames(2);
        EXPECT_EQ(Piece().position, (engVector{0, 0}));
        EXPECT_EQ(play.game->m_nGameState, CRotateObjects::kIdle);
    }
}

TEST_F(PlaceAndTurnPiecesTest, TheReleaseSnapsToTheFirstListedAngleWithinStepWithoutWrapping) {
    struct Case {
        const char* neighbors;
        float from;  // degrees, set before the press
        int sequence;
        float degrees;
    };
    const Case cases[] = {
        {"90:a|0:b", 359, CRotateObjects::kPlaced, 359},   // 0 lies 359 away
        {"90:a|0:b", 355, CRotateObjects::kPlaced, 355},
        {"90:a|0:b", 99.9f, CRotateObjects::kSnapped, 90},  // within 10
        {"90:a|0:b", 100.2f, CRotateObjects::kPlaced, 100.2f},
        {"90:a|0:b", 9.9f, CRotateObjects::kSnapped, 0},
        {"360:c", 355, CRotateObjects::kSnapped, 360},       // a listed 360 is not wrapped
        {"80:x|90:y", 86, CRotateObjects::kSnapped, 80},     // the first in ascending order
        {"", 0, CRotateObjects::kPlaced, 0},                 // nothing listed: never snaps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.neighbors) + " from " + std::to_string(c.from));
        TurnLayout layout;
        layout.records[1].neighbors = c.neighbors;
        ASSERT_TRUE(Make(layout));
        Place();
        Piece().m_fAngle = c.from * kTurnDegree;
        Sweep(0);
        EXPECT_EQ(Piece().sequence, c.sequence);
        EXPECT_NEAR(Degrees(), c.degrees, 1e-3);
    }
}

TEST_F(PlaceAndTurnPiecesTest, PressingASnappedPieceUnsnapsItUntilTheRelease) {
    TurnLayout layout;
    layout.records.push_back({11, {0, 100}, 200, {100, 0}, "0:z"});  // a second, loose piece keeps the game on
    ASSERT_TRUE(Make(layout));
    Place();
    Sweep(90);
    ASSERT_EQ(Piece().sequence, CRotateObjects::kSnapped);
    Sweep(30, false);
    EXPECT_EQ(Piece().sequence, CRotateObjects::kPlaced) << "held";
    EXPECT_NEAR(Degrees(), 120, 1e-2);
    play.harness->input().Hold(set_i_test::kLeft, false);
    play.harness->frame();
    EXPECT_EQ(Piece().sequence, CRotateObjects::kPlaced) << "120 lies 30 from 90";
    EXPECT_FALSE(play.Completed());
}

TEST_F(PlaceAndTurnPiecesTest, AnUnsnappedPieceEndsTheSearchForNames) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool won;
    };
    // Pieces in list order: 10 snapped at 90 ("a", also "b" at 95), 11 placed but not snapped,
    // 12 snapped at 0 ("c").
    for (const Case& c : {Case{"a name before the unsnapped piece", {" a "}, true},
                          Case{"a name behind it", {"a", "c"}, false},
                          Case{"the second name of a piece", {"b"}, false}}) {
        SCOPED_TRACE(c.what);
        TurnLayout layout;
        layout.randomObjects = c.names;
        layout.records = {{10, {0, 0}, 0, {}, "90:a|95:b", CRotateObjects::kSnapped},
                          {11, {0, 100}, 0, {}, "0:q", CRotateObjects::kPlaced},
                          {12, {0, 200}, 0, {}, "0:c", CRotateObjects::kSnapped}};
        ASSERT_TRUE(Make(layout));
        play.Sprite(0).m_fAngle = 90 * kTurnDegree;
        EXPECT_EQ(play.game->IsWon(), c.won);
    }
}

TEST_F(PlaceAndTurnPiecesTest, TheFirstSweepAfterADialogTakesTheWholeMovement) {
    ASSERT_TRUE(Make());
    Place();
    Sweep(0, false);
    play.harness->showModal();
    const float end = 135 * kTurnDegree;
    play.harness->input().MoveTo(400 + 22.6f * std::cos(end), 200 + 22.6f * std::sin(end));
    play.harness->frames(3);
    EXPECT_NEAR(Degrees(), 0, 1e-3) << "nothing turns under the dialog";
    play.harness->closeModal();
    play.harness->frame();
    EXPECT_NEAR(Degrees(), 90, 1e-2);
    play.harness->input().Hold(set_i_test::kLeft, false);
    play.harness->frame();
    EXPECT_EQ(Piece().sequence, CRotateObjects::kSnapped);
}

TEST_F(PlaceAndTurnPiecesTest, ASweepAcrossTheSeamTurnsTheShortWay) {
    ASSERT_TRUE(Make());
    Place();
    HarnessInput& input = play.harness->input();
    auto at = [&](float degrees) {
        input.MoveTo(400 + 22.6f * std::cos(degrees * kTurnDegree), 200 + 22.6f * std::sin(degrees * kTurnDegree));
    };
    at(10);
    play.harness->frame();
    input.Hold(set_i_test::kLeft, true);
    play.harness->frame();
    at(350);
    play.harness->frame();
    EXPECT_NEAR(Degrees(), 340, 1e-2) << "from 10 to 350 is 20 back";
    at(20);
    play.harness->frame();
    EXPECT_NEAR(Degrees(), 10, 1e-2) << "from 350 to 20 is 30 on";
}

TEST_F(PlaceAndTurnPiecesTest, NeighborsAreReadWithoutSpaceAndALaterEqualAngleReplaces) {
    const std::map<int, std::string> parsed = CRotateObjects::ParseAngleNames(" 90 : a | 0:b||90:c|x|-5:d:e|: f");
    EXPECT_EQ(parsed, (std::map<int, std::string>{{-5, "d"}, {0, "f"}, {90, "c"}}));
    EXPECT_TRUE(CRotateObjects::ParseAngleNames("").empty());
}

TEST_F(PlaceAndTurnPiecesTest, TheStateIsEachAngleAndStageThenThePositionAndARestoreIsIdle) {
    TurnLayout layout;
    layout.records = {{10, {200, 100}, 0, {}, "90:a"}, {200, {100, 0}}, {11, {0, 0}, 200, {100, 0}, "0:b"}};
    ASSERT_TRUE(Make(layout));
    play.Sprite(0).m_fAngle = 90 * kTurnDegree;
    play.Sprite(0).sequence = CRotateObjects::kSnapped;
    // The second piece is carried: it is written at its start.
    play.ClickOn({0, 0});
    play.harness->move(set_i_fixture::OnScreen({0, 0}).x + 40, set_i_fixture::OnScreen({0, 0}).y);
    ASSERT_EQ(play.Sprite(2).position, (engVector{40, 0}));
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"6\">" + PointXml("1.57079637", "2") +
                                       PointXml("200", "100") + PointXml("0", "0") + PointXml("100", "0") +
                                       PointXml("0", "0") + PointXml("0", "0") + "</eng_vec_array></Serialize>");
    // Restored, the game is idle and not solved although every piece but one is snapped.
    play.Sprite(2).sequence = CRotateObjects::kSnapped;
    play.harness->move(100, 700);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CRotateObjects*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    play.harness->frame();
    EXPECT_EQ(restored->m_nGameState, CRotateObjects::kIdle);
    EXPECT_FALSE(play.Completed());
    EXPECT_EQ(play.Sprite(2).sequence, CRotateObjects::kSnapped);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 90 * kTurnDegree, 1e-6);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    // A pair missing its position is passed over.
    EXPECT_TRUE(restored->LoadState(set_i_test::VectorsText({{3, 1}, {5, 6}, {2, 2}}).c_str()));
    EXPECT_EQ(play.Sprite(0).position, (engVector{5, 6}));
    EXPECT_EQ(play.Sprite(0).sequence, 1);
    EXPECT_EQ(play.Sprite(2).sequence, CRotateObjects::kSnapped);
    restored->Reset();
    EXPECT_EQ(play.Sprite(0).position, (engVector{200, 100}));
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
    EXPECT_EQ(play.Sprite(2).sequence, CRotateObjects::kLoose);
}

// The pointer's looks: a record without a "mutex" takes no hover look, and once the pointer leaves
// it, it shows image 1 as every record left does.
TEST_F(PlaceAndTurnPiecesTest, ARecordThePointerLeavesShowsImageOneWhateverItsMutex) {
    TurnLayout layout;
    layout.records.push_back({0, {200, 0}});
    TWordsDesc description = set_i_fixture::place_turn::Description(layout);
    description.Sprites_Desc_States.back().States = {"turn_target", "turn_target"};
    ASSERT_TRUE(play.Make(kTurnType, template_fixture::Describe(description), 5));
    TSpriteStates& plate = play.Sprite(2);
    ASSERT_NE(plate.m_nImage, 1);
    const engVector on = set_i_fixture::OnScreen({200, 0});
    play.harness->move(on.x, on.y);
    play.harness->frame();
    EXPECT_NE(plate.m_nImage, 2) << "no hover look without a \"mutex\"";
    play.harness->move(on.x, on.y + 200);
    play.harness->frame();
    EXPECT_EQ(plate.m_nImage, 1);
}

TEST_F(PlaceAndTurnPiecesTest, APieceIsDrawnTurnedByItsAngle) {
    ASSERT_TRUE(Make());
    Place();
    Sweep(90);
    play.harness->input().MoveTo(100, 700);
    play.game->Update(MiniGameHarness::kFrame);  // the look under the pointer goes; the game alone
    const std::vector<RecordedDraw> drawn = play.Drawn();
    const float x = set_i_fixture::kOriginX + 100, y = set_i_fixture::kOriginY;
    EXPECT_TRUE(DrawnQuadAt(drawn, x - 32, y, x, y + 32)) << "a quarter turn about its corner";
    EXPECT_EQ(play.DrawsOf("turn_plain"), 1);
    EXPECT_EQ(play.DrawsOf("turn_target"), 1) << "the target upright under it";
}

}  // namespace
