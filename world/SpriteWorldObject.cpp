// The sprite world object's life, hit test, frame update (effects, flips, the crossfade and slide,
// visibility fades), state iteration, the swap between its two sprite states, swap groups,
// visibility objects and the found and scale effects; and the image queries of CWorldObject that
// live with the sprite kind.
#include "world/SpriteWorldObject.h"

#include "game/FindObject.h"

#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/media/Mesh.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "game/BaseGame.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "flow/GameScreenLookups.h"
#include "world/CurveFly.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "world/WorldObjectRegistry.h"
#include "flow/GameControlCenter.h"
#include "flow/NotepadIndicator.h"
#include "flow/PlayHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "world/MovieManager.h"
#include "world/ObjectLoading.h"
#include "world/SharedSprites.h"
#include "world/WorldObjectLinks.h"

namespace {

// Pixels of the alpha threshold of the hit tests (0..1).
constexpr float kSpriteHitThreshold = 0.1f;

CWorldObject* MakeSpriteWorldObject(CBaseGame* owner) { return new CSpriteWorldObject(owner); }

bool SpriteHasTexture(const Sprite* sprite) { return sprite && sprite->GetTexture(); }

}  // namespace

// ---- the image queries of CWorldObject ----

Sprite* CWorldObject::GetActiveSpriteState() { return GetActiveSpriteStateOf(LookUpState()); }

Sprite* CWorldObject::GetActiveSpriteStateOf(const StateView& v) {
    const TStateRuntime* rt = v.rt;
    if (!description || !rt) return nullptr;
    if (drawDescriptionSprite && descRuntime && SpriteHasTexture(descRuntime->sprite)) return descRuntime->sprite;
    if ((rt->actionType == ActionSwapSpriteStates || rt->actionType == ActionSwapSpriteStatesAuto) &&
        !m_bGeneralState) {
        if (rt->secondMaskSprite) return rt->secondMaskSprite;
        if (rt->secondSprite) return rt->secondSprite;
    }
    if (SpriteHasTexture(rt->maskSprite)) return rt->maskSprite;
    return rt->sprite;
}

Sprite* CWorldObject::GetOverSprite() { return GetOverSpriteOf(LookUpState()); }

Sprite* CWorldObject::GetMaskSprite() {
    const TStateRuntime* rt = GetCurrentStateRuntime();
    return rt ? rt->maskSprite : nullptr;
}

void CWorldObject::GetOverSound(std::string& out) {
    const TStateHidingObjDesc* st = GetCurrentState();
    out = st ? st->over_sprite_sound : std::string();
}

Sprite* CWorldObject::GetDragObjectSprite() {
    if (!description) return nullptr;
    if (beingDragged) {
        const std::string name = GetDragSpriteName();
        if (CWorldObject* other = name.empty() ? nullptr : WorldObjectLinks::FindObjectInAnyGame(name))
            return other->GetCurrentSprite(nullptr);
    }
    if (drawDescriptionSprite && descRuntime && SpriteHasTexture(descRuntime->sprite)) return descRuntime->sprite;
    const TStateRuntime* rt = GetCurrentStateRuntime();
    return rt ? rt->sprite : nullptr;
}

bool CWorldObject::IsHighlightable() {
    const TStateRuntime* rt = GetCurrentStateRuntime();
    if (!rt) return false;
    const int action = rt->actionType;
    if (action < 0 || action == 7 || action == 13 || action == 14) {
        CBaseGame* game = WorldObjectLinks::MainGame();
        return game && WorldObjectLinks::NamesToFindHold(game, GetName());
    }
    return true;
}

engVector CWorldObject::GetMaskPos() { return GetMaskPosOf(LookUpState()); }

// ---- the sprite object ----

CSpriteWorldObject::CSpriteWorldObject(CBaseGame* owner) : CWorldObject(owner) {}

