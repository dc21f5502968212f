// Two-faced tiles turned with their partners (type 105). A click on a tile ("mutex" not 0) plays its
// turning movie ("dialog" from face 0, "need_states" from face 1) with the tile and its partner (the
// tile whose "mutex" is its "sequence") hidden; then both turn over. Solved while every tile shows
// its "need_state". The state text holds every record's face.
// Data keys of CExchangeMirror:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each tile ("mutex" not 0):
//     "first_state": whole number; default 0. Not 0: it starts on face 1.
//     "need_state": whole number, 0 or 1; required: the face it must show.
//     "sequence": whole number; default 0 (none). The "mutex" of its partner, hidden during the movie and
//     turned with it.
//     "dialog": movie name; default none. Played when it is clicked on face 0.
//     "need_states": movie name; default none. Played when it is clicked on face 1.
//     "States": sprite names; required: 1 and 2 normal and under the pointer of the face up, 3 and 4 of
//     the other face.
//     "press_sound": sound name; default none. Clicked.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CExchangeMirror : public SetTemplateGame {
public:
    static constexpr int kStateIdle = 0, kStateTurning = 8;
    static constexpr int kImageNormal = 1, kImageHover = 2;
    static constexpr uint32_t kGateMs = 701;  // more than 700 ms

    CExchangeMirror();
    ~CExchangeMirror() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every tile shows its "need_state".
    bool AllFacesRight() const;

    int m_nGameState = kStateIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vPlayingSprites;
    TSpriteStates* m_pPressedSprite = nullptr;

private:
    TSpriteStates* PartnerOf(const TSpriteStates& tile);
    void Press(TSpriteStates& tile);
    // Advances the movies; once none runs, the pressed tile and its partner turn over.
    void StepTurning(float dt);
    // Ends every running movie and shows the tiles it hid.
    void StopMovies();
};
