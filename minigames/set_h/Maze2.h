// The path maze (type 191): a click on an unvisited terminal ("mutex" 100) starts a path; the
// unvisited nodes a link ("mutex" 300, "need_position" the two node ids) joins to the current node
// light up, and a click on one moves the path there and shows the link. A path ends at a terminal of
// its start's group ("need_state") or an open gate terminal (230); solved once every terminal is
// visited and "max_time_limit" seconds have passed. Options: a traveller ("mutex" 777) that glides
// to each new node and turns once, with a dead-end loss ("mask_boiler"); group colours and
// completion emitters ("CheckButtonNeed"); sprites revealed one by one ("icon_spt"); an automatic
// play of "points" as the skip ("show_skip"). The state text is a list of (number, point) items.
// Data keys of CMaze_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: cells and links take the colour of the path's group,
//     and terminals start their completion effects.
//     "type_no_demo": flag 0/1; default 0. Set: the current node shows image 3 and left ones image 5.
//     "mask_boiler": text; default empty. Not empty: the traveller glides along and a dead end loses.
//     "steam_right_anim": movie name; default none. The traveller's movie, at "steam_position" (x,y).
//     "user_sound1": sound name; default none. Looped while the traveller turns.
//     "sound_win": sound name; default none. A path complete. "sound_lose": a dead end.
//     "max_time_limit": number, seconds; default 0. The wait from the last terminal to the end.
//     "points": list of x,y points; default none. The clicks of the automatic play.
//     "show_skip": flag 0/1; default 0. Set: the skip starts the automatic play.
//     "back_counter_check_spt1": text; default empty. Not empty: the pointer's place is written.
//   every node:
//     "mutex": whole number; default 0. 100 a terminal, 130 the automatic start terminal, 200 a cell, 230 a gate
//     terminal; 777 the traveller.
//     "id": whole number; required: the node's number, named by links and lists.
//     "first_state": whole number; default 0. 1: hidden at the start and at a reset.
//     "icon_spt": list "a|b|c" of sprite ids; default none. Revealed one by one once a path ends here.
//     "drop_spt": list "a|b|c" of node ids; default none. A path ending here counts only with all of them
//     visited; on the start terminal, the gates of its path open once they are.
//     "States": sprite names; required: image 1 normal, 2 reachable, 3 current, 4 reachable under the
//     pointer, 5 visited.
//     "press_sound": sound name; default none. It becomes current.
//   each terminal ("mutex" 100 or 230):
//     "need_state": whole number; required: its group.
//     "particle_fx", "particle_fx_highlight": particle names; default none. Its completion effects,
//     at "particle_fx_delta" and "particle_fx_highlight_delta".
//   each link ("mutex" 300; "mutex" 600 sprites are kept in the state like links):
//     "need_position": x,y point; required: the ids of the two nodes it joins.
//     "sequence": whole number; default 0. Images a group (group colours).
//     "States": sprite names; required: image 1 shown.
//   the traveller ("mutex" 777):
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1.
//     "velocity_angle": number, radians a second; default 0. Its turning.
//   Worked example: demo/generator/observatory_path_maze.cpp; tests/minigames/harness/fixtures/SetHPathFixtures.cpp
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
    // The traveller's animation runs only with a traveller and a "mask_boiler"; a path's end waits
    // for it only then (a mend: a traveller without "mask_boiler" never turns, and a path ended
    // waiting for it would hold the game in its drawing state with nothing left to enter).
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