CSpriteWorldObject::~CSpriteWorldObject() {
    if (IAnimationService* animations = GetMediaServices().animations) {
        animations->ReleaseAnimation(imageAnimation, true);
        animations->ReleaseAnimation(shirtAnimation, true);
    }
    if (HoveredObject() == this) HoveredObject() = nullptr;
    if (!released) ReleaseResources();
}

// One program-wide value: the object the location logic chose under the cursor.
CWorldObject*& CSpriteWorldObject::HoveredObject() { return CFindObject::HoveredObject(); }

bool& CSpriteWorldObject::CursorTestRequested() {
    static bool requested = true;
    return requested;
}

bool& CSpriteWorldObject::GamesDrawOwnAlpha() {
    static bool on = false;
    return on;
}

bool& CSpriteWorldObject::DeveloperHighlight() {
    static bool on = false;
    return on;
}

bool CSpriteWorldObject::ContainsPoint(const engVector& p) { return ContainsPointOf(p, LookUpState()); }

bool g_SuspendObjectHitTest = false;

bool CSpriteWorldObject::ContainsPointOf(const engVector& p, const StateView& v) {
    if (g_SuspendObjectHitTest || !IsVisible() || !hitTest) return false;
    Sprite* hit = GetActiveSpriteStateOf(v);
    if (!hit) return false;
    engVector local = ScreenToLocal(p);
    const engVector maskPos = GetMaskPosOf(v);
    local.x -= maskPos.x;
    local.y -= maskPos.y;
    const TStateRuntime* rt = v.rt;
    Sprite* tested = (rt && !m_bGeneralState && rt->secondMaskSprite) ? rt->secondMaskSprite : hit;
    // Local coordinates count from the sprite's hot spot; the texture region starts at its corner.
    // The first mask answers with the hot spot the state keeps for it.
    const bool firstMask = rt && tested == rt->maskSprite;
    const float hotX = firstMask ? rt->maskHotX : tested->hotX, hotY = firstMask ? rt->maskHotY : tested->hotY;
    const engVector texel{local.x + hotX + tested->texX, local.y + hotY + tested->texY};
    if (tested != hit) return TestSpritePixelHit(tested, texel, 0.0f, kSpriteHitThreshold, false, 0, 0);
    if (SpriteTexelOutsideRegion(*hit, texel)) return false;
    return TestSpritePixelHitInRect(hit, texel, 0.0f, kSpriteHitThreshold, false, 0, 0);
}

void CSpriteWorldObject::DestroySwapMovie() {
    if (swapMovie)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(swapMovie);
    swapMovie = nullptr;
}

void CSpriteWorldObject::ReleaseResources() {
    DestroySwapMovie();
    // The last holder of the description's companion gives its shared sprites back.
    if (descRuntime && descRuntime.use_count() == 1 && description) {
        ReleaseCachedSprite(description->sprite, descRuntime->sprite);
        for (size_t i = 0; i < description->states.size() && i < descRuntime->states.size(); ++i) {
            const TStateHidingObjDesc& st = description->states[i];
            TStateRuntime& rt = descRuntime->states[i];
            ReleaseCachedSprite(st.sprite, rt.sprite);
            ReleaseCachedSprite(st.over_sprite, rt.overSprite);
            ReleaseCachedSprite(st.press_sprite, rt.pressSprite);
            ReleaseCachedSprite(st.sprite_second_state, rt.secondSprite);
            ReleaseCachedSprite(st.over_sprite_second_state, rt.overSecondSprite);
            ReleaseCachedSprite(st.mask_sprite, rt.maskSprite);
            ReleaseCachedSprite(st.mask_sprite_second_state, rt.secondMaskSprite);
            ReleaseCachedSprite(st.sprite_effect, rt.effectSprite);
        }
    }
    swapFrom = swapTo = nullptr;
    if (IParticleService* particles = GetMediaServices().particles; particles && mouseEmitter != -1)
        particles->DestroyEmitter(mouseEmitter);
    CWorldObject::ReleaseResources();
}

