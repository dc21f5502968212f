// The layered flights (244) on the harness: a press on a clickable object of scale 0.3 or more
// completes its target and solves, smaller ones and kind 100 never react, "ints" empty sends a
// clicked object out of its layer, otherwise the objects after it wait for it, flights from the
// launch point turned a step a flight with the scale growing each update (at the launch point
// without speed), the saved layer and its golden text, a restored layer that names none, the close
// button and "do_not_close_by_click".
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/CollectLayers6.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kLayeredType = 244;
using LayeredFlightsTest = SetFTest<CCollectLayers6>;

// Sprites: scenery 0, objects 1 (clickable) and 2 (kind 100), target 3.
TEST_F(LayeredFlightsTest, APressOnAClickableObjectOfScaleAtLeastThreeTenthsCompletesItsTarget) {
    struct Case {
        float step;
        int mutex;
        bool completes;
    };
    for (const Case& c : {Case{3.0f, 200, true}, Case{2.9f, 200, false}, Case{3.0f, 100, false}}) {
        TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
        description.step = c.step;
        description.Sprites_Desc_States[1].mutex = c.mutex;
        ASSERT_TRUE(Make(kLayeredType, description));
        ReleaseOn({100, 100});
        EXPECT_EQ(Completed(), c.completes) << c.step << " " << c.mutex;
        if (!c.completes) {
            EXPECT_NE(Sprite(3).m_nImage, CCollectLayers6::kImagePressed) << c.step << " " << c.mutex;
            EXPECT_EQ(CountSound(*harness, "f_press"), 0) << c.step << " " << c.mutex;
            continue;
        }
        EXPECT_EQ(Sprite(3).m_nImage, CCollectLayers6::kImagePressed);
        EXPECT_EQ(Sprite(1).m_nImage, CCollectLayers6::kImagePressed);
        EXPECT_EQ(CountSound(*harness, "f_press"), 1);
        EXPECT_EQ(CountSound(*harness, "f_win"), 1);
        EXPECT_GE(game->m_hTargetEmitter, 0);
        EXPECT_GE(game->m_hClickEmitter, 0);
        EXPECT_GE(FramesUntilClosed(*harness), 0);
    }
}

TEST_F(LayeredFlightsTest, WithoutTargetsTheFirstPressSolvesAndAPaintNamingNothingCompletesNothing) {
    TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
    description.Sprites_Desc_States.pop_back();
    ASSERT_TRUE(Make(kLayeredType, description));
    EXPECT_FALSE(Completed());
    ReleaseOn({100, 100});
    EXPECT_TRUE(Completed());
    EXPECT_EQ(game->m_hTargetEmitter, -1);
}

TEST_F(LayeredFlightsTest, AClickedObjectLeavesWithIntsEmptyElseTheObjectsAfterItWaitForIt) {
    TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
    description.divide_life_Time = 0;  // both launch at once
    description.Sprites_Desc_States.back().id = 502;  // the click completes nothing: the game goes on
    description.ints.clear();
    ASSERT_TRUE(Make(kLayeredType, description));
    ASSERT_TRUE(Sprite(1).active_factor);
    const engVector at = Sprite(1).position;
    Click(at);
    EXPECT_FALSE(Sprite(1).visible);
    ASSERT_NE(game->CurrentLayer(), nullptr);
    EXPECT_EQ(game->CurrentLayer()->size(), 1u) << "object 11 left its layer";
    // "ints" not empty: the clicked object waits "time_spawn_period" small where it was, and the
    // object after it stands still meanwhile.
    description.ints = {1};
    description.time_spawn_period = 0.5f;
    ASSERT_TRUE(Make(kLayeredType, description));
    Click(Sprite(1).position);
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_FALSE(Sprite(1).active_factor);
    EXPECT_FLOAT_EQ(Sprite(1).m_fScale, 0.3f);
    const engVector second = Sprite(2).position;
    const float secondScale = Sprite(2).m_fScale;
    harness->frames(10);
    EXPECT_EQ(Sprite(2).position, second);
    EXPECT_FLOAT_EQ(Sprite(2).m_fScale, secondScale);
    harness->frames(30);
    EXPECT_TRUE(Sprite(1).active_factor) << "flying again after half a second";
    EXPECT_GT(Sprite(2).m_fScale, secondScale);
}

