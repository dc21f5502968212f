// Rings round buttons (type 63): a button ("mutex" 5) moves every piece within its ring radius one
// place round it (the pieces' neighbours by angle), straight or along arcs, and up to two linked
// buttons' rings move with it. Solved when every checked piece ("mutex" 15) stands exactly on its
// "need_position" or on one of its "Points". Skip plays the "bonus_matrix" presses by itself. The
// state text is every sprite's position.
// Data keys of CGameRotationAround:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "arroy_rotation": number, units: the ring radius; default 0 (taken as 60).
//     "step": number; default 0 (taken as 1, as is a value below 0). The move speed (1 = 333 units a second
//     straight; radians a second on arcs, degrees an update with "blink_mg_objects_particle").
//     "coeff_swap": number, units from the button of an arc's control point; default 0.
//     "CheckButtonNeed": flag 0/1; default 0 (pieces move straight). Set: along arcs.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: arcs advance by "step" degrees an update and the pieces
//     turn with them; nothing is saved.
//     "type_no_demo": flag 0/1; default 0 (rings turn anticlockwise). Set: clockwise.
//     "bonus_matrix": list "id|id" of the buttons a skip presses by itself; default empty.
//     "back_fx_time_on": number; default 0 (as is a value below 0). Above 0: the skip's frame time is
//     this value / 100 seconds.
//     "sound_win": sound name; default none. The game solved.
//     "sound_lose": sound name; default none. A button whose ring does not hold its "sequence" pieces.
//   each button ("mutex" 5):
//     "sequence": whole number, the pieces its ring must hold; default 0 (taken as 4).
//     "floats": list of up to two numbers, the "id" of its linked buttons; default empty.
//     "vector_int": list of whole numbers, the "paint" of pieces that join its ring as a linked button; default
//     empty.
//     "movie": movie name played while its ring moves; default none.
//     "particle_fx_delta": x,y offset of that movie; default 0,0.
//     "press_sound": sound name; default none. The button pressed.
//     "user_sound_rotate": sound name; default none. While its ring moves.
//     "States": sprite names; required: look 3 pressed.
//   each piece ("mutex" above 9; 15 checked by the win test):
//     "paint": whole number; default 0 (the piece joins any ring in reach). Above 0: it joins a linked button's ring
//     through that button's "vector_int".
//     "need_position": x,y point, the wanted place of a checked piece; default 0,0.
//     "Points": list of x,y points, further wanted places of a checked piece; default empty.
//     "first_state": whole number, the state a reset puts back; default 0.
//     "States": sprite names; required: look 3 right, else 1.
//   Worked example: demo/generator/boathouse_ring.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameRotationAround : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kMoving = 2, kSolved = 10;
    static constexpr int kButton = 5, kCheckedPiece = 15, kLowestPiece = 10;
    static constexpr float kDefaultRadius = 60.0f;
    static constexpr int kDefaultRingSize = 4;
    static constexpr int kPlain = 1, kLit = 2, kPressed = 3;

    ~CGameRotationAround() override;
    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool CheckSolution();
    // One step of the ring's move about the button; true once it is finished. Arcs advance by dt,
    // straight moves by the frame time `frame`.
    bool MoveRing(TSpriteStates& button, std::vector<TSpriteStates*>& ring, float dt, float& progress, float frame);
    static engVector QuadraticBezierPoint(float t, const engVector& a, const engVector& b, const engVector& c);

    bool m_bAutoPlay = false;
    std::vector<int> m_vAutoPlayIds;
    size_t m_nAutoPlayIndex = 0;
    std::vector<TSpriteStates*> m_vRing1, m_vRing2, m_vRing3;
    int m_nMode = kIdle;
    TSpriteStates* m_pPressBtn = nullptr;
    TSpriteStates* m_pLinkedBtn1 = nullptr;
    TSpriteStates* m_pLinkedBtn2 = nullptr;
    float m_fRingRadius = kDefaultRadius;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fArcProgress1 = 0.0f, m_fArcProgress2 = 0.0f, m_fArcProgress3 = 0.0f;
    bool m_bSaving = false;

private:
    void Step(float dt, bool clicked, const engVector& pointer);
    void StepIdle(TSpriteStates* pointed, bool clicked);
    void StepMoving(TSpriteStates* pointed, float dt, float frame);
    void CollectRing(const TSpriteStates& button, std::vector<TSpriteStates*>& ring, bool linked) const;
    bool OrderRing(const TSpriteStates& button, std::vector<TSpriteStates*>& ring) const;
    void SetUpArcs(const TSpriteStates& button, std::vector<TSpriteStates*>& ring) const;
    TSpriteStates* LinkedButton(const TSpriteStates& button, size_t which);
    void ReleaseMovies();
    void ClearRings();
};