bool CSpriteWorldObject::InitFromDescription(THidingObjectDesc* desc) {
    if (!desc) return false;
    description = desc;
    if (!CWorldObject::InitFromDescription(desc)) return false;
    LoadDescriptionSprites(desc, descRuntime.get());
    if (IAnimationService* animations = GetMediaServices().animations) {
        imageAnimation = desc->to_image_anim.empty() ? -1 : animations->CreateAnimation(desc->to_image_anim);
        shirtAnimation = desc->to_shirt_anim.empty() ? -1 : animations->CreateAnimation(desc->to_shirt_anim);
        animations->PlayAnimation(imageAnimation, true);
        animations->PlayAnimation(shirtAnimation, true);
    }
    return true;
}

void CSpriteWorldObject::StartScaleEffect() {
    effectMode = 2;
    Sprite* own = descRuntime ? descRuntime->sprite : nullptr;
    const CScaleEffect fresh(own, 120.0f, 700.0f);
    scaleEffect.CopyParams(fresh);
    scaleEffect.phase = fresh.phase;
    scaleEffect.firstValue = fresh.firstValue;
    scaleEffect.percent = fresh.percent;
    scaleEffect.secondValue = fresh.secondValue;
    scaleEffect.extra = fresh.extra;
}

// ---- frame update ----

void CSpriteWorldObject::RemoveFromInactiveGames() { WorldObjectLinks::KillObject(this); }

void CSpriteWorldObject::Update(float dt) {
    // The sprite kind's per-frame fields lie past the base object's: asked for now, they arrive
    // while the base update runs.
    PrefetchFrameFields();
    // One look-up serves the rest of the frame: nothing below moves the state on.
    const StateView view = UpdateAndLookUp(dt);
    UpdateEffects(dt, view);
    if (ownedEffect) ownedEffect->Update(dt);
    UpdateSwap(dt, view);
    UpdateVisibilityFade(dt);
}

void CSpriteWorldObject::AdvanceEffects(float dt, const StateView& view) {
    switch (effectMode) {
        case 1:
            if (ownedEffect) ownedEffect->Update(dt);
            if (!ownedEffect || ownedEffect->IsFinished()) RemoveFromInactiveGames();
            break;
        case 2:
            scaleEffect.Update(dt);
            if (scaleEffect.IsFinished()) effectMode = 0;
            break;
        case 3: {
            // The game's flight list empties as its flights end; then the object leaves.
            CBaseGame* game = WorldObjectLinks::MainGame();
            if (!game || game->inventoryFlights.empty()) RemoveFromInactiveGames();
            break;
        }
        default: {
            if (ownEmitter != -1)
                if (IParticleService* particles = GetMediaServices().particles) particles->UpdateEmitter(ownEmitter, dt);
            // Most objects neither flip nor sound on a click: both steps are skipped without a look at
            // the services.
            if (requestedSide != shownSide || flipAnimation != -1) UpdateFlip(dt);
            const TStateHidingObjDesc* st = view.st;
            Engine* engine = st && !st->click_sprite_sound.empty() ? GetCoreEngine() : nullptr;
            if (engine && engine->Input_KeyDown(KEY_LBUTTON) && !GetGuiManager().IsModalDialogOpen()) {
                if (ContainsPointOf(WorldObjectLinks::GameMousePos(), view) && WorldObjectLinks::IsPlayable(this))
                    PlayStateSound(st->click_sprite_sound, false, st->click_sprite_sound.c_str());
            }
            if (st && st->discord) UpdateMesh(dt, view);
            if (mouseEmitter != -1 || (st && !st->particle_on_mouse.empty())) UpdateMouseParticle(dt, view);
            break;
        }
    }
}

