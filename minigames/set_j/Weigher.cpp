/*
 * Runs a balance with two pans whose height follows the difference of their loads. Each pan keeps
 * a list of places in `m_vInts`, holding the "mutex" of the weight there or 0 for an empty place;
 * picking up and dropping edit these lists, and PlaceWeights and LoadOf derive positions and loads
 * from them. Such an edit sets `m_bBalanceDirty`, which makes StepBalance glide the pans, stretch
 * their ropes and, once they rest, test for the win. A weight's `sequence` names its pan, while a
 * pan's `sequence` names its rope.
 */
#include "minigames/set_j/Weigher.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kWeigherStateRoot = "Serialize";

// "pan:x,y" with all white space removed; false for an entry without the colon or the comma part.
bool WeigherReadOffset(const std::string& entry, int& pan, engVector& offset) {
    std::string text;
    for (const char c : entry)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') text += c;
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const size_t comma = text.find(',', colon + 1);
    if (comma == std::string::npos) return false;
    pan = std::atoi(text.substr(0, colon).c_str());
    offset = {SetTemplateGame::NumberOf(text.substr(colon + 1, comma - colon - 1)),
              SetTemplateGame::NumberOf(text.substr(comma + 1))};
    return true;
}
}  // namespace

CWeigher::CWeigher() = default;

CWeigher::~CWeigher() { SetHintButtonState(0); }

bool CWeigher::Init() { return TemplateGameInit(*this); }

bool CWeigher::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The drag pointers and the offset map refer to sprites by address, so they are cleared once a new
// description has been read. The places and offsets are then built before the first StepFrame,
// which uses both.
bool CWeigher::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_nGameState = kIdle;
    m_mapPanOffsets.clear();
    // One place for each point of the pan, up to the limit. Entries already in the list survive
    // the resize, and added places start empty.
    for (TSpriteStates* pan : {FindSpriteByMutex(kFirstPan), FindSpriteByMutex(kSecondPan)})
        if (pan) pan->m_vInts.resize(std::min(pan->Points.size(), kMostListItems), 0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsWeight(sprite)) continue;
        for (const std::string& entry : sprite.Animations) {
            int pan = 0;
            engVector offset;
            if (WeigherReadOffset(entry, pan, offset)) m_mapPanOffsets[&sprite][pan] = offset;
        }
    }
    StampGate();
    // Mend: a "step" below 0 reads as 1, as 0 does; as written the pans would glide away from their
    // balance for ever and the game could never be solved.
    const float step = SpeedOf(words.step);
    m_fPanSpeed = step == 0.0f ? 1.0f : step;
    // The silent pass: one frame of no time with the input open and the pans' sound off (only the
    // hint button under a modal dialog). Mend: it takes no release; as written the release of the
    // click that opened the game would pick up the weight under the pointer.
    m_bPanSound = false;
    if (ModalDialogStops())
        StepHintButton();
    else
        StepFrame(0.0f, false);
    m_bPanSound = true;
    // The silent pass covers no time, so the pans are put at their balance here instead of gliding
    // there when the game opens.
    ApplyBalanceNow();
    return read;
}

// The pan's own "max_height" counts as weight too: a pan of 5 holding weights of 10 and 20 gives
// 35. Empty places and numbers that name no weight add nothing.
float CWeigher::LoadOf(TSpriteStates* pan) {
    if (!pan) return 0.0f;
    float load = Finite(pan->max_height);
    for (const int occupant : pan->m_vInts) {
        if (occupant == 0) continue;
        TSpriteStates* weight = FindSpriteByMutex(occupant);
        if (weight && IsWeight(*weight)) load += Finite(weight->max_height);
    }
    return load;
}

