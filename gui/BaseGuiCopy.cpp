// Copying, cloning, layout-state exchange, release and destruction of the base control.
#include <utility>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "gui/BaseGui.h"
#include "gui/DeveloperControls.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"

namespace {

// A copy of a particle record owns no emitter or channel of its source.
std::vector<CParticleRef> CopyParticleSettings(const std::vector<CParticleRef>& source) {
    std::vector<CParticleRef> out = source;
    for (CParticleRef& p : out) {
        // The value -1 marks a record without an emitter. If the source's number stayed here,
        // destroying the copy would destroy an emitter the source still uses.
        p.emitter = -1;
        p.sound.channel.reset();
        p.sound.secondChannel.reset();
        p.sound.started = false;
    }
    return out;
}

// Records whose emitter is -1 are skipped. The list is emptied even when there is no particle
// service, so a second call on the same list does nothing.
void DestroyGuiParticleList(std::vector<CParticleRef>& list) {
    IParticleService* service = GetMediaServices().particles;
    for (CParticleRef& p : list)
        if (service && p.emitter != -1) service->DestroyEmitter(p.emitter);
    list.clear();
}

}  // namespace

// This also runs after Release, which has by then dropped most of what is torn down here. Child
// controls are not deleted here; that is the work of DestroyChildren.
CBaseGui::~CBaseGui() {
    GetGuiHost().ReleaseAnimation(animationId, true);
    DestroyGuiParticleList(particles);
    DestroyGuiParticleList(particlesUnder);
    DestroyGuiParticleList(particlesManual);
    StopSoundList();
    // A control deleted without Release must not stay reachable through the manager.
    if (CGuiManager* manager = GuiManagerIfAlive()) {
        // The check asks about this object, not its number. A clone carries its source's serial,
        // so unregistering by number alone would remove the source's entry when the clone dies.
        if (manager->IsRegistered(this)) manager->UnregisterControl(serial);
        manager->ForgetControl(this);
    }
    ForgetDebugControl(this);
}

void CBaseGui::CopyDisplaySettings(const CBaseGui& s) {
    size = s.size;
    position = s.position;
    rotation = s.rotation;
    alpha = s.alpha;
    scale = s.scale;
    bounds = s.bounds;
    layoutBounds = s.layoutBounds;
    startPosition = s.startPosition;
    lastDrawPosition = s.lastDrawPosition;
    zOrder = s.zOrder;
    material = s.material;
    pivot = s.pivot;
    flipX = s.flipX;
    flipY = s.flipY;
    // The copy is marked dirty even when the source was not, on top of the flags it takes over.
    flags = s.flags | FlagLocalDirty;
    actions = s.actions;
    stateIndex = s.stateIndex;
    frameIndex = s.frameIndex;
    states = s.states;
    ownResource = s.ownResource;
    resources = s.resources;
    frameScaleX = s.frameScaleX;
    frameScaleY = s.frameScaleY;
}

