// The program's answers about the mini-game framework's flying objects and level score: the play
// host makes, steps and lands flights, the game's world queries name, update, draw and delete them,
// and the GUI host ends an object's flight into the inventory early and restarts a flying object
// from where it stood, with its trail.
#include <algorithm>
#include <cstdint>

#include "app/GameServices.h"
#include "app/ShellPlayHost.h"
#include "core/MediaServices.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "game/hidden/FlyingObject.h"
#include "game/hidden/LevelScore.h"
#include "world/SpriteEffect.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {

class ShellWorldQueries final : public RegistryWorldQueries {
public:
    std::string FlyingObjectName(CFlyingObject* object) override { return object ? object->GetName() : std::string(); }
    void UpdateFlyingObject(CFlyingObject* object, float dt) override {
        if (object) object->Update(dt);
    }
    void DeleteFlyingObject(CFlyingObject* object) override { delete object; }
    void RenderFlyingObject(CFlyingObject* object) override {
        if (object) object->Render();
    }
};

ShellWorldQueries& ProgramWorldQueries() {
    static ShellWorldQueries queries;
    return queries;
}

}  // namespace

void InstallShellWorldQueries(bool on) {
    if (on)
        SetGameWorldQueries(&ProgramWorldQueries());
    else if (&GetGameWorldQueries() == &ProgramWorldQueries())
        SetGameWorldQueries(nullptr);
}

bool ShellPlayHost::CreateFlyingObject(CBaseGame* game, int kind, const std::string& object, const std::string& target,
                                       int value, float timingA, float timingB) {
    if (!game) return false;
    auto* flying = new CFlyingObject(kind, object, target, value);
    if (timingA > 0) flying->SetSpeed(timingA);
    if (timingB > 0) flying->SetEndScale(timingB);
    game->AddFlyingObject(flying);
    return true;
}

CFlyingObject* ShellPlayHost::MakeFlyingObject(int kind, const std::string& object, const std::string& target,
                                               int value) {
    return new CFlyingObject(kind, object, target, value);
}

// A flight announces its start only through the game's flight events of the inventory; a flying
// object announces its arrival (game event 37) and nothing at its start.
bool ShellPlayHost::FlyingObjectNotifies(CFlyingObject*) { return false; }

void ShellPlayHost::SetFlyingObjectSpeed(CFlyingObject* object, float speed) {
    if (object) object->SetSpeed(speed);
}

bool ShellPlayHost::StepFlyingObject(CFlyingObject* object, float) { return !object || object->IsArrived(); }

void ShellPlayHost::ArriveFlyingObject(CFlyingObject* object) {
    if (object) object->Arrive();
}

int ShellPlayHost::LevelScoreBonus() { return GetLevelScore().bonus; }

void ShellPlayHost::ResetLevelScore() { GetLevelScore().Reset(); }

int ShellPlayHost::ProfileTotalScore() {
    const Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? profile->m_nGlobalObjectPoints : 0;
}

void ShellPlayHost::AddProfileTotalScore(int points) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    int& kept = profile->GetActiveSaveLocation().m_nGlobalObjectPoints;
    kept = static_cast<int>(std::clamp<int64_t>(int64_t{kept} + points, INT32_MIN, INT32_MAX));
    profile->m_nGlobalObjectPoints = profile->GetActiveSaveLocation().m_nGlobalObjectPoints;
}

bool GameServices::FinishInventoryFlight(CBaseGame* game, const std::string& objectName, GuiInventoryFlight* out) {
    CSpriteEffect* flight = game ? game->FindInventoryFlight(objectName) : nullptr;
    if (!flight) return false;
    if (out) {
        out->position = flight->GetPosition();
        // The trail outlives the flight: the next leg takes it over.
        out->trail = flight->DetachTrail();
    }
    game->FinishProcessToInventory(flight);
    return true;
}

bool GameServices::RestartFlyingObject(CBaseGame* game, const std::string& objectName, const GuiInventoryFlight& from,
                                       float speed) {
    CFlyingObject* flying = game ? game->FindFlyingObject(objectName) : nullptr;
    if (!flying) return false;
    flying->SetStart(from.position);
    flying->SetSpeed(speed);
    if (from.trail != -1) {
        if (IParticleService* particles = GetMediaServices().particles; particles && flying->emitter != -1)
            particles->DestroyEmitter(flying->emitter);
        flying->emitter = from.trail;
    }
    return true;
}
