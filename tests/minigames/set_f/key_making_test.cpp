// The key making (251) on the harness: after the start delay of a second, parts dragged onto slots
// (an earlier part flies home, a drop on nothing too, a part dropped on its own slot as well; a part
// picked up keeps its slot), selectors setting the slots' values, the
// button turning the slots to their places: right values and parts solve, a wrong setting turns
// them back and shows the failure indicator. The key cut drawn point by point on the hidden grid
// after a restored key phase: a right but short path waits for its next point, a wrong step shows
// for a second and starts again; the green and red path lines; the key blank's cursor near a point.
// The state text and its restore.
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "minigames/set_f/MakeTheKey.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kKeyType = 251;
namespace f = set_f_fixture;

class KeyMakingTest : public SetFTest<CMakeTheKey> {
protected:
    // The list: slot 11, part 1, selectors 21 and 22, button 30, key blank 40, dot 41, indicators
    // 50 and 51 (and a second part 2 where a test adds it).
    TSpriteStates& Slot() { return Sprite(0); }
    TSpriteStates& Part() { return Sprite(1); }
    TSpriteStates& Key() { return Sprite(5); }
    TSpriteStates& Normal() { return Sprite(7); }
    TSpriteStates& Fail() { return Sprite(8); }
    CMakeTheKey* Started(const TWordsDesc& description) { return Make(kKeyType, description, 70); }
    void Tap(const engVector& field) {
        Press(field);
        harness->frame();
    }
    // The part at its corner `from` carried with its corner onto `to` and dropped there.
    void Drop(const engVector& from, const engVector& to) {
        Tap(from);
        harness->move(f::kOriginX + to.x + 16, f::kOriginY + to.y + 16);
        Tap(to);
    }
    // A press on the key blank's grid point (the blank at (0, 200)).
    void TapGrid(const engVector& point) {
        PressFrame(*harness, f::kOriginX + point.x, f::kOriginY + 200 + point.y);
        harness->frame();
    }
    bool LineDrawn(uint32_t colour) {
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (v.col == colour) return true;
        return false;
    }
};

TEST_F(KeyMakingTest, ThePartOnItsSlotAndTheRightValueSolveAtTheTurn) {
    ASSERT_TRUE(Make(kKeyType, f::KeyMakingDescription(), 55));
    Tap({0, 100});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange) << "within the start delay of a second";
    harness->frames(10);
    Tap({0, 100});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseDrag);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    harness->move(f::kOriginX + 16, f::kOriginY + 16);
    EXPECT_EQ(Slot().m_nImage, 2) << "the slot under the part";
    Tap({0, 0});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
    EXPECT_EQ(game->m_mapPlaced[&Slot()], &Part());
    EXPECT_EQ(CountSound(*harness, "f_drop"), 1);
    Tap({140, 0});
    EXPECT_EQ(Slot().paint, 1);
    EXPECT_EQ(Sprite(3).m_nImage, 3);
    EXPECT_EQ(Sprite(2).m_nImage, 1) << "the other selector of the slot";
    Press({100, 100});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseTurn);
    // Speed 5: 1665 units a second toward (200, 40), the part with the slot, from the press's own
    // frame on.
    harness->frames(3);
    const engVector way = engVector{200, 40};
    EXPECT_NEAR(Slot().position.Length(), 4 * 1665.0f / 60.0f, 0.1f);
    EXPECT_NEAR(Slot().position.x / Slot().position.y, way.x / way.y, 0.01f);
    EXPECT_EQ(Part().position, Slot().position);
    for (int i = 0; i < 20 && !Closed() && !game->completeFlag; ++i) harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(KeyMakingTest, AWrongSettingTurnsBackAndShowsTheFailureIndicator) {
    ASSERT_TRUE(Started(f::KeyMakingDescription()));
    Tap({100, 100});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange) << "the button waits for every slot";
    Drop({0, 100}, {0, 0});
    Tap({100, 100});  // value 0: to (200, 0)
    for (int i = 0; i < 30 && game->m_nPhase != CMakeTheKey::kPhaseFailIn; ++i) harness->frame();
    ASSERT_EQ(game->m_nPhase, CMakeTheKey::kPhaseFailIn);
    EXPECT_EQ(Slot().position, (engVector{0, 0})) << "turned back";
    EXPECT_EQ(Part().position, (engVector{0, 0}));
    // 1000 a second: six frames give 100.
    harness->frames(6);
    EXPECT_NEAR(Fail().drawAlpha, 100.0f, 17.0f);
    EXPECT_NEAR(Normal().drawAlpha, 155.0f, 17.0f);
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    harness->frames(20);
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseFailShown);
    EXPECT_FLOAT_EQ(Fail().drawAlpha, 255.0f);
    harness->frames(61);
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
    EXPECT_FLOAT_EQ(Fail().drawAlpha, 0.0f);
    EXPECT_FLOAT_EQ(Normal().drawAlpha, 255.0f);
    EXPECT_FALSE(Completed());
}

