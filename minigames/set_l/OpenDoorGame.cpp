/*
 * Runs a board whose pieces are either swapped in pairs or turned as discs, as
 * words.blink_mg_objects_particle chooses. A piece's index in words.Sprites_Desc_States is its
 * slot, so a swap exchanges the records as well as the positions. Update goes from kIdle, where
 * StepIdle takes the clicks, to kSwapping or kTurning and back, and the end of a move sets
 * completeFlag from IsSolved. That asks whether the pieces are in their slots or, with
 * words.CheckButtonNeed, whether each start is linked to an end. Selections and m_mSprites hold
 * addresses in the list and must be renewed when it is replaced.
 */
#include "minigames/set_l/OpenDoorGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/SetMiniGame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kOpenDoorLeftButton = 1;
constexpr int kOpenDoorNoParent = 2147483647;
constexpr float kOpenDoorPi = 3.1415927f;
constexpr const char* kOpenDoorStateRoot = "Serialize";

// The integers of a "|" list; none for a text that holds no digit.
std::vector<int> OpenDoorInts(const std::string& text) {
    std::vector<int> values;
    if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return values;
    SplitToInts(values, text, "|");
    return values;
}

// The reverse of OpenDoorInts, so a turned disc's list can go back into its text: {3, 1, 2}
// becomes "3|1|2", without a closing bar.
std::string OpenDoorJoin(const std::vector<int>& values) {
    std::string text;
    for (int value : values) text += std::to_string(value) + "|";
    if (!text.empty()) text.pop_back();
    return text;
}

// Image k of a layer becomes its shown entry 0; false when the list does not hold k.
bool OpenDoorShowLayerImage(std::vector<Sprite*>& layer, int k) {
    if (k < 0 || static_cast<size_t>(k) >= layer.size()) return false;
    // Entry 0 is overwritten, not exchanged: {A, B, C} with k = 2 becomes {C, B, C}, and a later k
    // = 0 leaves C showing.
    layer[0] = layer[static_cast<size_t>(k)];
    return true;
}

Sprite* OpenDoorLayerImage(const std::vector<Sprite*>& layer, int k) {
    return k >= 0 && static_cast<size_t>(k) < layer.size() ? layer[static_cast<size_t>(k)] : nullptr;
}
}  // namespace

COpenDoorGame::COpenDoorGame() = default;

COpenDoorGame::~COpenDoorGame() = default;

bool COpenDoorGame::InitFromDescription(const std::string& fileName) {
    // The template's reading alone: a slot's state index stays where the template leaves it, so the
    // pieces are hit on the image they show.
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Render picks the press-layer image by m_nLook, so a piece starts with the one its sequence
    // number indexes.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kDecoration) sprite.m_nLook = sprite.sequence;
    // Copied after the looks are set, so Reset brings those back too.
    m_vStartSprites = words.Sprites_Desc_States;
    StampGate();
    ForgetSelections();
    if (words.CheckButtonNeed) {
        ReadStartAndEndIds();
        BuildLinks();
    }
    // Called for the pictures it sets on pieces already in place; the result is not used.
    IsSolved();
    return read;
}

// The pointers aim at records of the sprite list, so this must run when the list is replaced. The
// mode goes back to idle with them, because the swap and turn steps need their pieces.
void COpenDoorGame::ForgetSelections() {
    m_pSwap1 = m_pSwap2 = nullptr;
    m_vTurningDiscs.clear();
    m_pHovered = nullptr;
    m_nMode = kIdle;
}

// Of two sprites with the same id the later one in the list is found.
void COpenDoorGame::IndexSprites() {
    m_mSprites.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) m_mSprites[sprite.id] = &sprite;
}

void COpenDoorGame::Reset() {
    words.Sprites_Desc_States = m_vStartSprites;
    IndexSprites();
    ForgetSelections();
    IsSolved();
}

// ---- looks ----

void COpenDoorGame::SetSpriteLook(TSpriteStates* sprite, int k) {
    // The error and press layers change only when their lists hold image k. With a k of 3 and a
    // press list of two images, m_nLook keeps its old value and Render goes on drawing that image.
    SetSpriteImage(sprite, k);
    SetErrorLayerImage(sprite, k);
    SetPressLayerImage(sprite, k);
}

