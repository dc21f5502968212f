// The flower discs (93) on the harness: a disc's turn with its linked disc and its petals, its speed
// and its exact end, the exchange of two petals and the tests that allow it, the curved exchange and
// the straight one it falls back to, a save during a turn (also under a dialog) and its restore, the
// reset, the two drawing layers, and a game derived from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/CollectFlower.h"
#include "minigames/bases/MiniGameBases.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/CollectFlowerFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"

namespace {

using namespace collect_flower_fixture;
using Edit = std::function<void(TWordsDesc&)>;
constexpr int kCollectFlowerType = 93;
constexpr float kPi = 3.1415927f;

class CollectFlowerTest : public ::testing::Test {
protected:
    // Runs before each test, so the registrations are repeated within one process. They come
    // before any Make, which asks the harness for a game by its type number.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
    }

    // A game in a harness of its own, past its input gate.
    CCollectFlower* Make(const Edit& edit = {}) {
        // The old harness is destroyed before the new one is built, so the two never exist side by
        // side. The game pointer is cleared first because it points into the old harness.
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        // On failure game stays null and the caller's ASSERT_TRUE ends the test before anything
        // reads it.
        if (!harness->make(kCollectFlowerType, Fixture(edit))) return nullptr;
        game = dynamic_cast<CCollectFlower*>(harness->game());
        // Until these frames have passed the game takes no input, and the clicks of a test would
        // be lost.
        harness->frames(50);
        return game;
    }
    // The reference points into the current game's sprite list, so it must not be kept across
    // another Make or a restore. An index past the end throws.
    TSpriteStates& At(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    void ClickScreen(const engVector& at) { harness->click(at.x, at.y); }
    // (70, 100) lies 30 left of disc 1's centre at (100, 100). Petal A points right at angle 0, so
    // the click meets the disc and not that petal.
    void ClickDisc1() { ClickScreen(OnScreen({70, 100})); }
    // Uses the petal's place and angle of this moment, so it still hits after a turn or an
    // exchange.
    void ClickPetal(int i) { ClickScreen(PetalPoint(At(i).position, At(i).m_fAngle)); }
    // Frames until the turn or exchange ends; false when it never did.
    bool Settle() {
        // The limit of 600 frames turns an animation that never ends into a failed test instead of
        // a hang.
        for (int i = 0; i < 600; ++i) {
            // Asked before the state is read: once solved, the harness may have moved on to
            // another game, and the old pointer must not be used then.
            if (harness->game() != game) return true;
            if (game->m_nGameState != CCollectFlower::kTurning && game->m_nGameState != CCollectFlower::kExchanging)
                return true;
            harness->frame();
        }
        return false;
    }
    int Count(const std::string& sound) { return CountSound(*harness, sound); }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    // Owned by the harness, and only valid until the harness is replaced or puts another game in
    // its place.
    CCollectFlower* game = nullptr;
};

TEST_F(CollectFlowerTest, ADiscTurnsOneStepWithItsLinkedDiscAndPetalsAndEndsOnItsTarget) {
    ASSERT_TRUE(Make());
    // A quarter turn a step, so first_angle counts quarters: petal B starts at 2 steps, which is
    // pi, and the fixed petal at 1 step, which is pi / 2.
    EXPECT_FLOAT_EQ(game->m_fStepAngle, kPi / 2);
    EXPECT_FLOAT_EQ(At(kPetalB).m_fAngle, kPi) << "on disc 2, two steps";
    EXPECT_FLOAT_EQ(At(kFixedPetal).m_fAngle, kPi / 2);
    EXPECT_EQ(At(kPetalA).position, (engVector{100, 100})) << "a petal stands on its disc";
    ClickDisc1();
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kTurning);
    EXPECT_EQ(Count("disc_press"), 1);
    harness->frame();
    EXPECT_GT(At(kDisc1).m_fAngle, 0.0f);
    // One frame is enough to see the directions: disc 1's angle grows while disc 2's falls below
    // 0. The angle is brought into range only at the end of the turn.
    EXPECT_LT(At(kDisc2).m_fAngle, 0.0f) << "linked the other way";
    EXPECT_FLOAT_EQ(At(kPetalA).m_fAngle, At(kDisc1).m_fAngle) << "its petal rides along";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle);
    EXPECT_FLOAT_EQ(At(kDisc1).m_fAngle, kPi / 2) << "exactly on its target";
    // From 0 a quarter back gives -pi / 2, and adding 2 pi gives 3 pi / 2.
    EXPECT_FLOAT_EQ(At(kDisc2).m_fAngle, 3 * kPi / 2) << "on its target, brought into [0, 2 pi)";
    EXPECT_FLOAT_EQ(At(kPetalA).m_fAngle, kPi / 2);
    // Each petal adds its disc's turn to its own start: the fixed petal goes from pi / 2 to pi on
    // disc 1, petal B from pi to pi / 2 on disc 2.
    EXPECT_FLOAT_EQ(At(kFixedPetal).m_fAngle, kPi);
    EXPECT_NEAR(At(kPetalB).m_fAngle, kPi / 2, 1e-5f);
}

