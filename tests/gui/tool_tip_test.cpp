// The tooltip's placement: kept inside the design area, whatever size the window was fitted to.
#include "data/GameParamsGlobal.h"
#include "gui/ToolTip.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct ToolTipPlacement : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        savedParams = GameParams();
        // The start-up leaves the fitted window's size here: a 640 x 480 window.
        GameParams().default_window_width = 640;
        GameParams().default_window_height = 480;
    }
    void TearDown() override {
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    TGameParams savedParams;
};

TEST_F(ToolTipPlacement, StaysInsideTheDesignAreaNotTheWindow) {
    const struct {
        float designW, designH, x, y;
        float wantX, wantY;
    } cases[] = {
        {1024, 768, -5, 700, 0, 668},     // the bottom edge of the design area, not of the window
        {1024, 768, 700, 500, 700, 500},  // inside the design area, though beyond the window
        {1024, 768, 1000, 10, 924, 10},
        {1024, 768, 924, 668, 924, 668},  // exactly at the corner
        {800, 600, 750, 550, 700, 500},   // another design size
    };
    for (const auto& c : cases) {
        host.designWidth = c.designW;
        host.designHeight = c.designH;
        CToolTip tip;
        tip.layoutBounds.right = 100;
        tip.layoutBounds.bottom = 100;
        tip.SetPosition(c.x, c.y);
        EXPECT_EQ(tip.position.x, c.wantX) << c.x << ", " << c.y << " in " << c.designW;
        EXPECT_EQ(tip.position.y, c.wantY) << c.x << ", " << c.y << " in " << c.designW;
    }
}

}  // namespace
