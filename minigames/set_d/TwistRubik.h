// The slot rotation (type 288): a row of slots, each holding a value shown as a particle effect at
// the slot or, when "sprites" lists pieces, as a piece sprite. A click on a control object (a group
// of "params" named after it lists 1-based slots) rotates the values of its slots one place along
// the list, or swaps them in pairs under "SwapPair"; the change plays as two particle phases or a
// cross-fade of the pieces. Every slot holding its target value solves. Hovered objects light the
// highlights their group names; indicators light when their slot conditions hold. The skip lays the
// pieces out at the "Skip" end places. The state text is the slot values.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class Sprite;

class CTwistRubik : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kParticlesFirst = 3, kParticlesSecond = 4, kSpritesChange = 7,
                         kSpritesFade = 8, kFinished = 10, kSkipping = 11;
    static constexpr float kFadePerSecond = 500.0f;
    static constexpr float kPi = 3.1415927f;

    // One slot's piece in sprite mode.
    struct SpriteSlot {
        Sprite* current = nullptr;   // none: the slot shows nothing
        Sprite* incoming = nullptr;  // none: no change runs
        engVector at;
        float angle = 0.0f;          // radians
        float alpha = 255.0f;
        float targetAngle = 0.0f;    // radians, the skip's end angle
        engVector target;            // the skip's end place
    };

    ~CTwistRubik() override;
    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // Lights the indicators whose slot conditions hold, then answers whether every target holds.
    bool CheckSolved();
    // Rotates or swaps the values of the listed 1-based slots and remembers the changed slots.
    void MoveValues(const std::vector<std::string>& slots);
    bool SpriteMode() const { return !spritesGroup.actions.empty(); }

    std::vector<int> values;
    std::vector<int> changed;    // 0-based slots the current move changed
    std::vector<int> emitters;   // one per slot in particle mode, -1 where none was made
    std::vector<SpriteSlot> spriteSlots;
    bool stateLoaded = false;
    float timer = 0.0f;
    int backEmitter = -1;
    CWorldObject* clicked = nullptr;
    CWorldObject* lastHover = nullptr;
    std::vector<CWorldObject*> topObjects;
    TParam particles, particlesParam, particlesBetween, intersectObj, spritesGroup, indicators, skipGroup;
    bool swapPairs = false;

private:
    void DestroyEmitters();
    // An emitter of the name for `value` in `names`, started at slot i's place in its direction; -1
    // when there is no name or it cannot be made.
    int MakeEmitter(size_t slot, const std::vector<std::string>& names, int value);
    // Replaces the emitter at index i by one of the name for `value` in `names` (-1 for none).
    void PlaceEmitter(size_t slot, const std::vector<std::string>& names, int value);
    // The piece object of `value` (a puzzle object), or none.
    CWorldObject* Piece(int value) const;
    // The piece image of `value` at `slot`: its "mask_sprite" when the slot's mask value is it.
    Sprite* PieceImage(size_t slot, int value);
    void StepHover(CWorldObject* hover);
    void StepClick(const PointerFrame& pointer);
    void StepParticles(float dt);
    void StepFade(float dt);
    void StepSkip(float dt);
    void EndMove();
};
