// The piece moved between nodes with a step budget (type 211): a click on a node ("mutex" 250)
// within "step" of the piece moves it there; by the node's "paint" the arrival is a step (1), a
// trap (2), nothing (3, blocked), the exit (4, solves), a sign (5), a teleport (6 to "first_angle"),
// a collectable (300, adds its "parent" to the budget once) or a jump (500 to "need_position2").
// Each step takes one unit of the counter's (id 2) "brush" after "pause_time"; a spent budget resets
// the positions and shows the fail dialog ("spec_obj_matrix"). Direction buttons ("mutex" 200)
// pick the node in their direction; "back_translate_5" allows only the stored node paths. Skip
// walks the "alpha_matrix" route. Row mode ("type_no_demo") reaches along the piece's row, never
// across a collectable the rope picture ("mutex" 888) would touch; on arrival the piece shrinks and
// comes out at its "icon_position" (a tube's "need_position2"), and a collectable touched on the way
// fails. The state text is the start id alone.
// Data keys of CMoveInPath_4:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, pixels; required unless "type_no_demo": the reach, the farthest node that can be clicked.
//     "type_no_demo": flag 0/1; default 0. Set: the row mode (the piece drops into tubes and must not touch
//     a collectable); the reach is then "max_time_limit" (number, pixels, default 0) up or down.
//     "pause_time": number, seconds; default 0. From an arrival to the budget's step.
//     "steam_time": number, scale a second; default 0 (at once, with one log line). Row mode: the shrink.
//     "steam_right_anim": movie name; default none. The trap movie, played where the piece fell.
//     "spec_obj_matrix": dialog name of the game screen's layout; default none (the game starts again at
//     once). Shown when the budget is spent; its close starts again.
//     "alpha_matrix": list "id|id" of sprite ids; default none (a skip solves at once). The skip's route.
//     "back_fx_time_on": number; default 0. Not 0: the piece's speed is multiplied by it during a skip,
//     with no pause.
//     "back_fx": particle name; default none. Started at "back_fx_pos" (x,y, default 0,0).
//     "CheckButtonNeed": flag 0/1; default 0. Set: the reachable nodes are not lit.
//     "hide_hint": flag 0/1; default 0. Set: a fall starts the game again, else only the places are reset.
//     "trap_anim": text; default empty. Not empty: a skip plays only its first sound.
//     "back_translate_2", "back_translate_3", "back_translate_5": texts; default empty. Not empty: a hovered
//     node must be within the reach, within "max_time_limit" up or down, and (5) the path mode: moves go
//     along the nodes' "vector_int" links to a jump or exit node.
//     "blink_mg_objects_particle": flag 0/1; default 0. Row mode: the partner node at "need_position2" is lit
//     with a hovered node.
//     "back_counter_check_spt5": text; default empty. Not empty and without "podsvetka two": in the partner
//     rule a sprite with a "parent" lying between the piece and the node blocks the move.
//     "user_sound2": sound name; default none. Row mode: the drop.
//     "sound_lose": sound name; default none. A fall, or a collectable touched (row mode).
//     "debug_info": flag 0/1; default 0. Set: "id" and image are written beside sprites of "id" above 250.
//   the sprite record "id" 1 (the piece; none: nothing moves and a skip solves at once, with one log line):
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1. Its moves.
//     "need_state": whole number; default 0. The "id" of its start node (the path mode).
//     "mask_spt": sprite name; default none. Row mode: its shape, tested against the collectables.
//   the sprite record "id" 2 (the budget counter):
//     "first_state": whole number; required: the budget at every reset; each step costs one, none left fails.
//     "sequence": whole number; default 0. The images a row: the budget b shows image 1 + (b - 1) x this.
//   each node ("mutex" 250):
//     "paint": whole number; required: what an arrival does: 1 a step, 2 a trap, 3 blocked, 4 the exit
//     (solves), 5 a sign, 6 a teleport, 300 a collectable, 500 a jump (row mode: a tube).
//     "parent": whole number; default 0. A collectable: the budget it adds once.
//     "need_position2": x,y point; default 0,0. A jump's landing place, a tube's bottom, a partner's place.
//     "first_angle": whole number, a node id; default 0. A teleport's target.
//     "vector_int": list of node ids; default none. The path mode: its links.
//     "States": sprite names; required: image 1 normal, 2 reachable or hovered, 3 visited, 4 visited and
//     reachable (a sign: 4 when reached).
//     "press_sound", "move_sound": sound names; default none. The node chosen.
//     "user_sound1": sound name; default none. A collectable taken.
//     "user_sound3": sound name; default none. The pointer comes onto a reachable node.
//   each direction button ("mutex" 200; with them nodes are not clicked):
//     "need_angle": whole number, degrees; required: 0 up, 90 right, 180 down, 270 left.
//   the sprite record "mutex" 888 (the rope, row mode):
//     "icon_position": x,y point; default 0,0. Its offset from the piece.
//   every sprite record:
//     "particle_fx", "particle_fx_highlight": particle names; default none. Started at its place plus (in
//     turn) its "particle_fx_delta" and its "particle_fx_highlight_delta".
//     "movie": movie name; default none. Played at its place.
//     "visible": flag 0/1; default 1. Sprites of "mutex" 1 are hidden at every reset. No sprite hangs on
//     another here ("parent" is a number); the sprite of "id" 101 shows image 1.
//   Worked example: demo/generator/greenhouse_node_path.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CMoveInPath_4 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kMoving = 3, kWalkingPath = 4, kCounting = 5, kShrinking = 9, kSolved = 10,
                         kTrapMovie = 11;
    static constexpr int kNodeMutex = 250, kButtonMutex = 200, kRopeMutex = 888, kHiddenMutex = 1;
    static constexpr int kCounterId = 2, kStartShowId = 101;
    static constexpr int kStep = 1, kTrap = 2, kBlocked = 3, kExit = 4, kSign = 5, kTeleport = 6;
    static constexpr int kCollectable = 300, kJump = 500;
    static constexpr float kNearestButtonNode = 15, kButtonTolerance = 0.17f;
    // Bounds of the path walk against absurd link data (a dense web of nodes has more paths than any
    // machine could list): the ids stored over all paths and the steps of the walk, both far above
    // the few short paths a puzzle of this kind links. At either the walk stops, with one log line.
    static constexpr size_t kMostPathIds = size_t{1} << 20, kMostPathSteps = size_t{1} << 20;
    // A sprite with a parent this near the piece's row stands in the way of a partner move.
    static constexpr float kPartnerRowBand = 10;
    // The text of "back_counter_check_spt5" that keeps the partner lit.
    static constexpr const char* kPartnerSecondForm = "podsvetka two";

    CMoveInPath_4();
    ~CMoveInPath_4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void ResetPositions();
    bool IsReachable(const TSpriteStates* piece, const TSpriteStates* node) const;
    void RefreshReachHighlight();
    void SetNodeImage(TSpriteStates* sprite, int n);
    void FindNodeInDirection(const TSpriteStates& button);
    void CollectPaths();
    void ShowFailDialog();
    void PrepareSprites();
    // The first node ("mutex" 250) standing exactly at the point; null when none.
    TSpriteStates* FindNodeAt(const engVector& point);

    int m_nState = kIdle;
    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates* m_pPiece = nullptr;
    TSpriteStates* m_pCounter = nullptr;
    bool m_bFell = false;
    int m_nStartId = 1;
    float m_fMoveTimer = 0;
    int m_nPending = 0;
    int m_nBudgetChange = 0;
    IMoviePlayer* m_pTrapMovie = nullptr;
    CBaseGui* m_pFailDialog = nullptr;
    std::vector<std::vector<int>> m_vPaths;
    std::vector<int> m_vRoute;
    int m_nCurrentNode = -1;
    bool m_bSkipMode = false;
    bool m_bHasButtons = false;
    std::deque<int> m_SkipQueue;
    int m_nSoundLimiter = -1;
    TSpriteStates* m_pRope = nullptr;
    TSpriteStates* m_pLastHovered = nullptr;
    TSpriteStates* m_pChosenNode = nullptr;
    int m_nBackEffect = -1;

    // The entry of a sprite's "States_Over" list shown (kept in its m_nValue): 0 until one is shown.
    static int OverEntry(const TSpriteStates& sprite) { return sprite.m_nValue; }
    void ShowOverEntry(TSpriteStates* sprite, int n);