// Settings are taken over, while sounds, particle emitters and movies already held by this control
// are shut down first and set up anew. The registry is not touched, although the serial number is
// copied.
void CBaseGui::CopyFrom(const CBaseGui& s) {
    // Without this exit a self-copy would destroy its own emitters and movies and then copy from
    // the emptied lists.
    if (&s == this) return;
    CopyDisplaySettings(s);
    switchState = s.switchState;
    // The children stay the source's: a copy that shared them would release them with itself.
    // CloneWithName gives a clone its own copy of the child interface.
    parentControl = s.parentControl;
    paramsApplied = s.paramsApplied;
    dialogFlag = s.dialogFlag;
    renderOverScene = s.renderOverScene;
    parallaxFactor = s.parallaxFactor;
    loopTweensNormal = s.loopTweensNormal;
    loopTweensOver = s.loopTweensOver;
    lastLook = s.lastLook;
    inspectorPosition = s.inspectorPosition;
    basePosition = s.basePosition;
    // The old channels are stopped while they still match the old sound set. After the clear,
    // SyncSoundChannels builds a fresh channel for each sound of the new set.
    StopSoundList();
    soundSet = s.soundSet;
    soundChannels.clear();
    name = s.name;
    uniqueName = s.uniqueName;
    layoutFile = s.layoutFile;
    gameType = s.gameType;
    params = s.params;
    spriteNames = s.spriteNames;
    maskSpriteName = s.maskSpriteName;
    guiType = s.guiType;
    id = s.id;
    enabled = s.enabled;
    order = s.order;
    manualRender = s.manualRender;
    // Two objects now carry this number, and the copy is not registered under it. Code that
    // unregisters by serial therefore has to check IsRegistered(this) first.
    serial = s.serial;
    manualUpdate = s.manualUpdate;
    tutorialIgnore = s.tutorialIgnore;
    timerId = s.timerId;
    fadeAlpha = s.fadeAlpha;
    cursor = s.cursor;
    cursorAngle = s.cursorAngle;
    secondOffset = s.secondOffset;
    switchSpeed = s.switchSpeed;
    // The emitters must go before the assignments below, which overwrite the records holding their
    // numbers.
    DestroyGuiParticleList(particles);
    DestroyGuiParticleList(particlesUnder);
    DestroyGuiParticleList(particlesManual);
    particles = CopyParticleSettings(s.particles);
    particlesUnder = CopyParticleSettings(s.particlesUnder);
    particlesManual = CopyParticleSettings(s.particlesManual);
    tooltip = s.tooltip;
    mapLevel = s.mapLevel;
    postDrawHook = s.postDrawHook;
    tweenPivot = s.tweenPivot;
    tweenTemplate = s.tweenTemplate;
    tweenOverTemplate = s.tweenOverTemplate;
    fadeState = s.fadeState;
    // The animation instance belongs to the source; the copy makes its own in LoadParams.
    animationOffset = s.animationOffset;
    animationAlpha = s.animationAlpha;
    renderPriority = s.renderPriority;
    visibleFadeSpeed = s.visibleFadeSpeed;
    lockOffset = s.lockOffset;
    CopyMovieListFrom(s);
    intersectMovieName = s.intersectMovieName;
    intersectRenderOnly = s.intersectRenderOnly;
    intersectEnable = s.intersectEnable;
    hiddenByBox = s.hiddenByBox;
    skins = s.skins;
    currentSkin = s.currentSkin;
    messages = s.messages;
    additionalParams = s.additionalParams;
    styleFlags = s.styleFlags;
    horizontalAlign = s.horizontalAlign;
    verticalAlign = s.verticalAlign;
    guiRotation = s.guiRotation;
    font = s.font;
    text = s.text;
    attachedObject = s.attachedObject;
    clipPosition = s.clipPosition;
    clipSize = s.clipSize;
    moviesAdvance = s.moviesAdvance;
    guiScale = s.guiScale;
}

// Own movies become new players of the source's movie names; nothing played is shared.
void CBaseGui::CopyMovieListFrom(const CBaseGui& s) {
    ClearMovies();
    // The hover movie is dropped and not rebuilt here. UpdateIntersectMovie creates one from
    // intersectMovieName when the control is next hovered.
    if (intersectMovie) {
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(intersectMovie);
        intersectMovie = nullptr;
    }
    IMovieService* movies = GetMediaServices().movies;
    for (const auto& entry : s.ownMovies) {
        IMoviePlayer* old = entry->ref.player;
        // An entry without a player, or whose new player cannot be created, is left out, so the
        // copy may hold fewer movies than the source.
        if (!old || !movies) continue;
        IMoviePlayer* fresh = movies->CreateMovie(old->GetMovieName());
        if (!fresh) continue;
        fresh->SetPlayType(old->GetPlayType());
        AddMovie(fresh, entry->beforeDraw);
    }
}

// No child control is copied here. The clone remembers its source and gets its own movie players;
// the children themselves are cloned by CloneWithName.
void CBaseGui::CopyChildrenTo(CBaseGui* clone) {
    if (!clone || clone == this) return;
    clone->cloneSource = this;
    clone->CopyMovieListFrom(*this);
}

// The second argument works both ways: a control passed in is filled, and a null one is replaced
// by a new Clone(). Children are cloned by recursion, so the whole subtree is walked.
void CBaseGui::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    CInterface* source = GetChildInterface();
    if (!*clone) *clone = Clone();
    // A control without a child interface is finished at this point, with the plain clone as its
    // result.
    if (!source || !*clone) return;

    CGuiManager& manager = GetGuiManager();
    // The copied interface starts with lists that point at the source's children. They are cleared
    // before the cloned children are put in, so the two interfaces do not hold the same controls.
    auto* copy = new CInterface(*source);
    // With this flag set, DestroyChildren leaves the resources alone when it deletes the copy,
    // since the source interface still uses them.
    copy->sharesResources = true;
    copy->controls.clear();
    copy->states.clear();
    copy->childInterfaces.clear();
    copy->unlisted.clear();

    auto cloneChild = [&](CBaseGui* child) -> CBaseGui* {
        CBaseGui* childClone = nullptr;
        child->CloneWithName(child->name.c_str(), &childClone);
        if (!childClone) return nullptr;
        // A child's clone is not registered: it keeps its source's serial number, which names the
        // source in the registry.
        childClone->parentControl = *clone;
        return childClone;
    };
    // A layout with states is cloned list by list under the same state ids. Without states, the
    // flat control list is cloned instead.
    if (!source->states.empty()) {
        for (auto& [stateId, list] : source->states) {
            std::vector<CBaseGui*> collected;
            for (CBaseGui* child : list)
                if (CBaseGui* made = cloneChild(child)) collected.push_back(made);
            copy->states[stateId] = std::move(collected);
        }
    } else {
        for (CBaseGui* child : source->controls)
            if (CBaseGui* made = cloneChild(child)) copy->controls.push_back(made);
    }
    // This discards the state number copied from the source before state 0 is selected on the new
    // lists.
    copy->currentState = -1;
    copy->SetState(0);

    (*clone)->childInterfaceId = manager.RegisterChildInterface(copy);
    (*clone)->childInterface = copy;
    copy->owner = *clone;
}

