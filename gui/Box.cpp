/*
 * Runs a control that opens to reveal a set of other controls and hides them again on closing.
 * Update carries boxState from Closed through Opening and Open to Closing and back, waiting for
 * the opening and closing movies; clicks, messages and hovering start the moves through OpenBox
 * and CloseBox. LoadChildElement has to collect the object names before LoadParams looks the
 * controls up. The hint variant checks on a timer whether the current state of a game object names
 * one of its items, and opens or closes itself accordingly.
 */
#include "gui/Box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/MediaServices.h"
#include "data/Vocabulary.h"
#include "data/WorldObjectRecords.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"
#include "gui/ImageBox.h"
#include "gui/IterateGuiObject.h"

namespace {

constexpr int kBoxMsgOpen = 57;
constexpr int kBoxMsgClose = 58;

IMoviePlayer* BoxCreateMovie(const std::string& movieName) {
    IMovieService* movies = GetMediaServices().movies;
    return movies && !movieName.empty() ? movies->CreateMovie(movieName) : nullptr;
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void BoxDestroyMovie(IMoviePlayer*& player) {
    if (player)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(player);
    player = nullptr;
}

// A finished (or missing) movie lets the box move on.
bool BoxMovieDone(CBox::BoxMovie& movie, float dt) {
    if (!movie.player) return true;
    movie.player->Update(dt);
    return movie.player->IsFinished();
}

// Render calls this twice for the running movie, before and after the control itself; the flag
// lets just one of the two calls draw.
void BoxDrawMovie(CBox::BoxMovie& movie, bool under, const engVector& at) {
    if (movie.player && movie.under == under) movie.player->RenderAt(at, nullptr);
}

}  // namespace

CBox::CBox() = default;

CBox::~CBox() {
    // The button listener holds this address as a plain number, so it has to go before the box
    // does, or a later click would reach a destroyed object.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    BoxDestroyMovie(openingMovie.player);
    BoxDestroyMovie(closingMovie.player);
    IParticleService* particles = GetMediaServices().particles;
    for (HintParticle& p : hintParticles)
        if (particles) particles->DestroyEmitter(p.emitter);
    hintParticles.clear();
}

bool CBox::ContainsPoint(const engVector& p) { return ImageBoxContainsPoint(*this, boxMask, p); }

bool CBox::IsMouseOver() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return ContainsPoint(mouse);
}

void CBox::LoadChildElement(const pugi::xml_node& element) {
    const char* tag = element.name();
    if (std::strcmp(tag, "box_objects") == 0) {
        for (pugi::xml_node object : element.children("object"))
            if (const std::string text = object.text().get(); !text.empty()) objectNames.push_back(text);
    } else if (std::strcmp(tag, "box_movies") == 0) {
        for (auto [child, movie] : {std::pair{"movie_open", &openingMovie}, std::pair{"movie_close", &closingMovie}}) {
            pugi::xml_node node = element.child(child);
            if (!node) continue;
            if (const std::string text = node.text().get(); !text.empty()) {
                movie->name = text;
                BoxDestroyMovie(movie->player);
                movie->player = BoxCreateMovie(text);
            }
            movie->under = node.attribute("under").as_bool(false);
        }
    }
}

bool CBox::LoadParams() {
    CBaseGui::LoadParams();
    bounds = layoutBounds;
    SetState(0);
    if (const std::string maskName = GetParamValue("mask_sprite"); !maskName.empty())
        boxMask = resources ? resources->GetSprite(maskName) : nullptr;
    if (const std::string v = GetParamValue("state"); !v.empty()) SetState(std::atoi(v.c_str()));
    // Rebuilt from the names on each load. A name without a control is skipped, and the found ones
    // start hidden.
    objects.clear();
    for (const std::string& objectName : objectNames)
        if (CBaseGui* object = GetGuiHost().FindGuiObject(objectName)) {
            object->SetHiddenByBox(true);
            objects.push_back(object);
        }
    if (const std::string v = GetParamValue("button"); !v.empty() && parentControl)
        if (CBaseGui* button = parentControl->GetControl(v.c_str()))
            GetEventManager().AddListener(0, 1, reinterpret_cast<EventSender>(button), reinterpret_cast<uintptr_t>(this),
                                          &CBox::OnButtonNote, true);
    SetStyleFlags(GetParamValue("style"));
    if (const std::string v = GetParamValue("pause_action"); !v.empty()) pause = static_cast<float>(std::atof(v.c_str()));
    return true;
}

