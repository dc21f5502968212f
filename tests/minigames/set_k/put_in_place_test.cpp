// Pieces moved across a graph of places (71) on the harness: a picked piece lights the free places
// reachable through free places, a second click on it drops it; the counter threshold of "step" 0
// solves every finished move, colour mode without targets never; a "rotate" piece turns the others,
// wrapping; variants advance after a paused walk; a save during a walk stores its end; the angle
// mode; a walk without "steam_time" ends at once; the skip walks each piece to its colour's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_k/GamePutInPlace.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kPutPieceA;
using set_k_fixture::kPutPieceB;
using set_k_fixture::PlaceAt;
constexpr int kPutType = 71;
constexpr float kPutQuarter = 1.5707963705062866f;

class PutInPlaceTest : public SetKGameTest<CGamePutInPlace> {
protected:
    CGamePutInPlace* MakeBoard(const set_k_fixture::Edit& edit = {}) {
        return Make(kPutType, set_k_fixture::PutInPlaceFixture(edit));
    }
    void ClickPlace(int number) { Click(PlaceAt(number)); }
    std::vector<bool> Lit() {
        std::vector<bool> lit;
        for (int i = 0; i < 5; ++i) lit.push_back(Sprite(i).visible);
        return lit;
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }
};

TEST_F(PutInPlaceTest, APickedPieceLightsTheFreePlacesItReachesAndASecondClickDropsIt) {
    ASSERT_TRUE(MakeBoard());
    ClickPlace(1);
    EXPECT_EQ(game->m_nState, CGamePutInPlace::kHeld);
    EXPECT_EQ(CountSound(*harness, "pp_pick"), 1);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, true, true, true, false})) << "place 5 is taken by piece B";
    ClickPlace(1);
    EXPECT_EQ(game->m_nState, CGamePutInPlace::kIdle) << "dropped without a move";
    EXPECT_EQ(Sprite(kPutPieceA).position, PlaceAt(1));
    EXPECT_EQ(Lit(), (std::vector<bool>(5, false)));
    EXPECT_FALSE(Completed());
    ClickPlace(1);
    ClickPlace(3);
    EXPECT_EQ(Sprite(kPutPieceA).position, PlaceAt(3));
    EXPECT_EQ(CountSound(*harness, "pp_drop"), 1);
    EXPECT_FALSE(Completed()) << "piece A on a place of another angle";
    ClickPlace(3);
    ClickPlace(4);
    EXPECT_TRUE(Completed()) << "both pieces on places of their angle";
}

TEST_F(PutInPlaceTest, AResetBuildsTheImagesAgainAsAtTheStart) {
    // A counter tile shows the first entry of its list at the start; a reset shows image 1 and then
    // builds the lists again, so the tile shows that first entry again.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        TSpriteStates tile;
        tile.id = 20;
        tile.mutex = 2000;
        tile.position = {300, 0};
        tile.States = {"pp_place_hover", "pp_piece_match", "pp_piece_held"};
        d.Sprites_Desc_States.push_back(tile);
    }));
    TSpriteStates& tile = game->words.Sprites_Desc_States.back();
    class Sprite* const first = tile.m_vImages[TSpriteStates::kStatesList].at(0);
    ASSERT_NE(first, tile.m_vImages[TSpriteStates::kStatesList].at(1));
    harness->reset();
    EXPECT_EQ(tile.m_vImages[TSpriteStates::kStatesList].at(0), first);
    EXPECT_EQ(tile.m_nImage, 1);
    // The wait of 700 ms starts again.
    ClickPlace(1);
    EXPECT_EQ(game->m_nState, CGamePutInPlace::kIdle) << "a click within 700 ms of the reset";
}

TEST_F(PutInPlaceTest, TheSolutionTestsByMode) {
    struct Case {
        const char* name;
        set_k_fixture::Edit edit;
        bool solvedAfterAMove;
    };
    const std::vector<Case> cases = {
        {"step 0: every finished move solves", [](TWordsDesc& d) { d.step = 0; }, true},
        {"colour mode without targets never", [](TWordsDesc& d) { d.step = 0, d.back_translate_5 = "on"; }, false},
        {"variant mode: piece A's variant, 1 before the move and 2 after it, names place 2",
         [](TWordsDesc& d) {
             d.type_no_demo = true;
             d.Sprites_Desc_States[kPutPieceA].parent = 1;
             d.Sprites_Desc_States[kPutPieceB].parent = 99;
         },
         true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeBoard(c.edit)) << c.name;
        ClickPlace(1);
        ClickPlace(2);
        EXPECT_EQ(Completed(), c.solvedAfterAMove) << c.name;
    }
}

TEST_F(PutInPlaceTest, ARotatingPieceTurnsTheOthersAQuarterWrapping) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.Sprites_Desc_States[kPutPieceA].rotate = 1;
        d.Sprites_Desc_States[kPutPieceB].first_angle = 270;
    }));
    const float start = Sprite(kPutPieceB).m_fAngle;
    ClickPlace(1);
    ClickPlace(1);
    EXPECT_EQ(Sprite(kPutPieceB).m_fAngle, start) << "a drop without a move turns nothing";
    ClickPlace(1);
    ClickPlace(2);
    EXPECT_NEAR(Sprite(kPutPieceB).m_fAngle, start + kPutQuarter - 6.2831855f, 1e-5f) << "270 + 90 wraps to 0";
    EXPECT_EQ(Sprite(kPutPieceA).m_fAngle, 0.0f) << "the mover keeps its angle";
}

