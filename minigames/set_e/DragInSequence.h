// The numbers carried to receivers in sequence (type 276). The token (the first "mutex" 100) is
// taken by a click (the pointer moves onto it), loads the number ("paint") of a source (200) and
// drops it on the main receiver (300: "need_states" its target, "movie" its state movies,
// "movie2" its result movie per number) or on a sub-receiver (400, "id" its place from 1: its own
// target and result movies; once solved and unlocked it is carried itself as its "paint"). A number
// out of order resets the game (after its result movie); after a result movie the token is in hand
// again. Solved when the main sequence equals its target. The hide button (500) hides every other
// sprite. Positions are screen positions. The skip ends at once. State text: per sprite an
// "intAndVector" item (main: state movie index and sequence; sub-receiver: its last number and
// sequence; others 0 and empty), saved after the result movies end.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

struct TDragInSequenceSub {
    std::vector<int> target, current;
    std::vector<std::string> movies;
    engVector position;
};

class CDragInSequence : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kFlyingBack = 6, kMainMovie = 8, kComplete = 10, kSubMovie = 11;
    static constexpr int kToken = 100, kSource = 200, kMain = 300, kSub = 400, kHide = 500;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookShown = 3;

    ~CDragInSequence() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    int GetNextValue() const;
    static bool IsPrefix(const std::vector<int>& current, const std::vector<int>& target);
    bool IsSequenceComplete() const { return m_Main == m_MainTarget; }

    TSpriteStates* m_pToken = nullptr;
    TSpriteStates* m_pMainReceiver = nullptr;
    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pHeld = nullptr;
    TSpriteStates* m_pLastDropped = nullptr;
    TSpriteStates* m_pLastSub = nullptr;
    int m_nLastGiven = 0;
    int m_nCarried = 0;
    std::vector<int> m_Main, m_MainTarget;
    std::vector<TDragInSequenceSub> m_Subs;
    bool m_bHide = false;
    std::optional<engVector> m_vPickPointer;
    IMoviePlayer* m_pStateMovie = nullptr;
    std::vector<std::string> m_StateMovies;
    size_t m_nStateMovie = 0;
    engVector m_vStateMoviePosition;
    IMoviePlayer* m_pResultMovie = nullptr;
    std::vector<std::string> m_ResultMovies;
    engVector m_vResultMoviePosition;
    float m_fResultTimer = 0.0f;
    bool m_bSwitched = false;

private:
    // The look (kept in m_nCounter); the image is the look plus the number the sprite shows
    // (m_nValue) for the token and the receivers.
    void SetLook(TSpriteStates& sprite, int look);
    TSpriteStates* FindSpriteAt(const engVector& point, const TSpriteStates* skip);
    TDragInSequenceSub* SubOf(const TSpriteStates& sprite);
    void MakeStateMovie(size_t index);
    bool StartResultMovie(const std::vector<std::string>& names, int number, const engVector& at);
    // The steps of a frame: the hover looks, the idle state, the drag and a drop's movie.
    void StepHover(TSpriteStates* hovered);
    void StepIdle(TSpriteStates* pressed, TSpriteStates* hovered, const engVector& pointer);
    void StepDragging(bool pressed, TSpriteStates* hovered, const engVector& pointer);
    void StepResultMovie(float dt);
    void Take(TSpriteStates& sprite, const engVector& pointer);
    void UnlockWhenNeeded(TSpriteStates& sprite);
    void DropOnMain(int number);
    void DropOnSub(TSpriteStates& sub, int number);
    void PutHeldBack(bool hidden);
    void DrawSprite(const TSpriteStates& sprite, uint32_t colour);
    void DestroyMovies();
};
