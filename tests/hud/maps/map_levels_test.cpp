// The chapter map read from a small layout and chapter-map file, on a real profile's saved state:
// what each game shows by the saved state, the hover, the frames, the click on a game, the check
// boxes kept in the profile, the task frame at the screen's edge, and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "hud/maps/MapLevels.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "tests/hud/maps/MapFixture.h"

namespace {

int g_mapStartMessages = 0;
void MapTestCountStart(uintptr_t, uintptr_t) { ++g_mapStartMessages; }

// A game control's sprite names: "<base>0" .. "<base>9", all 40 x 40 over the icon texture.
std::string MapTestSprites(const std::string& base, int x, int y) {
    std::string names;
    for (int i = 0; i < 10; ++i) names += "<sprite>" + base + std::to_string(i) + "</sprite>";
    return "<sprites x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" + names + "</sprites>";
}

// A real profile as the current one (its options hold the map's switches).
struct MapTestProfiles : ProfileQueries {
    MapTestProfiles() { SetProfileQueries(this); }
    ~MapTestProfiles() override { SetProfileQueries(nullptr); }
    SaveLocationOwner* CurrentProfile() override { return current; }
    int Difficulty(const SaveLocationOwner&) override { return 0; }
    SaveLocationOwner* current = nullptr;
};

struct MapLevelsTest : MapFixture {
    void SetUp() override {
        MapFixture::SetUp();
        engine->Timer_SetDelta(0.02f);
        savedSubLocation = m_nCurrentSubLocation;
        m_nCurrentSubLocation = 0;
        mapProfiles.current = &player;
        Save().m_srLevel = "garden";
        Save().m_mapGames[0];
        std::string sprites;
        for (const char* base : {"g", "h", "k", "f", "x"})
            for (int i = 0; i < 10; ++i)
                sprites += "Sprite " + std::string(base) + std::to_string(i) + "\n{\n  texture = t\n  rect = 0, 0, 40, 40\n}\n";
        Write("map/map.res", "Texture t\n{\n  filename = \"gfx/icons.png\"\n}\n" + sprites +
                                 "Sprite top\n{\n  texture = t\n  rect = 0, 0, 40, 8\n}\n"
                                 "Sprite mid\n{\n  texture = t\n  rect = 0, 0, 40, 4\n}\n"
                                 "Sprite flat\n{\n  texture = t\n  rect = 0, 0, 40, 0\n}\n"
                                 "Sprite bot\n{\n  texture = t\n  rect = 0, 0, 40, 6\n}\n");
        gameDesc.n = 0;
        g_pMainGameDesc = &gameDesc;
        g_pMainGame = &game;
        game.SetDescription(&gameDesc);
        g_mapStartMessages = 0;
        // Kept for the program's life: a removal would wait in the hub into the next test.
        GetEventManager().AddListener(1, 38, kAnySender, 0, &MapTestCountStart);
    }
    void TearDown() override {
        g_pMainGameDesc = nullptr;
        g_pMainGame = nullptr;
        m_nCurrentSubLocation = savedSubLocation;
        MapFixture::TearDown();
    }
    TSaveLocation& Save() { return player.GetActiveSaveLocation(); }
    void Reach(int game) { Save().m_mapGames[0].m_setGameInts.insert(game); }

