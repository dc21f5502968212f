// The linked state switches (275) on the harness: the states of nine images and their wraps, a
// click's links (one naming the clicked switch itself), relay buttons, the grouped variant's
// solved groups, the levels and their signs, the skip's pace, the start and click movies, the
// 500 ms gate, the reset that keeps each state's images, the "paint" state text and its restore.
#include <string>
#include <vector>

#include "minigames/set_f/StateRelation4.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

// Drives the switch game through a harness that feeds it pointer input and frames, then reads the
// game's own fields, the sounds played and the saved text. Each test takes the shared description,
// changes a few fields where it needs to, and builds the game with Make, so the changes must come
// before that call. A switch's state is its "paint", 1 to 3 here; StepSwitch moves it and lays
// that state's images into the front places of its list. Writing "paint" directly moves the number
// alone, so tests that care about the images follow it with a step of 0.
constexpr int kStateRelationType = 275;
using StateRelationTest = SetFTest<CStateRelation4>;

::Sprite* StateRelationImage(CStateRelation4& game, const char* name) { return game.GetResourceSprite(name); }

// A sprite of the plain looks of the fixture.
TSpriteStates StateRelationSprite(int id, int mutex, const engVector& at) {
    TSpriteStates sprite;
    sprite.id = id;
    sprite.mutex = mutex;
    sprite.position = at;
    // The order counts, since m_nImage picks an image by its place in the list.
    sprite.States = {set_f_fixture::kPlain, set_f_fixture::kPlain, set_f_fixture::kHover, set_f_fixture::kPressed};
    return sprite;
}

TEST_F(StateRelationTest, NineImagesGiveThreeStatesThatWrapBothWaysTheForwardWrapSilent) {
    ASSERT_TRUE(Make(kStateRelationType, set_f_fixture::StateRelationDescription()));
    TSpriteStates& two = Sprite(1);
    // Places 0 to 3 are the working places that a step overwrites; the nine images of the three
    // states follow them, so 4 + 9 = 13.
    ASSERT_EQ(two.m_vImages[TSpriteStates::kStatesList].size(), 13u) << "four empty places in front of nine";
    EXPECT_EQ(two.paint, 3);
    EXPECT_EQ(two.m_vImages[TSpriteStates::kStatesList][0], StateRelationImage(*game, set_f_fixture::kThree));
    struct Case {
        int from, direction, to;
        int stepSounds;
    };
    int n = 0;
    // Forward from 3 gives 4, past the last state, so it lands on 1 with no step sound; back from
    // 1 gives 0 and lands on 3. Steps back are silent too. The last case starts from 0, outside
    // the states, and still steps to 1 with its sound.
    for (const Case& c : {Case{1, +1, 2, 1}, Case{2, +1, 3, 1}, Case{3, +1, 1, 0}, Case{3, -1, 2, 0}, Case{1, -1, 3, 0},
                          Case{0, +1, 1, 1}}) {
        // A sound of its own per case: a playing one is not started again.
        const std::string sound = "f_step" + std::to_string(n++);
        two.user_sound3 = sound;
        two.paint = c.from;
        game->StepSwitch(&two, c.direction);
        EXPECT_EQ(two.paint, c.to) << c.from << " by " << c.direction;
        EXPECT_EQ(CountSound(*harness, sound), c.stepSounds) << c.from << " by " << c.direction;
    }
    // State 2's three images stand in places 1 to 3 and the first is shown.
    two.paint = 2;
    // A step of 0 keeps the state and only lays its images out again, which the direct write above
    // did not do.
    game->StepSwitch(&two, 0);
    const std::vector<::Sprite*>& images = two.m_vImages[TSpriteStates::kStatesList];
    for (size_t place : {0u, 1u, 2u, 3u}) EXPECT_EQ(images[place], StateRelationImage(*game, set_f_fixture::kTwo)) << place;
    EXPECT_EQ(two.m_nImage, 1);
}

