// The wind mover (type 132). An object ("mutex" 300) stands on a level; its "Points" are its route
// (x the height of a level, y the "mutex" of that level's checkpoint). Held with the left button, a
// fan ("mutex" 1 to 99) on the object's level spins at its "speed" (signed) and blows the object
// sideways by the frame time x the fan's "speed" x the object's "speed", held between the object's
// "min_height" and "max_height" in x. The check button ("mutex" 1000) flashes the lamps (101 to 199)
// for 0.3 s and passes the checkpoint when the object stands closer than its "min_length" to it in
// x: the object goes to the next level's height; an entry whose y is 0 solves (the completion flag,
// "sound_win"). A fan released with every fan on its "need_position" solves too. Input waits 500 ms.
// The game keeps no state text.
// Data keys of CMoveWind:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The game solved.
//   the object ("mutex" 300):
//     "Points": list of x,y pairs; required. Its route: x the height of a level, y the "mutex" of its checkpoint (y
//     0: the end, which solves).
//     "speed": number, the factor of the fans' blowing; default 1.
//     "min_height", "max_height": numbers, the x limits it is held between; default 0.
//     "min_length": number, units: it passes a checkpoint nearer than this in x; default 0.
//     "move_sound": sound name; default none. Looping while it is blown.
//   each fan ("mutex" 1 to 99):
//     "speed": number, signed, its spin and its blow; default 1.
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "need_position": x,y point; default 0,0. A fan released with every fan on its own solves too.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset shown while it spins; default none, 0,0.
//     "press_sound": sound name; default none. The fan held.
//   the check button ("mutex" 1000):
//     "press_sound": sound name; default none. The button pressed; the lamps ("mutex" 101 to 199) flash.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CMoveWind : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kHolding = 2, kFlashing = 9, kSolved = 10;
    static constexpr int kObjectMutex = 300, kCheckMutex = 1000;
    static constexpr int kImageNormal = 1, kImagePressed = 3;
    static constexpr float kFlashSeconds = 0.3f;
    // Input waits until more than 500 ms have passed.
    static constexpr uint32_t kGateMs = 501;

    CMoveWind();
    ~CMoveWind() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    // The empty state; a restore changes nothing.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsFan(const TSpriteStates* s) { return s && s->mutex >= 1 && s->mutex <= 99; }
    static bool IsLamp(const TSpriteStates* s) { return s && s->mutex >= 101 && s->mutex <= 199; }
    // Every fan exactly on its "need_position".
    bool AllPiecesHome() const;

    int m_nGameState = kIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pMoveSpt = nullptr;
    TSpriteStates* m_pHeldSprite = nullptr;
    float m_fFlashTime = 1.0f;

private:
    void PressFan(TSpriteStates& fan);
    void PressCheck(TSpriteStates& button);
    void SetLamps(int image);
};
