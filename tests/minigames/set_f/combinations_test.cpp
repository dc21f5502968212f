// The three-piece combinations (259) on the harness: three values of one group build the first
// fitting unbuilt target, the progress sprite steps on and the group is used up; another group, a
// repeated value or no fitting target fails with the lose sound and the movie, after which every
// built target is undone; used pieces ignore clicks; the hover sound; no state text.
#include <string>
#include <vector>

#include "minigames/set_f/CollectLayers8.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

// Builds a small board for each test, clicks pieces by their field position and reads back the
// chosen values, the group, the phase, the sprite images and the sound counts. The game gathers
// values over several clicks, so the order of the clicks is part of each case: a right set is
// taken on its third piece, while a wrong one can fail on the second. Tests that need another
// layout change records of the description before Make, since the game is built from it there.
constexpr int kCombinationsType = 259;
using CombinationsTest = SetFTest<CCollectLayers8>;

// Sprites: pieces 0 to 5, targets 6 and 7, progress 8.
TEST_F(CombinationsTest, ThreeValuesOfAGroupBuildTheTargetAndTheSixPiecesSolve) {
    ASSERT_TRUE(Make(kCombinationsType, set_f_fixture::CombinationsDescription()));
    Click({40, 0});
    Click({0, 0});
    // The values stand in the order of the clicks: the piece at x 40 gives 2 and the one at x 0
    // gives 1. The target is built all the same once 3 joins them, so a fit does not depend on the
    // order.
    EXPECT_EQ(game->m_vChosen, (std::vector<int>{2, 1}));
    EXPECT_EQ(game->m_nGroup, 1);
    EXPECT_EQ(Sprite(1).m_nImage, CCollectLayers8::kImagePressed);
    Click({80, 0});
    EXPECT_TRUE(game->m_vChosen.empty());
    EXPECT_EQ(Sprite(6).m_nImage, CCollectLayers8::kImagePressed);
    EXPECT_EQ(Sprite(7).m_nImage, CCollectLayers8::kImageNormal);
    EXPECT_EQ(Sprite(8).m_nImage, 2) << "the progress sprite's next image";
    for (size_t i : {0u, 1u, 2u}) EXPECT_EQ(Sprite(i).m_nImage, CCollectLayers8::kImageDone) << i;
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    EXPECT_FALSE(Completed());
    Click({0, 0});  // used: ignored
    EXPECT_TRUE(game->m_vChosen.empty());
    Click({0, 40});
    Click({40, 40});
    ReleaseOn({80, 40});
    // One image further for each target built: 2 after the first, 3 after the second.
    EXPECT_EQ(Sprite(8).m_nImage, 3);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(CombinationsTest, EveryFailedTryPlaysTheLoseSoundAndTheMovieThenUndoesTheTargetsBuilt) {
    struct Case {
        const char* what;
        std::vector<engVector> clicks;
        int otherGroupSounds;
    };
    TWordsDesc description = set_f_fixture::CombinationsDescription();
    // With 9 in the list and no 6, the second group's values 4, 5 and 6 fit no target, which the
    // last case needs.
    description.Sprites_Desc_States[7].vector_int = {4, 5, 9};
    TSpriteStates third = description.Sprites_Desc_States[5];  // a group of its own: sprite 9
    third.id = 9;
    // The value copied from piece 5 stays 6, so after a 4 it is no repeat and the first case fails
    // on the group alone.
    third.brush = 3;
    third.position = {120, 40};
    description.Sprites_Desc_States.push_back(third);
    for (const Case& c : {Case{"another group", {{0, 40}, {120, 40}}, 1}, Case{"a repeated value", {{0, 40}, {0, 40}}, 0},
                          Case{"no target", {{0, 40}, {40, 40}, {80, 40}}, 0}}) {
        ASSERT_TRUE(Make(kCombinationsType, description));
        // Target 6 is built first in every case, so the failure has a built target to undo and
        // used pieces to give back.
        for (float x : {0.0f, 40.0f, 80.0f}) Click({x, 0});
        ASSERT_EQ(Sprite(6).m_nImage, CCollectLayers8::kImagePressed);
        for (const engVector& at : c.clicks) Click(at);
        EXPECT_EQ(game->m_nPhase, CCollectLayers8::kPhaseWrongMovie) << c.what;
        EXPECT_EQ(CountSound(*harness, "f_lose"), 1) << c.what;
        EXPECT_EQ(CountSound(*harness, "f_other_group"), c.otherGroupSounds) << c.what;
        harness->frames(20);
        EXPECT_EQ(game->m_nPhase, CCollectLayers8::kPhasePlay) << c.what << ": the movie has ended";
        // The ten sprites include the added one; pieces, targets and the progress sprite must all
        // be back on the normal image.
        for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Sprite(i).m_nImage, CCollectLayers8::kImageNormal) << c.what << " " << i;
        EXPECT_TRUE(game->m_vChosen.empty());
        EXPECT_EQ(game->m_nGroup, -1);
    }
    // Without a movie the reset comes in the next frame.
    description.steam_wrong_anim.clear();
    ASSERT_TRUE(Make(kCombinationsType, description));
    Click({0, 0});
    EXPECT_EQ(game->m_nPhase, CCollectLayers8::kPhasePlay);
    // The same piece again repeats value 1, which is the failure here.
    Click({0, 0});
    EXPECT_EQ(game->m_nPhase, CCollectLayers8::kPhasePlay);
    EXPECT_EQ(Sprite(0).m_nImage, CCollectLayers8::kImageNormal) << "reset";
}

