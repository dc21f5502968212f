// The rotor with fixed places (177) on the harness: the release snap to the nearest stop angle (up
// by less than pi, down through 2 pi by pi or more, a stop below taken at once), a drag that turns
// the rotor with the pointer and carries its items, a half-filled rotor that does not drag, an
// exchange that moves both items at once, the place that sends only to the slot facing it, the
// solved rules, the golden text, a save in mid-exchange that writes the items where they stand, the
// restore that re-assigns items, the reset and the movie drawn under the sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/RotationAround8.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHTurningFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "xml/XmlFiles.h"

namespace {

using RotorLayout = rotation_around8_fixture::Layout;
constexpr int kRotorType = 177;
constexpr float kHalfTurn = 3.1415927f;

class RotationAround8Test : public SetHGameTest<CRotationAround_8, kRotorType> {
protected:
    CRotationAround_8* Make(const RotorLayout& layout = {}) {
        return MakeGame(rotation_around8_fixture::Fixture(layout));
    }
    TSpriteStates& Rotor() { return Sprite(0); }
    TSpriteStates& Item(size_t i) { return Sprite(i + 1); }
    void Press(const engVector& field) {
        const engVector at = rotation_around8_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
    }
};

// Sprites in list order: the rotor, then the items, each a position and (angle, 0).
std::string RotorText(const std::vector<std::vector<std::string>>& sprites) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(2 * sprites.size()) + "\">";
    for (const std::vector<std::string>& s : sprites) text += PointXml(s[0], s[1]) + PointXml(s[2], "0");
    return text + "</eng_vec_array></Serialize>";
}

