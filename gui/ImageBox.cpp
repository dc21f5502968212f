/*
 * Keeps a row of pictures for world objects and moves, draws and removes them. AddObject puts a
 * new item into the owned list, and ArrangeItems then picks the shown row from that list and gives
 * the items their targets. UpdateInput advances the shown items, which glide, test the mouse or
 * queue themselves for removal, and deletes the queued ones once the walk is over. A state-change
 * event reaches the matching item through RefreshItem, which takes its look again. The shown row
 * and the removal queue hold borrowed pointers, so an item has to leave them when it is deleted.
 */
#include "gui/ImageBox.h"

#include <algorithm>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/Vocabulary.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"
#include "gui/TextBox.h"

namespace {

constexpr int kImageBoxStateChangedEvent = 34;

// The pair (9999, 9999) stands for "not given"; both coordinates must match, so (9999, 0) still
// counts as a position.
bool ImageBoxPositionGiven(const engVector& p) { return !(p.x == 9999.0f && p.y == 9999.0f); }

}  // namespace

// ---- items ----

void ImageBoxItem::TakeLook(const TStateHidingObjDesc& state) {
    // Cleared first, so a state without an inventory sprite does not keep the picture of the state
    // before.
    sprite = nullptr;
    if (!state.sprite_inventory.empty() && owner && owner->resources)
        sprite = owner->resources->GetSprite(state.sprite_inventory);
    IMovieService* movies = GetMediaServices().movies;
    // The old movie goes back to the service before its pointer is overwritten, as the item owns
    // it.
    if (movie && movies) movies->DestroyMovie(movie);
    movie = nullptr;
    if (!state.movie_inventory.empty() && movies) {
        movie = movies->CreateMovie(state.movie_inventory);
        // Set only along with a new movie; ArrangeItems reads the width only while the item has a
        // movie, so an older value does no harm.
        movieWidth = state.movie_inventory_width;
    }
    captionOffset = state.sprite_inventory_text_offset;
}

void ImageBoxItem::InitFromObject(CWorldObject* object) {
    IGuiHost& host = GetGuiHost();
    name = host.WorldObjectName(object);
    stateIndex = host.WorldObjectStateIndex(object);
    if (const TStateHidingObjDesc* state = host.WorldObjectCurrentState(object)) {
        TakeLook(*state);
        // The caption is made here only; Refresh changes the text of an existing caption but does
        // not create one.
        if (!state->sprite_inventory_text.empty()) {
            if (!caption) caption = new CTextBox();
            if (owner) {
                caption->SetFont(owner->GetParamValue("text_ctrl_font"));
                caption->SetStyleFlags(owner->GetParamValue("text_ctrl_font_style"));
                const int w = std::atoi(owner->GetParamValue("text_ctrl_width").c_str());
                const int h = std::atoi(owner->GetParamValue("text_ctrl_height").c_str());
                caption->layoutBounds.right = caption->bounds.right = w;
                caption->layoutBounds.bottom = caption->bounds.bottom = h;
            }
            caption->LoadParams();
            caption->SetText(GetLocalization().GetText(state->sprite_inventory_text.c_str()));
        }
    }
    if (const THidingObjectDesc* desc = host.WorldObjectDescription(object)) {
        // The emitter is created now but started by RemoveObject, and Update advances it only
        // while the item is being removed.
        if (IParticleService* particles = GetMediaServices().particles; particles && !desc->particle_to_inventory.empty())
            particle = particles->CreateEmitter(desc->particle_to_inventory);
        particleOffset = desc->particle_to_inventory_delta;
        std::vector<std::string> pieces;
        const std::string& text = desc->sprite_inventory_popup_text;
        const size_t first = text.find_first_not_of(" \t\r\n");
        // Leading blanks are cut before the split, so "  Key|Opens a door" gives the name "Key"
        // and the token "Opens a door". With fewer than two pieces both strings stay empty, and
        // the empty token turns the popup off in Update.
        if (first != std::string::npos) SplitString(pieces, text.substr(first), "|");
        if (pieces.size() >= 2) {
            popupName = pieces[0];
            popupToken = pieces[1];
        }
    }
}

// Compares the stored state index with the object's present one and reloads the look only on a
// difference, so repeated events for the same state do not restart the movie.
int ImageBoxItem::Refresh() {
    IGuiHost& host = GetGuiHost();
    CWorldObject* object = host.FindObjectInAnyGame(name);
    if (!object) return -1;
    const int index = host.WorldObjectStateIndex(object);
    if (index != stateIndex) {
        if (const TStateHidingObjDesc* state = host.WorldObjectCurrentState(object)) {
            TakeLook(*state);
            if (caption) caption->SetText(GetLocalization().GetText(state->sprite_inventory_text.c_str()));
        }
        // Stored even when no state record was found, so the look is not tried again until the
        // index changes once more.
        stateIndex = index;
    }
    return index;
}

