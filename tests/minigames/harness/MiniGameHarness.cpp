#include "tests/minigames/harness/MiniGameHarness.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "engine/files/Vfs.h"
#include "engine/gfx/Renderer.h"
#include "engine/media/Material.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine_Impl.h"
#include "flow/ControlCentreBindings.h"
#include "flow/ControlCentreProgress.h"
#include "flow/FlowGlobals.h"
#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "game/BaseGame.h"
#include "game/hidden/HiddenShared.h"
#include "gui/GuiManager.h"
#include "gui/GuiMessages.h"
#include "gui/XDialog.h"
#include "player/PlayerHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/RecordingPlayHost.h"
#include "tests/support/FakeClock.h"
#include "world/AnimationManager.h"
#include "world/AnimWorldObject.h"
#include "world/Match3WorldObject.h"
#include "data/MovieRecords.h"
#include "world/MovieManager.h"
#include "world/MovieWorldObject.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldSceneObjects.h"
#include "xml/XmlFiles.h"

namespace fs = std::filesystem;

namespace {
constexpr int kLeftButton = 1;
constexpr int kGameScreenLayer = 2;
constexpr int kSubLocation = 0;
constexpr int kLocationGame = 0;
constexpr int kDesignWidth = 1024, kDesignHeight = 768;
const char* const kLevel = "harness";
const char* const kMapFolder = "data/Maps/harness/";
const char* const kGuiFolder = "Data/Gui/Harness/";
const wchar_t* const kProfileName = L"harness";
const char* const kModalDialog = "harness_modal";

// The engine reads files through the virtual file system, as the program does (packs off).
CVfs*& HarnessVfs() {
    static CVfs* vfs = nullptr;
    return vfs;
}
void* LoadThroughVfs(const char* name, uint32_t* size) {
    int32_t loaded = 0;
    char* buffer = HarnessVfs() ? HarnessVfs()->LoadFile(name, &loaded) : nullptr;
    if (size) *size = buffer ? static_cast<uint32_t>(loaded) : 0;
    return buffer;
}
void FreeThroughVfs(void* buffer) {
    char* data = static_cast<char*>(buffer);
    if (HarnessVfs()) HarnessVfs()->FreeFile(&data);
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void WritePicture(const fs::path& path, const MiniGameFixture::Picture& picture) {
    fs::create_directories(path.parent_path());
    const int w = std::max(picture.width, 1), h = std::max(picture.height, 1);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, picture.rgba);
    if (picture.clearInside > 0)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y)) >= picture.clearInside)
                    pixels[static_cast<size_t>(y) * w + x] = 0;
    // Written for each location the harness makes and read once: the quickest deflate, and no
    // choice of filter for each row (the picture is the same, the file larger).
    const int level = std::exchange(stbi_write_png_compression_level, 1);
    const int filter = std::exchange(stbi_write_force_png_filter, 0);
    stbi_write_png(path.string().c_str(), w, h, 4, pixels.data(), w * 4);
    stbi_write_png_compression_level = level;
    stbi_write_force_png_filter = filter;
}

// The resource script declaring each sprite over its own picture.
std::string SpriteScript(const std::map<std::string, MiniGameFixture::Picture>& sprites) {
    std::string script;
    for (const auto& [name, picture] : sprites)
        script += "Texture tex_" + name + " { filename = \"" + kMapFolder + "Textures/" + name + ".png\" }\n" +
                  "Sprite " + name + " { texture = tex_" + name + " rect = 0, 0, " + std::to_string(picture.width) +
                  ", " + std::to_string(picture.height) +
                  (picture.centred ? " hotspot = " + std::to_string(picture.width / 2) + ", " +
                                         std::to_string(picture.height / 2)
                                   : std::string()) +
                  " }\n";
    return script;
}

std::string Control(const std::string& type, const std::string& name, const std::string& body = "") {
    return "<ctrl><type>" + type + "</type><name>" + name + "</name>" + body + "</ctrl>";
}

std::string Layout(const std::string& controls) {
    return std::string("<gui name=\"harness\"><Resources>") + kGuiFolder +
           "screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" + controls + "</ctrls></gui>";
}

// The saved state of the sub-location in the profile's record in use.
GameStateRecord* SubLocationRecord() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? profile->GetActiveSaveLocation().FindObjectEntry(kSubLocation) : nullptr;
}

