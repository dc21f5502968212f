// The bubble shooter (type 197): cells ("mutex" 1000, rows of 100, ids below 1100 the top row) hold
// coloured bubbles (visible; the colour is the image number 1.."max_count"); the gun (id 31) turns
// toward the pointer and a press above the line shoots the loaded bubble (id 11) toward it. It bounces
// off walls ("mutex" 20), settles in the nearest free cell where it touches the field ("mutex" 1000
// or 30; 31 settles keeping the touched id), pops a group of three or more of its colour and drops
// what no longer hangs from the top row. "gun_default_strings" misses in a row move the field a row
// down; an empty field solves. No state of its own is kept. The charged variant (208) derives from it.
// Keys: "strings" (pop movie per colour), "max_count", "step" (neighbour reach),
// "height_segment" (cells above it start empty), "width_segment" (the bottom part: full with no free
// cell deals anew), "divide_min_lim", "gun_default_strings", "user_sound1" (pop), "user_sound2"
// (push-down), "sound_win"; the bubble's "speed" and "user_sound1"; the gun's "user_sound1" (turning)
// and "press_sound"; the aim arrow id 101.
// Data keys of CBubble:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number; required (0 reads as 1, with one log line). The colours: a random bubble
//     is colour 1 to "max_count".
//     "step": number, pixels; default 0 (no two cells are neighbours). Two cells are neighbours when their
//     places differ by less than this in x and in y; also the reach of the free-cell search.
//     "height_segment": whole number; default 0. Cells of a greater "id" start empty.
//     "width_segment": whole number; default 0. Cells of a greater "id" are the bottom part: all of them
//     full and no free cell for a shot deals the field anew.
//     "divide_min_lim": number, pixels; default 0. A press shoots only this far above the loaded bubble's
//     start place.
//     "gun_default_strings": whole number; default 0. Misses allowed in a row; one more moves the field a
//     row down.
//     "strings": list of movie names; default none. Movie k (from 0) plays where bubbles of colour k + 1 pop.
//     "user_sound1": sound name; default none. A group pops or falls away.
//     "user_sound2": sound name; default none. The field moves down.
//     "sound_win": sound name; default none. The field emptied.
//   each cell ("mutex" 1000):
//     "id": whole number; required: rows of 100 (the cell under n is n + 100); below 1100 the top row, to
//     which the field hangs.
//     "visible": flag 0/1; default 1. Set: the cell holds a bubble; its colour is its image number.
//     "States": sprite names; required: image k the bubble of colour k (1 to "max_count").
//   the sprite record "id" 11 (the loaded and flying bubble):
//     "speed": number, pixels a second; required (0: the shots are lost, with one log line). The flight.
//     "States": sprite names; required: image k colour k.
//     "user_sound1": sound name; default none. The bubble settles.
//   the sprite record "id" 31 (the gun, turned toward the pointer):
//     "States": sprite names; required: image k shows the loaded colour k.
//     "user_sound1": sound name; default none. Turning.
//     "press_sound": sound name; default none. A shot.
//   the sprite record "id" 101 (the aim arrow):
//     "States": sprite names; default none (no arrow). Its first image is stretched from the gun to the
//     pointer.
//   the sprite records "mutex" 20, 30 and 31 (what the bubble touches):
//     "mutex": whole number; required: 20 a side wall (the bubble bounces), 30 it settles and takes the
//     touched "id", 31 it settles and keeps it.
//     "States": sprite names; required: the picture the bubble touches.
//   Worked example: demo/generator/greenhouse_bubble.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;
class Sprite;

class CBubble : public SetTemplateGame {
public:
    static constexpr int kAiming = 0, kLaunch = 3, kSettling = 4, kFlying = 6, kBounce = 7, kSolved = 10,
                         kPopping = 11;
    static constexpr int kCellMutex = 1000, kWallMutex = 20, kSettleMutex = 30, kSettleKeepMutex = 31;
    static constexpr int kBubbleId = 11, kGunId = 31, kArrowId = 101;
    static constexpr int kTopRowEnd = 1100, kRowStep = 100, kReachIds = 199;
    static constexpr float kFarthestCell = 1280.0f;
    // A bound against absurd data, far above the some hundred cells of a field: the walks over the
    // cells take the square of their number.
    static constexpr size_t kMostCells = 4096;

    CBubble();
    ~CBubble() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // ---- the field ----
    // Random colours for every cell, the cells above "height_segment" emptied, every sprite home.
    void DealCells();
    // Every cell above "width_segment" holds a bubble.
    bool IsBottomFull() const;
    bool IsFieldEmpty() const;
    // The free cell nearest the loaded bubble within "step" on both axes and with an id up to the
    // touched id + 199 (closer than 1280); none when there is none.
    TSpriteStates* FindFreeCellNear() const;
    bool AreCellsNeighbours(float x1, float y1, float x2, float y2) const;
    // The cells holding bubbles joined to `cell` (of its colour alone when asked), in list order.
    void CollectConnectedCells(TSpriteStates* cell, bool sameColour);
    void CollectSameColourCells(TSpriteStates* cell) { CollectConnectedCells(cell, true); }
    void CollectFieldColours();
    // A group of three or more of the cell's colour pops (recorded in the popped lists).
    bool PopClusterAt(TSpriteStates* cell);
    // Every bubble no longer joined to the top row falls (recorded in the popped lists).
    void DropLooseGroups();
    // The field moves one row down; the top row keeps its bubbles in new colours.
    void PushFieldDown();
    void LoadNextBubble();
    void RestartPopMovies();
    void UpdatePopMovies(float dt);
    // A colour 1.."max_count" from the engine's generator.
    int RandomColour() const;

    std::vector<TSpriteStates*> m_vCells;
    TSpriteStates* m_pSpriteMainBub = nullptr;
    TSpriteStates* m_pGunSpt = nullptr;
    engVector m_vDirection;
    engVector m_vWallNormal;
    engVector m_vLastMouse;
    Sprite* m_pBubbleImage = nullptr;
    int m_nMisses = 0;
    int m_nTouchedId = 0;
    engVector m_vHotSpot;
    std::vector<TSpriteStates*> m_vCluster;
    std::set<int> m_sColours;
    bool m_bJustBounced = false;
    std::vector<IMoviePlayer*> m_vPopMovies;
    std::vector<engVector> m_vPoppedPositions;
    std::vector<int> m_vPoppedColours;
    float m_fWinClock = 0.0f;
    Sprite* m_pAimArrow = nullptr;

protected:
    // ---- what the charged variant changes ----
    virtual uint32_t GateMs() const { return kInputGateMs; }
    // State 0: whether the shot leaves this frame.
    virtual bool WantsShot(bool pressed, bool held, bool released, const engVector& mouse, float dt);
    // State 6: the bubble's step along its flight.
    virtual void StepFlight(float dt);
    // After a settle or a lost shot.
    virtual void AfterShot() {}
    // State 10.
    virtual void StepSolved(float dt);
    // The cells' bubbles after a deal (this game: emptied cells stay empty).
    virtual void RefillCellsAfterDeal() {}
    // Whether the mouse stands far enough above the loaded bubble's start for a shot.
    bool AboveShotLine(const engVector& mouse) const;
    void PlayShotSound();
    // The pop phase's end: solved on an empty field, else aiming again.
    void DecidePopEnd();

private:
    void Settle();
    void AimGun(const engVector& mouse);
    bool LeftTheScreen() const;
    void RecordAndEmpty(TSpriteStates* cell);
    void RenderPopMovies();
    void RenderAimArrow(const engVector& mouse);
    void DestroyPopMovies();
};
