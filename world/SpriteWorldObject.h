// The ordinary world object of a location or mini-game: its look is the sprites its current state
// names, blended with the over sprite under the pointer, crossfaded into the next state or between
// its two sprite states, with the found and scale effects, swap movies and sounds, fades of linked
// objects and the flip animations. Drawn through the display tree (DrawSelf) or directly (Render).
#pragma once
#include <memory>
#include <string>

#include "engine/media/Mesh.h"
#include "world/WorldObject.h"

// While set, no sprite object is hit by any point (ContainsPoint, the hover and click tests), so
// nothing reacts to the pointer. Mini-games set it while a press or a turn of theirs runs and clear
// it when it ends, at reset and when they go.
extern bool g_SuspendObjectHitTest;

// No kind derives from it: calls on the object itself bind without the virtual table.
class CSpriteWorldObject final : public CWorldObject {
public:
    explicit CSpriteWorldObject(CBaseGame* owner = nullptr);
    ~CSpriteWorldObject() override;

    bool ContainsPoint(const engVector& p) override;
    void ReleaseResources() override;
    void Render() override;
    void Update(float dt) override;
    void DrawSelf(const CRenderContext* ctx) override;
    void OnFound() override;
    bool InitFromDescription(THidingObjectDesc* desc) override;
    void StartScaleEffect() override;
    bool IsSpriteObject() override { return true; }
    void OnStateSwap(bool playSound) override;
    void ApplyVisibilityObjects() override;
    void IterateState(int target, bool silent) override;
    bool HasPendingSwap() override { return swapFrom || swapTo; }
    void ClearPendingSwap() override { swapFrom = swapTo = nullptr; }

    void IterateSwapGroup();
    void PlaySwapWrongSound();
    void RenderSwap(const CRenderContext* ctx);

    // The program's hovered object (chosen by the location logic) and the request to recompute the
    // cached cursor-over-interface answers (set by the interface, cleared by the next draw).
    static CWorldObject*& HoveredObject();
    static bool& CursorTestRequested();
    // The developer highlight switch.
    static bool& DeveloperHighlight();
    // Set while the program draws games with their own alpha (the mini window shows): objects
    // drawn directly take their owner game's alpha.
    static bool& GamesDrawOwnAlpha();
    // Read by every frame update and draw, kept together.
    float hoverLevel = 0;
    float previousHoverLevel = 0;
    float swapDelay = 0;
    float swapAlpha = 255;
    int flipAnimation = -1;
    // The emitter of the state's "particle_on_mouse" (-1 none).
    int mouseEmitter = -1;
    bool hoverTweensOn = false;
    bool swapGroupCheckPending = false;
    bool cursorOverInterface = false;
    bool forcedHover = false;
    bool shownSide = true;
    bool requestedSide = true;
    engVector swapOffset;
    Sprite* swapFrom = nullptr;
    Sprite* swapTo = nullptr;
    IMoviePlayer* swapMovie = nullptr;
    // The distortion mesh of a "discord" state, drawn in place of the plain sprite.
    std::unique_ptr<CMeshImpl> mesh;