TEST_F(KeyMakingTest, APartOnATakenSlotSendsTheEarlierHomeAndADropOnNothingItself) {
    TWordsDesc description = f::KeyMakingDescription();
    TSpriteStates second = description.Sprites_Desc_States[1];
    second.id = 2;
    second.position = {40, 100};
    description.Sprites_Desc_States.push_back(second);
    ASSERT_TRUE(Started(description));
    Drop({0, 100}, {0, 0});
    Drop({40, 100}, {0, 0});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseReturn);
    EXPECT_EQ(game->m_mapPlaced[&Slot()], &Sprite(9));
    // Speed 10: 3330 units a second, 100 back in two frames (the first the drop's own next one).
    EXPECT_NEAR(Part().position.y, 3330.0f / 60.0f, 0.1f);
    harness->frame();
    EXPECT_EQ(Part().position, (engVector{0, 100}));
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
    // The second part dropped on nothing flies home.
    Drop({0, 0}, {300, 300});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseReturn);
    harness->frames(10);
    EXPECT_EQ(Sprite(9).position, (engVector{40, 100}));
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
}

TEST_F(KeyMakingTest, APartPickedUpKeepsItsSlotAndDroppedOnItsOwnSlotGoesHome) {
    TWordsDesc description = f::KeyMakingDescription();
    TSpriteStates other = description.Sprites_Desc_States[0];
    other.id = 12;
    other.position = {0, 40};
    description.Sprites_Desc_States.push_back(other);
    ASSERT_TRUE(Started(description));
    TSpriteStates& second = Sprite(9);
    Drop({0, 100}, {0, 0});
    ASSERT_EQ(game->m_mapPlaced[&Slot()], &Part());
    // Carried on to the other slot: both slots now hold it, and the button takes them as filled.
    Drop({0, 0}, {0, 40});
    EXPECT_EQ(game->m_mapPlaced[&second], &Part());
    EXPECT_EQ(game->m_mapPlaced[&Slot()], &Part()) << "the pick-up left it in its first slot";
    EXPECT_TRUE(game->AllSlotsFilled());
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
    // Dropped again on the slot that holds it: the part mapped there (itself) flies home.
    Drop({0, 40}, {0, 40});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseReturn);
    harness->frames(3);
    EXPECT_EQ(Part().position, (engVector{0, 100}));
    EXPECT_EQ(game->m_mapPlaced[&second], &Part()) << "still mapped to the slot";
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
}

TEST_F(KeyMakingTest, ARestoredKeyPhaseDrawsTheCutPointByPoint) {
    TWordsDesc description = f::KeyMakingDescription();
    description.Sprites_Desc_States[5].icon_spt = "spt_cursor_hand-finger";
    ASSERT_TRUE(Started(description));
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>3</param></int_array></Serialize>"));
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseFadeIn);
    EXPECT_TRUE(Key().visible);
    EXPECT_FLOAT_EQ(Key().drawAlpha, 0.0f);
    harness->frames(6);  // 3000 a second
    ASSERT_EQ(game->m_nPhase, CMakeTheKey::kPhasePath);
    EXPECT_EQ(game->m_vCandidates, (std::vector<engVector>{{10, 10}}));
    // Near the candidate the key blank's cursor shows, the cursor kind of this game and the location's.
    auto* location = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame());
    ASSERT_NE(location, nullptr);
    location->cursor = game->m_nCursorKind = 0;
    harness->move(f::kOriginX + 15, f::kOriginY + 210);
    EXPECT_EQ(game->m_nCursorKind, FindGameCursorIndex("spt_cursor_hand-finger"));
    EXPECT_EQ(location->cursor, game->m_nCursorKind);
    TapGrid({19, 10});  // 9 from the candidate (10, 10): within reach
    ASSERT_EQ(game->m_vPath, (std::vector<engVector>{{10, 10}}));
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhasePath) << "right but short";
    EXPECT_EQ(game->m_vCandidates, (std::vector<engVector>{{20, 10}})) << "the grid neighbours off the path";
    TapGrid({20, 20});  // 10 away: not within reach
    EXPECT_EQ(game->m_vPath.size(), 1u);
    TapGrid({20, 10});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhasePathDone);
    EXPECT_TRUE(LineDrawn(CMakeTheKey::kRightLine));
    EXPECT_FALSE(LineDrawn(CMakeTheKey::kWrongLine));
    harness->frames(61);
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
    EXPECT_FALSE(Key().visible);
}

