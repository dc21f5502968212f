// The row and column shifts (248) on the harness: a row shift wraps its first tile round and every
// tile glides a known share of the way; a one-tile row shifts out and back; a column shift; the swap
// button and its capture radius; the launch onto the obstacle rolls back, one past it completes;
// the replay of "ints" solves and a second skip closes; a replayed id naming nothing holds the replay;
// no speed ends a move at once; hover lights the lines a button moves; grid placement; the home
// look drawn after the win; the saved text of the move targets, its restore and its refusals; the
// reset.
#include <limits>
#include <string>
#include <vector>

#include "minigames/set_f/SwapSprites2.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kShiftType = 248;
using ShiftTest = SetFTest<CSwapSprites_2>;

// Sprites 0-2 are the tiles, 3 the row-left button, 4 the swap, 5 the launch, 6 the obstacle.
std::vector<engVector> ShiftTilePlaces(CSwapSprites_2& game) {
    std::vector<engVector> places;
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States)
        if (sprite.mutex == CSwapSprites_2::kTileMutex) places.push_back(sprite.position);
    return places;
}

std::string ShiftVectorsText(const std::vector<engVector>& points) {
    std::string text = "<Serialize><strings1 size=\"0\"/><strings2 size=\"0\"/><vectors size=\"" +
                       std::to_string(points.size()) + "\">";
    for (const engVector& p : points) {
        const std::string x = std::to_string(static_cast<int>(p.x)), y = std::to_string(static_cast<int>(p.y));
        text += "<eng_vector x=\"" + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></eng_vector>";
    }
    return text + "</vectors></Serialize>";
}

TEST_F(ShiftTest, ARowShiftWrapsTheFirstTileRoundAtAKnownSpeed) {
    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    Press({0, 100});
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseShift);
    EXPECT_EQ(Sprite(0).position, (engVector{120, 0})) << "the first tile starts one cell past the last";
    EXPECT_EQ(Sprite(0).need_position2, (engVector{80, 0}));
    EXPECT_EQ(Sprite(1).need_position2, (engVector{0, 0}));
    EXPECT_EQ(Sprite(2).need_position2, (engVector{40, 0}));
    EXPECT_EQ(Sprite(3).m_nImage, CSwapSprites_2::kTileHome) << "the pressed button";
    // "step" 2: 666 units a second, about 11 a frame of 16 or 17 ms.
    harness->frame();
    EXPECT_NEAR(Sprite(1).position.x, 29.0f, 0.8f);
    EXPECT_NEAR(Sprite(0).position.x, 109.0f, 0.8f);
    harness->frames(6);
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{80, 0}, {0, 0}, {40, 0}}));
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhasePlay);
    EXPECT_FALSE(Completed()) << "a wrong move";
}

TEST_F(ShiftTest, AOneTileRowShiftsOutAndBackAndAColumnShiftMovesItsColumn) {
    TWordsDesc description = set_f_fixture::ShiftDescription();
    description.Sprites_Desc_States[0].position = {0, 40};  // alone in row 1
    description.Sprites_Desc_States[0].need_position = {0, 40};
    description.Sprites_Desc_States[3].paint = 1;
    ASSERT_TRUE(Make(kShiftType, description));
    Press({0, 100});
    EXPECT_EQ(Sprite(0).position, (engVector{40, 40})) << "out by one cell";
    EXPECT_EQ(Sprite(0).need_position2, (engVector{0, 40}));
    harness->frames(8);
    EXPECT_EQ(Sprite(0).position, (engVector{0, 40})) << "and back onto its own place";
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhasePlay);

    // A column-up button on column 0 with a second shift of row 0 to the right: the column's one
    // tile wraps below, then the row's tiles (the wrapped one no longer among them) shift right.
    description = set_f_fixture::ShiftDescription();
    TSpriteStates& button = description.Sprites_Desc_States[3];
    button.mutex = CSwapSprites_2::kColumnUp;
    button.paint = 0;
    button.max_height = CSwapSprites_2::kRowRight;
    button.parent = 0;
    ASSERT_TRUE(Make(kShiftType, description));
    Press({0, 100});
    EXPECT_EQ(Sprite(0).position, (engVector{0, 40}));
    EXPECT_EQ(Sprite(0).need_position2, (engVector{0, 0}));
    EXPECT_EQ(game->m_vMoveList1.size(), 1u);
    EXPECT_EQ(game->m_vMoveList2.size(), 2u);
    EXPECT_EQ(Sprite(1).need_position2, (engVector{80, 0}));
    EXPECT_EQ(Sprite(2).position, (engVector{0, 0})) << "the row's last tile wraps in on the left";
    EXPECT_EQ(Sprite(2).need_position2, (engVector{40, 0}));
    // A second code that is no shift code, or a second line left out, moves nothing more.
    description.Sprites_Desc_States[3].max_height = 5;
    ASSERT_TRUE(Make(kShiftType, description));
    Press({0, 100});
    EXPECT_TRUE(game->m_vMoveList2.empty());
    description.Sprites_Desc_States[3].max_height = CSwapSprites_2::kRowRight;
    description.Sprites_Desc_States[3].parent = 2147483647;
    ASSERT_TRUE(Make(kShiftType, description));
    Press({0, 100});
    EXPECT_TRUE(game->m_vMoveList2.empty());
}