    // Page 0: game 0 (being played) at (100, 100), game 1 at (300, 100), a frame at (500, 100) holding
    // game 2 at (520, 300) and its close button at (600, 300) (names "x"); page 1: game 3.
    static std::string DefaultPages() {
        return "<Location name=\"garden\"><Level>"
               "<ctrl><type>Game</type><game>0</game><text>GardenCaption</text>" + MapTestSprites("g", 100, 100) + "</ctrl>"
               "<ctrl><type>Game</type><game>1</game>" + MapTestSprites("h", 300, 100) + "</ctrl>"
               "<ctrl><type>HideExtraCheckBox</type><sprite x=\"33\" y=\"44\">g0</sprite></ctrl>"
               "<ctrl><type>Frame</type>" + MapTestSprites("f", 500, 100) +
               "<child_ctrls><ctrl><type>Game</type><game>2</game>" + MapTestSprites("k", 520, 300) + "</ctrl>"
               "<ctrl><type>FrameCloseButton</type>" + MapTestSprites("x", 600, 300) + "</ctrl></child_ctrls></ctrl>"
               "</Level><Level><ctrl><type>Game</type><game>3</game>" + MapTestSprites("g", 100, 100) + "</ctrl></Level>"
               "</Location>";
    }
    CMapLevels* LoadMap(const std::string& pages = DefaultPages(), const std::string& frames = "<frame_top>top</frame_top>"
                                                                                              "<frame_center>mid</frame_center><frame_bottom>bot</frame_bottom>") {
        Write("map/map.xml", "<MapLevels><resources>map/map.res</resources>" + pages + "<Frame x=\"0\" y=\"0\">" + frames +
                                 "</Frame><Tasks><Location name=\"garden\"><task game=\"0\" number=\"1\">TaskOne</task>"
                                 "</Location></Tasks></MapLevels>");
        WriteLayout("map_kids.xml",
                    Ctrl("CB_HideHint", "<id>1</id><subsubtype>pressed</subsubtype><pos x=\"5\" y=\"5\"/><size x=\"20\" y=\"20\"/>", "CCheckBox") +
                        Ctrl("CB_HideExtra", "<id>2</id><subsubtype>pressed</subsubtype><pos x=\"5\" y=\"30\"/><size x=\"20\" y=\"20\"/>", "CCheckBox") +
                        Ctrl("button_ok", "<id>3</id><pos x=\"700\" y=\"550\"/><size x=\"40\" y=\"20\"/>", "CButton") +
                        Ctrl("text_task", "<id>4</id><pos x=\"4\" y=\"10\"/><size x=\"100\" y=\"20\"/>", "CTextBox"));
        WriteLayout("screen.xml", Ctrl("map_levels_dialog",
                                       "<data_file>map/map.xml</data_file><ext_path>map_kids.xml</ext_path>"
                                       "<pos x=\"0\" y=\"0\"/><size x=\"800\" y=\"600\"/>",
                                       "CMapLevels"));
        if (!Load(2, "screen.xml")) return nullptr;
        map = ChapterMap();
        return map;
    }
    CControl* PageControl(int page, size_t index) { return (*map->currentPages)[page][index].get(); }
    CFrameControl* Frame() { return dynamic_cast<CFrameControl*>(PageControl(0, 3)); }
    // One update with the pointer at (x, y), the left button released or not.
    void Step(float x, float y, bool click = false, float dt = 0.02f) {
        PointAt(x, y);
        host.released = click;
        map->HandleInput(dt);
        host.released = false;
    }

