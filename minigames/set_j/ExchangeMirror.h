// Two-faced tiles turned with their partners (type 105). A click on a tile ("mutex" not 0) plays its
// turning movie ("dialog" from face 0, "need_states" from face 1) with the tile and its partner (the
// tile whose "mutex" is its "sequence") hidden; then both turn over. Solved while every tile shows
// its "need_state". The state text holds every record's face.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CExchangeMirror : public SetTemplateGame {
public:
    static constexpr int kStateIdle = 0, kStateTurning = 8;
    static constexpr int kImageNormal = 1, kImageHover = 2;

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
