// The queens board (261) on the harness: a release picks up a queen (the pointer put onto its
// middle) and the next puts it on a free cell, off the board it goes home; free placing lights the
// attacked lines and flags the queen a new one attacks, own cells flag a queen on a wrong cell and
// slide the lid away at the win; cells end strictly inside their edges; the state text, its refusal
// of a short list, the restored carrying phase (ended by a click off the board), a queen saved while
// carried that never counts off the board, the save during the slide, the carried queen drawn over
// the interface and the reset.
#include <string>
#include <vector>

#include "minigames/set_f/EightQueens.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kQueensType = 261;
namespace f = set_f_fixture;

// One item of the state text as the writer gives it.
std::string QueensItem(int x, int y) {
    const std::string a = std::to_string(x), b = std::to_string(y);
    return "<eng_vector x=\"" + a + "\" y=\"" + b + "\"><x>" + a + "</x><y>" + b + "</y></eng_vector>";
}

class QueensTest : public SetFTest<CEightQueens> {
protected:
    // The list: sprite 1 (the cell looks), queen 2, queen 3.
    TSpriteStates& First() { return Sprite(1); }
    TSpriteStates& Second() { return Sprite(2); }
    // A press and release at a field point, the pointer left there.
    void ClickAt(const engVector& field) {
        harness->click(f::kOriginX + field.x, f::kOriginY + field.y);
    }
    // Queen at its corner `from` (its middle 16 further) put with a release at the field point `to`.
    void Put(const engVector& from, const engVector& to) {
        ClickAt({from.x + 16, from.y + 16});
        ClickAt(to);
    }
    std::vector<int> States() {
        std::vector<int> states;
        for (const auto& cell : game->m_vCells) states.push_back(cell->m_nState);
        return states;
    }
    static TWordsDesc OwnCells() {
        TWordsDesc description = f::QueensDescription();
        description.CheckButtonNeed = true;
        description.matrix_fill = "1|0|0|0|0|2";
        description.user_sound2 = "f_slide";
        description.Sprites_Desc_States[1].paint = 1;
        description.Sprites_Desc_States[2].paint = 2;
        TSpriteStates lid;
        lid.id = 4;
        lid.position = {0, 100};
        lid.States = {f::kHome, f::kHome};
        lid.need_angle = 1;
        lid.need_position2 = {0, 100};
        lid.speed = 1;
        description.Sprites_Desc_States.push_back(lid);
        return description;
    }
};

TEST_F(QueensTest, TwoQueensOutOfEachOthersLinesSolveAndTheAttackedLinesLight) {
    ASSERT_TRUE(Make(kQueensType, f::QueensDescription()));
    ASSERT_EQ(game->m_vCells.size(), 6u);
    ClickAt({216, 16});
    EXPECT_EQ(game->m_pActiveSprite, &First());
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseCarry);
    EXPECT_EQ(First().brush, 1);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    EXPECT_FLOAT_EQ(harness->input().X(), f::kOriginX + 216) << "the pointer on the queen's middle";
    ClickAt({20, 20});
    EXPECT_EQ(First().position, (engVector{0, 0}));
    EXPECT_EQ(CountSound(*harness, "f_drop"), 1);
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    EXPECT_TRUE(First().accept_good_state);
    harness->frame();
    // Row 0, column 0 and the diagonal through (0, 0) are attacked; the cell (1, 2) is free.
    EXPECT_EQ(States(), (std::vector<int>{3, 3, 3, 3, 3, 1}));
    EXPECT_FALSE(Completed());
    Put({200, 40}, {100, 60});
    EXPECT_EQ(Second().position, (engVector{80, 40}));
    for (int i = 0; i < 3 && !Closed() && !game->completeFlag; ++i) harness->frame();
    EXPECT_TRUE(Completed()) << "no emitter: complete at once";
}