std::map<int, std::string>* TextMap(GameStateRecord& record, size_t index) {
    std::map<int, std::string>* maps[] = {&record.m_mapTexts1, &record.m_mapTexts2, &record.m_mapTexts3,
                                         &record.m_mapTexts4, &record.m_mapTexts5};
    return maps[index];
}
}  // namespace

// Everything the harness installs, in the order it is made; it goes in the reverse order.
struct HarnessWorld {
    explicit HarnessWorld(const fs::path& root);
    ~HarnessWorld();

    Engine_Impl* engine = nullptr;
    RecordingDevice* device = nullptr;
    FakeClock clock;
    TGameParams savedParams;
    std::string savedDataHome;
    bool hadDataHome = false;
    std::vector<std::string> coreLog;
    fs::path gameLogPath;
    CWorldSceneObjects sceneObjects;
    STDMaterial material;  // the application material the location's display nodes draw with
    HarnessInput input;
    HarnessGuiHost gui{input};
    RecordingPlayHost playHost;
    RecordingSounds sounds;
    RecordingParticles particles;
    RecordingAnimations animations;
    RecordingMovies movies;
    std::vector<MiniGameHarness::HubEvent> events;  // the game events sent, recorded by the hub's observer
    // The played location (g_pLoadedLocation) and its control centre, made anew for each start.
    std::unique_ptr<TLocation> location;
    std::unique_ptr<CGameControlCenter> centre;
};

HarnessWorld::HarnessWorld(const fs::path& root) {
    engine = Engine_Impl::Instance();
    engine->GfxRenderer()->Init(kDesignWidth, kDesignHeight);
    device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    HarnessVfs() = new CVfs();
    engine->System_SetStateLoadFunc(LoadThroughVfs);
    engine->System_SetStateFreeFunc(FreeThroughVfs);
    engine->System_SetStateString(StateLogFile, (root / "engine.log").string().c_str());
    clock.stepWhenIdle = 0;  // time moves only with the frames
    engine->SetClock(&clock);
    SetCoreEngine(engine);
    GetMediaServices().appMaterial = &material;
    gameLogPath = root / "LogGame.txt";
    GetGameLog().SetPath(gameLogPath.string());
    SetCoreLogSink([this](const std::string& line) { coreLog.push_back(line); });

    // A profile of its own in a scratch user-data folder.
    savedParams = GameParams();
    TGameParams& params = GameParams();
    params.publisher = "Harness";
    params.company = "Harness";
    params.game_tech_name = "Harness";
    // The mini window opens at once: a case's frames are the game's own.
    params.mini_window_coeff_open = 0;
    if (const char* home = std::getenv("XDG_DATA_HOME")) {
        hadDataHome = true;
        savedDataHome = home;
    }
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ResetFileOperations();
    GetFileOperations().fsync = [](int) { return 0; };  // what a save writes is checked, not its syncing
    ResetPlayerHost();
    InstallControlCentrePlayerHooks();
    InstallRegistryPlayerHooks();
    InstallProgressPlayerHooks();
    GetProfileManager().Reset();
    GetProfileManager().AddProfile(kProfileName, "");
    GetProfileManager().SelectProfile(kProfileName);

    InitGuiMessageTable();
    SetSceneObjects(&sceneObjects);
    // The world-object kinds of the program: sprite (0), animated (1), match-3 (2) and movie (3).
    RegisterSpriteWorldObjectKind();
    RegisterAnimWorldObjectKind();
    RegisterMatch3WorldObjectKind();
    RegisterMovieWorldObjectKind();
    ResetFlowGlobals();
    ClearGuiObjectCache();
    GetWorldObjectRegistry().ReleaseAll();
    CGameControlCenter::KeyPressedSource() = [this](int key) { return input.WentDown(key); };
    GetEventManager().SetSendObserver([this](int type, int id, EventSender sender) {
        if (type == 1) events.push_back({id, sender});
    });
}

HarnessWorld::~HarnessWorld() {
    GetEventManager().SetSendObserver(nullptr);
    CGameControlCenter::KeyPressedSource() = nullptr;
    ClearWorldObjectKinds();
    SetSceneObjects(nullptr);
    CGuiManager& gui = GetGuiManager();
    for (int layer = 0; layer < kGuiLayerCount; ++layer) {
        gui.currentLayer = layer;
        gui.ResetLayout();
    }
    gui.currentLayer = -1;
    gui.modal.clear();
    gui.focused = nullptr;
    ClearGuiObjectCache();
    ResetFlowGlobals();
    GetProfileManager().Reset();
    ResetPlayerHost();
    ResetFileOperations();
    if (hadDataHome)
        setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    GameParams() = savedParams;
    SetCoreLogSink(nullptr);
    GetGameLog().SetPath({});
    GetMediaServices().appMaterial = nullptr;
    SetCoreEngine(nullptr);
    engine->SetClock(nullptr);
    engine->System_SetStateString(StateLogFile, nullptr);
    engine->System_SetStateLoadFunc(nullptr);
    engine->System_SetStateFreeFunc(nullptr);
    delete HarnessVfs();
    HarnessVfs() = nullptr;
    engine->Release();
}

