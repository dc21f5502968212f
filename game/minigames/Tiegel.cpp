/*
 * Runs the crucible, a single object tied to the "TiegelButton" control of the "right_menu" panel,
 * which can be dragged onto world objects. CTiegel is held in one slot; Create fills it from the
 * XML file and the button's parameters, and the free functions at the end reach it there and cope
 * with an empty slot. Its state steers the frame: in place it fades in and signals when an object
 * is ready, dragged it follows the pointer, and TryDrop ends the drag either back in place or in a
 * flight home. The sleep time set by a successful drop delays its return. RenderDrag also computes
 * the drag position that TryDrop and the flight start from.
 */
#include "game/minigames/Tiegel.h"

#include <cstdio>
#include <cstdlib>

#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/ScreenTransform.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "world/MovieManager.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kTiegelGuiEvents = 0;
constexpr int kTiegelMouseEnter = 5;
constexpr int kTiegelScreenLayout = 2;
constexpr float kTiegelFadeSpeed = 300.0f;     // alpha per second
constexpr float kTiegelReadyInterval = 0.1f;   // seconds between readiness tests
const engVector kTiegelEmitterOffset{-440.0f, -172.0f};

// Returns a reference to the pointer, so Create and Destroy can assign the slot through the call.
CTiegel*& TiegelSlot() {
    static CTiegel* instance = nullptr;
    return instance;
}

IParticleService* TiegelParticles() { return GetMediaServices().particles; }

CBaseGui* TiegelPanel() { return FindGuiObject("right_menu"); }

bool TiegelMiniWindowShown() { return g_bMiniInterfaceShown; }

// The listener carries the crucible's bare address, so it has to be removed before the object is
// deleted; Release sees to that.
void TiegelHovered(EventSender, uintptr_t tiegel) { reinterpret_cast<CTiegel*>(tiegel)->OnHover(); }

// The skin's element name: the plain name for skin 0, else the name with "_<skin>".
std::string TiegelSkinName(const char* name, int skin) {
    if (skin == 0) return name;
    return std::string(name) + "_" + std::to_string(skin);
}

engVector TiegelOffsetOf(const pugi::xml_node& element) {
    return {element.attribute("x").as_float(0.0f), element.attribute("y").as_float(0.0f)};
}

// The crucible's file, parsed, with its "Tiegel" root; false (one log line) when it cannot be used.
bool TiegelReadFile(pugi::xml_document& doc, pugi::xml_node& root) {
    // The document is the caller's because pugixml nodes are handles into it: root is usable just
    // as long as doc lives.
    if (!LoadXmlDocument(doc, CTiegel::kFile)) return false;
    root = doc.child("Tiegel");
    if (root) return true;
    pugi::xml_node first = doc.first_child();
    CoreLog("%s: the root element is \"%s\", not \"Tiegel\"; no crucible", CTiegel::kFile, first ? first.name() : "");
    return false;
}

Sprite* TiegelSprite(const pugi::xml_node& element) { return GetPlayHost().CommonSprite(element.text().as_string()); }

