// The lock with sockets (type 27): a click picks a piece up (any "mutex" but 10 and -1, the value
// its group), a second click sets it down; over a free socket ("mutex" 10, shown only while filled)
// it fills it, elsewhere it spins home. A click on a filled socket sends its piece home. With every
// socket filled by pieces of one group other than 0, "fire_anim" plays at "fire_position" and the
// game is won (without the animation: at once). The state is the word game's.
// Data keys of COpenLockGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "fire_anim": animation name played when every socket is filled; default none (the game is won at once).
//     "fire_position": x,y point from the field origin, where it is drawn; default 0,0.
//   each socket ("mutex" 10):
//     "States": sprite names; required: its own picture, shown only while a piece fills it.
//   each piece (any other "mutex" but -1, its group; every socket filled by one group other than 0 wins):
//     "position": x,y point, its home; default 0,0.
//     "visible": flag 0/1; default 1.
//     "user_sound1": sound name; default none. It fills a socket.
//     "user_sound2": sound name; default none. It is back home.
//   Worked example: demo/generator/vault_sockets.cpp; tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class COpenLockGame : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kReturning = 2, kClosing = 3;
    static constexpr int kSocketMutex = 10, kNoPieceMutex = -1;
    // The home flight: MoveTowards speed and the turn, 25.132742 / (d x 0.5) radians a frame for a
    // flight of d units from the last miss.
    static constexpr float kReturnSpeed = 2.0f;
    static constexpr float kReturnTurn = 25.132742f;

    COpenLockGame();
    ~COpenLockGame() override;

    // The template set-up, then the "fire_anim" instance.
    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override { return CFindWords::SaveState(); }
    bool LoadState(const char* text) override { return CFindWords::LoadState(text); }
    // Hidden sprites are not drawn, and the carried piece is left to the game's own draw, on top.
    bool IsSpriteIndexDrawn(int index) override;

    // The first socket with an opaque pixel under the screen point; null when none.
    TSpriteStates* FindSocketAt(const engVector& point);
    // The first socket whose picture overlaps the piece's; null when none or the piece has none.
    TSpriteStates* FindSocketUnder(const TSpriteStates& piece);
    bool AreAllSocketsFilled() const;

    TSpriteStates* m_pDragSprite = nullptr;
    engVector m_vGrabOffset;
    std::vector<TSpriteStates*> m_vReturning;
    std::vector<std::pair<TSpriteStates*, TSpriteStates*>> m_vPlaced;  // (socket, piece)
    int m_nHoleCount = 0;
    int m_nFinishAnim = -1;
    // Where the last drop missed, shared by every game of this kind; (0, 0) before the first miss.
    static engVector s_vLastMiss;

private:
    void StepIdle(const engVector& pointer, TSpriteStates* hit);
    void StepCarrying(const engVector& pointer, bool wentDown);
    void StepReturning(float dt);
    void StepClosing(float dt);
    void Fill(TSpriteStates& socket, TSpriteStates& piece);
    void ReleaseAnimation();
    static bool IsSocket(const TSpriteStates& sprite) { return sprite.mutex == kSocketMutex; }
    static bool IsPiece(const TSpriteStates& sprite) {
        return sprite.mutex != kSocketMutex && sprite.mutex != kNoPieceMutex;
    }
};