TEST_F(CollectFlowerTest, WhileADiscTurnsClicksDoNothingButHoverLooksChange) {
    // At half a radian a second a quarter turn takes about three seconds, so the disc is still
    // turning throughout the few frames of this test.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.step = 0.5f; }));
    ClickDisc1();
    ASSERT_EQ(game->m_nGameState, CCollectFlower::kTurning);
    // Taken once. At this slow speed the petal hardly leaves the point during the move and the
    // click.
    const engVector onB = PetalPoint(At(kPetalB).position, At(kPetalB).m_fAngle);
    harness->move(onB.x, onB.y);
    EXPECT_EQ(At(kPetalB).m_nImage, CCollectFlower::kImageHover);
    EXPECT_EQ(CountSound(*harness, "petal_hover"), 1);
    harness->click(onB.x, onB.y);
    EXPECT_EQ(game->m_pSwapObject1, nullptr) << "no selection while the disc turns";
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kTurning);
    // A point away from the petals, so the hover look must go again even though the disc still
    // turns.
    harness->move(10, 10);
    EXPECT_EQ(At(kPetalB).m_nImage, CCollectFlower::kImageNormal);
}

TEST_F(CollectFlowerTest, TheTurnSpeedIsStepRadiansASecondOrOneWithout) {
    struct Case {
        float step;
        float perSecond;
    };
    // A slow step turns slowly; below 0, and below a ten-thousandth, a step reads as none.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.0f, 2.0f}, Case{-3.0f, 1.0f}, Case{0.0005f, 0.0005f},
                          Case{1e-9f, 1.0f}}) {
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.step = c.step; }));
        ClickDisc1();
        harness->frames(30);
        const float turned = At(kDisc1).m_fAngle;
        // 31 frames at 60 a second: the 30 above and one for the click. Speed 1 gives 0.52 rad and
        // speed 2 gives 1.03, both short of the 1.57 of the target, so the disc is measured in
        // mid-turn. The tolerance is a little over two frames of turning.
        EXPECT_NEAR(turned, c.perSecond * 31 / 60.0f, 0.04f * c.perSecond) << "step " << c.step;
    }
    // Far from 0, frames of a thousandth of a second at a step of 0.0002 no longer change the
    // angle: the turn ends on its target instead of never.
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        // A frame adds 0.0002 * 0.001 = 2e-7 rad. Near 3 pi / 2, about 4.71, neighbouring floats
        // are 4.8e-7 apart, so the sum rounds back to the old angle. The turn has to notice that
        // and finish, because waiting to reach the target would never end.
        d.step = 0.0002f;
        // Three quarters, so that the angle is large enough for the rounding. The next step leads
        // to a whole turn, which reads as 0.
        d.Sprites_Desc_States[kDisc1].first_angle = 3;
    }));
    ClickDisc1();
    harness->frames(3, 0.001f);
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle);
    EXPECT_FLOAT_EQ(At(kDisc1).m_fAngle, 0.0f) << "three steps on: a whole turn, brought to 0";
}