void TiegelDrawSprite(Sprite* sprite, const engVector& at, uint32_t colour) {
    if (sprite) RenderSprite(sprite, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

}  // namespace

CTiegel::~CTiegel() { Release(); }

CTiegel* CTiegel::Instance() { return TiegelSlot(); }

bool CTiegel::Create() {
    // An existing crucible is kept as it is and counts as success; its file is not read again.
    if (TiegelSlot()) return true;
    auto* tiegel = new CTiegel();
    TiegelSlot() = tiegel;
    if (tiegel->Load()) return true;
    // The slot is filled before Load, so a failed load can be undone through Destroy, which also
    // frees whatever Load had already made.
    Destroy();
    return false;
}

void CTiegel::Destroy() {
    CTiegel* tiegel = TiegelSlot();
    if (!tiegel) return;
    // Emptied before the delete, so Instance() gives null, not a half-destroyed object, to
    // anything that asks during destruction.
    TiegelSlot() = nullptr;
    delete tiegel;
}

bool CTiegel::Load() {
    CBaseGui* panel = TiegelPanel();
    // The button belongs to the panel; Release never deletes it. A found button also proves that
    // panel isn't null, which the position sum below relies on.
    button_ = panel ? panel->GetControl("TiegelButton") : nullptr;
    if (!button_) {
        CoreLog("Crucible: no \"TiegelButton\" in \"right_menu\"; no crucible");
        return false;
    }
    basePosition_ = panel->position + button_->position;
    bool loaded = false;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (TiegelReadFile(doc, root)) {
        if (pugi::xml_node back = root.child("sprite_back")) {
            backSprite_ = TiegelSprite(back);
            backOffset_ = TiegelOffsetOf(back);
        }
        // Skin 0 uses the plain element names. The back picture is read in Load alone, so SetSkin
        // doesn't change it.
        ReadPictures(0);
        if (pugi::xml_node hover = root.child("hover_anim")) {
            hoverMovie_ = GetMovieManager().CreateMovie(hover.text().as_string());
            if (hoverMovie_) {
                // Marked finished so that the movie rests after loading; OnHover starts it, and
                // does so only from the finished state.
                hoverMovie_->SetFinished(true);
                GetEventManager().AddListener(kTiegelGuiEvents, kTiegelMouseEnter, reinterpret_cast<EventSender>(button_),
                                              reinterpret_cast<uintptr_t>(this), &TiegelHovered, true);
            }
        }
        loaded = true;
    }
    activationTimer_ = 0.0f;
    ReadIterateList();
    MakeEmitter("activation_emitter");
    return loaded;
}

bool CTiegel::ReadPictures(int skin) {
    pugi::xml_document doc;
    pugi::xml_node root;
    // An element missing for this skin leaves the earlier picture in use: if skin 2 has no
    // "sprite_drag_2", the drag picture stays that of the skin before.
    if (!TiegelReadFile(doc, root)) return false;
    if (pugi::xml_node front = root.child(TiegelSkinName("sprite_before", skin).c_str())) {
        frontSprite_ = TiegelSprite(front);
        frontOffset_ = TiegelOffsetOf(front);
    }
    if (pugi::xml_node drag = root.child(TiegelSkinName("sprite_drag", skin).c_str())) dragSprite_ = TiegelSprite(drag);
    return true;
}

void CTiegel::ReadIterateList() {
    // Needs button_ to be set, as it is used without a test. A parameter of "pot,2 jug,0 lid"
    // gives the pairs pot with 2 and jug with 0; "lid" is dropped for lack of a comma. A second
    // part that isn't a number reads as 0.
    iterateList_.clear();
    std::vector<std::string> entries;
    SplitString(entries, button_->GetParamValue("iterate_objects"), " ");
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        SplitString(parts, entry, ",");
        if (parts.size() >= 2) iterateList_.push_back({parts[0], std::atoi(parts[1].c_str())});
    }
}

void CTiegel::MakeEmitter(const std::string& key) {
    IParticleService* particles = TiegelParticles();
    if (!particles || !button_) return;
    const std::string name = button_->GetParamValue(key);
    // Overwrites emitter_ without destroying an older emitter, so the caller must do that first,
    // as SetSkin does. With an empty name emitter_ keeps its value.
    if (!name.empty()) emitter_ = particles->CreateEmitter(name);
}

void CTiegel::Release() {
    if (hoverMovie_) {
        GetMovieManager().DestroyMovie(hoverMovie_);
        hoverMovie_ = nullptr;
        // Load adds the listener only when there is a hover movie, so removing it under the same
        // condition is enough.
        GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    }
    if (emitter_ != -1)
        if (IParticleService* particles = TiegelParticles()) particles->DestroyEmitter(emitter_);
    emitter_ = -1;
    iterateList_.clear();
}

void CTiegel::ShowButton(bool on) {
    if (!button_) return;
    button_->SetVisible(on);
    button_->SetEnable(on);
}

void CTiegel::SetActive(bool on) {
    active_ = on;
    // Jumps straight to full or no opacity; the gradual fade is done in UpdateInPlace. active_
    // matters to RenderDrag, which draws without alpha_.
    alpha_ = on ? 255.0f : 0.0f;
}

