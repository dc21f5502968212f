// The palette colouring (type 44) on the button sequence: the parts of a picture are coloured
// stage by stage (stage r: the parts of "mutex" r, in list order). A part takes a click only while
// the palette "main_palette" holds its colour ("sequence", "brush"); a part clicked out of order
// stays coloured and the stage starts again without it. Coloured parts show look 3, parts of later
// stages look 2; a stage without parts ends the game. The state is the coloured parts of the
// current stage and the stage.
// Data keys of CPaletteFlower:
//   the keys of CPressButtonsGame (minigames/set_l/PressButtonsGame.h), and in each part (every sprite):
//     "mutex": whole number, its stage (stage r: the parts of "mutex" r); default 0.
//     "sequence", "brush": whole numbers, its colour, compared with the choice of the palette "main_palette"; default
//     0.
//     "press_sound": sound name; default none. Coloured.
//     "States": sprite names; required: looks 0 to colour, 2 a later stage, 3 coloured.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/set_l/PressButtonsGame.h"

class CPaletteFlower : public CPressButtonsGame {
public:
    static constexpr const char* kPaletteName = "main_palette";

    CPaletteFlower();
    ~CPaletteFlower() override;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    // The completion flag after the stage test: true once the last stage is done.
    bool IsSolved() override;
    void OnSpritePressed(int index) override;
    bool CanHighlightSprite(TSpriteStates* sprite) override { return IsSpriteClickable(sprite); }

    // The palette's choice equals the part's ("sequence", "brush"); (-1, -1) when nothing is chosen.
    bool IsSpriteClickable(const TSpriteStates* sprite);
    // The stage's parts (but `skip`) in list order, in look 0; the others in look 3 (earlier
    // stages) or 2 (later ones).
    void BuildStageSequence(int skip);
    // The stage test: when the clicks equal the stage's parts, the next stage is built (the game
    // complete when it has no parts); true when a stage finished.
    bool FinishStage();

    int m_nStage = 0;
    bool m_bRestored = false;

private:
    // A part shown coloured (3) when its stage is reached, else as a later stage's part (2).
    void ShowDone(TSpriteStates& part);
    static void ShowLook(TSpriteStates& part, int look);
};
