// The real program on the demo data, headless: the main menu's panels hold their buttons and words
// inside their frames, each time they open. "More games" keeps "Up" and "Down" inside the plate's
// silver edge; the extras' two rows of buttons leave plate between every two buttons and between
// the end ones and the frame's sides; the leave question stands clear of its box's rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

// The test programs compile many files as one, so this file's helpers keep a namespace of their own.
namespace panel_fit {
namespace {

bool Near(const unsigned char* p, const unsigned char* q, int tolerance) {
    return std::abs(p[0] - q[0]) <= tolerance && std::abs(p[1] - q[1]) <= tolerance && std::abs(p[2] - q[2]) <= tolerance;
}

bool NearRgb(const unsigned char* p, int r, int g, int b, int tolerance) {
    const unsigned char q[3] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)};
    return Near(p, q, tolerance);
}

// The widths of the stretches of plate along row y between the frame's two sides (the first and
// the last pixel of the frame's colour at or after x0 and before x1).
std::vector<int> PlateRuns(const DemoShot& shot, int y, int x0, int x1, const unsigned char* plate,
                           const unsigned char* frame) {
    int left = -1, right = -1;
    for (int x = x0; x < x1; ++x)
        if (Near(shot.At(x, y), frame, 10)) {
            if (left < 0) left = x;
            right = x;
        }
    std::vector<int> runs;
    if (left < 0) return runs;
    int run = 0;
    for (int x = left; x <= right; ++x) {
        if (Near(shot.At(x, y), plate, 4)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

TEST(DemoPanelFit, MoreGamesKeepsUpAndDownInsideThePlateEachTimeItOpens) {
    // "More games", its "Close", "More games" again.
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "panel_fit_more_games", {130, 320}, DemoEvents({"60:click:376,482", "200:click:512,578", "240:click:376,482"}));
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 1024);
        // The plate (312, 164, 400 x 440) has a 4-pixel silver edge; "Up" stands at y 224-252 and
        // "Down" at y 486-514: the edge runs on beside both.
        for (const int y : {238, 500})
            for (const int x : {708, 710})
                EXPECT_TRUE(NearRgb(shot.At(x, y), 200, 204, 214, 12)) << "the plate's edge at (" << x << ", " << y << ")";
    }
}

TEST(DemoPanelFit, TheExtrasRowsLeavePlateBetweenTheirButtonsAndTheFrameEachTimeTheyOpen) {
    // "Extra", its "Close", "Extra" again.
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "panel_fit_extras", {160, 380}, DemoEvents({"60:click:648,482", "210:click:512,628", "260:click:648,482"}));
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 1024);
        // The plate's colour between the two rows, the frame's where it crosses a row.
        const unsigned char* plate = shot.At(512, 599);
        const unsigned char* frame = shot.At(214, 574);
        // The categories' row (six buttons) and the foot's (five, "Close" in the middle).
        const struct {
            int y;
            size_t buttons;
        } rows[] = {{574, 6}, {628, 5}};
        for (const auto& row : rows) {
            const std::vector<int> runs = PlateRuns(shot, row.y, 200, 824, plate, frame);
            ASSERT_EQ(runs.size(), row.buttons + 1) << "row " << row.y;
            for (size_t i = 0; i < runs.size(); ++i)
                EXPECT_GE(runs[i], 6) << "row " << row.y << ", stretch " << i << ": buttons touch";
        }
    }
}

TEST(DemoPanelFit, TheLeaveQuestionStandsClearOfItsBoxEachTimeItOpens) {
    // Escape, "Stay", Escape again.
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("panel_fit_leave", {110, 230}, DemoEvents({"60:key:27", "130:click:512,376", "170:key:27"}));
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 1024);
        // The box's light blue rim on the question's row, and the question's white letters.
        const auto rim = [](const unsigned char* p) { return NearRgb(p, 150, 180, 230, 30); };
        const auto ink = [&](const unsigned char* p) { return p[0] + p[1] + p[2] > 450 && !rim(p); };
        int rimLeft = -1, rimRight = -1, inkLeft = -1, inkRight = -1;
        for (int x = 300; x < 724; ++x)
            if (rim(shot.At(x, 330))) {
                if (rimLeft < 0) rimLeft = x;
                rimRight = x;
            }
        for (int y = 312; y < 352; ++y)
            for (int x = 300; x < 724; ++x)
                if (ink(shot.At(x, y))) {
                    if (inkLeft < 0 || x < inkLeft) inkLeft = x;
                    inkRight = std::max(inkRight, x);
                }
        ASSERT_GE(rimLeft, 0) << "no box";
        ASSERT_GE(inkLeft, 0) << "no question";
        EXPECT_GE(inkLeft - rimLeft, 24) << "the question touches the box's left side";
        EXPECT_GE(rimRight - inkRight, 24) << "the question touches the box's right side";
    }
}

}  // namespace
}  // namespace panel_fit