void CBox::OnButtonNote(EventSender, uintptr_t self) { reinterpret_cast<CBox*>(self)->OnButtonClick(); }

void CBox::OnButtonClick() {
    if (boxState == Closed) {
        GetHintTarget();  // computed, but a click opens without a hint target
        OpenBox(ByClick, nullptr);
    } else if (boxState == Open) {
        CloseBox();
    }
}

void CBox::SetObjectsHidden(bool hidden) {
    for (CBaseGui* object : objects) object->SetHiddenByBox(hidden);
}

// The control's states follow the box: 0 closed, 1 opening, 2 open, 3 closing. The zero step at
// the end lets a box without an opening movie reach Open before this returns.
void CBox::OpenBox(int mode, CBaseGui* target) {
    if (boxState == Open) return;
    if (openingMovie.player) openingMovie.player->Reset(false);
    boxState = Opening;
    SetState(1);
    // Stored before the first step, so that a box without an opening movie (open at once) shows
    // the hint particle of its target.
    hintTarget = target;
    openMode = mode;
    Update(0);
}

// The objects disappear when closing starts, while on opening they appear only after the movie has
// ended.
void CBox::CloseBox() {
    if (boxState == Closed) return;
    if (closingMovie.player) closingMovie.player->Reset(false);
    SetObjectsHidden(true);
    boxState = Closing;
    SetState(3);
    Update(0);
    // Comes after the zero step, because that step can itself start a hint particle for a new
    // target.
    StopHintParticles();
}

// Holds a box open while one of its items is being dragged. Only the closes that the box starts by
// itself ask this; a click or message closes regardless.
bool CBox::CanClose() {
    for (CBaseGui* object : objects)
        if (auto* item = dynamic_cast<CIterateGuiObject*>(object); item && item->IsDragActive()) return false;
    return true;
}

// The base class sees every message first, and its answer is returned unless the box opened or
// closed. An open message counts only in Closed, a close message only in Open.
bool CBox::OnMessage(const Msg& message) {
    const bool handled = CBaseGui::OnMessage(message);
    if (message.code == kBoxMsgOpen && boxState == Closed) {
        OpenBox(ByClick, nullptr);
        return true;
    }
    if (message.code == kBoxMsgClose && boxState == Open) {
        CloseBox();
        return true;
    }
    return handled;
}

void CBox::Update(float dt) {
    CBaseGui::Update(dt);
    IGuiHost& host = GetGuiHost();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    // Hovering is tested again only when the mouse has moved. Entering or leaving restarts
    // hoverTime, so the pause is measured from that moment.
    if (mouse.x != lastMouse.x || mouse.y != lastMouse.y) {
        const bool over = ContainsPoint(mouse);
        if (over != hovered) hoverTime = 0;
        hovered = over;
    }
    if (hovered && !tooltip.empty()) host.ShowPopupAt(tooltip, this);
    switch (boxState) {
    case Closed:
        if (HoverOpens()) {
            hoverTime += dt;
            // With a pause of 0.5 and steps of 0.2 the sums are 0.2, 0.4 and 0.6, so the third
            // step opens the box.
            if (hovered && hoverTime > pause) {
                GetHintTarget();
                OpenBox(ByHover, nullptr);
            }
        }
        break;
    case Opening:
        if (!BoxMovieDone(openingMovie, dt)) break;
        SetObjectsHidden(false);
        StartHintParticle(hintTarget);
        boxState = Open;
        SetState(2);
        hoverTime = 0;
        break;
    case Open:
        if (HoverOpens()) {
            hoverTime += dt;
            // A box opened by click stays open when the mouse leaves.
            if (openMode == ByHover && !hovered && hoverTime > pause && CanClose()) CloseBox();
        }
        break;
    case Closing:
        if (!BoxMovieDone(closingMovie, dt)) break;
        boxState = Closed;
        SetState(0);
        openMode = ByClick;
        hoverTime = 0;
        break;
    default:
        break;
    }
    UpdateHintParticles(dt);
    // Render clears this flag, so the cursor is set at most once per update.
    mouseTested = true;
    lastMouse = mouse;
}