void COpenDoorGame::SetErrorLayerImage(TSpriteStates* sprite, int k) {
    if (!sprite || !OpenDoorShowLayerImage(sprite->m_vImages[TSpriteStates::kErrorList], k)) return;
    sprite->m_nImage = k;
    sprite->brush = k;
}

void COpenDoorGame::SetPressLayerImage(TSpriteStates* sprite, int k) {
    if (!sprite || !OpenDoorShowLayerImage(sprite->m_vImages[TSpriteStates::kPressList], k)) return;
    sprite->m_nImage = k;
    sprite->m_nLook = k;
}

// ---- the rules ----

int COpenDoorGame::SlotOf(const TSpriteStates* sprite) const {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // An address outside the list gives -1, which Land takes as no slot.
    if (!sprite || sprites.empty() || sprite < sprites.data() || sprite >= sprites.data() + sprites.size()) return -1;
    return static_cast<int>(sprite - sprites.data());
}

// Without points, two different pieces of one sequence may swap. With them, a point 1,2 lets
// sequences 1 and 2 swap in either order, and two pieces of sequence 1 only if a point 1,1 is
// listed.
bool COpenDoorGame::IsSwapAllowed(const TSpriteStates& a, const TSpriteStates& b) const {
    if (words.points.empty()) return &a != &b && a.sequence == b.sequence;
    const engVector there{static_cast<float>(a.sequence), static_cast<float>(b.sequence)};
    const engVector back{there.y, there.x};
    return std::any_of(words.points.begin(), words.points.end(),
                       [&](const engVector& pair) { return pair == there || pair == back; });
}

// Not a plain question: it also changes pictures. In the connection game the looks go back to
// normal first, so that only links found by this trace are lit; an empty start list counts as
// solved.
bool COpenDoorGame::IsSolved() {
    if (words.CheckButtonNeed) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex != kDecoration) SetSpriteLook(&sprite, kLookNormalSlot);
        return CountConnectedStarts() == static_cast<int>(m_vStartIds.size());
    }
    bool solved = true;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        TSpriteStates& sprite = sprites[static_cast<size_t>(i)];
        if (sprite.mutex == kDecoration) continue;
        // need_state is the slot a piece belongs in and need_angle a second one, with 0 for none:
        // values 4 and 6 accept slot 4 or 6. The loop does not stop at the first misplaced piece,
        // because the later ones still need their picture.
        if (sprite.need_state == i || (sprite.need_angle != 0 && sprite.need_angle == i))
            SetSpriteImage(&sprite, kLookInPlace);
        else
            solved = false;
    }
    return solved;
}

// ---- the frame ----

void COpenDoorGame::Update(float dt) {
    // Under a modal dialog the pieces stand still while the hint button is still stepped.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Looks below kLookChosen are set anew before the pointer is read, and StepIdle then puts the
    // hover look on. A piece chosen for a swap keeps its look until m_nImage is set to 0.
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        TSpriteStates& sprite = sprites[static_cast<size_t>(i)];
        if (sprite.mutex == kDecoration) continue;
        if (!words.CheckButtonNeed && sprite.need_state == i)
            SetSpriteLook(&sprite, kLookInPlace);
        else if (sprite.m_nImage < kLookChosen)
            SetSpriteLook(&sprite, kLookNormalSlot);
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(hit);
    if (!completeFlag) {
        if (hit && hit != m_pHovered) PlayDataSound(hit->user_sound3, "pTempSprite->m_srUserSound3.c_str()");
        switch (m_nMode) {
            // Only this mode is told of the button's release, so clicks during a swap or turn have
            // no effect.
            case kIdle: StepIdle(hit, host.KeyWentUp(kOpenDoorLeftButton)); break;
            case kSwapping: StepSwap(dt); break;
            case kTurning: StepTurn(); break;
            default: m_nMode = kIdle; break;
        }
        // Set after the step, since StepIdle compares the hit with the piece of the frame before;
        // the hover look thus starts on the second frame over a piece.
        m_pHovered = hit;
    }
    StepHintButton();
}

