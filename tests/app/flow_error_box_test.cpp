// The flow's error boxes in the program: shown only in a windowed run that --frames does not
// limit; a headless or limited run never blocks, and the program's play host is what shows them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/FlowErrorBox.h"
#include "app/ShellPlayHost.h"

namespace {

TEST(FlowErrorBoxTest, ABoxOnlyInAnUnlimitedRunWithADisplay) {
    struct Case {
        bool framesLimited, display, wanted;
    };
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    for (const Case& c : cases) EXPECT_EQ(FlowErrorBoxWanted(c.framesLimited, c.display), c.wanted);
}

TEST(FlowErrorBoxTest, TheProgramsHostNeverBlocksAHeadlessRun) {
    // The offscreen driver has no display to show a box on: the call returns at once.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SetFlowErrorBoxLimited(false);
    InstallShellPlayHost();
    GetPlayHost().ShowErrorBox("Error", "Can't find game with n=51");
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
