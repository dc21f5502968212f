// Pieces placed on cells, then swapped until their angles are right (type 155). Layer 1 ("sequence"
// 1): a click picks a piece up, a second click drops it; it snaps onto a free cell ("mutex" 1000)
// within its "min_length" whose "vector_int" lists its "mutex", taking the cell's "need_angle", and
// else flies home at its "speed". Once every layer-1 piece has left its start, layer 2 takes the
// layer-1 places and angles by "mutex", and two clicked pieces of one "paint" exchange places and
// angles; solved when every layer-2 piece stands within 0.1 rad of its "need_angle" (degrees).
// Sounds "press_sound", "user_sound_place" (twice on a snap), "move_sound", "sound_win". The state
// text is (layer, 0), (0, 0), then per sprite its place and (angle, 0).
// Data keys of CCollectLayers3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The game solved.
//   every sprite record ("mutex" 1000 a cell, any other but 0 a piece, 0 drawn only):
//     "sequence": whole number; default 0 (outside the layers: drawn, never played). Its layer, 1 or 2.
//     "first_angle": whole number, degrees; default 0. Its angle at the start.
//     "movie": movie name; default none. Drawn with it.
//   each cell ("mutex" 1000):
//     "vector_int": list of "mutex" values; required: the pieces that fit it.
//     "need_angle": whole number, degrees; default 0. The angle a piece takes on it.
//   each piece of layer 1:
//     "min_length": number, pixels; default 0 (never snaps). How near a cell a drop snaps onto it.
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1. Its flight home.
//     "press_sound": sound name; default none. Clicked.
//     "user_sound_place": sound name; default none. Dropped, and home again.
//   each piece of layer 2 (it takes the place and angle of the layer-1 piece of its "mutex"):
//     "paint": whole number; default 0. Its swap group: only pieces of one group exchange.
//     "need_angle": whole number, degrees; required: its angle for the solution (within 0.1 rad).
//     "move_sound": sound name; default none. A swap.
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectLayers3 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCarrying = 1, kFlyingBack = 6, kSwapping = 7, kSolved = 10;
    static constexpr int kCellMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageClicked = 3;
    static constexpr float kAngleTolerance = 0.1f;

    ~CCollectLayers3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // The layer is taken only when the description has it.
    bool LoadState(const char* text) override;

    // The sprite of the current layer under the point, the layer's list searched from its end, the
    // point turned into each sprite's frame about its "position".
    TSpriteStates* LayerSpriteAt(const engVector& mouse);
    // Layer 1 done moves the game to layer 2 (false); layer 2 done answers true.
    bool CheckLayer();
    const std::vector<TSpriteStates*>& CurrentLayer() const;

    int m_iState = kWaiting;
    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    TSpriteStates* m_pPressSprite = nullptr;
    engVector m_vGrabOffset;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::map<int, std::vector<TSpriteStates*>> m_Layers;
    int m_iCurrentLayer = 1;

private:
    void Click(TSpriteStates* sprite, const engVector& mouse);
    void Drop();
    void EndMove();
    void Swap();
};