// "paint" is the petal's home disc and "sequence" the disc it stands on. Petal A starts with 2 and
// 1, petal B with 1 and 2, so a single exchange brings both home and solves the game.
TEST_F(CollectFlowerTest, TwoPetalsPointingAtEachOtherChangePlacesAndSolve) {
    ASSERT_TRUE(Make());
    ClickPetal(kPetalA);
    EXPECT_EQ(game->m_pSwapObject1, &At(kPetalA));
    EXPECT_EQ(At(kPetalA).m_nImage, CCollectFlower::kImageSelected);
    ClickPetal(kPetalB);
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kExchanging);
    EXPECT_EQ(Count("petal_press"), 2);
    EXPECT_EQ(Count("petal_swap"), 1) << "the exchange's loop";
    harness->frames(3);
    // Both petals move along the line between the discs, from x 100 and x 200, so petal A's x
    // grows.
    EXPECT_GT(At(kPetalA).position.x, 100.0f) << "toward the midpoint";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(At(kPetalA).paint, 2);
    EXPECT_EQ(At(kPetalA).sequence, 2);
    EXPECT_EQ(At(kPetalB).paint, 1);
    EXPECT_EQ(At(kPetalB).sequence, 1);
    // Compared exactly: the end of the exchange sets the place and does not leave it wherever the
    // last frame arrived.
    EXPECT_EQ(At(kPetalA).position, (engVector{200, 100}));
    EXPECT_EQ(At(kPetalB).position, (engVector{100, 100}));
    EXPECT_FLOAT_EQ(At(kPetalA).m_fTargetAngle, kPi) << "it takes the other's angle on its disc";
    EXPECT_FLOAT_EQ(At(kPetalB).m_fTargetAngle, 0.0f);
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kSolved);
    EXPECT_EQ(game->m_pSwapObject1, nullptr);
    harness->frame();
    // The order matters: the game is only read if the harness still has it.
    EXPECT_TRUE(harness->game() != game || game->completeFlag);
}

TEST_F(CollectFlowerTest, AnExchangeWithoutAUsableSpeedTakesTheDefaultOne) {
    // "coeff_swap" 0, below 0 or below a ten-thousandth: the speed 1, as "coeff_swap" 1 gives it; a
    // half takes twice as long.
    std::vector<int> frames;
    for (float speed : {1.0f, 0.0f, -2.0f, 1e-9f, 0.5f}) {
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.coeff_swap = speed; }));
        ClickPetal(kPetalA);
        ClickPetal(kPetalB);
        int taken = 0;
        // Counts the frames until the exchange leaves its state, up to 600, so a speed that never
        // finishes fails the check below.
        for (; taken < 600 && game->m_nGameState == CCollectFlower::kExchanging; ++taken) harness->frame();
        EXPECT_LT(taken, 600) << speed;
        frames.push_back(taken);
    }
    // The first four speeds, 1, 0, -2 and 1e-9, must take the same number of frames, since the
    // last three fall back to 1.
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 4), std::vector<int>(4, frames.front()));
    // An exchange ends on a whole frame, so half the speed gives twice the frames only roughly.
    EXPECT_NEAR(frames[4], 2 * frames.front(), 4) << "at half the speed";
}

TEST_F(CollectFlowerTest, PetalsThatDoNotFaceEachOtherCloseEnoughKeepTheirPlaces) {
    struct Case {
        const char* what;
        Edit edit;
    };
    // Each case breaks one condition of a pair that would otherwise be exchanged. The discs are
    // 100 apart, so a limit of 99 is just too small. In the last case the angles are pi and 0,
    // opposite as in a good pair, but each petal points away from the other: opposite angles alone
    // are not enough.
    const Case cases[] = {
        {"too far apart", [](TWordsDesc& d) { d.divide_max_lim = 99; }},
        {"pointing the same way", [](TWordsDesc& d) { d.Sprites_Desc_States[kPetalB].first_angle = 0; }},
        {"pointing away", [](TWordsDesc& d) {
             d.Sprites_Desc_States[kPetalA].first_angle = 2;
             d.Sprites_Desc_States[kPetalB].first_angle = 0;
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make(c.edit));
        ClickPetal(kPetalA);
        ClickPetal(kPetalB);
        // A refused pair also drops the selection, so the next click on a petal starts a new
        // choice.
        EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle) << c.what;
        EXPECT_EQ(game->m_pSwapObject1, nullptr) << c.what;
        EXPECT_EQ(At(kPetalA).m_nImage, CCollectFlower::kImageNormal) << c.what;
        EXPECT_EQ(At(kPetalA).sequence, 1) << c.what;
    }
    ASSERT_TRUE(Make());
    ClickPetal(kPetalA);
    ClickPetal(kPetalA);
    EXPECT_EQ(game->m_pSwapObject1, nullptr) << "the same petal twice";
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle);
    ClickPetal(kPetalA);
    ClickDisc1();
    EXPECT_EQ(game->m_pSwapObject1, nullptr) << "a disc's click drops the selection";
    EXPECT_EQ(At(kPetalA).m_nImage, CCollectFlower::kImageNormal);
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kTurning);
}