// Needs a control with a "hint_particle" parameter; a box opened by click or hover passes null
// here and starts none.
void CBox::StartHintParticle(CBaseGui* control) {
    IParticleService* particles = GetMediaServices().particles;
    if (!control || !particles) return;
    const std::string emitterName = control->GetParamValue("hint_particle");
    if (emitterName.empty()) return;
    HintParticle p;
    p.emitter = particles->CreateEmitter(emitterName);
    if (p.emitter == -1) return;
    p.position = control->position;
    const std::string offset = control->GetParamValue("hint_particle_offset");
    // Leading blanks are cut off, then "12|-5" moves the emitter by (12, -5). A single number is
    // ignored, and atoi drops fractions.
    if (const size_t first = offset.find_first_not_of(" \t\r\n"); first != std::string::npos) {
        std::vector<std::string> pieces;
        SplitString(pieces, offset.substr(first), "|");
        if (pieces.size() >= 2)
            p.position += engVector{static_cast<float>(std::atoi(pieces[0].c_str())),
                                    static_cast<float>(std::atoi(pieces[1].c_str()))};
    }
    particles->SetEmitterPosition(p.emitter, p.position.x, p.position.y, true);
    particles->StartEmitter(p.emitter);
    particles->UpdateEmitter(p.emitter, 0);
    hintParticles.push_back(p);
}

// Emitters are only asked to stop; UpdateHintParticles destroys each one when it no longer works,
// so the list can still hold them for a while.
void CBox::StopHintParticles() {
    if (IParticleService* particles = GetMediaServices().particles)
        for (HintParticle& p : hintParticles) particles->StopEmitter(p.emitter, false);
}

void CBox::UpdateHintParticles(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (hintParticles.empty() || !particles) return;
    hintCountdown -= dt;
    if (hintCountdown <= 0) {
        hintCountdown = hintInterval;
        CBaseGui* target = GetHintTarget();
        // The old emitters may still be running out when the new one starts, so the list can hold
        // both.
        if (target != hintTarget) {
            StopHintParticles();
            hintTarget = target;
            StartHintParticle(target);
        }
    }
    for (size_t i = 0; i < hintParticles.size();) {
        HintParticle& p = hintParticles[i];
        particles->UpdateEmitter(p.emitter, dt);
        if (particles->IsWorking(p.emitter)) {
            ++i;
            continue;
        }
        particles->DestroyEmitter(p.emitter);
        hintParticles.erase(hintParticles.begin() + static_cast<long>(i));
    }
}

void CBox::Render() {
    if (boxState == Opening) BoxDrawMovie(openingMovie, true, position);
    if (boxState == Closing) BoxDrawMovie(closingMovie, true, position);
    CBaseGui::Render();
    if (boxState == Opening) BoxDrawMovie(openingMovie, false, position);
    if (boxState == Closing) BoxDrawMovie(closingMovie, false, position);
    if (IsVisibleInTree(true))
        if (IParticleService* particles = GetMediaServices().particles)
            for (HintParticle& p : hintParticles) particles->RenderEmitter(p.emitter);
    if (mouseTested && !cursor.empty() && hovered) GetGuiHost().SetGameCursor(FindGameCursorIndex(cursor), 0, false);
    mouseTested = false;
}

