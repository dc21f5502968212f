// Towers of discs on axes (type 111): a release takes the top disc of an axis, it follows the pointer,
// and the next release lays it on the axis under it when the size rule allows (else it goes back).
// Won when every disc lies on its axis ("need_state"), or in the order mode when every axis holds its
// "floats" bottom first. An optional move limit with a counter and an out-of-moves dialog; a skip
// that glides every piece to "need_position2". The state text lists every stack bottom first.
// Data keys of CHanoiTower:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: the order mode (every axis must hold its "floats").
//     "type_no_demo": flag 0/1; default 0. Set: the offset layout (discs placed by their "Points") and the layered
//     drawing ("mutex" 777 drawn first).
//     "back_fx": text; default empty. Not empty: the layered drawing draws every sprite once more on top.
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip glides every piece to
//     its "need_position2" and then completes the game.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the move limit.
//     "words": whole number as text, the moves allowed under the limit; default 0.
//     "matrix_fill": font name of the moves counter; default none (no counter shown).
//     "steam_position": x,y point, where the moves counter is drawn; default 0,0.
//     "trap_anim": dialog name of the game screen's layout, opened when the moves run out; default none (the game
//     starts again).
//   each axis ("mutex" above 500; 777 is also an axis):
//     "vector_int": list of whole numbers, the "mutex" of the discs starting on it, bottom first; default empty. Its
//     length is the number of discs the axis holds when complete.
//     "position": x,y point; its x is the centre line of the stack; default 0,0.
//     "min_height": number, y of the base of the stack; default 0.
//     "floats": list of numbers, the "mutex" of the discs that end on it, bottom first (order mode); default empty.
//     "user_sound3": sound name; default none. The axis becomes complete.
//   each disc ("mutex" 1 to 499, its identity):
//     "need_state": whole number, the "mutex" of the axis it belongs on; default 0 (no axis: never placed).
//     "paint": whole number, the size rank; default 0. A disc rests only on one of equal or larger "paint".
//     "Points": list of x,y points; default empty. The disc's offset at each level of a stack from the bottom (offset
//     layout only): x added to the centred x, y its height above "min_height".
//     "press_sound": sound name; default none. The disc picked up.
//     "user_sound1": sound name; default none. The disc put down or sent back.
//   every sprite:
//     "need_position2": x,y point, the target of the skip's glide; default 0,0 (0,0 or 9999,9999: none).
//     "speed": number, the glide's speed (1 = 333 units a second); default 1.
//     "States": sprite names; required: image 0 is drawn, the others are the looks 1 normal, 2 hovered, 3 carried, 4
//     complete axis.
//   Worked example: demo/generator/kitchen_towers.cpp; tests/minigames/harness/fixtures/SetITowerFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;
struct TSpriteStates;

class CHanoiTower : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kCarrying = 1, kSolving = 9;
    static constexpr int kLastDisc = 499, kAxisAbove = 500, kBackAxis = 777;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookCarried = 3, kLookComplete = 4;

    ~CHanoiTower() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsDisc(const TSpriteStates* sprite);
    static bool IsAxis(const TSpriteStates* sprite);
    // While waiting the top disc of an axis under the point, while carrying the axis under it.
    TSpriteStates* PickAt(const engVector& point);
    void SetSpriteLook(TSpriteStates* sprite, int look);
    // The move rule: the axis that takes the disc at the point, or null.
    TSpriteStates* FindDropAxis(TSpriteStates* disc, const engVector& point);
    bool CheckSolved(bool playSounds);
    void LayoutStacks();
    void OnMovesExhausted();
    bool OffsetLayout() const { return words.type_no_demo; }
    bool MoveLimitOn() const { return words.blink_mg_objects_particle; }

    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kWaiting;
    // Every axis by its "mutex": its discs bottom first.
    std::map<int, std::vector<TSpriteStates*>> m_mapAxes;
    TSpriteStates* m_pTargetAxis = nullptr;
    int m_nSourceAxis = -1;
    engVector m_vLastMouse;
    int m_nMovesLeft = 0;
    BitmapFont* m_pMovesFont = nullptr;
    CBaseGui* m_pNoMovesDialog = nullptr;

private:
    // Places the disc as the k-th (from 0) of the axis on top of `below` (null: the base).
    void PlaceOnStack(TSpriteStates& disc, const TSpriteStates& axis, const TSpriteStates* below, size_t level);
    void StepCarrying(const engVector& pointer, bool released);
    void Drop(TSpriteStates& disc);
    void StepSolving(float dt);
    // The key of the last axis (in key order) whose list holds the disc; -1 none.
    int AxisHolding(const TSpriteStates* disc) const;
    void DrawShown(const TSpriteStates& sprite, uint32_t colour) const;
};