// ---- the harness ----

MiniGameHarness::MiniGameHarness(uint32_t seed) {
    static int counter = 0;
    const char* scratch = std::getenv("TEST_TMPDIR");
    root_ = fs::path(scratch ? scratch : fs::temp_directory_path().string()) /
            ("minigame_harness_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(root_);
    gameFolder_ = root_ / "game";
    fs::create_directories(gameFolder_);
    oldFolder_ = fs::current_path();
    fs::current_path(gameFolder_);
    world_ = std::make_unique<HarnessWorld>(root_);
    world_->input.SetLogsFolder((root_ / "logs/").string());
    world_->engine->Random_Seed(static_cast<int>(seed));
}

MiniGameHarness::~MiniGameHarness() {
    ReleaseLocation(false);
    if (!fixture_.animationList.empty()) GetAnimationManager().UnloadAll();
    world_.reset();
    fs::current_path(oldFolder_);
    std::error_code ec;
    fs::remove_all(root_, ec);
}

CBaseGame* MiniGameHarness::make(int type, const MiniGameFixture& fixture) {
    const bool sameData = made_ && fixture.SameDataAs(fixture_);
    const bool running = world_->centre != nullptr;
    ReleaseLocation(made_ && fixture.SameResourcesAs(fixture_));
    // Only the release of a running location stores progress into the saved game just emptied.
    if (std::exchange(forgetOnNextMake_, false) && running) EmptySavedGame();
    // The animations the last data loaded go with it, also when the new data loads none.
    if (!sameData && !fixture_.animationList.empty()) GetAnimationManager().UnloadAll();
    fixture_ = fixture;
    type_ = type;
    gameNumber_ = fixture.play == MiniGameFixture::Play::MainGame ? kLocationGame : kMiniWindowGame;
    if (!sameData) WriteGameFolder();
    made_ = true;
    return StartLocation();
}

void MiniGameHarness::WriteGameFolder() {
    GameFolderFiles wanted;
    for (const auto& [path, text] : fixture_.files) wanted.texts[path] = text;
    // The fake particle service makes emitters of the names the fixture declares, none of others.
    world_->particles.known = fixture_.emitters;
    world_->animations.known = fixture_.animations;
    for (const auto& [name, seconds] : fixture_.movies) {
        TTarvexMovie movie;
        movie.life_time = seconds;
        GetMovieManager().DeclareMovie(name, movie);
    }
    for (const auto& [name, scene] : fixture_.movieScenes) {
        TTarvexMovie movie;
        const std::string text = "<Scene>" + scene + "</Scene>";
        // A scene that does not read is named in the log and declared empty (it draws nothing).
        if (!LoadObjectFromXmlString(movie, text, "Scene")) CoreLog("harness: the movie %s does not read", name.c_str());
        GetMovieManager().DeclareMovie(name, movie);
    }
    std::string list = "<Objects>";
    for (const auto& [name, text] : fixture_.objects) {
        const std::string file = std::string(kMapFolder) + "Objects/" + name + ".xml";
        wanted.texts[file] = text;
        list += "<Object name=\"" + name + "\" type=\"" + name + "\">" + file + "</Object>";
    }
    wanted.texts[std::string(kMapFolder) + "Objects.xml"] = list + "</Objects>";
    for (const auto& [name, picture] : fixture_.sprites)
        wanted.pictures[std::string(kMapFolder) + "Textures/" + name + ".png"] = picture;
    for (const auto& [path, picture] : fixture_.pictures) wanted.pictures[path] = picture;
    // A location without sprites says so in a comment: an empty script would be named as a mistake.
    const std::string script = "; the fixture's sprites\n" + SpriteScript(fixture_.sprites);
    wanted.texts[std::string(kMapFolder) + "Objects.res"] = script;
    wanted.texts[std::string(kMapFolder) + "main.res"] = script + fixture_.resources;
    WriteInterface(wanted);
    SyncGameFolder(wanted);
    if (!fixture_.animationList.empty()) {
        GetAnimationManager().UnloadAll();
        GetAnimationManager().LoadAnimationList(fixture_.animationList.c_str());
    }
}

// Only what differs from the folder as last written is written (the pictures' encoding is the
// costly part); what is no longer wanted goes.
void MiniGameHarness::SyncGameFolder(const GameFolderFiles& wanted) {
    if (written_.texts.empty() && written_.pictures.empty()) {
        fs::remove_all(gameFolder_ / "data");
        fs::remove_all(gameFolder_ / "Data");
    }
    std::error_code ec;
    for (const auto& [path, text] : written_.texts)
        if (!wanted.texts.count(path) && !wanted.pictures.count(path)) fs::remove(gameFolder_ / path, ec);
    for (const auto& [path, picture] : written_.pictures)
        if (!wanted.pictures.count(path) && !wanted.texts.count(path)) fs::remove(gameFolder_ / path, ec);
    for (const auto& [path, text] : wanted.texts) {
        const auto was = written_.texts.find(path);
        if (was == written_.texts.end() || was->second != text || written_.pictures.count(path))
            WriteText(gameFolder_ / path, text);
    }
    for (const auto& [path, picture] : wanted.pictures) {
        const auto was = written_.pictures.find(path);
        if (was == written_.pictures.end() || !(was->second == picture) || written_.texts.count(path))
            WritePicture(gameFolder_ / path, picture);
    }
    written_ = wanted;
}

// Layout 2: the controls the flow and the games look up ("right_menu" with the hint button and the
// remaining-objects counter, "toolbar_panel" with the find list and the place description, the
// mini window's buttons and its help button), and the modal dialog.
void MiniGameHarness::WriteInterface(GameFolderFiles& wanted) const {
    const std::string folder = kGuiFolder;
    // A layout file the fixture gives itself stays as the fixture wrote it.
    const auto WriteText = [this, &wanted](const fs::path& path, const std::string& text) {
        const std::string relative = fs::relative(path, gameFolder_).generic_string();
        if (!fixture_.files.count(relative)) wanted.texts[relative] = text;
    };
    WriteText(gameFolder_ / folder / "screen.res", "; nothing declared\n");
    WriteText(gameFolder_ / folder / "right_menu.xml",
              Layout(Control("Button", "ButtonHint", "<pos x=\"0\" y=\"40\"/><size x=\"96\" y=\"28\"/>") +
                     Control("Text", "remaining_obj", "<pos x=\"0\" y=\"80\"/><size x=\"96\" y=\"24\"/>")));
    // The find list: one text line per entry, three to a column.
    WriteText(gameFolder_ / folder / "find_item.xml",
              Layout(Control("Text", "find_item", "<id>1</id><pos x=\"8\" y=\"4\"/><size x=\"170\" y=\"20\"/>")));
    WriteText(gameFolder_ / folder / "desc_panel.xml",
              Layout(Control("Text", "place_desc", "<pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"24\"/>")));
    WriteText(gameFolder_ / folder / "toolbar.xml",
              Layout("<ctrl><class_name>CBaseListBox</class_name><name>list_game</name><pos x=\"0\" y=\"0\"/>"
                     "<size x=\"600\" y=\"66\"/><text_id>1</text_id><height_step>22</height_step>"
                     "<max_in_column>3</max_in_column><width_step>180</width_step><ext_path>" +
                     folder + "find_item.xml</ext_path></ctrl>" +
                     Control("BackGround", "desc_panel",
                             "<pos x=\"0\" y=\"-30\"/><size x=\"200\" y=\"24\"/><ext_path>" + folder +
                                 "desc_panel.xml</ext_path>")));
    const std::string place = "<pos x=\"900\" y=\"20\"/><size x=\"96\" y=\"28\"/>";
    WriteText(gameFolder_ / folder / "screen.xml",
              Layout(Control("BackGround", "right_menu",
                             "<pos x=\"900\" y=\"120\"/><size x=\"110\" y=\"160\"/><ext_path>" + folder +
                                 "right_menu.xml</ext_path>") +
                     Control("BackGround", "toolbar_panel",
                             "<pos x=\"300\" y=\"694\"/><size x=\"600\" y=\"66\"/><ext_path>" + folder +
                                 "toolbar.xml</ext_path>") +
                     Control("Button", "CloseMiniWindowBtn", place + "<visible>0</visible>") +
                     Control("Button", "SkipMiniWindowBtn", place + "<visible>0</visible>") +
                     Control("Button", "minigame_help_button", place + "<visible>0</visible>") +
                     Control("Dialog", kModalDialog,
                             "<pos x=\"0\" y=\"0\"/><size x=\"1024\" y=\"768\"/><visible>0</visible>"
                             "<blackout>0</blackout>") +
                     fixture_.screenControls));
}

CBaseGame* MiniGameHarness::StartLocation() {
    draws_.clear();
    lastFrame_.clear();
    // The game screen.
    CGuiManager& gui = GetGuiManager();
    gui.currentLayer = kGameScreenLayer;
    gui.ResetLayout();
    gui.modal.clear();
    ClearGuiObjectCache();
    gui.LoadInterfaceFile(kGameScreenLayer, (std::string(kGuiFolder) + "screen.xml").c_str());

    // The location: one sub-location whose game 0 is a plain location, and the game under test.
    auto& location = world_->location;
    location = std::make_unique<TLocation>();
    location->TechName = kLevel;
    location->Resources = std::string(kMapFolder) + "main.res";
    TSubLocation sub;
    sub.n = kSubLocation;
    TGame tested = fixture_.game;
    tested.n = gameNumber_;
    tested.game_type = type_;
    if (gameNumber_ == kLocationGame) {
        sub.Games.push_back(tested);
    } else {
        TGame plain;
        plain.n = kLocationGame;
        plain.game_type = 0;
        plain.Location = true;
        plain.game_behavior = {"game"};
        plain.helper_game_number = fixture_.locationHelperGame;
        TSubGameDesc entry;
        entry.game = gameNumber_;
        entry.mini_window = true;
        entry.sub_game_block = fixture_.window;
        plain.subgames.push_back(entry);
        for (int number : fixture_.sceneItems) {
            TSubGameDesc item;
            item.game = number;
            item.mini_window = true;
            plain.subgames.push_back(item);
        }
        sub.Games.push_back(plain);
        sub.Games.push_back(tested);
        for (int number : fixture_.sceneItems) {
            TGame further;
            further.n = number;
            further.game_type = 0;
            further.game_behavior = {"game"};
            sub.Games.push_back(further);
        }
    }
    for (TGame& game : sub.Games) game.m_RunTimeName = TVariantSet(game).GetName();
    location->Location.push_back(sub);
    const std::string objectsFile = std::string(kMapFolder) + "Objects.xml";
    if (keptObjectResources_) {
        // The descriptions are read afresh (a run changes them) over the resources kept.
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        registry.locationResources = std::move(keptObjectResources_);
        registry.currentObjectsFile = objectsFile;
        ReadObjectsFile(objectsFile);
    } else {
        LoadLocationObjects(objectsFile, std::string(kMapFolder) + "Objects.res");
    }
    g_pLocationResources =
        keptResources_ ? keptResources_.release() : new ResourceManager(location->Resources.c_str());
    g_pLoadedLocation = location.get();
    g_bLocationLoaded = true;
    // The saved state names the level being played, as the level's entry sets it.
    if (Profile* profile = GetProfileManager().GetCurrentProfile()) profile->GetActiveSaveLocation().m_srLevel = kLevel;

    // The control centre, set up as the location's start-up does for the game screen.
    auto& centre = world_->centre;
    centre = std::make_unique<CGameControlCenter>();
    g_pGameControlCenter = centre.get();
    g_pRightMenu = FindGuiObject("right_menu");
    FindHintButton();
    centre->m_pHintButton = FindGuiObject("ButtonHint");
    g_bSavingEnabled = true;
    centre->m_pToolbarPanel = reinterpret_cast<CToolbarPanel*>(FindGuiObject("toolbar_panel"));
    WireControlCentreBindings(*centre);
    centre->m_pStage = new Stage();

    centre->Play(kSubLocation, kLocationGame, false, false, false, true);
    if (gameNumber_ == kLocationGame) return game();
    TSubGameDesc* entry = centre->ActivateSceneItem(gameNumber_, 0);
    centre->PlayAddlyGame(gameNumber_, entry, false, false);
    return game();
}

CBaseGame* MiniGameHarness::game() const {
    const TLocation* location = world_->location.get();
    if (!location || location->Location.empty() || gameNumber_ < 0) return nullptr;
    for (const TGame& game : location->Location.front().Games)
        if (game.n == gameNumber_) return game.m_pGame;
    return nullptr;
}

void MiniGameHarness::release() { ReleaseLocation(made_); }

void MiniGameHarness::ReleaseLocation(bool keepData) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The loaded resources are taken aside before the control centre lets go of the location's data;
    // its run (objects, descriptions, lists, triggers) goes as always.
    if (keepData) {
        // Resources kept by an earlier release stay kept when no location has run since.
        if (g_pLocationResources) {
            keptResources_.reset(std::exchange(g_pLocationResources, nullptr));
            keptObjectResources_ = std::move(registry.locationResources);
        }
    } else {
        keptResources_.reset();
        keptObjectResources_.reset();
    }
    auto& centre = world_->centre;
    if (centre) {
        g_pGameControlCenter = centre.get();
        centre->Release();
        GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(centre.get()));
        centre.reset();
    }
    registry.ReleaseAll();
    registry.ReleaseLocationData();
    delete g_pLocationResources;
    g_pLocationResources = nullptr;
    g_pLoadedLocation = nullptr;
    g_bLocationLoaded = false;
    g_pRightMenu = nullptr;
    FindHintButton();
    world_->location.reset();
    GetGuiManager().modal.clear();
    ClearGuiObjectCache();
    ResetFlowGlobals();
}

