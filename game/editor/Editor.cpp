#include "game/editor/Editor.h"

#include <algorithm>
#include <cstdio>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "flow/GameFactory.h"
#include "game/LocationHost.h"
#include "game/editor/EditorExport.h"
#include "game/editor/EditorPanel.h"
#include "game/editor/EditorTables.h"
#include "gui/GuiManager.h"
#include "gui/Text.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectLinks.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kEditorLeftButton = 1, kEditorRightButton = 2;
constexpr int kEditorShift = 16, kEditorPageUp = 33, kEditorPageDown = 34;
constexpr int kEditorLeft = 37, kEditorUp = 38, kEditorRight = 39, kEditorDown = 40;
constexpr int kEditorDelete = 46, kEditorKeyN = 78, kEditorKeyS = 83;
constexpr int kEditorInterfaceLayer = 2;

std::unique_ptr<Sprite>& PlaceholderSlot() {
    static std::unique_ptr<Sprite> sprite;
    return sprite;
}

GameEntry* EntryOf(CBaseGame* game) { return GetWorldObjectRegistry().GetGameEntry(game); }

std::vector<CWorldObject*> ObjectsOf(GameEntry* entry) {
    std::vector<CWorldObject*> objects;
    if (entry) entry->objects.for_each([&objects](const WorldObjectRef& object) { objects.push_back(object.get()); });
    return objects;
}

engVector PositionOf(CWorldObject* object) {
    const engVector* position = object->GetPosition();
    return position ? *position : engVector{};
}

// The sprite of the whole placeholder texture; a missing file gives a sprite without a texture.
void MakePlaceholder() {
    if (PlaceholderSlot()) return;
    Engine* engine = GetCoreEngine();
    HTEXTURE texture = engine ? engine->Texture_Load(CEditor::kPlaceholderPath) : nullptr;
    const float w = texture ? static_cast<float>(engine->Texture_GetWidth(texture, false)) : 0.0f;
    const float h = texture ? static_cast<float>(engine->Texture_GetHeight(texture, false)) : 0.0f;
    PlaceholderSlot() = std::make_unique<Sprite>(texture, 0.0f, 0.0f, w, h);
}

// The system cursor shows while the editor runs.
void ShowSystemCursor() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    if (Engine* engine = GetCoreEngine()) engine->System_SetStateBool(StateFlag6, false);
    profile->m_Options.m_bCustomCursor = false;
    ApplyProfileOptions(profile);
}

}  // namespace

CEditor*& CEditor::Current() {
    static CEditor* editor = nullptr;
    return editor;
}

CWorldObject*& CEditor::SelectedObject() {
    static CWorldObject* selected = nullptr;
    return selected;
}

Sprite* CEditor::PlaceholderSprite() { return PlaceholderSlot().get(); }

void CEditor::ForgetObject(CWorldObject* object) {
    if (!object) return;
    if (SelectedObject() == object) SelectedObject() = nullptr;
    if (CEditor* editor = Current()) std::erase(editor->createdObjects, object);
}

CEditor::CEditor() : panel(std::make_unique<EditorPanel>(*this)) {
    if (!Current()) Current() = this;
}

CEditor::~CEditor() {
    panel.reset();
    // The process-wide state belongs to the editor in use; another one made and dropped meanwhile
    // (the factory's trial of a type) leaves it alone.
    if (Current() != this) return;
    EditorSpriteTable::Destroy();
    EditorTextureTable::Destroy();
    // Objects made here that outlive the editor stop showing the placeholder before it goes.
    for (CWorldObject* object : createdObjects)
        if (TDescRuntime* runtime = object->GetDescRuntime())
            for (TStateRuntime& state : runtime->states)
                if (state.sprite == PlaceholderSprite()) state.sprite = nullptr;
    ReleasePlaceholder();
    Current() = nullptr;
    SelectedObject() = nullptr;
    createdObjects.clear();
}