// The test takes the angle's fraction of a quarter turn, and the window is wider after an axis
// than before it. 0.15 / 1.571 = 0.095 passes and 0.17 / 1.571 = 0.108 does not. Before the axis,
// 0.01 rad short gives 0.9936 and passes, while 0.02 short gives 0.987 and does not.
TEST_F(CollectFlowerTest, TheFirstPetalMustPointAlongAnAxis) {
    struct Case {
        float angle;
        bool along;
    };
    // A tenth of a quarter turn past an axis is 0.157 rad; 0.01 rad before one is a fraction of 0.9936.
    for (const Case& c : {Case{0.15f, true}, Case{0.17f, false}, Case{kPi / 2 - 0.01f, true},
                          Case{kPi / 2 - 0.02f, false}, Case{kPi + 0.15f, true}, Case{0.0f, true}})
        EXPECT_EQ(CCollectFlower::PointsAlongAxis(c.angle), c.along) << c.angle;
    ASSERT_TRUE(Make());
    for (const Case& c : {Case{0.15f, true}, Case{0.17f, false}}) {
        // Both petals are tilted by the same amount, so they still point in opposite directions,
        // and the result depends on the axis test alone.
        At(kPetalA).m_fAngle = c.angle;
        At(kPetalB).m_fAngle = kPi + c.angle;
        EXPECT_EQ(game->PassesExchangeTest(At(kPetalA), At(kPetalB)), c.along) << c.angle;
    }
}