void ImageBoxItem::Update(float dt) {
    if (movie) movie->Update(dt);
    IParticleService* particles = GetMediaServices().particles;
    switch (motion) {
    case Gliding: {
        const float frame = dt;
        // A false result from MoveTowards ends the glide and puts the item to rest, which is when
        // popup testing begins again.
        if (!MoveTowards(position, target, speed, &frame)) motion = Resting;
        break;
    }
    case Removing:
        // Removal ends when the emitter stops working. An item without a particle has removalDone
        // set by RemoveObject and is queued on its next update.
        if (particle != -1 && particles) {
            particles->UpdateEmitter(particle, dt);
            if (!particles->IsWorking(particle)) removalDone = true;
        }
        // Queued rather than deleted, because this method is still running on the item and the box
        // is still walking its row.
        if (removalDone && owner) owner->QueueRemoval(this);
        break;
    default:
        // Reached by resting items only, so a gliding or leaving picture shows no popup.
        if (!popupToken.empty() && sprite && owner) {
            engVector mouse;
            GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
            if (TestSpritePixelHit(sprite, mouse - owner->position - position, 0, 0, true, 0, 0)) {
                GetGuiHost().SetPopupText(popupName, popupToken);
                owner->SetItemHovered();
            }
        }
        break;
    }
}

void ImageBoxItem::Render(const engVector& at) {
    const engVector p = at + position;
    // The horizontal scale serves both axes of the sprite and the movie, so a box with unequal
    // scales does not stretch its pictures.
    const float k = owner ? owner->guiScale.x * owner->scale.x : 1.0f;
    if (sprite) {
        const uint32_t a = owner ? owner->alpha : 255;
        // The box's alpha goes into the top byte over white, which leaves the sprite's own
        // colours: alpha 128 gives 0x80FFFFFF.
        const uint32_t colour = a << 24 | 0xFFFFFF;
        RenderSprite(sprite, p.x, p.y, 0, k, k, &colour);
    }
    if (movie) movie->RenderAt(p, &k);
    if (caption) {
        // The caption's place is set again on each draw, so it follows the item while it glides.
        caption->position = p + captionOffset;
        caption->SetAlpha(255);
        caption->Render();
    }
    if (IParticleService* particles = GetMediaServices().particles; particles && particle != -1) {
        const engVector q = p + particleOffset;
        particles->SetEmitterPosition(particle, q.x, q.y, true);
        particles->RenderEmitter(particle);
    }
}

int ImageBoxItem::GetCount() const {
    if (!caption) return 1;
    std::string narrow;
    // Characters outside ASCII become '?', where atoi stops reading.
    for (wchar_t c : caption->text) narrow.push_back(c >= 0 && c < 128 ? static_cast<char>(c) : '?');
    const int n = std::atoi(narrow.c_str());
    // "12" counts as 12 and "3 left" as 3, while "x3" reads as 0 and so counts as 1.
    return n == 0 ? 1 : n;
}

// Resets each handle after giving it back, so a second call, such as the destructor's after an
// explicit one, finds nothing left to free.
void ImageBoxItem::Release() {
    sprite = nullptr;
    if (movie)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(movie);
    movie = nullptr;
    if (particle != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(particle);
    particle = -1;
    if (caption) {
        caption->Release();
        CBaseGui::DeleteControl(caption);
    }
    caption = nullptr;
}

// ---- the box ----

bool ImageBoxContainsPoint(CBaseGui& control, Sprite* mask, const engVector& point) {
    const engVector k{control.guiScale.x * control.scale.x, control.guiScale.y * control.scale.y};
    // A control scaled to zero covers no area, and the division below needs both factors to be
    // nonzero.
    if (k.x == 0 || k.y == 0) return false;
    // Undoes place and scale: with the control at x 100 and a scale of 2, a point at x 150 becomes
    // local x 25.
    const engVector local{(point.x - control.position.x) / k.x, (point.y - control.position.y) / k.y};
    Sprite* sprite = nullptr;
    if (AnimState* state = control.GetCurrentAnimState(); state && state->data) sprite = state->data;
    if (!sprite) sprite = mask;
    if (!sprite) sprite = control.GetCurrentFrameSprite();
    // Local coordinates count from the hot spot, so adding it turns them into coordinates within
    // the sprite's picture.
    if (sprite) return TestSpritePixelHit(sprite, local + engVector{sprite->hotX, sprite->hotY}, 0, 0, false, 0, 0);
    return local.x >= 0 && local.y >= 0 && local.x <= control.bounds.right && local.y <= control.bounds.bottom;
}

CImageBox::CImageBox() = default;

CImageBox::~CImageBox() {
    // The listener was registered with this raw pointer, so it must go before the box does, or a
    // later event would call into freed memory.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    Clear();
}

bool CImageBox::ContainsPoint(const engVector& p) { return ImageBoxContainsPoint(*this, boxMask, p); }

bool CImageBox::IsMouseOver() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return ContainsPoint(mouse);
}

