// The pattern lock (type 332). Nodes ("mutex" 150, "id" the value entered; images 1 idle, 3 joined
// while right so far, 4 joined once wrong) are joined by a drag through them or clicks one after
// another, each join a line from the node before ("border_spt" right, "back_counter_spt" wrong);
// the sprite of "mutex" 300 follows the pointer while drawing. The lock opens when the entered ids
// equal "words". In the usual mode a wrong node starts the error wait ("pause_time") and a reset; in
// check mode ("CheckButtonNeed") the lines from the first mismatch on show wrong and a release
// resets. Input waits "coeff_swap" ms after the set-up and each reset. The skip with "show_skip"
// joins the target nodes one each "steam_time" seconds; without it the skip ends at once. No state
// text.
// Data keys of CLockScreenGame:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "words": text "a|b|c", the target sequence of node "id"s; required (the lock never opens without it).
//     It opens when the nodes joined give exactly this.
//     "border_spt": picture name of a right line; default none (no line).
//     "back_counter_spt": picture name of a wrong line; default none.
//     "CheckButtonNeed": flag 0/1; default 0 (a wrong node ends the try). 1: wrong nodes may be joined, and
//     the lines from the first wrong one on show as wrong.
//     "coeff_swap": number, ms, the input pause after the set-up and after each reset; default 0.
//     "pause_time": number, seconds of the wait after a wrong try; default 0.
//     "steam_time": number, seconds between two steps of the skip's demonstration; default 0.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip draws the pattern by
//     itself.
//     "user_sound1": sound name of a right join; default none.
//     "user_sound2": sound name of a wrong join; default none.
//     "sound_lose": sound name of the wait after a wrong try; default none.
//     "sound_win": sound name of the opened lock; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "visible": flag 0/1; default 1 (0: neither drawn nor joined).
//     "movie": movie name shown at "particle_fx_delta" (x,y pair); default none.
//     "cursor": cursor name shown over the sprite; default none.
//   each node ("mutex" 150), joined by pressing on one and dragging through others:
//     "id": whole number, the value it enters; required.
//     "States": images 1 idle, 3 joined while the sequence is right, 4 joined once it is wrong; required.
//   the pointer sprite (the first "mutex" 300), following the pointer while drawing and drawn last:
//     "States": its image; required.
//     "position": x,y pair; default 0,0. Where it stands on the screen until drawing begins (the field
//     origin is not added to it).
//   Worked example: tests/minigames/harness/fixtures/LockScreenFixture.h
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

struct TLockScreenSegment {
    engVector from, to;
};

class CLockScreenGame : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDrawing = 1, kErrorWait = 5, kDemoStep = 9, kOpen = 10, kDemoPause = 11;
    static constexpr int kNode = 150, kPointerSprite = 300;
    static constexpr int kImageIdle = 1, kImageRight = 3, kImageWrong = 4;

    ~CLockScreenGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The entered ids are no start of the target (also when both are empty).
    bool CheckForError() const;
    bool IsPatternEntered() const { return m_Entered == m_Target; }
    // The first place where the entered ids and the target differ, a place past the shorter one
    // counting as different; 0 when they are equal.
    size_t FirstMismatch() const;
    // A node joined from the last one: its id, a line, its look.
    void Join(TSpriteStates& node);

    Sprite* m_pRightLine = nullptr;
    Sprite* m_pWrongLine = nullptr;
    TSpriteStates* m_pPointer = nullptr;
    TSpriteStates* m_pLastNode = nullptr;
    engVector m_vLastPosition;
    engVector m_vPointer;
    std::vector<TLockScreenSegment> m_Segments;
    std::vector<int> m_Entered;
    std::vector<int> m_Target;
    float m_fErrorTimer = 0.0f;
    float m_fDemoTimer = 0.0f;

private:
    bool IsEntered(int id) const;
    void SetJoinedLook(TSpriteStates& node);
    TSpriteStates* FindNodeAt(const engVector& at);
    void DestroyMovies();
    void PlayJoinSound();
    uint32_t InputPauseMs() const;
};
