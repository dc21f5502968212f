/*
 * Runs a pick, carry and drop puzzle as a state machine over the records in
 * words.Sprites_Desc_States. Update finds the record under the pointer and hands it, the click or
 * the frame time to the step method that m_nGameState selects. A carry ends in Drop, which leads
 * either to SnapInto, where a stage can end, or to a glide that StepGlideBack finishes. m_vOrder,
 * the label cache and the hover and drag pointers refer to that list by index or address, so
 * InitFromDescription must renew them whenever the list is read. Positions count from the field
 * origin and are compared exactly, which works because snapping copies the slot's coordinates.
 */
#include "minigames/set_i/ExhibitsInStages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/RichText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kExhibitsHintOff = 0;
constexpr int kExhibitsLeftButton = 1;
constexpr float kExhibitsNoSlot = 999999.0f;

// The image now on show is the first of the kStatesList images. An empty list gives null, and
// DrawRecord then skips the image but still draws the label.
Sprite* ExhibitShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

// An item shorter than the prefix simply compares unequal, and rest is written only on a match.
// For "x=12" and the prefix "x=", rest becomes "12".
bool ExhibitStartsWith(const std::string& item, const char* prefix, std::string& rest) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (item.compare(0, n, prefix) != 0) return false;
    rest = item.substr(n);
    return true;
}
}  // namespace

// For "x=10;width=200;align=left note" the result has x 10, width 200 and align "left". The word
// after the space is dropped, and fields without an item keep their defaults. Items of an unknown
// kind are passed over.
ExhibitLabelLayout ReadExhibitLabelLayout(const std::string& text) {
    ExhibitLabelLayout layout;
    // The lambda takes unsigned char because isspace is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    const auto space = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    std::vector<std::string> items;
    SplitString(items, std::string(text.begin(), space), ";");
    for (const std::string& item : items) {
        std::string rest;
        if (ExhibitStartsWith(item, "x=", rest)) layout.x = std::atoi(rest.c_str());
        else if (ExhibitStartsWith(item, "y=", rest)) layout.y = std::atoi(rest.c_str());
        else if (ExhibitStartsWith(item, "width=", rest)) layout.width = std::atoi(rest.c_str());
        else if (ExhibitStartsWith(item, "height=", rest)) layout.height = std::atoi(rest.c_str());
        else if (ExhibitStartsWith(item, "delta_h=", rest)) layout.deltaH = std::atoi(rest.c_str());
        else if (ExhibitStartsWith(item, "align=", rest)) layout.align = rest;
        else if (ExhibitStartsWith(item, "font=", rest)) layout.font = rest;
        else if (ExhibitStartsWith(item, "localized_token=", rest)) layout.token = rest;
    }
    return layout;
}

CExposition::CExposition() = default;

// The hint button is driven through a free function and not a member, so its state does not end
// with this object and has to be put back here.
CExposition::~CExposition() { SetHintButtonState(kExhibitsHintOff); }

bool CExposition::Init() { return TemplateGameInit(*this); }

bool CExposition::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CExposition::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pHoverSprite = m_pDragObject = nullptr;
    m_mapLabels.clear();
    m_mapStartPositions.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The order starts as the identity, 0, 1, 2 and so on. Later changes only move indexes about,
    // so each sprite stays in it exactly once.
    m_vOrder.resize(sprites.size());
    std::iota(m_vOrder.begin(), m_vOrder.end(), size_t{0});
    m_nLastStage = 1;
    for (TSpriteStates& sprite : sprites) {
        // Taken before a "Points" entry can replace the position below, so this remains the place
        // from the description.
        sprite.m_vStartPosition = sprite.position;
        if (sprite.sequence == 0) continue;
        m_nLastStage = std::max(m_nLastStage, sprite.sequence);
        // Objects leave the loop here, so "Points" never shifts them during set-up; their home is
        // the described position.
        if (sprite.mutex == kObjectMutex) {
            sprite.icon_position = sprite.position;
            continue;
        }
        // A stage's place is its "Points" entry, kept in the position as every position is: from
        // the field origin (a mend: kept with the origin added, as written, the record is drawn one
        // origin off its place, and an object snapped into a moving slot never equals its
        // "need_position", so its stage could never end).
        const long entry = sprite.sequence < m_nStage ? 2 : sprite.sequence == m_nStage ? 1 : 0;
        if (entry < static_cast<long>(sprite.Points.size())) sprite.position = PointAt(sprite.Points, entry);
    }
    // Recorded after the loop above, so Reset brings back decorations at their stage places and
    // not at the raw "position".
    for (size_t i = 0; i < sprites.size(); ++i) m_mapStartPositions[static_cast<int>(i)] = sprites[i].position;
    return read;
}

