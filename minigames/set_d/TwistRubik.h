// The slot rotation (type 288): a row of slots, each holding a value shown as a particle effect at
// the slot or, when "sprites" lists pieces, as a piece sprite. A click on a control object (a group
// of "params" named after it lists 1-based slots) rotates the values of its slots one place along
// the list, or swaps them in pairs under "SwapPair"; the change plays as two particle phases or a
// cross-fade of the pieces. Every slot holding its target value solves. Hovered objects light the
// highlights their group names; indicators light when their slot conditions hold. The skip lays the
// pieces out at the "Skip" end places. The state text is the slot values.
// Data keys of CTwistRubik:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params2", group "particles":
//     "value": whole number, the slots; default 0 (none).
//     "actions": list of particle effect names, one per value (value v shows name v, from 1); default empty.
//     "actions2": list of whole numbers, the start value of each slot (taken only with one per slot); default
//     empty.
//     "actions3": list of whole numbers, the target value of each slot; required. The game is won when every
//     slot holds its own.
//   the behaviour file, list "params2", group "particles_param":
//     "actions": list of numbers per slot; default empty. The emitter's direction (particle mode) or the
//     piece's angle in degrees (sprite mode).
//     "actions2": list of texts "x|y" per slot, its place; default empty (0,0).
//   the behaviour file, list "params2", group "particles_between":
//     "actions", "actions2": lists of particle effect names per value; default empty. The first and the
//     second phase of a change.
//     "vec_val1": x,y pair, the seconds of the first (x) and the second (y) phase; default 0,0.
//   the behaviour file, list "params2", group "intersect_obj":
//     "actions": list of object names, the highlights the hover groups name (from 1); default empty.
//     "actions2": list of object names drawn again above the slots; default empty.
//   the behaviour file, list "params2", group "sprites":
//     "actions": list of object names, the piece of each value (value v the name v); default empty (the
//     particle mode).
//     "actions2": list of whole numbers, the start value of each slot in the sprite mode; default empty.
//     "actions3": list of whole numbers; default empty. Per slot the value for which the piece shows
//     its "mask_sprite" image.
//   the behaviour file, list "params2", group "back_particle":
//     "value": particle effect name of the background; default none.
//     "vec_val1": x,y pair, its place; default 0,0.
//   the behaviour file, list "params2", group "SwapPair":
//     "value": text; default empty (a control turns its slots' values one place round). Any text: it swaps
//     them in pairs.
//   the behaviour file, list "params3", group "indicators":
//     "value": whole number, the indicator objects; default 0.
//     "actions": list of object names, the indicators; default empty.
//     "actions2": list of texts; default empty. Only whether it is empty counts.
//   the behaviour file, list "params3", group "Skip":
//     "value": number, the glide speed of the skip's end picture; default 0.
//     "value2": number, its turn speed; default 0.
//     "actions2": list of numbers per slot, its end angle in degrees; default empty.
//     "points": list of x,y pairs per slot, its end place; default empty.
//   the behaviour file, list "params", a group named after each object:
//     "actions": list of whole numbers; default empty. On a control: the slots (from 1) a click moves. On a
//     hover target: the "intersect_obj" highlights it lights.
//   each indicator object's current state, list "additional_params":
//     "parameter", "value": whole numbers; default none. A slot number from 0 and the value it must hold for
//     the indicator to light.
//   Worked example: demo/generator/library_slot_rotation.cpp; tests/minigames/harness/fixtures/TwistRubikFixture.h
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