// The emitter of "particle_on_mouse" lives while the location logic has this object under the
// cursor: made and started on the first such frame, kept at the object (or, with "particle_go", at
// the mouse) and advanced; once the cursor leaves it stops and goes when its particles are gone.
void CSpriteWorldObject::UpdateMouseParticle(float dt, const StateView& view) {
    const TStateHidingObjDesc* st = view.st;
    if (mouseEmitter == -1 && (!st || st->particle_on_mouse.empty())) return;
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    if (!st || st->particle_on_mouse.empty()) {
        if (mouseEmitter != -1) particles->DestroyEmitter(mouseEmitter);
        return;
    }
    CBaseGame* game = WorldObjectLinks::MainGame();
    if (game && game->IsCursorOverInterface(false)) return;
    const bool hovered = HoveredObject() == this;
    // "particle_go" takes the emitter to the mouse, given off the object.
    auto fromMouse = [&] { return WorldObjectLinks::GameMousePos() - *GetPosition() + st->particle_om_pos; };
    if (hovered && mouseEmitter == -1) {
        if (GetGuiManager().IsModalDialogOpen()) return;
        mouseEmitter = particles->CreateEmitter(st->particle_on_mouse);
        if (mouseEmitter == -1) return;
        // A movie shown with its blocking flags keeps a new emitter unplaced and unstarted.
        if (!GetMovieManager().LiveMovieBlocksScreen()) {
            const engVector at = st->particle_go ? fromMouse() : *GetPosition() + st->particle_om_pos;
            particles->SetEmitterPosition(mouseEmitter, at.x, at.y);
            particles->StartEmitter(mouseEmitter);
        }
    }
    if (mouseEmitter == -1) return;
    if (hovered) {
        // A movie shown with its blocking flags keeps the emitter where it is.
        if (GetMovieManager().LiveMovieBlocksScreen()) return;
        // It stands off the object in the object's own terms: the draw through the display tree
        // takes it through the node's transform, the direct draw from the point the object is
        // drawn at.
        engVector at = st->particle_go ? fromMouse() : st->particle_om_pos;
        // Linked to the inventory panel, it keeps with the panel's slide off its second position.
        if (!st->particle_go && st->particle_link_inventory_panel)
            if (CBaseGui* panel = GetInventoryPanel()) at += panel->GetSecondPositionOffset();
        particles->SetEmitterPosition(mouseEmitter, at.x, at.y);
        if (!particles->IsWorking(mouseEmitter)) particles->StartEmitter(mouseEmitter);
        particles->UpdateEmitter(mouseEmitter, dt);
        return;
    }
    if (particles->IsWorking(mouseEmitter)) {
        particles->StopEmitter(mouseEmitter, false);
        particles->UpdateEmitter(mouseEmitter, dt);
    }
    if (!particles->IsWorking(mouseEmitter)) particles->DestroyEmitter(mouseEmitter);
}

// A state with "discord" is drawn through a distortion mesh made on its first frame from the state's
// template (or its own speeds and amplitudes) over the plain sprite's picture.
void CSpriteWorldObject::UpdateMesh(float dt, const StateView& view) {
    const TStateHidingObjDesc* st = view.st;
    if (!st || !st->discord) return;
    if (!mesh) {
        const bool own = st->discord_template == -1;
        mesh.reset(GetMeshImplMan().CreateMesh(st->discord_template, own ? st->distortion_speed.x : 0.0f,
                                               own ? st->distortion_speed.y : 0.0f,
                                               own ? st->distortion_vector.x : 0.0f,
                                               own ? st->distortion_vector.y : 0.0f, 32, 32));
        if (!mesh) return;
        TakeMeshSprite(GetCurrentSpriteOf(view, nullptr));
    }
    mesh->Update(dt);
}

void CSpriteWorldObject::TakeMeshSprite(Sprite* sprite) {
    if (!mesh || !sprite || !mesh->mesh) return;
    mesh->SetTexture(sprite->GetTexture(), sprite->GetWidth(), sprite->GetHeight());
    mesh->mesh->SetTextureRect(sprite->texX, sprite->texY, sprite->GetWidth(), sprite->GetHeight());
}

