// The location's pointer scale is the screen layout's: the difference search puts the pointer back
// by the screen's scale factors, which a window larger than the design makes larger than 1.
#include <gtest/gtest.h>

#include "app/AppGlobals.h"
#include "app/GameServices.h"
#include "app/ScreenLayout.h"
#include "game/LocationHost.h"

namespace {

TEST(LocationPointerScale, ThePointerScaleFollowsTheScreenLayout) {
    const ScreenLayout saved = g_ScreenLayout;
    GameServices services;
    services.InstallInventoryPanel();
    struct Case {
        int windowWidth, windowHeight;
        float scale;
    };
    for (const Case& c : {Case{1536, 1152, 1.5f}, Case{1024, 768, 1.0f}, Case{512, 384, 0.5f}}) {
        LayoutInput in;
        in.windowWidth = c.windowWidth;
        in.windowHeight = c.windowHeight;
        ComputeLayout(g_ScreenLayout, in);
        float sx = 0, sy = 0;
        GetLocationHost().PointerScale(&sx, &sy);
        EXPECT_FLOAT_EQ(sx, c.scale) << c.windowWidth;
        EXPECT_FLOAT_EQ(sy, c.scale) << c.windowWidth;
    }
    services.UninstallInventoryPanel();
    g_ScreenLayout = saved;
}

}  // namespace
