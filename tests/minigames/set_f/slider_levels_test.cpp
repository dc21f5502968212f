// The slider levels (266) on the harness: a dragged slider moves by the pointer step along its track
// (a step to or past an end refused whole, a pointer moving up on a level track toward the start, the
// drag stopped off the slider), its partner along, mirrored or not; the indicator and its linked
// sprite show a placed slider with image 3 and "user_sound2"; the first grab and release are silent;
// a release with every slider placed plays the next level's movie (at its own alpha) and shows
// that level, after the last the game is solved, and one level without "max_count"; the saved
// level, its restore, the drawing and the reset.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/set_f/Shield3.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kSlidersType = 266;
namespace f = set_f_fixture;
const char* const kSlidersLevelTwo = "<Serialize><int_array size=\"1\"><param>2</param></int_array></Serialize>";

class SliderLevelsTest : public SetFTest<CShield_3> {
protected:
    // The button held with the pointer over the field point (a frame).
    void HeldAt(const engVector& field) {
        const engVector at = f::OnScreen(field);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
    // Slider 1 dragged from 20 to 50 percent and let go.
    void SetSliderOne() {
        for (float x : {20.0f, 30.0f, 40.0f, 50.0f}) HeldAt({x, 0});
        Release();
    }
};

TEST_F(SliderLevelsTest, TheFirstGrabAndReleaseAreSilentThenTheSoundsPlay) {
    ASSERT_TRUE(Make(kSlidersType, f::SliderLevelsDescription()));
    HeldAt({20, 0});
    EXPECT_EQ(game->m_nPhase, CShield_3::kPhaseDragging);
    Release();
    EXPECT_EQ(CountSound(*harness, "f_press"), 0);
    EXPECT_EQ(CountSound(*harness, f::kLetGo), 0);
    HeldAt({20, 0});
    Release();
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    EXPECT_EQ(CountSound(*harness, f::kLetGo), 1);
}

TEST_F(SliderLevelsTest, ASliderMovesByThePointerStepAndAStepToAnEndIsRefusedWhole) {
    ASSERT_TRUE(Make(kSlidersType, f::SliderLevelsDescription()));
    TSpriteStates& slider = Sprite(1);
    EXPECT_EQ(slider.position, (engVector{20, 0}));
    HeldAt({20, 0});
    HeldAt({32, 0});
    EXPECT_FLOAT_EQ(slider.position.x, 32.0f);
    // A pointer moving up (no motion in x) on a level track: toward the start.
    HeldAt({32, -6});
    EXPECT_FLOAT_EQ(slider.position.x, 26.0f);
    EXPECT_FLOAT_EQ(slider.position.y, 0.0f);
    // Off the slider the drag stops; back over it, the step counts from the last place.
    HeldAt({32, 60});
    EXPECT_FLOAT_EQ(slider.position.x, 26.0f);
    HeldAt({30, 0});
    EXPECT_NEAR(slider.position.x, 26.0f - 6.325f, 0.01f) << "the step (-2, 6) is 6.3 long, not toward the end";
    Release();
    slider.position = {90, 0};
    HeldAt({90, 0});
    HeldAt({100, 0});
    EXPECT_FLOAT_EQ(slider.position.x, 90.0f) << "to the end exactly: refused";
    HeldAt({99, 0});
    EXPECT_FLOAT_EQ(slider.position.x, 89.0f);
    HeldAt({104, 0});
    EXPECT_FLOAT_EQ(slider.position.x, 94.0f) << "short of the end: taken";
}

TEST_F(SliderLevelsTest, APartnerMovesAlongMirroredOrNot) {
    for (const bool mirrored : {false, true}) {
        TWordsDesc description = f::SliderLevelsDescription();
        TSpriteStates partner = description.Sprites_Desc_States[1];
        partner.id = 3;
        partner.position = {0, 200};
        partner.need_position = {100, 200};
        partner.first_state = 50;
        description.Sprites_Desc_States[1].parent = 3;
        description.Sprites_Desc_States[1].accept_good_state = mirrored;
        description.Sprites_Desc_States.push_back(partner);
        ASSERT_TRUE(Make(kSlidersType, description));
        HeldAt({20, 0});
        HeldAt({30, 0});
        EXPECT_FLOAT_EQ(Sprite(1).position.x, 30.0f);
        EXPECT_FLOAT_EQ(Sprite(5).position.x, mirrored ? 40.0f : 60.0f) << mirrored;
    }
}

TEST_F(SliderLevelsTest, TheIndicatorShowsAPlacedSliderWithItsLinkedSpriteAndSound) {
    ASSERT_TRUE(Make(kSlidersType, f::SliderLevelsDescription()));
    TSpriteStates& indicator = Sprite(0);
    TSpriteStates& linked = Sprite(2);
    EXPECT_EQ(indicator.m_nImage, CShield_3::kImageHover) << "slider 1 over it, misplaced";
    EXPECT_EQ(linked.m_nImage, CShield_3::kImageNormal);
    HeldAt({20, 0});
    for (float x : {30.0f, 40.0f, 44.0f}) HeldAt({x, 0});
    EXPECT_EQ(indicator.m_nImage, CShield_3::kImageHover) << "44 percent: just outside 5";
    HeldAt({45, 0});
    EXPECT_EQ(indicator.m_nImage, CShield_3::kImagePressed) << "45 percent: at the tolerance";
    EXPECT_EQ(linked.m_nImage, CShield_3::kImagePressed);
    EXPECT_EQ(CountSound(*harness, f::kPlaced), 1);
    HeldAt({46, 0});
    EXPECT_EQ(CountSound(*harness, f::kPlaced), 1) << "not again while the linked sprite shows 3";
    harness->frame();
    EXPECT_TRUE(DrawnAt(indicator, 3, {40, 0})) << "the indicator's image 3";
    EXPECT_TRUE(DrawnAt(linked, 3, {0, 80}));
    HeldAt({60, 0});
    EXPECT_EQ(indicator.m_nImage, CShield_3::kImageHover);
    EXPECT_EQ(linked.m_nImage, CShield_3::kImageNormal);
}

TEST_F(SliderLevelsTest, APlacedReleasePlaysTheMovieShowsTheNextLevelAndTheLastSolves) {
    ASSERT_TRUE(Make(kSlidersType, f::SliderLevelsDescription()));
    HeldAt({20, 0});
    for (float x : {30.0f, 40.0f, 48.0f}) HeldAt({x, 0});
    Release();
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(game->m_nPhase, CShield_3::kPhaseMovie);
    ASSERT_NE(game->m_pMovie, nullptr);
    EXPECT_TRUE(Sprite(1).visible) << "level 1 shows until the movie ends";
    harness->frames(40);
    EXPECT_EQ(game->m_pMovie, nullptr);
    EXPECT_EQ(game->m_nPhase, CShield_3::kPhasePlay);
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_FALSE(Sprite(0).visible);
    EXPECT_TRUE(Sprite(2).visible) << "paint 0: every level";
    EXPECT_TRUE(Sprite(3).visible);
    EXPECT_EQ(SavedRaw(), SetFRaw(kSlidersLevelTwo));
    EXPECT_FALSE(Completed());
    ReleaseOn({50, 120});
    EXPECT_EQ(game->m_nPhase, CShield_3::kPhaseSolved);
    EXPECT_FALSE(Completed()) << "the solved phase sets the flag in the following update";
    harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(SliderLevelsTest, TheLevelMoviePlaysAtItsOwnAlphaNotTheGames) {
    MiniGameFixture fixture = f::Fixture(kSlidersType, f::SliderLevelsDescription());
    fixture.PictureMovie("f_click_movie", 0.5f, 14, 10);
    ASSERT_TRUE(Make(kSlidersType, fixture));
    HeldAt({20, 0});
    for (float x : {30.0f, 40.0f, 48.0f}) HeldAt({x, 0});
    Release();
    ASSERT_EQ(game->m_nPhase, CShield_3::kPhaseMovie);
    harness->frame();
    // The alphas of the movie's picture (its 14 x 10 quads) in one drawing at the game's alpha.
    const auto movieAlphas = [this](int gameAlpha) {
        game->SetGameAlpha(static_cast<float>(gameAlpha));
        std::vector<uint32_t> alphas;
        for (const RecordedDraw& draw : harness->drawn([&] { game->Render(); }))
            for (size_t quad = 0; quad + 4 <= draw.vertices.size(); quad += 4) {
                float left = draw.vertices[quad].x, right = left, top = draw.vertices[quad].y, bottom = top;
                for (size_t i = quad; i < quad + 4; ++i) {
                    left = std::min(left, draw.vertices[i].x), right = std::max(right, draw.vertices[i].x);
                    top = std::min(top, draw.vertices[i].y), bottom = std::max(bottom, draw.vertices[i].y);
                }
                if (std::fabs(right - left - 14) < 0.5f && std::fabs(bottom - top - 10) < 0.5f)
                    alphas.push_back(draw.vertices[quad].col >> 24);
            }
        return alphas;
    };
    const std::vector<uint32_t> opaque = movieAlphas(255);
    const std::vector<uint32_t> faded = movieAlphas(128);
    game->SetGameAlpha(255);
    ASSERT_FALSE(opaque.empty()) << "the movie's picture drawn";
    EXPECT_EQ(faded, opaque) << "the game's alpha leaves the movie as it is";
}

TEST_F(SliderLevelsTest, WithoutALevelCountTheFirstLevelSolvesAndAMisplacedReleasePlaysOn) {
    TWordsDesc description = f::SliderLevelsDescription();
    description.max_count = 0;
    ASSERT_TRUE(Make(kSlidersType, description));
    ReleaseOn({20, 0});
    EXPECT_EQ(game->m_nPhase, CShield_3::kPhasePlay);
    EXPECT_EQ(game->m_nLevel, 1);
    Sprite(1).position = {50, 0};
    ReleaseOn({50, 0});
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(game->m_nPhase, CShield_3::kPhaseMovie) << "the movie of level 2 still plays";
    harness->frames(40);
    EXPECT_TRUE(Completed());
}

TEST_F(SliderLevelsTest, TheSavedLevelRestoresWithTheSlidersWhereTheResetPutThem) {
    ASSERT_TRUE(Make(kSlidersType, f::SliderLevelsDescription()));
    EXPECT_EQ(SavedRaw(), SetFRaw("<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>"));
    Sprite(3).position = {70, 120};
    ASSERT_TRUE(game->LoadState(kSlidersLevelTwo));
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_TRUE(Sprite(3).visible);
    EXPECT_EQ(Sprite(3).position, (engVector{70, 120})) << "the sliders keep their places";
    EXPECT_EQ(SavedRaw(), SetFRaw(kSlidersLevelTwo));
    EXPECT_FALSE(game->LoadState("not a state"));
    EXPECT_EQ(game->m_nLevel, 2);
    // The level is the list's last item as it stands, also past the game's levels (the text of a
    // solved game keeps its level); an empty list keeps the level.
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"2\"><param>1</param><param>3</param></int_array></Serialize>"));
    EXPECT_EQ(game->m_nLevel, 3);
    EXPECT_FALSE(Sprite(1).visible || Sprite(3).visible) << "no level's sliders";
    EXPECT_EQ(SavedRaw(), SetFRaw("<Serialize><int_array size=\"1\"><param>3</param></int_array></Serialize>"));
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>"));
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"0\"/></Serialize>"));
    EXPECT_EQ(game->m_nLevel, 1);
    game->m_nLevel = 2;
    game->Reset();
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(Places(1, 1), (std::vector<engVector>{{20, 0}}));
    EXPECT_EQ(Sprite(3).position, (engVector{50, 120}));
    EXPECT_TRUE(Sprite(1).visible);
}

// A damaged save's level as large as a number goes: a slider of every level ("paint" 0) released in
// its place ends the game there instead of stepping past the largest level.
TEST_F(SliderLevelsTest, ARestoredLargestLevelEndsTheGameAtTheNextPlacedRelease) {
    TWordsDesc description = f::SliderLevelsDescription();
    description.Sprites_Desc_States.at(3).paint = 0;
    ASSERT_TRUE(Make(kSlidersType, description));
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>2147483647</param></int_array></Serialize>"));
    ASSERT_TRUE(Sprite(3).visible);
    ReleaseOn({50, 120});
    EXPECT_EQ(game->m_nLevel, 2147483647);
    EXPECT_EQ(game->m_nPhase, CShield_3::kPhaseSolved);
    harness->frame();
    EXPECT_TRUE(Completed());
}

}  // namespace