    Profile player;
    MapTestProfiles mapProfiles;
    int savedSubLocation = -1;
    CMapLevels* map = nullptr;
};

TEST_F(MapLevelsTest, EachGameShowsWhatTheSavedStateSays) {
    ASSERT_NE(LoadMap(), nullptr);
    ResourceManager* res = map->file.resources.get();
    struct Case {
        const char* what;
        bool reached;
        std::map<std::string, std::string> values;
        int state;
        const char* openPicture;  // slot 1
    } cases[] = {
        {"not reached", false, {}, CControl::kClosed, nullptr},
        {"reached", true, {}, CControl::kOpen, "h1"},
        {"ignored 2", false, {{"MAP_IGNORE_GAME", "2"}}, CControl::kUnavailable, "h9"},
        {"ignored 2, opened", true, {{"MAP_IGNORE_GAME", "2"}, {"MAP_OPEN_GAME", "1"}}, CControl::kOpen, "h1"},
        {"opened, not reached", false, {{"MAP_OPEN_GAME", ""}}, CControl::kOpen, "h1"},
    };
    for (const Case& k : cases) {
        Save().m_mapGames[0].m_setGameInts.clear();
        if (k.reached) Reach(1);
        Save().m_mapGameValues["garden"][1] = k.values;
        map->Show();
        CControl* game1 = PageControl(0, 1);
        EXPECT_EQ(game1->state, k.state) << k.what;
        ASSERT_EQ(game1->stateSprites.size(), 10u) << k.what;
        EXPECT_EQ(game1->stateSprites[0], res->GetSprite("h0")) << k.what;
        EXPECT_EQ(game1->stateSprites[1], k.openPicture ? res->GetSprite(k.openPicture) : nullptr) << k.what;
    }
    // Ignored with 1: released, nothing drawn, never hovered.
    Reach(1);
    Save().m_mapGameValues["garden"][1] = {{"MAP_IGNORE_GAME", "1"}};
    map->Show();
    CControl* game1 = PageControl(0, 1);
    EXPECT_TRUE(game1->stateSprites.empty());
    const uint8_t full = 255;
    EXPECT_TRUE(Drawn([&] { game1->Render({0, 0}, &full, 1.0f); }).empty());
    // Shown as unavailable (2): the tenth picture and no answer to the pointer.
    Save().m_mapGameValues["garden"][1] = {{"MAP_IGNORE_GAME", "2"}};
    map->Show();
    Step(320, 120);
    EXPECT_EQ(map->hovered, nullptr);
    EXPECT_EQ(game1->state, CControl::kUnavailable);

    // The game being played draws its "current" pair (set 3).
    Reach(0);
    map->Show();
    EXPECT_EQ(PageControl(0, 0)->stateSprites[1], res->GetSprite("g3"));
}

TEST_F(MapLevelsTest, WithoutAProfileOnlyCloseButtonsAreOpen) {
    ASSERT_NE(LoadMap(), nullptr);
    Reach(0);
    Reach(1);
    Reach(2);
    mapProfiles.current = nullptr;
    map->Show();
    EXPECT_EQ(map->currentPages, nullptr) << "no saved state, no current location";
    // The page of the map itself, asked directly.
    map->currentPages = map->file.FindPages("garden");
    map->currentGame = 2;  // the frame holding the played game opens
    map->RefreshCurrentPage();
    EXPECT_EQ(PageControl(0, 0)->state, CControl::kClosed);
    EXPECT_EQ(PageControl(0, 1)->state, CControl::kClosed);
    ASSERT_EQ(map->openFrames.size(), 1u);
    EXPECT_EQ(Frame()->children[0]->state, CControl::kClosed);
    EXPECT_EQ(Frame()->children[1]->state, CControl::kOpen) << "the frame's close button";
}

TEST_F(MapLevelsTest, TheHoverLastsOneFrameAndOpenFramesTakeTheInput) {
    ASSERT_NE(LoadMap(), nullptr);
    Reach(0);
    Reach(1);
    Reach(2);
    map->Show();
    Step(320, 120);
    EXPECT_EQ(map->hovered, PageControl(0, 1));
    EXPECT_EQ(PageControl(0, 1)->state, CControl::kHovered);
    Step(10, 590);
    EXPECT_EQ(map->hovered, nullptr);
    EXPECT_EQ(PageControl(0, 1)->state, CControl::kOpen) << "back to open the next frame";

    // The pointer over a closed frame opens it; the page beneath then neither answers nor updates.
    TweenTransform drift;
    drift.type = "position";
    drift.param1 = "10";
    drift.param2 = "0";
    drift.param3 = "1";
    drift.duration = 20;
    PageControl(0, 1)->loopTweens = {{drift}};
    Step(520, 120);
    ASSERT_EQ(map->openFrames.size(), 1u);
    EXPECT_EQ(Frame()->frameState, CFrameControl::kOpening);
    Step(320, 120, true);
    EXPECT_EQ(map->hovered, nullptr) << "the page beneath does not answer";
    const engVector still = PageControl(0, 1)->pos;
    EXPECT_EQ(game.nextGame, -1);
    for (int i = 0; i < 20; ++i) Step(540, 320);
    EXPECT_EQ(Frame()->frameState, CFrameControl::kFrameOpen);
    EXPECT_EQ(map->hovered, Frame()->children[0]);
    EXPECT_EQ(PageControl(0, 1)->pos, still) << "nor does it update";

    // Its close button closes it; the page answers again.
    Step(620, 320, true);
    EXPECT_TRUE(map->openFrames.empty());
    EXPECT_EQ(Frame()->frameState, CFrameControl::kFrameClosed);
    EXPECT_TRUE(map->IsVisible() || map->dialogState != CXDialog::Closed) << "one frame closed, the map stays";
}

TEST_F(MapLevelsTest, AFocusedGameInAFrameOpensItsFrameAndItsPage) {
    ASSERT_NE(LoadMap(), nullptr);
    Reach(2);
    map->currentPage = 1;
    map->SetFocusGame(2);
    map->Show();
    EXPECT_EQ(map->currentPage, 0);
    ASSERT_EQ(map->openFrames.size(), 1u);
    EXPECT_EQ(map->openFrames[0], Frame());
    EXPECT_EQ(Frame()->children[0]->state, CControl::kOpen);

    // An arrow-less turn: focusing game 3 turns to page 1 on the next refresh.
    map->SetFocusGame(3);
    map->RefreshCurrentPage();
    EXPECT_EQ(map->currentPage, 1);
}

TEST_F(MapLevelsTest, AClickOnThePlayedGameOnlyClosesAndOnAnotherAsksForIt) {
    ASSERT_NE(LoadMap(), nullptr);
    Reach(0);
    Reach(1);
    map->Show();
    ASSERT_EQ(map->currentGame, 0);
    Step(120, 120, true);
    EXPECT_EQ(game.nextGame, -1) << "the game being played is not asked for again";
    EXPECT_EQ(g_mapStartMessages, 0);
    EXPECT_NE(map->dialogState, CXDialog::Shown) << "the map closes";

    map->Show();
    {
        CGameControlCenter centre;
        g_pGameControlCenter = &centre;
        Step(320, 120, true);
        EXPECT_EQ(game.nextGame, 1);
        EXPECT_TRUE(centre.m_bSwitchFromDark);
        EXPECT_EQ(g_mapStartMessages, 1);
        g_pGameControlCenter = nullptr;
    }
    // A game number of -1 and a missing main game ignore the click.
    game.nextGame = -1;
    g_pMainGame = nullptr;
    map->Show();
    Step(320, 120, true);
    EXPECT_EQ(game.nextGame, -1);
}

TEST_F(MapLevelsTest, AMiniWindowThatWillNotCloseEndsTheClosingLoop) {
    ASSERT_NE(LoadMap(), nullptr);
    Reach(1);
    map->Show();
    auto* stuck = new HudGame();
    TGame stuckDesc;
    stuckDesc.m_pGame = stuck;
    // The open window is not the list's top entry: the first close takes the empty top entry and
    // leaves the count of open windows as it was, which ends the closing.
    TGame emptyTop;
    gameDesc.m_AddlyGames = {&stuckDesc, &emptyTop};
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    Step(320, 120, true);
    EXPECT_EQ(game.nextGame, 1) << "the click went through";
    ASSERT_EQ(gameDesc.m_AddlyGames.size(), 1u) << "one close, then no more";
    EXPECT_EQ(stuckDesc.m_pGame, stuck);
    g_pGameControlCenter = nullptr;
    gameDesc.m_AddlyGames.clear();
    if (stuckDesc.m_pGame) delete stuck;
}

TEST_F(MapLevelsTest, TheCheckBoxesAreTakenFromAndKeptInTheProfile) {
    ASSERT_NE(LoadMap(), nullptr);
    auto* hint = dynamic_cast<CCheckBox*>(map->GetControl("CB_HideHint"));
    auto* extra = dynamic_cast<CCheckBox*>(map->GetControl("CB_HideExtra"));
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(extra, nullptr);
    player.m_Options.m_bMapHints = true;
    player.m_Options.m_bMapExtras = false;
    map->Show();
    EXPECT_TRUE(hint->GetCheck());
    EXPECT_FALSE(extra->GetCheck());
    EXPECT_EQ(extra->position, (engVector{33, 44})) << "moved to the page's extra box place";
    EXPECT_EQ(hint->position, (engVector{5, 5}));
    hint->SetCheck(false);
    extra->SetCheck(true);
    map->Close(1);
    EXPECT_FALSE(player.m_Options.m_bMapHints);
    EXPECT_TRUE(player.m_Options.m_bMapExtras);

    // The hard difficulty clears and disables both.
    player.m_Options.m_nDifficulty = 2;
    map->Show();
    EXPECT_FALSE(hint->GetCheck());
    EXPECT_FALSE(extra->GetCheck());
    EXPECT_FALSE(hint->IsEnabled());
}

TEST_F(MapLevelsTest, TheTaskFrameGrowsListsTheActiveTasksAndKeepsInsideTheScreen) {
    GameParams().default_window_width = 800;
    const std::string pages = "<Location name=\"garden\"><Level>"
                              "<ctrl><type>Game</type><game>0</game>" + MapTestSprites("g", 100, 300) + "</ctrl>"
                              "<ctrl><type>Game</type><game>1</game>" + MapTestSprites("h", 780, 300) + "</ctrl>"
                              "</Level></Location>";
    ASSERT_NE(LoadMap(pages), nullptr);
    Reach(0);
    Reach(1);
    map->Show();
    map->dialogAlpha = 255;
    auto frameQuads = [&] {
        std::vector<MapDrawnQuad> quads = Drawn([&] { map->Render(); });
        std::vector<MapDrawnQuad> frame;
        for (const MapDrawnQuad& q : quads)
            if (q.w > 0 && q.h > 0 && q.h < 40) frame.push_back(q);  // the frame's sprites are the flat ones
        return frame;
    };
    Step(120, 320);
    ASSERT_EQ(map->hovered, PageControl(0, 0));
    map->Render();
    EXPECT_FLOAT_EQ(map->frameScale, 0.08f) << "a new hover starts the frame at nothing, grown by one step";
    for (int i = 0; i < 30; ++i) {
        Step(120, 320);
        map->Render();
    }
    EXPECT_FLOAT_EQ(map->frameScale, 1.0f);
    std::vector<MapDrawnQuad> quads = frameQuads();
    ASSERT_EQ(quads.size(), 3u);
    // H = text_task's y (10): the top bar at 300 - 10, the bottom at 300.
    EXPECT_FLOAT_EQ(quads[1].y, 290) << "top";
    EXPECT_FLOAT_EQ(quads[2].y, 300) << "bottom";

    // An active task makes the frame taller by its line and the gap.
    AddActiveTask("0|1");
    Step(120, 320);
    quads = frameQuads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_LE(quads[1].y, 290 - 5);

    // At the right edge the frame moves left to end at the window's width.
    for (int i = 0; i < 30; ++i) {
        Step(790, 320);
        map->Render();
    }
    ASSERT_EQ(map->hovered, PageControl(0, 1));
    quads = frameQuads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].x + quads[1].w, 800);
}