void COpenDoorGame::StepIdle(TSpriteStates* hit, bool released) {
    if (!hit) return;
    if (hit->m_nImage < kLookChosen && hit == m_pHovered) SetSpriteLook(hit, kLookHover);
    if (hit->m_nImage == kLookInPlace) SetSpriteLook(hit, kLookHoverInPlace);
    if (hit->mutex == kDecoration || !released) return;
    SetSpriteLook(hit, kLookChosen);
    PlayDataSound(hit->user_sound1, "pTempSprite->m_srUserSound1.c_str()");
    if (words.blink_mg_objects_particle) {
        // In the disc game m_pSwap1 holds the clicked disc. It must be set before TurnLinkedDiscs,
        // which leaves that disc out.
        m_pSwap1 = hit;
        TurnDisc(*hit);
        TurnLinkedDiscs(*hit);
        m_nMode = kTurning;
        return;
    }
    // The first click fills m_pSwap1 and the next m_pSwap2. Without points, a second click on the
    // same piece is refused by IsSwapAllowed and so drops the choice.
    if (!m_pSwap1)
        m_pSwap1 = hit;
    else if (!m_pSwap2)
        m_pSwap2 = hit;
    if (!m_pSwap1 || !m_pSwap2) return;
    if (IsSwapAllowed(*m_pSwap1, *m_pSwap2)) {
        // Both places are noted before anything moves: they are the targets of StepSwap and the
        // places SaveState puts the pieces back to.
        m_vSwapPos1 = m_pSwap1->position;
        m_vSwapPos2 = m_pSwap2->position;
        m_nMode = kSwapping;
        PlayDataSound(m_pSwap1->user_sound2, "m_pSwap1->m_srUserSound2.c_str()");
    } else {
        // Clearing the number is enough: the next Update finds it below kLookChosen and sets the
        // normal look.
        m_pSwap1->m_nImage = 0;
        m_pSwap2->m_nImage = 0;
        m_pSwap1 = m_pSwap2 = nullptr;
    }
}

void COpenDoorGame::StepSwap(float dt) {
    if (!m_pSwap1 || !m_pSwap2) {
        m_nMode = kIdle;
        return;
    }
    // With type_no_demo the pieces jump to their targets, which leaves MoveTowards no way to
    // cover.
    if (words.type_no_demo) {
        m_pSwap1->position = m_vSwapPos2;
        m_pSwap2->position = m_vSwapPos1;
    }
    // mend: a "step" below 0 reads as 0 (1): as written both pieces would move away from each
    // other's places for ever, and the swap, which every click waits on, would never end.
    const float speed = SpeedOf(words.step) == 0.0f ? 1.0f : SpeedOf(words.step);
    // Both moves are made before the test; joined in one condition, the second piece would wait
    // for the first to arrive.
    const bool first = MoveTowards(m_pSwap1->position, m_vSwapPos2, speed, &dt);
    const bool second = MoveTowards(m_pSwap2->position, m_vSwapPos1, speed, &dt);
    if (first || second) return;
    Land();
}

// The pieces have changed places on the screen but not in the list until the records are swapped
// here. A piece with need_state 5 moved from slot 2 to slot 5 then has index 5 and counts as in
// place.
void COpenDoorGame::Land() {
    m_pSwap1->m_nImage = 0;
    m_pSwap2->m_nImage = 0;
    const int i1 = SlotOf(m_pSwap1), i2 = SlotOf(m_pSwap2);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (i1 >= 0 && i2 >= 0) {
        TSpriteStates& a = sprites[static_cast<size_t>(i1)];
        TSpriteStates& b = sprites[static_cast<size_t>(i2)];
        std::swap(a, b);
        if (a.need_state == i1 || b.need_state == i2)
            PlayDataSound(a.user_sound_place, "m_Description.m_SpritesDesc[ a ].m_srPlaceSound.c_str()");
        // With points the sequence belongs to the slot, not the piece, so it is swapped back after
        // the records were.
        if (!words.points.empty()) std::swap(a.sequence, b.sequence);
        // The id and the neighbours in movie2 also stay with the slot, while the side values in
        // movie travel with the piece. That is how a swap changes the connections.
        if (words.CheckButtonNeed) {
            std::swap(a.id, b.id);
            std::swap(a.movie2, b.movie2);
        }
        // The addresses are the same but the records in them are not, so the ids must be mapped
        // again.
        IndexSprites();
    }
    m_pSwap1 = m_pSwap2 = nullptr;
    completeFlag = IsSolved();
    m_nMode = kIdle;
}

