// What the tests of the mini window's drawing, the completion of additional games and the skip
// share: a sub-location of a main game (0) and four mini-games (1-4) played by fake games, the
// game screen's buttons, a profile record, the screen-sized target "MiniFrameRT" on the recording
// device, and watchers that count the registry's frame triggers by game name.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneScroll.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/BaseGame.h"
#include "player/ProfileManager.h"
#include "player/SaveRecords.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace miniwindow {

// Sets up a sub-location in memory in which the control centre can start, draw and finish
// mini-games. SetUp points the flow globals at the fixture's own members and registers a factory
// that makes MarkerGame objects; Start then plays one of them through the centre. RenderPass
// records one drawing pass, which MarkerDraws and TargetQuads sort by surface. TearDown finishes
// open games first, while everything they use still exists, and then clears the globals.
inline std::string MiniCtrl(const std::string& name) {
    return "<ctrl><class_name>TestControl</class_name><name>" + name + "</name></ctrl>";
}

constexpr int kMiniType = 15;  // a mini-game type of the type table; a fake game stands in for it
// MarkerDraws knows the marker by this vertex colour alone, so nothing else a test draws should
// use it.
constexpr uint32_t kMarkerColour = 0xFF00FF00;

// A mini-game that draws a green marker in its field pass and answers its skip as told.
struct MarkerGame : FakeGame {
    MarkerGame() { miniGame = true; }
    void Render() override {
        FakeGame::Render();
        // The factory sets the marker. The main game is made without the factory and keeps null,
        // so its drawing never adds to MarkerDraws.
        if (marker) RenderSprite(marker, 10, 10, 0, 1, 1, &kMarkerColour);
    }
    bool Skip() override {
        // Counted even when the answer is false, so a refused skip can be told from one that was
        // never asked for.
        ++skips;
        return skipAnswer;
    }
    bool ApplyObjectKey(int number) override {
        told.push_back(number);
        return true;
    }
    bool ApplyDescriptionFields(GameStateRecord& record, bool) override {
        // Keeps a copy, so a test can still look at what was handed over after the saved record
        // has changed.
        restoredFrom = record;
        return true;
    }
    Sprite* marker = nullptr;
    GameStateRecord restoredFrom;  // the saved state the start handed over
    bool skipAnswer = true;
    int skips = 0;
    std::vector<int> told;
};

// Holds the zoom mode in a plain field, so a test can set it beforehand or read what the centre
// asked for.
struct ZoomHost : NullPlayHost {
    int LocationZoomMode() override { return zoomMode; }
    void SetLocationZoomMode(int mode) override { zoomMode = mode; }
    int zoomMode = 0;
};