TEST_F(StateRelationTest, AClickStepsTheSwitchAndItsLinksAndSolvesWithTheIndicatorLit) {
    ASSERT_TRUE(Make(kStateRelationType, set_f_fixture::StateRelationDescription()));
    EXPECT_EQ(Sprite(2).m_nImage, 0) << "no check before the first click";
    Click({40, 0});  // switch 2 alone: 3 wraps to 1, its target; switch 1 stays off
    EXPECT_EQ(Sprite(1).paint, 1);
    EXPECT_EQ(Sprite(2).m_nImage, CStateRelation4::kImageNormal);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    EXPECT_FALSE(Completed());
    // Puts switch 2 back to 3 so that the link from switch 1 can wrap it to 1 again. Left at 1,
    // the link would carry it to 2, off its target.
    Sprite(1).paint = 3;
    game->StepSwitch(&Sprite(1), 0);
    // Where a click solves the game, the tests use ReleaseOn and look at the switches in the frame
    // of the release, before the closing goes on.
    ReleaseOn({0, 0});  // switch 1 to 2, its link wraps switch 2 to 1
    EXPECT_EQ(Sprite(0).paint, 2);
    EXPECT_EQ(Sprite(1).paint, 1);
    EXPECT_EQ(Sprite(2).m_nImage, CStateRelation4::kImagePressed);
    EXPECT_TRUE(DrawnAt(Sprite(2), 3, {0, 60})) << "the indicator's image 3";
    EXPECT_EQ(CountSound(*harness, "f_win"), 1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(StateRelationTest, ALinkToTheClickedSwitchMovesItTwiceABackLinkNotAtAll) {
    for (float back : {0.0f, 1.0f}) {
        TWordsDesc description = set_f_fixture::StateRelationDescription();
        // A link is a pair: x names the switch by its id and y gives the way, 0 forward and 1
        // back. With y 0 switch 1 goes 1, 2, 3; with y 1 it goes 1, 2 and back to 1. Switch 2 is
        // no longer linked and stays off target, so neither case solves.
        description.Sprites_Desc_States[0].Points = {{1, back}};
        ASSERT_TRUE(Make(kStateRelationType, description));
        Click({0, 0});
        EXPECT_EQ(Sprite(0).paint, back == 0.0f ? 3 : 1) << back;
        EXPECT_FALSE(Completed());
    }
}

TEST_F(StateRelationTest, ARelayButtonActsOnTheSwitchItNamesElseOnNothing) {
    TWordsDesc description = set_f_fixture::StateRelationDescription();
    TSpriteStates relay = description.Sprites_Desc_States[2];
    relay.id = 4;
    relay.mutex = CStateRelation4::kRelayMutex;
    relay.position = {0, 120};
    // "sequence" holds the id of the switch the button works for. A press on the button acts as a
    // click on switch 1, links included: switch 1 goes to 2, switch 2 wraps from 3 to 1, and that
    // solves.
    relay.sequence = 1;
    description.Sprites_Desc_States.push_back(relay);
    ASSERT_TRUE(Make(kStateRelationType, description));
    ReleaseOn({0, 120});
    EXPECT_EQ(Sprite(0).paint, 2);
    EXPECT_TRUE(Completed());
    // No switch has the id 77, so the press finds nothing to step.
    description.Sprites_Desc_States[3].sequence = 77;
    ASSERT_TRUE(Make(kStateRelationType, description));
    Click({0, 120});
    EXPECT_EQ(Sprite(0).paint, 1);
    EXPECT_EQ(Sprite(3).paint, 0) << "a relay button keeps its own state";
    EXPECT_FALSE(Completed());
}

TEST_F(StateRelationTest, ASolvedGroupIgnoresThePointerWhileLinksStillMoveIt) {
    TWordsDesc description = set_f_fixture::StateRelationDescription();
    // Turns on the grouped variant, in which a group on target stops taking the pointer.
    description.type_no_demo = true;
    description.user_sound1 = "f_group";
    description.Sprites_Desc_States[1].first_state = 1;  // switch 2's group solved from the start
    // With a target of 3, switch 1 needs two clicks from 1, which leaves its group open while
    // switch 2 is moved by the link.
    description.Sprites_Desc_States[0].need_state = 3;
    description.Sprites_Desc_States[0].particle_fx_highlight = "f_sparkle";
    ASSERT_TRUE(Make(kStateRelationType, description));
    // The harness takes screen coordinates, so the field point is converted first.
    const engVector over = set_f_fixture::OnScreen({40, 0});
    harness->move(over.x, over.y);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, CStateRelation4::kImageNormal) << "no hover on a solved group";
    Click({40, 0});
    EXPECT_EQ(Sprite(1).paint, 1) << "no click either";
    Click({0, 0});  // switch 1 to 2; its link moves switch 2 on to 2
    EXPECT_EQ(Sprite(0).paint, 2);
    EXPECT_EQ(Sprite(1).paint, 2);
    // Switch 1 stands at 2 and wants 3, so its group is not solved and no effect has started; -1
    // means none.
    EXPECT_EQ(game->m_nGroupEmitter, -1);
    harness->move(over.x, over.y);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, CStateRelation4::kImageHover) << "its group is off target again";
    Click({40, 0});  // 2 to 3; switch 1 is off target still
    Click({40, 0});  // 3 wraps to 1: group 2 solved
    EXPECT_EQ(Sprite(1).paint, 1);
    // The group sound comes with the effect: only switch 1 was given one, so solving group 2 stays
    // silent.
    EXPECT_EQ(CountSound(*harness, "f_group"), 0) << "switch 2 names no effect";
    // Switch 1 to 3, its group solved: its effect and the sound; switch 2 to 2. Checked in the
    // frame of the release.
    ReleaseOn({0, 0});
    EXPECT_EQ(Sprite(0).paint, 3);
    EXPECT_GE(game->m_nGroupEmitter, 0);
    EXPECT_EQ(CountSound(*harness, "f_group"), 1);
}

