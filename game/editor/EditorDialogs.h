// The scene editor's menu and four dialogs: their fields by the control numbers the design gives,
// their checks in order, and their effects on the texture and sprite tables and the selection.
#pragma once
#include <string>
#include <vector>

#include "game/editor/EditorPanel.h"

// The command menu; a command ends it with that command's number.
class EditorMenu : public EditorDialog {
public:
    EditorMenu(EditorPanel& owner, const engVector& at);
    void OnAction(int id) override;
};

// 104: a texture by name and game-folder path; "Browse" lists the game folder's pictures.
class NewTextureDialog : public EditorDialog {
public:
    static constexpr int kFiles = 1100;  // the list that stands for the open-file dialog
    explicit NewTextureDialog(EditorPanel& owner);
    void OnOpen() override;
    void OnAction(int id) override;
};

// What the two sprite dialogs share: the texture list and its information, the new-texture button.
class SpriteDialogBase : public EditorDialog {
public:
    using EditorDialog::EditorDialog;
    void OnChildEnded() override;
    // The texture's path, size and the whole-texture rectangle with the hot spot at the corner.
    void ShowTextureInfo(const std::string& textureName);

protected:
    void AddSpriteFields(bool nameIsList);
    void FillTextureList();
    bool SpriteFieldAction(int id);
};

// 103: a sprite cut from a texture of the table.
class NewSpriteDialog : public SpriteDialogBase {
public:
    explicit NewSpriteDialog(EditorPanel& owner);
    void OnOpen() override;
    void OnAction(int id) override;

private:
    void Create();
};

// 113: a sprite of the table changed: its texture, rectangle, hot spot and name.
class EditSpriteDialog : public SpriteDialogBase {
public:
    explicit EditSpriteDialog(EditorPanel& owner);
    void OnOpen() override;
    void OnAction(int id) override;
    void OnClose() override;

private:
    void ShowSprite(const std::string& name);
    void Ask();
    void Apply();
    void FillSpriteList(const std::string& select);
    bool asking_ = false;
};

// 112: the editor's objects by name; choosing one selects it.
class ObjectChooserDialog : public EditorDialog {
public:
    explicit ObjectChooserDialog(EditorPanel& owner);
    void OnOpen() override;
    void OnAction(int id) override;
};

// The game folder's picture files (png, jpg, jpeg, bmp, tga, dds), relative with "/", sorted; at
// most kMaxPictureFiles of them.
constexpr size_t kMaxPictureFiles = 2000;
std::vector<std::string> GameFolderPictures();
