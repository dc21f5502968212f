// Lenses on holders (type 140). Records of "mutex" 1 to 99 are lenses, above 200 holders, the rest
// scenery. A holder shows, as its stretch across, the "max_height" of the first record of the list at
// its exact place (itself included) plus its own. A key-down chooses a lens, the same lens again
// undoes the choice, a second lens makes the two glide to each other's places ("speed", MoveTowards
// units) with their "move_sound"; when a swap ends with every holder showing its "min_height"
// exactly the game is won (the completion flag, no sound). Every record's "particle_fx" plays from
// the start. Input waits 500 ms. The state text is per record its position and (angle, 0).
// Data keys of CLenses:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each record, by "mutex" (1 to 99 a lens, above 200 a holder, others scenery):
//     "max_height": number, its strength; default 0. A holder's stretch across is its own plus that of the first
//     record at its exact place.
//     "rotate": number, degrees here, its angle (records whose "mutex" is not 0); default 0.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset, playing from the start; default none, 0,0.
//   each holder:
//     "min_height": number, the value it must show (compared exactly); default 0.
//   each lens:
//     "speed": number, its glide (1 = 333 units a second); default 1.
//     "press_sound": sound name; default none. The lens chosen.
//     "move_sound": sound name; default none. A swap starts.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CLenses : public SetTemplateGame {
public:
    static constexpr int kChoosing = 0, kSwapping = 5, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageChosen = 3;
    static constexpr uint32_t kGateMs = 501;

    CLenses();
    ~CLenses() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every holder's scale from the record at its place.
    void UpdateHolders();
    // Every holder's scale equals its "min_height".
    bool HoldersShowWanted() const;

    int m_nGameState = kChoosing;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;

private:
    void Choose(TSpriteStates& lens);
    void StepSwap(float dt);
    void MakeEmitters();
};