struct Fixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        ResetHintButton();
        ResetSceneScroll();
        g_pGameControlCenter = &centre;
        ResetGameFamilyTests();
        ClearGuiObjectCache();
        GetWorldObjectRegistry().ReleaseAll();
        GetEventManager().Clear();
        SetPlayHost(&playHost);
        // Tests may change the shared parameters freely, since TearDown writes this copy back.
        savedParams = GameParams();
        engine->Timer_SetDelta(0.1f);

        WritePng("Textures/marker.png", 8, 8);
        Write("loc.res", "Texture marker { filename = \"Textures/marker.png\" }\n"
                         "Sprite marker { texture = marker rect = 0, 0, 8, 8 }\n");
        resources = std::make_unique<ResourceManager>("loc.res");
        g_pLocationResources = resources.get();
        WriteLayout("screen.xml", MiniCtrl("CloseMiniWindowBtn") + MiniCtrl("SkipMiniWindowBtn") + MiniCtrl("ButtonHint") +
                                      MiniCtrl("ShowMoveLocation") + MiniCtrl("dialog_dialogs") +
                                      MiniCtrl("ButtonSwitchToHelperGame") + MiniCtrl("ButtonSwitchToHelperMatch3") +
                                      MiniCtrl("ButtonSwitchToHiddenGame") + MiniCtrl("classic_btn") +
                                      MiniCtrl("group_btn") + MiniCtrl("gun_btn") + MiniCtrl("spend_btn") +
                                      MiniCtrl("stretch_btn"));
        // A fatal failure here ends SetUp and skips the test body, but gtest still runs TearDown,
        // which therefore has to cope with a half-built fixture.
        ASSERT_TRUE(Load(2, "screen.xml"));
        FindGuiObject("dialog_dialogs")->SetVisible(false);

        // The factory captures this fixture, so TearDown has to unregister it before the fixture
        // goes. The created list holds bare pointers and owns nothing: once a game is deleted, its
        // entry there must not be followed.
        RegisterGameClass(FindGameTypeRow(kMiniType)->className, [this]() -> CBaseGame* {
            auto* game = new MarkerGame;
            game->marker = resources->GetSprite("marker");
            game->deletions = &deleted;
            created.push_back(game);
            return game;
        });
        profiles.current = &owner;
        // Key 0 is the sub-location's number, the same one that SetState writes under.
        owner.mainRecord.m_mapGames[0] = GameStateRecord();
        TSubLocation sub;
        sub.n = 0;
        for (int n : {0, 1, 2, 3, 4}) {
            TGame g;
            g.n = n;
            g.game_type = n == 0 ? 0 : kMiniType;
            sub.Games.push_back(g);
        }
        location.Location.push_back(sub);
        // These pointers are taken from the stored copy, not from the local sub, which ends with
        // SetUp.
        g_pLoadedLocation = &location;
        g_pCurrentSubLocation = &location.Location[0];
        m_nCurrentSubLocation = 0;
        // Made directly, so it is not in the created list, and Start never returns it.
        mainGame = std::make_unique<MarkerGame>();
        mainGame->miniGame = false;
        mainGame->description = &Game(0);
        g_pMainGame = mainGame.get();
        g_pMainGameDesc = &Game(0);
        for (int n : {1, 2, 3, 4}) Game(0).subgames.push_back(Entry(n));
        // Copied after the loop, so that the main game's own list has all four entries.
        mainGame->subGames = Game(0).subgames;

        centre.m_pMiniFrameTarget = targets.GetOrCreateTarget("MiniFrameRT", 800, 600);
        ASSERT_NE(centre.m_pMiniFrameTarget, nullptr);
    }
    void TearDown() override {
        // Closing games needs the centre, the main game and the resources, so it comes before any
        // of them is taken away. The check covers a SetUp that stopped before the main game was
        // set.
        if (g_pMainGameDesc) centre.FinishAdditionalGame(nullptr);
        centre.m_pMiniFrameTarget = nullptr;
        g_pMainGame = nullptr;
        mainGame.reset();
        UnregisterGameClass(FindGameTypeRow(kMiniType)->className);
        GetWorldObjectRegistry().ReleaseAll();
        GetEventManager().Clear();
        GameParams() = savedParams;
        SetPlayHost(nullptr);
        ResetFlowGlobals();
        ResetHintButton();
        ResetSceneScroll();
        DebugGameListShown() = false;
        ClearGuiObjectCache();
        g_pLoadedLocation = nullptr;
        // The games' marker sprite comes from this manager, so it goes after the games are
        // finished.
        resources.reset();
        engine->Timer_SetDelta(0);
        // Undoes a switch a test may have made. The engine is used up to here, so the base
        // tear-down has to come last.
        engine->GfxRenderer()->SetScreenRasterized(true);
        GuiFixture::TearDown();
    }

    // The result of FindGame is dereferenced unchecked, so n must be a game that SetUp made, 0 to
    // 4.
    TGame& Game(int n) { return *location.Location[0].FindGame(n); }
    static TSubGameDesc Entry(int game) {
        TSubGameDesc d;
        d.game = game;
        d.mini_window = true;
        return d;
    }
    TSubGameDesc* EntryOf(int game) {
        for (TSubGameDesc& d : Game(0).subgames)
            if (d.game == game) return &d;
        // Null for a number without an entry, such as the main game's 0; Start passes that on as
        // it is.
        return nullptr;
    }
    // Starts game n in the mini window; the fake game it made.
    MarkerGame* Start(int n) {
        centre.PlayAddlyGame(n, EntryOf(n), false, false);
        // This is the newest game the factory has made. If the call makes none, the answer is an
        // earlier game, or null when there has been none.
        return created.empty() ? nullptr : created.back();
    }
    // The cast is unchecked; it holds because the factory makes nothing but MarkerGame objects for
    // games 1 to 4.
    MarkerGame* GameObject(int n) { return static_cast<MarkerGame*>(Game(n).m_pGame); }
    void SetState(int n, int state) { owner.mainRecord.m_mapGames[0].m_mapGameInts[n] = state; }
    CBaseGui* Control(const char* name) { return FindGuiObject(name); }
    // The cast to a reference throws if the renderer runs on another kind of device.
    RecordingDevice& Device() { return dynamic_cast<RecordingDevice&>(engine->GfxRenderer()->Device()); }
    HTEXTURE TargetTexture() { return engine->Target_GetTexture(centre.m_pMiniFrameTarget->target); }
    // The draws of the green marker: on the screen (surface 0) or on another surface.
    int MarkerDraws(bool onScreen) {
        // Four vertices make a quad, and the first one's colour decides: a draw of 8 vertices is
        // looked at for q = 0 and q = 4. An incomplete rest is passed over.
        int n = 0;
        for (const RecordedDraw& d : Device().draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                if (d.vertices[q].col == kMarkerColour && (d.target == 0) == onScreen) ++n;
        return n;
    }
    // The quads of the target's picture drawn on the screen.
    std::vector<Vertex> TargetQuads() {
        // Holds one vertex per quad, its first corner, so the size of the result is the number of
        // quads.
        std::vector<Vertex> corners;
        for (const RecordedDraw& d : Device().draws)
            if (d.call.handle == TargetTexture() && d.target == 0)
                for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) corners.push_back(d.vertices[q]);
        return corners;
    }
    // One mini-window pass inside a frame of the recording device.
    void RenderPass() {
        // Dropping the earlier draws makes the counts afterwards cover this pass alone.
        Device().draws.clear();
        ASSERT_TRUE(engine->Gfx_BeginScene());
        centre.RenderMiniWindows();
        engine->Gfx_EndScene();
    }

    // Counts each firing of a registry trigger kind for a name ("OPEN_FRAME:lock").
    void Watch(const char* kind, const std::string& name) {
        // The running number gives each watcher its own name: watch0, watch1 and so on. The lambda
        // below keeps kind as a bare pointer, so pass a string literal.
        auto* object = new FakeWorldObject("watch" + std::to_string(watchers.size()));
        object->AddState(kind, name + "|").AddState();
        // Armed again after each firing, so every firing counts.
        object->onIterate = [this, kind, name](FakeWorldObject& self, int) {
            fired.push_back(std::string(kind) + ":" + name);
            self.EnterState(0);
        };
        object->EnterState(0);
        watchers.emplace_back(object);
    }
    int Fired(const std::string& what) const {
        int n = 0;
        // The whole "KIND:name" text must match, and each match adds 1.
        for (const std::string& f : fired) n += f == what;
        return n;
    }

    ZoomHost playHost;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TLocation location;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<MarkerGame> mainGame;
    // Declared before the centre and so destroyed after it, since the centre holds a pointer to a
    // target made here.
    RenderTargetManager targets;
    CGameControlCenter centre;
    std::vector<MarkerGame*> created;
    int deleted = 0;
    std::vector<intrusive_ptr<FakeWorldObject>> watchers;
    std::vector<std::string> fired;
    TGameParams savedParams;
};

}  // namespace miniwindow
