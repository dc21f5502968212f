// The arrow labyrinth (type 215): while the button is held on an arrow ("mutex" 10: 11 up, 12 left,
// 13 right, 14 down) the walker (301) steps that way at its "speed", showing that direction's image,
// unless its "mask_spt" would meet the walls (sprite 101 and the wall of the floor, "mutex" 76 by
// list order). Stairs ("mutex" 77, "need_position2" the two floors) left the way they were entered
// change the floor; overlays ("mutex" 78) are drawn again while the floor is below their "paint".
// With "CheckButtonNeed" every item ("mutex" 150) touched is collected, each playing its movie;
// else the goal (501) solves and the trap (401) puts everything back. With "type_no_demo" one press
// latches the arrow until the walker is blocked or snaps onto one of its "Points". Sprite 99 turns
// by "coeff_swap" a step; the "fire_anim" effect trails the walker. No state text.
// Data keys of Clabyrinth:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0 (reach the goal). Set: collect every item.
//     "type_no_demo": flag 0/1; default 0. Set: one press latches an arrow until the walker is blocked or
//     snaps onto one of its "Points".
//     "coeff_swap": number, radians; default 0. How far sprite 99 turns a step.
//     "fire_anim": particle name; default none. The effect trailing the walker, at the walker's place plus
//     "fire_position" (x,y, default 0,0).
//     "time_gun_spawn": number, pixels; default 0. How far the trailing effect stays behind, a step.
//   every sprite record:
//     "first_angle": whole number, radians (not degrees); default 0. Its angle at every reset.
//   the sprite record "id" 301 (the walker; none: the game waits for a skip):
//     "speed": number, units a second; default 1. The walk.
//     "States": sprite names; required: images 1, 2, 3 and 4 facing up, left, right and down.
//     "mask_spt": sprite name; required (else it never meets a wall): its collision shape.
//     "Points": x,y points; default none. Latched mode: its snap points.
//     "min_height", "max_height": numbers, pixels; default 0. Latched mode: the snap radius, and the distance
//     that lets go of a snapped point.
//   each arrow ("mutex" 10; "id" 11 up, 12 left, 13 right, 14 down):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. Played while the walker moves.
//   the sprite record "id" 101 (the walls of every floor), and each "mutex" 76 (the walls of floor n, the n-th):
//     "mask_spt": sprite name; required: the walls' shape.
//   each stairs ("mutex" 77):
//     "need_position2": x,y point, two floor numbers; required: the floors it joins. Left the way it was
//     entered, it changes the floor (the first floor is 1).
//     "mask_spt": sprite name; required: its shape.
//   each overlay ("mutex" 78):
//     "paint": whole number; default 0. Drawn again on top while the floor is below this.
//   each item ("mutex" 150, items mode):
//     "mask_spt": sprite name; required: its shape; the walker touching it collects it.
//     "particle_fx": movie name; default none (image 3 at once). Played at "particle_fx_delta" (x,y,
//     default 0,0) when it is collected.
//   the sprite records "id" 501 (the goal, which solves) and 401 (the trap, which sets everything back):
//     "mask_spt": sprite name; required in the goal mode: its shape.
//   Worked example: demo/generator/greenhouse_labyrinth.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;
class Sprite;

class Clabyrinth : public SetTemplateGame {
public:
    static constexpr int kWalking = 0, kItemMovie = 8, kNoWalker = 9, kSolved = 10;
    static constexpr int kArrowMutex = 10, kFloorWallMutex = 76, kStairsMutex = 77, kOverlayMutex = 78,
                         kItemMutex = 150;
    static constexpr int kWalkerId = 301, kWallsId = 101, kTrapId = 401, kGoalId = 501, kTurnId = 99;
    static constexpr int kArrowUp = 11, kArrowLeft = 12, kArrowRight = 13, kArrowDown = 14;
    static constexpr float kEffectSeconds = 0.3f;

    Clabyrinth();
    ~Clabyrinth() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    // The empty integer list: a restored walk starts again.
    std::optional<std::string> SaveState() override;

    bool AllItemsCollected();
    void UpdateStepEffect(float dt);
    void MoveWalker(float dt, int arrow);
    // Whether the walker's collision image placed for the point meets a wall of the floor.
    bool WallsAt(const engVector& walkerAt);
    // Whether the walker's collision image where it stands meets the sprite's "mask_spt", placed at
    // its position less that image's hot spot (or at the position itself).
    bool WalkerOverlaps(const TSpriteStates* sprite, bool hotSpotCorrected = true) const;

    int m_nPhase = kWalking;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pWalker = nullptr;
    IMoviePlayer* m_pItemMovie = nullptr;
    engVector m_vItemMoviePos;
    TSpriteStates* m_pMovieItem = nullptr;
    TSpriteStates* m_pTurnSprite = nullptr;
    int m_nFloor = 1;
    std::vector<TSpriteStates*> m_vFloorWalls;
    std::vector<TSpriteStates*> m_vStairs;
    bool m_bOnStairs = false;
    int m_nStairsArrow = 0;
    TSpriteStates* m_pStairs = nullptr;
    std::vector<TSpriteStates*> m_vOverlays;
    int m_hStepEffect = -1;
    engVector m_vEffectOrigin;
    bool m_bMoved = false;
    float m_fEffectTimer = 0.0f;
    Sprite* m_pWalkerMask = nullptr;
    engVector m_vWalkerMaskHotSpot;
    int m_nLatchedArrow = 0;
    bool m_bSnapped = false;
    engVector m_vSnapPoint;

private:
    void StepHover(TSpriteStates* hovered);
    void StepWalking(TSpriteStates* hovered, bool held, float dt);
    void AfterMove(TSpriteStates* hovered);
    void StepStairs(int movingArrow);
    void CollectItems();
    void StepItemMovie(float dt);
    void DestroyStepEffect();
    void DrawRecord(const TSpriteStates& sprite) const;
};
