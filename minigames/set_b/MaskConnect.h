// The chain-linking puzzle (type 359): the player clicks a piece to open a chain, then pieces each
// of which the piece before allows as its neighbour ("vector_int"); every link is drawn as a
// stretched line. A chain of two or more lets its oldest piece go every "back_fx_time_on" seconds,
// and the game is won when every piece shows linked at once. A click on empty space while a chain
// is open fails: the fail dialog (whose close restarts) or a restart at once. No state is saved.
// Data keys of CMaskConnect:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "back_fx_time_on": number, seconds; default 0. A chain of two or more lets its oldest piece go every
//     that many seconds.
//     "border_spt": sprite name; default none (no lines, with one log line for a name of no sprite). The
//     sprite stretched along every link.
//     "steam_wrong_anim": dialog name of the game screen's layout; default none (a failure restarts at
//     once). The fail dialog; its close restarts.
//     "user_sound1": sound name; default none. A chain starts.
//     "sound_win": sound name; default none. Played while the game stands solved.
//     "debug_info": flag 0/1; default 0. Set: every sprite's "id" is written beside it (font "fnt_system").
//   each sprite record ("mutex" 100 a piece, 150 the pointer sprite):
//     "id": whole number; required: the piece's identity, named by the others' "vector_int".
//     "vector_int": list of whole numbers; default none. The ids of the pieces allowed to follow this one.
//     "States": sprite names; required: image 1 normal, 2 hovered, 3 linked. The game is won when every
//     piece shows linked at once.
//     "position": x,y point; default 0,0. The piece's place; a link runs from one's to the next's.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/util/engVector.h"
#include "game/minigames/TemplateMiniGame.h"

class CXDialog;
class Sprite;

class CMaskConnect : public CTemplateMiniGame {
public:
    static constexpr int kIdle = 0, kLinking = 1, kSolved = 10;
    static constexpr int kPieceMutex = 100, kPointerMutex = 150;
    // Piece images: normal, hovered, linked.
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLinked = 3;
    static constexpr uint32_t kInputGateMs = 700;
    // The pointer's reach round a hovered piece within which its allowed links are hinted.
    static constexpr float kHintReach = 50.0f;
    static constexpr int kTabKey = 9;

    using Segment = std::pair<engVector, engVector>;

    CMaskConnect();
    ~CMaskConnect() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool IsSolved() override;
    // Makes the image current; an index outside the "States" list changes nothing.
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int index) override;

    // Adds the piece to the chain (or opens one with it); anything but an allowed piece is left.
    void Link(TSpriteStates* sprite);
    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex == kPieceMutex; }

    int m_nPhase = kIdle;
    uint32_t m_nInitTime = 0;
    std::deque<TSpriteStates*> m_dChain;
    std::deque<Segment> m_dLines;
    TSpriteStates* m_pLast = nullptr;
    TSpriteStates* m_pHover = nullptr;
    TSpriteStates* m_pPointer = nullptr;
    Sprite* m_pLineSprite = nullptr;
    float m_fDecayTimer = 0.0f;
    // The pointer of the last frame, in screen coordinates.
    engVector m_vPointer;
    CXDialog* m_pFailDialog = nullptr;
    // The developer's sprite look (Tab in cheat mode): every sprite with its first error picture.
    bool m_bSpriteDebug = false;
    // The faults of the data already written to the log.
    std::set<std::string> m_sReported;

private:
    void ReportOnce(const std::string& reason);
    void FindFailDialog();
    // Listens to the close of that dialog (none: null) in place of the one held.
    void ListenToFailDialog(CXDialog* dialog);
    void UpdateHover(TSpriteStates* hovered);
    bool AllPiecesLinked();
    void StepChain(float dt, bool clicked, TSpriteStates* hovered);
    void Fail();
    void DrawSprites(uint32_t colour);
    void DrawLine(const engVector& from, const engVector& to, uint32_t colour);
};
