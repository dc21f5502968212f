// The scene decor over recording media: animation delays and idle pauses, particle entries that
// play once or loop with a pause and their sounds, movies, the layers they draw in, Release, and the screen
// background's texture fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/GameLog.h"
#include "scenes/BaseScene.h"
#include "scenes/ScreenBackground.h"
#include "tests/support/FakeMedia.h"

namespace {

// The scene runs over fakes that note each call, so a test can ask what was made, advanced, drawn
// and destroyed. The scene is declared last and is therefore destroyed first, while the services
// it uses still exist.
struct DecorTest : ::testing::Test {
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / "decor_test";
        std::filesystem::create_directories(dir);
        GetGameLog().SetPath((dir / "log.txt").string());
        // Names outside these sets count as undeclared. The test files use a few such names on
        // purpose to check that they make no instance.
        animations.known = {"coin", "star"};
        particles.known = {"sparks", "snow"};
        movies.known = {"intro", "clouds"};
    }
    void TearDown() override {
        // Release runs before the members go, so a test that stops early still gives its instances
        // back to the fakes.
        scene.Release();
        GetGameLog().SetPath({});
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is handed to a loader.
        std::ofstream(path) << text;
        return path;
    }
    // The handle of the animation made of that name (-1: none).
    int Handle(const std::string& name) const {
        for (const auto& [id, made] : animations.names)
            if (made == name) return id;
        return -1;
    }
    // Updates in steps of dt until the animation is advanced (it plays); answers the seconds taken
    // (-1: never). A wait that ends in a frame lets the animation move from the next one.
    float SecondsUntilPlaying(const std::string& name, float dt, float limit) {
        for (float t = dt; t <= limit; t += dt) {
            // Playing is recognised by the fake's update count going up, not by asking the scene.
            // The frame in which a wait ends does not advance the animation, so the answer
            // includes one frame more than the wait itself.
            const int before = animations.Updates(Handle(name));
            scene.Update(dt);
            if (animations.Updates(Handle(name)) > before) return t;
        }
        return -1;
    }

    std::filesystem::path dir;
    FakeAnimations animations;
    FakeParticles particles;
    FakeMovieService movies;
    FakeSoundService sounds;
    CBaseScene scene;
};

// The coin and the star swap their begin and idle delays and differ in under_gui, so one file
// serves both the timing and the layer tests. The last two entries and the unknown name cover the
// other types: type 3 is a movie, and the type 2 coin must not make a second animation.
const char* kAnimationFile =
    "<Animations><Objects>"
    "<object><name>coin</name><type>1</type><anim_begin>0.5</anim_begin><anim_idle>3</anim_idle>"
    "<under_gui>1</under_gui></object>"
    "<object><name>star</name><type>1</type><anim_begin>3</anim_begin><anim_idle>0.5</anim_idle></object>"
    "<object><name>unknown</name><type>1</type></object>"
    "<object><name>intro</name><type>3</type><loop>1</loop><position x=\"5\" y=\"6\"/></object>"
    "<object><name>coin</name><type>2</type></object>"
    "</Objects></Animations>";

