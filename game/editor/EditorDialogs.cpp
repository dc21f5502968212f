/*
 * Lays out and runs the panel's dialogs: the command menu, loading a texture, making and editing
 * sprites, and choosing an object. Constructors place the controls, OnOpen fills in their starting
 * contents, and OnAction receives the id of the control that acted. Textures and sprites go into
 * the shared editor tables, while the dialogs pass results on through the panel: a pending
 * command, the name of the last loaded texture and the sprite record being edited. A refused input
 * shows a message and leaves the dialog open for correction.
 */
#include "game/editor/EditorDialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/CoreEngine.h"
#include "engine/files/DataPath.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorTables.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Control numbers of the dialogs.
constexpr int kDlgTextureList = 1001, kDlgNewTexture = 1002, kDlgWidth = 1003, kDlgHeight = 1004, kDlgName = 1007;
constexpr int kDlgRectX = 1008, kDlgHotX = 1010, kDlgHotY = 1011, kDlgCreate = 1012, kDlgRectY = 1013, kDlgApply = 1014;
constexpr int kDlgOk = 1016, kDlgCancel = 1017, kDlgBrowse = 1018, kDlgTextureFile = 1019, kDlgSpriteCancel = 1020;
constexpr int kDlgTextureSize = 1021;
// In the new-texture dialog 1013 is the texture's name and 1014 its path.
constexpr int kDlgTextureName = 1013, kDlgTexturePath = 1014;
constexpr int kDlgLabel = 0;  // texts nobody addresses

constexpr float kDlgMenuWidth = 150, kDlgMenuRow = 22;
constexpr float kDlgScreenWidth = 1024, kDlgScreenHeight = 768;

// The command doubles as the button's control id, so EditorMenu::OnAction can pass the id on
// without a lookup.
struct MenuItem {
    int command;
    const char* caption;
};
// Rows appear in this order, and the menu's height and screen limits follow from the number of
// entries.
constexpr MenuItem kDlgMenuItems[] = {
    {CEditor::kNewSprite, "New sprite"},      {CEditor::kEditSprite, "Edit sprite"},
    {CEditor::kEditMode, "Edit mode"},        {CEditor::kPlayMode, "Play mode"},
    {CEditor::kExport, "Export resources"},   {CEditor::kNothing, "-"},
    {CEditor::kNewObject, "New object"},      {CEditor::kChooseObject, "Choose object"},
};

std::string Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Printed2(const char* format, double a, double b) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Text that does not start with a number counts as 0, and trailing characters are ignored: "12px"
// gives 12. An empty field is therefore accepted as 0.
float NumberOf(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// Moves the menu so that it stays on the screen. Eight rows make a height of 8 * 22 + 24 = 200, so
// a click at (1000, 700) opens it at (874, 548). std::clamp needs its upper bound not to be below
// 0, which holds up to 32 rows.
engVector MenuCorner(const engVector& at) {
    const float height = kDlgMenuRow * static_cast<float>(std::size(kDlgMenuItems)) + 24;
    return {std::clamp(at.x, 0.0f, kDlgScreenWidth - kDlgMenuWidth),
            std::clamp(at.y, 0.0f, kDlgScreenHeight - height - 20)};
}

bool IsPictureFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The cast matters because std::tolower is undefined for negative values other than EOF, which
    // a plain char can hold. Lower case lets "A.PNG" match.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".dds"})
        if (extension == known) return true;
    return false;
}

}  // namespace