// With the highlighting switched off the cells are never set back, but a placed queen's lines still
// light in free placing; carrying lights no line.
TEST_F(QueensTest, WithoutHighlightingAPlacedQueensLinesStillLightAndNothingSetsThemBack) {
    TWordsDesc description = f::QueensDescription();
    description.blink_mg_objects_particle = true;
    ASSERT_TRUE(Make(kQueensType, description));
    Put({200, 0}, {20, 20});
    ASSERT_EQ(First().position, (engVector{0, 0}));
    harness->frame();
    EXPECT_EQ(States(), (std::vector<int>{3, 3, 3, 3, 3, 1}));
    // Picked up again: its cell goes back to 1, the lines it lit stay; over the free cell (1, 2) the
    // carried queen lights nothing.
    ClickAt({16, 16});
    ASSERT_EQ(game->m_pActiveSprite, &First());
    harness->move(f::kOriginX + 100, f::kOriginY + 60);
    harness->frame();
    EXPECT_EQ(States(), (std::vector<int>{1, 3, 3, 3, 3, 1}));
}

TEST_F(QueensTest, AQueenPutOnAnAttackedCellFlagsTheOtherQueenNotItself) {
    ASSERT_TRUE(Make(kQueensType, f::QueensDescription()));
    Put({200, 0}, {20, 20});
    ClickAt({216, 56});
    harness->move(f::kOriginX + 60, f::kOriginY + 60);  // over (1, 1): attacked
    EXPECT_EQ(Second().m_nImage, 4) << "the carried queen shows the forbidden look";
    EXPECT_EQ(game->m_vCells[4]->m_nState, 4);
    ClickAt({60, 60});
    EXPECT_EQ(Second().position, (engVector{40, 40})) << "allowed";
    EXPECT_EQ(First().m_nImage, 4);
    EXPECT_EQ(Second().m_nImage, 1);
    EXPECT_FALSE(game->IsBoardSolved());
    harness->frames(3);
    EXPECT_FALSE(Completed());
    // Picked again from the board, it frees its cell; put off the board it goes home.
    ClickAt({56, 56});
    ASSERT_EQ(game->m_pActiveSprite, &Second());
    ClickAt({300, 300});
    EXPECT_EQ(Second().position, (engVector{200, 40}));
    EXPECT_EQ(Second().brush, 0);
    EXPECT_FALSE(Second().accept_good_state);
    EXPECT_EQ(Second().m_nImage, 1);
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhasePlay);
}

TEST_F(QueensTest, ACellEndsStrictlyInsideItsEdges) {
    struct Case {
        engVector at;
        int cell;  // -1: off the board
    };
    for (const Case& c : {Case{{39.5f, 20}, 0}, Case{{40, 20}, -1}, Case{{40.5f, 20}, 1}, Case{{20, 0}, -1},
                          Case{{0.5f, 0.5f}, 0}, Case{{120, 60}, -1}, Case{{119.5f, 79.5f}, 5}}) {
        ASSERT_TRUE(Make(kQueensType, f::QueensDescription()));
        const CEightQueens::TBoardCell* cell = game->CellAt({f::kOriginX + c.at.x, f::kOriginY + c.at.y});
        EXPECT_EQ(cell, c.cell < 0 ? nullptr : game->m_vCells[static_cast<size_t>(c.cell)].get()) << c.at.x << "," << c.at.y;
    }
    // The queen released on an edge goes home.
    Put({200, 0}, {40, 20});
    EXPECT_EQ(First().position, (engVector{200, 0}));
}

