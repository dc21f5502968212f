// Pieces ("mutex" 1-99) tied by ropes ("vector_int": the pieces a piece is tied to, each rope its
// "drop_spt" picture stretched between the two) dragged onto the free sockets of a board ("mutex"
// 1000: "Points" the sockets, "min_length" the capture distance); a drop near no free socket goes
// back to where the piece was taken. Two games: the rope pieces on sockets (152), won when every
// piece stands on one of its own "Points" (or, with "CheckButtonNeed", beside its partner at the
// other end of one of its segments); and the untangled ropes (142), won when no two ropes cross, a
// piece dragged out of the play rectangle ("gun_delta_pos", "arroy_pos") going back at once. Input
// waits more than 500 ms; the state text is every record's position.
// Data keys of CGameConnectRope_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "gun_delta_pos": x,y point from the field origin, the play rectangle's top left; default 0,0.
//     "arroy_pos": x,y pair, the play rectangle's width and height; default 0,0 (every drag leaves it).
//     "sound_win": sound name; default none. The game solved (no two ropes cross).
//   the socket board ("mutex" 1000):
//     "Points": list of x,y points from the field origin, the sockets; required.
//     "min_length": number, units: a dropped piece takes the first free socket nearer than this; default 0.
//   each piece ("mutex" 1 to 99):
//     "position": x,y point, its start place (relative to its "parent" when it has one); default 0,0.
//     "vector_int": list of whole numbers, the pieces ("mutex") it is tied to, a rope to each; default empty.
//     "drop_spt": sprite name of its rope picture, stretched between the two pieces; default none (no rope).
//     "press_sound": sound name; default none. The piece picked up.
//     "user_sound1": sound name; default none. The piece dropped.
//     "visible": flag 0/1; default 1 (not visible: left out of the test).
//     "States": sprite names; required: looks 1 normal, 2 hovered.
//   Worked example: tests/minigames/harness/fixtures/SetIPlacingFixtures.cpp
// Data keys of CGameConnectRope_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: the pair mode (a piece beside its partner at the other end of one
//     of its segments).
//     "sound_win": sound name; default none. The game solved.
//   the socket board ("mutex" 1000):
//     "Points": list of x,y points from the field origin, the sockets; required.
//     "min_length": number, units: a dropped piece takes the first free socket nearer than this; default 0.
//   each piece ("mutex" 1 to 99):
//     "position": x,y point, its start place (relative to its "parent" when it has one); default 0,0.
//     "vector_int": list of whole numbers, the pieces ("mutex") it is tied to, a rope to each; default empty.
//     "drop_spt": sprite name of its rope picture, stretched between the two pieces; default none (no rope).
//     "press_sound": sound name; default none. The piece picked up.
//     "user_sound1": sound name; default none. The piece dropped.
//     "visible": flag 0/1; default 1 (not visible: left out of the test).
//     "Points": list of x,y points; required (a visible piece without them is never placed). The places it may finish
//     on (in the pair mode segment ends taken two at a time).
//     "States": sprite names; required: looks 1 normal, 2 hovered, 4 connected (pair mode).
//   Worked example: tests/minigames/harness/fixtures/SetIPlacingFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

// What the two rope games share: the drag, the drop on a socket, the ropes' drawing, reset and state.
class ConnectRopeGame : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageConnected = 4;
    static constexpr int kBoardMutex = 1000;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms

    ~ConnectRopeGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    // Every record back at its start, nothing held, state 0 (the completion flag is kept).
    void Reset() override;
    // A dragged piece is first put back where it was taken; then every record's position.
    std::optional<std::string> SaveState() override;
    // Record k takes vector k as its position.
    bool LoadState(const char* text) override;

    int m_nGameState = kIdle;
    bool m_bInputReady = false;
    engVector m_vLastPointer;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    engVector m_vGrabOffset;

protected:
    // The read description: pointers into the old list go, the gate starts.
    void StartOver();
    // The point of a dragged piece measured against the sockets.
    virtual engVector DropPoint(const TSpriteStates& piece) const = 0;
    // True when the pointer lets the dragged piece go at once (and back where it was taken).
    virtual bool LetsGo(const engVector& pointer) const { return false; }
    // The game's win test.
    virtual bool Won() = 0;
    static bool IsRopePiece(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool HasImages(const TSpriteStates& sprite);
    engVector Absolute(const TSpriteStates& sprite) const;

private:
    void StepDrag(const engVector& pointer);
};

class CGameConnectRope_3 : public ConnectRopeGame {
public:
    bool InitFromDescription(const std::string& fileName) override;
    // Plain mode: every visible piece on one of its "Points" exactly. Pair mode ("CheckButtonNeed"):
    // every visible piece within 2 of one end of one of its segments, its partner (the first of its
    // "vector_int") within 2 of the other; such pieces get image 4, the others 1.
    bool IsConnected();

protected:
    // The piece's position plus its rope picture's hot spot ((0, 0) without a picture).
    engVector DropPoint(const TSpriteStates& piece) const override;
    bool Won() override { return IsConnected(); }
};

class CGameConnectRope_2 : public ConnectRopeGame {
public:
    bool InitFromDescription(const std::string& fileName) override;
    // Strictly inside the rectangle at the field origin + "gun_delta_pos" of size "arroy_pos".
    bool IsInPlayRect(float x, float y) const;
    // No two different ropes of the visible pieces cross.
    bool IsUntangled();

protected:
    engVector DropPoint(const TSpriteStates& piece) const override { return piece.position; }
    bool LetsGo(const engVector& pointer) const override { return !IsInPlayRect(pointer.x, pointer.y); }
    bool Won() override { return IsUntangled(); }
};

// Whether the rope segments a and b cross: parallel or collinear ones (a determinant of exactly 0)
// always do; otherwise both must meet their lines' crossing farther than 0.9 from their middle and
// short of their ends.
bool SegmentsCross(const engVector& a1, const engVector& a2, const engVector& b1, const engVector& b2);