TEST_F(KeyMakingTest, AWrongStepShowsForASecondAndTheCutStartsAgain) {
    TWordsDesc description = f::KeyMakingDescription();
    description.Sprites_Desc_States[5].need_states = "10x10|30x10";
    ASSERT_TRUE(Started(description));
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>"));
    harness->frames(6);
    TapGrid({10, 10});
    TapGrid({20, 10});
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseWrongStep);
    EXPECT_TRUE(LineDrawn(CMakeTheKey::kWrongLine));
    harness->frames(58);
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseWrongStep) << "a second";
    harness->frames(4);
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhasePath);
    EXPECT_TRUE(game->m_vPath.empty());
    EXPECT_EQ(game->m_vCandidates, (std::vector<engVector>{{10, 10}})) << "the start points again";
}

TEST_F(KeyMakingTest, TheStateTextIsThePhaseAndThePaintsAndOnlyThePhaseIsRead) {
    TWordsDesc description = f::KeyMakingDescription();
    description.Sprites_Desc_States.resize(2);
    description.Sprites_Desc_States[1].paint = 3;
    ASSERT_TRUE(Started(description));
    const std::string golden = "<Serialize><int_array size=\"3\"><param>6</param><param>0</param><param>3</param></int_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    ASSERT_TRUE(game->LoadState(game->SaveState()->c_str()));
    EXPECT_EQ(SavedRaw(), golden);

    ASSERT_TRUE(Started(f::KeyMakingDescription()));
    struct Case {
        const char* text;
        bool read;
        int phase;
    };
    for (const Case& c : {Case{"<Serialize><int_array size=\"2\"><param>9</param><param>4</param></int_array></Serialize>", true, 6},
                          Case{"<Serialize><int_array size=\"1\"><param>4</param></int_array></Serialize>", true, 1},
                          Case{"<Serialize><int_array size=\"1\"><param>0</param></int_array></Serialize>", true, 6},
                          Case{"<Serialize><int_array size=\"0\"/></Serialize>", true, 6},
                          Case{"<Serialize", false, 6},
                          Case{"", false, 6}}) {
        game->Reset();
        EXPECT_EQ(game->LoadState(c.text), c.read) << c.text;
        EXPECT_EQ(game->m_nPhase, c.phase) << c.text;
        EXPECT_EQ(Slot().paint, 0) << "never read back";
    }
    game->Reset();
    EXPECT_EQ(game->m_nPhase, CMakeTheKey::kPhaseArrange);
    EXPECT_FALSE(Key().visible);
    EXPECT_FLOAT_EQ(Fail().drawAlpha, 0.0f);
    EXPECT_EQ(game->m_mapPlaced.size(), 1u);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(KeyMakingTest, ASlotValueWithoutAPlaceLeavesTheSlotWhereItIs) {
    TWordsDesc description = f::KeyMakingDescription();
    description.Sprites_Desc_States[3].paint = 5;
    ASSERT_TRUE(Started(description));
    Drop({0, 100}, {0, 0});
    Tap({140, 0});
    ASSERT_EQ(Slot().paint, 5);
    Tap({100, 100});
    harness->frame();
    EXPECT_EQ(Slot().position, (engVector{0, 0}));
    EXPECT_NE(game->m_nPhase, CMakeTheKey::kPhaseTurn) << "the turn ends";
    EXPECT_FALSE(Completed());
}

}  // namespace
