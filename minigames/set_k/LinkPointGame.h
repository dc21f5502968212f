// Dots joined in order, figure after figure (type 56). Every record is a dot known by its list index;
// "neighbors" names the dot that must come before it and, with a second entry -1, marks the last dot
// of its figure ("mutex"). A click on the dot after the last one continues the figure's line; a
// figure's last dot starts the next figure ("mutex" + 1) at its first record by itself, and after
// the last figure the game is solved. A wrong click leaves the stamp record's ("mutex" 100) picture
// on the dot for "max_height" whole seconds. The state text is every line after a (-100, -100).
// Data keys of CLinkPointGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each dot (every record, known by its place in the list from 0):
//     "neighbors": list "a|b"; default empty (it never continues a line). a the place of the dot that must come just
//     before; b -1 marks the last dot of its figure.
//     "mutex": whole number, its figure; default 0. The first figure is the first record's, each next one + 1.
//     "position": x,y point from the field origin; default 0,0.
//     "visible": flag 0/1; default 1.
//     "States": sprite names; required: image 3 once clicked in order.
//   the stamp record ("mutex" 100, not drawn as a dot):
//     "States": sprite names; required: image 0 is the stamp a wrong click leaves.
//     "max_height": number, the stamp's lifetime in whole seconds; default 0.
//   Worked example: demo/generator/boathouse_dots.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CLinkPointGame : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kFinished = 10;
    static constexpr int kStampMutex = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;
    static constexpr uint32_t kGateMs = 300;
    static constexpr float kSeparator = -100.0f;

    struct TStamp {
        engVector position;
        uint32_t time = 0;
    };

    ~CLinkPointGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every dot home with image 1 and the game playing again; the lines, the stamps, the current
    // figure and its last dot stay, and so does the completion flag.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first record standing exactly at the point, or null.
    TSpriteStates* FindSpriteAtPosition(const engVector& at);

    TSpriteStates* m_pFigureStart = nullptr;
    TSpriteStates* m_pLastPoint = nullptr;
    TSpriteStates* m_pHoverPoint = nullptr;
    TSpriteStates* m_pStampRecord = nullptr;
    int m_nState = kPlaying;
    std::vector<TStamp> m_Stamps;
    int m_nFigureIndex = 0;
    std::vector<std::vector<engVector>> m_Figures;

private:
    void StartOver();
    void Click(TSpriteStates& dot);
    bool Continues(const TSpriteStates& dot) const;
};
