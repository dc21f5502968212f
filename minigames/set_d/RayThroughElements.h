// The beam through movable elements (type 292): a beam from the "play" group's start passes the
// elements of "params" in order, each segment leaving an element toward the aim point of its
// current position; a click steps an element (and the elements linked to it) to its next position,
// bouncing between the ends of its list, and the beam is laid again. The beam stops at the first
// element not in its right position or standing where "help_desc" blocks it; every element right
// solves. With "sprite_change" the elements stay put and show their index as their state. The
// lose dialog's close lays the game out again keeping the positions. The segments are the beam
// object's picture stretched to their length. The state text is an empty integer list.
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
