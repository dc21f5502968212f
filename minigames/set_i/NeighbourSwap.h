// The neighbour swap puzzle (type 134). Pieces ("mutex" 1-99) swap when a second one is picked
// within "step" of the first and both "neighbors" texts share a character at one place; they glide
// to each other's places, then turn by their "angles" (degrees, 1 reads as 0). A turning button
// (777) turns the picked piece (and its "need_states") by its "angles"; toggles (888) highlight or
// exchange the looks of a paint group; the paint button (999) paints random pieces; group
// indicators (500) and counters (505) watch the pieces of their "vector_int". Hard mode ("bonus_matrix"
// "hard" with "height") sends a clicked piece to the last slot. Solved when every piece stands on its
// "need_position" (or one of its "strings") with its goal angle: a final movie, a delay, the flag and
// "sound_win". Skip (with "show_skip") glides the pieces home. Input waits more than 300 ms. The state
// text is per sprite its position and (angle, "sequence").
// Data keys of CSwapObject_4:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, units: the greatest distance between two pieces that swap; default 0 (taken as 1).
//     "pause_time": number, the speed of every turn (swaps, buttons, the skip); default 0 (taken as 1).
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip glides the pieces home.
//     "time_gun_spawn": number, the skip's speed of a piece whose "speed" is 100 or more; default 0.
//     "steam_time": number, seconds after the skip's glide before the win; default 0.
//     "fire_anim": movie name of the looping ambient movie; default none.
//     "fire_position": x,y offset of the ambient movie; default 0,0.
//     "gun_anim": movie name of the final movie; default none.
//     "prompt_time_max_limit": number, seconds from the end of the final movie to the completion; default 0.
//     "user_sound1": sound name; default none. The count of satisfied groups rose.
//     "user_sound2": sound name; default none. A turning button pressed.
//     "sound_win": sound name; default none. The game completed.
//     "CheckButtonNeed": flag 0/1; default 0. Set: placed pieces are locked; finished groups show image 5.
//     "type_no_demo": flag 0/1; default 0. Set: the group mode (a home group plays its indicator's movie once and
//     locks its pieces).
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the selected pieces are not drawn again on top.
//     "bonus_matrix": text; default empty. "hard" (with "height" not 0): the hard mode.
//     "height": whole number, hard mode: the number of the last slot; default 0.
//     "matrix_fill": text; default empty. Not empty: the matrix mode (pictures chosen by the highlight flag; toggles
//     highlight).
//     "iterations_matrix": text; default empty. Not empty: pieces showing image 4 are drawn again above the others.
//     "back_counter_check_spt1": text; default empty. Not empty: the paged mode (images in pages of six, changed
//     half-way through a swap).
//     "back_counter_check_spt2": text; default empty. Not empty: every swap clears all painted pieces.
//     "back_translate_3": text; default empty. Not empty: swapped pieces exchange their angles instead of turning
//     by "angles".
//     "back_translate_4": text; default empty. Not empty: the paint button works; pieces whose heights differ by less
//     than 5 do not turn.
//     "back_translate_5": text; default empty. Not empty: a piece whose "need_position" is 0,0 is free (neither
//     counts nor blocks).
//     "mask_boiler": text; default empty. Not empty: a developer overlay over the hovered sprite.
//   each sprite:
//     "mutex": whole number, its role; default 0 (scenery). 1 to 99 a piece, 500 a group indicator, 505 a counter,
//     777 a turning button, 888 a toggle, 999 the paint button.
//     "position": x,y point, its start place; default 0,0.
//     "sequence": whole number, its image page; default 0.
//     "visible": flag 0/1; default 1.
//     "press_sound": sound name; default none. Pressed.
//     "user_sound_place": sound name; default none. The pointer comes onto a piece.
//     "user_sound1": sound name; default none. The pointer comes onto a piece, button or toggle.
//   each piece:
//     "need_position": x,y point, its goal; required (0,0 with "back_translate_5": free).
//     "first_angle", "need_angle": whole numbers, degrees, its start and goal angles; default 0.
//     "angles": whole number, degrees it turns by in every swap; default 1 (1 counts as 0).
//     "neighbors": text of code characters; two pieces swap only with the same character at one place; default empty
//     (never swaps).
//     "need_states": list "a|b" of the "mutex" of pieces a turning button turns with it; default empty.
//     "strings": list of "x|y" points, alternative goals; default empty.
//     "floats": list of numbers, degrees, the goal angles of the alternatives; default empty ("need_angle").
//     "Points": list of x,y pairs of "mutex" of other pieces that swap along with it; default empty.
//     "speed": number, its swap speed (1 = 333 units a second); default 1.
//     "Animations": hard mode: the leave movie and the arrive movie; default none.
//     "id": whole number, hard mode: its slot; default 0.
//     "move_sound": sound name; default none. A swap starts.
//     "user_sound_rotate": sound name; default none. Looping while it turns.
//     "user_sound2": sound name; default none. Its turn ends.
//   each turning button ("mutex" 777):
//     "angles": whole number, degrees, its step; default 1 (1 counts as 0).
//   each group indicator ("mutex" 500) and counter ("mutex" 505):
//     "vector_int": list of whole numbers, the pieces ("mutex") it watches; default empty.
//     "movie": movie name, an indicator's movie; default none.
//     "particle_fx_highlight_delta": x,y point, where the indicator's movie is drawn; default 0,0.
//   each toggle ("mutex" 888):
//     "first_state", "need_state": whole numbers, the two paint groups it switches between; default 0.
//     "Points": list of x,y points, matrix mode: sprites near them are highlighted; default empty.
//   the paint button ("mutex" 999):
//     "need_position2": x,y pair, the least and greatest number of pieces painted at random; default 0,0.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CSwapObject_4 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTurning = 2, kSwapping = 7, kShifting = 8, kSolving = 9, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3, kImageHome = 4, kImageGroupDone = 5;
    static constexpr int kIndicatorMutex = 500, kCounterMutex = 505, kButtonMutex = 777, kToggleMutex = 888,
                         kPaintMutex = 999;
    static constexpr uint32_t kGateMs = 301;  // more than 300 ms
    static constexpr int kPageSize = 6;
    static constexpr int kPageUpKey = 33;
    static constexpr float kHomeDistance = 2.0f, kAngleTolerance = 0.08f;

    CSwapObject_4();
    ~CSwapObject_4() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    // Image i of "States" and of "States_Over" (each when the list holds it) into place 0; the index
    // is recorded in every case.
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int index) override;

    // ---- looks ----
    // Images k < 6 of both lists become images 6n + k (where both lie in the list); "sequence" = n.
    // Counters are never paged.
    void SetImagePage(TSpriteStates& sprite, int page);
    // n + 1 pieces (n drawn from least..greatest) are painted: "paint" 1 and their two look lists
    // exchanged, their movie made. Needs "back_translate_4".
    void PaintRandomPieces(int least, int greatest);
    void ClearPaintedPieces();
    void ExchangeLooksOfPaint(int paint);
    void ExchangeLooksOfOtherPaints(int paint);

    // ---- rules ----
    // Counts the placed pieces, gives them image 4 (the others 1, a selected one keeps 3), lights the
    // group indicators; true when every counted piece is placed.
    bool Evaluate();
    bool AtHome(const TSpriteStates& sprite) const;
    // The last piece, button, toggle or paint button under the screen point, turned into its frame.
    TSpriteStates* PickSwapPiece(const engVector& point);
    // The last sprite whose position lies within 10 of the point.
    TSpriteStates* FindSpriteNearPoint(const engVector& point);
    void StartSwap(TSpriteStates& a, TSpriteStates& b);
    // Hard mode: the piece of slot s travels to the last slot, those behind it one slot forward.
    void MoveToLastSlot(int slot);
    bool PagedMode() const { return !words.back_counter_check_spt1.empty(); }
    bool MatrixMode() const { return !words.matrix_fill.empty(); }
    bool HardMode() const { return words.bonus_matrix == "hard" && words.height != 0; }

    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    int m_nGameState = kIdle;
    bool m_bInputReady = false;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::list<TSpriteStates*> m_lstMoving;
    bool m_bMoviePlaying = false;
    IMoviePlayer* m_pFireMovie = nullptr;
    std::vector<TSpriteStates*> m_vToggleSprites;
    IMoviePlayer* m_pFinalMovie = nullptr;
    float m_fWinDelay = 0.0f;
    float m_fSkipPause = 0.0f;
    int m_nLastCount = 0;
    // Hard mode's leave (second false) and arrive (second true) movies per piece.
    std::map<TSpriteStates*, std::pair<IMoviePlayer*, bool>> m_mapAnimMovies;

private:
    // The steps of a frame; each answers false where the frame ends before the hint button.
    bool StepHover(float dt);
    bool StepIdle();
    bool ClickPiece(TSpriteStates& piece);
    void ClickToggle(TSpriteStates& toggle);
    void ClickButton(TSpriteStates& button);
    bool StepTurn(float dt);
    bool StepSwap(float dt);
    void AfterSwap();
    bool StepShift(float dt);
    bool StepSolving(float dt);
    bool StepSolved(float dt);
    // The moving states (2, 7, 8, 9, 10) alone, without the gates.
    bool StepFrame(float dt);
    void UpdateGroupMovies(float dt);
    IMoviePlayer* CreateAnimationMovie(const TSpriteStates& piece, size_t entry);
    void ClearAnimationMovies();
    void RemakeMovie(TSpriteStates& sprite);
    void ExchangeLooks(TSpriteStates& sprite);
    // A turn toward the target at the speed (radians a second); true once there.
    bool TurnTowards(float& angle, float target, float speed, float dt);
    float TurnSpeed() const;
    void UpdateAlpha(TSpriteStates& piece);
    void DestroyMovies();
    void RenderDeveloperOverlay();
};