// The movie list has one value a side. "1|2|3|4" gives a step of 360 / 4 = 90 degrees; a parent of
// 1 turns the disc one step, -1 one step the other way, 2 by 180 degrees. The values rotate at
// once by the same count, while the angle follows in StepTurn.
bool COpenDoorGame::TurnDisc(TSpriteStates& disc) {
    std::vector<int> values = OpenDoorInts(disc.movie);
    if (values.empty()) {
        NoteBadData("a disc whose \"movie\" holds no number does not turn");
        // With the target at the present angle, StepTurn has nothing to turn.
        disc.m_fTargetAngle = disc.m_fAngle;
        return false;
    }
    const int direction = std::clamp(disc.parent == kOpenDoorNoParent ? 1 : disc.parent, -360, 360);
    const int step = 360 / static_cast<int>(values.size());
    disc.m_fTargetAngle = disc.m_fAngle + static_cast<float>(step) * kOpenDoorPi / 180.0f * static_cast<float>(direction);
    RotateIntVector(values, direction);
    disc.movie = OpenDoorJoin(values);
    return true;
}

void COpenDoorGame::TurnLinkedDiscs(const TSpriteStates& disc) {
    if (disc.need_states.empty()) return;
    for (int id : OpenDoorInts(disc.need_states)) {
        if (id == 0) continue;
        TSpriteStates* linked = GetSpriteById(id);
        // The clicked disc has turned already; a second call would rotate its values again but
        // leave the target one step from m_fAngle.
        if (!linked || linked == m_pSwap1) continue;
        if (TurnDisc(*linked)) m_vTurningDiscs.push_back(linked);
    }
}

void COpenDoorGame::StepTurn() {
    if (!m_pSwap1) {
        m_nMode = kIdle;
        return;
    }
    bool turning = ApproachAngle(m_pSwap1->m_fAngle, m_pSwap1->m_fTargetAngle, kTurnSpeed);
    // ApproachAngle stands before the || so that it runs for every disc each frame. The other way
    // round it would be skipped while an earlier disc still turned, and the discs would turn one
    // after another.
    for (TSpriteStates* disc : m_vTurningDiscs) turning = ApproachAngle(disc->m_fAngle, disc->m_fTargetAngle, kTurnSpeed) || turning;
    if (turning) return;
    m_pSwap1 = nullptr;
    m_vTurningDiscs.clear();
    completeFlag = IsSolved();
    m_nMode = kIdle;
}

// ---- drawing ----

