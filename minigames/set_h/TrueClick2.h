// A repeat-the-sequence memory game in levels (type 161): level k is the sprites of "sequence" k;
// its sequence is the "name" of the "Memory_Desc" entry of "cnt" k, "mutex" values joined by "|".
// The game shows the sequence by playing each sprite's "movie" in turn; the player then clicks the
// sprites in the same order, each click within reach of the last right one (its "vector_int"
// ids, empty: any). A wrong click plays "sound_lose", flashes the whole sequence, waits
// "pause_time" seconds, shows it again and presses the control "spec_obj_matrix" of the game
// screen (whose close resets the game). A level clicked through leads to the next; solved when the
// next level has no sprites. With "blink_mg_objects_particle" each level is laid out at random so
// that the sequence runs along neighbouring places, and the reach is the distance "step". The
// state text is the level number.
// Data keys of CTrueClick2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "Memory_Desc": list of items "object_pair" ("name": text, "cnt": whole number); required: level k's
//     sequence is the "name" of the first item of "cnt" k, "mutex" values "a|b|c".
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: each level is laid out at random along the
//     sequence, and the reach is the distance "step".
//     "step": number, pixels; default 0. The reach between two right clicks (random layout).
//     "pause_time": number, seconds; default 0. The pause after a wrong click.
//     "spec_obj_matrix": control name (interface layout 2); default none. Pressed by a wrong click; its
//     close resets the game.
//     "debug_info": flag 0/1; default 0. Set: a dot on every place of the random path.
//     "sound_lose": sound name; default none. A wrong click. "sound_win": the game solved.
//   every sprite record:
//     "sequence": whole number; required: its level (from 1).
//     "mutex": whole number; default 0 (not clicked). The value the sequence names; with the random layout
//     equal to its "id".
//     "vector_int": list of sprite ids; default none (any). The sprites that may be clicked after it.
//     "movie": movie name; default none. Played when it is shown, clicked right and flashed.
//     "accept_good_state": flag 0/1; default 0. Set: hidden while its movie plays.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 clicked.
//     "press_sound": sound name; default none. Every click. "user_sound1": a right click.
//   Worked example: tests/minigames/harness/fixtures/SetHCodeFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CTrueClick2 : public SetTemplateGame {
public:
    static constexpr int kRepeating = 0, kPause = 9, kSolved = 10, kShowing = 11;
    static constexpr uint32_t kInputGateMs1000 = 1001;  // more than 1000 ms
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageClicked = 3;
    // The shuffle's draws before the level is left as it lies.
    static constexpr int kMostShuffleDraws = 1000;
    // A level sprite stands near a place closer than this.
    static constexpr float kNearDistance = 25.0f;

    ~CTrueClick2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every sprite image 1; the current level set up again and shown from its start.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // The level of the first entry (held to 1 - 10 000 000) is set up and becomes the level the
    // next save writes; the state stays, so the level is shown from its start.
    bool LoadState(const char* text) override;

    void SetUpLevel(int level);
    // The level sprite under the point (the last of the level with a "mutex" the hit test takes).
    TSpriteStates* PickLevelSprite(const engVector& point);
    // The next level set up; true when it has no sprites (or the current one had none).
    bool FinishLevel();
    // The shuffle of the sequence's places, from its last entry to its first; false when it found
    // no way within kMostShuffleDraws draws.
    bool PlaceSequencePath();
    void PlaceOtherSprites(int level);
    TSpriteStates* FindLevelSpriteNear(const engVector& point);

    int m_iState = kShowing;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_iSequencePos = 0;
    std::vector<TSpriteStates*> m_LevelSprites;
    std::vector<engVector> m_FreePositions;
    std::vector<engVector> m_PathPositions;
    TSpriteStates* m_pPathSprite = nullptr;
    std::vector<int> m_Sequence;
    std::vector<int> m_PathQueue;
    float m_fPauseTimer = 0.0f;
    TSpriteStates* m_pLastSprite = nullptr;
    CBaseGui* m_pResetControl = nullptr;
    int m_iLevel = 1;

private:
    void Click(TSpriteStates& sprite);
    // A movie of the sprite's "movie" when it has none; hidden while it plays with
    // "accept_good_state".
    void StartMovie(TSpriteStates& sprite);
    // Ended movies dropped; true when no level movie still plays.
    bool StepMovies(float dt);
    void ShowNextEntry();
    void PressResetControl();
    void Shuffle(int level);
};