bool CImageBox::LoadParams() {
    CBaseGui::LoadParams();
    GetEventManager().AddListener(1, kImageBoxStateChangedEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                  &CImageBox::OnObjectStateChanged, true);
    bounds = layoutBounds;
    // Empties the row but not the owned items; the next ArrangeItems call fills the row from them
    // again.
    shownItems.clear();
    if (const std::string maskName = GetParamValue("mask_sprite"); !maskName.empty())
        boxMask = resources ? resources->GetSprite(maskName) : nullptr;
    // A missing, non-numeric or zero value reads as 0 and leaves the present limit in place, which
    // is 1 for a new box.
    if (const int n = std::atoi(GetParamValue("max_image").c_str()); n != 0) maxImages = n;
    return true;
}

void CImageBox::OnObjectStateChanged(EventSender, uintptr_t self) {
    const char* objectName = GetEventManager().GetMessageParam(0);
    // The self argument is the pointer that LoadParams registered. A missing name becomes an empty
    // string, because a std::string cannot be made from null.
    reinterpret_cast<CImageBox*>(self)->RefreshItem(objectName ? objectName : "");
}

// Copies plain settings only; the item lists and the removal queue are left out because of item
// ownership.
void CImageBox::CopyImageBoxSettings(const CImageBox& s) {
    hovered = s.hovered;
    stateWord = s.stateWord;
    boxMask = s.boxMask;
    mouseTested = s.mouseTested;
    lastMouse = s.lastMouse;
    spacing = s.spacing;
    maxImages = s.maxImages;
    itemSpeed = s.itemSpeed;
    itemHovered = s.itemHovered;
}

