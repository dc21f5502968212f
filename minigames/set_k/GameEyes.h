// Eyes that open and close one another (type 58). Every sprite is an eye showing picture 1
// (closed) or 2 (open). A press opens a closed eye; at the next update the eyes its "drop_spt"
// lists close and those its "neighbors" lists open (indexes into the sprite list at "|", out of
// range ones skipped), and input rests 300 ms. Solved once every eye is open. The state text is
// every sprite's image index.
// Data keys of CGameEyes:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each eye (every sprite record):
//     "States": sprite names; required: looks 1 closed, 2 open.
//     "drop_spt": list "i|j" of places in the sprite list (from 0) of the eyes that close when it opens; default
//     empty (out of range places are skipped).
//     "neighbors": list "i|j" of places of the eyes that open when it opens; default empty.
//     "position": x,y point from the field origin; default 0,0.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CGameEyes : public SetTemplateGame {
public:
    // m_nState: waiting for a press, the pressed eye's companions react, solved.
    static constexpr int kWaiting = 0, kReacting = 7, kSolved = 10;
    static constexpr int kImageClosed = 1, kImageOpen = 2;
    static constexpr uint32_t kGateMs = 300;

    ~CGameEyes() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Sprite i shows picture value i while both last; the state and the completion flag stay.
    bool LoadState(const char* text) override;

    // The indexes of a "|" list as atoi reads each piece, the piece after the last "|" included
    // (an empty one reads 0); empty text gives none. At most 4096 pieces.
    static std::vector<int> ReadIndexList(const std::string& text);
    bool AllOpen() const;

    TSpriteStates* m_pClickedSprite = nullptr;

private:
    void React();
    void ShowListed(const std::vector<int>& indexes, int image);
};