TEST_F(ShiftTest, TheSwapButtonSolvesWithTheHomeLookDrawnAndItsRadiusIsInclusive) {
    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    harness->frame();
    EXPECT_TRUE(DrawnAt(Sprite(0), 1, {0, 0})) << "tile 1 away: state 1";
    EXPECT_FALSE(DrawnAt(Sprite(0), 3, {0, 0}));
    Press({60, 100});
    for (int i = 0; i < 20 && !Completed(); ++i) harness->frame();
    ASSERT_FALSE(Closed());
    EXPECT_TRUE(Completed());
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{40, 0}, {0, 0}, {80, 0}}));
    EXPECT_TRUE(DrawnAt(Sprite(0), 3, {40, 0})) << "tile 1 home: state 3";
    EXPECT_TRUE(DrawnAt(Sprite(1), 3, {0, 0}));

    for (const auto& [radius, swaps] : {std::pair<float, bool>{5.0f, true}, {4.99f, false}}) {
        TWordsDesc description = set_f_fixture::ShiftDescription();
        description.Sprites_Desc_States[4].Points = {{5, 0}, {40, 0}};
        description.Sprites_Desc_States[4].min_height = radius;
        ASSERT_TRUE(Make(kShiftType, description));
        Press({60, 100});
        EXPECT_EQ(game->m_nPhase == CSwapSprites_2::kPhaseShift, swaps) << radius;
        EXPECT_EQ(Sprite(0).need_position2 == (engVector{40, 0}), swaps) << radius;
    }
}

TEST_F(ShiftTest, ALaunchOntoTheObstacleRollsBackAndOnePastItCompletes) {
    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    Press({120, 100});
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseLaunch);
    EXPECT_EQ(Sprite(5).m_vTargetPosition, (engVector{120, 300})) << "the launch button moves too";
    int frames = 0;
    while (game->m_nPhase == CSwapSprites_2::kPhaseLaunch && frames < 60) harness->frame(), ++frames;
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseRollBack);
    // The tiles (32 high, from y 0) meet the wall's top edge (y 200) past y 168.
    EXPECT_GT(Sprite(0).position.y, 160.0f);
    EXPECT_LT(Sprite(0).position.y, 200.0f);
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhasePlay);
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}}));
    EXPECT_EQ(Sprite(5).position, (engVector{120, 100}));
    EXPECT_FALSE(Completed());

    TWordsDesc description = set_f_fixture::ShiftDescription();
    description.Sprites_Desc_States[6].position = {300, 200};  // the wall stands off every tile's way
    ASSERT_TRUE(Make(kShiftType, description));
    Press({120, 100});
    harness->frames(30);
    EXPECT_TRUE(Completed()) << "the launch came through";

    // Without a speed the launch lands at once, and still rolls back off the wall.
    description = set_f_fixture::ShiftDescription();
    description.min_time_limit = 0;
    description.pause_time = -1;
    ASSERT_TRUE(Make(kShiftType, description));
    Press({120, 100});
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseRollBack);
    EXPECT_EQ(Sprite(0).position, (engVector{0, 200}));
    harness->frame();
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}}));
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhasePlay);
}