// Runs every frame, so weights ride along with a gliding pan. An offset the weight gives for this
// pan takes precedence over the pan's point for that place. A carried weight is left alone because
// picking it up emptied its place.
void CWeigher::PlaceWeights() {
    for (TSpriteStates* pan : {FindSpriteByMutex(kFirstPan), FindSpriteByMutex(kSecondPan)}) {
        if (!pan) continue;
        for (size_t i = 0; i < pan->m_vInts.size(); ++i) {
            const int occupant = pan->m_vInts[i];
            TSpriteStates* weight = occupant == 0 ? nullptr : FindSpriteByMutex(occupant);
            if (!weight || !IsWeight(*weight)) continue;
            const auto offsets = m_mapPanOffsets.find(weight);
            const auto offset = offsets == m_mapPanOffsets.end() ? std::map<int, engVector>::const_iterator{}
                                                                 : offsets->second.find(pan->mutex);
            if (offsets != m_mapPanOffsets.end() && offset != offsets->second.end())
                weight->position = pan->position + offset->second;
            else
                weight->position = pan->position + PointAt(pan->Points, static_cast<long>(i));
        }
    }
}

// Returns whether a pan is still on its way. With `atOnce` both jump to their targets and the
// answer is false, as it is when a pan is missing.
bool CWeigher::MovePans(float dt, bool atOnce) {
    TSpriteStates* first = FindSpriteByMutex(kFirstPan);
    TSpriteStates* second = FindSpriteByMutex(kSecondPan);
    if (!first || !second) return false;
    const float l1 = LoadOf(first), l2 = LoadOf(second);
    // One unit of load is one pixel: with loads of 30 and 10 the first pan's target is its home y
    // plus 20 and the second's is its home y minus 20. Equal loads send both home.
    first->m_vTargetPosition = {first->position.x, first->m_vStartPosition.y + l1 - l2};
    second->m_vTargetPosition = {second->position.x, second->m_vStartPosition.y + l2 - l1};
    if (atOnce) {
        first->position = first->m_vTargetPosition;
        second->position = second->m_vTargetPosition;
        return false;
    }
    // The pan speed times dt, which the step multiplies by the frame time again.
    const float speed = TimesFrame(m_fPanSpeed, dt);
    // Both moves are made before the results are joined; inside the `||` the second pan would
    // stand still while the first moved.
    const bool firstMoves = MoveTowards(first->position, first->m_vTargetPosition, speed, &dt);
    const bool secondMoves = MoveTowards(second->position, second->m_vTargetPosition, speed, &dt);
    return firstMoves || secondMoves;
}

void CWeigher::StretchRopes() {
    for (TSpriteStates* pan : {FindSpriteByMutex(kFirstPan), FindSpriteByMutex(kSecondPan)}) {
        if (!pan || pan->sequence == 0) continue;
        TSpriteStates* rope = FindSpriteByMutex(pan->sequence);
        // Mend: a pan whose "sequence" names itself has no rope; as written its own picture would be
        // cut to no height, and no weight could be put on it.
        if (rope == pan) {
            NoteBadData("the \"sequence\" of pan " + std::to_string(pan->mutex) + " names the pan itself as its rope");
            continue;
        }
        if (!rope || rope->m_vImages[TSpriteStates::kStatesList].empty()) continue;
        Sprite* image = rope->m_vImages[TSpriteStates::kStatesList][0];
        if (!image) continue;
        // A pan above its rope's anchor gives the rope a height below 0 (drawn upward).
        const float height = pan->position.y - rope->position.y;
        image->SetTextureRect(image->texX, image->texY, image->width, height, true);
    }
}

// Works only while the balance is marked as changed, so the win is tested once after each change,
// when the pans have come to rest.
void CWeigher::StepBalance(float dt) {
    TSpriteStates* first = FindSpriteByMutex(kFirstPan);
    TSpriteStates* second = FindSpriteByMutex(kSecondPan);
    if (!m_bBalanceDirty || !first || !second) return;
    const bool moving = MovePans(dt, false);
    if (moving && m_bPanSound && !Settling())
        KeepDataSoundPlaying(first->user_sound1, "pWeight1->m_srUserSound1.c_str()");
    // Before the return below, so that the ropes follow in every gliding frame and also in the
    // last.
    StretchRopes();
    if (moving) return;
    const float l1 = LoadOf(first), l2 = LoadOf(second);
    const float wanted = static_cast<float>(words.max_count);
    // With "max_count" at 0 or below, level pans are enough. Above 0 both loads must equal it as
    // well: for 50, loads of 40 and 40 are level but do not solve.
    const bool loaded = words.max_count <= 0 || (l1 == wanted && l2 == wanted);
    m_bBalanceDirty = false;
    if (first->position.y == second->position.y && loaded) completeFlag = true;
}

