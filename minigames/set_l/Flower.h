// The flower painting (type 46): with a brush of the palette "main_palette" dipped in a paint
// (mode 2) the petals of group 0 ("mutex" 0), then of group 1, are touched in their circular
// "sequence" order from any petal; a wrong petal clears the run (its look 4 for 500 ms) and opens
// its "error_dialog". Group 0 done opens the "bonus_matrix" hint, group 1 done wins. Without paint
// a click opens the petal's "dialog". The state is a "level_sprite" record of every petal.
// Data keys of CFlower:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "bonus_matrix": hint dialog name opened when group 0 is done; default none.
//   each petal ("mutex" 0 of group 0, 1 of group 1; others are drawn only):
//     "States": sprite names, at least six; required: looks 1 normal, 2 under the brush, 3 touched, 4 wrong, 5
//     finished.
//     "sequence": whole number 0 to 5, its place in its group's circular order; default 0.
//     "first_state": whole number, its state after a reset; default 0.
//     "error_dialog": hint dialog name opened when it is touched out of order; default none.
//     "dialog": hint dialog name opened by a click without paint; default none.
//   the game screen's layout:
//     "main_palette": the paint palette control; required (without it no input).
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CXPalette;
class Sprite;
struct TGame;

class CFlower : public SetTemplateGame {
public:
    static constexpr const char* kPaletteName = "main_palette";
    static constexpr int kGroups = 2, kMostSequence = 5;
    static constexpr int kLookNormal = 1, kLookUnderBrush = 2, kLookTouched = 3, kLookWrong = 4, kLookFinished = 5;
    static constexpr size_t kPetalImages = 6;
    static constexpr uint32_t kWrongMs = 500;

    CFlower();
    ~CFlower() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first petal of the group whose shown image overlaps the brush's image at the point.
    TSpriteStates* FindPetalAt(Sprite* brush, const engVector& point, int group);
    int CountGroupPetals(int group) const;
    // The group's petals by "sequence" 0 to 5 (list order within one), then the same again.
    std::vector<TSpriteStates*> CircularOrder(int group);
    bool IsSequenceRight(const std::vector<TSpriteStates*>& touched, int group);
    CXPalette* FindPalette() const;

    // Run-time state.
    bool m_bPaintSelected = false;
    int m_nGroup = 0;  // 2: won
    std::vector<TSpriteStates*> m_vTouched;
    uint32_t m_dwWrongTime = 0;

private:
    bool PointerOverParallelExit(const engVector& pointer);
    // The brush with paint over the board: the looks, the petal under the brush and a touch. False
    // when a petal short of its six pictures stops the frame there.
    bool StepPaint(CXPalette& palette, const engVector& pointer, bool pressed);
    void Touch(TSpriteStates& petal);
    void ShowGroup(int group, int look, const TSpriteStates* except);
    // The place of the petal among the group's sprites in list order (-1 none), and back.
    int PlaceInGroup(const TSpriteStates* petal, int group) const;
    TSpriteStates* PetalAtPlace(int place, int group);
    std::map<const TGame*, Sprite*> m_ExitMasks;  // the parallel games' exit pictures, looked up once
};
