// The energy chain of turned pieces (293) on the harness: the solving turn lights the pipe, plays the
// source's movie and completes a second later; ports that connect and those that do not; the movie
// chosen by the exact path; no source; sources linked from the start; clicks during a turn; the
// empty float list and a restore that keeps the described orientations; reset, skip and hover.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "core/MediaServices.h"
#include "minigames/set_e/EnergyChain5.h"
#include "world/MoviePlayer.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/EnergyChain5Fixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

namespace turned_chain = energy_chain5_fixture;
constexpr int kTurnedChainType = 293;
// A quarter turn in radians. The descriptions give angles in degrees (first_angle, need_angle)
// while m_fAngle is in radians, so a need_angle of 90 is compared with this value.
constexpr float kTurnedChainQuarter = 1.5707964f;

// Each test builds a small field with a source (id 1000), a pipe (id 10) and a target (id 2000),
// often changing the description first. Turns and movies take several frames, so the tests wait
// for a state with FramesUntilState rather than count on a fixed length.
class EnergyChain5Test : public SetEGameTest<EnergyChain_5> {
protected:
    // `edit` changes the description before the game is built from it, which is the way to test
    // other start angles, ports or movies. Left empty, the fixture stays as it is. Two frames run
    // after the gate opens, so the first checks see a game that has already been updated.
    EnergyChain_5* Make(const std::function<void(TWordsDesc&)>& edit = {}) {
        if (!MakeGame(kTurnedChainType, turned_chain::Fixture(edit))) return nullptr;
        UntilGateOpen();
        harness->frames(2);
        return game;
    }
    // Takes a position in the sprite list, not a sprite id: kPipe is the index of the sprite whose
    // id is 10. An index out of range throws instead of reading past the list.
    TSpriteStates& At(int index) { return game->words.Sprites_Desc_States.at(index); }
    // Moves the pointer away after the click, so that the hover picture does not cover the normal
    // or powered one a test wants to see.
    void ClickPipe() {
        harness->click(turned_chain::PipeClick().x, turned_chain::PipeClick().y);
        harness->move(100, 700);
    }
    // Frames until the game is in the state (-1 at the cap); `sawMovies` tells whether the source
    // movies played on the way.
    int FramesUntilState(int state, int cap = 120) {
        // The state is checked before each frame, so a game already there gives 0. With a cap of
        // 30 the last check comes after 29 frames. `sawMovies` is only ever set here, so a test
        // that relies on it clears it before the wait.
        for (int i = 0; i < cap; ++i) {
            sawMovies = sawMovies || game->m_nState == EnergyChain_5::kMovies;
            if (game->m_nState == state) return i;
            harness->frame();
        }
        return -1;
    }
    // The name of the movie source 1000 plays (empty without one).
    std::string SourceMovie() {
        // The player may be null, as when no movie has been started for the source; the empty name
        // stands for that.
        IMoviePlayer* movie = At(turned_chain::kSource).m_pMovie;
        return movie ? movie->GetMovieName() : std::string();
    }
    bool sawMovies = false;
};

// Follows one winning turn through its states: turning, movies, solved, complete. The pipe's
// `brush` already has its new value when the turn begins, while m_fAngle reaches the quarter only
// at the end, and the power is checked after that.
TEST_F(EnergyChain5Test, TheSolvingTurnLightsThePipePlaysTheMovieAndCompletesASecondLater) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(EnergyChain_5::Powered(At(turned_chain::kPipe)));
    ClickPipe();
    EXPECT_EQ(game->m_nState, EnergyChain_5::kTurning);
    EXPECT_EQ(At(turned_chain::kPipe).brush, 1);
    EXPECT_EQ(At(turned_chain::kPipe).m_nImage, EnergyChain_5::kImageTurning);
    EXPECT_EQ(CountSound(*harness, "ec_press"), 1);
    ASSERT_GE(FramesUntilState(EnergyChain_5::kMovies, 30), 0);
    EXPECT_NEAR(At(turned_chain::kPipe).m_fAngle, kTurnedChainQuarter, 0.02f);
    EXPECT_GE(CountSound(*harness, "ec_turn"), 1);
    EXPECT_EQ(SourceMovie(), "ec_flow");
    EXPECT_TRUE(EnergyChain_5::Powered(At(turned_chain::kPipe)));
    EXPECT_EQ(At(turned_chain::kPipe).sequence, 1000) << "powered by source 1000";
    const std::vector<RecordedDraw> drawn = harness->drawn([this] { game->Render(); });
    // Both pictures are counted, as the lit one must replace the plain one and not be drawn over
    // it.
    EXPECT_EQ(QuadsOfPicture(drawn, game->GetResourceSprite("ec_pipe_lit")), 1) << "drawn lit";
    EXPECT_EQ(QuadsOfPicture(drawn, game->GetResourceSprite("ec_pipe")), 0);
    ASSERT_GE(FramesUntilState(EnergyChain_5::kSolved, 30), 0) << "after the 0.2 s movie";
    // Brackets the one second wait: at 60 frames a second, 57 frames are 0.95 s and must not
    // complete the game, and 6 more make 1.05 s, by when it must be complete.
    harness->frames(57);  // about 0.95 s
    EXPECT_FALSE(game->completeFlag);
    harness->frames(6);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