// Leaves `m_bBalanceDirty` set, so the next StepBalance still stretches the ropes to the new
// heights and tests for the win.
void CWeigher::ApplyBalanceNow() {
    PlaceWeights();
    if (!m_bBalanceDirty) return;
    MovePans(0.0f, true);
}

// Needs a carried weight. Taking off the hot spots turns both positions into the pictures' corners
// for the overlap test; a sprite without a picture overlaps nothing.
bool CWeigher::OverPan(const TSpriteStates& pan) const {
    Sprite* weightPicture = MaskOrShownSpriteImage(m_pDragSprite);
    Sprite* panPicture = MaskOrShownSpriteImage(&pan);
    if (!weightPicture || !panPicture) return false;
    const engVector weightAt = m_pDragSprite->position - engVector{weightPicture->hotX, weightPicture->hotY};
    const engVector panAt = pan.position - engVector{panPicture->hotX, panPicture->hotY};
    return TestSpritesOverlap(weightPicture, weightAt, panPicture, panAt, 0.0f, 0, 0, false);
}

// Takes the first empty place, whose index also picks the pan's point: weight 7 put on {5, 0, 0}
// gives {5, 7, 0}. False when the pan is full or has no places.
bool CWeigher::PutOnPan(TSpriteStates& pan) {
    for (int& place : pan.m_vInts)
        if (place == 0) {
            place = m_pDragSprite->mutex;
            m_pDragSprite->sequence = pan.mutex;
            return true;
        }
    return false;
}

void CWeigher::Drop() {
    TSpriteStates& weight = *m_pDragSprite;
    TSpriteStates* first = FindSpriteByMutex(kFirstPan);
    TSpriteStates* second = FindSpriteByMutex(kSecondPan);
    bool placed = false;
    // The first pan wins when the weight overlaps both. If that pan is full the second is not
    // tried, and the weight goes home.
    if (first && OverPan(*first))
        placed = PutOnPan(*first);
    else if (second && OverPan(*second))
        placed = PutOnPan(*second);
    if (!placed) weight.position = weight.m_vStartPosition;
    PlayDataSound(weight.user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
    // A placed weight gets its position from PlaceWeights in the next frame, and the pans start to
    // move then too.
    m_bBalanceDirty = true;
    m_nGameState = kIdle;
    m_pDragSprite = nullptr;
    m_vGrabOffset = {0.0f, 0.0f};
}

void CWeigher::Update(float dt) {
    if (!InputAllowed(kWeigherGateMs)) {
        StepHintButton();
        return;
    }
    StepFrame(dt, true);
}

// Weights and pans are stepped before the click is handled, so a pick-up or drop shows in the
// balance from the next frame on.
void CWeigher::StepFrame(float dt, bool takeRelease) {
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    if (m_pDragSprite) {
        m_nCursorKind = -1;
        SetGameCursor(-1);
    }
    StepHoverImages(*this, hit, m_pHoverSprite);
    PlaceWeights();
    StepBalance(dt);
    const bool released = takeRelease && host.KeyWentUp(CFieldMiniGame::kLeftButton);
    switch (m_nGameState) {
        case kIdle:
            if (!hit || !IsWeight(*hit) || !released) break;
            SetSpriteImage(hit, kImageCarried);
            PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_pDragSprite = hit;
            m_nGameState = kCarrying;
            m_vGrabOffset = pointer - hit->position;
            m_bBalanceDirty = true;
            // The place must be emptied, or the pan would go on counting the weight and
            // PlaceWeights would pull it back from the pointer.
            for (TSpriteStates* pan : {FindSpriteByMutex(kFirstPan), FindSpriteByMutex(kSecondPan)}) {
                if (!pan) continue;
                const auto place = std::find(pan->m_vInts.begin(), pan->m_vInts.end(), hit->mutex);
                if (place != pan->m_vInts.end()) *place = 0;
            }
            hit->sequence = 0;
            break;
        case kCarrying:
            if (!m_pDragSprite) {
                m_nGameState = kIdle;
                break;
            }
            m_pDragSprite->position = pointer - m_vGrabOffset;
            if (released) Drop();
            break;
        default: break;
    }
    StepHintButton();
}

void CWeigher::Render() { RenderSpriteImagesScaled(*this, m_pDragSprite); }

// Unlike the resize in InitFromDescription, this empties every place, including those filled by
// the description.
void CWeigher::ResetPlaces() {
    for (TSpriteStates* pan : {FindSpriteByMutex(kFirstPan), FindSpriteByMutex(kSecondPan)})
        if (pan) pan->m_vInts.assign(std::min(pan->Points.size(), kMostListItems), 0);
}

void CWeigher::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        // The weights leave their pans, and the pans' rope links go too: the ropes stay as they are
        // until the description is read again.
        sprite.sequence = 0;
    }
    ResetPlaces();
    m_nGameState = kIdle;
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_vGrabOffset = {0.0f, 0.0f};
    // The pans stand at home now, but their own loads may differ, so the balance has to be worked
    // out again.
    m_bBalanceDirty = true;
}