// ---- frames and input ----

void MiniGameHarness::frame(float dt) {
    // Whole milliseconds per frame, the rest carried over: 1/60 s gives 16, 17, 17, 16, ...
    clockCarry_ += static_cast<double>(dt) * 1000.0;
    const auto ms = static_cast<uint32_t>(std::floor(clockCarry_ + 1e-9));
    clockCarry_ -= ms;
    world_->clock.now += ms;
    world_->engine->Timer_SetDelta(dt);
    if (world_->centre) {
        g_pGameControlCenter = world_->centre.get();
        world_->centre->Update(dt);
    }
    GetEventManager().Update(dt);
    DrawFrame();
    world_->input.NextFrame();
}

void MiniGameHarness::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void MiniGameHarness::DrawFrame() {
    RecordingDevice* device = world_->device;
    CGameControlCenter* centre = world_->centre.get();
    if (!device || !centre) return;
    device->draws.clear();
    world_->animations.drawnAt.clear();
    if (world_->engine->Gfx_BeginScene()) {
        centre->RenderMainGameStage();
        if (g_pMainGame) g_pMainGame->RenderGameLayer();
        centre->RenderInterfaceLayer();
        centre->RenderGameFrames();
        world_->engine->Gfx_EndScene();
    }
    lastFrame_ = device->draws;
    draws_.insert(draws_.end(), lastFrame_.begin(), lastFrame_.end());
}