void CSpriteWorldObject::UpdateFlip(float dt) {
    IAnimationService* animations = GetMediaServices().animations;
    if (!animations) return;
    if (requestedSide != shownSide) {
        shownSide = requestedSide;
        flipAnimation = shownSide ? imageAnimation : shirtAnimation;
        animations->RestartAnimation(flipAnimation);
        animations->PlayAnimation(flipAnimation, true);
    } else if (flipAnimation != -1) {
        if (animations->UpdateAnimation(flipAnimation, dt) && shownSide) flipAnimation = -1;
    }
}

void CSpriteWorldObject::AdvanceSwap(float dt, const StateView& view, const engVector& target) {
    const TStateHidingObjDesc* st = view.st;
    const float offsetSpeed = st ? st->swap_sprite_pos_offset_speed : 300.0f;
    // The slide goes straight at the speed's 333 units a second per unit. A speed of 0 or less
    // would never arrive (and the crossfade, which waits for it, would never end): it completes at
    // once.
    if (offsetSpeed <= 0.0f) swapOffset = target;
    else MoveTowards(swapOffset, target, offsetSpeed, &dt);

    IMovieService* movies = GetMediaServices().movies;
    if (swapMovie) {
        swapMovie->Update(dt);
        if (swapMovie->IsFinished()) DestroySwapMovie();
    }
    if (handedOverMovie) {
        handedOverMovie->Update(dt);
        handedOverMovie->SetAlpha(static_cast<uint8_t>(std::clamp(swapAlpha, 0.0f, 255.0f)));
    }
    const float fadeSpeed = st ? static_cast<float>(st->speed_iterate) : 300.0f;
    if ((st && st->swap_fast_iterate) || fadeSpeed <= 0.0f) swapAlpha = 0.0f;
    else ApproachValueLinear(swapAlpha, 0.0f, fadeSpeed, dt);

    const bool arrived = swapOffset.x == target.x && swapOffset.y == target.y;
    if (swapAlpha > 0.0f || !arrived || swapMovie) return;
    if (handedOverMovie) {
        handedOverMovie->SetAlpha(255);
        if (movies) movies->DestroyMovie(handedOverMovie);
        handedOverMovie = nullptr;
    }
    if (swapFrom) swapFrom->SetHotSpot(swapFrom->hotX, swapFrom->hotY);
    if (HasPendingSwap() && description && description->anchor.x == 0.0f && description->anchor.y == 0.0f && st)
        SetPivotAbsolute(st->anchor);
    swapFrom = swapTo = nullptr;
    if (swapGroupCheckPending) {
        swapGroupCheckPending = false;
        if (view.rt && view.rt->actionType == ActionSwapSpriteStates) IterateSwapGroup();
    }
}

void CSpriteWorldObject::AdvanceVisibilityFade(float dt) {
    float a = GetAlpha();
    const float target = visibilityFade == 1 ? 0.0f : 255.0f;
    ApproachValueLinear(a, target, 300.0f, dt);
    if (a == target) {
        SetVisible(visibilityFade == 2);
        visibilityFade = 0;
    }
    SetAlpha(static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 255.0f))));
}

// ---- states ----