void CTiegel::SetSkin(int skin) {
    ReadPictures(skin);
    if (!button_) return;
    IParticleService* particles = TiegelParticles();
    if (emitter_ != -1 && particles) particles->DestroyEmitter(emitter_);
    // Reset before MakeEmitter, so a skin without an emitter doesn't leave the number of a
    // destroyed one behind. The new emitter is started by a later readiness test, not here.
    emitter_ = -1;
    MakeEmitter(TiegelSkinName("activation_emitter", skin));
}

engVector CTiegel::GetCenter() const { return button_ ? button_->GetCenter() : engVector{}; }

// The pictures keep to the button while "right_menu" moves (it slides in when the location
// starts and out while a mini window shows).
void CTiegel::FollowPanel() {
    CBaseGui* panel = TiegelPanel();
    if (panel && button_) basePosition_ = panel->position + button_->position;
}

void CTiegel::Update(float dt) {
    // Comes first because the flight home below aims at a place derived from basePosition_.
    FollowPanel();
    GameWorldQueries& world = GetGameWorldQueries();
    if (world.HasControlCentre() && !TiegelMiniWindowShown() && button_)
        if (CBaseGui* map = GetGuiManager().GetDialog(kTiegelScreenLayout, "map_levels_dialog"))
            button_->SetVisible(!map->IsVisible());
    // Counts down in every state and on past zero; a negative value means that the sleep is over.
    sleep_ -= dt;
    switch (state_) {
    case kInPlace:
        UpdateInPlace(dt);
        break;
    case kDragged:
        alpha_ = 0.0f;
        // Ends the hover movie before the shared update further down, so it doesn't play on while
        // the crucible is away.
        if (hoverMovie_ && !hoverMovie_->IsFinished()) hoverMovie_->SetFinished(true);
        break;
    case kFlyingBack:
        UpdateFlyingBack(dt);
        break;
    default:
        break;
    }
    if (hoverMovie_ && !hoverMovie_->IsFinished()) hoverMovie_->Update(dt);
    IParticleService* particles = TiegelParticles();
    if (particles && emitter_ != -1 && particles->IsWorking(emitter_)) particles->UpdateEmitter(emitter_, dt);
}

void CTiegel::UpdateInPlace(float dt) {
    // Once the sleep is over, a fade from 0 to 255 at 300 per second takes 0.85 seconds.
    if (sleep_ < 0) ApproachValueLinear(alpha_, 255.0f, kTiegelFadeSpeed, dt);
    if (TiegelMiniWindowShown() || !button_ || !button_->IsVisible()) return;
    activationTimer_ -= dt;
    if (activationTimer_ >= 0) return;
    // The timer spares a scan of all the game's objects on each frame. With a dt of 0.016, six
    // frames bring 0.1 down to 0.004 and the seventh makes the next test.
    activationTimer_ = kTiegelReadyInterval;
    IParticleService* particles = TiegelParticles();
    if (emitter_ == -1 || !particles) return;
    const bool ready = FindReadyObject() != nullptr;
    const bool working = particles->IsWorking(emitter_);
    // Starts or stops the emitter only when readiness and its working state differ, so one that is
    // already running isn't restarted at each test.
    if (ready && !working) {
        particles->StartEmitter(emitter_);
        const engVector at = button_->position + kTiegelEmitterOffset;
        particles->SetEmitterPosition(emitter_, at.x, at.y, true);
    } else if (!ready && working) {
        particles->StopEmitter(emitter_, true);
    }
}

engVector CTiegel::HomePosition() const {
    // The back picture's place counts as home, then the front picture's; with neither, home is the
    // zero point.
    if (backSprite_) return basePosition_ + backOffset_;
    if (frontSprite_) return basePosition_ + frontOffset_;
    return {};
}

