/*
 * Plays a game of finding items and gathering pieces on the records in words.Sprites_Desc_States.
 * InitFromDescription sorts pointers to those records into m_Items and m_Pieces, so the record
 * list must not be resized while they are in use. A click runs through PickUnfoundSpriteAt and
 * ClickRecord; a chosen piece waits in m_Selected, and LaunchGroup moves a full group to m_Moving.
 * StepFlights empties m_Moving and sets kSolved, which a later Update turns into completeFlag. The
 * look code in m_nImage is the state of a record, shared by rules, hint and saved text.
 */
#include "minigames/set_i/ItemsThenGroups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/ParticleHint.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kGatherLeftButton = 1;
constexpr float kGatherOpaque = 255.0f;

Sprite* GatherShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

CFindSameObjects::~CFindSameObjects() { DestroyRecordParticleEmitters(*this); }

bool CFindSameObjects::Init() { return TemplateGameInit(*this); }

bool CFindSameObjects::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CFindSameObjects::InitFromDescription(const std::string& fileName) {
    // Emitter ids sit in the old records and the four lists point into them, so both are let go
    // before the base class reads a new list.
    DestroyRecordParticleEmitters(*this);
    m_Items.clear();
    m_Pieces.clear();
    m_Selected.clear();
    m_Moving.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    if (!read) return read;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kItemMutex) m_Items.push_back(SetSpriteImage(&sprite, kImageFree));
        if (sprite.mutex == kPieceMutex) m_Pieces.push_back(SetSpriteImage(&sprite, kImageFree));
    }
    return read;
}

// ---- rules ----

TSpriteStates* CFindSameObjects::PickUnfoundSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Render draws the list forwards, so walking it backwards meets the topmost record first.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        // Mutex 0 never takes the pointer, and an item counts only at look 1; a piece is returned
        // whatever its look.
        if (it->mutex == 0 || (it->mutex == kItemMutex && it->m_nImage != kImageFree)) continue;
        if (HitTestSprite(point, &*it, nullptr)) return &*it;
    }
    return nullptr;
}

// An item whose vector_int is 2, 5 blocks pieces of paint 2 and 5 while its look is 1; once
// ClickRecord gives it look 3 it is passed over. Several items may list one piece, which is then
// blocked until the last of them is found.
TSpriteStates* CFindSameObjects::FindBlockingItem(const TSpriteStates& piece) const {
    for (TSpriteStates* item : m_Items)
        if (item->m_nImage == kImageFree &&
            std::find(item->vector_int.begin(), item->vector_int.end(), piece.paint) != item->vector_int.end())
            return item;
    return nullptr;
}

bool CFindSameObjects::Free(const TSpriteStates& piece) const {
    return (piece.m_nImage == kImageFree || piece.m_nImage == kImageChosen) && !FindBlockingItem(piece);
}

engVector CFindSameObjects::GetHintPoint(const TSpriteStates& sprite) const {
    // The sprite's middle in field coordinates: the field origin is not added.
    return GetSpriteCentre(&sprite) - m_vFieldOrigin;
}

void CFindSameObjects::ClickRecord(TSpriteStates& record) {
    if (record.mutex == kItemMutex && record.m_nImage == kImageFree) {
        // Starting at 0 lets FadeItems raise the found picture to 255; until it gets there Render
        // also draws the second picture of the list.
        record.drawAlpha = 0.0f;
        SetSpriteImage(&record, kImageFound);
        PlayDataSound(record.press_sound, "pSprite->m_srPressSound.c_str()");
        return;
    }
    if (record.mutex != kPieceMutex) return;
    const bool blocked = FindBlockingItem(record) != nullptr;
    if (blocked && record.m_nImage == kImageFree) return;
    if (record.m_nImage == kImageFree) ChoosePiece(record);
    // The group size is counted from the data. With three pieces of one sequence, the second
    // choice gives 3 against 2 and waits, the third gives 3 against 3 and launches.
    const long group = std::count_if(m_Pieces.begin(), m_Pieces.end(),
                                     [&](const TSpriteStates* p) { return p->sequence == record.sequence; });
    if (static_cast<size_t>(group) == m_Selected.size()) LaunchGroup();
}