// Over the layout the page draws its open games first and then every arrow: an arrow the file lists
// before a game it overlaps is still drawn on top of it, and a closed game stays under the layout.
TEST_F(MapLevelsTest, TheArrowsAreDrawnOverTheOpenGames) {
    const std::string pages = "<Location name=\"garden\"><Level>"
                              "<ctrl><type>Arrow</type><game>0</game><layer>1</layer>" + MapTestSprites("x", 310, 110) + "</ctrl>"
                              "<ctrl><type>Game</type><game>1</game>" + MapTestSprites("h", 300, 100) + "</ctrl>"
                              "<ctrl><type>Game</type><game>2</game>" + MapTestSprites("k", 500, 100) + "</ctrl>"
                              "</Level><Level/></Location>";
    ASSERT_NE(LoadMap(pages), nullptr);
    Reach(0);
    Reach(1);
    map->Show();
    map->dialogAlpha = 255;
    ASSERT_EQ(PageControl(0, 1)->state, CControl::kOpen);
    ASSERT_EQ(PageControl(0, 2)->state, CControl::kClosed);
    const std::vector<MapDrawnQuad> quads = Drawn([&] { map->Render(); });
    auto lastAt = [&](float x, float y) {
        int found = -1;
        for (size_t i = 0; i < quads.size(); ++i)
            if (quads[i].x == x && quads[i].y == y && quads[i].w == 40) found = static_cast<int>(i);
        return found;
    };
    const int arrow = lastAt(310, 110), open = lastAt(300, 100), closed = lastAt(500, 100);
    ASSERT_GE(arrow, 0);
    ASSERT_GE(open, 0);
    ASSERT_GE(closed, 0);
    EXPECT_GT(arrow, open) << "the arrow over the open game it overlaps";
    EXPECT_LT(closed, open) << "the closed game under the layout, the open one over it";
}

