// The beam through movable elements (type 292): a beam from the "play" group's start passes the
// elements of "params" in order, each segment leaving an element toward the aim point of its
// current position; a click steps an element (and the elements linked to it) to its next position,
// bouncing between the ends of its list, and the beam is laid again. The beam stops at the first
// element not in its right position or standing where "help_desc" blocks it; every element right
// solves. With "sprite_change" the elements stay put and show their index as their state. The
// lose dialog's close lays the game out again keeping the positions. The segments are the beam
// object's picture stretched to their length. The state text is an empty integer list.
// Data keys of CInstallRay:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", one group per element in beam order:
//     "name": object name, the element; required.
//     "value": whole number, its start position index; default 0.
//     "value2": whole number, its right position index (compared as text with the current one); required. The
//     game is won when every element is at its own.
//     "actions": list of texts "x|y", its positions by index; required (an element with none does not move).
//     "actions2": list of whole numbers; default empty (500). The first is the move time in ms.
//     "actions3": list of object names, elements that step with it; default empty.
//     "vec_val1": x,y pair, the start of the beam leaving it; default 0,0.
//     "vec_val2", "vec_val3", "vec_val4": x,y pairs, that beam's aim point at position 0, 1 and 2; default
//     0,0.
//     A click moves the element to its next position, back and forth along the list.
//   the behaviour file, list "params2", group "play":
//     "value2": object name of the beam, whose picture draws every segment; required (no beam otherwise).
//     "vec_val1": x,y pair, the beam's start; default 0,0.
//     "vec_val2": x,y pair, its first aim point; default 0,0.
//     "vec_val3": x,y pair, its aim while the first element is not right; default 0,0 (the first aim).
//   the behaviour file, list "params2", group "sprite_change":
//     "value": text; default empty. Any text: elements do not move, their index shows as their state.
//   the behaviour file, list "params2", group "sounds":
//     "value", "value3", "value4", "value5": sound names of a click; default none. The solve, the restart
//     after the lose dialog and an element turning on.
//     "actions": list of sound names; default empty. The first is looped as the background.
//   the behaviour file, list "params2", group "help_desc":
//     "actions": list of element names; default empty.
//     "actions2": list of texts "a|b|c", for each the position indices at which it blocks the beam; default
//     empty.
//   the behaviour file, list "params2", group "lose_dialog":
//     "value": dialog name of the game screen; default none.
//   Worked example: tests/minigames/harness/fixtures/RayThroughElementsFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Sprite;

class CInstallRay : public SetMiniGame {
public:
    static constexpr int kIdle = 0, kMoving = 3, kRebuild = 5, kSolved = 9;
    static constexpr int kDefaultMoveMs = 500;
    static constexpr float kPi = 3.1415927f;

    struct Segment {
        Sprite* sprite = nullptr;
        float x = 0, y = 0, rotation = 0, length = 0;
    };

    ~CInstallRay() override;
    void ResolveObjects() override;
    void InitGame() override;
    void InitGameAgain() override {}
    void UpdateGame(float dt) override;
    void OnSkip() override { solved = true; }
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The index the element steps to, its direction turned at the ends of its list; an element of
    // one position (or none) keeps index 0.
    static int NextIndex(TParam& element);
    // Lays the beam; true when every element stands right.
    bool BuildRay();
    // The lose dialog's close: the restart sound and the set-up again, the positions kept.
    void RestartKeepingPositions();

    TParam play, spriteChange, sounds;
    std::vector<TParam> elements;
    std::vector<Segment> segments;
    std::vector<CWorldObject*> moving;
    CWorldObject* clickedObject = nullptr;
    bool keepPositions = false;
    SoundChannelHandle backgroundLoop;
    CBaseGui* loseDialogHeld = nullptr;

private:
    bool SpriteChangeMode() const { return !spriteChange.value.empty(); }
    void StartBackgroundLoop();
    void StepElement(TParam& element, CWorldObject* object);
    void PlayNamed(const std::string& name, const char* label, bool unlessPlaying);
    static Segment SegmentOf(Sprite* sprite, const engVector& from, const engVector& d);
};
