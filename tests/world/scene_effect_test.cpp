/*
 * Loads scene effect lists from text and follows the effects through the manager. FindEffect gives
 * a loaded effect, ActivateEffect lists it as active, Update moves it and carries out removals,
 * and RenderLayer draws the active ones of a layer. The fixture replaces the manager's hooks with
 * ones that read its fields and write each drawing call as a string, so no device is needed. The
 * tests outside the fixture keep the manager's own hooks or readers and feed them through globals,
 * the game log or a pack reader, which they reset at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "game/FindObject.h"
#include "tests/support/FakeGame.h"
#include "world/SceneEffectManager.h"
#include "xml/XmlFiles.h"

namespace {

struct SceneEffectTest : ::testing::Test {
    void SetUp() override {
        // The hooks capture the fixture and read its fields when called, so a test can change
        // mouse, modal or gameType between two frames.
        SceneEffectHooks& hooks = effects.GetHooks();
        hooks.mousePosition = [this] { return mouse; };
        hooks.modalDialogOpen = [this] { return modal; };
        hooks.clearGameCursors = [this] { ++cursorClears; };
        hooks.additionalGameType = [this] { return gameType; };
        hooks.drawSprite = [this](Sprite*, float x, float y) { calls.push_back("sprite " + Pt(x, y)); };
        hooks.shadeQuad = [this](float x, float y, float w, float h, uint8_t a) {
            calls.push_back("shade " + Pt(x, y) + " " + Pt(w, h) + " " + std::to_string(a));
        };
        hooks.setClip = [this](int x, int y, int w, int h) {
            calls.push_back("clip " + Pt(float(x), float(y)) + " " + Pt(float(w), float(h)));
        };
        hooks.resetClip = [this] { calls.push_back("reset"); };
        hooks.particles = nullptr;
        // Loading succeeds although two of the five entries are dropped: "odd" for its unknown
        // type and "nolayer" for its missing layer.
        ASSERT_TRUE(effects.LoadFromText(
            "<SceneEffects>"
            "<scene_effect><name>lamp</name><type>FLASHLIGHT</type><render_layer>RENDER_BEFORE_SCENE_OBJECTS"
            "</render_layer><cursor_active>1</cursor_active><clipping_points>10|20|300|200</clipping_points>"
            "<params><spt_name>spt</spt_name><quad_alpha>200</quad_alpha><pos x=\"3\" y=\"4\"/></params>"
            "</scene_effect>"
            "<scene_effect><name>three</name><type>FLASHLIGHT</type><render_layer>RENDER_BEFORE_SCENE_OBJECTS"
            "</render_layer><clipping_points>1|2|3</clipping_points></scene_effect>"
            "<scene_effect><name>trailing</name><type>FLASHLIGHT</type><render_layer>RENDER_BEFORE_SCENE_OBJECTS"
            "</render_layer><clipping_points>10|20|300|200|</clipping_points></scene_effect>"
            "<scene_effect><name>odd</name><type>FOG</type><render_layer>RENDER_AFTER_SCENE_OBJECTS"
            "</render_layer></scene_effect>"
            "<scene_effect><name>nolayer</name><type>FLASHLIGHT</type></scene_effect>"
            "</SceneEffects>"));
        lamp = static_cast<CSceneEffectFlashlight*>(effects.FindEffect("lamp"));
        ASSERT_NE(lamp, nullptr);
    }
    // Cuts the fraction off, so that calls can be compared as whole pixels.
    static std::string Pt(float x, float y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }

    CSceneEffectManager effects;
    // Belongs to effects and is no longer valid once Clear has run.
    CSceneEffectFlashlight* lamp = nullptr;
    engVector mouse{100, 100};
    bool modal = false;
    int gameType = 0, cursorClears = 0;
    std::vector<std::string> calls;
};

TEST_F(SceneEffectTest, TheListKeepsFlashlightsWithTheirSettings) {
    // RENDER_BEFORE_SCENE_OBJECTS is read as layer 2, the number RenderLayer is given in the
    // drawing test.
    EXPECT_EQ(lamp->renderLayer, 2);
    EXPECT_TRUE(lamp->cursorActive);
    EXPECT_EQ(lamp->clipNumbers, (std::vector<int>{10, 20, 300, 200}));
    // The numbers are cut at every bar: a trailing bar gives a fifth number, 0.
    EXPECT_EQ(static_cast<CSceneEffectFlashlight*>(effects.FindEffect("trailing"))->clipNumbers,
              (std::vector<int>{10, 20, 300, 200, 0}));
    EXPECT_EQ(lamp->quadAlpha, 200);
    EXPECT_EQ(lamp->particleOffset.x, 3);
    EXPECT_EQ(lamp->particleOffset.y, 4);
    EXPECT_EQ(effects.FindEffect("odd"), nullptr) << "an unknown type makes no effect";
    EXPECT_EQ(effects.FindEffect("nolayer"), nullptr);
    // The text is well formed but has the wrong root element, and that alone makes the load fail.
    EXPECT_FALSE(effects.LoadFromText("<Effects/>"));
}

TEST_F(SceneEffectTest, ActivationDeactivationAndTheOneFrameReturn) {
    EXPECT_EQ(effects.ActivateEffect("lamp"), lamp);
    effects.ActivateEffect("lamp");
    EXPECT_EQ(effects.Active().size(), 1u) << "activating twice adds once";
    // Deactivating an effect that is loaded but not active, or a name that is not in the list,
    // changes nothing.
    effects.DeactivateEffect("three");
    effects.DeactivateEffect("missing");
    EXPECT_EQ(effects.ActivateEffect("missing"), nullptr);

    effects.DeactivateEffect("lamp");
    EXPECT_EQ(effects.Active().size(), 1u) << "still listed until the next update";
    // Until the next update the old node is still waiting for removal, and activating again adds a
    // second node instead of reviving it. The list goes from 1 to 2, and the update brings it back
    // to 1 with the lamp still active.
    effects.ActivateEffect("lamp");
    EXPECT_EQ(effects.Active().size(), 2u);
    effects.Update(0.1f);
    ASSERT_EQ(effects.Active().size(), 1u) << "only the first node goes";
    EXPECT_TRUE(lamp->active);
}

TEST_F(SceneEffectTest, AModalDialogFreezesTheEffectsAndTheCursor) {
    effects.ActivateEffect("lamp");
    effects.Update(0.1f);
    EXPECT_EQ(lamp->pointer.x, 100);
    EXPECT_EQ(cursorClears, 1);
    modal = true;
    mouse = {300, 300};
    // The mouse has moved to 300, but under a modal dialog the update neither moves the pointer
    // nor clears the cursor. The first update after the dialog closes catches up in one step.
    effects.Update(0.1f);
    EXPECT_EQ(lamp->pointer.x, 100);
    EXPECT_EQ(cursorClears, 1);
    modal = false;
    effects.Update(0.1f);
    EXPECT_EQ(lamp->pointer.x, 300);
}

TEST_F(SceneEffectTest, DrawingClipsToFourNumbersShadesAroundTheSpriteAndSkipsGameType65) {
    // The hot spot is the middle of the 40 by 30 sprite. Drawn at the pointer (100,100), it covers
    // x from 80 to 120 and y from 85 to 115, and the shade quads are laid around these edges.
    Sprite sprite(nullptr, 0, 0, 40, 30);
    sprite.SetHotSpot(20, 15);
    effects.ActivateEffect("lamp");
    effects.ActivateEffect("three");
    lamp->sprite = &sprite;
    static_cast<CSceneEffectFlashlight*>(effects.FindEffect("three"))->sprite = &sprite;
    // Rendering uses the pointer stored by the last update, so one update has to come first to
    // bring it to the mouse.
    effects.Update(0.1f);
    effects.RenderLayer(1);
    EXPECT_TRUE(calls.empty()) << "another layer";
    effects.RenderLayer(2);
    // The four quads lie above, below, right and left of the sprite and meet its edges. The upper
    // one runs from y = -715 for 800 pixels to 85, and the left one from x = -1200 for 1280 pixels
    // to 80. The closing number is the alpha: 200 from the lamp's settings, and 0 for "three",
    // which sets none. Only the lamp sets a clip, so only the lamp resets one.
    const std::vector<std::string> expected = {
        "clip 10,20 300,200",          "sprite 100,100",         "shade 80,-715 1600,800 200",
        "shade 80,115 1600,800 200",   "shade 120,85 1280,30 200", "shade -1200,-715 1280,2200 200",
        "reset",                       "sprite 100,100",         "shade 80,-715 1600,800 0",
        "shade 80,115 1600,800 0",     "shade 120,85 1280,30 0", "shade -1200,-715 1280,2200 0"};
    EXPECT_EQ(calls, expected) << "three clip numbers draw unclipped";
    calls.clear();
    // The effects stay active. The game type alone keeps them from being drawn.
    gameType = 65;
    effects.RenderLayer(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SceneEffectTest, StopAllAndClearEmptyEveryList) {
    effects.ActivateEffect("lamp");
    effects.ActivateEffect("three");
    // Unlike a deactivation, this empties the active list at once, without waiting for an update,
    // and moves the effects to the stopped list.
    effects.StopAll();
    EXPECT_TRUE(effects.Active().empty());
    EXPECT_EQ(effects.Stopped().size(), 2u);
    EXPECT_FALSE(lamp->active);
    effects.ActivateEffect("lamp");
    // Leaves the lamp queued for removal, so that Clear runs while the queue still names it.
    effects.DeactivateEffect("lamp");
    effects.Clear();
    EXPECT_TRUE(effects.Active().empty());
    EXPECT_TRUE(effects.Stopped().empty());
    EXPECT_EQ(effects.FindEffect("lamp"), nullptr);
    effects.Update(0.1f);  // the removal queue held a deleted effect
}

TEST(SceneEffectHooksTest, TheGameTypeComesFromTheOpenMiniWindowsRecord) {
    CSceneEffectManager effects;
    // The manager's own hook, not a replacement. It looks at the global game at each call, so the
    // game can be set and changed after the hook was fetched.
    const auto gameType = effects.GetHooks().additionalGameType;
    ASSERT_TRUE(gameType);
    EXPECT_EQ(gameType(), 0) << "no mini window";
    TGame record;
    record.game_type = 65;
    FakeGame game(&record, true);
    g_pAdditionalGame = &game;
    EXPECT_EQ(gameType(), 65);
    // The game is still open here but has no record to read a type from, which must give 0 and not
    // a crash.
    game.SetDescription(nullptr);
    EXPECT_EQ(gameType(), 0) << "a game without its record";
    g_pAdditionalGame = nullptr;
}

TEST(SceneEffectListTest, ADamagedListIsReportedAndKeepsWhatCameBeforeTheDamage) {
    const std::string logPath = (std::filesystem::path(::testing::TempDir()) / "scene_effect_list_log.txt").string();
    // A log left by an earlier run could already hold the expected message and let the test pass
    // wrongly.
    std::filesystem::remove(logPath);
    GetGameLog().SetPath(logPath);
    CSceneEffectManager effects;
    // The text breaks off inside the second name. The load still counts as successful, because the
    // first effect was complete.
    EXPECT_TRUE(effects.LoadFromText("<SceneEffects><scene_effect><name>lamp</name><type>FLASHLIGHT</type>"
                                     "<render_layer>RENDER_BEFORE_SCENE_OBJECTS</render_layer></scene_effect>"
                                     "<scene_effect><name>cut"));
    GetGameLog().SetPath({});
    EXPECT_NE(effects.FindEffect("lamp"), nullptr);
    std::ifstream in(logPath);
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    // The message names the list's usual path although the text came from memory. The line is 1
    // because the text has no line breaks, and the column is left open.
    EXPECT_NE(log.find("XML error in Data/Scripts/Game/SceneEffects.xml at 1:"), std::string::npos) << log;
}

// A cursor effect stands in for the pointer: its frame step takes back the cursor choice of the
// main and the additional game (else their next draw brings the pointer back) and clears the game
// cursor.
TEST(SceneEffectHooksTest, ACursorEffectClearsTheGamesCursorChoicesAndTheGameCursor) {
    CSceneEffectManager effects;
    effects.GetHooks().particles = nullptr;
    ASSERT_TRUE(effects.LoadFromText("<SceneEffects><scene_effect><name>lamp</name><type>FLASHLIGHT</type>"
                                     "<render_layer>RENDER_BEFORE_SCENE_OBJECTS</render_layer>"
                                     "<cursor_active>1</cursor_active></scene_effect></SceneEffects>"));
    CFindObject main, additional;
    main.cursor = 4;
    additional.cursor = 7;
    g_pMainGame = &main;
    g_pAdditionalGame = &additional;
    g_GameCursor.SetGameCursor(3);
    // The lamp is loaded but not active yet, so this frame must leave both games' cursors and the
    // game cursor as they were.
    effects.Update(0.1f);
    EXPECT_EQ(main.cursor, 4) << "no active effect, nothing cleared";
    EXPECT_EQ(g_GameCursor.CurrentKind(), 3);
    effects.ActivateEffect("lamp");
    effects.Update(0.1f);
    // Here -1 stands for no cursor chosen, in the games as well as in the game cursor.
    EXPECT_EQ(main.cursor, -1);
    EXPECT_EQ(additional.cursor, -1);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    FakeGame other;  // a game without a cursor choice of its own
    g_pMainGame = &other;
    g_pAdditionalGame = nullptr;
    effects.Update(0.1f);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    // The global pointed at a local game, so it is cleared before that game goes out of scope.
    g_pMainGame = nullptr;
    g_GameCursor.SetGameCursor(0);
}

// The list is read as every game list is: a list that is only in the packs is found there.
TEST(SceneEffectListTest, TheListIsReadFromThePacksLikeEveryOtherList) {
    SetXmlPackReader([](const char* path, std::size_t* size) -> std::unique_ptr<char[]> {
        // Null tells the caller that the packs do not hold the file, so the reader answers for the
        // effect list alone.
        if (std::string(path) != CSceneEffectManager::kListPath) return nullptr;
        const std::string text = "<SceneEffects><scene_effect><name>packed</name><type>FLASHLIGHT</type>"
                                 "<render_layer>RENDER_AFTER_SCENE_OBJECTS</render_layer></scene_effect></SceneEffects>";
        // The array is one byte longer than the text and starts zeroed, so the copy ends in a zero
        // that the reported size does not count.
        auto copy = std::make_unique<char[]>(text.size() + 1);
        std::copy(text.begin(), text.end(), copy.get());
        *size = text.size();
        return copy;
    });
    CSceneEffectManager effects;
    EXPECT_TRUE(effects.Init());
    // The reader serves the whole process, so it is removed as soon as the list is loaded. The
    // effects no longer need it.
    SetXmlPackReader(nullptr);
    EXPECT_NE(effects.FindEffect("packed"), nullptr);
}

}  // namespace
