// The accordion (type 199): keys (ids below 99) pressed in the order of the current level light
// its indicators (id base + place, "mutex" 100 x level) one after the other; a wrong key shows the
// error sign (base + place) x 10 with image (key id + 1) for "pause_time" seconds and starts the
// level again. A complete sequence makes the player (id 401) signal for half that time; a click on
// the player then plays the level's sound, hides the level's indicators, moves the player to its
// next place and the level display (id 501) on. The third level solves. The player's "strings"
// are the three sequences ("|" between ids), its "brush" the level, its start position,
// "need_position" and "need_position2" the places. The state is every sprite's visibility, the level
// and the base kept since the last reset.
// Data keys of CAccordion:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "pause_time": number, seconds; default 0. How long an error sign stays; the player's ready signal
//     lasts half of it.
//   each key (an "id" below 99):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. Played for every clicked sprite.
//   the sprite record "id" 401 (the player):
//     "strings": list of three texts of key ids "a|b|c"; required: the sequences of levels 1, 2 and 3
//     (spaces left out).
//     "brush": whole number; default 0 (a reset makes it 1). The current level.
//     "sequence": whole number; default 0. Images a level: row image k is image k + ("brush" - 1) x n.
//     "States": sprite names; required: a row a level, row image 1 normal, 2 under the pointer, 3 while it
//     signals.
//     "position", "need_position", "need_position2": x,y points; default 0,0. Its places for levels 1, 2, 3.
//     "user_sound1", "user_sound2", "user_sound3": sound names; default none. Levels 1, 2, 3 passed.
//     "move_sound": sound name; default none. An error sign ends.
//   each indicator ("id" 100 x level + place, from 1; "mutex" 100 x level):
//     "States": sprite names; required: image 1 normal, 3 once its key is hit.
//   each error sign ("id" (100 x level + place) x 10, "mutex" 1000 or more, hidden at a reset):
//     "States": sprite names; required: image k + 1 for a wrong key of "id" k.
//   the sprite record "id" 501 (the level display):
//     "States": sprite names; required: image n at level n.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CAccordion : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kLevelPassed = 3, kErrorShown = 4, kSolved = 10, kReady = 11;
    static constexpr int kLastKeyId = 98, kPlayerId = 401, kDisplayId = 501, kHiddenMutex = 1000;
    static constexpr int kLevels = 3;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3, kImageKept = 3;
    static constexpr int kStartBase = 11, kResetBase = 101;

    CAccordion();
    ~CAccordion() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Visibility per sprite up to the sprite count, the level (outside 1 to 3: 1) and the base; the
    // level starts again.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The ids of a text with "|" between them, white space left out.
    static std::vector<int> ParseIds(const std::string& text);
    void ResetLevelImages();
    // True for a right key or a sprite that is no key.
    bool CheckKey(TSpriteStates* sprite);
    // Row image k: for the player image k + ("brush" - 1) x "sequence", for others image k.
    void ShowRowImage(TSpriteStates* sprite, int k);
    // The player's level (0 without a player).
    int Level() const;
    // The base the state text gives for the kept value: 101, 201, 301 or 0.
    int SavedBaseText() const;

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_SavedBase = kStartBase;
    std::array<std::vector<int>, kLevels> m_Sequences;
    TSpriteStates* m_pPlayer = nullptr;
    bool m_LevelDone = false;
    std::array<std::pair<int, int>, kLevels> m_LevelBase = {{{101, 203}, {201, 204}, {301, 304}}};
    int m_NoteIndex = 0;
    TSpriteStates* m_pErrorSign = nullptr;
    int m_ErrorImage = 1;
    std::vector<engVector> m_PlayerPlaces;
    float m_Elapsed = 0.0f;

private:
    void StepHover(TSpriteStates* hovered);
    void StepClick(TSpriteStates* sprite);
    void PassLevel();
    void EndError(float dt);
    void EndReady(float dt);
    float PauseTime() const { return SpeedOf(words.pause_time); }
};