std::vector<RecordedDraw> MiniGameHarness::drawn(const std::function<void()>& draw) {
    RecordingDevice* device = world_->device;
    if (!device) return {};
    device->draws.clear();
    if (world_->engine->Gfx_BeginScene()) {
        draw();
        world_->engine->Gfx_EndScene();
    }
    return std::exchange(device->draws, {});
}

void MiniGameHarness::RunFrameWith(bool leftHeld, float x, float y) {
    world_->input.MoveTo(x, y);
    world_->input.Hold(kLeftButton, leftHeld);
    frame();
}

void MiniGameHarness::move(float x, float y) { RunFrameWith(world_->input.Held(kLeftButton), x, y); }

void MiniGameHarness::click(float x, float y) {
    RunFrameWith(true, x, y);
    RunFrameWith(false, x, y);
}

void MiniGameHarness::drag(engVector from, engVector to, int steps) {
    RunFrameWith(true, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps + 1);
        RunFrameWith(true, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    RunFrameWith(false, to.x, to.y);
}

void MiniGameHarness::key(int code) {
    world_->input.Hold(code, true);
    frame();
    world_->input.Hold(code, false);
    frame();
}

void MiniGameHarness::forgetSavedGame() {
    EmptySavedGame();
    forgetOnNextMake_ = true;
}

Profile* MiniGameHarness::ClearSavedGame() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (profile) profile->GetActiveSaveLocation() = TSaveLocation{};
    return profile;
}

