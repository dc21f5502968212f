// Pieces grabbed, turned by eighths and put on their targets (type 80). A press grabs a piece, which
// then follows the pointer keeping the grabbed point; the next press turns it by an eighth when it
// has not moved (and may turn), then puts it down: within "min_length" of its "need_position" at
// angle 0 it snaps there, else it stays or, with "accept_good_state", glides back to its start. The
// state text is per sprite its position, then (its angle, 0).
// Data keys of CStrangePuzzleGame_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, the glide-back speed factor (speed "step" x the frame time); default 0 (taken as 100, as is a
//     value below 0).
//   each piece (a sprite whose "mutex" is not 0; "mutex" 0 is background):
//     "position": x,y point, its start; default 0,0.
//     "need_position": x,y point, its target; required.
//     "min_length": number, units: the drop tolerance; default 0.
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "angles": whole number; default 1. 0: the piece cannot be turned.
//     "accept_good_state": flag 0/1; default 0. Set: a wrong drop glides back to the start.
//     "visible": flag 0/1; default 1.
//     "user_sound1", "user_sound2", "user_sound3", "user_sound_rotate": sound names; default none. In turn the grab,
//     a right drop, a wrong drop with the glide back, an eighth turn.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 dragged, 4 placed.
//   Worked example: demo/generator/boathouse_turning.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CStrangePuzzleGame_2 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kGlidingBack = 6, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageOver = 2, kImageDragged = 3, kImagePlaced = 4;

    ~CStrangePuzzleGame_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The last piece ("mutex" not 0) whose picture the point hits in the piece's own turned frame and
    // that is not in place; null when none.
    TSpriteStates* PickPieceAt(const engVector& point);
    // Every piece unturned and exactly on its "need_position".
    bool AreAllPiecesPlaced() const;
    static bool IsPlaced(const TSpriteStates& piece);

    TSpriteStates* m_pDragSprite = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    engVector m_vGrabOffset;

private:
    void StepIdle(const engVector& pointer, bool pressed);
    void StepDragging(const engVector& pointer, bool pressed);
    void StepGlidingBack(float dt);
    void EndCarry();
};
