// Rings turned and swapped (type 229): a group button ("mutex" 100) turns the tokens of its group
// ("paint" = id - 100; "mutex" 200 counted, 201 and 202 not) a quarter turn, or each by its own
// step in the alternative mode; a swap button ("mutex" 300) exchanges the two rings' tokens that
// stand at its angles, at once or in a flight. Every counted token on its goal at its angle solves.
// The state text keeps every sprite's position and then ("paint", angle).
// Data keys of CCollectSprites:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number; default 0 (every turn and flight ends at once, with one log line). The speed: a turn
//     runs at "step" x 10 degrees a second, a swap flight at "step" / 10 (1 = 333 units a second).
//     "type_no_demo": flag 0/1; default 0 (a group turns a quarter turn). Set: each token turns by its
//     own "need_delta_first_angle" and carries its "neighbors".
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: a group button turns with its group, and a
//     click on a counted token works the swap button at its angle.
//     "CheckButtonNeed": flag 0/1; default 0 (a swap at once). Set: a swap flies.
//     "bonus_matrix": font name; default none. The debug overlay's font; the text "nocheckangles" instead
//     leaves the angles out of the final check.
//     "debug_info": flag 0/1; default 0. Set: the debug overlay is drawn.
//     "sound_win": sound name; default none. A group completed.
//   each group button ("mutex" 100):
//     "id": whole number; required: 100 + its group.
//     "States": sprite names; required: image 1 normal, 2 under the pointer (its group lit with it).
//     "press_sound": sound name; default none. The button clicked (any sprite clicked plays its own).
//     "user_sound1": sound name; default none. The pointer comes onto it.
//     "user_sound2": sound name; default none. Played while a turn runs with the pointer on it.
//   each token ("mutex" 200 counted, 201 turned and swapped but not counted, 202 only turned):
//     "paint": whole number; required: its group.
//     "first_angle": whole number, degrees; default 0. Its angle at the start.
//     "need_angle": whole number, degrees; default 0. Its goal angle.
//     "need_position": x,y point; required for a counted token: its goal place, met only exactly.
//     "need_delta_first_angle": whole number, degrees; default 0. With "type_no_demo": its turn (backward
//     when "brush" is not 0).
//     "brush": whole number; default 0.
//     "neighbors": list "id|id" of sprite ids; default none. With "type_no_demo": the sprites turned with it.
//     "States": sprite names; required: image 1 normal, 2 lit, 3 right (four images or more).
//   each swap button ("mutex" 300):
//     "vector_int": two whole numbers; required: the groups of the two rings it joins.
//     "first_angle", "need_angle": whole numbers, degrees; default 0. The angles at which a token of the
//     first and of the second ring stands at the swap point.
//   the sprite record "mutex" 666 (the board, drawn first and never picked):
//     "States": sprite names; required.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;

class CCollectSprites : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSwapping = 6, kSolved = 10;
    static constexpr int kButtonMutex = 100, kCountedMutex = 200, kSwappedMutex = 201, kTurnedMutex = 202;
    static constexpr int kSwapMutex = 300, kBoardMutex = 666;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageRight = 3;

    CCollectSprites();
    ~CCollectSprites() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsToken(const TSpriteStates* sprite) {
        return sprite && sprite->mutex >= kCountedMutex && sprite->mutex <= kTurnedMutex;
    }
    static bool IsSwappable(const TSpriteStates* sprite) {
        return sprite && (sprite->mutex == kCountedMutex || sprite->mutex == kSwappedMutex);
    }
    // Every visible sprite with a "mutex" (not the board) under the point into m_vHits, topmost
    // first; the topmost.
    TSpriteStates* HitsUnderPointer(const engVector& point);
    // The tokens of the button's group showing an image up to 2 show `image`.
    void SetGroupImage(TSpriteStates* button, int image);
    // Every counted token of the group on its goal within 5 degrees of its angle (also none).
    bool IsGroupDone(int group);
    // Every counted token right (its image 3, else 1); the angle is not asked under "nocheckangles".
    bool CheckAllPieces();
    // The tokens of the button's two rings at its angles into m_pSwapFirst and m_pSwapSecond (the
    // last in the list wins; none: null); `wrap` brings the tokens' angles into [0, 2 pi) first.
    void FindSwapPair(const TSpriteStates& button, bool wrap);
    void StartFlight(const engVector& meeting);
    void StartTurn(TSpriteStates& button);
    void SwapAtOnce();
    // Both tokens of the swap a step toward their points; true once both are there.
    bool MoveSwapPair(const engVector& first, const engVector& second, float dt);
    void StepTurn(const TSpriteStates* pointed, float dt);
    void StepFlight(float dt);
    void PlayGroupDoneSounds();
    void RenderDebugOverlay();

    int m_nPhase = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pGroupButton = nullptr;
    TSpriteStates* m_pSwapButton = nullptr;
    BitmapFont* m_pDebugFont = nullptr;
    TSpriteStates* m_pSwapFirst = nullptr;
    TSpriteStates* m_pSwapSecond = nullptr;
    int m_nGroup = 0;
    std::vector<TSpriteStates*> m_vHits;
    bool m_bHoverSoundPlayed = false;
    int m_nSwapStep = 0;
};
