// Pieces gathered where checkers want them (type 61): two pieces clicked in turn glide to each
// other's places (with their linked sprites and "need_states" pairs), or, with rotation handles
// ("mutex" 777), every piece within a handle's radius turns a quarter about it or shifts one place
// along its ring. Solved when the groups stand in columns left to right, when every piece stands on
// its "need_position2", or when every checker ("mutex" 1000) finds its wanted values. The state
// text is per sprite its position and then (its image for a checker, else 1, 0).
// Data keys of CGameGatherColumn:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, units: the greatest distance between two swapped pieces; default 0 (no limit).
//     "coeff_swap": number; default 0 (taken as 100). A swap's speed is "coeff_swap" / 1000 + the frame time; the
//     ring shift's is "coeff_swap" (1 = 333 units a second).
//     "pause_time": number, the skip's speed (1 = 333 units a second); default 0 (0 or below: the pieces land at once).
//     "prompt_life_time": number; default 3 (the list's order). The drawing order: 2 ascending y, 4 descending x, 6
//     ascending x, 8 descending y.
//     "type_no_demo": flag 0/1; default 0. Set: only pieces of one "sequence" swap, and the checkers test
//     their "Points".
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip carries the "mutex" 1 pieces to
//     their "need_position2".
//     "CheckButtonNeed": flag 0/1; default 0 (solved when the groups 1 to "max_count" stand in columns left to
//     right). Set: with "hide_hint" every piece must stand on its "need_position2", else every checker must find its
//     values.
//     "hide_hint": flag 0/1; default 0.
//     "max_count": whole number, the groups of the column test; default 0.
//     "bonus_matrix": text; default empty. Not empty: the pieces of a solved checker show image 4.
//     "user_sound1": sound name; default none. During the ring shift.
//     "user_sound2": sound name; default none. A checker newly solved.
//     "back_counter_check_spt5": text; default empty. Not empty: a debug overlay.
//   each sprite, by "mutex" (666 the overlay movie, 777 a rotation handle, 1000 a checker, any other a piece:
//   its group number; 1 the pieces the skip carries):
//     "first_angle": whole number, degrees, its angle; default 0.
//     "movie": movie name (on 666 the overlay movie, at its "position"; on a checker played while solved); default
//     none.
//     "render_up": flag 0/1; default 0. Set: drawn above the interface.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 chosen or right, 4 in a solved group, 5 hovered.
//   each piece:
//     "paint": whole number, its value the checkers want; default 0.
//     "sequence": whole number; default 0. Only pieces of one "sequence" swap (with "type_no_demo").
//     "brush": whole number, the "id" of a sprite that moves with it; default 0 (none).
//     "need_states": list "id|id|id|id" of sprite pairs that swap along with it; default empty.
//     "need_position2": x,y point, its target (the skip and the target test); default 0,0.
//     "press_sound", "move_sound": sound names of the choice and of the swap; default none.
//     "user_sound3": sound name; default none. The pointer comes onto it.
//   each rotation handle ("mutex" 777):
//     "min_height": number, units: its radius; default 0.
//     "accept_good_state": flag 0/1; default 0 (a quarter turn about it). Set: a shift one place along its ring.
//     "speed": number, its turning speed; default 1 (0 or below: the turn ends at once).
//     "user_sound_rotate": sound name; default none. The turn.
//   each checker ("mutex" 1000):
//     "vector_int": list of whole numbers, the values wanted; default empty (not a checker).
//     "Points": list of x,y points; default empty (a column or row through the checker). Not empty: the pieces near
//     those points.
//     "brush": whole number; default 0 (a column). Not 0: a row.
//     "min_height": number, units: its tolerance; default 0.
//     "sequence": whole number; default 0.
//     "active_factor": flag 0/1; default 0. Set: the checker is optional for the win.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CGameGatherColumn : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kGroupMove = 2, kSwapMove = 7, kSkipMove = 9;
    static constexpr int kScenery = 0, kOverlay = 666, kHandle = 777, kChecker = 1000;
    static constexpr uint32_t kGateMs = 300;
    static constexpr float kQuarterTarget = 1.57f;
    static constexpr int kPlain = 1, kHovered = 2, kSelected = 3, kMatched = 4, kMatchedHovered = 5;

    ~CGameGatherColumn() override;
    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool CheckSolution();
    bool IsCheckerSolved(TSpriteStates& checker);
    bool IsCheckerMatchedAtPoints(const TSpriteStates& checker) const;
    TSpriteStates* FindSpriteAt(const engVector& point);
    bool CollectRotateGroup();
    void UpdateMovies(float dt);
    void DestroyMovies();

    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    TSpriteStates* m_pLinkedSprite1 = nullptr;
    TSpriteStates* m_pLinkedSprite2 = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nMode = kIdle;
    std::vector<TSpriteStates*> m_vExtraMovers;
    std::map<float, TSpriteStates*> m_mapRotateGroup;
    std::vector<TSpriteStates*> m_vRenderList;
    engVector m_vRotateCenter;
    engVector m_vRingLastPosition;
    bool m_bRingTargetsPending = true;
    float m_fRotateAngle = 0.0f;
    std::vector<std::vector<TSpriteStates*>> m_vSolvedGroups;
    std::map<engVector, bool, PointOrder> m_mapDebugPoints;
    std::function<bool(const TSpriteStates*, const TSpriteStates*)> m_fnRenderOrder;
    IMoviePlayer* m_pOverlayMovie = nullptr;
    bool m_bRotateMode = false;

private:
    void StepHover(TSpriteStates* pointed);
    void StepIdleSwap(TSpriteStates* pointed, bool clicked);
    void StepIdleRotate(TSpriteStates* pointed, bool clicked);
    void StepGroupMove();
    void StepSwapMove(float dt);
    void StepSkipMove();
    void FinishGroupMove();
    void DrawListed(bool up);
    bool CheckPlainColumns() const;
};
