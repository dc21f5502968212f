// The instruction tiles and their runner (type 265): pieces ("mutex" 100, "paint" steps forward or
// back) set into numbered slots (200, ids 1 to "step"), then the start button (300) sends the runner
// (400) along its "Points", slot by slot, one point a step with a pause after each instruction.
// Solved on the goal point after the last slot; a step off the path, a trap at an instruction's end
// or an end elsewhere fails and retries. Drag mode carries the pieces into the slots; swap mode
// ("CheckButtonNeed") exchanges pieces on their slots. No state text (rule K).
// Data keys of CMoveOnInstruction_2:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "CheckButtonNeed": flag 0/1; default 0 (the drag mode: pieces start off the slots and are carried onto
//     them). 1: the swap mode, every piece starts on a slot and two clicks swap two pieces.
//     "step": number, the slots (cut to a whole number); default 0 (no slot).
//     "max_count": whole number, the points of the runner's path (at most its "Points"); default 0. The goal
//     is the last of them.
//     "back_counter_spt": text "a|b|c", the trap point numbers, from 0; default empty.
//     "pause_time": number, seconds of the pause after each instruction; default 3 (0 reads as 3, below 0
//     no pause).
//     "spec_obj_matrix": dialog name of the game screen, the retry dialog after a failure; default none (the
//     try starts again at once).
//     "steam_right_anim": movie name; default none. Played when the runner ends an instruction on a trap, at
//     the runner plus "steam_position" (x,y pair).
//     "user_particle1": movie name shown while the slots are arranged, at "fire_position" (x,y pair); default
//     none.
//     "user_particle2": movie name shown all the time, at "user_particle_fx_delta" (x,y pair); default none.
//     "user_sound1": sound name played when a piece snaps onto a slot; default none.
//     "user_sound2": sound name played when the start button is pressed; default none.
//     "sound_lose": sound name played when a run fails; default none.
//     "back_fx": sound name played while the runner moves; default none.
//     "back_translate_5": sound name played when the trap movie ends; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0. Slots are numbered by it from 1.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each piece ("mutex" 100):
//     "paint": whole number, the instruction: that many steps forward (below 0, back); default 0 (an empty
//     slot).
//     "need_state": whole number, in the swap mode the "id" of the slot it starts on; default 0.
//     "press_sound": sound name of the pick-up; default none.
//     "States": its images; required. 1 normal, 2 under the pointer, 3 chosen (swap), 4 every slot filled
//     (drag), 5 its instruction just ran.
//   each slot ("mutex" 200):
//     "mask_spt": picture name of its shape for the drop; required in the drag mode (without it the slot
//     takes no piece).
//     "States": images 1 normal, 2 under the pointer; required.
//   the start button ("mutex" 300), pressed once every slot is filled (any time in the swap mode):
//     "States": images 1 normal, 2 under the pointer; required.
//   the runner ("mutex" 400), walking one point a step through the slots' instructions in order:
//     "Points": list of x,y pairs, its path; required. The game is won when the last slot leaves it on the
//     goal; a step off either end or ending on a trap fails.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CBaseGui;
class IMoviePlayer;

class CMoveOnInstruction_2 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kSlotMutex = 200, kStartMutex = 300, kRunnerMutex = 400;
    static constexpr int kPhaseDragging = 1, kPhaseReady = 3, kPhaseExecute = 5, kPhaseReturn = 6, kPhaseTrap = 8,
                         kPhaseStep = 11;
    static constexpr int kStepNone = 0, kStepForward = 1, kStepBack = 2, kStepFailed = 3, kStepEnds = 4;
    static constexpr int kImageAllFilled = 4, kImageRan = 5;
    static constexpr float kDefaultPause = 3.0f, kRunnerSpeed = 1.0f, kReturnSpeed = 5.0f, kDropAlpha = 0.2f;

    CMoveOnInstruction_2();
    ~CMoveOnInstruction_2() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;

    TSpriteStates* FindTopInteractiveSprite(const engVector& point);
    bool IsNotTrapPoint() const;
    bool IsRunnerAtGoal();
    bool AreAllSlotsFilled() const;
    void ResetAttempt();
    void RetryAttempt();
    void RestartAfterDialog();
    // The number of slots that run ("step" cut to an integer).
    size_t SlotCount() const;
    // The goal point: "max_count" - 1, with "max_count" held to the runner's points.
    int GoalIndex();

    std::vector<int> m_vSlotValues;
    std::vector<int> m_vSlotPieces;
    std::vector<int> m_vTrapPoints;
    TSpriteStates* m_DragObj = nullptr;
    TSpriteStates* m_pRunner = nullptr;
    engVector m_vDragOffset;
    int m_nPointIndex = 0;
    size_t m_nInstruction = 0;
    int m_nStepCount = 0;
    int m_nStepState = kStepNone;
    bool m_bPausing = false;
    float m_fPauseTime = kDefaultPause;
    IMoviePlayer* m_pTrapMovie = nullptr;
    engVector m_vTrapMovieOffset;
    IMoviePlayer* m_pSetupMovie = nullptr;
    IMoviePlayer* m_pBackMovie = nullptr;
    TSpriteStates* m_pSelected = nullptr;
    CBaseGui* m_pRetryDialog = nullptr;

private:
    bool IsPiece(const TSpriteStates* s) const { return s && s->mutex == kPieceMutex; }
    bool IsStart(const TSpriteStates* s) const { return s && s->mutex == kStartMutex; }
    // The list place of the slot with that id, or -1 for an id outside 1 to N.
    long SlotPlace(int id) const;
    void ClearSlots();
    void FillSlot(const TSpriteStates& slot, const TSpriteStates& piece);
    void PlaceSwapPieces();
    void ClearCounters();
    bool ArrangePhase() const;
    void StepDragArrange(bool press, TSpriteStates* test, const engVector& pointer);
    // Answers false when the update ends at once.
    bool StepSwapArrange(bool press, TSpriteStates* test);
    void StepDragging(bool press, TSpriteStates* test, const engVector& pointer);
    void StartRun();
    void StepExecute();
    void StepRunner(float dt);
    void FailRun();
    void DrawMovie(IMoviePlayer* movie, const engVector& at) const;
};
