// The barn gate (type 40): planks ("mutex" 0) pressed on slide 50 down at 2 a frame, one at a time
// and only while more than two are up; with three down the pattern ("points"' x non-zero: down) is
// tested, and unless it is right the two lowered before the last slide back up. The state is every
// sprite's position; a restore takes every displaced plank as down.
// Data keys of CBarnGate:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points, one a plank in list order: x not 0 when the plank must be down; required (with
//     another count than the planks the game cannot be won).
//   each plank ("mutex" 0; other sprites are drawn only):
//     "position": x,y point, its place up; default 0,0.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CBarnGate : public SetTemplateGame {
public:
    static constexpr int kPlankMutex = 0;
    static constexpr int kLookNormal = 1;
    // A plank's state.
    static constexpr int kUp = 0, kDown = 1, kSlidingUp = 2, kSlidingDown = 3;
    static constexpr float kSlideStep = 2.0f, kSlideDepth = 50.0f;

    struct Plank {
        size_t sprite = 0;  // its place in the sprite list
        int state = kUp;
    };

    CBarnGate();
    ~CBarnGate() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    int CountPlanksInState(int state) const;
    // Every plank away from its start exactly where "points" asks it down; false when "points"
    // does not hold one entry a plank.
    bool IsPatternRight() const;
    TSpriteStates& SpriteOf(const Plank& plank) { return words.Sprites_Desc_States[plank.sprite]; }
    const TSpriteStates& SpriteOf(const Plank& plank) const { return words.Sprites_Desc_States[plank.sprite]; }

    // Run-time state. The planks are kept by their place in the list, so a description read again
    // (a restore reads it anew) never leaves them pointing into the old list.
    std::vector<Plank> m_vPlanks;
    int m_nLastPlank = -1;  // the sprite place of the plank chosen last; -1 none

private:
    void CollectPlanks();
    void SlideDown();
    void TestPattern();
    void SlideUp();
};
