// The items found for close-up panels (243) on the harness: a spot opens its panel, items of the
// shown category fill its slots, a full panel plays its movie and finishes its spot; an item of a
// closed panel plays the lose sound; the category buttons wrap; a finished spot ignores the pointer;
// the sequential mode presents the panels itself; the state text's golden form.
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_f/FindSameObjects2.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kPanelsType = 243;
using PanelsTest = SetFTest<CFindSameObjects2>;
using Finder = CFindSameObjects2;

// Sprites: spot 0, panel 1, items 2 and 3, slots 4 and 5, buttons 6 (previous) and 7 (next).
TEST_F(PanelsTest, TheSpotsPanelFilledItemByItemPlaysItsMovieAndFinishesTheSpot) {
    ASSERT_TRUE(Make(kPanelsType, set_f_fixture::PanelsDescription()));
    EXPECT_FALSE(Sprite(1).visible) << "panels start closed";
    EXPECT_FALSE(Sprite(3).active_factor) << "category 2 is not shown";
    Click({0, 0});
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_EQ(game->m_nPhase, Finder::kPhaseOpen);
    EXPECT_EQ(CountSound(*harness, "f_open"), 1);
    Click({0, 100});
    EXPECT_FALSE(Sprite(2).visible);
    EXPECT_EQ(Sprite(4).m_nImage, Finder::kImagePressed);
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    Click({40, 100});
    EXPECT_TRUE(Sprite(3).visible) << "an item of another category is not clickable";
    Click({240, 100});
    EXPECT_TRUE(Sprite(3).active_factor);
    EXPECT_FALSE(Sprite(2).active_factor);
    Click({40, 100});
    EXPECT_EQ(game->m_nPhase, Finder::kPhaseMovie);
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_NE(Sprite(0).m_nImage, Finder::kImagePressed);
    harness->frames(40);
    EXPECT_TRUE(Completed());
}

TEST_F(PanelsTest, TheSetUpKeepsTheLooksOfTheDataAndOnlyAResetClosesThePanels) {
    TWordsDesc description = set_f_fixture::PanelsDescription();
    description.Sprites_Desc_States[1].visible = true;
    ASSERT_TRUE(Make(kPanelsType, description));
    EXPECT_TRUE(Sprite(1).visible) << "a panel the data shows is open from the start";
    EXPECT_EQ(game->m_nPhase, Finder::kPhasePlay);
    harness->reset();
    EXPECT_FALSE(Sprite(1).visible);
}

TEST_F(PanelsTest, AnItemOfAClosedPanelPlaysTheLoseSoundAndAPanelClickClosesIt) {
    ASSERT_TRUE(Make(kPanelsType, set_f_fixture::PanelsDescription()));
    Click({0, 0});
    Click({100, 0});
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_EQ(game->m_nPhase, Finder::kPhasePlay);
    // Phase 0 takes no items; with the panel open but taken from it, an item is refused.
    Click({0, 0});
    Sprite(1).visible = false;
    Click({0, 100});
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    EXPECT_TRUE(Sprite(2).visible);
    EXPECT_NE(Sprite(4).m_nImage, Finder::kImagePressed);
    EXPECT_EQ(CountSound(*harness, "f_win"), 0);
}

TEST_F(PanelsTest, TheCategoryButtonsWrapBothWays) {
    TWordsDesc description = set_f_fixture::PanelsDescription();
    description.steam_def_anim = "1|2|7";
    ASSERT_TRUE(Make(kPanelsType, description));
    struct Step {
        engVector button;
        int category;
    };
    for (const Step& s : {Step{{200, 100}, 2}, Step{{200, 100}, 1}, Step{{240, 100}, 2}, Step{{240, 100}, 0},
                          Step{{240, 100}, 1}}) {
        Click(s.button);
        EXPECT_EQ(game->m_nCategory, s.category) << s.button.x;
        EXPECT_EQ(Sprite(2).active_factor, s.category == 0) << s.category;
        EXPECT_EQ(Sprite(3).active_factor, s.category == 1) << s.category;
    }
    EXPECT_EQ(CountSound(*harness, "f_press"), 5);
    // No categories: every item shows, the buttons change nothing.
    description.steam_def_anim = " ";
    ASSERT_TRUE(Make(kPanelsType, description));
    Click({240, 100});
    EXPECT_TRUE(Sprite(2).active_factor && Sprite(3).active_factor);
    EXPECT_EQ(CountSound(*harness, "f_press"), 0);
}