// Exchanges the two controls' content while both objects keep their addresses. A null or identical
// partner returns false with nothing changed.
bool CBaseGui::SwapStateWith(CBaseGui* other, int state) {
    if (!other || other == this) return false;
    CAnimObject::SwapPlacementAndStates(other);
    std::swap(basePosition, other->basePosition);
    std::swap(name, other->name);
    std::swap(uniqueName, other->uniqueName);
    std::swap(gameType, other->gameType);
    std::swap(params, other->params);
    std::swap(spriteNames, other->spriteNames);
    std::swap(guiType, other->guiType);
    std::swap(id, other->id);
    std::swap(manualRender, other->manualRender);
    std::swap(manualUpdate, other->manualUpdate);
    std::swap(fadeAlpha, other->fadeAlpha);
    std::swap(cursor, other->cursor);
    std::swap(secondOffset, other->secondOffset);
    std::swap(switchSpeed, other->switchSpeed);
    std::swap(soundSet, other->soundSet);
    std::swap(soundChannels, other->soundChannels);
    std::swap(skins, other->skins);
    // Movies, like the channels above and the particles below, are swapped and not copied, so each
    // player or emitter keeps exactly one owner and playback need not restart.
    std::swap(ownMovies, other->ownMovies);
    std::swap(particles, other->particles);
    std::swap(particlesUnder, other->particlesUnder);
    std::swap(particlesManual, other->particlesManual);
    // The serial numbers change hands; the registry follows, so each number keeps naming the
    // object that now carries it.
    GetGuiManager().SwapSerials(this, other);
    // This applies to the children of this control; those of the other one are not switched here.
    if (CInterface* children = GetChildInterface()) children->SetState(state);
    // The skins changed hands but currentSkin did not, so this control's own skin number is
    // applied again to the list it has just received.
    SetSubState(currentSkin, false);
    return true;
}

// Gives up media, children and registrations but leaves the object itself alive, so its destructor
// can still run later.
void CBaseGui::Release() {
    ClearMovies();
    StopSoundList();
    if (intersectMovie) {
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(intersectMovie);
        intersectMovie = nullptr;
    }
    // The emitters and sounds are released but the records stay in their lists; the destructor
    // clears those.
    for (auto* list : {&particles, &particlesUnder, &particlesManual})
        for (CParticleRef& p : *list) p.Release();
    // The children are released before the two fields below are reset, because afterwards this
    // control no longer has its link to them.
    if (CInterface* children = GetChildInterface()) children->ReleaseControls();
    childInterfaceId = -1;
    childInterface = nullptr;
    CGuiManager& manager = GetGuiManager();
    if (manager.IsRegistered(this)) manager.UnregisterControl(serial);
    manager.ForgetControl(this);
    // Listeners are keyed by the object's address. Any left behind would outlive the control and
    // could be matched to a later object at the same address.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    ForgetDebugControl(this);
    ClearStates();
}

// Deletes the subtree from the bottom up, then the child interface itself. The control stays and
// ends up without children or states.
void CBaseGui::DestroyChildren() {
    cloneSource.reset();
    StopSoundList();
    CGuiManager& manager = GetGuiManager();
    if (CInterface* children = GetChildInterface()) {
        // The list is moved into a local first, so changes to the interface's own list during the
        // deletions cannot disturb the loop.
        std::vector<CBaseGui*> list = std::move(children->controls);
        children->controls.clear();
        for (CBaseGui* child : list) {
            // Grandchildren go first, while the child that leads to them still exists; the
            // interface then forgets the child before it is deleted.
            child->DestroyChildren();
            children->ForgetControl(child);
            DeleteControl(child);
        }
        // The manager drops its entry before the interface is deleted, so it is not left with a
        // dangling pointer.
        manager.RemoveChildInterface(children);
        if (!children->sharesResources) delete children->resources;
        delete children;
    }
    childInterfaceId = -1;
    childInterface = nullptr;
    ClearStates();
}