TEST_F(CombinationsTest, OnlyTheFirstFittingUnbuiltTargetIsBuilt) {
    TWordsDesc description = set_f_fixture::CombinationsDescription();
    // A target may list more than the three values chosen: 1, 2, 3 fits {1, 2, 3, 4} too.
    description.Sprites_Desc_States[7].vector_int = {1, 2, 3, 4};
    for (TSpriteStates& sprite : description.Sprites_Desc_States)
        if (sprite.id >= 4 && sprite.id <= 6) sprite.paint -= 3;  // group 2 holds 1, 2, 3 too
    ASSERT_TRUE(Make(kCombinationsType, description));
    // Both targets fit 1, 2, 3 now, so only their order decides that target 6 is taken.
    for (float x : {0.0f, 40.0f, 80.0f}) Click({x, 0});
    EXPECT_EQ(Sprite(6).m_nImage, CCollectLayers8::kImagePressed);
    EXPECT_EQ(Sprite(7).m_nImage, CCollectLayers8::kImageNormal);
    Click({0, 40});
    Click({40, 40});
    ReleaseOn({80, 40});
    EXPECT_EQ(Sprite(7).m_nImage, CCollectLayers8::kImagePressed) << "the built one is passed over";
    EXPECT_TRUE(Completed());
}

TEST_F(CombinationsTest, ThePointerPlaysThePlaceSoundOnAPieceAndNoStateIsKept) {
    TWordsDesc description = set_f_fixture::CombinationsDescription();
    description.Sprites_Desc_States[0].user_sound_place = "f_place";
    ASSERT_TRUE(Make(kCombinationsType, description));
    const engVector at = set_f_fixture::OnScreen({0, 0});
    harness->move(at.x, at.y);
    // Three frames over the piece still count one sound, so it does not repeat while the pointer
    // rests there.
    harness->frames(3);
    EXPECT_EQ(CountSound(*harness, "f_place"), 1);
    EXPECT_EQ(Sprite(0).m_nImage, CCollectLayers8::kImageHover);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    Click({0, 0});
    // A piece is chosen but its set is unfinished, so the reset has both an image and a pending
    // value to drop.
    game->Reset();
    EXPECT_EQ(Sprite(0).m_nImage, CCollectLayers8::kImageNormal);
    EXPECT_TRUE(game->m_vChosen.empty());
}

}  // namespace