void CSpriteWorldObject::IterateState(int target, bool silent) {
    hoverLevel = 0;
    Sprite* outgoing = GetCurrentSprite(nullptr);
    const TStateHidingObjDesc* old = GetCurrentState();
    const bool fast = old && old->fast_iterate;
    const bool slow = old && old->slow_iterate;
    const engVector oldAnchor = old ? old->anchor : engVector();
    swapDelay = old ? old->translate_time : 0.0f;
    DestroySwapMovie();
    GiveListEntryTemplateFont();
    const engVector pivotBefore = pivot;
    const bool wasSwapping = HasPendingSwap();
    CWorldObject::IterateState(target, silent);
    TStateHidingObjDesc* now = GetCurrentState();
    // A distortion mesh takes the new state's picture, which the state then no longer draws itself.
    if (TStateRuntime* nowRt = GetCurrentStateRuntime(); now && now->discord && mesh && nowRt && nowRt->sprite) {
        TakeMeshSprite(nowRt->sprite);
        // Only the pointer goes: the mesh draws the texture, which the shared table keeps until
        // the location gives every shared sprite back.
        nowRt->sprite = nullptr;
    }
    Sprite* incoming = GetCurrentSprite(nullptr);
    if (outgoing && incoming && outgoing != incoming) {
        swapFrom = outgoing;
        swapTo = incoming;
        swapAlpha = 255;
        previousAnchor = oldAnchor;
        currentAnchor = now ? now->anchor : engVector();
    } else if (!fast && wasSwapping && description && description->anchor.x == 0.0f &&
               description->anchor.y == 0.0f) {
        SetPivotAbsolute(pivotBefore);
    }
    if (slow) {
        if (outgoing) swapFrom = outgoing;
        swapAlpha = 255;
    }
    if (fast) {
        swapAlpha = 0;
        swapFrom = swapTo = nullptr;
    }
    swapOffset = {};
}

// An object in one of its description's last two states with linked objects marks its entry of
// the game list with the list's template font: the global list font of that name, or the
// location's font resource of it when there is one.
void CSpriteWorldObject::GiveListEntryTemplateFont() {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st || !description || st->linked_objects.empty() || GetStateCount() >= stateIndex + 3) return;
    auto* list = dynamic_cast<CBaseListBox*>(GetGameListControl());
    CBaseListBox* inner = list ? list->GetChildListBox() : nullptr;
    CBaseGui* templateText = inner ? inner->FindChild("text_template", true) : nullptr;
    if (!templateText) return;
    const std::string fontName = templateText->GetParamValue("font_name");
    const std::wstring wide(description->name_desc.begin(), description->name_desc.end());
    CListBoxBaseElement* entry = list->FindItemByText(wide);
    if (!entry) entry = list->FindItemByText(GetLocalization().GetText(description->name_desc.c_str()));
    if (!entry) return;
    entry->listFontOverride = GetFont(fontName.c_str());
    if (ResourceManager* resources = GetWorldObjectRegistry().locationResources.get())
        if (Font* font = resources->GetFont(fontName.c_str())) entry->fontOverride = font;
}

void CSpriteWorldObject::OnStateSwap(bool playSound) {
    TStateHidingObjDesc* st = GetCurrentState();
    TStateRuntime* rt = GetCurrentStateRuntime();
    if (!st || !rt || !rt->sprite || !rt->secondSprite || HasPendingSwap()) return;
    if (m_bGeneralState) {
        swapFrom = rt->sprite;
        swapTo = rt->secondSprite;
        swapOffset = {};
    } else {
        swapFrom = rt->secondSprite;
        swapTo = (!st->over_sprite_second_state.empty() && rt->overSecondSprite) ? rt->overSecondSprite : rt->sprite;
        swapOffset = st->swap_sprite_pos_offset;
    }
    swapAlpha = 255;
    swapGroupCheckPending = true;
    if (!swapMovie) {
        const std::string& name = m_bGeneralState ? st->swap_first_movie : st->swap_second_movie;
        IMovieService* movies = GetMediaServices().movies;
        if (!name.empty() && movies && (swapMovie = movies->CreateMovie(name))) swapMovie->Update(0.0f);
    }
    if (!st->sound_swap_states.empty() && playSound) {
        const std::string& swapSound =
            m_bGeneralState || st->second_sound_swap_states.empty() ? st->sound_swap_states : st->second_sound_swap_states;
        PlayStateSound(swapSound, false, swapSound.c_str());
    }
    m_bGeneralState = !m_bGeneralState;
    IParticleService* particles = GetMediaServices().particles;
    AddSwapNotebookPage(*st);
    if (!m_bGeneralState) {
        if (active && !st->mode_param.empty()) GetGuiHost().OpenHintDialogByName(st->mode_param);
        if (particles && rt->secondEmitter != -1) particles->StartEmitter(rt->secondEmitter);
    } else if (particles && rt->secondEmitter != -1) {
        particles->StopEmitter(rt->secondEmitter, false);
    }
    ApplySwapStateObjects();
}

