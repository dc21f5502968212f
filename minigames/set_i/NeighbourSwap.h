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
