// The harness's recording play host with the crucible's hooks answered by the program's crucible
// (game/minigames/Tiegel.h) and the common sprites taken from the location's resources. Made before
// the harness, so that it outlives the games, and installed once the harness is made.
#pragma once
#include <string>

#include "game/minigames/Tiegel.h"
#include "tests/minigames/harness/RecordingPlayHost.h"
#include "world/WorldObjectRegistry.h"

class CruciblePlayHost : public RecordingPlayHost {
public:
    void Install() { SetPlayHost(this); }
    Sprite* CommonSprite(const std::string& name) override { return GetWorldObjectRegistry().GetLocationSprite(name); }
    bool CreateCrucible() override { return CreateShownCrucible(); }
    bool CrucibleExists() override { return CrucibleIsMade(); }
    void SetCrucibleSkin(int skin) override { SetCrucibleSkinOf(skin); }
    void DestroyCrucible() override { DestroyTheCrucible(); }
    bool FindCrucible(CrucibleView* view) override { return ViewCrucible(view); }
    void SetCrucibleState(int state) override { SetCrucibleStateOf(state); }
    void UpdateCrucible(float dt) override { UpdateTheCrucible(dt); }
    void RenderCrucible() override { RenderTheCrucible(); }
    void RenderCrucibleOverlay() override { RenderCrucibleDrag(); }
    void ShowCrucible(bool on) override { ShowTheCrucible(on); }
    CWorldObject* CrucibleDropTarget(CBaseGame* game) override { return DropCrucibleOn(game); }
};