TEST_F(PutInPlaceTest, AWalkGoesPlaceByPlaceThePauseAdvancesVariantsAndASaveStoresItsEnd) {
    auto walking = [](TWordsDesc& d) {
        d.blink_mg_objects_particle = true;
        d.steam_time = 0.3f;  // 100 units a second
        d.wait_press_demo = 0.5f;
        TSpriteStates& a = d.Sprites_Desc_States[kPutPieceA];
        a.sequence = 2;
        a.parent = 1;
        a.States = {"pp_piece", "pp_piece", "pp_piece_held", "pp_piece_match", "pp_piece_match_hover"};
    };
    ASSERT_TRUE(MakeBoard(walking));
    ClickPlace(1);
    ClickPlace(3);
    EXPECT_EQ(game->m_nState, CGamePutInPlace::kWalking);
    EXPECT_EQ(Sprite(kPutPieceA).position, PlaceAt(1)) << "it walks, it does not jump";
    harness->frames(15);  // a quarter second: 25 units toward place 2
    EXPECT_NEAR(Sprite(kPutPieceA).position.x, 25.0f, 1.0f);
    const std::string saved = State();
    EXPECT_NE(saved.find(PointXml("100", "0")), std::string::npos) << "the save finishes the walk: " << saved;
    EXPECT_EQ(Sprite(kPutPieceA).position, PlaceAt(3));
    EXPECT_EQ(Sprite(kPutPieceA).brush, 2) << "the pause ran out in the save and advanced the variant";

    // Without the save: the pause advances the variants after the walk, "type_no_demo" off.
    ASSERT_TRUE(MakeBoard(walking));
    ClickPlace(1);
    ClickPlace(2);
    harness->frames(40);
    EXPECT_EQ(game->m_nState, CGamePutInPlace::kPause);
    EXPECT_EQ(Sprite(kPutPieceA).brush, 1);
    harness->frames(40);
    EXPECT_EQ(game->m_nState, CGamePutInPlace::kIdle);
    EXPECT_EQ(Sprite(kPutPieceA).brush, 2);

    // No walking speed: the walk ends on its place at once, with one log line.
    ASSERT_TRUE(MakeBoard([&](TWordsDesc& d) {
        walking(d);
        d.steam_time = 0;
        d.wait_press_demo = 0;
    }));
    ClickPlace(1);
    ClickPlace(3);
    harness->frames(3);
    EXPECT_EQ(Sprite(kPutPieceA).position, PlaceAt(3));
    EXPECT_EQ(game->m_nState, CGamePutInPlace::kIdle);
}

// At the end of a walk every piece gets the effect "user_particle1", started where the piece stands
// on the screen (the field origin plus its place).
TEST_F(PutInPlaceTest, TheWalksEndEffectStartsAtEachPieceWhereItIsDrawn) {
    MiniGameFixture f = set_k_fixture::PutInPlaceFixture([](TWordsDesc& d) {
        d.blink_mg_objects_particle = true;
        d.steam_time = 0.3f;
        d.user_particle1 = "pp_spark";
    });
    f.emitters = {"pp_spark"};
    ASSERT_TRUE(Make(kPutType, f));
    ClickPlace(1);
    ClickPlace(3);
    for (int i = 0; i < 120 && game->m_nState != CGamePutInPlace::kIdle; ++i) harness->frame();
    ASSERT_EQ(game->m_nState, CGamePutInPlace::kIdle);
    ASSERT_EQ(game->m_vEmitters.size(), 2u) << "one effect a piece";
    const engVector origin{set_k_fixture::kOriginX, set_k_fixture::kOriginY};
    IParticleService& particles = *GetMediaServices().particles;
    for (size_t i = 0; i < 2; ++i) {
        engVector at;
        ASSERT_TRUE(particles.GetEmitterPosition(game->m_vEmitters[i], &at));
        const int piece = i == 0 ? kPutPieceA : kPutPieceB;
        EXPECT_EQ(at, origin + Sprite(piece).position) << "piece " << piece;
    }
}

TEST_F(PutInPlaceTest, TheStateTextKeepsPositionsAndAnglesAndTheSkipWalksEachPieceToItsColour) {
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) { d.Sprites_Desc_States[kPutPieceB].first_angle = 90; }));
    ClickPlace(1);
    ClickPlace(2);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(kPutPieceA).position, PlaceAt(2));
    EXPECT_NEAR(Sprite(kPutPieceB).m_fAngle, kPutQuarter, 1e-5f);
    EXPECT_TRUE(Sprite(1).accept_good_state) << "place 2 taken after the restore";
    EXPECT_FALSE(game->LoadState("not xml"));

    // The skip: piece A (paint 3) walks to place 4, the first place of its colour.
    ASSERT_TRUE(MakeBoard([](TWordsDesc& d) {
        d.show_skip = true;
        d.steam_time = 0.6f;
        d.Sprites_Desc_States[kPutPieceA].paint = 3;
        d.Sprites_Desc_States[3].paint = 3;
        d.Sprites_Desc_States[kPutPieceB].paint = 7;  // no place of its colour: it stays
    }));
    EXPECT_GE(harness->skip(), 0);
    if (harness->game() == game) {
        harness->frames(40);
        EXPECT_EQ(Sprite(kPutPieceA).position, PlaceAt(4));
        EXPECT_EQ(Sprite(kPutPieceB).position, PlaceAt(5));
    }
}

}  // namespace