void MiniGameHarness::EmptySavedGame() {
    if (Profile* profile = ClearSavedGame()) profile->SaveGame();  // a start reads the saved game back from its file
}

void MiniGameHarness::play(const std::vector<MiniGameFixture::Step>& script) {
    using Kind = MiniGameFixture::Step::Kind;
    for (const MiniGameFixture::Step& step : script) {
        switch (step.kind) {
        case Kind::Click: click(step.at.x, step.at.y); break;
        case Kind::Drag: drag(step.at, step.to, step.frames); break;
        case Kind::Key: key(step.frames); break;
        case Kind::Wait: frames(step.frames); break;
        }
    }
}

// ---- saving ----

MiniGameTexts MiniGameHarness::save() {
    MiniGameTexts saved;
    CGameControlCenter* centre = world_->centre.get();
    if (!centre) return saved;
    g_pGameControlCenter = centre;
    centre->StoreRunningGameTexts(-1);
    centre->SaveGameProgress(0);
    GameStateRecord* record = SubLocationRecord();
    if (!record) return saved;
    for (size_t i = 0; i < saved.texts.size(); ++i) {
        const std::map<int, std::string>& map = *TextMap(*record, i);
        auto found = map.find(gameNumber_);
        if (found != map.end()) saved.texts[i] = found->second;
    }
    if (const std::map<std::string, std::string>* values = hidden::SavedTexts(game(), false)) saved.values = *values;
    return saved;
}