// Both Clone methods use this. The object pointers and the mask are shared with the source,
// whereas the movie players must be separate because each destructor destroys its own.
void CBox::CopyBoxSettings(const CBox& s) {
    hovered = s.hovered;
    boxState = s.boxState;
    boxMask = s.boxMask;
    mouseTested = s.mouseTested;
    lastMouse = s.lastMouse;
    objectNames = s.objectNames;
    objects = s.objects;
    // Each box owns its players: the clone makes its own of the same movies.
    openingMovie = {s.openingMovie.name, BoxCreateMovie(s.openingMovie.name), s.openingMovie.under};
    closingMovie = {s.closingMovie.name, BoxCreateMovie(s.closingMovie.name), s.closingMovie.under};
    pause = s.pause;
    hoverTime = s.hoverTime;
    openMode = s.openMode;
    // The hint particles' emitters belong to the source: the clone starts without any.
    hintTarget = s.hintTarget;
    hintCountdown = s.hintCountdown;
    hintInterval = s.hintInterval;
}

CBaseGui* CBox::Clone() {
    auto* copy = new CBox();
    copy->CopyFrom(*this);
    copy->CopyBoxSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

// The movies change hands together with their players, so each player still has one owner.
// Afterwards this box hides its objects unless its state is now Open.
bool CBox::SwapStateWith(CBaseGui* other, int state) {
    CBaseGui::SwapStateWith(other, state);
    if (auto* o = dynamic_cast<CBox*>(other)) {
        std::swap(boxState, o->boxState);
        std::swap(boxMask, o->boxMask);
        std::swap(openingMovie, o->openingMovie);
        std::swap(closingMovie, o->closingMovie);
    }
    if (boxState != Open) SetObjectsHidden(true);
    return true;
}

// ---- the hint box ----

CHintBox::CHintBox() = default;

CBaseGui* CHintBox::Clone() {
    auto* copy = new CHintBox();
    copy->CopyFrom(*this);
    copy->CopyBoxSettings(*this);
    copy->automatic = automatic;
    copy->checkCountdown = checkCountdown;
    copy->checkInterval = checkInterval;
    CopyChildrenTo(copy);
    return copy;
}

void CHintBox::Update(float dt) {
    CBox::Update(dt);
    // While the box is opening or closing the countdown stands still.
    if (!IsVisibleInTree(true) || !automatic || (boxState != Closed && boxState != Open)) return;
    checkCountdown -= dt;
    if (checkCountdown > 0) return;
    // Rearmed before acting, because OpenBox and CloseBox call Update again from within.
    checkCountdown = checkInterval;
    CBaseGui* target = GetHintTarget();
    if (target && boxState == Closed) {
        acting = true;
        // The mode is what later allows the automatic close; a box opened by click stays open even
        // without a target.
        OpenBox(Automatically, target);
    } else if (!target && boxState == Open && openMode == Automatically && CanClose()) {
        acting = true;
        CloseBox();
    }
    acting = false;
}

// An additional game takes precedence over the main one, which is used only when there is none.
CBaseGui* CHintBox::GetHintTarget() {
    IGuiHost& host = GetGuiHost();
    if (!host.HasControlCentre()) return nullptr;
    CBaseGame* game = host.AdditionalGame();
    return FindHintTarget(game ? game : host.MainGame());
}

// The first object that fits wins: its current state must name a gui item, the name must be among
// this box's objectNames, and the control must exist, be visible and be enabled.
CBaseGui* CHintBox::FindHintTarget(CBaseGame* game) {
    if (!game) return nullptr;
    IGuiHost& host = GetGuiHost();
    for (CWorldObject* object : host.GameObjects(game)) {
        const TStateHidingObjDesc* state = host.WorldObjectCurrentState(object);
        if (!state || state->iterate_gui_item.empty()) continue;
        if (std::find(objectNames.begin(), objectNames.end(), state->iterate_gui_item) == objectNames.end()) continue;
        CBaseGui* control = host.FindGuiObject(state->iterate_gui_item);
        if (control && control->IsVisibleInTree(true) && control->IsEnabled()) return control;
    }
    return nullptr;
}