TEST_F(RotationAround8Test, TheReleasedRotorTurnsToItsNearestStopAngleAtFiveRadiansASecond) {
    struct Case {
        const char* what;
        int stops, first;
        float angle;
        float afterOneFrame;  // the rotor's angle one update after the release
        float stop;
    };
    const float step = 5.0f * MiniGameHarness::kFrame;
    const std::vector<Case> cases = {
        {"a stop above by less than pi: up", 4, 0, 1.2f, 1.2f + step, kHalfTurn / 2},
        {"a stop above by pi or more: down through 2 pi", 1, 270, 1.0f, 1.0f + 2 * kHalfTurn - step, 3 * kHalfTurn / 2},
        {"a stop above by just under pi: up", 1, 270, 1.6f, 1.6f + step, 3 * kHalfTurn / 2},
        {"a stop below: taken at once", 4, 0, 1.7f, kHalfTurn / 2, kHalfTurn / 2},
        {"no stop angles: where it stands", 0, 0, 1.3f, 1.3f, 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RotorLayout layout;
        layout.stops = c.stops;
        layout.firstAngle = c.first;
        ASSERT_TRUE(Make(layout));
        Rotor().m_fAngle = c.angle;
        game->m_pRotor = &Rotor();
        game->m_iState = CRotationAround_8::kDragging;
        harness->frames(1);  // the release: the snap is chosen
        EXPECT_NEAR(game->m_fSnapAngle, c.stop, 1e-4);
        if (game->m_iState == CRotationAround_8::kSnapping) harness->frames(1);
        EXPECT_NEAR(Rotor().m_fAngle, c.afterOneFrame, 1e-4);
        ASSERT_TRUE(RunWhileState(CRotationAround_8::kSnapping));
        EXPECT_EQ(game->m_iState, CRotationAround_8::kWaiting);
        EXPECT_NEAR(Rotor().m_fAngle, c.stop, 1e-5);
    }
}

TEST_F(RotationAround8Test, ADragTurnsTheRotorWithThePointerAndItsItemsFollowOnlyAFullOrEmptyRotorDrags) {
    ASSERT_TRUE(Make());
    // The upper item goes into the upper slot: one of two slots filled.
    Press({150, 60});
    ASSERT_TRUE(RunWhileState(CRotationAround_8::kExchanging));
    EXPECT_EQ(game->m_iState, CRotationAround_8::kSolved) << "the first item on its target, the second on its own";
    ASSERT_TRUE(Make());
    Press({150, 240});  // the lower item into the lower slot (not its target)
    ASSERT_TRUE(RunWhileState(CRotationAround_8::kExchanging));
    ASSERT_EQ(game->m_iState, CRotationAround_8::kWaiting);
    EXPECT_EQ(Item(1).position, (engVector{150, 190}));
    harness->drag(rotation_around8_fixture::OnScreen({190, 150}), rotation_around8_fixture::OnScreen({150, 190}), 8);
    harness->frames(2);
    EXPECT_EQ(game->m_iState, CRotationAround_8::kWaiting) << "a half-filled rotor is not dragged";
    EXPECT_FLOAT_EQ(Rotor().m_fAngle, 0.0f);
    EXPECT_EQ(CountSound(*harness, "ra8_drag"), 0);

    // Both slots filled: the rotor turns a quarter clockwise with the pointer, its items with it.
    game->LoadState(RotorText({{"150", "150", "0"}, {"150", "110", "0"}, {"150", "190", "0"}}).c_str());
    harness->input().MoveTo(rotation_around8_fixture::OnScreen({190, 150}).x, rotation_around8_fixture::OnScreen({190, 150}).y);
    harness->input().Hold(1, true);
    harness->frames(1);
    ASSERT_EQ(game->m_iState, CRotationAround_8::kDragging);
    EXPECT_EQ(CountSound(*harness, "ra8_drag"), 1);
    for (int i = 1; i <= 8; ++i) {
        const float a = 0.5f * kHalfTurn * static_cast<float>(i) / 8.0f;
        harness->input().MoveTo(rotation_around8_fixture::OnScreen({150 + 40 * std::cos(a), 150 + 40 * std::sin(a)}).x,
                                rotation_around8_fixture::OnScreen({150 + 40 * std::cos(a), 150 + 40 * std::sin(a)}).y);
        harness->frames(1);
    }
    EXPECT_NEAR(Rotor().m_fAngle, kHalfTurn / 2, 1e-3);
    EXPECT_NEAR(Item(0).position.x, 190, 0.05) << "the upper slot turned clockwise to the right";
    EXPECT_NEAR(Item(0).position.y, 150, 0.05);
    EXPECT_NEAR(Item(1).m_fAngle, kHalfTurn / 2 + kHalfTurn, 1e-3) << "odd slots add the second offset";
    harness->input().Hold(1, false);
    harness->frames(1);
    EXPECT_EQ(game->m_iState, CRotationAround_8::kSnapping);
    ASSERT_TRUE(RunWhileState(CRotationAround_8::kSnapping));
    EXPECT_NEAR(Rotor().m_fAngle, kHalfTurn / 2, 1e-5);
}

TEST_F(RotationAround8Test, AnExchangeMovesBothItemsAtOnceAndAPlaceSendsOnlyToTheSlotFacingIt) {
    ASSERT_TRUE(Make());
    // The first item in the upper slot, the second in the upper place: the one in the slot is sent.
    ASSERT_TRUE(game->LoadState(RotorText({{"150", "150", "0"}, {"150", "110", "0"}, {"150", "60", "0"}}).c_str()));
    harness->frames(1);
    EXPECT_EQ(Item(1).m_nImage, CRotationAround_8::kImageFacing) << "the place facing a filled slot";
    Press({150, 110});
    EXPECT_EQ(game->m_iState, CRotationAround_8::kExchanging);
    EXPECT_EQ(CountSound(*harness, "ra8_send"), 1);
    harness->frames(1);
    const float down = Item(1).position.y - 60, up = 110 - Item(0).position.y;
    EXPECT_GT(down, 0.0f);
    EXPECT_NEAR(down, up, 1e-3) << "both glide the same way at the same speed";
    EXPECT_EQ(game->m_iState, CRotationAround_8::kExchanging) << "the state waits for both";
    ASSERT_TRUE(RunWhileState(CRotationAround_8::kExchanging));
    EXPECT_EQ(Item(0).position, (engVector{150, 60}));
    EXPECT_EQ(Item(1).position, (engVector{150, 110}));
    EXPECT_EQ(game->m_iState, CRotationAround_8::kWaiting);
    EXPECT_FLOAT_EQ(Item(0).m_fAngle, 0.0f) << "the place's rest angle";

    // A place whose nearest slot faces another place sends nothing: the lower slot is nearest to
    // the lower place, but a third place lies nearer to that slot.
    RotorLayout three;
    three.items.push_back({{105, 190}, {105, 190}});
    ASSERT_TRUE(Make(three));
    Press({150, 240});
    harness->frames(2);
    EXPECT_EQ(game->m_iState, CRotationAround_8::kWaiting);
    EXPECT_EQ(Item(1).position, (engVector{150, 240}));
    EXPECT_EQ(CountSound(*harness, "ra8_send"), 0);
    Press({105, 190});
    EXPECT_EQ(game->m_iState, CRotationAround_8::kExchanging) << "the place the slot faces sends";
}

TEST_F(RotationAround8Test, TheSolvedRulesTargetsOrTheRotorRelativeRule) {
    // "Points" replace "need_position"; an item off every target shows image 1.
    RotorLayout listed;
    listed.items = {{{150, 60}, {0, 0}, 0, {{10, 10}, {150, 110}}}, {{150, 240}, {150, 240}}};
    ASSERT_TRUE(Make(listed));
    EXPECT_FALSE(game->CheckItems());
    EXPECT_EQ(Item(0).m_nImage, CRotationAround_8::kImageNormal);
    EXPECT_EQ(Item(1).m_nImage, CRotationAround_8::kImageOnTarget);
    Press({150, 60});
    ASSERT_TRUE(RunWhileState(CRotationAround_8::kExchanging));
    EXPECT_EQ(game->m_iState, CRotationAround_8::kSolved);
    harness->frames(1);
    EXPECT_TRUE(Completed());

    // The rotor-relative rule: items of id 1 to 5 right of the rotor in the row its parent mirrors,
    // the others left of it; without the rotor or the parent it answers false.
    struct Case {
        const char* what;
        int id, parent;
        engVector at;
        bool solved;
    };
    const std::vector<Case> cases = {
        {"id 2 right, parent row mirrored", 2, 1, {160, 150}, true},
        {"id 2 right, 20 exactly", 2, 1, {160, 170}, true},
        {"id 2 right, 21 off", 2, 1, {160, 171}, false},
        {"id 2 left", 2, 1, {149, 150}, false},
        {"id 2 without its parent", 2, 77, {160, 150}, false},
        {"id 9 left", 9, 0, {150, 300}, true},
        {"id 9 right", 9, 0, {151, 0}, false},
    };
    RotorLayout relative;
    relative.relative = true;
    relative.items = {{{150, 60}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make(relative));
        Item(0).id = c.id;
        Item(0).parent = c.parent;
        Item(0).position = c.at;
        // Parent 1 is the rotor at y 150: |y + 150 - 300| <= 20.
        EXPECT_EQ(game->CheckItems(), c.solved);
    }
    ASSERT_TRUE(Make(relative));
    Rotor().mutex = 0;
    Item(0).id = 9;
    Item(0).position = {0, 0};
    EXPECT_FALSE(game->CheckItems()) << "no rotor";
}

TEST_F(RotationAround8Test, TheStateTextIsEveryPositionAndAngleARestoreReassignsAndTheResetGoesHome) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*game->SaveState()),
              RotorText({{"150", "150", "0"}, {"150", "60", "0"}, {"150", "240", "1.57079637"}}));

    // A restore puts the items in the slots nearest to them and keeps the state value.
    EXPECT_TRUE(game->LoadState(RotorText({{"150", "150", "0"}, {"151", "111", "0"}, {"150", "240", "0"}}).c_str()));
    EXPECT_EQ(game->m_iState, CRotationAround_8::kWaiting);
    ASSERT_TRUE(game->FindSlotOfItem(&Item(0)));
    EXPECT_TRUE(game->FindSlotOfItem(&Item(0))->onRotor);
    harness->frames(1);
    EXPECT_EQ(Item(0).position, (engVector{150, 110})) << "a rotor slot holds its item on its place";
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));

    // A save in the middle of an exchange writes the item where it stands and the exchange goes on;
    // restored there, the item goes to the slot nearest to it.
    Press({150, 110});
    harness->frames(1);
    ASSERT_EQ(game->m_iState, CRotationAround_8::kExchanging);
    const engVector underway = Item(0).position;
    ASSERT_GT(underway.y, 60.0f);
    ASSERT_LT(underway.y, 110.0f);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(Item(0).position, underway);
    EXPECT_EQ(game->m_iState, CRotationAround_8::kExchanging);
    TSerializeEngVectorArray text;
    ASSERT_TRUE(LoadObjectFromXmlString(text, saved.texts[0].c_str()));
    ASSERT_GT(text.eng_vec_array.size(), 2u);
    EXPECT_NEAR(text.eng_vec_array[2].x, underway.x, 1e-3) << "item 0's position as it stood";
    EXPECT_NEAR(text.eng_vec_array[2].y, underway.y, 1e-3);
    game = dynamic_cast<CRotationAround_8*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_NEAR(Item(0).position.y, underway.y, 1e-3) << "restored where it stood";
    harness->frames(45);  // past the input gate
    EXPECT_EQ(Item(0).position, (engVector{150, 110})) << "the rotor slot nearest to it holds it";
    EXPECT_EQ(game->m_iState, CRotationAround_8::kWaiting);

    game->Reset();
    EXPECT_EQ(Item(0).position, (engVector{150, 60}));
    EXPECT_FLOAT_EQ(Item(1).m_fAngle, kHalfTurn / 2);
    EXPECT_EQ(game->m_iState, CRotationAround_8::kWaiting);
    EXPECT_FALSE(game->m_pMovingItem);
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RotationAround8Test, TheMovieIsDrawnUnderTheSpritesAndTheDebugDotsAreRed) {
    RotorLayout layout;
    layout.movie = "ra8_back";
    layout.dots = true;
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->m_pBackMovie) << "made from \"back_fx\"";
    IMoviePlayer* own = game->m_pBackMovie;
    SetHMarkingMovie probe;
    game->m_pBackMovie = &probe;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    game->m_pBackMovie = own;
    ASSERT_GE(draws.size(), 2u);
    EXPECT_TRUE(DrawnQuadAt({draws.front()}, 10, 300, 14, 304)) << "the movie first, at \"back_fx_pos\"";
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 300, 500, 400)) << "the rotor upright about its middle";
    bool red = false;
    for (const RecordedDraw& draw : draws)
        for (const Vertex& v : draw.vertices) red = red || v.col == 0xFFFF0000u;
    EXPECT_TRUE(red) << "\"CheckButtonNeed\" dots";

    RotorLayout plain;
    ASSERT_TRUE(Make(plain));
    EXPECT_FALSE(game->m_pBackMovie);
    bool anyRed = false;
    for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); }))
        for (const Vertex& v : draw.vertices) anyRed = anyRed || v.col == 0xFFFF0000u;
    EXPECT_FALSE(anyRed);
}

}  // namespace