CBaseGame* MiniGameHarness::restoreRaw(const MiniGameTexts& texts) {
    if (!made_) return nullptr;
    // The game's named values stand as given, none left over from the play before.
    if (std::map<std::string, std::string>* values = hidden::SavedTexts(game(), !texts.values.empty()))
        *values = texts.values;
    ReleaseLocation(true);
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return nullptr;
    GameStateRecord& record = profile->GetActiveSaveLocation().m_mapGames[kSubLocation];
    for (size_t i = 0; i < texts.texts.size(); ++i) (*TextMap(record, i))[gameNumber_] = texts.texts[i];
    profile->SaveGame();  // the start reads the saved game back from its file
    return StartLocation();
}

CBaseGame* MiniGameHarness::reopen(const MiniGameTexts& texts) {
    CGameControlCenter* centre = world_->centre.get();
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!made_ || !centre || !profile || gameNumber_ == kLocationGame) return restoreRaw(texts);
    g_pGameControlCenter = centre;
    if (game()) centre->CloseMiniWindow(false, false);
    if (game()) return restoreRaw(texts);
    GameStateRecord& record = profile->GetActiveSaveLocation().m_mapGames[kSubLocation];
    for (size_t i = 0; i < texts.texts.size(); ++i) (*TextMap(record, i))[gameNumber_] = texts.texts[i];
    draws_.clear();
    lastFrame_.clear();
    TSubGameDesc* entry = centre->ActivateSceneItem(gameNumber_, 0);
    centre->PlayAddlyGame(gameNumber_, entry, false, false);
    return game();
}

// ---- skip ----

int MiniGameHarness::skip() {
    CGameControlCenter* centre = world_->centre.get();
    CBaseGame* skipped = game();
    if (!centre || !skipped) return -1;
    g_pGameControlCenter = centre;
    centre->OnSkipMiniGame(nullptr);
    for (int frames = 0; frames <= kSkipFrameCap; ++frames) {
        CBaseGame* now = game();
        if (now != skipped || !now->skipped || centre->m_bFinishMiniGame || centre->m_bShowSolvedState) return frames;
        if (frames == kSkipFrameCap) break;
        frame();
    }
    return -1;
}

void MiniGameHarness::reset() {
    if (CGameControlCenter* centre = world_->centre.get()) {
        g_pGameControlCenter = centre;
        centre->OnMiniGameReset(nullptr);
    }
}

// ---- the modal dialog ----

void MiniGameHarness::showModal() {
    if (auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject(kModalDialog))) dialog->Show();
}

void MiniGameHarness::closeModal() {
    if (auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject(kModalDialog))) dialog->Close(0);
}

// ---- readers ----

void MiniGameHarness::ForgetRecords() {
    world_->coreLog.clear();
    world_->events.clear();
    world_->gui.messages.clear();
    world_->animations.calls.clear();
    world_->animations.asked.clear();
    world_->particles.asked.clear();
    world_->movies.asked.clear();
    draws_.clear();
}

std::vector<std::string> MiniGameHarness::sounds() const { return world_->sounds.Names(); }

std::vector<std::string> MiniGameHarness::soundLabels() const { return world_->sounds.labels; }

std::vector<int> MiniGameHarness::gameEvents() const {
    std::vector<int> ids;
    for (const HubEvent& event : world_->events) ids.push_back(event.id);
    return ids;
}

const std::vector<MiniGameHarness::HubEvent>& MiniGameHarness::gameEventRecords() const { return world_->events; }

