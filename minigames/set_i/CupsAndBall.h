// The cups game (type 136): the cups ("mutex" 1-99) are lifted to show the ball ("mutex" 1000,
// carried by the cup its "parent" names), put down and swapped pair by pair along the curves of
// "points"; the player releases the button over the cup hiding the ball. "need_state" right guesses
// in a row win; a wrong one starts the count again. A skip lets the game play itself, always
// choosing right. The state text holds every record's position.
// Data keys of CThimbles:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "points": list of x,y points; default empty (cups glide straight). The swap curves, four each (start, two
//     controls, end; start and end cup places); a later curve between the same two places replaces an earlier.
//     "step": number, swaps a second (a swap takes 1 / "step" seconds); default 0 (taken as 1).
//     "max_count": whole number; default 0. A shuffle makes "max_count" + 1 swaps.
//     "fire_anim": movie name of the game's movie; default none.
//     "fire_position": x,y point where the movie is drawn (the field origin is not added); default 0,0.
//     "bonus_matrix": font name of the counter of guesses still needed; default none (no counter).
//     "steam_time": number, the counter's scale on both axes; default 0 (the counter then has no size).
//     "gun_delta_pos_kernel": x,y point, the counter's place; default 0,0.
//     "sound_win": sound name; default none. The game solved.
//   each cup ("mutex" 1 to 99):
//     "States": sprite names; required: looks 1 down, 2 hovered, 3 lifted.
//     "move_sound": sound name; default none. Looping while it is swapped.
//     "press_sound": sound name; default none. The cup chosen hides the ball.
//     "user_sound1": sound name; default none. The cup chosen is empty.
//   the ball ("mutex" 1000):
//     "parent": whole number, the "mutex" of the cup it starts under; required.
//     "need_state": whole number, the right guesses in a row needed; default 0.
//   Worked example: tests/minigames/harness/fixtures/SetIPictureFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class IMoviePlayer;
struct TSpriteStates;

class CThimbles : public SetTemplateGame {
public:
    static constexpr int kChoosing = 0, kJudging = 3, kLifted = 4, kShuffling = 7, kShowing = 9, kSolved = 10;
    static constexpr int kBallMutex = 1000;
    static constexpr int kImageDown = 1, kImageOver = 2, kImageUp = 3;
    static constexpr uint32_t kInputGateMs = 301;  // more than 300 ms
    static constexpr float kShowSeconds = 2.0f, kLiftSeconds = 1.0f;

    ~CThimbles() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every record with a "mutex" less than 2 units from its "need_position".
    bool AllAtNeedPositions() const;
    static bool IsCup(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    TSpriteStates* Ball();
    // Whether the ball lies under the cup: both at exactly one absolute position.
    bool BallUnder(const TSpriteStates& cup);
    // What the counter shows: "need_state" less the right guesses (0 without a ball).
    int CounterValue();

    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    int m_nGameState = kShowing;
    bool m_bInputReady = false;
    engVector m_vLastPointer;
    TSpriteStates* m_pOverSprite = nullptr;
    float m_fSwapProgress = 0.0f;
    std::vector<TSpriteStates*> m_Cups;
    int m_nRightGuesses = 0;
    float m_fTimer = kShowSeconds;
    TSpriteStates* m_pPressSpt = nullptr;
    int m_nSwapCount = 0;
    BitmapFont* m_pFont = nullptr;
    IMoviePlayer* m_pMovie = nullptr;
    bool m_bSkipped = false;

private:
    void StepHover(TSpriteStates* hit);
    void StepShuffle(float dt);
    void DrawPair();
    // The cup's curve from its place to the other's: the group of "points" that starts on its place
    // and ends on the other's; without one, the straight curve (start, start, end, end).
    void TakeCurve(TSpriteStates& cup, const TSpriteStates& other);
    void StepChoosing(TSpriteStates* hit);
    void Judge();
    void ShowCups(int image);
};
