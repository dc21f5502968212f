// Coloured pieces carried between the slots of a web (type 74). Every slot of a node ("mutex" 10,
// one slot per "Animations" text "id=..|x=..|y=..") expects one kind of piece ("mutex" 0-4); a
// click carries a piece, the next click puts it on a free slot under it, or it flies back. Solved
// when no slot holds a wrong piece, after the win effect. Slot points and the carrying pointer are
// in field terms, the frame of the pieces (a mend: with the field origin added to the slots and the
// pointer taken as it is, every piece would stand one origin away from its slot and the pointer).
// The state text is every sprite's position.
// Data keys of CColorWeb:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "accept_particle": particle name of the win effect; default none.
//     "arroy_pos": x,y point on the screen, its place; default 0,0.
//     "cursor": sound name here; default none. A carried piece put down away from a free slot.
//   each piece ("mutex" 0 to 4, its kind):
//     "States": sprite names; required: looks 1 at rest, 2 hovered, 3 carried.
//     "position": x,y point; default 0,0. A piece starts on the free slot nearest its centre.
//     "user_sound1": sound name; default none. Picked up.
//     "user_sound2": sound name; default none. Put on a slot.
//   each node ("mutex" 10):
//     "Animations": list of texts "id=k|x=..|y=.."; default empty. One slot each: the kind it expects and its place
//     (whole numbers, in field terms as the pieces' "position").
//     "States": sprite names; required: looks 1 normal, 2 highlighted.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

struct TWebSlot {
    int id = -1;
    engVector point{-1.0f, -1.0f};
    TSpriteStates* occupant = nullptr;
    TSpriteStates* node = nullptr;
};

class CColorWeb : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kNodeMutex = 10;
    static constexpr float kFlyBackSpeed = 10.0f;

    ~CColorWeb() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 0 && sprite.mutex <= 4; }
    void SnapPiecesToSlots();
    TSpriteStates* GetPieceAt(const engVector& point);
    TWebSlot* FindSlotUnder(Sprite* image);
    void CheckSolution();

    std::vector<TWebSlot> m_Slots;
    TSpriteStates* m_pHoverPiece = nullptr;
    TSpriteStates* m_pActiveSprite = nullptr;
    int m_hWinEmitter = -1;
    engVector m_vPickPosition;
    TWebSlot* m_pPickSlot = nullptr;
    TSpriteStates* m_pLitNode = nullptr;

private:
    void SetUpWeb();
    void StartWinEffect();
    void StepCarried(const engVector& pointer, float dt);
    void Press(TSpriteStates* hovered);
};
