// The bubble shooter (type 197): cells ("mutex" 1000, rows of 100, ids below 1100 the top row) hold
// coloured bubbles (visible; the colour is the image number 1.."max_count"); the gun (id 31) turns
// toward the pointer and a press above the line shoots the loaded bubble (id 11) toward it. It bounces
// off walls ("mutex" 20), settles in the nearest free cell where it touches the field ("mutex" 1000
// or 30; 31 settles keeping the touched id), pops a group of three or more of its colour and drops
// what no longer hangs from the top row. "gun_default_strings" misses in a row move the field a row
// down; an empty field solves. No state of its own is kept. The charged variant (208) derives from it.
// Keys: "strings" (pop movie per colour), "max_count" (below 1: 1), "step" (neighbour reach),
// "height_segment" (cells above it start empty), "width_segment" (the bottom part: full with no free
// cell deals anew), "divide_min_lim", "gun_default_strings", "user_sound1" (pop), "user_sound2"
// (push-down), "sound_win"; the bubble's "speed" and "user_sound1"; the gun's "user_sound1" (turning)
// and "press_sound"; the aim arrow id 101.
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
    static constexpr size_t kMostCells = 1024;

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