TEST_F(CollectFlowerTest, ACurvedExchangeFollowsItsPathsAndWithoutThemGoesStraight) {
    // Adds one record for each direction after the real sprites. icon_position holds the pair of
    // discs, (1, 2) there and (2, 1) back, and Points the two points the curve is drawn toward: y
    // 20 on the way there and y 180 on the way back, so the petals pass on opposite sides.
    auto curves = [](TWordsDesc& d) {
        d.blink_mg_objects_particle = true;
        d.states_interpolation_speed = 0.05f;
        TSpriteStates forth, back;
        forth.icon_position = {1, 2};
        forth.Points = {{120, 20}, {180, 20}};
        back.icon_position = {2, 1};
        back.Points = {{120, 180}, {180, 180}};
        d.Sprites_Desc_States.push_back(forth);
        d.Sprites_Desc_States.push_back(back);
    };
    ASSERT_TRUE(Make(curves));
    ClickPetal(kPetalA);
    ClickPetal(kPetalB);
    ASSERT_TRUE(game->m_bCurveSwap);
    ASSERT_EQ(game->m_vPath1.size(), 5u);
    harness->frames(8);
    // A straight exchange would keep y at 100 for both petals, so the distance from 100 shows
    // which kind is running.
    EXPECT_LT(At(kPetalA).position.y, 90.0f) << "above the straight line, along the curve";
    EXPECT_GT(At(kPetalB).position.y, 110.0f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(At(kPetalA).position, (engVector{200, 100}));
    EXPECT_EQ(At(kPetalA).sequence, 2);
    // The paths are emptied at the end, so nothing of this exchange is left for the next one.
    EXPECT_TRUE(game->m_vPath1.empty());
    // A record of the pair with one point gives the curve (0, 0) for the point it lacks.
    ASSERT_TRUE(Make([&](TWordsDesc& d) {
        curves(d);
        // The two records were added last, so the one before the last is the way there. It loses
        // its second point and keeps (120, 20).
        d.Sprites_Desc_States[d.Sprites_Desc_States.size() - 2].Points.pop_back();
    }));
    ClickPetal(kPetalA);
    ClickPetal(kPetalB);
    ASSERT_TRUE(game->m_bCurveSwap);
    // The record's points stand at indexes 1 and 2 of the path. The missing one reads as (0, 0)
    // and bends the curve, but the petal still ends exactly on its disc.
    EXPECT_EQ(game->m_vPath1[1], (engVector{120, 20}));
    EXPECT_EQ(game->m_vPath1[2], (engVector{0, 0}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(At(kPetalA).position, (engVector{200, 100}));

    // A curve needs the records of both directions and a speed above 0. The first case lacks the
    // way back, the second has speed 0. Either one sends both petals along the straight line, and
    // the exchange still finishes.
    for (const Edit& broken : {Edit([&](TWordsDesc& d) {
                                   curves(d);
                                   d.Sprites_Desc_States.pop_back();
                               }),
                               Edit([&](TWordsDesc& d) {
                                   curves(d);
                                   d.states_interpolation_speed = 0;
                               })}) {
        ASSERT_TRUE(Make(broken));
        ClickPetal(kPetalA);
        ClickPetal(kPetalB);
        EXPECT_FALSE(game->m_bCurveSwap);
        harness->frames(8);
        EXPECT_FLOAT_EQ(At(kPetalA).position.y, 100.0f) << "straight";
        ASSERT_TRUE(Settle());
        EXPECT_EQ(At(kPetalA).position, (engVector{200, 100}));
    }
}

TEST_F(CollectFlowerTest, TheStateHoldsTheAnglesTheDiscsAndThePlaceOfEverySprite) {
    ASSERT_TRUE(Make());
    // Per sprite: (angle, second angle), ("paint", "sequence"), place.
    const char* const rows[][6] = {{"0", "0", "0", "0", "100", "100"},
                                   {"0", "0", "0", "0", "200", "100"},
                                   {"0", "0", "2", "1", "100", "100"},
                                   {"3.14159274", "3.14159274", "1", "2", "200", "100"},
                                   {"1.57079637", "1.57079637", "1", "1", "100", "100"}};
    // Five sprites with three vectors each give the size 15.
    std::string golden = "<Serialize><eng_vec_array size=\"15\">";
    for (const auto& row : rows)
        golden += PointXml(row[0], row[1]) + PointXml(row[2], row[3]) + PointXml(row[4], row[5]);
    EXPECT_EQ(RawStateText(*game->SaveState()), golden + "</eng_vec_array></Serialize>");
}

TEST_F(CollectFlowerTest, ASaveDuringATurnStoresItFinishedEvenUnderADialog) {
    ASSERT_TRUE(Make());
    ClickDisc1();
    harness->frame();
    // With a dialog up before the save, the test shows that SaveState finishes the turn by itself
    // and does not wait for further frames.
    harness->showModal();
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    // Saving changes the running game too: the turn is over in the game and not just in the text.
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle);
    EXPECT_FLOAT_EQ(At(kDisc1).m_fAngle, kPi / 2);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text->c_str()));
    const pugi::xml_node array = doc.child("Serialize").child("eng_vec_array");
    EXPECT_STREQ(array.attribute("size").value(), "15") << "three vectors a sprite";
    std::vector<engVector> values;
    for (pugi::xml_node v : array.children("eng_vector"))
        values.push_back({v.attribute("x").as_float(), v.attribute("y").as_float()});
    // Stops the test before the fixed indexes below could run past the end.
    ASSERT_EQ(values.size(), 15u);
    EXPECT_NEAR(values[0].x, kPi / 2, 1e-5f) << "disc 1's angle";
    EXPECT_NEAR(values[0].y, kPi / 2, 1e-5f) << "and its target";
    // Petal B is sprite 3, so its vectors start at 3 * 3 = 9: the angles at 9, the (paint,
    // sequence) pair at 10 and the place at 11.
    EXPECT_EQ(values[10], (engVector{1, 2})) << "petal B's (paint, sequence)";
    EXPECT_EQ(values[11], (engVector{200, 100})) << "petal B's place";
    harness->closeModal();

    const MiniGameTexts saved = harness->save();
    // The restore gives back a game that takes the place of the old one, so the pointer is renewed
    // before At is used again.
    game = dynamic_cast<CCollectFlower*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_FLOAT_EQ(At(kDisc1).m_fAngle, kPi / 2);
    EXPECT_FLOAT_EQ(At(kPetalA).m_fAngle, kPi / 2) << "the petals placed on their restored discs";
    harness->frame();
    // Saving the restored game must give the same texts, which shows that nothing was lost or
    // changed on the way.
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(CollectFlowerTest, ARestoreFillsTheSpritesInOrderAndABadTextChangesNothing) {
    ASSERT_TRUE(Make());
    // No text, a text that is no XML, and a text with another kind of array. Each must be refused
    // before any sprite is touched.
    for (const char* bad : {static_cast<const char*>(nullptr), "garbage", "<Serialize><int_array size=\"1\"/>"})
        EXPECT_FALSE(game->LoadState(bad));
    EXPECT_FLOAT_EQ(At(kDisc1).m_fAngle, 0.0f);
    // Four vectors: three fill disc 1 and the fourth gives disc 2 its angles, after which the text
    // ends. In the second vector 1e30 does not fit a whole number, and the pair is left out
    // together: sequence stays 0 although its own 3 would fit.
    const std::string partial =
        "<Serialize><eng_vec_array size=\"4\"><eng_vector x=\"1\" y=\"1\"><x>1</x><y>1</y></eng_vector>"
        "<eng_vector x=\"1e30\" y=\"3\"><x>1e30</x><y>3</y></eng_vector>"
        "<eng_vector x=\"10\" y=\"20\"><x>10</x><y>20</y></eng_vector>"
        "<eng_vector x=\"2\" y=\"2\"><x>2</x><y>2</y></eng_vector></eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(partial.c_str()));
    EXPECT_FLOAT_EQ(At(kDisc1).m_fAngle, 1.0f);
    EXPECT_EQ(At(kDisc1).sequence, 0) << "no number keeps the value";
    EXPECT_EQ(At(kDisc1).position, (engVector{10, 20}));
    EXPECT_FLOAT_EQ(At(kDisc2).m_fAngle, 2.0f) << "the next sprite's first vector";
    EXPECT_EQ(At(kDisc2).position, (engVector{200, 100})) << "no more vectors";
    EXPECT_FLOAT_EQ(At(kPetalA).m_fAngle, 1.0f) << "the petals follow their discs";

    // A restored angle far out is taken within a turn, so that a turn from it still ends.
    ASSERT_TRUE(Make());
    // Near 10000000 neighbouring floats are 1 apart, so a frame's small step would be rounded away
    // and the turn could not move.
    const std::string far = "<Serialize><eng_vec_array size=\"1\">" + PointXml("10000000", "-10000000") +
                            "</eng_vec_array></Serialize>";
    ASSERT_TRUE(game->LoadState(far.c_str()));
    EXPECT_NEAR(At(kDisc1).m_fAngle, std::fmod(1.0e7f, 2 * kPi), 1e-3f);
    // fmod keeps the sign, so a negative target stays negative, between -2 pi and 0. It is not
    // moved into the positive range here.
    EXPECT_NEAR(At(kDisc1).m_fTargetAngle, std::fmod(-1.0e7f, 2 * kPi), 1e-3f);
    ClickDisc1();
    ASSERT_EQ(game->m_nGameState, CCollectFlower::kTurning);
    EXPECT_TRUE(Settle()) << "the turn ends";

    // A text of every petal home restores the game solved.
    ASSERT_TRUE(Make());
    // Exchanges the discs and places of the two petals by hand, so that "sequence" equals "paint"
    // for both, and saves that as the text.
    std::swap(At(kPetalA).sequence, At(kPetalB).sequence);
    std::swap(At(kPetalA).position, At(kPetalB).position);
    const std::string home = *game->SaveState();
    ASSERT_TRUE(Make());
    // The new game starts unsolved, so the solved state below can only come from the text.
    // LoadState itself sets it, without a move or a frame.
    ASSERT_FALSE(game->CheckSolved());
    ASSERT_TRUE(game->LoadState(home.c_str()));
    EXPECT_TRUE(game->CheckSolved());
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kSolved);
}