// A swap may add a notebook page: the page id goes to the active saved location, the notepad
// indicator plays (its new-page flag, and the tutorial's first-write record, set while the notebook
// holds no more than its first pages),
// the notebook opens its help section and the popup names the page; the state then adds no more
// pages and drops its emitter's particle name.
void CSpriteWorldObject::AddSwapNotebookPage(TStateHidingObjDesc& st) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (st.iterate_notebook == 0 || !profile) return;
    AddNotebookPage(profile->GetActiveSaveLocation(), st.iterate_notebook - 1);
    PlayHost& host = GetPlayHost();
    if (GetGuiManager().FindControl(2, "notepad_dialog")) host.OpenNotepadHelpSection(0);
    if (CBaseGui* button = GetGuiManager().FindControl(2, "NotepadBtn"); button && button->IsVisibleInTree(true))
        host.PostUniversalPopup(std::to_string(st.iterate_notebook));
    st.iterate_notebook = 0;
    st.particle.clear();
}

void CSpriteWorldObject::IterateSwapGroup() {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st || st->mode_param2 != "1" || m_bGeneralState || !description) return;
    std::vector<CSpriteWorldObject*> group;
    for (CWorldObject* other : WorldObjectLinks::ObjectsOfGame(ownerGame)) {
        auto* sprite = dynamic_cast<CSpriteWorldObject*>(other);
        const TStateRuntime* ort = other ? other->GetCurrentStateRuntime() : nullptr;
        if (!sprite || !ort || other->GetTypeName() != GetTypeName()) continue;
        if (ort->actionType == ActionSwapSpriteStates && other->GetModeParam2() == "1") group.push_back(sprite);
    }
    if (group.size() < 2) return;
    for (CSpriteWorldObject* member : group)
        if (member->m_bGeneralState || member->swapAlpha > 0.0f) return;
    for (auto it = group.rbegin(); it != group.rend(); ++it) (*it)->IterateState(-1, false);
}

void CSpriteWorldObject::PlaySwapWrongSound() {
    for (CWorldObject* other : WorldObjectLinks::ObjectsOfGame(ownerGame)) {
        const TStateRuntime* ort = other ? other->GetCurrentStateRuntime() : nullptr;
        const TStateHidingObjDesc* ost = other ? other->GetCurrentState() : nullptr;
        if (!ort || ort->actionType != ActionSwapSpriteStates || other->GetModeParam2() != "1") continue;
        if (other->GetTypeName() != GetTypeName() || other->m_bGeneralState) continue;
        if (ost->sound_swap_states_wrong.empty()) continue;
        ISoundService* sound = GetMediaServices().sound;
        if (sound && !sound->IsPlayingName(ost->sound_swap_states_wrong)) other->PlayStateSound(ost->sound_swap_states_wrong, false, ost->sound_swap_states_wrong.c_str());
        return;
    }
}

void CSpriteWorldObject::ApplyVisibilityObjects() {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return;
    PlayStateSound(st->sound_set_visibility_object, false, st->sound_set_visibility_object.c_str());
    CBaseGame* current = WorldObjectLinks::MainGame();
    CBaseGame* second = WorldObjectLinks::AdditionalGame();
    auto find = [&](const std::string& name, bool alsoSecond) {
        CWorldObject* o = WorldObjectLinks::FindObjectInGame(current, name);
        if (!o && alsoSecond && second) o = WorldObjectLinks::FindObjectInGame(second, name);
        return o;
    };
    const bool fade = st->mode_param == "1";
    for (const std::string& name : st->set_visibility_object.first)
        if (CWorldObject* o = find(name, !fade)) {
            o->SetVisible(true);
            if (fade) o->visibilityFade = 2;
        }
    for (const std::string& name : st->set_visibility_object.second)
        if (CWorldObject* o = find(name, !fade)) {
            if (fade) o->visibilityFade = 1;
            else o->SetVisible(false);
        }
}