TEST_F(MapLevelsTest, AFlatCentreSpriteIsDrawnUnstretched) {
    ASSERT_NE(LoadMap(DefaultPages(), "<frame_top>top</frame_top><frame_center>flat</frame_center><frame_bottom>bot</frame_bottom>"),
              nullptr);
    Reach(0);
    map->Show();
    for (int i = 0; i < 30; ++i) {
        Step(120, 120);
        map->Render();
    }
    const std::vector<MapDrawnQuad> quads = Drawn([&] { map->Render(); });
    for (const MapDrawnQuad& q : quads) {
        EXPECT_TRUE(std::isfinite(q.y) && std::isfinite(q.h)) << "no division by the flat sprite's height";
    }
}

TEST_F(MapLevelsTest, ActiveTasksAreReadAsGameAndNumber) {
    AddActiveTask("0|1");
    AddActiveTask("0|2");
    AddActiveTask("");
    AddActiveTask("4");
    EXPECT_EQ(Save().m_mapMapSigns[0], (std::set<int>{1, 2}));
    EXPECT_EQ(Save().m_mapMapSigns[4], (std::set<int>{-1})) << "a missing number reads -1";
    RemoveActiveTask("0|1");
    RemoveActiveTask("7|1");
    EXPECT_EQ(Save().m_mapMapSigns[0], (std::set<int>{2}));
    EXPECT_EQ(Save().m_mapMapSigns.count(7), 0u) << "removing creates nothing";
    mapProfiles.current = nullptr;
    AddActiveTask("9|9");
    mapProfiles.current = &player;
    EXPECT_EQ(Save().m_mapMapSigns.count(9), 0u) << "no profile, no task";
}

}  // namespace