TEST_F(CollectFlowerTest, ResetBringsEveryPetalBackToItsStartDisc) {
    // With home disc 1, petal A is not home after the exchange. The game therefore stays unsolved
    // and still accepts the turn that follows.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[kPetalA].paint = 1; }));
    ClickPetal(kPetalA);
    ClickPetal(kPetalB);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(At(kPetalA).sequence, 2);
    // Changes the disc's angle as well, so Reset has both moved petals and a turned disc to bring
    // back.
    ClickDisc1();
    ASSERT_TRUE(Settle());
    game->Reset();
    EXPECT_EQ(At(kPetalA).sequence, 1);
    EXPECT_EQ(At(kPetalB).sequence, 2);
    EXPECT_EQ(At(kPetalA).position, (engVector{100, 100}));
    EXPECT_FLOAT_EQ(At(kDisc1).m_fAngle, 0.0f);
    // Reset puts back the angle but not the target, so the two differ here: 0 and pi / 2. Code
    // that reads the target of an idle disc must allow for that.
    EXPECT_FLOAT_EQ(At(kDisc1).m_fTargetAngle, kPi / 2) << "a disc keeps the target of its last turn";
    EXPECT_FLOAT_EQ(At(kPetalA).m_fAngle, 0.0f);
    EXPECT_FLOAT_EQ(At(kPetalB).m_fAngle, kPi);
    EXPECT_EQ(game->m_nGameState, CCollectFlower::kIdle);
}