TEST_F(LayeredFlightsTest, FlightsStartAtTheLaunchPointTurnedAStepEachAndGrowEveryUpdate) {
    TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
    description.Sprites_Desc_States.resize(2);  // the scenery and object 11
    description.divide_life_Time = 0;
    description.coeff_swap = 3;  // 1000 units a second: 200 units in 12 or 13 frames
    description.arroy_rotation = 90;
    description.step = 1;
    ASSERT_TRUE(Make(kLayeredType, description, 3));
    // The first update launches, the next gives the end point, the kernel turned a quarter about
    // the launch point: (100, -100).
    EXPECT_NEAR(Sprite(1).need_position2.x, 100.0f, 1e-3f);
    EXPECT_NEAR(Sprite(1).need_position2.y, -100.0f, 1e-3f);
    const float scale = Sprite(1).m_fScale;
    const float y = Sprite(1).position.y;
    harness->frames(3);
    EXPECT_NEAR(Sprite(1).m_fScale, scale + 0.3f, 1e-5f) << "a tenth of \"step\" every update";
    EXPECT_NEAR(Sprite(1).position.x, 100.0f, 1e-3f);
    EXPECT_GT(y - Sprite(1).position.y, 47.0f) << "1000 units a second, three frames";
    EXPECT_LT(y - Sprite(1).position.y, 52.0f);
    // Drawn at its grown scale, at the field origin plus its place.
    const float side = 32.0f * Sprite(1).m_fScale;
    EXPECT_TRUE(DrawnAt(Sprite(1), 0, Sprite(1).position, side)) << "at its grown scale, " << side;
    harness->frames(12);
    EXPECT_NEAR(Sprite(1).need_position2.x, -100.0f, 1e-3f) << "arrived and sent again, a quarter further";
    EXPECT_NEAR(Sprite(1).need_position2.y, 100.0f, 1e-3f);
}

TEST_F(LayeredFlightsTest, AFlightOfNoSpeedGrowsAtTheLaunchPointAndBelow0FliesAwayFromItsEnd) {
    // Nothing waits on a flight. Object 11 launches from (100, 100) toward (300, 100), growing a
    // tenth of "step" (0.1) every update.
    struct Case {
        float speed;
        bool staysAtLaunch;
    };
    for (const Case& c : {Case{0.0f, true}, Case{-0.01f, false}}) {
        TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
        description.divide_life_Time = 0;
        description.coeff_swap = c.speed;
        description.step = 1;
        ASSERT_TRUE(Make(kLayeredType, description, 10));
        EXPECT_NEAR(Sprite(1).need_position2.x, 300.0f, 1e-3f) << c.speed;
        if (c.staysAtLaunch) EXPECT_EQ(Sprite(1).position, (engVector{100, 100})) << c.speed;
        else EXPECT_LT(Sprite(1).position.x, 99.7f) << c.speed << ": 3.33 units a second, leftwards";
        EXPECT_EQ(Sprite(1).position.y, 100.0f) << c.speed;
        EXPECT_GT(Sprite(1).m_fScale, 0.3f) << c.speed << ": grown in flight";
        ReleaseOn({100, 100});
        EXPECT_TRUE(Completed()) << c.speed << ": big enough to be clicked";
    }
}

TEST_F(LayeredFlightsTest, TheStateKeepsTheLayerAndARestoredLayerThatNamesNoneReadsAsTheSmallest) {
    TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
    description.Sprites_Desc_States.resize(2);
    description.Sprites_Desc_States[1].position = {50, 60};
    description.Sprites_Desc_States.erase(description.Sprites_Desc_States.begin());
    ASSERT_TRUE(Make(kLayeredType, description));
    const std::string golden =
        "<Serialize><eng_vec_array size=\"4\"><eng_vector x=\"1\" y=\"0\"><x>1</x><y>0</y></eng_vector>"
        "<eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector><eng_vector x=\"50\" y=\"60\"><x>50</x><y>60</y>"
        "</eng_vector><eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector></eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    const std::string saved = *game->SaveState();
    EXPECT_TRUE(game->LoadState(saved.c_str()));
    EXPECT_EQ(SavedRaw(), golden);
    struct Case {
        const char* text;
        bool read;
        int layer;
    };
    const std::string seven =
        "<Serialize><eng_vec_array size=\"1\"><eng_vector x=\"7\" y=\"3\"><x>7</x><y>3</y></eng_vector></eng_vec_array>"
        "</Serialize>";
    for (const Case& c : {Case{seven.c_str(), true, 1}, Case{"", false, 1}, Case{"<Serialize><broken", false, 1}}) {
        EXPECT_EQ(game->LoadState(c.text), c.read) << c.text;
        EXPECT_EQ(game->m_iCurrentLayer, c.layer) << c.text;
    }
    EXPECT_EQ(game->m_iSecondValue, 3) << "kept and written back";
    EXPECT_NE(game->CurrentLayer(), nullptr);
}

