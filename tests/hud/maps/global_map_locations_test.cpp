// The global map of locations: whether the location is complete, the close of an incomplete one,
// the level texts, the picking of places, the way on after the fade (next level or the main menu)
// and the places opened from the walked levels.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/LevelList.h"
#include "gui/GuiManager.h"
#include "gui/Text.h"
#include "hud/maps/GlobalMapLocations.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "tests/hud/maps/MapFixture.h"

namespace {

// The profile manager installs its own queries when it is first made (a saved game's load makes it):
// it is made before these are installed, so that they stay whichever test runs first.
struct WorldMapTestProfiles : ProfileQueries {
    WorldMapTestProfiles() {
        GetProfileManager();
        SetProfileQueries(this);
    }
    ~WorldMapTestProfiles() override { SetProfileQueries(nullptr); }
    SaveLocationOwner* CurrentProfile() override { return current; }
    SaveLocationOwner* current = nullptr;
};

// A sub-location with games numbered by `games`, the last one its final game.
TSubLocation WorldMapSub(int n, std::vector<int> games) {
    TSubLocation sub;
    sub.n = n;
    for (int g : games) {
        TGame game;
        game.n = g;
        sub.Games.push_back(game);
    }
    return sub;
}

struct GlobalMapTest : MapFixture {
    void SetUp() override {
        MapFixture::SetUp();
        savedParams = GameParams();
        savedSubLocation = m_nCurrentSubLocation;
        savedLevels = g_LevelList;
        savedDesc = GetGlobalMapLocationsDesc().desc;
        m_nCurrentSubLocation = 0;
        worldProfiles.current = &player;
        GameParams().global_map = false;
        g_bReplayMode = false;
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
        WriteLayout("world.xml", Ctrl("global_map_dialog", "<size x=\"800\" y=\"600\"/>", "CGlobalMapLocations"));
        ASSERT_TRUE(Load(2, "world.xml"));
        dialog = dynamic_cast<CGlobalMapLocations*>(GetGuiManager().GetDialog(2, "global_map_dialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->location.Location = {WorldMapSub(0, {3, 5})};
    }
    void TearDown() override {
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
        GetGlobalMapLocationsDesc().desc = savedDesc;
        GetGlobalMapLocationsDesc().looks.clear();
        g_LevelList = savedLevels;
        g_sStartLevel.clear();
        m_nCurrentSubLocation = savedSubLocation;
        GameParams() = savedParams;
        MapFixture::TearDown();
    }
    TSaveLocation& Save() { return player.GetActiveSaveLocation(); }
    // Sub-location n's record: finished (flag A) with game `current` the player's last.
    void Record(int n, bool finished, int current) {
        GameStateRecord& r = Save().m_mapGames[n];
        r.m_bFlagA = finished;
        r.m_mapPartGame[0] = current;
    }
    void Places(const std::vector<std::string>& names) {
        TGlobalMapDesc& desc = GetGlobalMapLocationsDesc().desc;
        desc.location.clear();
        float x = 100;
        for (const std::string& name : names) {
            TGlobalMapSub place;
            place.name = name;
            place.sub_location = 0;
            place.start_game = 7;
            place.position = {x, 100};
            place.rect.right = 50;
            place.rect.bottom = 50;
            desc.location.push_back(place);
            x += 100;
        }
    }
    void Levels(const std::string& list) {
        Write("levels.xml", "<Levels>" + list + "</Levels>");
        ASSERT_TRUE(g_LevelList.ReadLevels("levels.xml"));
    }

    TGameParams savedParams;
    int savedSubLocation = -1;
    LevelList savedLevels;
    TGlobalMapDesc savedDesc;
    Profile player;
    WorldMapTestProfiles worldProfiles;
    CGlobalMapLocations* dialog = nullptr;
};

TEST_F(GlobalMapTest, OnlyTheSubLocationKeysCountAndEveryOneMustBeFinishedAtItsLastGame) {
    Record(0, true, 5);
    Record(1000, false, -1);  // not a sub-location
    dialog->Show();
    EXPECT_TRUE(dialog->complete);

    struct Case {
        const char* what;
        bool finished;
        int current;
        size_t subLocations;
        bool complete;
    } cases[] = {{"not at the last game", true, 3, 1, false},
                 {"not finished", false, 5, 1, false},
                 {"a sub-location without a record", true, 5, 2, false}};
    for (const Case& k : cases) {
        Record(0, k.finished, k.current);
        dialog->location.Location = {WorldMapSub(0, {3, 5})};
        if (k.subLocations == 2) dialog->location.Location.push_back(WorldMapSub(1, {1}));
        dialog->Show();
        EXPECT_EQ(dialog->complete, k.complete) << k.what;
    }
    // No records at all, and no profile: never complete.
    Save().m_mapGames.clear();
    dialog->location.Location = {};
    dialog->Show();
    EXPECT_FALSE(dialog->complete);
    worldProfiles.current = nullptr;
    dialog->Show();
    EXPECT_FALSE(dialog->complete);
}

TEST_F(GlobalMapTest, AnIncompleteLocationClosesInTheFirstUpdateOutsideTheGlobalMapMode) {
    Record(0, false, 3);
    dialog->Show();
    ASSERT_TRUE(dialog->IsVisible());
    dialog->Update(0.0f);
    EXPECT_NE(dialog->dialogState, CXDialog::Shown);
    EXPECT_NE(dialog->dialogState, CXDialog::Opening);

    // In the global-map mode it stays for the travel.
    GameParams().global_map = true;
    dialog->Show();
    dialog->Update(0.0f);
    EXPECT_TRUE(dialog->dialogState == CXDialog::Shown || dialog->dialogState == CXDialog::Opening);

    // A replay request turns 1 into 3 and 2 into 4 and closes the map.
    for (int asked : {1, 2}) {
        GetExtrasPlayRequest().state = asked;
        dialog->Show();
        dialog->Update(0.0f);
        EXPECT_EQ(GetExtrasPlayRequest().state, asked + 2);
    }
    GetExtrasPlayRequest().location = "attic";
    GetExtrasPlayRequest().subLocation = 4;
    GetExtrasPlayRequest().game = 9;
    EXPECT_EQ(dialog->PickedName(), "attic") << "while a replay travels its request answers";
    EXPECT_EQ(dialog->PickedSubLocation(), 4);
    EXPECT_EQ(dialog->PickedStartGame(), 9);
}

TEST_F(GlobalMapTest, TheLevelTextIsTheFirstRangeHoldingTheLevel) {
    ASSERT_TRUE(ReadGlobalMapAdvancedText("<GlobalMap><Level_Text>"
                                          "<element><min_level>0</min_level><max_level>2</max_level><text>first</text></element>"
                                          "<element><min_level>3</min_level><max_level>9</max_level><text>second</text></element>"
                                          "<element><min_level>4</min_level><max_level>4</max_level><text>hidden</text></element>"
                                          "</Level_Text></GlobalMap>",
                                          "GlobalMap.xml"));
    std::string text;
    dialog->GetLevelText(&text);
    EXPECT_EQ(text, "first") << "without a state entry, the first";
    struct Case {
        int level;
        const char* text;
    } cases[] = {{0, "first"}, {2, "first"}, {3, "second"}, {4, "second"}, {9, "second"}, {10, ""}, {-1, ""}};
    for (const Case& k : cases) {
        Record(0, false, k.level);
        dialog->GetLevelText(&text);
        EXPECT_EQ(text, k.text) << k.level;
    }
    // A text that cannot be read keeps the record as it was.
    EXPECT_FALSE(ReadGlobalMapAdvancedText("<", "GlobalMap.xml"));
    Record(0, false, 3);
    dialog->GetLevelText(&text);
    EXPECT_EQ(text, "second");
}

TEST_F(GlobalMapTest, AnInactivePlaceIgnoresTheClickAndAnActiveOneIsPicked) {
    Places({"garden", "attic"});
    GetGlobalMapLocationsDesc().desc.location[0].runtimeFlags[kPlaceAvailable] = false;
    GetGlobalMapLocationsDesc().desc.location[1].runtimeFlags[kPlaceAvailable] = true;
    EXPECT_EQ(dialog->FindLocationAt(149, 149), 0);
    EXPECT_EQ(dialog->FindLocationAt(150, 120), -1) << "the box ends at its width";
    host.held = true;
    PointAt(120, 120);
    dialog->Update(0.0f);
    EXPECT_EQ(dialog->PickedName(), "") << "inactive";
    PointAt(220, 120);
    dialog->Update(0.0f);
    EXPECT_EQ(dialog->PickedName(), "attic");
    EXPECT_EQ(dialog->PickedSubLocation(), 0);
    EXPECT_EQ(dialog->PickedStartGame(), 7);
    EXPECT_FALSE(dialog->closing) << "a held button picks; only a press chooses";
}

// A place's box starts at its position less the hot spot of its general look, whatever hot spot
// its other looks have; a place without a general look has its box at its position.
TEST_F(GlobalMapTest, APlacesBoxStartsAtTheHotSpotOfItsGeneralLook) {
    Places({"garden", "attic"});
    Sprite general(nullptr, 0, 0, 50, 50), over(nullptr, 0, 0, 50, 50);
    general.SetHotSpot(20, 10);
    over.SetHotSpot(0, 0);
    GetGlobalMapLocationsDesc().looks = {{&general, &over, &over}, {nullptr, &over, &over}};
    // garden at (100, 100): its box is (80, 90) to (130, 140); attic at (200, 100) from there.
    EXPECT_EQ(dialog->FindLocationAt(81, 91), 0);
    EXPECT_EQ(dialog->FindLocationAt(129, 139), 0);
    EXPECT_EQ(dialog->FindLocationAt(135, 95), -1) << "past the general look's box";
    EXPECT_EQ(dialog->FindLocationAt(201, 101), 1);
    EXPECT_EQ(dialog->FindLocationAt(199, 120), -1);
}

// A press on an open place is the player's choice: the map fades out to close without a result
// (the way to the place); a press on a closed place, or beside every place, leaves it open.
TEST_F(GlobalMapTest, APressOnAnOpenPlaceClosesTheMapWithoutAResult) {
    GameParams().global_map = true;
    Places({"garden", "attic"});
    GetGlobalMapLocationsDesc().desc.location[0].runtimeFlags[kPlaceAvailable] = false;
    GetGlobalMapLocationsDesc().desc.location[1].runtimeFlags[kPlaceAvailable] = true;
    dialog->Show();
    host.held = true;
    host.pressed = true;
    for (const float x : {120.0f, 400.0f}) {
        PointAt(x, 120);
        dialog->Update(0.0f);
        EXPECT_FALSE(dialog->closing) << x;
    }
    PointAt(220, 120);
    dialog->Update(0.0f);
    EXPECT_EQ(dialog->PickedName(), "attic");
    EXPECT_TRUE(dialog->closing) << "the map closes";
    EXPECT_FALSE(dialog->closeArg) << "without a result";
}

// The caption of the place to go to next takes the colour of the place's look: inactive, general,
// or over while the pointer is on it; a look without a colour keeps the caption's colour.
TEST_F(GlobalMapTest, TheCaptionTakesTheColourOfThePlacesLook) {
    GameParams().global_map = true;
    CText caption;
    dialog->nameControl = &caption;
    Places({"garden"});
    TGlobalMapSub& place = GetGlobalMapLocationsDesc().desc.location[0];
    place.default_name_desc = "Garden";
    place.state_general.font = "FF20A040";
    place.state_over.font = "FFE0C040";
    place.state_inactive.font = "FF808080";
    struct Case {
        bool available;
        float pointerX;
        uint32_t colour;
    };
    for (const Case c : {Case{true, 400, 0xFF20A040u}, Case{true, 120, 0xFFE0C040u}, Case{false, 120, 0xFF808080u}}) {
        SCOPED_TRACE(c.pointerX);
        place.runtimeFlags[kPlaceAvailable] = c.available;
        PointAt(c.pointerX, 120);
        dialog->Render();
        EXPECT_EQ(caption.textColour, c.colour);
        EXPECT_EQ(caption.GetText(), L"Garden");
    }
    place.state_general.font.clear();
    place.runtimeFlags[kPlaceAvailable] = true;
    PointAt(400, 120);
    dialog->Render();
    EXPECT_EQ(caption.textColour, 0xFF808080u) << "no colour: the caption keeps the last";
    dialog->nameControl = nullptr;
}

TEST_F(GlobalMapTest, AfterTheFadeTheNextLevelOrAfterTheLastTheMainMenuWithTheGameFinished) {
    Levels("<Level><name>garden</name></Level><Level><name>attic</name></Level>");
    CGameControlCenter centre;
    worldProfiles.current = &profile;
    profile.mainRecord.m_srLevel = "garden";
    dialog->nextLevelPending = true;
    dialog->OnFadeDone();
    EXPECT_EQ(g_sStartLevel, "attic");
    EXPECT_EQ(centre.m_nPlayState, 0);
    EXPECT_FALSE(profile.mainRecord.m_bGameFinished);
    EXPECT_FALSE(dialog->nextLevelPending);

    EXPECT_EQ(profile.saves, 0);

    // After the last level: the game-finished switch, saved, and the main menu.
    worldProfiles.current = &profile;
    profile.mainRecord.m_srLevel = "attic";
    dialog->nextLevelPending = true;
    dialog->OnFadeDone();
    EXPECT_EQ(g_sStartLevel, "");
    ASSERT_EQ(profile.saves, 1);
    EXPECT_TRUE(profile.savedRecords[0].m_bGameFinished) << "saved with the switch set";
    EXPECT_EQ(centre.m_nPlayState, CGlobalMapHidingDialog::kPlayStateMainMenu);
    g_pGameControlCenter = nullptr;
}

// The map's close tells the game flow the choice, and the game the flow then starts sets its own
// play state: the map's return of the play state must not undo it.
TEST_F(GlobalMapTest, TheGameStartedByTheMapsCloseKeepsItsPlayState) {
    GameParams().global_map = true;
    CGameControlCenter centre;
    centre.m_nPlayState = 2;
    dialog->Show();
    GetEventManager().AddListener(0, CXDialog::kDialogClosedWithoutResult, reinterpret_cast<uintptr_t>(dialog),
                                  reinterpret_cast<uintptr_t>(&centre), [](uintptr_t, uintptr_t data) {
                                      reinterpret_cast<CGameControlCenter*>(data)->m_nPlayState = 2;
                                  });
    dialog->Close(0);
    dialog->OnFadeDone();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(centre.m_nPlayState, 2) << "the chosen place's game plays";
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(&centre));
    g_pGameControlCenter = nullptr;
}

TEST_F(GlobalMapTest, RefreshLocationsOpensTheWalkedLevelsAndAllOfThemWithTheDeveloperSwitch) {
    Levels("<Level><name>a</name></Level><Level><name>b</name></Level><Level><name>c</name></Level>"
           "<Level><name>d</name></Level>");
    TGlobalMapDesc places;
    for (const char* name : {"a", "b", "c", "d"}) {
        TGlobalMapSub place;
        place.name = name;
        place.sub_location = 2;
        place.start_game = name[0] == 'c' ? 7 : 8;
        places.location.push_back(place);
    }
    places.map_desc = "the world";
    player.m_SaveLocation.m_srLevel = "b";
    player.m_SaveLocation.m_mapGames[2].m_setGameInts = {7};
    ResourceManager sprites;
    ReplayMode = true;
    dialog->RefreshLocations(places, &sprites);
    const std::vector<TGlobalMapSub>& shown = GetGlobalMapLocationsDesc().desc.location;
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(GetGlobalMapLocationsDesc().desc.map_desc, "the world");
    const bool open[] = {true, true, true, false};  // a, b walked; c's start game reached; d not
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[i].runtimeFlags[kPlaceAvailable], open[i]) << shown[i].name;
    EXPECT_TRUE(ReplayMode) << "the replay flag is set again";
    // Opened in play, the map leaves the game on the main record, where progress is saved.
    ReplayMode = false;
    dialog->RefreshLocations(places, &sprites);
    EXPECT_FALSE(ReplayMode) << "no replay after a map opened in play";

    DebugOpenAllFlag() = true;
    dialog->RefreshLocations(places, &sprites);
    DebugOpenAllFlag() = false;
    for (const TGlobalMapSub& place : GetGlobalMapLocationsDesc().desc.location)
        EXPECT_TRUE(place.runtimeFlags[kPlaceAvailable]) << place.name;
    ReplayMode = false;

    // Without resources nothing changes.
    places.map_desc = "other";
    dialog->RefreshLocations(places, nullptr);
    EXPECT_EQ(GetGlobalMapLocationsDesc().desc.map_desc, "the world");
}

TEST(GlobalMapLevels, ALevelIsCompletedWhenTheLocationHasItsSubLocation) {
    TLocation location;
    location.Location = {WorldMapSub(2, {1})};
    bool flag = false;
    EXPECT_TRUE(IsMapLevelCompleted(2, &location, &flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(IsMapLevelCompleted(3, &location, &flag));
    EXPECT_FALSE(IsMapLevelCompleted(2, nullptr, nullptr));
}

}  // namespace
