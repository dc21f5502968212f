// Pieces swapped in pairs under swap rules, with lit targets (type 204). Pieces ("mutex" 100) of one
// "brush" exchange places: a click selects one, a click on another exchanges them, at once or, with
// "type_no_demo", animated at "step" under the rule of "matrix_fill" ("NeighboursMechanics": the
// partner's id in the "neighbors" list; "TestDistance": closer than "divide_anim_arroy"). Solved by
// the check in force: every piece on its "need_position" ("blink_mg_objects_particle", image 4), in
// the column of its reference sprite "need_state" ("CheckButtonNeed"), or every target ("mutex" 200,
// id 200 + the pieces' "paint") full with its "need_angle" home pieces (image 3 and its "movie").
// With "CheckButtonNeed" the pieces then move pairwise by x to their "need_position2" y at
// "pause_time". Drawn by "sequence" (list order for equal ones). No state text of its own.
// Data keys of CSwapObject_7:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: every piece on its "need_position" wins.
//     "CheckButtonNeed": flag 0/1; default 0. Set (without the above): every piece in the column of its
//     reference wins; in any check the finale follows. Neither: every target full wins.
//     "type_no_demo": flag 0/1; default 0. Set: exchanges are animated and pass the rule of "matrix_fill".
//     "matrix_fill": text; default none (no rule). "NeighboursMechanics": the partner is in the
//     piece's "neighbors"; "TestDistance": the two are closer than "divide_anim_arroy".
//     "divide_anim_arroy": text, a whole number of pixels; default empty (no limit).
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (an exchange lands at once,
//     with one log line). The exchange and the skip.
//     "pause_time": number, "MoveTowards" speed; default 0 (lands at once). The finale's move.
//     "user_sound1": sound name; default none. The finale starts.
//     "user_sound2": sound name; default none. The number of full targets grows.
//     "back_fx_pos", "back_fx_up_pos": x,y points; default 0,0. Both x not 0: drawing is clipped to that
//     place and size.
//   every sprite record:
//     "sequence": whole number; default 0. The drawing order, lowest first.
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at a reset.
//     "user_sound1": sound name; default none. The pointer comes onto it.
//   each piece ("mutex" 100):
//     "brush": whole number; default 0. Its group: only pieces of one group exchange.
//     "paint": whole number; default 0. Its target's "id" - 200.
//     "need_position": x,y point; default 0,0. Its home.
//     "need_state": whole number; default 0. The "id" of its reference sprite (column check).
//     "need_position2": x,y point; default 0,0. Its y is where the finale moves it.
//     "neighbors": list "a|b|c" of piece ids; default none. Its partners under "NeighboursMechanics".
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 selected, 4 home.
//     "press_sound": sound name; default none. Clicked. "user_sound2": an exchange done.
//   each target ("mutex" 200, "id" 200 + its pieces' "paint"):
//     "need_angle": whole number; required: the home pieces that make it full.
//     "States": sprite names; required: image 1 not full, 3 full.
//     "movie": movie name; default none. Shown while it is full.
//   Worked example: demo/generator/greenhouse_pairs.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CSwapObject_7 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kFinale = 4, kSkipping = 5, kExchanging = 7, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3, kImageHome = 4;
    static constexpr int kTargetIncomplete = 1, kTargetComplete = 3;
    static constexpr int kPieceMutex = 100, kTargetMutex = 200;

    CSwapObject_7();
    ~CSwapObject_7() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex == kPieceMutex; }
    static bool IsTarget(const TSpriteStates* sprite) { return sprite && sprite->mutex == kTargetMutex; }
    // True when the check in force passes; sets the pieces' and targets' images on the way.
    bool CheckArrangement();
    // Selection and exchange for a clicked piece.
    void OnPieceClicked(TSpriteStates& piece);

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_SelectedId = 0;
    engVector m_SecondTarget;
    float m_SavedAngle = 0.0f;
    engVector m_FirstTarget;
    TSpriteStates* m_pFirst = nullptr;
    TSpriteStates* m_pSecond = nullptr;
    std::pair<TSpriteStates*, TSpriteStates*> m_FinalePair{nullptr, nullptr};
    std::vector<TSpriteStates*> m_FinaleQueue;
    std::vector<TSpriteStates*> m_DrawList;
    int m_CompletedTargets = 0;

private:
    bool CheckPlaceImages();
    bool CheckColumns();
    bool CheckTargets();
    void StartFinaleOrSolve();
    void NextFinalePair();
    void StepFinale(float dt);
    void StepSkip(float dt);
    void StepExchange(float dt);
    void StepHover(TSpriteStates* hovered);
    void StepTargetMovies(float dt);
    bool SwapRuleAllows(const TSpriteStates& first, const TSpriteStates& second) const;
    void ExchangeIds(TSpriteStates& first, TSpriteStates& second);
    void SortDrawList();
    void DestroyMovies();
    // One step of the point toward the target at the speed (333 units a second for 1); true once it
    // is there. No speed lands it at once, with one log line naming `what`.
    bool MoveOrLand(engVector& point, const engVector& target, float speed, float dt, const char* what);

    std::vector<IMoviePlayer*> m_vMovies;
};