void CFindSameObjects::ChoosePiece(TSpriteStates& piece) {
    // The choice holds a single sequence, so its first entry speaks for all. The piece clicked
    // here is not chosen itself; it needs another click to start its own group.
    if (!m_Selected.empty() && m_Selected.front()->sequence != piece.sequence) {
        for (TSpriteStates* chosen : m_Selected) SetSpriteImage(chosen, kImageFree);
        m_Selected.clear();
        return;
    }
    SetSpriteImage(&piece, kImageChosen);
    PlayDataSound(piece.press_sound, "pSprite->m_srPressSound.c_str()");
    m_Selected.push_back(&piece);
}

void CFindSameObjects::LaunchGroup() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates* piece : m_Selected) {
        SetSpriteImage(piece, kImageFlying);
        PlayDataSound(piece->move_sound, "pSprite->m_srMoveSound.c_str()");
        if (particles && !piece->particle_fx.empty()) {
            // A negative id means no emitter. The record keeps one id, so an old emitter is
            // destroyed before its id is overwritten.
            if (piece->particleFxEmitter >= 0) particles->DestroyEmitter(piece->particleFxEmitter);
            piece->particleFxEmitter = particles->CreateEmitter(piece->particle_fx);
            if (piece->particleFxEmitter >= 0) {
                // Trails go in field coordinates, without the field origin.
                const engVector at = piece->position + piece->particle_fx_delta;
                particles->SetEmitterPosition(piece->particleFxEmitter, at.x, at.y, true);
                particles->StartEmitter(piece->particleFxEmitter);
            }
        }
        m_Moving.push_back(piece);
    }
    // Emptied once the pieces are in m_Moving, so another group can be chosen while this one
    // flies.
    m_Selected.clear();
}

// ---- the frame ----

void CFindSameObjects::StepFlights(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    bool landed = false;
    for (auto it = m_Moving.begin(); it != m_Moving.end();) {
        TSpriteStates& piece = **it;
        // (D): a piece of no "speed" would never arrive and the game never be solved; it lands at once.
        if (!MoveTowardsOrLand(piece.position, piece.need_position, piece.speed, dt,
                               "a piece's \"speed\"")) {
            ++it;
            continue;
        }
        SetSpriteImage(&piece, kImagePlaced);
        PlayDataSound(piece.user_sound1, "pSprite->m_srUserSound1.c_str()");
        // The emitter is stopped but its id stays in the record, so StepTrails and Render go on
        // serving it after the landing.
        if (particles && piece.particleFxEmitter >= 0) particles->StopEmitter(piece.particleFxEmitter, false);
        it = m_Moving.erase(it);
        landed = true;
    }
    // The board is judged only in a frame with a landing and nothing left in flight. The
    // comparison below is exact: a piece merely near its place does not count.
    if (!landed || !m_Moving.empty()) return;
    if (std::all_of(m_Pieces.begin(), m_Pieces.end(),
                    [](const TSpriteStates* p) { return p->position == p->need_position; }))
        m_nGameState = kSolved;
}

void CFindSameObjects::StepTrails(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates* piece : m_Pieces) {
        if (piece->particleFxEmitter < 0) continue;
        particles->UpdateEmitter(piece->particleFxEmitter, dt);
        const engVector at = piece->position + piece->particle_fx_delta;
        particles->SetEmitterPosition(piece->particleFxEmitter, at.x, at.y, false);
    }
}

// At 1200 a second the way from 0 to 255 takes about 0.21 seconds.
void CFindSameObjects::FadeItems(float dt) {
    for (TSpriteStates* item : m_Items)
        if (item->drawAlpha != kGatherOpaque) ApproachValueLinear(item->drawAlpha, kGatherOpaque, kItemFadeSpeed, dt);
}

void CFindSameObjects::Update(float dt) {
    // A dialog holds back clicks, flights and completion, while trails and fades below the block
    // still run.
    if (!ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = PickUnfoundSpriteAt(pointer);
        SetCursorFromSprite(hit);
        if (m_nGameState == kSolved) {
            completeFlag = true;
        } else {
            if (hit && host.KeyWentUp(kGatherLeftButton)) ClickRecord(*hit);
            StepFlights(dt);
        }
    }
    StepTrails(dt);
    FadeItems(dt);
}

// ---- drawing, hint and state ----

