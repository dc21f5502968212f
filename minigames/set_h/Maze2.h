// The path maze (type 191): a click on an unvisited terminal ("mutex" 100) starts a path; the
// unvisited nodes a link ("mutex" 300, "need_position" the two node ids) joins to the current node
// light up, and a click on one moves the path there and shows the link. A path ends at a terminal of
// its start's group ("need_state") or an open gate terminal (230); solved once every terminal is
// visited and "max_time_limit" seconds have passed. Options: a traveller ("mutex" 777) that glides
// to each new node and turns once, with a dead-end loss ("mask_boiler"); group colours and
// completion emitters ("CheckButtonNeed"); sprites revealed one by one ("icon_spt"); an automatic
// play of "points" as the skip ("show_skip"). The state text is a list of (number, point) items.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CMaze_2 : public SetTemplateGame {
public:
    static constexpr int kChoosing = 0, kDrawing = 5, kTravelling = 6, kRevealing = 8, kSolved = 10;
    static constexpr int kTerminal = 100, kAutoTerminal = 130, kCell = 200, kGate = 230, kLink = 300,
                         kStoredLink = 600, kTraveller = 777;
    static constexpr int kImageNormal = 1, kImageReachable = 2, kImageCurrent = 3, kImageHover = 4, kImageLeft = 5;
    static constexpr float kRevealStep = 0.1f;
    static constexpr float kFullTurn = 6.2831855f;

    ~CMaze_2() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;

    void SetNodeState(TSpriteStates* sprite, int n);
    bool IsGateOpen(const TSpriteStates* sprite);
    bool IsReachable(const TSpriteStates* sprite) const;
    bool ShowLinkToTarget();
    bool AllTerminalsVisited() const;
    void UpdateReachable(TSpriteStates* node);

    int m_iState = kChoosing;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSelectedSpt1 = nullptr;
    TSpriteStates* m_pTargetSpt = nullptr;
    TSpriteStates* m_pStartSpt = nullptr;
    float m_fRevealTimer = 0.0f;
    TSpriteStates* m_pTraveller = nullptr;
    std::vector<TSpriteStates*> m_Reachable;
    int m_iGroup = 0;
    bool m_bGroupDone = false;
    SoundChannelHandle m_MoveSound;
    IMoviePlayer* m_pMovie = nullptr;
    float m_fWinTime = 0.0f;
    int m_iAutoPoint = -1;

private:
    // The traveller's animation runs only with a traveller and a "mask_boiler".
    bool TravellerRuns() const { return m_pTraveller && !words.mask_boiler.empty(); }
    bool IsEnterable(const TSpriteStates* hovered) const;
    bool IsPathNode(const TSpriteStates* sprite) const;
    void StepHover(TSpriteStates* hovered, bool enterable);
    void StepChoosing(TSpriteStates* hovered, bool clicked);
    void MoveTo(TSpriteStates& target);
    void EndPath(TSpriteStates& node, bool& open);
    bool PathComplete(const TSpriteStates& node);
    void StartCompletionEmitters(TSpriteStates& node);
    void DestroyEmitters(TSpriteStates& sprite);
    // One step of the traveller or the reveal; true while one still runs.
    bool StepAnimation(float dt);
    void StepTraveller(float dt);
    void StepReveal(float dt);
    void StopMoveSound();
    void ParseLists(TSpriteStates& sprite);
};