void CTiegel::UpdateFlyingBack(float dt) {
    // During the sleep the crucible is inactive, so RenderDrag hides it and it doesn't move. After
    // that this keeps it active and at full alpha, so it lands without a fade.
    SetActive(sleep_ < 0);
    if (sleep_ >= 0) return;
    float speed = GameParams().object_to_inventory_speed;
    if (speed == 0.0f) speed = 1.0f;
    // A false result from MoveTowards is taken as arrival and ends the flight.
    if (!MoveTowards(dragPosition_, HomePosition(), speed, &dt)) state_ = kInPlace;
}

CWorldObject* CTiegel::FindReadyObject() {
    GameWorldQueries& world = GetGameWorldQueries();
    if (!world.HasControlCentre()) return nullptr;
    // An additional game takes precedence: while there is one, the main game's objects are not
    // looked at.
    CBaseGame* game = world.AdditionalGame() ? world.AdditionalGame() : world.MainGame();
    if (!game) return nullptr;
    for (CWorldObject* object : world.ObjectsOfGame(game)) {
        const IterateEntry* entry = object ? FindIterateEntry(object->GetDescription()) : nullptr;
        // Both name and state must match: with the entry "pot,2", a pot in state 2 is ready and
        // one in state 1 is not.
        if (entry && entry->state == object->GetStateIndex()) return object;
    }
    return nullptr;
}

const CTiegel::IterateEntry* CTiegel::FindIterateEntry(const THidingObjectDesc* description) const {
    if (!description) return nullptr;
    for (const IterateEntry& entry : iterateList_)
        if (entry.name == description->name) return &entry;
    return nullptr;
}

void CTiegel::OnHover() {
    // Alpha is compared exactly, so a crucible still fading in doesn't respond. Asking for a
    // finished movie keeps a second hover from restarting it halfway.
    if (state_ != kInPlace || alpha_ != 255.0f || !hoverMovie_ || !hoverMovie_->IsFinished()) return;
    hoverMovie_->Reset(false);
}

void CTiegel::Render() {
    if (TiegelMiniWindowShown()) return;
    // The fraction is cut off, so 128.7 gives 0x80 in the top byte. There is no clamp here: alpha_
    // has to stay within 0 to 255.
    const uint32_t colour = static_cast<uint32_t>(static_cast<int>(alpha_)) << 24 | 0xFFFFFFu;
    // The hover movie and the button are drawn between the back and front pictures, so they appear
    // inside the crucible. Both pictures are left out while it is dragged or flying.
    if (state_ == kInPlace) TiegelDrawSprite(backSprite_, basePosition_ + backOffset_, colour);
    if (hoverMovie_ && !hoverMovie_->IsFinished()) hoverMovie_->Render();
    CBaseGui* panel = TiegelPanel();
    if (button_ && button_->IsVisible() && panel) {
        const engVector own = button_->position;
        // The button's position is relative to the panel, so it is shifted just for this draw.
        // Were it not restored, a button at 40 in a panel at 900 would stay at 940, and
        // FollowPanel would then compute 1840.
        button_->position = panel->position + own;
        button_->Render();
        button_->position = own;
    }
    if (state_ == kInPlace) TiegelDrawSprite(frontSprite_, basePosition_ + frontOffset_, colour);
    IParticleService* particles = TiegelParticles();
    if (particles && emitter_ != -1 && particles->IsWorking(emitter_)) particles->RenderEmitter(emitter_);
}

void CTiegel::RenderDrag() {
    if (TiegelMiniWindowShown() || !dragSprite_ || state_ == kInPlace || !active_) return;
    if (state_ == kDragged) {
        float x = 0, y = 0;
        GetLocationHost().PointerPosition(&x, &y);
        // Set while drawing, and TryDrop reads it, so a drop is tested where the picture was last
        // drawn. A pointer at x 500, a width of 80 and a hotX of 10 give 450. In flight the value
        // comes from UpdateFlyingBack.
        dragPosition_ = {x - dragSprite_->GetWidth() / 2 - dragSprite_->hotX,
                         y - dragSprite_->GetHeight() / 2 - dragSprite_->hotY};
    }
    RenderSprite(dragSprite_, dragPosition_.x, dragPosition_.y, 0.0f, 1.0f, 1.0f, nullptr);
}

