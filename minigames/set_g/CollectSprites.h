// Rings turned and swapped (type 229): a group button ("mutex" 100) turns the tokens of its group
// ("paint" = id - 100; "mutex" 200 counted, 201 and 202 not) a quarter turn, or each by its own
// step in the alternative mode; a swap button ("mutex" 300) exchanges the two rings' tokens that
// stand at its angles, at once or in a flight. Every counted token on its goal at its angle solves.
// The state text keeps every sprite's position and then ("paint", angle).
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
