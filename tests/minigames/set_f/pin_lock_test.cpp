// The pin-ring lock (258) on the harness: a turn moves a ring's first value to its end and n turns
// give the start row; the try stands the rings at their test places, brings them back and opens or
// plays the lose sound; the comparison over the shorter length; clicks during the try; turns of an
// empty row or of no ring; the pins drawn at their pitch without the field origin; the empty state
// text and the reset.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "minigames/set_f/CombinationLock10.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kPinLockType = 258;
using PinLockTest = SetFTest<CCombinationLock_10>;

TEST_F(PinLockTest, ATurnThenTheTryStandsTheRingAtItsTestPlaceBringsItBackAndOpens) {
    ASSERT_TRUE(Make(kPinLockType, set_f_fixture::PinLockDescription()));
    EXPECT_EQ(Sprite(0).m_vInts, (std::vector<int>{1, 0, 0})) << "the code without its blanks";
    Click({0, 100});
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    Click({40, 100});
    EXPECT_EQ(game->m_nPhase, CCombinationLock_10::kPhaseTrying);
    EXPECT_EQ(Sprite(2).m_nImage, CCombinationLock_10::kImagePressed);
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0})) << "before the pause";
    harness->frames(14);  // past 0.25 s
    EXPECT_EQ(Sprite(0).position, (engVector{0, 40}));
    EXPECT_FALSE(Completed());
    int frames = 0;  // to the verdict, past 0.5 s
    while (!Closed() && !game->completeFlag && frames < 30) harness->frame(), ++frames;
    ASSERT_FALSE(Closed());
    EXPECT_NEAR(frames, 15, 1);
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(Sprite(2).m_nImage, CCombinationLock_10::kImageNormal);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PinLockTest, AWrongTryPlaysTheLoseSoundAndPlayGoesOnAClickDuringTheTryDoesNothing) {
    ASSERT_TRUE(Make(kPinLockType, set_f_fixture::PinLockDescription()));
    Click({40, 100});
    Click({0, 100});  // during the try: no turn
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(CountSound(*harness, "f_press"), 1) << "the check button's sound alone";
    harness->frames(40);
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    EXPECT_EQ(game->m_nPhase, CCombinationLock_10::kPhasePlay);
    EXPECT_EQ(game->m_fCheckTime, 0.0f);
    EXPECT_FALSE(Completed());
    Click({0, 100});
    Click({40, 100});
    harness->frames(40);
    EXPECT_TRUE(Completed());
}

TEST_F(PinLockTest, TheCodeIsComparedOverTheShorterLength) {
    ASSERT_TRUE(Make(kPinLockType, set_f_fixture::PinLockDescription()));
    struct Case {
        std::vector<int> row, code;
        bool open;
    };
    for (const Case& c : {Case{{1, 0, 0, 5}, {1, 0, 0}, true}, Case{{1}, {1, 0}, true}, Case{{0}, {1, 0}, false},
                          Case{{1, 0, 1}, {1, 0, 0}, false}, Case{{}, {1}, true}, Case{{4, 4}, {}, true}}) {
        Sprite(0).vector_int = c.row;
        Sprite(0).m_vInts = c.code;
        EXPECT_EQ(game->IsCodeOpen(), c.open) << c.row.size() << " values, code of " << c.code.size();
    }
}

TEST_F(PinLockTest, NTurnsGiveTheStartRowAndTurnsOfAnEmptyRowOrNoRingDoNothing) {
    TWordsDesc description = set_f_fixture::PinLockDescription();
    description.Sprites_Desc_States[0].vector_int = {3, 0, 2, 7};
    ASSERT_TRUE(Make(kPinLockType, description));
    for (int i = 0; i < 4; ++i) Click({0, 100});
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{3, 0, 2, 7}));
    for (int parent : {0, 5}) {  // an empty row; a sprite that is no ring
        description = set_f_fixture::PinLockDescription();
        description.Sprites_Desc_States[0].vector_int.clear();
        description.Sprites_Desc_States[1].parent = parent == 0 ? 1 : 10;
        ASSERT_TRUE(Make(kPinLockType, description));
        Click({0, 100});
        EXPECT_TRUE(Sprite(0).vector_int.empty());
        EXPECT_EQ(CountSound(*harness, "f_press"), 0) << parent;
    }
}

TEST_F(PinLockTest, PinsAreDrawnAtTheirPitchFromTheRingsPlaceWithoutTheFieldOrigin) {
    TWordsDesc description = set_f_fixture::PinLockDescription();
    description.Sprites_Desc_States[0].position = {20, 30};
    ASSERT_TRUE(Make(kPinLockType, description));
    ::Sprite* pin = game->GetResourceSprite("f_pin");
    ASSERT_NE(pin, nullptr);
    auto pinAt = [&](float x, float y) {
        std::vector<RecordedDraw> draws;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == pin->GetTexture()) draws.push_back(draw);
        return DrawnQuadAt(draws, x, y, x + 4, y + 12);
    };
    // The places of the pins drawn in the last frame (a place drawn again counts once).
    auto pinPlaces = [&] {
        std::set<std::pair<float, float>> places;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == pin->GetTexture())
                for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) places.insert({draw.vertices[q].x, draw.vertices[q].y});
        return places.size();
    };
    harness->frame();
    EXPECT_EQ(pinPlaces(), 1u);
    EXPECT_TRUE(pinAt(28, 30)) << "value 1 at row place 1";
    Click({0, 100});  // the turn button's place is its own, not relative to its ring
    harness->frame();
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(pinAt(20, 30));
    EXPECT_FALSE(pinAt(28, 30));
    // The first "max_count" values that are not 0 get pins, the 0s between them counting for nothing;
    // with "max_count" 0 or 1 only the first.
    struct Case {
        int most;
        std::vector<int> row;
        std::vector<float> xs;  // the pins' places
    };
    for (const Case& c : {Case{0, {1, 1, 1}, {20}}, Case{1, {1, 1, 1}, {20}}, Case{2, {1, 1, 1}, {20, 28}},
                          Case{2, {0, 1, 0, 1, 1}, {28, 44}}, Case{9, {0, 1, 0}, {28}}}) {
        SCOPED_TRACE(c.most);
        description.max_count = c.most;
        description.Sprites_Desc_States[0].vector_int = c.row;
        ASSERT_TRUE(Make(kPinLockType, description));
        pin = game->GetResourceSprite("f_pin");
        harness->frame();
        EXPECT_EQ(pinPlaces(), c.xs.size());
        for (float x : c.xs) EXPECT_TRUE(pinAt(x, 30)) << x;
    }
}

TEST_F(PinLockTest, SavesTheEmptyListRefusesRestoresAndTheResetGivesTheStartRowsBack) {
    ASSERT_TRUE(Make(kPinLockType, set_f_fixture::PinLockDescription()));
    Click({0, 100});
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CCombinationLock_10*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{0, 1, 0})) << "starts again";
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    Click({0, 100});
    Click({40, 100});
    harness->frames(20);
    game->Reset();
    EXPECT_EQ(Sprite(0).vector_int, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_nPhase, CCombinationLock_10::kPhasePlay);
}

TEST_F(PinLockTest, AResetLeavesThePointedButtonRememberedSoItsLookGoesBackWhenThePointerLeaves) {
    ASSERT_TRUE(Make(kPinLockType, set_f_fixture::PinLockDescription()));
    EXPECT_EQ(LookAfterResetAndLeave(2, {40, 100}), CCombinationLock_10::kImageNormal);
}

}  // namespace
