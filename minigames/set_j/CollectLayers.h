// A picture assembled layer by layer (type 106). The records of one "sequence" form a layer (0:
// scenery, always drawn); two pieces ("mutex" not 0) of the current layer clicked one after the other
// trade places when their "paint" allows it. Once every record of the layer stands on its
// "need_position" ("accept_good_state" ones need not), the layer's movies play and the next number
// becomes the layer; past the last the game is solved. Options: a reshuffle when a swap puts neither
// piece home ("CheckButtonNeed"), a skip flight home ("show_skip") and a hint of the game's own
// ("color_cast"). The state text holds the layer's number.
// Data keys of CCollectLayers:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). Every piece's
//     move.
//     "user_sound1": sound name; default none. Played while the pointer is over a piece.
//     "CheckButtonNeed": flag 0/1; default 0. Set: a swap that puts neither piece home reshuffles the layer.
//     "show_skip": flag 0/1; default 0. Set: the skip flies the pieces home.
//     "color_cast": text; default empty. Not empty: the game runs its own hint.
//     "type_no_demo": flag 0/1; default 0. Set: the two picked pieces are drawn under the others.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the scenery is drawn again above the layer.
//     "spec_obj_matrix": text; default empty. Not empty: the field is not clipped.
//   every sprite record:
//     "sequence": whole number; default 0 (scenery, always drawn). Its layer, played from 1 upward.
//     "mutex": whole number; default 0 (fixed, never picked). Not 0: a piece.
//     "paint": whole number; default 0 (swaps with any). Its swap group.
//     "need_position": x,y point; required: its target.
//     "accept_good_state": flag 0/1; default 0. Set: it need not be on its target.
//     "States": sprite names; required: image 1 off its target, 2 under the pointer, 3 picked, 4 on target.
//     "movie": movie name; default none. Drawn while its layer is current, played once it is complete.
//     "render_up": flag 0/1; default 0. Set: drawn above the interface.
//     "press_sound": sound name; default none. Clicked. "move_sound": while it glides.
//   Worked example: demo/generator/study_collect_layers.cpp; tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CCollectLayers : public SetTemplateGame {
public:
    static constexpr int kStateIdle = 0, kStateSwap = 7, kStateLayerDone = 8, kStateShuffle = 9, kStateSkip = 11;
    static constexpr int kImageOff = 1, kImageHover = 2, kImagePicked = 3, kImageHome = 4;
    static constexpr int kMostShuffleDraws = 100;

    CCollectLayers();
    ~CCollectLayers() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    bool HandlesHintItself() override { return m_bOwnHint; }
    void UpdateHint(HintSearchResult* result) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The topmost record of the current layer under the point (records of "mutex" 0 too).
    TSpriteStates* PickLayerPieceAt(const engVector& point);
    // True only when the current layer has no records; a layer in place moves the game to state 8.
    bool CheckLayer();
    // Sends the layer's pieces, within each "paint", to other pieces' places (at most 100 draws a
    // piece; then the place drawn last).
    void ShuffleLayer();
    // The first piece off its target, or null.
    TSpriteStates* FirstMisplacedPiece();

    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    int m_nGameState = kStateIdle;
    float m_fSwapSpeed = 1.0f;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::map<int, std::vector<TSpriteStates*>> m_mapLayers;
    int m_nLayer = 1;
    bool m_bOwnHint = false;
    CBaseGui* m_pSkipButton = nullptr;

private:
    std::vector<TSpriteStates*>* CurrentLayer();
    bool IsPicked(const TSpriteStates* sprite) const { return sprite && (sprite == m_pSwapSprite1 || sprite == m_pSwapSprite2); }
    // One step toward the target; true while it still moves.
    bool Glide(TSpriteStates& sprite, const engVector& target, float dt);
    void Pick(TSpriteStates& piece);
    void StepSwap(float dt);
    void StepLayerMovies(float dt);
    void StepShuffle(float dt);
    void StepSkip(float dt);
    void FirstLayer();
    bool ClipField();
    void DrawRecord(const TSpriteStates& sprite, bool turned);
    void DrawScenery(bool up);
    void DrawLayer(bool up);
};