CBaseGui* CImageBox::Clone() {
    // mend: as written the clone copies the source's item pointers, and both boxes would release
    // and delete the same items: the items belong to the source, a clone starts with an empty row.
    auto* copy = new CImageBox();
    copy->CopyFrom(*this);
    copy->CopyImageBoxSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

bool CImageBox::SwapStateWith(CBaseGui* other, int state) {
    CBaseGui::SwapStateWith(other, state);
    // A partner of another control type gets the base exchange alone.
    if (auto* o = dynamic_cast<CImageBox*>(other)) {
        std::swap(stateWord, o->stateWord);
        std::swap(boxMask, o->boxMask);
    }
    return true;
}

// The new item enters the owned list only and stays undrawn until ArrangeItems takes it into the
// row.
void CImageBox::AddObject(CWorldObject* object) {
    if (!object) return;
    auto* item = new ImageBoxItem(this);
    item->InitFromObject(object);
    item->speed = itemSpeed;
    const TStateHidingObjDesc* state = GetGuiHost().WorldObjectCurrentState(object);
    if (state && ImageBoxPositionGiven(state->sprite_inventory_pos)) {
        item->position = state->sprite_inventory_pos;
        // A fixed item keeps the place its state gives and is skipped when the slots are worked
        // out.
        item->fixed = 1;
    } else if (item->sprite) {
        // Starts with its right edge on the box's right edge and glides in from there: bounds 400
        // wide and a sprite 60 wide give x 340.
        item->position = {static_cast<float>(bounds.right) - item->sprite->GetWidth(), 0};
    }
    items.push_back(item);
}

void CImageBox::ArrangeItems() {
    // The row is refilled only while it has room, so a full row keeps its items when more objects
    // are added. Once DeleteItem frees a slot, the next call takes the first items in insertion
    // order again.
    if (static_cast<int>(shownItems.size()) < maxImages) {
        shownItems.clear();
        for (ImageBoxItem* item : items) {
            if (static_cast<int>(shownItems.size()) >= maxImages) break;
            shownItems.push_back(item);
        }
    }
    // Adds one spacing per unfixed item and the width of each one that has a successor. Sprites 60
    // and 40 wide with spacing 10 give 10 + 60 + 10 = 80; in a box 400 wide the offset is (400 -
    // 80) / 2 = 160.
    float total = 0;
    const ImageBoxItem* previous = nullptr;
    for (ImageBoxItem* item : shownItems) {
        if (item->fixed) continue;
        if (previous) total += previous->sprite ? previous->sprite->GetWidth() : previous->movie ? previous->movieWidth : 0;
        total += spacing;
        previous = item;
    }
    const float offset = (static_cast<float>(bounds.right) - total) / 2;
    float r = 0;
    previous = nullptr;
    for (ImageBoxItem* item : shownItems) {
        if (item->fixed) continue;
        if (previous) {
            if (previous->sprite) r += previous->sprite->GetWidth();
            if (previous->movie) r += previous->movieWidth;
        }
        // With those numbers the first target is x 160; r then grows by the spacing 10 and the
        // first width 60, so the second target is x 230.
        item->target = {offset + r, 0};
        r += spacing;
        // An item on its way out keeps its motion; setting it to Gliding would cancel the removal.
        if (item->motion != ImageBoxItem::Removing) item->motion = ImageBoxItem::Gliding;
        previous = item;
    }
}

// Without "immediately" the item stays in the lists, and FindItem still finds it, until its Update
// queues it and UpdateInput deletes it.
void CImageBox::RemoveObject(const std::string& objectName, bool immediately) {
    ImageBoxItem* item = FindItem(objectName);
    if (!item) return;
    if (immediately) {
        DeleteItem(item);
        return;
    }
    IParticleService* particles = GetMediaServices().particles;
    if (item->particle != -1 && particles) particles->StartEmitter(item->particle);
    else item->removalDone = true;
    item->motion = ImageBoxItem::Removing;
}

void CImageBox::DeleteItem(ImageBoxItem* item) {
    shownItems.erase(std::remove(shownItems.begin(), shownItems.end(), item), shownItems.end());
    auto found = std::find(items.begin(), items.end(), item);
    // A pointer that is no longer owned is only compared, not followed, so asking for the same
    // item twice does not delete it twice.
    if (found == items.end()) return;
    items.erase(found);
    removalQueue.remove(item);
    delete item;
}

void CImageBox::Clear() {
    shownItems.clear();
    // Deletes through the owned list, since the shown row may hold only some of the items.
    for (ImageBoxItem* item : items) delete item;
    items.clear();
    removalQueue.clear();
}

ImageBoxItem* CImageBox::FindItem(const std::string& objectName) {
    // With several items of one name the earliest added one is found, so removal and refresh act
    // on that one.
    for (ImageBoxItem* item : items)
        if (item->name == objectName) return item;
    return nullptr;
}

bool CImageBox::GetItemPosition(const std::string& objectName, engVector* out) {
    ImageBoxItem* item = FindItem(objectName);
    if (!item || !out) return false;
    *out = item->position + GetScreenPosition(true);
    return true;
}

bool CImageBox::IsObjectShown(const std::string& objectName) {
    ImageBoxItem* item = FindItem(objectName);
    if (!item) return true;
    // The limit is raised to 0 before the cast, as a negative number would turn into a huge
    // size_t. If the limit drops from 3 to 1 while three items are in the row, only the first
    // counts as shown.
    const size_t shown = std::min(static_cast<size_t>(std::max(maxImages, 0)), shownItems.size());
    return std::find(shownItems.begin(), shownItems.begin() + static_cast<long>(shown), item) !=
           shownItems.begin() + static_cast<long>(shown);
}

int CImageBox::CountObjects() const {
    int n = 0;
    // Sums the shown row only: one item captioned "3" and one without a caption give 4.
    for (const ImageBoxItem* item : shownItems) n += item->GetCount();
    return n;
}

void CImageBox::RefreshItem(const std::string& objectName) {
    if (ImageBoxItem* item = FindItem(objectName)) item->Refresh();
}

void CImageBox::Update(float dt) {
    CBaseGui::Update(dt);
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    // The hit test runs only when the mouse has moved, so a box that moves under a resting mouse
    // keeps its last answer.
    if (mouse.x != lastMouse.x || mouse.y != lastMouse.y) hovered = ContainsPoint(mouse);
    if (hovered && !tooltip.empty()) GetGuiHost().ShowPopupAt(tooltip, this);
    // Tells Render that the hover answer belongs to this frame; Render clears it, so without
    // another Update the box does not set the cursor.
    mouseTested = true;
    lastMouse = mouse;
}

void CImageBox::UpdateInput(float dt) {
    CBaseGui::UpdateInput(dt);
    // Cleared before the walk, because the items set it again while they update.
    itemHovered = false;
    const std::vector<ImageBoxItem*> row = shownItems;
    for (ImageBoxItem* item : row) item->Update(dt);
    // The queue is moved to a local list because DeleteItem also removes from removalQueue, which
    // would otherwise change the list being walked.
    const std::list<ImageBoxItem*> done = std::move(removalQueue);
    removalQueue.clear();
    for (ImageBoxItem* item : done) DeleteItem(item);
}

void CImageBox::Render() {
    CBaseGui::Render();
    for (ImageBoxItem* item : shownItems) item->Render(position);
    if (mouseTested && !cursor.empty() && hovered) GetGuiHost().SetGameCursor(FindGameCursorIndex(cursor), 0, false);
    mouseTested = false;
}