    // One-frame request of mini-games: the next direct draw shows the description's own sprite.
    bool alternateLookRequested = false;
    int imageAnimation = -1;
    int shirtAnimation = -1;
    engVector previousAnchor;
    engVector currentAnchor;
    // Counts the over sounds played (one per hover).
    int overSoundsPlayed = 0;

private:
    // Asks for the cache lines of the fields below and of the current state's run-time record (as
    // last looked up) that every frame reads. A hint: it never faults, also for a stale record.
    // Forced inline: the compiler takes a function that only prefetches for one without effect and
    // drops its calls.
    [[gnu::always_inline]] void PrefetchFrameFields() const {
        __builtin_prefetch(&hoverLevel);
        __builtin_prefetch(&swapFrom);
        const char* rt = reinterpret_cast<const char*>(lookUpView.rt);
        if (!rt) return;  // no record looked up yet (offsets from a null pointer are undefined)
        __builtin_prefetch(rt);
        __builtin_prefetch(rt + 64);
        __builtin_prefetch(rt + 128);
        __builtin_prefetch(rt + 167);
    }
    bool ContainsPointOf(const engVector& p, const StateView& view);
    // An object without an effect, an emitter of its own, a flip, a click sound, a mesh or a mouse
    // particle has nothing to do here (one test in place of the walk of AdvanceEffects).
    void UpdateEffects(float dt, const StateView& view) {
        const TStateHidingObjDesc* st = view.st;
        const bool stateQuiet =
            !st || (st->click_sprite_sound.empty() && !st->discord && st->particle_on_mouse.empty());
        const bool quiet = (effectMode == 0) & (ownEmitter == -1) & (requestedSide == shownSide) &
                           (flipAnimation == -1) & (mouseEmitter == -1) & stateQuiet;
        if (!quiet) AdvanceEffects(dt, view);
    }
    void AdvanceEffects(float dt, const StateView& view);
    void UpdateFlip(float dt);
    void UpdateMouseParticle(float dt, const StateView& view);
    void UpdateMesh(float dt, const StateView& view);
    void TakeMeshSprite(Sprite* sprite);
    // Through the display tree (a context) the emitter is drawn through the node's transform;
    // directly, from the point `at` where the object is drawn.
    void DrawMouseParticle(const StateView& view, const CRenderContext* ctx, const engVector& at);
    void DrawStaticTexts(const StateView& view, const CRenderContext* ctx, const engVector& base);
    engVector StaticTextBase(float scale);
    uint8_t DrawAlpha();
    // Where the swap slide ends: the state's offset while the second sprite state shows.
    engVector SwapOffsetTarget(const StateView& view) const {
        return (m_bGeneralState || !view.st) ? engVector() : view.st->swap_sprite_pos_offset;
    }
    // After the swap delay: a quiet object (no crossfade, movie or group check pending, the fade
    // done and the slide at its place) has nothing to advance; every step of AdvanceSwap would
    // leave it as it is.
    void UpdateSwap(float dt, const StateView& view) {
        swapDelay -= dt;
        if (swapDelay > 0.0f) return;
        const engVector target = SwapOffsetTarget(view);
        const bool quiet = !swapFrom & !swapTo & !swapMovie & !handedOverMovie & !swapGroupCheckPending &
                           (swapAlpha == 0.0f) & (swapOffset.x == target.x) & (swapOffset.y == target.y);
        if (!quiet) AdvanceSwap(dt, view, target);
    }
    // `target`: SwapOffsetTarget(view), as the quiet test worked it out.
    void AdvanceSwap(float dt, const StateView& view, const engVector& target);
    void UpdateVisibilityFade(float dt) {
        if (visibilityFade != 0) AdvanceVisibilityFade(dt);
    }
    void AdvanceVisibilityFade(float dt);
    // The hover test of both draws; through the tree a movie that blocks the screen also takes the
    // pointer.
    bool HoverTest(const StateView& view, bool throughTree);
    void UpdateHoverLevel(bool hovered, bool dragZero, const StateView& view);
    void PlayOverLoopSound(const StateView& view);
    bool ShowsClickFlash();
    bool IsOfActiveGame();
    void DrawDeveloperHighlight(Sprite* sprite, Sprite* mask, const engVector& at, float scale);
    void DrawMeshHighlight(const Sprite* hot, const engVector& at, float scale);
    void RemoveFromInactiveGames();
    void GiveListEntryTemplateFont();
    void AddSwapNotebookPage(TStateHidingObjDesc& st);
    void StartFoundFlight(CBaseGame* game, Sprite* sprite, const std::string& particle);
    static engVector GameListEntryPoint(const std::string& type);
    void DestroySwapMovie();
};

// Registers the sprite object as world-object kind 0.
void RegisterSpriteWorldObjectKind();