void COpenDoorGame::Render() {
    const uint32_t colour = DrawColour();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) {
        const engVector at = sprite.position + m_vFieldOrigin;
        // Drawn in this order, the states image lies over the error layer and that over the press
        // layer. An index its list does not hold gives null and that layer is left out.
        Sprite* layers[] = {OpenDoorLayerImage(sprite.m_vImages[TSpriteStates::kPressList], sprite.m_nLook),
                            OpenDoorLayerImage(sprite.m_vImages[TSpriteStates::kErrorList], sprite.brush),
                            OpenDoorLayerImage(sprite.m_vImages[TSpriteStates::kStatesList], 0)};
        for (Sprite* image : layers)
            if (image) RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    Font* font = words.debug_info ? SetMiniGame::LocationFont("fnt_system") : nullptr;
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        TSpriteStates& sprite = sprites[static_cast<size_t>(i)];
        if (sprite.mutex == kDecoration) continue;
        if (font) {
            const engVector place = AbsolutePosition(sprites, sprite);
            // Finite comes before the cast, because converting a value that is not a number to int
            // is undefined.
            const int x = static_cast<int>(Finite(place.x)), y = static_cast<int>(Finite(place.y));
            font->Render(static_cast<float>(x - 15) + m_vFieldOrigin.x, static_cast<float>(y - 15) + m_vFieldOrigin.y,
                         FONT_ALIGN_LEFT, FormatWide(L"id:%d,x:%d,y:%d", sprite.id, x, y));
        }
        const std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
        // Drawn in a second pass, so it lies over the pieces, and at need_position2 rather than at
        // the piece's own position.
        if (!words.CheckButtonNeed && sprite.need_state == i && !over.empty() && over[0]) {
            const engVector at = sprite.need_position2 + m_vFieldOrigin;
            RenderSprite(over[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        }
    }
}

// ---- the state ----

std::optional<std::string> COpenDoorGame::SaveState() {
    // Both are set only while a swap runs. The records have not changed slots yet, so the pieces
    // go back to their first places and the saved positions fit the saved slots.
    if (m_pSwap1 && m_pSwap2) {
        m_pSwap1->position = m_vSwapPos1;
        m_pSwap2->position = m_vSwapPos2;
    }
    TSerializeEngVectorArray state;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Each slot writes three vectors: slot and sequence, position, running number and id. Two
    // sprites give six vectors, and LoadState relies on that order.
    for (size_t i = 0; i < sprites.size(); ++i) {
        const TSpriteStates& sprite = sprites[i];
        state.eng_vec_array.push_back({static_cast<float>(i), static_cast<float>(sprite.sequence)});
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.m_nRunningNumber), static_cast<float>(sprite.id)});
    }
    return SaveObjectToXmlString(state, kOpenDoorStateRoot);
}

bool COpenDoorGame::LoadState(const char* text) {
    if (!text || words.CheckButtonNeed) return false;
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The records are copied before the list is emptied, since the saved state has only a few of
    // their fields. Of two with one running number the first is kept.
    std::map<int, TSpriteStates> byNumber;
    for (const TSpriteStates& sprite : sprites) byNumber.emplace(sprite.m_nRunningNumber, sprite);
    const size_t count = sprites.size();
    sprites.assign(count, TSpriteStates{});
    const std::vector<engVector>& saved = state.eng_vec_array;
    // A last group of fewer than three vectors is dropped: 8 vectors are read as 2 slots.
    for (size_t k = 0; 3 * k + 2 < saved.size(); ++k) {
        const engVector& slotAndGroup = saved[3 * k];
        const engVector& place = saved[3 * k + 1];
        // A value that is not finite becomes -1: as a slot it is passed over, and as a number that
        // matches no record it gives an empty one.
        const float number = Finite(saved[3 * k + 2].x, -1.0f);
        const float slot = Finite(slotAndGroup.x, -1.0f);
        // A slot the list does not have is passed over.
        if (slot < 0.0f || slot >= static_cast<float>(count)) continue;
        auto found = byNumber.find(static_cast<int>(number));
        TSpriteStates record = found == byNumber.end() ? TSpriteStates{} : found->second;
        record.sequence = static_cast<int>(Finite(slotAndGroup.y, static_cast<float>(record.sequence)));
        record.position = {Finite(place.x, record.position.x), Finite(place.y, record.position.y)};
        sprites[static_cast<size_t>(slot)] = record;
    }
    IndexSprites();
    ForgetSelections();
    completeFlag = IsSolved();
    return true;
}

// ---- the connection test ----

void COpenDoorGame::ReadStartAndEndIds() {
    std::vector<std::string> pieces;
    SplitAndTrimString(pieces, words.words, ":", true);
    std::erase_if(pieces, [](const std::string& piece) { return TrimWhiteSpace(piece).empty(); });
    if (pieces.size() < 2) NoteBadData("\"words\" gives no start and end lists (starts:ends); the missing list is empty");
    m_vStartIds.clear();
    m_vEndIds.clear();
    if (pieces.size() > 0) m_vStartIds = OpenDoorInts(pieces[0]);
    if (pieces.size() > 1) m_vEndIds = OpenDoorInts(pieces[1]);
}

