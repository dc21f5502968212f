// The flow's error boxes in the program: shown only in a windowed run that --frames does not
// limit; a headless or limited run never blocks, and the installed shower reaches the play host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/FlowErrorBox.h"
#include "flow/PlayHost.h"

namespace {

TEST(FlowErrorBoxTest, ABoxOnlyInAnUnlimitedRunWithADisplay) {
    struct Case {
        bool framesLimited, display, wanted;
    };
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    for (const Case& c : cases) EXPECT_EQ(FlowErrorBoxWanted(c.framesLimited, c.display), c.wanted);
}

TEST(FlowErrorBoxTest, TheInstalledShowerNeverBlocksAHeadlessRun) {
    // The offscreen driver has no display to show a box on: the call returns at once.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    InstallFlowErrorBox(false);
    GetPlayHost().ShowErrorBox("Error", "Can't find game with n=51");
    SetErrorBoxShower(nullptr);
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");

    std::string seen;
    SetErrorBoxShower([&](const std::string& caption, const std::string& text) { seen = caption + ":" + text; });
    GetPlayHost().ShowErrorBox("Error", "text");
    SetErrorBoxShower(nullptr);
    EXPECT_EQ(seen, "Error:text");
}

}  // namespace
