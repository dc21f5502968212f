// The accordion (type 199): keys (ids below 99) pressed in the order of the current level light
// its indicators (id base + place, "mutex" 100 x level) one after the other; a wrong key shows the
// error sign (base + place) x 10 with image (key id + 1) for "pause_time" seconds and starts the
// level again. A complete sequence makes the player (id 401) signal for half that time; a click on
// the player then plays the level's sound, hides the level's indicators, moves the player to its
// next place and the level display (id 501) on. The third level solves. The player's "strings"
// are the three sequences ("|" between ids), its "brush" the level, its start position,
// "need_position" and "need_position2" the places. The state is every sprite's visibility, the level
// and the base kept since the last reset.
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