// The offset is in screen coordinates. If the field origin were added, (40, 30) would come out as
// (340, 230).
TEST_F(EnergyChain5Test, TheSourcesMovieStandsAtItsPlaceOnTheScreenWithoutTheFieldOrigin) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[turned_chain::kSource].particle_fx_delta = {40, 30}; }));
    ClickPipe();
    ASSERT_GE(FramesUntilState(EnergyChain_5::kMovies, 30), 0);
    // The game is rendered once before the movie's draw offset is read; the draws themselves are
    // not needed.
    harness->drawn([this] { game->Render(); });
    auto* movie = dynamic_cast<CMoviePlayer*>(At(turned_chain::kSource).m_pMovie);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->drawOffset, (engVector{40, 30})) << "the field origin (300, 200) is not added";
}

// The game is released in mid-turn, while the sound is still playing. The sound service is held
// outside the game, so it can still be asked afterwards.
TEST_F(EnergyChain5Test, TheTurningSoundPlaysOutWhenTheGameEnds) {
    ASSERT_TRUE(Make());
    ClickPipe();
    ASSERT_EQ(game->m_nState, EnergyChain_5::kTurning);
    ISoundService* sounds = GetMediaServices().sound;
    ASSERT_TRUE(sounds->IsPlayingName("ec_turn"));
    harness->release();
    EXPECT_TRUE(sounds->IsPlayingName("ec_turn")) << "played once, it is not stopped";
}

// A port is written "angle:id", the side it faces and the sprite it names. Source port 90:10 meets
// pipe port 270:1000 because 270 - 90 = 180 and each names the other's id. Angles are compared as
// written: 0 and 360 differ by 360 and do not connect, and 269 against 90 misses by one degree.
TEST_F(EnergyChain5Test, PortsConnectOnlyAtExactlyHalfATurnApartAndNamingEachOther) {
    struct Ports {
        const char* source;
        const char* pipe;
        bool connects;
        bool powered;
    };
    // `connects` tells whether the chain reaches the target, `powered` only whether the pipe is
    // joined to the source. The last row separates them: the pipe has no port to 2000, so it is
    // lit but the chain is not closed.
    const Ports cases[] = {
        {"90:10", "270:1000|90:2000", true, true},
        {"270:10", "90:1000|90:2000", true, true},
        {"0:10", "360:1000|90:2000", false, false},
        {"0:10", "180:1000|90:2000", true, true},
        {"90:10", "270:999|90:2000", false, false},  // the pipe names another sprite
        {"90:10", "269:1000|90:2000", false, false},
        {"90:10", "270:1000", false, true},  // powered, with no way on to the target
    };
    for (const Ports& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " / " + c.pipe);
        ASSERT_TRUE(Make([&](TWordsDesc& d) {
            d.Sprites_Desc_States[turned_chain::kSource].Animations = {c.source};
            // One entry for each orientation of the pipe. The upright one gets no usable port, and
            // the start angle of 90 selects the second, which holds the ports under test, so no
            // turn is needed.
            d.Sprites_Desc_States[turned_chain::kPipe].Animations = {"0:0", c.pipe};
            d.Sprites_Desc_States[turned_chain::kPipe].first_angle = 90;
        }));
        // Called directly, so the result comes from the ports alone, without a click or a turn.
        EXPECT_EQ(game->RefreshConnections(), c.connects);
        EXPECT_EQ(EnergyChain_5::Powered(At(turned_chain::kPipe)), c.powered);
        EXPECT_EQ(At(turned_chain::kPipe).m_nImage, c.powered ? EnergyChain_5::kImagePowered : EnergyChain_5::kImageNormal);
    }
}