TEST_F(StateRelationTest, EachLevelPlaysItsSoundAndTurnsTheSignsAndTheLastSolves) {
    TWordsDesc description = set_f_fixture::StateRelationDescription();
    description.gun_default_strings = 2;
    description.user_sound1 = "f_level";
    // Without its link, a click on switch 1 leaves switch 2 at 3, the target of the first level.
    description.Sprites_Desc_States[0].Points.clear();
    // One target per level: switch 1 wants 2 at level 0 and 3 at level 1, so one click from 1
    // finishes each level.
    description.Sprites_Desc_States[0].vector_int = {2, 3};
    description.Sprites_Desc_States[1].vector_int = {3};  // beyond its list: on target
    for (int level : {0, 1}) {
        TSpriteStates sign = StateRelationSprite(20 + level, CStateRelation4::kLevelSignMutex, {80.0f + 40 * level, 0});
        // A sign's "paint" is the level it stands for; the sign of the current level shows the
        // hover image.
        sign.paint = level;
        description.Sprites_Desc_States.push_back(sign);
    }
    ASSERT_TRUE(Make(kStateRelationType, description));
    EXPECT_EQ(game->m_nLevel, 0);
    EXPECT_EQ(Sprite(3).m_nImage, CStateRelation4::kImageHover);
    EXPECT_EQ(Sprite(4).m_nImage, CStateRelation4::kImageNormal);
    Click({0, 0});
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(CountSound(*harness, "f_level"), 1);
    EXPECT_EQ(Sprite(3).m_nImage, CStateRelation4::kImageNormal);
    EXPECT_EQ(Sprite(4).m_nImage, CStateRelation4::kImageHover);
    EXPECT_FALSE(Completed());
    ReleaseOn({0, 0});
    // The level counts on to 2, the number of levels, when the last one is done.
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(CountSound(*harness, "f_level"), 2);
    EXPECT_TRUE(Completed());
}

