// The sucking gun (type 97). The gun ("mutex" 300) points at the cursor, snapping onto a ring
// (100 to 199) within 0.2 radians; each ring stands "min_length" from its home in the direction
// "first_angle" and carries "first_state" items of the kinds 1 to 99 orbiting it. A press while
// the gun points exactly at a ring sucks in that ring's item nearest the aiming point ("max_height"
// out along the gun): one of the ring's wanted kind ("paint") flies in, is replaced and counts up
// to the ring's "sequence"; another kind resets the game and shows the failure dialog
// ("fire_anim"). Every shot rerolls every ring's kinds, as does a check every "min_time_limit"
// seconds that finds no wanted item anywhere. The bar (400) fills with the count; the full count
// shows the success dialog ("steam_def_anim"), whose close solves the game. No state text.
// Data keys of CVacuumGun:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number; default 0 (read as 1). The rings' turning (below 0: backwards) and the items' flight
//     speed (below 0: a flight lands at once).
//     "min_time_limit": number, seconds; default 0. The period of the check that rerolls the kinds.
//     "steam_def_anim": dialog name (interface layout 2); default none. The success dialog; its close
//     solves.
//     "fire_anim": dialog name (interface layout 2); default none. The failure dialog.
//   each item kind ("mutex" 1 to 99; not drawn itself):
//     "min_length": number, pixels; default 0. Its orbit radius.
//     "States": sprite names; required: its first image is the item's picture.
//   each ring ("mutex" 100 to 199):
//     "first_angle": whole number, degrees; default 0. Its direction from its home.
//     "min_length": number, pixels; default 0. How far from its home it stands.
//     "first_state": whole number; default 0. The items on it.
//     "paint": whole number; required: the kind it wants.
//     "sequence": whole number; required: how many it wants.
//   the gun ("mutex" 300):
//     "max_height": number, pixels; default 0. From the gun to its aiming point.
//     "min_height": number, pixels; default 0. How far an item flies toward the gun.
//     "user_sound1": sound name; default none. A wanted item. "user_sound2": a wrong one.
//   the progress bar ("mutex" 400):
//     "brush": whole number; default 0 (from the top). Not 0: it fills from the bottom.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class Sprite;

// An item on a ring or on its way into the gun, or the template of an item kind.
struct TVacuumItem {
    Sprite* image = nullptr;
    engVector position;  // on the screen
    float angle = 0.0f;  // on its ring
    int kind = 0;
    float radius = 0.0f;
    engVector target;  // of its flight
};

// A ring and the items orbiting it.
struct TVacuumRing {
    // The most items a ring holds, whatever its "first_state" says: a bound against absurd data, far
    // above the items a ring can show.
    static constexpr int kMostItems = 4096;
    // A point farther than this from every item finds none.
    static constexpr float kNearestRange = 1000.0f;

    std::vector<TVacuumItem> items;
    int wantedKind = 0;
    TSpriteStates* sprite = nullptr;
    const std::vector<TVacuumItem>* kinds = nullptr;
    float speed = 0.0f;
    int collected = 0;
    int wanted = 0;

    // Items up to "first_state" (at most 4096), each of a kind other than the one drawn before it,
    // spread evenly round the ring.
    void Fill();
    void Rotate(float dt);
    // Every item at the centre plus its radius along its angle.
    void PlaceItems(const engVector& centre);
    void RenderItems(const engVector& centre, uint32_t colour);
    // The index of the item nearest the point, nearer than 1000; -1 for none.
    int FindNearestItem(const engVector& point) const;
    // The item's place takes a copy of it of another kind.
    void ReplaceItem(size_t index);
    // Every item takes another kind.
    void Reroll();
    bool HoldsWantedKind() const;
    // A kind drawn until its index (`byIndex`) or its kind differs from `avoid`: with one kind every
    // draw takes it; with none there is none (null).
    const TVacuumItem* DrawKind(int avoid, bool byIndex, int* index = nullptr) const;
};

class CVacuumGun : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSuccessDialog = 9, kSolved = 10;
    static constexpr int kLastKind = 99, kFirstRing = 100, kLastRing = 199, kGunMutex = 300, kBarMutex = 400;
    static constexpr int kImageNormal = 1, kImageHover = 2;
    static constexpr uint32_t kGateMs = 401;  // more than 400 ms
    static constexpr float kSnapAngle = 0.2f;

    CVacuumGun();
    ~CVacuumGun() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static void OnDialogClosed(uintptr_t sender, uintptr_t data);
    void AimGun(const engVector& point);
    void UpdateProgress();
    // The point the gun sucks from: "max_height" out along it, on the screen.
    engVector AimingPoint() const;
    void Shoot();
    void RerollAll();

    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fSpeed = 1.0f;
    std::vector<TVacuumItem> m_vItemKinds;
    std::map<int, std::unique_ptr<TVacuumRing>> m_mapRings;
    TSpriteStates* m_pGun = nullptr;
    std::vector<TVacuumItem> m_vFlyingItems;
    float m_fRerollTimer = 0.0f;
    TSpriteStates* m_pBar = nullptr;
    CBaseGui* m_pSuccessDialog = nullptr;
    CBaseGui* m_pFailDialog = nullptr;

private:
    void RestoreBarTexture();
};