TEST_F(DecorTest, AnimationsWaitTheirBeginDelayThenTheirIdleDelayAfterEachEnd) {
    ASSERT_TRUE(scene.LoadSceneAnimations(Write("anim.xml", kAnimationFile)));
    std::vector<std::string> made;
    for (const auto& [id, name] : animations.names) made.push_back(name);
    ASSERT_EQ(made, (std::vector<std::string>{"coin", "star"})) << "undeclared names and other types make no instance";
    ASSERT_EQ(movies.players.size(), 1u);
    FakeMoviePlayer* player = movies.players[0].get();
    EXPECT_TRUE(player->loop);
    EXPECT_EQ(player->position, (engVector{5, 6}));

    // The first update ends the wait, since 0.5 s is already within 1 s of zero, and the second
    // one moves the animation. Two steps of 0.1 give 0.2.
    EXPECT_FLOAT_EQ(SecondsUntilPlaying("coin", 0.1f, 5), 0.2f) << "0.5 s is within the snap: at once";
    // One frame is taken off for the one that moves the star. Its delay was also running during
    // the 0.2 s measured for the coin, and the tolerance takes up that difference.
    const float star = SecondsUntilPlaying("star", 0.1f, 5) - 0.1f;
    EXPECT_NEAR(star, 2.0f, 0.15f) << "3 s: once within 1 s of zero, about 2 s in";

    const int coin = Handle("coin");
    // Makes the fake report the coin's end in the next update. The scene must answer with a
    // restart, which rewinds the animation, and then hold it back for the idle delay.
    animations.endNext.insert(coin);
    scene.Update(0.1f);
    EXPECT_NE(std::find(animations.calls.begin(), animations.calls.end(), "restart " + std::to_string(coin)),
              animations.calls.end());
    const int ended = animations.Updates(coin);
    scene.Update(0.1f);
    EXPECT_EQ(animations.Updates(coin), ended) << "an ended animation waits";
    // The idle delay (3 s) follows the end: about 2 s in, less the frame waited above, plus the frame
    // the animation moves from.
    EXPECT_NEAR(SecondsUntilPlaying("coin", 0.1f, 5), 2.0f, 0.15f);
}

TEST_F(DecorTest, AnimationsDrawInTheSceneOrFrontGroupByUnderGui) {
    ASSERT_TRUE(scene.LoadSceneAnimations(Write("anim.xml", kAnimationFile)));
    const std::string coin = "render " + std::to_string(Handle("coin"));
    const std::string star = "render " + std::to_string(Handle("star"));
    // Loading already left calls in the list, so it is emptied to compare the render calls alone.
    animations.calls.clear();
    scene.RenderSceneLayer();
    // The coin has under_gui set and draws with the scene; the star does not and draws in front.
    // The exact lists also show that neither is drawn in both groups.
    EXPECT_EQ(animations.calls, std::vector<std::string>{coin});
    animations.calls.clear();
    scene.RenderFrontLayer();
    EXPECT_EQ(animations.calls, std::vector<std::string>{star});
    ASSERT_EQ(movies.players.size(), 1u);
    EXPECT_EQ(movies.players[0]->renders, 1);
}

TEST_F(DecorTest, ParticlesPlayOnceOrLoopWithAPauseAndTheirSoundStops) {
    // The pause limits are both 0.5, which takes the chance out of the pause length and lets the
    // test time it. The two emitters sit in different layers, so the scene layer draws the snow
    // and not the sparks.
    ASSERT_TRUE(scene.LoadSceneParticles(Write(
        "particles.xml",
        "<ParticlesScene><lower_layer><instance><name>sparks</name><loop>0</loop></instance></lower_layer>"
        "<middle_layer><instance><name>snow</name><loop>1</loop><period_time_min_limit>0.5</period_time_min_limit>"
        "<period_time_max_limit>0.5</period_time_max_limit><position x=\"10\" y=\"20\"/>"
        "<sound><name>wind</name><loop>1</loop></sound></instance>"
        "<instance><name>undeclared</name></instance></middle_layer><upper_layer/></ParticlesScene>")));
    const int sparks = particles.Named("sparks");
    const int snow = particles.Named("snow");
    ASSERT_NE(sparks, -1);
    ASSERT_NE(snow, -1);
    EXPECT_EQ(particles.names.size(), 2u) << "an undeclared name makes no emitter";
    EXPECT_EQ(particles.loopMode[snow], 1);
    EXPECT_EQ(particles.loopMode[sparks], 0);
    EXPECT_EQ(sounds.Playing("wind"), 1);

    scene.RenderSceneLayer();
    EXPECT_EQ(particles.rendered, std::vector<int>{snow});
    EXPECT_EQ(particles.positions[snow], (engVector{10, 20}));

    // Both emitters end in the same update. The one without loop is destroyed, while the looping
    // one is kept and goes into its pause.
    particles.Finish(sparks);
    particles.Finish(snow);
    scene.Update(0.1f);
    EXPECT_EQ(particles.destroyed, std::vector<int>{sparks}) << "without loop: played once";
    EXPECT_EQ(sounds.Playing("wind"), 0) << "the sound stops during the pause";
    particles.rendered.clear();
    scene.RenderSceneLayer();
    EXPECT_TRUE(particles.rendered.empty()) << "a pausing emitter is not drawn";

    // 0.3 s is short of the 0.5 s pause; the second 0.3 s makes 0.6 s and the emitter restarts.
    scene.Update(0.3f);
    EXPECT_FALSE(particles.IsWorking(snow));
    scene.Update(0.3f);
    EXPECT_TRUE(particles.IsWorking(snow)) << "restarted once the pause ran out";
    particles.rendered.clear();
    scene.RenderSceneLayer();
    EXPECT_EQ(particles.rendered, std::vector<int>{snow}) << "drawn again";
    // One start from loading and one after the pause.
    EXPECT_EQ(particles.starts[snow], 2);
}

