// The tooltip's placement: kept inside the default window of the game parameters, which after
// start-up holds the window size the start-up fitted to the screen.
#include "data/GameParamsGlobal.h"
#include "gui/ToolTip.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct ToolTipPlacement : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        savedParams = GameParams();
    }
    void TearDown() override {
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    TGameParams savedParams;
};

TEST_F(ToolTipPlacement, StaysInsideTheDefaultWindow) {
    const struct {
        int windowW, windowH;
        float x, y;
        float wantX, wantY;
    } cases[] = {
        {1024, 768, -5, 700, 0, 668},
        {1024, 768, 1000, 10, 924, 10},
        {1024, 768, 924, 668, 924, 668},  // exactly at the corner
        {640, 480, 700, 500, 540, 380},   // a window fitted smaller than the design
        {640, 480, 100, 100, 100, 100},
    };
    for (const auto& c : cases) {
        GameParams().default_window_width = c.windowW;
        GameParams().default_window_height = c.windowH;
        host.designWidth = 1024;  // the design size plays no part
        host.designHeight = 768;
        CToolTip tip;
        tip.layoutBounds.right = 100;
        tip.layoutBounds.bottom = 100;
        tip.SetPosition(c.x, c.y);
        EXPECT_EQ(tip.position.x, c.wantX) << c.x << ", " << c.y << " in " << c.windowW;
        EXPECT_EQ(tip.position.y, c.wantY) << c.x << ", " << c.y << " in " << c.windowW;
    }
}

}  // namespace