TEST_F(LayeredFlightsTest, TheLayerInPlayIsTheSmallestAndResetSetsItUpAgain) {
    TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
    description.Sprites_Desc_States[1].sequence = 0;
    description.Sprites_Desc_States[1].vector_int = {4, 2};
    description.Sprites_Desc_States[2].sequence = 3;
    description.divide_life_Time = 0;
    ASSERT_TRUE(Make(kLayeredType, description));
    EXPECT_EQ(game->m_iCurrentLayer, 2);
    EXPECT_TRUE(Sprite(1).active_factor);
    EXPECT_FALSE(Sprite(2).active_factor) << "layer 3 does not fly";
    game->Reset();
    EXPECT_FALSE(Sprite(1).active_factor);
    EXPECT_EQ(Sprite(1).position, (engVector{100, 100}));
    EXPECT_EQ(game->m_mapLayers.size(), 3u);
    EXPECT_EQ(game->m_mapLayers[2].size(), 1u) << "set up once, not added again";
}

TEST_F(LayeredFlightsTest, TheWinSoundPlaysEvenWhileASoundOfItsNameIsPlaying) {
    TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
    description.user_sound1 = "f_ambience";
    description.sound_win = "f_ambience";
    ASSERT_TRUE(Make(kLayeredType, description));
    ASSERT_EQ(CountSound(*harness, "f_ambience"), 1) << "the ambience plays on";
    ReleaseOn({100, 100});
    EXPECT_TRUE(Completed());
    EXPECT_EQ(CountSound(*harness, "f_ambience"), 2);
}

TEST_F(LayeredFlightsTest, AResetStartsTheLoopingMovieAnew) {
    // A movie of 0.5 s, 0.4 s on at the reset: the one made anew does not end within 0.33 s.
    TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
    description.steam_right_anim = "f_click_movie";
    ASSERT_TRUE(Make(kLayeredType, description, 24));
    ASSERT_NE(game->m_pSteamMovie, nullptr);
    harness->reset();
    for (int frame = 0; frame < 20; ++frame) {
        harness->frame();
        ASSERT_NE(game->m_pSteamMovie, nullptr);
        EXPECT_FALSE(game->m_pSteamMovie->IsFinished()) << frame;
    }
}

// The scenery's movies are drawn in the walk over the scenery with images, after the image: a
// scenery sprite without images draws no movie of its own.
TEST_F(LayeredFlightsTest, TheSceneryMovieIsDrawnOnlyForSceneryWithImages) {
    const engVector corner{set_f_fixture::kOriginX + 200, set_f_fixture::kOriginY + 200};
    for (const bool images : {true, false}) {
        SCOPED_TRACE(images);
        TWordsDesc description = set_f_fixture::LayeredFlightsDescription();
        TSpriteStates& scenery = description.Sprites_Desc_States[0];
        ASSERT_EQ(scenery.mutex, 0);
        scenery.movie = "f_scenery_mark";
        if (!images) scenery.States.clear();
        MiniGameFixture fixture = set_f_fixture::Fixture(kLayeredType, description);
        fixture.PictureMovie("f_scenery_mark", 100.0f, 14, 10);
        ASSERT_TRUE(Make(kLayeredType, fixture));
        ASSERT_NE(Sprite(0).m_pMovie, nullptr);
        EXPECT_EQ(DrawnQuadAt(harness->lastFrameDraws(), corner.x, corner.y, corner.x + 14, corner.y + 10), images);
    }
}

TEST_F(LayeredFlightsTest, NoCloseByClickIsClearedEachFrameAndGivenBackWhenTheGameGoes) {
    ASSERT_TRUE(Make(kLayeredType, set_f_fixture::LayeredFlightsDescription()));
    TGame* record = game->GetDescription();
    ASSERT_NE(record, nullptr);
    record->do_not_close_by_click = true;
    harness->frames(1);
    EXPECT_FALSE(record->do_not_close_by_click);
    game->m_bKeptNoCloseByClick = true;
    Click({100, 100});
    ASSERT_GE(FramesUntilClosed(*harness), 0);
    EXPECT_TRUE(record->do_not_close_by_click) << "its kept value back";
}

}  // namespace