TEST_F(StateRelationTest, TheSkipTurnsTheSwitchesOnePauseApartElseClosesAtOnce) {
    TWordsDesc description = set_f_fixture::StateRelationDescription();
    description.show_skip = true;
    description.pause_time = 0.5f;
    ASSERT_TRUE(Make(kStateRelationType, description));
    // False means the game is not finished yet: the skip goes on turning switches over the
    // following frames.
    EXPECT_FALSE(game->Skip());
    harness->frame();
    EXPECT_EQ(Sprite(0).paint, 2);
    // Switch 1's turn does not follow its link here, or switch 2 would already have wrapped to 1.
    EXPECT_EQ(Sprite(1).paint, 3) << "one switch a turn";
    // At 60 frames a second the pause of 0.5 s is 30 frames, so 29 fall short of it and the next 3
    // pass it.
    harness->frames(29);
    EXPECT_EQ(Sprite(1).paint, 3) << "half a second waits";
    harness->frames(3);
    EXPECT_EQ(Sprite(1).paint, 1);
    EXPECT_FALSE(Completed());
    harness->frames(40);
    EXPECT_TRUE(Completed());
    description.show_skip = false;
    ASSERT_TRUE(Make(kStateRelationType, description));
    // With "show_skip" off there is nothing to show, and true tells the caller so at once.
    EXPECT_TRUE(game->Skip());
    description.show_skip = true;
    ASSERT_TRUE(Make(kStateRelationType, description));
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(StateRelationTest, TheClickMovieDoesNotRestartWhileItPlaysAndTheStartMovieWaits) {
    TWordsDesc description = set_f_fixture::StateRelationDescription();
    TSpriteStates movie = StateRelationSprite(5, CStateRelation4::kMovieMutex, {0, 160});
    movie.movie = "f_movie";
    movie.movie2 = "f_click_movie";
    description.Sprites_Desc_States.push_back(movie);
    ASSERT_TRUE(Make(kStateRelationType, description));
    ASSERT_NE(game->m_pMovie, nullptr);
    Click({0, 160});
    // Kept only to compare with later: the same player after the second click means the movie was
    // not started anew.
    IMoviePlayer* first = game->m_pClickMovie;
    ASSERT_NE(first, nullptr);
    // 6 frames are 0.1 s, well inside the half second the movie lasts; the 40 further on run past
    // its end.
    harness->frames(6);
    Click({0, 160});
    EXPECT_EQ(game->m_pClickMovie, first);
    harness->frames(40);
    EXPECT_EQ(game->m_pClickMovie, nullptr) << "ended after its half second";
    EXPECT_NE(game->m_pMovie, nullptr);
    EXPECT_FALSE(Completed());
}

TEST_F(StateRelationTest, NothingReactsInTheFirst500Milliseconds) {
    // The 0 asks for no frames before the test begins, so the frames run below are counted from
    // the start of the game.
    ASSERT_TRUE(Make(kStateRelationType, set_f_fixture::StateRelationDescription(), 0));
    harness->frames(25);  // about 417 ms
    Click({0, 0});
    EXPECT_EQ(Sprite(0).paint, 1);
    // Together with the 25 before, at least 35 frames or about 583 ms have passed, beyond the
    // gate.
    harness->frames(10);
    ReleaseOn({0, 0});
    EXPECT_EQ(Sprite(0).paint, 2);
}

TEST_F(StateRelationTest, AResetSetsTheSwitchesUpAgainAndKeepsEachStatesImages) {
    ASSERT_TRUE(Make(kStateRelationType, set_f_fixture::StateRelationDescription()));
    // Three rounds, so a reset that added the images again would show as a list longer than 13.
    for (int i = 0; i < 3; ++i) {
        Click({40, 0});
        game->Reset();
        // About 667 ms, longer than the 500 ms gate, before the next click.
        harness->frames(40);
    }
    EXPECT_EQ(Sprite(1).m_vImages[TSpriteStates::kStatesList].size(), 13u);
    EXPECT_EQ(Sprite(1).paint, 3);
    EXPECT_EQ(Sprite(1).m_vImages[TSpriteStates::kStatesList][0], StateRelationImage(*game, set_f_fixture::kThree));
    game->StepSwitch(&Sprite(1), +1);
    EXPECT_EQ(Sprite(1).m_vImages[TSpriteStates::kStatesList][0], StateRelationImage(*game, set_f_fixture::kPlain));
    game->StepSwitch(&Sprite(1), -1);
    EXPECT_EQ(Sprite(1).paint, 3);
    // Switch 1 goes to 2 and its link wraps switch 2 from 3 to 1, so the game can still be solved
    // after the resets.
    Click({0, 0});
    EXPECT_TRUE(Completed());
}

TEST_F(StateRelationTest, SavesEveryPaintAndARestoreRefreshesTheSwitchesAndChecks) {
    ASSERT_TRUE(Make(kStateRelationType, set_f_fixture::StateRelationDescription()));
    Sprite(1).paint = 1;
    game->StepSwitch(&Sprite(1), 0);
    // Written without a step, so the images still show state 1; finding those of state 2 after the
    // restore proves that the restore laid them out.
    Sprite(0).paint = 2;
    // One number per sprite in the order of the list, the indicator's 0 included.
    const std::string golden =
        "<Serialize><int_array size=\"3\"><param>2</param><param>1</param><param>0</param></int_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    // The pointer is fetched again from the harness after the restore, as the fixture's own may no
    // longer be the game in use.
    game = dynamic_cast<CStateRelation4*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Sprite(0).paint, 2);
    EXPECT_EQ(Sprite(0).m_vImages[TSpriteStates::kStatesList][0], StateRelationImage(*game, set_f_fixture::kTwo));
    // No click was made in this test, so the lit indicator can only come from the restore's own
    // check.
    EXPECT_EQ(Sprite(2).m_nImage, CStateRelation4::kImagePressed) << "the restore checks the indicators";
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    EXPECT_EQ(SavedRaw(), golden);
    // Null and text that does not parse are both refused with false.
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>3</param></int_array></Serialize>"));
    EXPECT_EQ(Sprite(0).paint, 3);
    EXPECT_EQ(Sprite(1).paint, 1) << "a short list leaves the rest";
}

}  // namespace
