// The garden's lamp under a resting pointer: its over sprite and its sparkle, and, in a window
// smaller than the design, its over sprite and click sound at the pointer in game coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"
#include "tests/support/DemoTone.h"

namespace {

// Pixels of the lamp's square (48 x 48 at (300, 420)) in the orange of its over sprite's glass.
int LampOrange(const DemoShot& shot) {
    int count = 0;
    for (int y = 420; y < 468; ++y)
        for (int x = 300; x < 348; ++x) {
            const unsigned char* p = shot.At(x, y);
            count += p[0] > 200 && p[1] > 90 && p[1] < 190 && p[2] < 110;
        }
    return count;
}

// Bright specks over the garden's green beside the lamp, where "particle_on_mouse" starts (the
// lamp's corner at (300, 420)), outside the lamp itself.
int SparkleSpecks(const DemoShot& shot) {
    int specks = 0;
    for (int y = 380; y < 440; ++y)
        for (int x = 250; x < 350; ++x) {
            if (x >= 300 && y >= 420) continue;
            const unsigned char* p = shot.At(x, y);
            specks += p[0] > 150 && p[1] > 180;
        }
    return specks;
}

TEST(DemoLampHover, ThePointerOnTheLampShowsItsOverSpriteAndItsSparkle) {
    // "Play", the tutorial's "Skip", then the pointer rests on the lamp's centre: one picture while
    // it still rests on "Skip", one after it came to the lamp.
    const std::vector<std::string> events = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                             "--event", "220:move:324,444"};
    const std::vector<DemoShot> shots = RunDemoScreenshots("lamp_hover", {215, 300}, events);
    const DemoShot& away = shots[0];
    const DemoShot& over = shots[1];
    ASSERT_EQ(away.width, 1024);
    ASSERT_EQ(over.width, 1024);
    EXPECT_LT(LampOrange(away), 10) << "the dark lamp";
    EXPECT_GT(LampOrange(over), 100) << "the over sprite's orange glass";
    EXPECT_LT(SparkleSpecks(away), 3);
    EXPECT_GT(SparkleSpecks(over), 10) << "the sparkle of \"particle_on_mouse\" beside the lamp";
}

// The same lamp in a window smaller than the design (an 800 x 600 desktop, to which the window is
// fitted at a scale below 1), on a copy of the demo whose lamp states name a "click_sprite_sound":
// the leave question's chime, whose 3520 Hz note nothing else in the garden plays. The events stay
// in design coordinates, so the window's pointer stands at the scale times them: the lamp answers
// the pointer in game coordinates, lighting its over sprite when the pointer rests on it (frame
// 300) and sounding its click sound when it is clicked there (frame 310; the run goes on to 400).
TEST(DemoLampHover, InAWindowSmallerThanTheDesignTheLampAnswersThePointerInGameCoordinates) {
    DemoPlayerData player("lamp_fitted");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/Objects/lamp.xml", "<particle_on_mouse>sparkle</particle_on_mouse>",
                 "<particle_on_mouse>sparkle</particle_on_mouse><click_sprite_sound>dialog_open</click_sprite_sound>");
    game.Replace("data/Maps/garden/Objects/lamp.xml", "<sound_fx>click</sound_fx>",
                 "<sound_fx>click</sound_fx><click_sprite_sound>dialog_open</click_sprite_sound>");
    std::vector<std::string> args = game.GameDirArgs();
    args.insert(args.end(), {"--screen", "800x600"});
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:802,510", "220:move:324,444",
                                                 "310:click:324,444"}))
        args.push_back(event);
    std::vector<int16_t> mix;
    const std::vector<DemoShot> shots = player.RunHearing("fitted", {215, 300, 400}, args, &mix);
    ASSERT_EQ(shots.size(), 3u);
    const DemoShot &away = shots[0], &over = shots[1];
    ASSERT_GT(over.width, 0);
    ASSERT_LT(over.width, 1024) << "the window fitted to the smaller desktop";
    const float k = static_cast<float>(over.width) / 1024.0f;
    auto orange = [k](const DemoShot& shot) {
        int count = 0;
        for (int y = static_cast<int>(420 * k); y < static_cast<int>(468 * k); ++y)
            for (int x = static_cast<int>(300 * k); x < static_cast<int>(348 * k); ++x) {
                const unsigned char* p = shot.At(x, y);
                count += p[0] > 200 && p[1] > 90 && p[1] < 190 && p[2] < 110;
            }
        return count;
    };
    EXPECT_LT(orange(away), 10) << "the dark lamp";
    EXPECT_GT(orange(over), 60) << "the over sprite's orange glass under the resting pointer";
    ASSERT_GT(mix.size(), 44100u);
    // The chime's note measures about 0.3 x e^-0.48 x 0.93 of full scale at its loudest, at the
    // effects volume of 80 percent about 4500; the garden's own sounds stay far below it there.
    EXPECT_GT(DemoLoudestNote(mix, 3520, 2637).note, 2000) << "the click sound of the clicked lamp";
}

}  // namespace