TEST_F(PanelsTest, WithoutASpotTheFirstFullPanelSolvesAndAFinishedSpotIgnoresThePointer) {
    TWordsDesc description = set_f_fixture::PanelsDescription();
    description.steam_def_anim.clear();
    description.Sprites_Desc_States[1].movie.clear();
    description.ints = {100};  // no spot opens it: presented at once
    description.Sprites_Desc_States.erase(description.Sprites_Desc_States.begin());
    ASSERT_TRUE(Make(kPanelsType, description));
    EXPECT_TRUE(Sprite(0).visible) << "presented by itself";
    EXPECT_EQ(game->m_nPhase, Finder::kPhaseOpen);
    Click({0, 100});
    EXPECT_FALSE(Completed());
    Press({40, 100});
    EXPECT_TRUE(Completed()) << "no spot: the win test holds at the first closed panel";
    // A finished spot is no longer hit: no hover look, no panel.
    ASSERT_TRUE(Make(kPanelsType, set_f_fixture::PanelsDescription()));
    game->SetSpriteImage(&Sprite(0), Finder::kImagePressed);
    EXPECT_EQ(game->FindPanelSpriteAt(set_f_fixture::OnScreen({0, 0})), nullptr);
    Click({0, 0});
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_EQ(Sprite(0).m_nImage, Finder::kImagePressed);
}

TEST_F(PanelsTest, TheSequentialModePresentsTheNextPanelWhenOneIsFull) {
    TWordsDesc description = set_f_fixture::PanelsDescription();
    description.steam_def_anim.clear();
    description.Sprites_Desc_States[1].movie.clear();
    TSpriteStates second = description.Sprites_Desc_States[1];  // panel 101 with slot 33 for item 23
    second.id = 101;
    second.sequence = 2;
    second.position = {100, 200};
    description.Sprites_Desc_States.push_back(second);
    TSpriteStates slot = description.Sprites_Desc_States[5];
    slot.id = 33;
    slot.parent = 101;
    description.Sprites_Desc_States.push_back(slot);
    TSpriteStates item = description.Sprites_Desc_States[2];
    item.id = 23;
    item.sequence = 33;
    item.position = {80, 100};
    description.Sprites_Desc_States.push_back(item);
    description.ints = {100, 101};
    ASSERT_TRUE(Make(kPanelsType, description));
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_FALSE(Sprite(8).visible);
    Click({0, 0});  // spots open nothing in this mode
    Click({100, 0});  // nor does a panel click close it
    EXPECT_TRUE(Sprite(1).visible);
    Click({0, 100});
    Click({40, 100});
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_EQ(Sprite(0).m_nImage, Finder::kImagePressed);
    EXPECT_TRUE(Sprite(8).visible) << "the next panel presented by itself";
    EXPECT_EQ(game->m_nPhase, Finder::kPhaseOpen);
}

TEST_F(PanelsTest, TheStateKeepsVisibilityAndImageWithPanelsClosedAndEachSlotEffectReplacesTheLast) {
    TWordsDesc description = set_f_fixture::PanelsDescription();
    description.Sprites_Desc_States.resize(2);
    ASSERT_TRUE(Make(kPanelsType, description));
    game->SetSpriteImage(&Sprite(0), Finder::kImagePressed);
    Sprite(1).visible = true;
    const std::string golden =
        "<Serialize><eng_vec_array size=\"2\"><eng_vector x=\"1\" y=\"3\"><x>1</x><y>3</y></eng_vector>"
        "<eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y></eng_vector></eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden) << "the panel at its first image: no reset at the set-up";
    EXPECT_FALSE(Sprite(1).visible) << "hidden by the save";
    const std::string saved = *game->SaveState();
    game->Reset();
    EXPECT_TRUE(game->LoadState(saved.c_str()));
    EXPECT_EQ(SavedRaw(), golden);
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec"));
    EXPECT_EQ(Sprite(0).m_nImage, Finder::kImagePressed) << "a broken text changes nothing";
    // Two slots filled: one effect left.
    TWordsDesc two = set_f_fixture::PanelsDescription();
    two.steam_def_anim.clear();
    two.Sprites_Desc_States[5].particle_fx = "f_fire";
    two.Sprites_Desc_States[1].movie.clear();
    ASSERT_TRUE(Make(kPanelsType, two));
    Click({0, 0});
    Click({0, 100});
    const int first = game->m_nParticle;
    ASSERT_GE(first, 0);
    Press({40, 100});
    EXPECT_NE(game->m_nParticle, first);
    EXPECT_FALSE(GetMediaServices().particles->IsWorking(first)) << "the first one destroyed";
}

}  // namespace