void CSpriteWorldObject::OnFound() {
    effectMode = 1;
    if (!description) return;
    LoadDescriptionSprites(description, descRuntime.get());
    const StateView view = LookUpState();
    Sprite* effectSprite = view.rt && view.rt->effectSprite ? view.rt->effectSprite : GetCurrentSpriteOf(view, nullptr);
    const std::string particle = description->accept_particle.empty() ? "find_object" : description->accept_particle;
    CBaseGame* game = WorldObjectLinks::MainGame();
    if (GameParams().hidden_object_fly && game) {
        StartFoundFlight(game, effectSprite, particle);
        return;
    }
    if (ownedEffect) {
        ownedEffect->Stop();
        delete ownedEffect;
        ownedEffect = nullptr;
    }
    if (description->type_accept_effect == 1 || description->type_accept_effect == 2)
        ownedEffect = new CParticleEffect(effectSprite, description->accept_particle, description->delta_accept_particle);
    else
        ownedEffect = new CScaleFadeEffect(effectSprite, 1.2f, 350.0f, 500.0f, particle, this, nullptr, 10.0f, 255.0f,
                                           description->delta_accept_particle.x,
                                           description->delta_accept_particle.y, 1000000.0f, 3.0f, false);
    ownedEffect->position = *GetPosition();
    ownedEffect->alphaKill = GameParams().alpha_kill;
    IParticleService* particles = GetMediaServices().particles;
    if (view.st && view.rt && view.rt->emitter != -1 && particles && particles->IsWorking(view.rt->emitter)) {
        ownedEffect->secondEmitter = view.rt->emitter;
        ownedEffect->secondOffset = view.st->particle_pos;
    }
}

// The found object flies on a curve from its centre to its entry in the game list; the game keeps
// the flight and the object leaves the inactive games once the game's flights have ended.
void CSpriteWorldObject::StartFoundFlight(CBaseGame* game, Sprite* sprite, const std::string& particle) {
    const engVector at = *GetPosition();
    const engVector half = sprite ? engVector{sprite->GetWidth() / 2, sprite->GetHeight() / 2} : engVector();
    auto flight = std::make_unique<CSpriteEffectCurveFly>(sprite, at + half, GameListEntryPoint(description->type),
                                                          100.0f, particle);
    flight->position = at;
    flight->secondFlag = false;  // the wait flag
    flight->sourceType = description->type;
    flight->sourceName = description->name;
    flight->count = description->inventory_add_cnt;
    game->inventoryFlights.push_back(std::move(flight));
    effectMode = 3;
}

// Where the game list ("list_game" of the toolbar panel) shows the entry of a type, on the screen;
// the list's own place without such an entry, (0, 0) without a list.
engVector CSpriteWorldObject::GameListEntryPoint(const std::string& type) {
    auto* list = dynamic_cast<CBaseListBox*>(GetGameListControl());
    if (!list) return {};
    const engVector origin = list->GetScreenPosition(true) - list->position;
    const std::wstring wide(type.begin(), type.end());
    for (const CBaseListBox::ItemPlace& place : list->ComputePlaces()) {
        const CListBoxBaseElement* item = list->GetItem(place.index);
        if (item && (item->text == wide || item->pictureName == type)) return origin + engVector{place.x, place.y};
    }
    return list->GetScreenPosition(true);
}

void RegisterSpriteWorldObjectKind() { RegisterWorldObjectKind(0, MakeSpriteWorldObject); }