// Side k pairs the k-th value of movie with the k-th id of movie2: "1|2" and "4|0" give the sides
// (1, 4) and (2, 0), where neighbour 0 is none. Values left over in the longer list are dropped.
void COpenDoorGame::BuildLinks() {
    m_vLinkRecords.clear();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kLinked) continue;
        const std::vector<int> values = OpenDoorInts(sprite.movie);
        const std::vector<int> neighbours = OpenDoorInts(sprite.movie2);
        LinkRecord record;
        record.id = sprite.id;
        for (size_t k = 0; k < std::min(values.size(), neighbours.size()); ++k)
            record.sides.emplace_back(values[k], neighbours[k]);
        m_vLinkRecords.push_back(std::move(record));
    }
}

const COpenDoorGame::LinkRecord* COpenDoorGame::FindLinkRecord(const TSpriteStates* sprite) const {
    if (!sprite) return nullptr;
    for (const LinkRecord& record : m_vLinkRecords)
        if (record.id != 0 && record.id == sprite->id) return &record;
    return nullptr;
}

// The links are built again from the present movie and movie2 texts, which moves change. A start
// counts once however many ends it reaches, and the step count runs on over all starts.
int COpenDoorGame::CountConnectedStarts() {
    int count = 0;
    m_nTraceSteps = 0;
    for (int id : m_vStartIds) {
        BuildLinks();
        TSpriteStates* start = GetSpriteById(id);
        if (!start) continue;
        m_nTraceColor = start->paint;
        bool found = false;
        TraceConnection(start, found);
        if (found) ++count;
    }
    m_vTracePath.clear();
    return count;
}

// Searches depth first for links of the start's colour. The answer comes through found; the
// recursive call's return value is not used, so the other sides are still followed and lit after
// an end is reached.
bool COpenDoorGame::TraceConnection(TSpriteStates* sprite, bool& found) {
    if (!sprite || sprite->id == 0) return false;
    // Only the sprites on the current path are barred, so a dense network can be walked by a great
    // many routes; the limit ends that.
    if (++m_nTraceSteps > kMostTraceSteps) {
        NoteBadData("the connection network needs more than 100000 steps; the test stops there");
        return false;
    }
    const LinkRecord* record = FindLinkRecord(sprite);
    if (!record) return false;
    const std::vector<std::pair<int, int>> sides = record->sides;
    for (const auto& [value, neighbour] : sides) {
        if (neighbour == 0 || value != m_nTraceColor) continue;
        TSpriteStates* next = GetSpriteById(neighbour);
        if (!next) continue;
        // An end is tested before the facing side, so it needs no link record of its own.
        if (std::find(m_vEndIds.begin(), m_vEndIds.end(), next->id) != m_vEndIds.end()) {
            found = true;
            return true;
        }
        if (std::find(m_vTracePath.begin(), m_vTracePath.end(), next->id) != m_vTracePath.end()) continue;
        const LinkRecord* nextRecord = FindLinkRecord(next);
        if (!nextRecord) continue;
        const std::vector<std::pair<int, int>> nextSides = nextRecord->sides;
        for (const auto& [facing, back] : nextSides) {
            // A link needs both sides to agree: sprite 4 with side (1, 6) joins sprite 6 only if
            // that has a side (1, 4).
            if (back != sprite->id || facing != value) continue;
            m_vTracePath.push_back(sprite->id);
            // Each colour lights a layer of its own, so links of different colours can show on one
            // sprite together.
            if (m_nTraceColor == 1)
                SetSpriteImage(next, kLookInPlace);
            else if (m_nTraceColor == 2)
                SetErrorLayerImage(next, kLookInPlace);
            else if (m_nTraceColor == 3)
                SetPressLayerImage(next, kLookInPlace);
            TraceConnection(next, found);
            // Taken off the path again, so that another route may pass through this sprite.
            m_vTracePath.pop_back();
        }
    }
    return false;
}
