// The world queries answered from the run itself: the world-object registry, the game control
// centre and the flow's globals (neutral while no location is played). The program's queries and
// the tests' fakes build on it; NeutralWorldQueries adds flights that nobody flies, the answers a
// run has before the program installs its own.
#pragma once
#include <string>
#include <vector>

#include "game/GameWorldQueries.h"

class RegistryWorldQueries : public GameWorldQueries {
public:
    std::vector<CWorldObject*> ObjectsOfGame(CBaseGame* game) override;
    std::vector<CWorldObject*> AllObjects() override;
    bool AnyObjectOfType(const std::string& type) override;
    const THidingObjectDesc* DescriptionByType(const std::string& type) override;
    bool IsGlobalObject(const std::string& name) override;
    void QueueObjectDeletion(CWorldObject* object) override;
    CWorldObject* ObjectAtPoint(float x, float y, CBaseGame* game, int flag) override;
    CWorldObject* HeldObject() override;
    bool HasControlCentre() override;
    int CurrentPlayer() override;
    void DropGame(CBaseGame* game) override;
    CBaseGame* MainGame() override;
    CBaseGame* AdditionalGame() override;
    int GameState(int gameNumber) override;
    bool AlternateViewActive(CBaseGame* game) override;
    std::string RunTimeTitle(const TGame* game) override;
    std::string PathVariant(const TGame* game, const std::string& key) override;
    bool ModalDialogOpen() override;
    bool MiniWindowBusy() override;
    bool CloseButtonLayer(int gameNumber, int* layer) override;
    bool GameFieldShown(CBaseGame* game) override;
    bool MiniGameInfoShown() override;
    bool IsFirstFamilyGame(CBaseGame* game) override;
    bool PointOverAdditionalGame(float x, float y) override;
    void SetExitCursorSwitch() override;
    void SetRenderCursor(int kind, float angle) override;
    bool SelectCursor(const std::string& name) override;
    void RemoveCloseButtonFromParent() override;
};

class NeutralWorldQueries : public RegistryWorldQueries {
public:
    std::string FlyingObjectName(CFlyingObject*) override { return {}; }
    void UpdateFlyingObject(CFlyingObject*, float) override {}
    void DeleteFlyingObject(CFlyingObject*) override {}
    void RenderFlyingObject(CFlyingObject*) override {}
};
