// The scene editor (game type 555): a location game whose world objects the developer picks with
// the mouse, drags, nudges with the arrow keys, moves between layers, cycles through and deletes,
// with an information line about the picked one. A right click opens the editor's panel: switch
// between editing and playing the scene, make an object with a placeholder picture, load textures,
// cut and edit sprites, choose an object by name and export the textures and sprites. Played, the
// location runs as in the game but never reports completion. One editor at a time.
// Data keys of CEditor:
//   the keys of CFindObject (game/FindObject.h), and in the game folder:
//     "Data/Sprites/test_wo.png": picture file; default none (a new object then has no picture). The
//     placeholder picture of every object the editor makes.
//   Worked example: tests/minigames/harness/fixtures/EditorFixtures.cpp
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "game/FindObject.h"

class EditorPanel;
class Sprite;
class CWorldObject;

class CEditor : public CFindObject {
public:
    enum Mode { kEdit = 0, kPlay = 1 };
    // The panel's commands.
    enum Command {
        kNewSprite = 1029,
        kEditSprite = 1030,
        kEditMode = 1031,
        kPlayMode = 1032,
        kExport = 1033,
        kNothing = 1034,
        kNewObject = 1035,
        kChooseObject = 1036,
    };
    static constexpr const char* kPlaceholderPath = "Data/Sprites/test_wo.png";
    static constexpr uint32_t kSelectionColour = 0xFFFF0000;

    CEditor();
    ~CEditor() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool IsComplete() override { return false; }
    bool IsFinished() override { return false; }

    // Carries out a panel command at the design point where the panel was opened.
    void RunCommand(int command, const engVector& at);
    // A new object with the placeholder picture at the point; null when none could be made.
    CWorldObject* MakeNewObject(const engVector& at);

    // The process-wide editor state: the editor, the selected object (not owned; cleared whenever
    // that object goes away) and the placeholder sprite.
    static CEditor*& Current();
    static CWorldObject*& SelectedObject();
    static Sprite* PlaceholderSprite();
    // A world object is going away: it leaves the selection and the editor's created list.
    static void ForgetObject(CWorldObject* object);

    int mode = kEdit;
    std::vector<CWorldObject*> createdObjects;  // not owned
    engVector grabOffset;
    std::unique_ptr<EditorPanel> panel;

private:
    void StepEditMode(const engVector& mouse);
    void ActOnKeys(CWorldObject* selected, engVector& position);
    void SelectNext(CWorldObject* selected);
    void ChangeLayer(CWorldObject* selected, int by);
    void DeleteSelection(CWorldObject* selected);
    void ShowObjectState();
    void EnterPlayMode();
    void ReleasePlaceholder();
};

// Registers the editor with the game factory.
void RegisterEditorGame();
