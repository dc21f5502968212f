// Pairs clicked stage by stage (type 125). The items of a stage ("sequence", from 1) are the only
// ones drawn; the player clicks them two at a time, on the left button going down. Two of one kind
// ("paint") stay lit (image 3); a pair of two kinds plays the description's "user_sound1" and unlights
// the whole stage, its count back to 0. "max_count" right clicks end a stage: its items play their
// "movie"s, each destroyed when it has ended, and the next stage shows once the stage's last item
// with a movie has ended its own (the others stop where they stand, unseen); after the last "sound_win"
// plays and the "back_fx" emitter runs at "back_fx_pos" plus the field origin; the completion flag
// follows once it has stopped. Every click plays the item's "press_sound". Input waits more than
// 200 ms. The state text is the stage's number (nothing without a stage).
// Data keys of CTrueClick:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number, the right clicks that end a stage (two a pair); required (0: a stage never ends).
//     "user_sound1": sound name; default none. A pair of two kinds.
//     "sound_win": sound name; default none. The last stage over.
//     "back_fx": particle name of the final effect; default none.
//     "back_fx_pos": x,y point, its place from the field origin; default 0,0.
//   each item (a sprite whose "mutex" is not 0):
//     "sequence": whole number, its stage, counted from 1 with no gaps; required (stage 0 is never shown).
//     "paint": whole number, its kind: two of one kind make a pair; default 0.
//     "movie": movie name, played when its stage is completed; default none.
//     "press_sound": sound name; default none. Every click on it.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 lit.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTrueClick : public SetTemplateGame {
public:
    static constexpr int kClicking = 0, kStageMovies = 8, kSolved = 10;
    static constexpr uint32_t kInputWaitMs = 200;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;

    CTrueClick();
    ~CTrueClick() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // The saved stage is shown; the looks, clicks and state stay.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The stage becomes every sprite whose "sequence" is n, in list order.
    void SelectStage(int n);
    // With the stage's count reached: the next stage; true when there is none.
    bool NextStage();
    // The stage's items from the last to the first: the first with a "mutex" under the point.
    TSpriteStates* PickItem(const engVector& point);

    int m_nGameState = kClicking;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nClicks = 0;
    TSpriteStates* m_pFirstPick = nullptr;
    std::vector<TSpriteStates*> m_vStage;
    int m_nFinalEmitter = -1;

private:
    void Click(TSpriteStates& item);
    void StartMovies();
    bool StepMovies(float dt);
    void EndStage();
    void DestroyMovies();
    void DestroyFinalEmitter();
};
