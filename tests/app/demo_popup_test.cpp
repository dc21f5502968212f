// The real program on the demo data, headless, with the pointer moved onto the main menu's popup
// button by a scripted event: the screenshot shows the popup's frame beside the button, and
// without the event it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

DemoShot RunDemoWithEvents(const std::string& tag, const std::vector<std::string>& events) {
    std::vector<std::string> args;
    for (const std::string& e : events) args.insert(args.end(), {"--event", e});
    return RunDemoScreenshot("popup_" + tag, 60, args);
}

// Pixels of the popup's cream paper above the button (the box rises 60 above the pointer).
int CreamPixelsAboveTheButton(const DemoShot& shot) {
    int cream = 0;
    for (int y = 620; y < 700; ++y)
        for (int x = 600; x < 1024; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 240 && p[1] > 228 && p[2] > 185 && p[2] < 215) ++cream;
        }
    return cream;
}

TEST(DemoPopup, HoveringThePopupButtonShowsThePopupFrameBesideIt) {
    const DemoShot hovered = RunDemoWithEvents("on", {"40:move:950,724"});
    ASSERT_EQ(hovered.width, 1024);
    ASSERT_EQ(hovered.height, 768);
    const unsigned char* button = hovered.At(910, 710);  // beside its caption
    EXPECT_GT(button[2], button[0]) << "the dark blue button";
    EXPECT_GT(CreamPixelsAboveTheButton(hovered), 3000) << "the popup's paper";

    const DemoShot idle = RunDemoWithEvents("off", {"40:move:100,600"});
    ASSERT_EQ(idle.width, 1024);
    EXPECT_LT(CreamPixelsAboveTheButton(idle), 50) << "no popup while the pointer is elsewhere";
}

}  // namespace