namespace {
// The pans in list order: the first sprite of "mutex" 100 and the first of "mutex" 200.
std::vector<TSpriteStates*> WeigherPansInListOrder(TSpriteStates* first, TSpriteStates* second) {
    std::vector<TSpriteStates*> pans;
    if (first) pans.push_back(first);
    if (second) pans.push_back(second);
    // Both pans are elements of one vector, so the lower address is the earlier sprite. SaveState
    // and LoadState share this order; the saved numbers do not say which pan they belong to.
    if (pans.size() == 2 && std::less<TSpriteStates*>()(pans[1], pans[0])) std::swap(pans[0], pans[1]);
    return pans;
}
}  // namespace

// Each pan writes its number of places and then the places: {5, 0} and {0, 7, 0} become 2, 5, 0,
// 3, 0, 7, 0.
std::optional<std::string> CWeigher::SaveState() {
    TSerializeIntArray state;
    for (TSpriteStates* pan : WeigherPansInListOrder(FindSpriteByMutex(kFirstPan), FindSpriteByMutex(kSecondPan))) {
        state.int_array.push_back(static_cast<int>(pan->m_vInts.size()));
        state.int_array.insert(state.int_array.end(), pan->m_vInts.begin(), pan->m_vInts.end());
    }
    return SaveObjectToXmlString(state, kWeigherStateRoot);
}

// Missing or unreadable text returns false before any pan is touched.
bool CWeigher::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<int>& values = state.int_array;
    size_t next = 0;
    for (TSpriteStates* pan : WeigherPansInListOrder(FindSpriteByMutex(kFirstPan), FindSpriteByMutex(kSecondPan))) {
        // When the numbers run out early, a pan not yet reached keeps its places, and one cut
        // short keeps those read so far.
        if (next >= values.size()) break;
        pan->m_vInts.clear();
        // The count comes from the text, so it is bounded by the list limit here and by the
        // numbers left in the loop.
        const int count = CountOf(values[next++], static_cast<long>(kMostListItems));
        for (int i = 0; i < count && next < values.size(); ++i) {
            const int occupant = values[next++];
            pan->m_vInts.push_back(occupant);
            if (occupant == 0) continue;
            // Mend: only a weight takes the pan as its "sequence"; as written a place naming a pan
            // would give that pan the other's "mutex" as its rope, and cut the other's picture.
            if (TSpriteStates* weight = FindSpriteByMutex(occupant); weight && IsWeight(*weight))
                weight->sequence = pan->mutex;
        }
    }
    return true;
}