void CExposition::Reset() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto start = m_mapStartPositions.find(static_cast<int>(i));
        if (start != m_mapStartPositions.end()) sprites[i].position = start->second;
        SetSpriteImage(&sprites[i], kLookNormal);
    }
    m_vOrder.resize(sprites.size());
    std::iota(m_vOrder.begin(), m_vOrder.end(), size_t{0});
    m_nGameState = kIdle;
    m_nStage = 1;
    m_pHoverSprite = m_pDragObject = nullptr;
}

// ---- rules ----

size_t CExposition::IndexOf(const TSpriteStates& sprite) const {
    // The sprite must be an element of the list itself. For a copy, the pointer subtraction would
    // be undefined.
    return static_cast<size_t>(&sprite - words.Sprites_Desc_States.data());
}

// Slots, decorations and objects of other stages are ignored. A single object of this stage that
// is off its place, even in a wrong slot, keeps the stage open.
bool CExposition::IsStageDone() const {
    return std::none_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [this](const TSpriteStates& s) {
        return s.mutex == kObjectMutex && s.sequence == m_nStage && s.position != s.need_position;
    });
}

TSpriteStates* CExposition::PickAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Walks the order backwards because the last sprite drawn lies on top.
    for (auto it = m_vOrder.rbegin(); it != m_vOrder.rend(); ++it) {
        TSpriteStates& sprite = sprites[*it];
        if (sprite.mutex == 0 || !HitTestSprite(point, &sprite, nullptr)) continue;
        // A placed object ends the search instead of being passed over, so it also shields
        // whatever lies beneath it from being picked.
        if (sprite.mutex == kObjectMutex && sprite.position == sprite.need_position) return nullptr;
        return &sprite;
    }
    return nullptr;
}

std::optional<engVector> CExposition::StageTarget(const TSpriteStates& sprite) const {
    if (sprite.sequence == 0) return std::nullopt;
    long entry = -1;
    // Right after stage 1 gives way to 2, records of stage 1 aim at entry 2 and decorations of
    // stage 2 at entry 1. Later stages have no target and stay put.
    if (sprite.sequence < m_nStage) entry = 2;
    else if (sprite.sequence == m_nStage && sprite.mutex != kObjectMutex) entry = 1;
    if (entry < 0 || entry >= static_cast<long>(sprite.Points.size())) return std::nullopt;
    return PointAt(sprite.Points, entry);
}

bool CExposition::OccupiedSlot(const TSpriteStates& slot) const {
    // Any object standing exactly on the slot holds it, the carried one included.
    return std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [&](const TSpriteStates& s) {
        return s.mutex == kObjectMutex && s.position == slot.position;
    });
}

// Takes the pointer in screen coordinates, unlike the sprite positions. The first corner of a pair
// must be the upper left one, and the far edges are excluded: for corners 10,10 and 50,40 an x of
// 10 is inside and an x of 50 is not.
bool CExposition::InReturnArea(const engVector& pointer) const {
    const std::vector<engVector>& corners = words.points;
    const auto inside = [&](size_t first) {
        const engVector& a = corners[first];
        const engVector& b = corners[first + 1];
        return a.x <= pointer.x && pointer.x < b.x && a.y <= pointer.y && pointer.y < b.y;
    };
    if (corners.size() < 2) return false;
    return inside(0) || (corners.size() >= 4 && inside(2));
}

// ---- the frame ----