void CFindSameObjects::Render() {
    const int gameAlpha = GetGameAlpha();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = GatherShown(sprite);
        if (!image || !sprite.visible) continue;
        // The lower of the two alphas wins. An item at drawAlpha 90 under game alpha 255 is drawn
        // at 90, and its second picture below at 255 - 90 = 165.
        const int a = static_cast<int>(std::min(Finite(sprite.drawAlpha, kGatherOpaque), static_cast<float>(gameAlpha)));
        const engVector at = m_vFieldOrigin + sprite.position;
        const uint32_t colour = (static_cast<uint32_t>(std::clamp(a, 0, 255)) << 24) | 0x00FFFFFFu;
        RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.mutex == kItemMutex && sprite.drawAlpha != kGatherOpaque && images.size() > 1 && images[1]) {
            const uint32_t under = (static_cast<uint32_t>(std::clamp(255 - a, 0, 255)) << 24) | 0x00FFFFFFu;
            RenderSprite(images[1], at.x, at.y, 0.0f, 1.0f, 1.0f, &under);
        }
    }
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (const TSpriteStates* piece : m_Pieces)
        if (piece->particleFxEmitter >= 0)
            particles->RenderEmitterCapped(piece->particleFxEmitter, static_cast<uint8_t>(std::clamp(gameAlpha, 0, 255)));
}

// Tries three targets in order and returns at the first that fits: two free pieces of one group,
// an item that blocks a waiting piece, then the first unfound item. Only the pair uses both hint
// particles.
void CFindSameObjects::UpdateHint(HintSearchResult* result) {
    if (!IsMatch3Finished()) {
        SetTemplateGame::UpdateHint(result);
        return;
    }
    BeginOwnHint();
    const auto aim = [&](CParticleHint* hint, const TSpriteStates& record) {
        ShowOwnHint(hint, GetHintPoint(record) + record.particle_fx_highlight_delta);
    };
    for (const TSpriteStates* a : m_Pieces) {
        if (!Free(*a)) continue;
        for (const TSpriteStates* b : m_Pieces)
            if (b != a && b->sequence == a->sequence && Free(*b)) {
                aim(sceneHint, *a);
                aim(inventoryHint, *b);
                return;
            }
    }
    // With no free piece at all this stage is skipped, and the last loop points at the first
    // unfound item whether or not it blocks something.
    const bool anyFree = std::any_of(m_Pieces.begin(), m_Pieces.end(), [&](const TSpriteStates* p) { return Free(*p); });
    if (anyFree)
        for (const TSpriteStates* piece : m_Pieces)
            if (piece->m_nImage == kImageFree || piece->m_nImage == kImageChosen)
                if (const TSpriteStates* item = FindBlockingItem(*piece)) {
                    aim(sceneHint, *item);
                    return;
                }
    for (const TSpriteStates* item : m_Items)
        if (item->m_nImage == kImageFree) {
            aim(sceneHint, *item);
            return;
        }
}

std::optional<std::string> CFindSameObjects::SaveState() {
    // Flights are not saved as such: a piece in the air is put at its place with look 4. It stays
    // in m_Moving, so StepFlights still handles its landing.
    for (TSpriteStates* piece : m_Moving) {
        piece->position = piece->need_position;
        SetSpriteImage(piece, kImagePlaced);
    }
    TSerializeEngVectorArray state;
    // Each record gives two entries in list order, its position and then its look as x. Record 3,
    // counted from 0, fills entries 6 and 7.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.m_nImage), 0.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CFindSameObjects::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const std::vector<engVector>& values = state.eng_vec_array;
    // The shorter list ends the loop, and half a pair is ignored: of three records and five
    // values, records 0 and 1 are restored, since record 2 needs entries 4 and 5.
    for (size_t k = 0; k < sprites.size() && 2 * k + 1 < values.size(); ++k) {
        const engVector place = values[2 * k], image = values[2 * k + 1];
        if (std::isfinite(place.x) && std::isfinite(place.y)) sprites[k].position = place;
        // The range is tested before the cast, because converting a float that does not fit an int
        // is undefined.
        if (std::isfinite(image.x) && std::fabs(image.x) < kLargestNumber)
            SetSpriteImage(&sprites[k], static_cast<int>(image.x));
    }
    m_Selected.clear();
    m_Moving.clear();
    return true;
}