TEST_F(ShiftTest, SkipReplaysTheStoredPressesAndASecondSkipCloses) {
    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    Click({0, 100});  // a shift first: the replay starts from the reset
    harness->frames(10);
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->m_bAutoPlay);
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}}));
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseShift) << "button 33 pressed by the replay";
    harness->frames(8);
    EXPECT_TRUE(Completed());

    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->Skip()) << "the second skip closes at once";
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseSolved);

    // A speed of 0 swaps at once; the frame the replay runs out sets state 10 and ends there.
    TWordsDesc description = set_f_fixture::ShiftDescription();
    description.step = 0;
    ASSERT_TRUE(Make(kShiftType, description));
    EXPECT_FALSE(game->Skip());
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseShift);
    for (int i = 0; i < 10 && game->m_nPhase != CSwapSprites_2::kPhaseSolved; ++i) harness->frame();
    ASSERT_EQ(game->m_nPhase, CSwapSprites_2::kPhaseSolved);
    EXPECT_FALSE(Completed()) << "the flag comes with the next frame";
    harness->frame();
    EXPECT_TRUE(Completed());

    // An id naming no sprite, or a sprite that is no button, holds the replay on its step; a second
    // skip ends the game.
    for (const int held : {999, 1}) {
        SCOPED_TRACE(held);
        description = set_f_fixture::ShiftDescription();
        description.ints = {held, 33};
        ASSERT_TRUE(Make(kShiftType, description));
        EXPECT_FALSE(game->Skip());
        harness->frames(20);
        ASSERT_FALSE(Closed()) << "the replay waits on its step";
        EXPECT_EQ(game->m_iAutoStep, 0);
        EXPECT_EQ(game->m_nPhase, CSwapSprites_2::kPhasePlay);
        EXPECT_FALSE(Completed());
        EXPECT_TRUE(game->Skip());
    }
    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(ShiftTest, HoveringAButtonLightsTheTilesItsShiftsMoveAndGridPlacementUsesCells) {
    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    const engVector over = set_f_fixture::OnScreen({0, 100});
    harness->move(over.x, over.y);
    harness->frame();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Sprite(i).m_nImage, CSwapSprites_2::kTileLit) << i;
    EXPECT_EQ(Sprite(3).need_state, CSwapSprites_2::kTileLit) << "the button's over-image 2";
    EXPECT_EQ(CountSound(*harness, "f_hover_sound"), 1);
    const engVector swap = set_f_fixture::OnScreen({60, 100});
    harness->move(swap.x, swap.y);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "f_hover_sound"), 3) << "straight from another sprite onto a button: both rules sound";
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(Sprite(2).m_nImage, CSwapSprites_2::kTileHome) << "tile 3 is home";
    EXPECT_EQ(Sprite(3).need_state, CSwapSprites_2::kTileAway);

    TWordsDesc description = set_f_fixture::ShiftDescription();
    description.blink_mg_objects_particle = true;
    const engVector cells[3][2] = {{{2, 0}, {2, 0}}, {{1, 0}, {0, 0}}, {{0, 0}, {1, 0}}};
    for (size_t i = 0; i < 3; ++i) {
        description.Sprites_Desc_States[i].icon_position = cells[i][0];
        description.Sprites_Desc_States[i].particle_fx_highlight_delta = cells[i][1];
    }
    ASSERT_TRUE(Make(kShiftType, description));
    EXPECT_EQ(Sprite(0).position, (engVector{80, 0}));
    EXPECT_EQ(Sprite(0).need_position, (engVector{80, 0}));
    EXPECT_EQ(Sprite(0).need_position2, (engVector{80, 0}));
    game->Reset();
    EXPECT_EQ(Sprite(0).position, (engVector{80, 0})) << "the reset places by cells again";
}

TEST_F(ShiftTest, SavesTheMoveTargetsAndTwoEmptyListsAndRestoresThem) {
    TWordsDesc description = set_f_fixture::ShiftDescription();
    description.Sprites_Desc_States.erase(description.Sprites_Desc_States.begin() + 2);  // two tiles
    for (TSpriteStates& sprite : description.Sprites_Desc_States)
        if (sprite.mutex != CSwapSprites_2::kTileMutex) sprite.States_Over = {"f_over"};
    ASSERT_TRUE(Make(kShiftType, description));
    EXPECT_EQ(SavedRaw(), ShiftVectorsText({{0, 0}, {40, 0}}));
    // A save in mid-shift writes the move targets and leaves the shift running.
    Press({0, 100});
    EXPECT_EQ(SavedRaw(), ShiftVectorsText({{40, 0}, {0, 0}}));
    EXPECT_NE(ShiftTilePlaces(*game), (std::vector<engVector>{{40, 0}, {0, 0}})) << "the tiles still on their way";

    ASSERT_TRUE(Make(kShiftType, set_f_fixture::ShiftDescription()));
    Click({0, 100});
    harness->frames(10);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CSwapSprites_2*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{80, 0}, {0, 0}, {40, 0}}));
    harness->frame();
    EXPECT_EQ(harness->save(), saved);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_FALSE(game->LoadState("<Serialize><vectors"));
    EXPECT_TRUE(game->LoadState(ShiftVectorsText({{40, 0}}).c_str()));
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{40, 0}, {0, 0}, {40, 0}})) << "read up to its count";
    std::string bad = "<Serialize><vectors size=\"1\"><eng_vector><x>nan</x><y>1e30</y></eng_vector></vectors></Serialize>";
    EXPECT_TRUE(game->LoadState(bad.c_str()));
    EXPECT_EQ(Sprite(0).position, (engVector{40, 0})) << "an unusable point is passed over " << nan;
    game->Reset();
    EXPECT_EQ(ShiftTilePlaces(*game), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}}));
    EXPECT_EQ(Sprite(0).need_position2, (engVector{0, 0}));
}

}  // namespace