const std::vector<std::string>& MiniGameHarness::guiMessages() const { return world_->gui.messages; }

const std::vector<std::string>& MiniGameHarness::playHostCalls() const { return world_->playHost.Calls(); }

std::vector<std::string> MiniGameHarness::log() const {
    std::vector<std::string> lines = world_->coreLog;
    std::ifstream in(world_->gameLogPath);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
    return lines;
}

std::vector<std::string> MiniGameHarness::mediaAsked() const {
    std::vector<std::string> names = world_->particles.asked;
    names.insert(names.end(), world_->animations.asked.begin(), world_->animations.asked.end());
    names.insert(names.end(), world_->movies.asked.begin(), world_->movies.asked.end());
    return names;
}

const std::vector<engVector>& MiniGameHarness::lastFrameAnimations() const { return world_->animations.drawnAt; }

uint32_t MiniGameHarness::milliseconds() const { return world_->clock.now; }

HarnessInput& MiniGameHarness::input() { return world_->input; }

CGameControlCenter* MiniGameHarness::centre() { return world_->centre.get(); }

void MiniGameHarness::startOver(uint32_t seed) {
    forgetSavedGame();
    ForgetRecords();
    world_->engine->Random_Seed(static_cast<int>(seed));
}

namespace {

// A recording service as it was made (it registers itself with the engine's services as it is made).
template <typename Service>
void Renew(Service& service) {
    std::destroy_at(&service);
    std::construct_at(&service);
}

}  // namespace

void MiniGameHarness::putDown() {
    if (!made_) return;
    // A play ends holding no more than the next play on the same data would load again: the
    // fixture's data and the location's loaded resources stay (a make on other data lets them go
    // first), everything the play gathered goes. A fuzzing run's check that an input frees what it
    // allocated then holds for every input but one that loads other data than the input before,
    // and the fuzzer plays such an input again before it calls anything a leak.
    ReleaseLocation(true);
    CGuiManager& gui = GetGuiManager();
    gui.currentLayer = kGameScreenLayer;
    gui.ResetLayout();
    ClearGuiObjectCache();
    // The saved game's records go; its file is emptied by the next play's startOver.
    ClearSavedGame();
    // An empty scene: the renderer gives the device back the textures the released location let go.
    if (world_->engine->Gfx_BeginScene()) world_->engine->Gfx_EndScene();
    if (world_->device) world_->device->draws = {};
    ForgetRecords();
    lastFrame_ = {};
    world_->playHost.Clear();
    Renew(world_->sounds);
    Renew(world_->particles);
    Renew(world_->animations);
    Renew(world_->movies);
    // The next make on the same data writes nothing: the services know the fixture's names again.
    world_->particles.known = fixture_.emitters;
    world_->animations.known = fixture_.animations;
}

MiniGameHarness& MiniGameHarness::Kept() {
    static MiniGameHarness* const kept = [] {
        auto* harness = new MiniGameHarness;
        fs::current_path(harness->oldFolder_);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Kept().root_, ec);
        });
        return harness;
    }();
    return *kept;
}

KeptHarnessInput::KeptHarnessInput() : harness(MiniGameHarness::Kept()), caller_(fs::current_path()) {
    fs::current_path(harness.gameFolder());
    harness.startOver();
}

KeptHarnessInput::~KeptHarnessInput() {
    harness.putDown();
    std::error_code ec;
    fs::current_path(caller_, ec);
}

namespace {

// A mini-game type whose class builds no other type and whose number the flow treats like any other.
bool LendableGameTypeRow(const GameTypeRow& row) {
    constexpr int kFirstSetSubsystem = 17, kFirstSpecialType = 1000;
    if (row.subsystem < kFirstSetSubsystem || row.type >= kFirstSpecialType) return false;
    int rows = 0;
    for (const GameTypeRow& other : GameTypeTable()) rows += std::string(other.className) == row.className;
    return rows == 1;
}

}  // namespace

const GameTypeRow* SpareGameTypeRow(int nth) {
    const std::vector<int> registered = RegisteredGameTypes();
    int counted = 0;
    for (const GameTypeRow& row : GameTypeTable())
        if (std::find(registered.begin(), registered.end(), row.type) == registered.end() && counted++ == nth)
            return &row;
    // Every class has its creator: the rows are lent from the end of the table.
    const std::span<const GameTypeRow> table = GameTypeTable();
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (!LendableGameTypeRow(*row) || counted++ != nth) continue;
        UnregisterGameClass(row->className);
        return &*row;
    }
    return nullptr;
}