// The source's vector_int is compared with the ids of the pieces the power runs through, without
// the target. Here that is {10}, so {10} picks the second movie, while {10, 2000}, {11} and an
// empty list all leave the first.
TEST_F(EnergyChain5Test, TheSecondMovieOnlyForTheExactPath) {
    struct PathCase {
        std::vector<int> path;
        const char* movie;
    };
    const PathCase cases[] = {{{10}, "ec_flow2"}, {{10, 2000}, "ec_flow"}, {{11}, "ec_flow"}, {{}, "ec_flow"}};
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.movie);
        ASSERT_TRUE(Make([&](TWordsDesc& d) {
            d.Sprites_Desc_States[turned_chain::kSource].vector_int = c.path;
            d.Sprites_Desc_States[turned_chain::kSource].movie2 = "ec_flow2";
        }));
        ClickPipe();
        ASSERT_GE(FramesUntilState(EnergyChain_5::kMovies, 30), 0);
        EXPECT_EQ(SourceMovie(), c.movie);
    }
}

TEST_F(EnergyChain5Test, WithoutASourceTheFirstFinishedTurnWins) {
    // Removing the first sprite moves the others down by one, so the fixture's indexes no longer
    // fit this game and At is not used here.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin()); }));
    // With no source nothing is left to connect, yet the game does not win by itself: it stays
    // idle until a turn ends.
    EXPECT_EQ(game->m_nState, EnergyChain_5::kIdle);
    harness->click(turned_chain::PipeClick().x, turned_chain::PipeClick().y);
    ASSERT_GE(FramesUntilState(EnergyChain_5::kSolved, 30), 0);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

// Shows that the movie belongs to a new connection, not to being connected. m_nConnected is 1 from
// the start and still 1 after the unrelated turn, so no movie plays; once cut to 0 and joined
// again, the source gets its movie.
TEST_F(EnergyChain5Test, ASourceLinkedFromTheStartPlaysNoMovieUntilItIsCutAndJoinedAgain) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.Sprites_Desc_States[turned_chain::kPipe].first_angle = 90;  // laid across: linked at the start
        TSpriteStates other = d.Sprites_Desc_States[turned_chain::kPipe];
        // A second piece, copied from the pipe and placed away from it, with its own id and no
        // usable ports. It can be turned without touching the chain, and so ends a turn while the
        // link stays whole.
        other.id = 11;
        other.position = {180, 60};
        other.first_angle = 0;
        other.Animations = {"0:0"};
        d.Sprites_Desc_States.push_back(other);
    }));
    EXPECT_EQ(game->m_nConnected, 1u);
    // A turn of the other piece ends with the source still linked: won, without the movie.
    harness->click(turned_chain::OnScreen({180, 60}).x, turned_chain::OnScreen({180, 60}).y);
    // Cleared so that the check below speaks of this turn only.
    sawMovies = false;
    ASSERT_GE(FramesUntilState(EnergyChain_5::kSolved, 30), 0);
    EXPECT_FALSE(sawMovies);
    EXPECT_EQ(SourceMovie(), "");
    // Cut and joined again on a new game: the second join plays it.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[turned_chain::kPipe].first_angle = 90; }));
    // The first click turns the linked pipe out of line, which ends in idle with nothing
    // connected; the second joins it again.
    ClickPipe();
    ASSERT_GE(FramesUntilState(EnergyChain_5::kIdle, 30), 0);
    EXPECT_EQ(game->m_nConnected, 0u);
    ClickPipe();
    ASSERT_GE(FramesUntilState(EnergyChain_5::kMovies, 30), 0);
    EXPECT_EQ(SourceMovie(), "ec_flow");
}