// A sound that does not loop plays once its delay ("period_min" to "period_max", seconds) has run,
// and again after each pause of a looping emitter.
TEST_F(DecorTest, AnEntrySoundThatDoesNotLoopPlaysOnceItsDelayHasRun) {
    ASSERT_TRUE(scene.LoadSceneParticles(Write(
        "particles.xml",
        "<ParticlesScene><lower_layer/><middle_layer><instance><name>snow</name><loop>1</loop>"
        "<period_time_min_limit>0.5</period_time_min_limit><period_time_max_limit>0.5</period_time_max_limit>"
        "<sound><name>chime</name><period_min>1</period_min><period_max>1</period_max></sound></instance>"
        "</middle_layer><upper_layer/></ParticlesScene>")));
    const int snow = particles.Named("snow");
    // Counts the channels made under that name, whether or not they still play, so the count is
    // the number of times the sound was started.
    auto chimes = [&] {
        return std::count_if(sounds.channels.begin(), sounds.channels.end(), [](auto& c) { return c->name == "chime"; });
    };
    EXPECT_EQ(chimes(), 0) << "not at once";
    for (int frame = 0; frame < 9; ++frame) scene.Update(0.1f);
    EXPECT_EQ(chimes(), 0) << "0.9 s of its second";
    // Brings the total to 1.05 s, clear of any rounding in the nine steps before.
    scene.Update(0.15f);
    EXPECT_EQ(chimes(), 1) << "once the second has run";
    for (int frame = 0; frame < 20; ++frame) scene.Update(0.1f);
    EXPECT_EQ(chimes(), 1) << "only once";
    // The emitter ends and pauses for half a second; its restart starts the sound's delay again.
    particles.Finish(snow);
    // The first update notices the end, and the six after it make 0.6 s, enough for the pause of
    // 0.5 s.
    for (int frame = 0; frame < 7; ++frame) scene.Update(0.1f);
    ASSERT_TRUE(particles.IsWorking(snow));
    // 1.2 s covers the sound's delay of 1 s, which began again at the restart.
    for (int frame = 0; frame < 12; ++frame) scene.Update(0.1f);
    EXPECT_EQ(chimes(), 2);
}