void CEditor::ReleasePlaceholder() {
    std::unique_ptr<Sprite>& sprite = PlaceholderSlot();
    if (!sprite) return;
    if (Engine* engine = GetCoreEngine(); engine && sprite->GetTexture()) engine->Texture_Free(sprite->GetTexture());
    sprite.reset();
}

bool CEditor::Init() {
    Current() = this;  // the editor in use is the one set up last
    CFindObject::Init();
    ShowSystemCursor();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (!registry.GetGameEntry(this)) {
        Engine* engine = GetCoreEngine();
        const int width = engine ? engine->System_GetStateInt(StateScreenWidth) : 0;
        const int height = engine ? engine->System_GetStateInt(StateScreenHeight) : 0;
        registry.RegisterGame(0, 0, width, height, this);
    }
    MakePlaceholder();
    return true;
}

void CEditor::Update(float dt) {
    if (panel->IsOpen()) {
        panel->Update(dt);
        return;
    }
    LocationHost& input = GetLocationHost();
    engVector mouse;
    input.PointerPosition(&mouse.x, &mouse.y);
    if (input.KeyWentUp(kEditorRightButton)) {
        panel->OpenMenu(mouse);
        return;
    }
    if (mode == kPlay) {
        CFindObject::Update(dt);
        SetFinished(false);
    } else if (mode == kEdit) {
        StepEditMode(mouse);
    }
}

void CEditor::StepEditMode(const engVector& mouse) {
    LocationHost& input = GetLocationHost();
    if (Engine* engine = GetCoreEngine()) engine->System_SetFlags(0);
    for (CWorldObject* object : createdObjects)
        if (const THidingObjectDesc* desc = object->GetDescription())
            object->layer = object->secondLayer = desc->layer;
    CWorldObject*& selected = SelectedObject();
    if (input.KeyWentDown(kEditorLeftButton)) {
        selected = GetObjectAtPoint(mouse.x, mouse.y, this, 0);
        if (selected) grabOffset = mouse - PositionOf(selected);
    }
    if (CWorldObject* moving = selected) {
        engVector position = PositionOf(moving);
        if (input.KeyHeld(kEditorLeftButton)) position = mouse - grabOffset;
        ActOnKeys(moving, position);
        moving->SetPosition(position.x, position.y);
    }
    if (!selected && input.KeyWentUp(kEditorKeyS)) {
        const std::vector<CWorldObject*> objects = ObjectsOf(EntryOf(this));
        if (!objects.empty()) selected = objects.front();
    }
    if (selected && input.KeyWentDown(kEditorDelete)) DeleteSelection(selected);
    ShowObjectState();
}

void CEditor::ActOnKeys(CWorldObject* selected, engVector& position) {
    LocationHost& input = GetLocationHost();
    const float step = input.KeyHeld(kEditorShift) ? 5.0f : 1.0f;
    if (input.KeyWentDown(kEditorLeft)) position.x -= step;
    else if (input.KeyWentDown(kEditorRight)) position.x += step;
    else if (input.KeyWentDown(kEditorUp)) position.y -= step;
    else if (input.KeyWentDown(kEditorDown)) position.y += step;
    else if (input.KeyWentDown(kEditorKeyN)) SelectNext(selected);
    else if (input.KeyWentDown(kEditorPageUp)) ChangeLayer(selected, 1);
    else if (input.KeyWentDown(kEditorPageDown)) ChangeLayer(selected, -1);
}

void CEditor::SelectNext(CWorldObject* selected) {
    const std::vector<CWorldObject*> objects = ObjectsOf(EntryOf(this));
    auto at = std::find(objects.begin(), objects.end(), selected);
    if (at == objects.end()) return;
    ++at;
    SelectedObject() = at == objects.end() ? objects.front() : *at;
}

void CEditor::ChangeLayer(CWorldObject* selected, int by) {
    THidingObjectDesc* desc = selected->GetDescription();
    if (!desc) return;
    desc->layer += by;
    selected->layer = selected->secondLayer = desc->layer;
}

