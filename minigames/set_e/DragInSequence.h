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
// Data keys of CDragInSequence:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number; default 0. Seconds into the main result movie after which the state movie
//     changes.
//     "back_translate_1": text; default empty (the cursor is hidden while dragging). Any text: it stays.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair (elements "x", "y"), the sprite's centre on the screen (no field origin); default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     Looks: image 1 normal, 2 under the pointer, 3 held or showing a number; the token and the receivers
//     show a number n as image 3 + n.
//   the token (the first "mutex" 100), taken by a click; its number is dropped by a click on a receiver:
//     "accept_good_state": flag 0/1; default 0 (1: locked, it cannot be taken).
//     "cursor": cursor name over it while free; default none.
//     "neighbors": cursor name over it while locked; default none.
//     "error_dialog": hint dialog name opened by a click on it while locked; default none.
//   each source ("mutex" 200), a click on which loads its number into the carried token:
//     "paint": whole number, the number it gives; default 0.
//     "press_sound": sound name of the loading; default none.
//   the main receiver ("mutex" 300):
//     "need_states": text "a|b|c", the target sequence; required. The game is won when the numbers given
//     equal it; a number out of order resets the game.
//     "movie": text "a|b|c", its state movies in turn; default empty.
//     "particle_fx_delta": x,y pair, the state movies' place; default 0,0.
//     "movie2": text "a|b|c", the result movie of each number (number n the name at place n); default empty.
//     "particle_fx_highlight_delta": x,y pair, the result movies' place; default 0,0.
//   each sub-receiver ("mutex" 400):
//     "id": whole number, its place among the sub-receivers, from 1; required.
//     "need_states": text "a|b|c", its target sequence; required.
//     "movie2": text "a|b|c", its result movie of each number; default empty.
//     "particle_fx_highlight_delta": x,y pair, their place; default 0,0.
//     "paint": whole number, the number it stands for once solved and carried to the main receiver; default
//     0.
//     "accept_good_state": flag 0/1; default 0 (1: locked, even solved it cannot be carried).
//     "timer": number, seconds into its result movie after which its look changes; default 0 (at the movie's
//     end).
//     "dialog": hint dialog name opened by a click on it unsolved; default none.
//     "error_dialog": hint dialog name opened by a click on it solved but locked; default none.
//     "cursor", "neighbors": cursor names over it unsolved or locked, and solved and free; default none.
//   the hide button ("mutex" 500), a click on which hides every other sprite or shows them again:
//     "States": images 1 normal, 3 hiding; required.
//   Worked example: tests/minigames/harness/fixtures/DragInSequenceFixture.h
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