bool CTiegel::TryDrop(CWorldObject** object, CBaseGame* game) {
    // These refusals leave both the state and *object untouched; *object is written only when a
    // drop succeeds.
    if (!object || !game || state_ != kDragged) return false;
    if (dragSprite_) {
        // The drag position comes from the pointer in screen coordinates and is converted before
        // it is compared with the objects' positions.
        const engVector at = GetScreenTransform().ScreenToDesign(dragPosition_);
        for (CWorldObject* candidate : GetGameWorldQueries().ObjectsOfGame(game)) {
            const TStateHidingObjDesc* current = candidate ? candidate->GetCurrentState() : nullptr;
            if (!current || !current->iterate_tiegel) continue;
            Sprite* sprite = candidate->GetActiveSpriteState();
            // The first overlapping object in the game's list takes the drop, even if several lie
            // under the crucible.
            if (!sprite || !TestSpritesOverlap(dragSprite_, at, sprite, *candidate->GetPosition(), 0.0f, 0, 0, false))
                continue;
            *object = candidate;
            const THidingObjectDesc* description = candidate->GetDescription();
            // The object decides how long the crucible stays away: with sleep_tiegel at 2, it is
            // hidden for two seconds and then fades in from the alpha of 0 set below.
            sleep_ = description ? description->sleep_tiegel : 0.0f;
            state_ = kInPlace;
            alpha_ = 0.0f;
            return true;
        }
    }
    // Reached on a miss and also when there is no drag picture to test with.
    state_ = kFlyingBack;
    return false;
}

// ---- the location's hooks ----

bool CreateShownCrucible() {
    // Create also succeeds for an existing crucible, so calling this again shows that one at full
    // alpha.
    if (!CTiegel::Create()) return false;
    CTiegel::Instance()->ShowButton(true);
    CTiegel::Instance()->SetActive(true);
    return true;
}

bool CrucibleIsMade() { return CTiegel::Instance() != nullptr; }

void SetCrucibleSkinOf(int skin) {
    if (CTiegel* tiegel = CTiegel::Instance()) tiegel->SetSkin(skin);
}

void DestroyTheCrucible() { CTiegel::Destroy(); }

bool ViewCrucible(PlayHost::CrucibleView* view) {
    CTiegel* tiegel = CTiegel::Instance();
    if (!tiegel) return false;
    // The view is optional; with a null pointer the call just answers whether there is a crucible.
    if (view) {
        view->state = tiegel->GetState();
        view->alpha = tiegel->GetAlpha();
        view->control = tiegel->GetButton();
        view->activationEmitter = tiegel->GetEmitter();
        // The drag stops the activation emitter at once.
        view->fadeEmitter = false;
    }
    return true;
}

void SetCrucibleStateOf(int state) {
    // TryDrop and the flight set only the in-place and flying states, so a drag has to be started
    // by a caller from outside.
    if (CTiegel* tiegel = CTiegel::Instance()) tiegel->SetState(state);
}

void UpdateTheCrucible(float dt) {
    if (CTiegel* tiegel = CTiegel::Instance()) tiegel->Update(dt);
}

void RenderTheCrucible() {
    if (CTiegel* tiegel = CTiegel::Instance()) tiegel->Render();
}

void RenderCrucibleDrag() {
    if (CTiegel* tiegel = CTiegel::Instance()) tiegel->RenderDrag();
}

void ShowTheCrucible(bool on) {
    if (CTiegel* tiegel = CTiegel::Instance()) {
        tiegel->ShowButton(on);
        tiegel->SetActive(on);
    }
}

CWorldObject* DropCrucibleOn(CBaseGame* game) {
    CTiegel* tiegel = CTiegel::Instance();
    CWorldObject* object = nullptr;
    // Null can mean no crucible, no drag under way or a miss; after a miss the crucible is already
    // on its flight home.
    return tiegel && tiegel->TryDrop(&object, game) ? object : nullptr;
}

bool CrucibleBeingDragged() {
    CTiegel* tiegel = CTiegel::Instance();
    return tiegel && tiegel->GetState() == CTiegel::kDragged;
}