std::vector<std::string> GameFolderPictures() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    // The walk starts at the working directory. An error while opening or advancing it ends the
    // loop, and the pictures found so far are still returned.
    fs::recursive_directory_iterator walk(".", fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        // The cap counts pictures kept, not files visited, and applies before sorting.
        if (files.size() >= kMaxPictureFiles) break;
        // A separate error code, so a file whose type cannot be read is skipped without ending the
        // walk.
        std::error_code kind;
        if (!walk->is_regular_file(kind) || !IsPictureFile(walk->path())) continue;
        // "./Data/a.png" becomes "Data/a.png", with forward slashes on each platform; this is the
        // text that ends up in the path field.
        files.push_back(walk->path().lexically_relative(".").generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// ---- the menu ----

EditorMenu::EditorMenu(EditorPanel& owner, const engVector& at)
    : EditorDialog(owner, 102, "Editor", MenuCorner(at).x, MenuCorner(at).y, kDlgMenuWidth,
                   kDlgMenuRow * static_cast<float>(std::size(kDlgMenuItems)) + 24) {
    CloseOnPressOutside();
    float y = 24;
    for (const MenuItem& item : kDlgMenuItems) {
        AddButton(item.command, 4, y, kDlgMenuWidth - 8, item.caption);
        y += kDlgMenuRow;
    }
}

// The menu does not carry out the command itself: it hands it to the panel as pending and closes.
void EditorMenu::OnAction(int id) {
    panel.SetPendingCommand(id);
    End(id);
}

// ---- new texture ----

NewTextureDialog::NewTextureDialog(EditorPanel& owner) : EditorDialog(owner, 104, "New texture", 262, 180, 500, 330) {
    AddText(kDlgLabel, 8, 28, 90, "Name");
    AddField(kDlgTextureName, 100, 28, 390, "");
    AddText(kDlgLabel, 8, 54, 90, "Path");
    AddField(kDlgTexturePath, 100, 54, 300, "");
    AddButton(kDlgBrowse, 410, 54, 80, "Browse");
    AddList(kFiles, 8, 82, 482, 11);
    AddButton(kDlgOk, 300, 302, 90, "OK");
    AddButton(kDlgCancel, 400, 302, 90, "Cancel");
}

void NewTextureDialog::OnOpen() { SetText(kDlgTextureName, "tex_"); }

// Browse rescans the folder and empties the path, a click on a file copies its name into the path
// field, and OK loads what that field holds. The path may thus also be typed by hand.
void NewTextureDialog::OnAction(int id) {
    if (id == kDlgBrowse) {
        SetText(kDlgTexturePath, "");
        EditorList* files = List(kFiles);
        files->Clear();
        for (const std::string& file : GameFolderPictures()) files->Add(file);
    } else if (id == kFiles) {
        SetText(kDlgTexturePath, Text(kFiles));
    } else if (id == kDlgOk) {
        Engine* engine = GetCoreEngine();
        if (!engine) return;
        const std::string name = Text(kDlgTextureName);
        if (name.empty()) {
            ShowEditorMessage(editor_text::kEnterName);
            return;
        }
        const std::string path = Text(kDlgTexturePath);
        // The path has to pass AdmitDataPath before the engine is asked to load it. An empty path,
        // a refused one and a failed load all end in the same message.
        HTEXTURE texture = !path.empty() && AdmitDataPath(path, "Editor texture") ? engine->Texture_Load(path.c_str())
                                                                                  : nullptr;
        if (!texture) {
            ShowEditorMessage(editor_text::kTextureNotLoaded);
            return;
        }
        if (!EditorTextureTable::Get().Add(name, path, texture)) return;
        // Set only once the table has taken the texture. SpriteDialogBase::OnChildEnded reads it
        // to select the new texture; Cancel leaves it untouched.
        panel.lastTextureName = name;
        End(kDlgOk);
    } else if (id == kDlgCancel) {
        End(kDlgCancel);
    }
}

// ---- what the sprite dialogs share ----

void SpriteDialogBase::AddSpriteFields(bool nameIsList) {
    AddText(kDlgLabel, 8, 28, 80, "Texture");
    AddList(kDlgTextureList, 90, 28, 250, 5);
    AddButton(kDlgNewTexture, 350, 28, 140, "New texture");
    AddText(kDlgTextureFile, 90, 122, 400, "");
    AddText(kDlgTextureSize, 90, 142, 400, "");
    AddText(kDlgLabel, 8, 168, 80, "Sprite");
    if (nameIsList) {
        AddField(kDlgName + kComboText, 90, 168, 250, "");
        AddList(kDlgName, 90, 192, 250, 4);
    } else {
        AddField(kDlgName, 90, 168, 250, "");
    }
    // The list of names starts at 192 and its four rows of 18 end at 264, so the numbers move down
    // to 270 to clear it.
    const float top = nameIsList ? 270 : 196;
    const struct {
        int id;
        const char* label;
        float x, y;
    } numbers[] = {{kDlgRectX, "x", 8, top},
                   {kDlgRectY, "y", 168, top},
                   {kDlgWidth, "width", 8, top + 26},
                   {kDlgHeight, "height", 168, top + 26},
                   {kDlgHotX, "hot x", 8, top + 52},
                   {kDlgHotY, "hot y", 168, top + 52}};
    for (const auto& number : numbers) {
        AddText(kDlgLabel, number.x, number.y, 60, number.label);
        AddField(number.id, number.x + 62, number.y, 80, "");
    }
}

// Rows follow the order of the table's records, so row i shows record i.
// EditSpriteDialog::ShowSprite relies on this when it selects a row by record index.
void SpriteDialogBase::FillTextureList() {
    EditorList* list = List(kDlgTextureList);
    list->Clear();
    for (const auto& texture : EditorTextureTable::Get().Records()) list->Add(texture->name);
}

// Choosing a texture resets the rectangle to the whole picture and the hot spot to its corner,
// replacing numbers typed before. An unknown name changes nothing; without an engine or a loaded
// texture the size shows as 0.
void SpriteDialogBase::ShowTextureInfo(const std::string& textureName) {
    EditorTexture* record = EditorTextureTable::Get().Find(textureName);
    if (!record) return;
    SetText(kDlgTextureFile, record->path);
    Engine* engine = GetCoreEngine();
    const int width = engine && record->texture ? engine->Texture_GetWidth(record->texture, false) : 0;
    const int height = engine && record->texture ? engine->Texture_GetHeight(record->texture, false) : 0;
    SetText(kDlgTextureSize, "Width=" + std::to_string(width) + ", Height=" + std::to_string(height));
    SetText(kDlgWidth, std::to_string(width));
    SetText(kDlgHeight, std::to_string(height));
    SetText(kDlgRectX, "0");
    SetText(kDlgRectY, "0");
    SetText(kDlgHotX, "0.0");
    SetText(kDlgHotY, "0.0");
}

// The texture list and the new-texture button; true when the id was one of them.
bool SpriteDialogBase::SpriteFieldAction(int id) {
    if (id == kDlgTextureList) {
        ShowTextureInfo(Text(kDlgTextureList));
        return true;
    }
    if (id == kDlgNewTexture) {
        panel.OpenNewTexture();
        return true;
    }
    return false;
}

// An empty name means there is no new texture to take over, as after Cancel. Otherwise the texture
// is added as the last row, selected and shown.
void SpriteDialogBase::OnChildEnded() {
    if (panel.lastTextureName.empty()) return;
    EditorList* list = List(kDlgTextureList);
    list->Add(panel.lastTextureName);
    list->selected = static_cast<int>(list->items.size()) - 1;
    ShowTextureInfo(panel.lastTextureName);
    // Cleared after use; otherwise a later cancelled dialog would add the same row again.
    panel.lastTextureName.clear();
}

// ---- new sprite ----

NewSpriteDialog::NewSpriteDialog(EditorPanel& owner) : SpriteDialogBase(owner, 103, "New sprite", 262, 150, 500, 310) {
    AddSpriteFields(false);
    AddButton(kDlgCreate, 300, 282, 90, "Create");
    AddButton(kDlgSpriteCancel, 400, 282, 90, "Cancel");
}

void NewSpriteDialog::OnOpen() {
    SetText(kDlgName, "spt_");
    for (int id : {kDlgWidth, kDlgHeight, kDlgRectX, kDlgRectY}) SetText(id, "0");
    SetText(kDlgHotX, "0.0");
    SetText(kDlgHotY, "0.0");
    FillTextureList();
}

void NewSpriteDialog::OnAction(int id) {
    if (SpriteFieldAction(id)) return;
    if (id == kDlgCreate) Create();
    else if (id == kDlgSpriteCancel) End(kDlgSpriteCancel);
}

void NewSpriteDialog::Create() {
    const std::string name = Text(kDlgName), textureName = Text(kDlgTextureList);
    EditorSpriteTable& sprites = EditorSpriteTable::Get();
    // The checks run in this order and the first failure gives the message: no name, no texture
    // chosen, name already taken. The last keeps Create from adding a second sprite under an
    // existing name.
    const char* refusal = name.empty()             ? editor_text::kEnterSpriteName
                          : textureName.empty()    ? editor_text::kChooseTexture
                          : sprites.Find(name)     ? editor_text::kSpriteExists
                                                   : nullptr;
    if (refusal) {
        ShowEditorMessage(refusal);
        return;
    }
    EditorTexture* texture = EditorTextureTable::Get().Find(textureName);
    auto sprite = std::make_unique<Sprite>(texture ? texture->texture : nullptr, NumberOf(Text(kDlgRectX)),
                                           NumberOf(Text(kDlgRectY)), NumberOf(Text(kDlgWidth)),
                                           NumberOf(Text(kDlgHeight)));
    sprite->SetHotSpot(NumberOf(Text(kDlgHotX)), NumberOf(Text(kDlgHotY)));
    // The table takes over ownership, so sprite must not be used after this call.
    sprites.Add(name, textureName, std::move(sprite));
    End(kDlgCreate);
}

// ---- edit sprite ----

EditSpriteDialog::EditSpriteDialog(EditorPanel& owner)
    : SpriteDialogBase(owner, 113, "Edit sprite", 262, 110, 500, 380) {
    AddSpriteFields(true);
    AddButton(kDlgApply, 300, 352, 90, "Apply");
    AddButton(kDlgSpriteCancel, 400, 352, 90, "Cancel");
    AddButton(kYes, 300, 326, 90, "Yes");
    AddButton(kNo, 400, 326, 90, "No");
    // Yes and No stay hidden until Ask puts the question.
    ShowControl(kYes, false);
    ShowControl(kNo, false);
}

void EditSpriteDialog::OnOpen() {
    SetText(kDlgName + kComboText, "");
    for (int id : {kDlgWidth, kDlgHeight, kDlgRectX, kDlgRectY}) SetText(id, "0");
    SetText(kDlgHotX, "0.0");
    SetText(kDlgHotY, "0.0");
    FillTextureList();
    FillSpriteList("");
}

void EditSpriteDialog::FillSpriteList(const std::string& select) {
    EditorList* list = List(kDlgName);
    list->Clear();
    for (const auto& [name, record] : EditorSpriteTable::Get().Records()) {
        // Taken before Add, the number of items is the index of the row about to be added.
        if (name == select) list->selected = static_cast<int>(list->items.size());
        list->Add(name);
    }
}

void EditSpriteDialog::OnAction(int id) {
    // While the question stands, actions other than Yes and No are dropped. The state and the
    // message are cleared before Apply runs, so the dialog is back to normal whichever answer was
    // given.
    if (asking_) {
        if (id != kYes && id != kNo) return;
        asking_ = false;
        ShowControl(kYes, false);
        ShowControl(kNo, false);
        EditorMessageLine().clear();
        if (id == kYes) Apply();
        return;
    }
    if (SpriteFieldAction(id)) return;
    if (id == kDlgName) ShowSprite(Text(kDlgName));
    else if (id == kDlgApply) Ask();
    else if (id == kDlgSpriteCancel) OnClose();
}

// Cancel comes through here too, so the panel does not keep a pointer to the record once the
// dialog has ended.
void EditSpriteDialog::OnClose() {
    panel.editedRecord = nullptr;
    End(kDlgSpriteCancel);
}

void EditSpriteDialog::ShowSprite(const std::string& name) {
    SetText(kDlgName + kComboText, name);
    EditorSprite* record = EditorSpriteTable::Get().Find(name);
    // Stored even when null, so that Ask then refuses with a request to choose a sprite.
    panel.editedRecord = record;
    if (!record || !record->sprite) return;
    const Sprite& sprite = *record->sprite;
    // These figures describe the sprite's own rectangle, whereas ShowTextureInfo writes the size
    // of the whole texture into the same line.
    SetText(kDlgTextureSize, Printed2("Width=%.f, Height=%.f", sprite.width, sprite.height));
    SetText(kDlgWidth, Printed("%.f", sprite.width));
    SetText(kDlgHeight, Printed("%.f", sprite.height));
    SetText(kDlgRectX, Printed("%.f", sprite.texX));
    SetText(kDlgRectY, Printed("%.f", sprite.texY));
    SetText(kDlgHotX, Printed("%.1f", sprite.hotX));
    SetText(kDlgHotY, Printed("%.1f", sprite.hotY));
    EditorList* textures = List(kDlgTextureList);
    const auto& records = EditorTextureTable::Get().Records();
    for (size_t i = 0; i < records.size(); ++i) {
        // Matched by texture handle, not by name. If several records share the handle, the last
        // one is selected.
        if (records[i]->texture != sprite.GetTexture()) continue;
        textures->selected = static_cast<int>(i);
        SetText(kDlgTextureFile, records[i]->path);
    }
}

// Checks the input and puts the question without changing the sprite; the change is made by Apply
// after Yes.
void EditSpriteDialog::Ask() {
    EditorSprite* record = panel.editedRecord;
    const char* refusal = !record || !record->sprite                ? editor_text::kChooseSprite
                          : Text(kDlgName + kComboText).empty()        ? editor_text::kNameEmpty
                          : Text(kDlgTextureList).empty()              ? editor_text::kChooseTexture
                                                                    : nullptr;
    if (refusal) {
        ShowEditorMessage(refusal);
        return;
    }
    asking_ = true;
    EditorMessageLine() = editor_text::kChangeSprite;
    ShowControl(kYes, true);
    ShowControl(kNo, true);
}

// The fields are read here, after Yes, so what counts is their content at that moment. The sprite
// is changed in place, which keeps pointers to it valid.
void EditSpriteDialog::Apply() {
    EditorSprite* record = panel.editedRecord;
    EditorTexture* texture = EditorTextureTable::Get().Find(Text(kDlgTextureList));
    if (!record || !record->sprite || !texture || !texture->texture) return;
    Sprite& sprite = *record->sprite;
    sprite.SetTexture(texture->texture);
    sprite.SetTextureRect(NumberOf(Text(kDlgRectX)), NumberOf(Text(kDlgRectY)), NumberOf(Text(kDlgWidth)),
                          NumberOf(Text(kDlgHeight)), true);
    sprite.SetHotSpot(NumberOf(Text(kDlgHotX)), NumberOf(Text(kDlgHotY)));
    // The record's texture name has to follow the sprite's texture, or the two would disagree.
    record->textureName = texture->name;
    const std::string name = Text(kDlgName + kComboText);
    EditorSpriteTable::Get().Rename(record, name);
    // With the name emptied, another Apply is refused until a sprite is picked or a name is typed.
    // The list is then rebuilt to show the new name.
    SetText(kDlgName + kComboText, "");
    FillSpriteList(name);
}

// ---- object chooser ----

ObjectChooserDialog::ObjectChooserDialog(EditorPanel& owner)
    : EditorDialog(owner, 112, "Objects", 362, 180, 300, 300) {
    AddList(kDlgName, 8, 28, 284, 13);
    AddButton(kDlgOk, 200, 272, 90, "Close");
}

// Lists the names of the objects registered for this editor's game; without a registry entry the
// list stays empty.
void ObjectChooserDialog::OnOpen() {
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(&panel.Editor());
    if (!entry) return;
    EditorList* list = List(kDlgName);
    entry->objects.for_each([list](const WorldObjectRef& object) { list->Add(object->GetName()); });
}

void ObjectChooserDialog::OnAction(int id) {
    if (id == kDlgOk) {
        End(kDlgOk);
        return;
    }
    if (id != kDlgName) return;
    const std::string chosen = Text(kDlgName);
    // Looked up again at each click, because the list holds just names and an object may have gone
    // since it was filled.
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(&panel.Editor());
    if (!entry) return;
    CWorldObject* found = nullptr;
    entry->objects.for_each([&](const WorldObjectRef& object) {
        // Names need not be unique: the first object with the chosen name wins, whichever of the
        // equal rows was clicked.
        if (!found && object->GetName() == chosen) found = object.get();
    });
    // A name that is no longer found leaves the selection as it was. The dialog stays open after a
    // pick, so several objects can be tried in turn.
    if (found) CEditor::SelectedObject() = found;
}