protected:
    bool PathMode() const { return !words.back_translate_5.empty(); }
    bool RowMode() const { return words.type_no_demo; }
    static bool IsNode(const TSpriteStates* sprite) { return sprite && sprite->mutex == kNodeMutex; }
    static bool IsButton(const TSpriteStates* sprite) { return sprite && sprite->mutex == kButtonMutex; }
    // A sound of the data under the limiter; `once` also waits while a channel of it plays.
    void PlayLimited(const std::string& name, const char* label, bool once = false);
    // The first stored path from the current node to `end`; null when none.
    const std::vector<int>* PathTo(int end) const;
    // A failure: in skip mode the skip ends solved (one log line); else the positions are reset
    // and the fail dialog shows.
    void Fail(const char* reason);
    // The hover and un-hover of the frame; false when a partner move is refused (the update ends).
    bool Hover(TSpriteStates* picked, bool reach);
    // Row mode with "blink_mg_objects_particle": whether D's partner is lit with it, and whether a
    // sprite with a parent on the piece's row stands between the piece and D.
    bool LightsPartner(const TSpriteStates& sprite) const;
    bool PartnerMoveBlocked(const TSpriteStates& sprite) const;
    void SetPartnerImage(const TSpriteStates& sprite, int n);
    // Row mode: whether the rope from the piece to `node`, turned toward a collectable on the row
    // between them, touches that collectable's mask.
    bool RopeCrossesCollectable(const TSpriteStates& piece, const TSpriteStates& node) const;
    // Row mode: the collectables on the piece's row between the piece and `to` in x, with masks.
    std::vector<const TSpriteStates*> CollectablesOnRope(const TSpriteStates& piece, const TSpriteStates& to) const;
    // Row mode: the piece's mask touches a collectable's.
    bool TouchesCollectable() const;
    void StepShrinking();
    void MakeEmitters();
    void StepEmitters(float dt);
    void DestroyEmitters();
    void RenderSpriteEmitters(TSpriteStates& sprite);
    void RenderDebugTexts();
    void RenderRopes();
    void ChooseTarget(TSpriteStates* picked);
    void MoveToTarget(TSpriteStates* target);
    void StepMoving(float dt);
    void StepPath(float dt);
    void StepCounting(float dt);
    void StepTrap(float dt);
    float PieceSpeed() const;
    void DestroyMovies();

    std::vector<SoundChannelHandle> m_OnceChannels;
    std::vector<std::string> m_OnceNames;
};
