// What the in-game interface's tests share: the interface fixture with the in-game classes
// registered, an inventory panel read from a small layout (inside "toolbar_panel", where the
// program finds it), item descriptions and icon sprites in the registry's location data, sprites of
// the main resources, a profile whose saved state holds the items, emitters and a game that the
// test makes current.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/resources/ResDesc.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/resources/ResourceManager.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "game/BaseGame.h"
#include "gui/GuiMessages.h"
#include "hud/HudClasses.h"
#include "hud/inventory/MultiElement.h"
#include "player/ItemList.h"
#include "scenes/LocationSceneHost.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeGameWorld.h"
#include "tests/support/FakeLocationHost.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

// A game whose inventory kind follows its description's game type (14: the match-3 board's).
struct HudGame : FakeGame {
    bool IsMatch3Board() override { return match3; }
    bool TakesInventoryInput() override { return captured; }
    bool match3 = false;
    bool captured = false;
};

// A play host that knows one render target ("inv_rt", 320 x 64) and counts the inventory's rebuilds.
struct HudPlayHost : NullPlayHost {
    HudPlayHost() {
        target.width = 320;
        target.height = 64;
        SetPlayHost(this);
    }
    ~HudPlayHost() override { SetPlayHost(nullptr); }
    RenderTargetEntry* FindRenderTarget(const std::string& targetName) override {
        return targetName == "inv_rt" ? &target : nullptr;
    }
    void RefreshInventory() override { ++refreshes; }
    RenderTargetEntry target;
    int refreshes = 0;
};

// The program's main resource set ("Data/main.res"), as the location scene's host answers it.
struct HudSceneHost : NeutralLocationSceneHost {
    HudSceneHost() { SetLocationSceneHost(this); }
    ~HudSceneHost() override { SetLocationSceneHost(nullptr); }
    ResourceManager* GlobalResources() override { return &main; }
    ResourceManager main;
};

struct HudFixture : GuiFixture {
    static constexpr float kPanelX = 100, kPanelY = 600;  // the panel's place on the screen
    static constexpr float kSegment = 80;                 // one slot along x
    static constexpr float kIcon = 40;                    // every icon's size