TEST_F(QueensTest, OwnCellsFlagAWrongQueenAndTheWinSlidesTheLidAway) {
    ASSERT_TRUE(Make(kQueensType, OwnCells()));
    Put({200, 0}, {20, 20});
    EXPECT_EQ(game->m_vCells[0]->m_nState, 3) << "its own cell";
    Put({200, 40}, {60, 20});
    EXPECT_EQ(Second().m_nImage, 4) << "on a cell not its own";
    EXPECT_EQ(game->m_vCells[1]->m_nState, 4);
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhasePlay);
    Put({40, 0}, {100, 60});
    EXPECT_EQ(Second().m_nImage, 1);
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseSlide);
    EXPECT_EQ(Sprite(3).m_vTargetPosition, (engVector{0, 200}));
    EXPECT_EQ(CountSound(*harness, "f_slide"), 1);
    // "speed" 1: 333 units a second; six frames later 33.3 of the 100.
    harness->frames(6);
    EXPECT_NEAR(Sprite(3).position.y, 100.0f + 6 * 333.0f / 60.0f, 0.1f);
    // A save during the slide keeps the slid place and the closing phase.
    const std::string saved = SavedRaw();
    EXPECT_NE(saved.find(QueensItem(0, 200) + QueensItem(0, 1) + QueensItem(0, 200)),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find(QueensItem(0, 10) + "</eng_vec_array>"), std::string::npos) << saved;
    EXPECT_EQ(Sprite(3).position, (engVector{0, 200}));
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseSolved);
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(QueensTest, ASlideWithoutSpeedEndsAtOnce) {
    for (float speed : {0.0f, -3.0f}) {
        TWordsDesc description = OwnCells();
        description.Sprites_Desc_States[3].speed = speed;
        ASSERT_TRUE(Make(kQueensType, description));
        Put({200, 0}, {20, 20});
        Put({200, 40}, {100, 60});
        ASSERT_EQ(game->m_nPhase, CEightQueens::kPhaseSlide) << speed;
        harness->frame();
        EXPECT_EQ(Sprite(3).position, (engVector{0, 200})) << speed;
        EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseSolved) << speed;
    }
}

TEST_F(QueensTest, TheStateTextKeepsPlacesLooksTargetsCellsAndThePhase) {
    TWordsDesc description = f::QueensDescription();
    description.max_count = 1;
    description.width = 0;
    description.Sprites_Desc_States.pop_back();
    description.Sprites_Desc_States[1].position = {10, 20};
    ASSERT_TRUE(Make(kQueensType, description));
    const std::string golden =
        "<Serialize><eng_vec_array size=\"8\">" + QueensItem(0, 0) + QueensItem(0, 1) +
        QueensItem(0, 0) + QueensItem(10, 20) + QueensItem(0, 1) +
        QueensItem(0, 0) + QueensItem(1, 1) + QueensItem(0, 0) + "</eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    ASSERT_TRUE(game->LoadState(game->SaveState()->c_str()));
    EXPECT_EQ(SavedRaw(), golden);

    // A queen on the cell, brush 1, and a carrying phase: the phase is kept, nothing is carried.
    const std::string carrying =
        "<Serialize><eng_vec_array size=\"8\">" + QueensItem(0, 0) + QueensItem(0, 1) +
        QueensItem(0, 0) + QueensItem(0, 0) + QueensItem(1, 3) +
        QueensItem(0, 0) + QueensItem(1, 3) + QueensItem(0, 1) + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(carrying.c_str()));
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseCarry);
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    // The phase is the last item's y, also in a list longer than the game's.
    const std::string longer = "<Serialize><eng_vec_array size=\"9\">" + QueensItem(0, 0) + QueensItem(0, 1) +
                               QueensItem(0, 0) + QueensItem(0, 0) + QueensItem(1, 3) + QueensItem(0, 0) +
                               QueensItem(1, 3) + QueensItem(0, 0) + QueensItem(0, 1) + "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(longer.c_str()));
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseCarry);
    EXPECT_EQ(Sprite(1).position, (engVector{0, 0}));
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(1).m_nImage, 3);
    EXPECT_EQ(game->m_vCells[0]->m_nState, 3);
    // A click on the board does nothing, one off it ends the phase; then it plays on.
    ClickAt({16, 16});
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseCarry);
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    ClickAt({300, 200});
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhasePlay);
    ClickAt({16, 16});
    ASSERT_EQ(game->m_pActiveSprite, &Sprite(1));

    // A list one short of three items a sprite, one a cell and the phase is refused and changes
    // nothing; so is a text that does not parse.
    ASSERT_TRUE(Make(kQueensType, description));
    const std::string before = SavedRaw();
    const std::string shortList =
        "<Serialize><eng_vec_array size=\"7\">" + QueensItem(5, 5) + QueensItem(0, 1) +
        QueensItem(0, 0) + QueensItem(7, 7) + QueensItem(0, 1) +
        QueensItem(0, 0) + QueensItem(1, 4) + "</eng_vec_array></Serialize>";
    EXPECT_FALSE(game->LoadState(shortList.c_str()));
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(SavedRaw(), before);
}

