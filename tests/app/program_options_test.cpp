// The platform options come off the command line; the rest is left for the game's switches.
#include <gtest/gtest.h>

#include "app/ProgramOptions.h"

// Checks how the command line is split into the program's own options and the words left for the
// game, and how picture paths are completed afterwards. Parsing returns one ProgramOptions value:
// recognised options fill its fields, the other words are joined into commandLine, and a mistake
// is reported through error. ResolvePicturePaths then works on that parsed value, so it comes
// second.
TEST(ProgramOptions, OptionsAreTakenOutOfTheCommandLine) {
    ProgramOptions o = ParseProgramOptions({"log_adv", "--game-dir", "/g", "--frames=120", "cheats_on", "--screen",
                                            "1920x1080", "--screenshot", "shot.png", "novfs", "--screenshot-at",
                                            "40:early.png", "--screenshot-at=90:dir/late:1.png"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.gameDir, "/g");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenWidth, 1920);
    EXPECT_EQ(o.screenHeight, 1080);
    EXPECT_EQ(o.screenshot, "shot.png");
    ASSERT_EQ(o.frameScreenshots.size(), 2u);
    EXPECT_EQ(o.frameScreenshots[0].frame, 40);
    EXPECT_EQ(o.frameScreenshots[0].file, "early.png");
    // Only the first colon separates the frame from the file: "90:dir/late:1.png" gives frame 90
    // and the file "dir/late:1.png".
    EXPECT_EQ(o.frameScreenshots[1].frame, 90);
    EXPECT_EQ(o.frameScreenshots[1].file, "dir/late:1.png");
    // The remaining words keep their order, joined by single spaces, even where options stood
    // between them.
    EXPECT_EQ(o.commandLine, "log_adv cheats_on novfs");
    EXPECT_EQ(o.killAtFrame, 0);
    EXPECT_EQ(ParseProgramOptions({"--kill-at", "250", "novfs"}).killAtFrame, 250);
}

TEST(ProgramOptions, MalformedValuesAreReported) {
    // The list covers missing and empty values, zero and negative numbers, trailing letters, a
    // number too large for a 32-bit int (99999999999) and a flag without the option it needs.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--frames", "99999999999"},
        {"--screen", "800"}, {"--screen", "0x600"}, {"--screen", "800x"}, {"--game-dir="}, {"--screenshot"},
        {"--screenshot-at", "shot.png"}, {"--screenshot-at", "0:shot.png"}, {"--screenshot-at", "12:"},
        {"--screenshot-at", ":shot.png"}, {"--draw-kept-frames-only"}, {"--kill-at", "0"}, {"--kill-at"},
    };
    for (const auto& args : bad) {
        ProgramOptions o = ParseProgramOptions(args);
        EXPECT_NE(o.error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
        // After an error the fields keep their defaults, so no half-read value such as the 12 of
        // "12x" gets through.
        EXPECT_EQ(o.frames, 0);
        EXPECT_EQ(o.screenWidth, 0);
        EXPECT_EQ(o.commandLine, "");
    }
}

TEST(ProgramOptions, DrawingOnlyKeptFramesIsAFlagOfFramesRuns) {
    EXPECT_TRUE(ParseProgramOptions({"--draw-kept-frames-only", "--frames", "9", "log_adv"}).drawKeptFramesOnly);
    EXPECT_EQ(ParseProgramOptions({"--draw-kept-frames-only", "--frames", "9"}).commandLine, "");
    // The flag takes no value, so even "=1" is an error.
    EXPECT_NE(ParseProgramOptions({"--frames", "9", "--draw-kept-frames-only=1"}).error, "");
    EXPECT_NE(ParseProgramOptions({"--draw-kept-frames-only", "log_adv"}).error, "") << "needs --frames";
    EXPECT_FALSE(ParseProgramOptions({"--frames", "9"}).drawKeptFramesOnly);
}

TEST(ProgramOptions, LookalikesStayForTheGame) {
    // Only the exact option names are ours; the game searches the rest by substring.
    ProgramOptions o = ParseProgramOptions({"--framesx", "5", "game-dir"});
    // An unknown name is no error, and the "5" after it stays too, since it was not consumed as a
    // value.
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.commandLine, "--framesx 5 game-dir");
}

TEST(ProgramOptions, RelativePicturePathsAreTakenFromTheStartFolder) {
    ProgramOptions o = ParseProgramOptions(
        {"--screenshot", "shots/last.png", "--screenshot-at", "4:/abs/early.png", "--screenshot-at", "9:mid.png"});
    ASSERT_TRUE(ResolvePicturePaths(o, "/start/here"));
    EXPECT_EQ(o.screenshot, "/start/here/shots/last.png");
    EXPECT_EQ(o.frameScreenshots[0].file, "/abs/early.png") << "an absolute path stays";
    EXPECT_EQ(o.frameScreenshots[1].file, "/start/here/mid.png");

    // Without a known start folder a relative path is refused and nothing changes; absolute ones pass.
    ProgramOptions relative = ParseProgramOptions({"--screenshot-at", "4:/abs/a.png", "--screenshot", "b.png"});
    // The absolute path in the same options does not help: one relative path is enough to refuse
    // them.
    EXPECT_FALSE(ResolvePicturePaths(relative, ""));
    EXPECT_EQ(relative.screenshot, "b.png");
    ProgramOptions absolute = ParseProgramOptions({"--screenshot", "/abs/b.png"});
    EXPECT_TRUE(ResolvePicturePaths(absolute, ""));
    EXPECT_EQ(absolute.screenshot, "/abs/b.png");
}