TEST_F(CollectFlowerTest, SpritesAboveTheInterfaceAreDrawnOnlyThere) {
    // Only disc 2 is raised. Both discs use the same picture, so each pass must draw it exactly
    // once.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[kDisc2].render_up = true; }));
    Sprite* disc = game->GetResourceSprite("flower_disc");
    ASSERT_TRUE(disc);
    auto discsDrawn = [&](const std::function<void()>& draw) {
        int n = 0;
        // Draws are told apart by texture, and one draw may hold several sprites. A sprite is four
        // vertices, so the vertices divided by 4 give the number of discs.
        for (const RecordedDraw& d : harness->drawn(draw))
            if (d.call.handle == disc->quad.tex) n += static_cast<int>(d.vertices.size() / 4);
        return n;
    };
    EXPECT_EQ(discsDrawn([&] { game->Render(); }), 1) << "disc 1 alone in the field";
    const std::vector<RecordedDraw> field = harness->drawn([&] { game->Render(); });
    // The disc's place (100, 100) is (400, 300) on the screen, and the quad reaches 40 from there
    // to each side.
    EXPECT_TRUE(DrawnQuadAt(field, 360, 260, 440, 340)) << "disc 1 centred on its place";
    EXPECT_EQ(discsDrawn([&] { game->RenderInterface(); }), 1) << "disc 2 above the interface";
}

// A variant with its own solved test, as the derived games have: the base's turn asks it.
class AllDiscsHomeGame : public CCollectFlower {
public:
    // Solved when each disc stands a quarter turn from 0, within 1e-4. The petals are not looked
    // at, so the base's test would give another answer. The call is counted before any return, so
    // refused checks count too.
    bool CheckSolved() override {
        ++asked;
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (IsDisc(&sprite) && std::fabs(sprite.m_fAngle - kPi / 2) > 1e-4f) return false;
        return true;
    }
    int asked = 0;
};

TEST_F(CollectFlowerTest, ADerivedGameReachesTheTurnWithItsOwnSolvedTest) {
    // Without its Points disc 1 turns alone, and disc 2 keeps the angle set below. The derived
    // game gets this edit through the description it is loaded from.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[kDisc1].Points.clear(); }));
    AllDiscsHomeGame derived;
    ASSERT_TRUE(derived.InitFromDescription(template_fixture::kDescribedPath));
    std::vector<TSpriteStates>& sprites = derived.words.Sprites_Desc_States;
    sprites[kDisc2].m_fAngle = kPi / 2;
    // Starts the turn by hand, as there is no harness to click in: the disc that turns, its
    // target, then the state. The pointer leads into the sprite list, which must not change its
    // size while the turn runs.
    derived.m_pDragObject = &sprites[kDisc1];
    sprites[kDisc1].m_fTargetAngle = derived.m_fStepAngle;
    derived.m_nGameState = CCollectFlower::kTurning;
    // At most 100 steps of 0.05 s, so a turn that never ends leaves the loop and fails the checks
    // below.
    for (int i = 0; i < 100 && derived.m_nGameState == CCollectFlower::kTurning; ++i) derived.StepAnimation(0.05f);
    // The count runs from construction, so loading the description did not ask either, and none of
    // the steps before the last one did.
    EXPECT_EQ(derived.asked, 1) << "once, at the turn's end";
    EXPECT_EQ(derived.m_nGameState, CCollectFlower::kSolved);
    derived.Reset();
    // Reset leaves the solved state without asking the solved test again.
    EXPECT_EQ(derived.m_nGameState, CCollectFlower::kIdle);
    EXPECT_FLOAT_EQ(sprites[kDisc1].m_fAngle, 0.0f);
}

}  // namespace