TEST_F(QueensTest, AQueenSavedWhileCarriedStaysWhereItWasAndCountsOnlyOncePutOnACell) {
    ASSERT_TRUE(Make(kQueensType, f::QueensDescription()));
    ClickAt({216, 16});
    ASSERT_EQ(game->m_pActiveSprite, &First());
    harness->move(f::kOriginX + 150, f::kOriginY + 120);  // off the board, below its right
    const std::string text = game->SaveState().value_or("");
    ASSERT_TRUE(Make(kQueensType, f::QueensDescription()));
    ASSERT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(game->m_nPhase, CEightQueens::kPhaseCarry) << "the phase as it was saved";
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    const engVector left = First().position;
    EXPECT_EQ(left, (engVector{134, 104})) << "where the pointer held it";
    ClickAt({300, 200});
    ASSERT_EQ(game->m_nPhase, CEightQueens::kPhasePlay);
    // The second queen put where neither attacks the other: the first still stands off the board.
    Put({200, 40}, {100, 60});
    harness->frames(3);
    ASSERT_FALSE(Closed()) << "won with a queen off the board";
    EXPECT_FALSE(game->IsBoardSolved());
    EXPECT_FALSE(Completed());
    Put(left, {20, 20});
    EXPECT_EQ(First().position, (engVector{0, 0}));
    for (int i = 0; i < 3 && !Closed() && !game->completeFlag; ++i) harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(QueensTest, TheCarriedQueenIsDrawnOverTheInterfaceAndCellsShowTheirStates) {
    ASSERT_TRUE(Make(kQueensType, f::QueensDescription()));
    const auto interfaceDraws = [this] { return harness->drawn([this] { game->RenderInterface(); }); };
    const auto queenTexture = First().m_vImages[TSpriteStates::kStatesList][0]->GetTexture();
    const auto drawsQueen = [&](const std::vector<RecordedDraw>& draws) {
        for (const RecordedDraw& draw : draws)
            if (draw.call.handle == First().m_vImages[TSpriteStates::kStatesList][0]->GetTexture()) return true;
        return false;
    };
    EXPECT_FALSE(drawsQueen(interfaceDraws())) << "nothing carried";
    ClickAt({216, 16});
    harness->move(f::kOriginX + 160, f::kOriginY + 120);
    ASSERT_NE(First().m_vImages[TSpriteStates::kStatesList][0]->GetTexture(), queenTexture) << "the carried look";
    const std::vector<RecordedDraw> draws = interfaceDraws();
    EXPECT_TRUE(drawsQueen(draws));
    EXPECT_TRUE(DrawnQuadAt(draws, f::kOriginX + 144, f::kOriginY + 104, f::kOriginX + 176, f::kOriginY + 136));
    ClickAt({20, 20});
    harness->frame();
    EXPECT_FALSE(drawsQueen(interfaceDraws()));
    // The attacked cell (0, 1) shows image 3 of sprite 1, the free cell (1, 2) image 1.
    EXPECT_TRUE(DrawnAt(Sprite(0), 3, {40, 0}));
    EXPECT_TRUE(DrawnAt(Sprite(0), 1, {80, 40}));
    game->Reset();
    EXPECT_EQ(First().position, (engVector{200, 0}));
    EXPECT_EQ(First().brush, 0);
    EXPECT_EQ(States(), (std::vector<int>(6, 1)));
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
