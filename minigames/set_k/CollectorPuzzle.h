// Pieces slid along straight tracks onto their places (type 66). A grabbed piece follows the
// pointer only along its track, from "particle_fx_delta" to "particle_fx_highlight_delta", and a
// step that would leave the stretch is refused; let go within "min_length" of its "need_position"
// it snaps there. Solved while every piece stands exactly on its place. The state text is every
// sprite's position.
// Data keys of CCollectorPuzzle:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each piece (a sprite whose "mutex" is not 0; "mutex" 0 is scenery):
//     "position": x,y point, its start place; default 0,0.
//     "need_position": x,y point, its place; default 0,0.
//     "min_length": number, units: let go this near its place it snaps there; default 0 (only exactly on it).
//     "particle_fx_delta", "particle_fx_highlight_delta": x,y points, the two ends of its track; default 0,0.
//     "first_state": whole number, its state after a reset; default 0.
//     "visible": flag 0/1; default 1.
//     "press_sound": sound name; default none. Grabbed.
//     "user_sound1": sound name; default none. While it slides.
//     "user_sound2": sound name; default none. Let go.
//     "States": sprite names; required: looks 1 at rest, 2 hovered, 3 held, 4 on its place.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectorPuzzle : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kHolding = 5;
    static constexpr int kImageRest = 1, kImageOver = 2, kImageHeld = 3, kImagePlaced = 4;

    ~CCollectorPuzzle() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsOnTrack(const TSpriteStates* piece);
    bool AreAllPlaced() const;

    TSpriteStates* m_pDragSprite = nullptr;
    engVector m_vGrabOffset;
    engVector m_vLastMouse;
    // Class-wide: the record under the pointer in the last update (cleared when its game goes).
    static TSpriteStates* s_pLastHoverSprite;

private:
    void Drop();
    void Slide(const engVector& pointer);
};
