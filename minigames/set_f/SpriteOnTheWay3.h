// The sliding pieces (type 273): pieces ("mutex" 100) dragged with the button held slide along one
// axis ("paint" 1 across, other "paint" up and down) by at most "step" a frame, a move taken whole
// only where the piece's collision image (its fifth "States" image) overlaps no blocking sprite;
// linked pieces follow, exits let a piece leave the field and slide out, a grid snaps released
// pieces, layers forbid crossing a lower piece. Goals: every piece home, passed its target, near it,
// the key's path clear on the grid, or the layers clear. A skip plays the solution script. State:
// the pieces' positions.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CSpriteOnTheWay_3 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kKeyId = 100;
    static constexpr int kPhaseSkipPick = 4, kPhaseDragging = 3, kPhaseLeaving = 5, kPhaseSkipMove = 9,
                         kPhaseSnapping = 11;
    static constexpr int kImageLeft = 3;
    static constexpr size_t kCollisionImage = 4;
    static constexpr float kDefaultStep = 7.0f, kKeyNear = 30.0f, kNoGap = 1000.0f;
    static constexpr uint32_t kDebugRed = 0xFFFF0000;

    CSpriteOnTheWay_3();
    ~CSpriteOnTheWay_3() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Whether the piece's collision image at (x, y) overlaps no other blocking sprite.
    bool CanPlace(const TSpriteStates& piece, float x, float y);
    // The field-bounds and exit rule; an allowed move from beyond a side starts the slide out.
    bool CheckExit(const TSpriteStates& piece, float x, float y, bool startsLeaving);
    // The layered rules: the piece at (x, y) crosses no lower piece of another axis; no pair crosses.
    bool CheckLayer(const TSpriteStates& piece, float x, float y) const;
    bool LayersClear() const;
    bool CheckGoal();

    static bool Horizontal(const TSpriteStates& sprite) { return sprite.paint == 1; }
    // The half sizes: the hot spot of the collision image ((0, 0) without one).
    static engVector HalfSize(const TSpriteStates& sprite);
    static Sprite* CollisionImage(const TSpriteStates& sprite);

    std::vector<TSpriteStates*> m_vSprites;
    std::vector<std::vector<engVector>> m_vGrid;
    TSpriteStates* m_pActiveSprite = nullptr;
    TSpriteStates* m_pPointedSprite = nullptr;
    engVector m_vGrabPoint;
    SoundChannelHandle m_DragSound;
    int m_nSolutionStep = 0;
    bool m_bSkipping = false;
    bool m_bInputArmed = false;

private:
    bool WindowSet() const;
    bool GridVariant() const { return words.CheckButtonNeed; }
    bool Layered() const { return !words.back_translate_4.empty(); }
    float AutoSpeed() const;
    void BuildGrid();
    TSpriteStates* LinkedOf(const TSpriteStates& piece);
    void DragStep(const engVector& pointer);
    void Release();
    void StepSkip();
    void StopDragSound();
};