TEST_F(EnergyChain5Test, ClicksWhileTurningAreIgnoredButTheHoverStillChanges) {
    // At 1 rad/s a quarter turn takes about 1.57 s, so the pipe is still turning through both
    // clicks and the pointer moves that follow.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[turned_chain::kPipe].speed = 1; }));
    ClickPipe();
    ClickPipe();
    EXPECT_EQ(game->m_nState, EnergyChain_5::kTurning);
    EXPECT_EQ(At(turned_chain::kPipe).brush, 1) << "the second click did not turn it on";
    EXPECT_EQ(CountSound(*harness, "ec_press"), 1);
    const float angle = At(turned_chain::kPipe).m_fAngle;
    // At about 0.0167 rad a frame, the limits allow roughly two to five frames of turning, far
    // from the whole quarter.
    EXPECT_GT(angle, 0.03f);
    EXPECT_LT(angle, 0.1f) << "a few frames at 1 rad/s";
    // The sound may already have played when the pointer came to the pipe for the clicks, so the
    // later checks compare with this count and not with zero.
    const int hovers = CountSound(*harness, "ec_hover");
    harness->move(turned_chain::OnScreen({260, 150}).x, turned_chain::OnScreen({260, 150}).y);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "ec_hover"), hovers) << "the target takes no part in the hover (mutex 0)";
    harness->move(turned_chain::PipeClick().x, turned_chain::PipeClick().y);
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "ec_hover"), hovers) << "the turning pipe (image 3) plays no hover sound";
}

TEST_F(EnergyChain5Test, HoveringThePipeShowsImageTwoAndPlaysTheHoverSoundOnce) {
    ASSERT_TRUE(Make());
    harness->move(turned_chain::PipeClick().x, turned_chain::PipeClick().y);
    // Several frames with the pointer at rest: the sound belongs to the moment it comes onto the
    // pipe and must not repeat in each frame.
    harness->frames(3);
    EXPECT_EQ(At(turned_chain::kPipe).m_nImage, EnergyChain_5::kImageHover);
    EXPECT_EQ(CountSound(*harness, "ec_hover"), 1);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(At(turned_chain::kPipe).m_nImage, EnergyChain_5::kImageNormal);
}

// The text carries no orientation at all, so a solved field comes back unsolved: the pipe is
// upright and without power again, although it was turned and lit when saved.
TEST_F(EnergyChain5Test, TheEmptyFloatListIsSavedAndARestoreKeepsTheDescribedOrientations) {
    ASSERT_TRUE(Make());
    ClickPipe();
    ASSERT_GE(FramesUntilState(EnergyChain_5::kMovies, 30), 0);
    const MiniGameTexts saved = harness->save();
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><float_array size=\"0\"/></Serialize>");
    ASSERT_NE(harness->restore(saved), nullptr);
    // The member still points to the game from before the restore, so it is fetched again from the
    // harness.
    game = dynamic_cast<EnergyChain_5*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(At(turned_chain::kPipe).brush, 0) << "upright as described";
    EXPECT_FALSE(EnergyChain_5::Powered(At(turned_chain::kPipe)));
    EXPECT_EQ(harness->save(), saved);
    // The empty list counts as a valid state and is accepted; only a text that cannot be read is
    // refused.
    EXPECT_TRUE(game->LoadState(text->c_str()));
    EXPECT_FALSE(game->LoadState("not a state"));
}

// The reset comes during the movie and must put back the angle as well as the orientation, and
// leave the game idle. Skip then has two ways to end: it returns true when the game may close at
// once, and false when the game first turns its sprites and solves itself.
TEST_F(EnergyChain5Test, ResetLaysThePipeBackAndTheSkipTurnsEverySpriteToItsAngle) {
    ASSERT_TRUE(Make());
    ClickPipe();
    ASSERT_GE(FramesUntilState(EnergyChain_5::kMovies, 30), 0);
    game->Reset();
    EXPECT_EQ(At(turned_chain::kPipe).brush, 0);
    EXPECT_EQ(At(turned_chain::kPipe).m_fAngle, 0.0f);
    EXPECT_EQ(game->m_nState, EnergyChain_5::kIdle);
    EXPECT_TRUE(game->Skip()) << "without \"show_skip\" the flow closes the game";
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.show_skip = true;
        // The angle the skip turns the pipe to, in degrees; the check below expects it in radians.
        d.Sprites_Desc_States[turned_chain::kPipe].need_angle = 90;
    }));
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nState, EnergyChain_5::kSkipTurn);
    ASSERT_GE(FramesUntilState(EnergyChain_5::kSolved, 30), 0);
    EXPECT_NEAR(At(turned_chain::kPipe).m_fAngle, kTurnedChainQuarter, 0.02f);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

}  // namespace
