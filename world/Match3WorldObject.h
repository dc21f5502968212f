// A piece of a match-3 board: an animated world object whose named animation modes become
// numbered modes (base looks, blocked looks, idle, hover, selection, fall, acceptance). The board
// sets its mode and variant; the piece picks both layers' animations, plays counter sounds,
// returns to its base mode after one-shot modes, shows idle variants now and then, zooms while
// hovered, runs a selection and a teleport emitter and can draw itself cut while it slides in.
#pragma once
#include <map>
#include <string>

#include "world/AnimWorldObject.h"

class CMatch3WorldObject : public CAnimWorldObject {
public:
    enum Mode {
        ModeBaseDefault = 0,
        ModeBaseBlock = 1,
        ModeBaseBlockNoImage = 2,
        ModeIdle = 3,
        ModeOver = 4,
        ModeFall = 5,
        ModeOverArtefact = 6,
        ModeSelected = 7,
        ModeBlocked = 8,
        ModeBlockedFree = 9,
        ModeBlockedNoImage = 10,
        ModeBlockedNoImageFree = 11,
        ModeAccepted = 12,
    };
    static constexpr float kHoverScale = 1.1f;

    explicit CMatch3WorldObject(CBaseGame* owner = nullptr);
    ~CMatch3WorldObject() override;

    void Render() override;
    // The board draws its pieces itself (Render), so the display tree leaves them alone.
    void DrawSelf(const CRenderContext*) override {}
    void Update(float dt) override;
    bool InitFromDescription(THidingObjectDesc* desc) override;
    void StartParticle() override;
    // Arms the selection emitter with the delay (seconds).
    void SetKindParameter(float delay) override;
    bool CanAdvanceFirst() override { return !firstFinished; }
    float GetDrawScale() override;
    void BuildAnimations() override;
    void ReleaseAnimations() override;

    // The mode number of a mode name; -1 for a name that is no mode.
    static int ModeFromName(const std::string& name);
    void SetMode(int mode, int index = 0, bool keepSecond = false, bool silent = false);
    // Makes `mode` the current mode and answers the instance at the index of its first or second
    // list (the last one past the end); -1 when the mode has no entry or the list is empty.
    int GetModeAnimation(int mode, int index, bool second);
    void RollIdleTime();
    void ClearOver() { hovered = false; }
    // Draws the piece with fx percent of each frame's width (direction x beyond 0.01 in size) and fy
    // percent of its height (direction y) left out on the side that is still outside the board:
    // moving right or down shows the leading right or bottom part. Every rectangle is as it was
    // afterwards; nothing is drawn without a first animation.
    void DrawClipped(float fx, float fy, const engVector& direction);

    int CurrentMode() const { return currentMode; }
    bool IsHovered() const { return hovered; }
    bool AcceptedSeen() const { return acceptedSeen; }
    bool IdleVariant() const { return idleVariant; }
    float HoverScale() const { return hoverScale; }
    int TeleportEmitter() const { return teleportEmitter; }

    // Set by the board.
    float idleMinimum = 0, idleMaximum = 0;
    bool deferDraw = false;
    bool forceDraw = false;
    bool drawSelectionEmitter = true;
    bool drawnOnce = false;
    int selectionEmitter = -1;  // made by the board, owned by the piece
    engVector selectionOffset;
    // The board's values on its piece.
    int colour = -1;                     // its type's position in the description's "random_objects"; -1 none
    int specialBonusEmitter = -1;        // its special-bonus particle, made by the board, owned by the piece
    float specialBonusStartTimer = 0;    // seconds until that particle starts
    bool collectionItem = false;         // its removal tries the collection award
    bool held = false;                   // held in place for the fall planner (it links a wrapped copy)
    bool outOfFindSweep = false;         // never reported found for standing on another piece

private:
    // The animation of a layer for the mode by the mode table; `keep` when the mode leaves it as it is.
    int LayerForMode(int mode, bool second, bool* keep);
    // The mode declares a first-layer animation.
    bool HasFirstLayer(int mode) const;
    void PlayCounterSound(const char* name);
    void ReturnToBase();

    bool selectionArmed = false;
    bool idleVariant = false;
    float idleTimer = 0;
    int baseMode = ModeIdle;
    bool acceptedSeen = false;
    int variantIndex = 0;
    bool hovered = false;
    bool firstFinished = false, secondFinished = false;
    float hoverScale = 0;
    float selectionDelay = 0;
    std::map<int, LayerIds> modes;
    int currentMode = ModeIdle;
    int teleportEmitter = -1;
};

// Registers the match-3 piece as world-object kind 2.
void RegisterMatch3WorldObjectKind();
