// The doll dressed part by part (type 69). Every sprite with a "mutex" other than 0 is a part the
// player clicks: each press shows its next "States" picture ("user_sound1" plays), past the last
// one back to picture 0. The game is solved, after a press, when every part shows its
// "need_state"; "mutex" 0 sprites are drawn only. The state text is every sprite's state index.
// Data keys of CDoll:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each part (a sprite whose "mutex" is not 0; "mutex" 0 is drawn only):
//     "States": sprite names, its pictures; required: a press shows the next, past the last back to 0.
//     "first_state": whole number, its starting picture; default 0.
//     "need_state": whole number, the picture it must show; default 0.
//     "position": x,y point from the field origin; default 0,0.
//     "visible": flag 0/1; default 1.
//     "user_sound1": sound name; default none. Every press on it.
//   Worked example: demo/generator/boathouse_doll.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CDoll : public SetTemplateGame {
public:
    ~CDoll() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Sprite i's state index becomes value i while both last (a value outside its pictures is passed
    // over); the completion flag stays.
    bool LoadState(const char* text) override;

    // True when every part ("mutex" not 0) shows its "need_state".
    bool AllPartsInPlace() const;
    // The part's next picture: one on, 0 past its last (and for a part without pictures).
    static int NextState(const TSpriteStates& part);
};
