// The debug overlay: configuration from the game parameters, message ageing, and the 4:3 border
// lines drawn through the recording device.
#include <gtest/gtest.h>

#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/media/DebugInfo.h"
#include "engine/system/Engine_Impl.h"

namespace {

TEST(DebugInfoConfig, ModesAndControlInfoFromTheParameters) {
    CDebugInfo info;
    info.fontLookup = [](const char*) { return nullptr; };
    ASSERT_TRUE(info.LoadFromText(R"(<Game_Params><debug_info>
        <font>fnt_debug</font>
        <mode type="ipad_screen_border"/>
        <mode type="cursor_pos"/>
        <mode type="unknown"/>
        <mode type="ctrl_info"><ctrl_type>text</ctrl_type><ctrl_info>  name
           |  rect </ctrl_info></mode>
        <other type="hint_target"/>
    </debug_info></Game_Params>)"));
    // Each recognised mode sets its own bit, so the three known types are combined here. The
    // unknown type adds no bit, though it still takes a place in the list below.
    EXPECT_EQ(info.modeFlags, CDebugInfo::kScreenBorder | CDebugInfo::kCursorPos | CDebugInfo::kCtrlInfo);
    EXPECT_EQ(info.ctrlTypes, CDebugInfo::kCtrlText);
    // The value list is split at the bar and each name is matched without the blanks and line
    // break around it, so "  name", a newline and "|  rect " still give both flags.
    EXPECT_EQ(info.InfoFor(CDebugInfo::kCtrlText), CDebugInfo::kInfoName | CDebugInfo::kInfoRect);
    // Four mode elements give four entries; the element named "other" is not counted, even though
    // it has a type attribute.
    ASSERT_EQ(info.modes.size(), 4u);
    EXPECT_EQ(info.modes[2], nullptr);  // unknown type: an empty entry
    EXPECT_EQ(info.modes[3]->kind, 4);

    // Parameters without a debug_info block are a valid file with nothing switched on; only text
    // that does not parse is a failure. Neither leaves a flag set.
    CDebugInfo none;
    EXPECT_TRUE(none.LoadFromText("<Game_Params/>"));
    EXPECT_FALSE(none.LoadFromText("<Game_Params><debug_info>"));
    EXPECT_EQ(none.modeFlags, 0u);
}

TEST(DebugInfoMessages, AgeAndLeaveInOrder) {
    struct Case {
        float step;
        int updatesToRemove;
    };
    // A message starts with 5 seconds and goes as soon as none are left: a step of 6 removes it at
    // once, five steps of 1 reach exactly 0, and so do two steps of 2.5.
    for (const Case& c : {Case{6, 1}, Case{1, 5}, Case{2.5f, 2}}) {
        CDebugInfo info;
        info.AddMessage("hint1: tap, state=2");
        int updates = 0;
        // The limit of 20 ends the loop if a message never leaves, so the test fails instead of
        // hanging.
        while (!info.messages.empty() && updates < 20) {
            info.Age(c.step);
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesToRemove) << c.step;
    }
    CDebugInfo info;
    info.AddMessage("first");
    info.Age(2);
    info.AddMessage("second \xc3\xa9");
    info.Age(3.5f);  // the first runs out, the second stays
    ASSERT_EQ(info.messages.size(), 1u);
    EXPECT_EQ(info.messages.front().text, L"second \u00e9");
    // The second message was added after the first step, so only the later one counts against it:
    // 5 - 3.5 = 1.5. The first had 5 - 2 = 3 left and ran out.
    EXPECT_FLOAT_EQ(info.messages.front().secondsLeft, 1.5f);
}

TEST(DebugInfoDraw, ScreenBorderLinesStandAtTheFourByThreeEdges) {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    Renderer* renderer = static_cast<Engine_Impl*>(engine)->GfxRenderer();
    ASSERT_TRUE(renderer->Init(1366, 768));
    auto* device = dynamic_cast<RecordingDevice*>(&renderer->Device());
    ASSERT_NE(device, nullptr);
    SetCoreEngine(engine);
    // The parameters are global to the process, so they are copied here and put back at the end
    // for the tests that follow.
    TGameParams saved = GameParams();
    GameParams().default_window_width = 1366;
    GameParams().default_window_height = 768;

    CDebugInfo info;
    info.modeFlags = CDebugInfo::kScreenBorder;
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    info.Draw();
    engine->Gfx_EndScene();
    std::vector<float> xs;
    for (const RecordedDraw& d : device->draws)
        for (const Vertex& v : d.vertices) xs.push_back(v.x);
    ASSERT_EQ(xs.size(), 4u);
    // A 4:3 picture 768 high is 1024 wide; centred in 1366 it leaves (1366 - 1024) / 2 = 171 on
    // each side, so the right edge is 171 + 1024 = 1195. Each line has two vertices, so indices 0
    // and 2 are the starts of the two lines.
    EXPECT_FLOAT_EQ(xs[0], 171);
    EXPECT_FLOAT_EQ(xs[2], 1195);

    // A window height of 0 draws nothing instead of dividing by it.
    GameParams().default_window_height = 0;
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    info.Draw();
    engine->Gfx_EndScene();
    EXPECT_TRUE(device->draws.empty());

    GameParams() = saved;
    SetCoreEngine(nullptr);
    engine->Release();
}

}  // namespace