    void SetUp() override {
        GuiFixture::SetUp();
        RegisterHudClasses();
        InitGuiMessageTable();
        savedParams = GameParams();
        profiles.current = &profile;
        g_nCurrentPlayer = 0;
        EmptyRegistry();
        registry.locationResources = std::make_unique<ResourceManager>();
        WritePng("gfx/icons.png", static_cast<int>(kIcon), static_cast<int>(kIcon));
        auto texture = std::make_unique<RTexture>();
        texture->name = "icons";
        texture->filename = "gfx/icons.png";
        registry.locationResources->Add(RES_TEXTURE, std::move(texture));
        GetTutorialEvents().givenInventoryItem.clear();
        SetInventoryDialogMode(false);
    }
    void TearDown() override {
        ResetGuiManagerForTest();
        EmptyRegistry();
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    void EmptyRegistry() {
        registry.ReleaseAll();
        registry.ReleaseLocationData();
        registry.tweenPools.clear();
    }

    // The panel's layout: its parameters, its children (scroll buttons 1 and 2, count text 3)
    // unless withChildren is false. The panel shows four slots along x and takes elements inside
    // its clip rectangle (the render target's size), unless the parameters say otherwise.
    static std::string PanelParams() {
        return "<pos x=\"100\" y=\"600\"/><width_segment>80</width_segment><height_segment>50</height_segment>"
               "<horizontal>1</horizontal><max_visible>4</max_visible><drugable>1</drugable>"
               "<left_button_id>1</left_button_id><right_button_id>2</right_button_id>"
               "<template_text_id>count</template_text_id><render_target>inv_rt</render_target>";
    }
    CMultiElement* LoadPanel(const std::string& params = PanelParams(), bool withChildren = true,
                             const std::string& cls = "CMultiElement") {
        WriteLayout("panel_items.xml", Ctrl("left", "<id>1</id>") + Ctrl("right", "<id>2</id>") +
                                           Ctrl("count", "<id>3</id>"));
        WriteLayout("toolbar.xml", Ctrl("inventory",
                                        "<id>5</id>" + std::string(withChildren ? "<ext_path>panel_items.xml</ext_path>" : "") +
                                            params,
                                        cls));
        WriteLayout("screen.xml", Ctrl("toolbar_panel", "<id>9</id><ext_path>toolbar.xml</ext_path>"));
        if (!Load(2, "screen.xml")) return nullptr;
        panel = dynamic_cast<CMultiElement*>(GetInventoryPanel());
        return panel;
    }

    // A sprite of the location's objects over the icon texture, the whole icon unless sized.
    void DeclareSprite(const std::string& name, float width = kIcon, float height = kIcon) {
        if (name.empty() || registry.locationResources->FindResource(RES_SPRITE, name.c_str())) return;
        auto sprite = std::make_unique<RSprite>();
        sprite->name = name;
        sprite->textureName = "icons";
        sprite->rect[2] = width;
        sprite->rect[3] = height;
        registry.locationResources->Add(RES_SPRITE, std::move(sprite));
    }
    // A sprite of the main resources over the whole picture file (its texture named after the sprite).
    void DeclareMainSprite(const std::string& name, const std::string& file) {
        auto texture = std::make_unique<RTexture>();
        texture->name = name + "_file";
        texture->filename = file;
        scene.main.Add(RES_TEXTURE, std::move(texture));
        auto sprite = std::make_unique<RSprite>();
        sprite->name = name;
        sprite->textureName = name + "_file";
        sprite->rect[2] = sprite->rect[3] = kIcon;
        scene.main.Add(RES_SPRITE, std::move(sprite));
    }
    // An item's description, found by its name and its type, with its icon sprite declared.
    THidingObjectDesc& Describe(const std::string& name, const std::string& icon = "") {
        auto entry = std::make_shared<WorldObjectDescEntry>();
        entry->description = std::make_unique<THidingObjectDesc>();
        THidingObjectDesc& desc = *entry->description;
        desc.name = name;
        desc.type = name;
        desc.name_desc = name + "_desc";
        desc.sprite_icon = icon.empty() ? name + "_icon" : icon;
        DeclareSprite(desc.sprite_icon);
        registry.descriptionsByName.emplace(name, entry);
        registry.descriptionsByType.emplace(name, entry);
        return desc;
    }
    ItemList& Items() { return profile.mainRecord.GetLocationState(0).items; }
    void Own(const std::string& name, int count = 1, int kind = 0) { AddItem(Items(), name, -1, count, kind, -1, count, ""); }
    // Describes, owns and adds an item to the panel; its element index.
    int AddOwned(const std::string& name, int count = 1) {
        if (!GetDescriptionByName(name)) Describe(name);
        Own(name, count);
        panel->AddInventoryObject(name, 0, -1, 0, false, -1, name);
        return panel->FindElementIndex(name);
    }
    // The centre of the visible slot n (counted from the panel's first slot).
    void PointAtSlot(int n) {
        host.mouseX = kPanelX + n * kSegment + kIcon / 2;
        host.mouseY = kPanelY + kIcon / 2;
    }
    // One frame: input pass, then the update, with the left button held or not.
    void Frame(bool held, float dt = 0.05f) {
        host.held = held;
        panel->UpdateInput(dt);
        panel->Update(dt);
    }
    // A click (press, release) at visible slot n.
    void ClickSlot(int n) {
        PointAtSlot(n);
        Frame(true);
        Frame(false);
    }
    // The game of that type becomes the current one.
    void MakeCurrentGame(int gameType, int number = 1) {
        gameDesc.game_type = gameType;
        gameDesc.n = number;
        game.SetDescription(&gameDesc);
        world.mainGame = &game;
    }

    TGameParams savedParams;
    HudPlayHost play;
    HudSceneHost scene;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    FakeProfileQueries profiles;
    FakeSaveLocationOwner profile;
    FakeParticles particles;
    FakeGameWorld world;
    FakeLocationHost keys;
    HudGame game;
    TGame gameDesc;
    CMultiElement* panel = nullptr;
};