TEST_F(DecorTest, ReleaseLeavesNothingAliveAndEmptyNamesMakeNoDecor) {
    EXPECT_FALSE(scene.LoadSceneAnimations(""));
    EXPECT_FALSE(scene.LoadSceneParticles(""));
    EXPECT_FALSE(scene.LoadSceneMovies(""));
    EXPECT_FALSE(scene.LoadSceneMovies((dir / "missing.xml").string()));
    // A scene that has loaded nothing must still accept being drawn, and draw nothing.
    scene.RenderBackgroundLayer();
    scene.RenderSceneLayer();
    scene.RenderFrontLayer();
    EXPECT_TRUE(animations.calls.empty());
    EXPECT_TRUE(particles.rendered.empty());

    ASSERT_TRUE(scene.LoadSceneAnimations(Write("anim.xml", kAnimationFile)));
    ASSERT_TRUE(scene.LoadSceneParticles(Write(
        "particles.xml", "<ParticlesScene><upper_layer><instance><name>snow</name></instance></upper_layer>"
                         "</ParticlesScene>")));
    ASSERT_TRUE(scene.LoadSceneMovies(Write(
        "movies.xml", "<MoviesScene><lower_layer><instance><name>clouds</name></instance></lower_layer>"
                      "</MoviesScene>")));
    scene.RenderBackgroundLayer();
    // The movie made last is the one from the movie file, so its single draw comes from the
    // background call.
    EXPECT_EQ(movies.players.back()->renders, 1) << "the lower movie layer draws in the background group";
    EXPECT_FALSE(animations.live.empty());
    EXPECT_FALSE(particles.working.empty());
    // Two movies are alive: "intro", which came in through the animation file, and "clouds" from
    // the movie file. Release has to give back both.
    EXPECT_EQ(movies.live.size(), 2u);

    scene.Release();
    EXPECT_TRUE(animations.live.empty());
    EXPECT_TRUE(particles.working.empty());
    EXPECT_TRUE(movies.live.empty());
    EXPECT_TRUE(movies.players.front()->layersReleased);
    EXPECT_EQ(scene.Resources(), nullptr);
    // Updating and drawing after Release must find empty lists and not touch the instances that
    // are gone.
    scene.Update(1);
    scene.RenderFrontLayer();
}

TEST(ScreenBackground, ClearingThePointsKeepsTheirStorageAndFreeingDoesNot) {
    CPolySprite sprite;
    const std::vector<engVector> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    sprite.Setup(nullptr, 0, 0, &points);
    // The storage of the first Setup is the reference: clearing keeps it for the next set of
    // points, while freeing brings it down to nothing.
    const size_t storage = sprite.Points().capacity();
    ASSERT_GE(storage, 4u);
    sprite.ClearPoints();
    EXPECT_TRUE(sprite.Points().empty());
    EXPECT_EQ(sprite.Points().capacity(), storage);
    sprite.Setup(nullptr, 0, 0, &points);
    sprite.FreePoints();
    EXPECT_EQ(sprite.Points().capacity(), 0u);
}

TEST(ScreenBackground, FitTextureToScreenFollowsTheScroll) {
    CPolySprite sprite;
    // The fit works from the texture's size, so no picture is needed.
    sprite.SetTexture(nullptr, 2048, 1024);
    const struct {
        float sx, sy, w, h, k;
        float left, top, right, bottom;
    } cases[] = {
        {0, 0, 1024, 768, 1, 0, 0, 0.5f, 0.75f},
        {512, 256, 2048, 1536, 2, 0.25f, -0.25f, 0.75f, 0.5f},
    };
    for (const auto& c : cases) {
        sprite.FitTextureToScreen(c.sx, c.sy, c.w, c.h, c.k);
        // The corners run clockwise from the top left: top left, top right, bottom right, bottom
        // left.
        const Quad& q = sprite.GetQuad();
        EXPECT_FLOAT_EQ(q.v[0].tx, c.left);
        EXPECT_FLOAT_EQ(q.v[0].ty, c.top);
        EXPECT_FLOAT_EQ(q.v[1].tx, c.right);
        EXPECT_FLOAT_EQ(q.v[1].ty, c.top);
        EXPECT_FLOAT_EQ(q.v[2].tx, c.right);
        EXPECT_FLOAT_EQ(q.v[2].ty, c.bottom);
        EXPECT_FLOAT_EQ(q.v[3].tx, c.left);
        EXPECT_FLOAT_EQ(q.v[3].ty, c.bottom);
    }
}

}  // namespace