void CExposition::Update(float dt) {
    if (!ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = PickAt(pointer);
        SetCursorFromSprite(hit);
        // The cursor and hover steps run before the state step, so a look or cursor set by the
        // state step in the same frame has the last word.
        StepHoverImages(*this, hit, m_pHoverSprite);
        // One click value serves the whole frame and only one case runs, so the release that picks
        // an object up cannot also drop it.
        const bool click = host.KeyWentUp(kExhibitsLeftButton);
        switch (m_nGameState) {
            case kIdle: StepIdle(hit, click); break;
            case kCarrying: StepCarrying(pointer, click); break;
            case kStageChange: StepStageChange(dt); break;
            case kGlidingBack: StepGlideBack(dt); break;
            case kSolved:
                // The state stays kSolved, so completeFlag is what keeps the win sound from
                // starting again on every frame.
                if (!completeFlag) {
                    completeFlag = true;
                    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
                }
                break;
            default: break;
        }
    }
    // Stands outside the dialog test, so the hint button is stepped even while a dialog holds the
    // game.
    StepHintButton();
}

void CExposition::StepIdle(TSpriteStates* hit, bool click) {
    // PickAt also returns slots and decorations with a "mutex", since they can be hovered. Only
    // objects can be carried.
    if (!click || !hit || hit->mutex != kObjectMutex) return;
    m_nGameState = kCarrying;
    m_pDragObject = hit;
    SetSpriteImage(hit, kLookCarried);
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    // The pointer is in screen coordinates and the position is not, so the field origin ends up
    // inside the offset and cancels out while carrying. With origin 100,50, position 20,30 and
    // pointer 125,85 the offset is 105,55; a pointer at 135,85 then gives position 30,30.
    m_vGrabOffset = pointer - hit->position;
    PlayDataSound(hit->user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
}

void CExposition::StepCarrying(const engVector& pointer, bool click) {
    if (!m_pDragObject) {
        m_nGameState = kIdle;
        return;
    }
    m_pDragObject->position = pointer - m_vGrabOffset;
    SetGameCursor(-1);
    // Marks the free slots of this stage as targets. Drop takes the marks off again.
    for (TSpriteStates& slot : words.Sprites_Desc_States)
        if (slot.mutex == kSlotMutex && slot.sequence == m_nStage && !OccupiedSlot(slot))
            SetSpriteImage(&slot, kLookCarried);
    if (click) Drop(pointer);
}

// Measures from the object's position and not from the pointer, so where the object was grabbed
// does not affect which slot is nearest.
void CExposition::Drop(const engVector& pointer) {
    TSpriteStates* nearest = nullptr;
    float best = kExhibitsNoSlot;
    for (TSpriteStates& slot : words.Sprites_Desc_States) {
        if (slot.mutex != kSlotMutex || slot.sequence != m_nStage) continue;
        // Comes before the occupied test so that every slot of the stage loses its mark, whether
        // or not it can take the object.
        SetSpriteImage(&slot, kLookNormal);
        if (OccupiedSlot(slot)) continue;
        const engVector d = m_pDragObject->position - slot.position;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // The strict comparison lets the earlier slot in the list win a tie.
        if (distance < best) {
            best = distance;
            nearest = &slot;
        }
    }
    // Only the nearest free slot is tried, even if a farther one has a larger "min_length". The
    // limit itself counts: with 40, a distance of 40 snaps and 40.5 does not.
    if (nearest && !(nearest->min_length < best)) {
        SnapInto(*nearest);
        return;
    }
    if (InReturnArea(pointer)) {
        // For an object with a "sequence", set-up gives icon_position and m_vStartPosition the
        // same value, so the return area then differs by its sound only.
        m_vReturnPoint = m_pDragObject->icon_position;
        PlayDataSound(m_pDragObject->user_sound3, "m_pDragObject->m_srUserSound3.c_str()");
    } else {
        m_vReturnPoint = m_pDragObject->m_vStartPosition;
    }
    SetSpriteImage(m_pDragObject, kLookNormal);
    // m_pDragObject stays set through the glide, because StepGlideBack moves it and Render keeps
    // it on top.
    m_nGameState = kGlidingBack;
}

void CExposition::SnapInto(TSpriteStates& slot) {
    // The reference keeps the object reachable after m_pDragObject is cleared below.
    TSpriteStates& object = *m_pDragObject;
    object.position = slot.position;
    PlayDataSound(object.user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
    SetSpriteImage(&object, kLookInSlot);
    // Reorders only an object that is on its right place in its own stage; one in a wrong slot
    // keeps its drawing depth.
    if (object.sequence == m_nStage && object.position == object.need_position && object.paint != 0)
        MoveAfterFirstOfMutex(IndexOf(object), object.paint);
    m_pDragObject = nullptr;
    m_nGameState = kIdle;
    if (!IsStageDone()) return;
    if (m_nStage >= m_nLastStage) {
        m_nGameState = kSolved;
        return;
    }
    // The stage number must rise before the glide starts, since StageTarget compares each
    // "sequence" with it to tell finished decorations from those now due.
    ++m_nStage;
    m_nGameState = kStageChange;
    PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
}

// In the order 0, 1, 2, 3 with index 3 and the anchor at 1, the result is 0, 1, 3, 2. Without
// another sprite of that "mutex" the order stays unchanged.
void CExposition::MoveAfterFirstOfMutex(size_t index, int mutex) {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const auto anchor = std::find_if(m_vOrder.begin(), m_vOrder.end(),
                                     [&](size_t i) { return i != index && sprites[i].mutex == mutex; });
    if (anchor == m_vOrder.end()) return;
    // Keeps the anchor's value and not its iterator: the erase can shift the anchor one place
    // forward, so it is looked up again before the insert.
    const size_t anchorIndex = *anchor;
    m_vOrder.erase(std::find(m_vOrder.begin(), m_vOrder.end(), index));
    m_vOrder.insert(std::find(m_vOrder.begin(), m_vOrder.end(), anchorIndex) + 1, index);
}

void CExposition::StepStageChange(float dt) {
    bool moving = false;
    // MoveTowards stands left of the "or" so that it is called for each sprite with a target. The
    // other way round, one moving sprite would hold up those after it.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (const std::optional<engVector> target = StageTarget(sprite))
            moving = MoveTowards(sprite.position, *target, kStageSpeed, &dt) || moving;
    if (!moving) m_nGameState = kIdle;
}

void CExposition::StepGlideBack(float dt) {
    // The return point as it is, in the frame of the position it is taken from (a mend, as above: a
    // target with the field origin added would stop the object one origin off its home).
    if (!m_pDragObject || !MoveTowards(m_pDragObject->position, m_vReturnPoint, kReturnSpeed, &dt)) {
        m_pDragObject = nullptr;
        m_nGameState = kIdle;
    }
}

// ---- drawing ----

void CExposition::DrawRecord(TSpriteStates& sprite, uint32_t colour) {
    const engVector at = m_vFieldOrigin + sprite.position;
    if (Sprite* image = ExhibitShown(sprite))
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    if (sprite.dialog.empty()) return;
    std::unique_ptr<CRichText>& label = m_mapLabels[IndexOf(sprite)];
    // The label is built at its first drawing and then reused, so its text and layout stay fixed
    // until InitFromDescription clears the cache.
    if (!label) {
        const ExhibitLabelLayout layout = ReadExhibitLabelLayout(sprite.dialog);
        label = std::make_unique<CRichText>();
        label->SetParamValue("font_name", layout.font.c_str());
        label->SetParamValue("align", layout.align.c_str());
        label->layoutBounds.right = label->bounds.right = layout.width;
        label->layoutBounds.bottom = label->bounds.bottom = layout.height;
        label->SetTextOffset({static_cast<float>(layout.x), static_cast<float>(layout.y)});
        label->LoadParams();
        label->SetLineSpacing(layout.deltaH);
        label->SetText(GetLocalization().GetText(layout.token.c_str()));
    }
    // Set on each drawing so that the label follows a sprite that is carried or gliding.
    label->SetPosition(at.x, at.y);
    // Clamped before the narrowing to eight bits, where 300 would otherwise wrap to 44.
    label->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    label->Render();
}

void CExposition::Render() {
    const uint32_t colour = DrawColour();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t index : m_vOrder) DrawRecord(sprites[index], colour);
    // The held object is drawn once more, after all the others, so it shows above them while
    // m_vOrder keeps its place.
    if (m_pDragObject) DrawRecord(*m_pDragObject, colour);
}

// ---- state ----

engVector CExposition::SavedPosition(const TSpriteStates& sprite) const {
    if (m_nGameState == kCarrying && &sprite == m_pDragObject) return sprite.m_vStartPosition;
    if (m_nGameState == kGlidingBack && &sprite == m_pDragObject) return m_vReturnPoint;
    if (m_nGameState == kStageChange)
        if (const std::optional<engVector> target = StageTarget(sprite)) return *target;
    return sprite.position;
}

// Writes the stage first, then two points per sprite: index with drawing place, and position. Two
// sprites drawn in the order 1, 0 give stage, (1,0), position of 1, (0,1), position of 0.
std::optional<std::string> CExposition::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.push_back({static_cast<float>(m_nStage), 0.0f});
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t place = 0; place < m_vOrder.size(); ++place) {
        const TSpriteStates& sprite = sprites[m_vOrder[place]];
        state.eng_vec_array.push_back({static_cast<float>(m_vOrder[place]), static_cast<float>(place)});
        state.eng_vec_array.push_back(SavedPosition(sprite));
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CExposition::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& items = state.eng_vec_array;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const size_t count = sprites.size();
    // Needs m_nLastStage from the set-up. With 3 stages, a saved 7 becomes 3 and a 0 becomes 1;
    // the finite test comes first because a NaN would pass through the clamp.
    if (!items.empty() && std::isfinite(items[0].x))
        m_nStage = static_cast<int>(std::clamp<float>(items[0].x, 1.0f, static_cast<float>(m_nLastStage)));
    // Places outside the list or given twice stay empty and are filled below with the unplaced
    // sprites in description order.
    std::vector<long> placeOf(count, -1);
    std::vector<bool> taken(count, false);
    // Steps over whole pairs and ignores a last point without its partner.
    for (size_t i = 1; i + 1 < items.size(); i += 2) {
        const engVector& pair = items[i];
        const engVector& at = items[i + 1];
        if (!std::isfinite(pair.x) || !std::isfinite(pair.y) || pair.x < 0 || pair.x >= static_cast<float>(count))
            continue;
        const size_t index = static_cast<size_t>(pair.x);
        // NaN is unequal even to itself, so it fails this test. The position is taken even when
        // the drawing place is refused below.
        if (Finite(at.x, NAN) == at.x && Finite(at.y, NAN) == at.y) sprites[index].position = at;
        const float place = std::trunc(pair.y);
        if (place < 0 || place >= static_cast<float>(count) || taken[static_cast<size_t>(place)] || placeOf[index] >= 0)
            continue;
        placeOf[index] = static_cast<long>(place);
        taken[static_cast<size_t>(place)] = true;
    }
    // The value count marks an empty place, as no index can equal it. With three sprites, index 2
    // at place 0 and index 0 at place 2 give 2, empty, 0; the loop below puts index 1 into the
    // gap.
    std::vector<size_t> order(count, count);
    for (size_t index = 0; index < count; ++index)
        if (placeOf[index] >= 0) order[static_cast<size_t>(placeOf[index])] = index;
    size_t nextEmpty = 0;
    // There are as many gaps as unplaced sprites, so the search for an empty place cannot run off
    // the end, and the result holds each index once, as MoveAfterFirstOfMutex requires.
    for (size_t index = 0; index < count; ++index) {
        if (placeOf[index] >= 0) continue;
        while (order[nextEmpty] != count) ++nextEmpty;
        order[nextEmpty] = index;
    }
    m_vOrder = order;
    // Looks are not saved, so they are worked out from the positions. An object still at its start
    // keeps the look it has.
    for (TSpriteStates& object : sprites) {
        if (object.mutex != kObjectMutex) continue;
        if (object.position == object.need_position) SetSpriteImage(&object, kLookInSlot);
        else if (object.position != object.m_vStartPosition) SetSpriteImage(&object, kLookCarried);
    }
    return true;
}