void CEditor::DeleteSelection(CWorldObject* selected) {
    std::erase(createdObjects, selected);
    SelectedObject() = nullptr;
    GetWorldObjectRegistry().DetachObjectFromInactiveGames(selected, WorldObjectLinks::RunningGame());
}

void CEditor::ShowObjectState() {
    auto* line = dynamic_cast<CText*>(GetGuiManager().GetDialog(kEditorInterfaceLayer, "game_obj_state"));
    if (!line) return;
    CWorldObject* selected = SelectedObject();
    line->SetVisible(selected != nullptr);
    if (!selected) {
        line->SetText(std::wstring());
        return;
    }
    const THidingObjectDesc* desc = selected->GetDescription();
    const engVector position = PositionOf(selected);
    char text[512];
    std::snprintf(text, sizeof text, "Name : %s Position: x=%0.f y=%0.f State=%d Layer=%d",
                  desc ? desc->name.c_str() : "", position.x, position.y, selected->GetStateIndex(), selected->layer);
    line->SetText(ToWide(text));
}

void CEditor::Render() { CFindObject::Render(); }

void CEditor::RenderInterface() {
    CFindObject::RenderInterface();
    if (CWorldObject* selected = SelectedObject()) {
        if (Sprite* sprite = selected->GetActiveSpriteState()) {
            const engVector at = PositionOf(selected);
            const float x1 = at.x - 1, y1 = at.y - 1;
            const float x2 = at.x + sprite->GetWidth() + 2, y2 = at.y + sprite->GetHeight() + 2;
            RenderThickLine(x1, y1, x2, y1, kSelectionColour, 0, 0);
            RenderThickLine(x2, y1, x2, y2, kSelectionColour, 0, 0);
            RenderThickLine(x2, y2, x1, y2, kSelectionColour, 0, 0);
            RenderThickLine(x1, y2, x1, y1, kSelectionColour, 0, 0);
        }
    }
    panel->Render();
}

void CEditor::EnterPlayMode() {
    mode = kPlay;
    SelectedObject() = nullptr;
    for (CWorldObject* object : ObjectsOf(EntryOf(this))) object->SetState(0, false);
}

void CEditor::RunCommand(int command, const engVector& at) {
    switch (command) {
    case kNewSprite: panel->OpenNewSprite(); break;
    case kEditSprite: panel->OpenEditSprite(); break;
    case kEditMode: mode = kEdit; break;
    case kPlayMode: EnterPlayMode(); break;
    case kExport: ExportEditorResources(); break;
    case kNewObject: MakeNewObject(at); break;
    case kChooseObject: panel->OpenChooser(); break;
    default: break;
    }
}

CWorldObject* CEditor::MakeNewObject(const engVector& at) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The registry's description table owns the description, as it owns the loaded ones.
    auto entry = std::make_shared<WorldObjectDescEntry>();
    entry->description = std::make_unique<THidingObjectDesc>();
    THidingObjectDesc* desc = entry->description.get();
    WorldObjectRef object(new CSpriteWorldObject(this));
    if (!object->InitFromDescription(desc)) return nullptr;
    createdObjects.push_back(object.get());
    object->SetPosition(at.x, at.y);
    object->objectType = 0;
    desc->states.emplace_back();
    object->PrepareRuntime();
    if (TDescRuntime* runtime = object->GetDescRuntime(); runtime && !runtime->states.empty())
        runtime->states.back().sprite = PlaceholderSprite();
    GameEntry* gameEntry = registry.GetGameEntry(this);
    if (!gameEntry) return nullptr;  // nothing holds the object: it goes with `object`
    desc->name = "New_Object_" + std::to_string(gameEntry->objects.size());
    registry.descriptionsByName.emplace(desc->name, entry);
    gameEntry->objects.push_back_unique(object);
    PlaceObjectInGame(object.get(), this, desc->layer);
    return object.get();
}

void RegisterEditorGame() { RegisterGameClassOf<CEditor>("CEditor"); }
