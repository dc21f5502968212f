/*
 * Runs a shooting game: a gun turns to the pointer, rings of items revolve, and a click takes the
 * item nearest the gun's aim from a ring the gun points at. A wanted item flies back along the gun
 * and the bar grows when it lands; a wrong one starts the round over. InitFromDescription sorts
 * the sprites by "mutex" into kinds, rings, gun and bar, and the rings keep plain pointers to
 * their sprites and to the game's kind list. The game ends through UpdateProgress, either directly
 * or by way of the success dialog.
 */
#include "minigames/set_j/VacuumGun.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr float kVacuumGunDegree = 3.1415927f / 180.0f;
constexpr float kVacuumGunTwoPi = 6.2831855f;
// Draws of a kind other than the one to avoid before the first other kind in the list is taken.
constexpr int kVacuumGunMostDraws = 64;

Sprite* VacuumGunShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

bool VacuumGunIsRing(const TSpriteStates& sprite) {
    return sprite.mutex >= CVacuumGun::kFirstRing && sprite.mutex <= CVacuumGun::kLastRing;
}

engVector VacuumGunAlong(float angle, float length) { return {std::cos(angle) * length, std::sin(angle) * length}; }
}  // namespace

// ---- the rings ----

const TVacuumItem* TVacuumRing::DrawKind(int avoid, bool byIndex, int* index) const {
    // Null tells the callers there is nothing to draw, and they leave their items as they are.
    if (!kinds || kinds->empty()) return nullptr;
    const int count = static_cast<int>(kinds->size());
    auto differs = [&](int i) { return byIndex ? i != avoid : (*kinds)[static_cast<size_t>(i)].kind != avoid; };
    int chosen = RandomIntRange(0, count - 1);
    // A single kind is taken at once, as there is no other to draw. When every record has the
    // avoided kind, both loops run out and that kind is returned after all.
    for (int draw = 0; count > 1 && !differs(chosen) && draw < kVacuumGunMostDraws; ++draw)
        chosen = RandomIntRange(0, count - 1);
    // A generator that keeps giving the avoided kind: the first other kind in the list.
    for (int i = 0; i < count && !differs(chosen); ++i)
        if (differs(i)) chosen = i;
    if (chosen < 0 || chosen >= count) chosen = 0;
    if (index) *index = chosen;
    return &(*kinds)[static_cast<size_t>(chosen)];
}

void TVacuumRing::Fill() {
    const int want = sprite ? std::clamp(sprite->first_state, 0, kMostItems) : 0;
    // Stands for the index before the first item, so with two or more kinds the first item never
    // gets index 0. After that neighbours differ in index, though the last and the first item may
    // still match.
    int previous = 0;
    while (static_cast<int>(items.size()) < want) {
        int index = 0;
        const TVacuumItem* kind = DrawKind(previous, true, &index);
        // Without this an empty kind list would keep the loop running for ever.
        if (!kind) break;
        items.push_back(*kind);
        previous = index;
    }
    const float n = static_cast<float>(items.size());
    // Even spacing: 4 items stand at about 0, 1.571, 3.142 and 4.712. With no items n is 0, but
    // then nothing is divided by it.
    for (size_t k = 0; k < items.size(); ++k) items[k].angle = static_cast<float>(k) * kVacuumGunTwoPi / n;
}

void TVacuumRing::Rotate(float dt) {
    for (TVacuumItem& item : items) {
        item.angle += speed * dt;
        WrapAngle(item.angle);
    }
}

void TVacuumRing::PlaceItems(const engVector& centre) {
    for (TVacuumItem& item : items) item.position = centre + VacuumGunAlong(item.angle, item.radius);
}

void TVacuumRing::RenderItems(const engVector& centre, uint32_t colour) {
    // Leaves the positions with the field origin included, as Render passes it in; FindNearestItem
    // compares them with AimingPoint, which includes that origin too.
    PlaceItems(centre);
    for (const TVacuumItem& item : items)
        if (item.image) RenderSprite(item.image, item.position.x, item.position.y, item.angle, 1.0f, 1.0f, &colour);
}

int TVacuumRing::FindNearestItem(const engVector& point) const {
    int nearest = -1;
    // Starting from the range rules out an item at that distance or farther, and the result is -1
    // when none is nearer. Of two equally near items the earlier wins.
    float best = kNearestRange;
    for (size_t i = 0; i < items.size(); ++i) {
        const float distance = (items[i].position - point).Length();
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void TVacuumRing::ReplaceItem(size_t index) {
    if (index >= items.size()) return;
    // The copy keeps the slot's angle, position and radius, so the new item stands where the old
    // one did.
    TVacuumItem replacement = items[index];
    if (const TVacuumItem* kind = DrawKind(replacement.kind, false)) {
        replacement.image = kind->image;
        replacement.kind = kind->kind;
    }
    items[index] = replacement;
}

void TVacuumRing::Reroll() {
    for (TVacuumItem& item : items)
        if (const TVacuumItem* kind = DrawKind(item.kind, false)) {
            item.image = kind->image;
            item.kind = kind->kind;
        }
}

bool TVacuumRing::HoldsWantedKind() const {
    return std::any_of(items.begin(), items.end(), [this](const TVacuumItem& item) { return item.kind == wantedKind; });
}

// ---- the game ----

CVacuumGun::CVacuumGun() = default;

CVacuumGun::~CVacuumGun() {
    SetHintButtonState(0);
    RestoreBarTexture();
    m_vFlyingItems.clear();
    m_mapRings.clear();
    m_vItemKinds.clear();
}

bool CVacuumGun::Init() { return TemplateGameInit(*this); }

bool CVacuumGun::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The data value is the game itself. Only the state is set here; Update turns it into
// completeFlag.
void CVacuumGun::OnDialogClosed(uintptr_t, uintptr_t data) {
    if (auto* game = reinterpret_cast<CVacuumGun*>(data)) game->m_nState = kSolved;
}

// The bar's image keeps its own rectangle: its texture place in m_vStoredPoint, its size in
// m_vTargetPosition. Mend: the bar's own place, not (0, 0) and the whole texture; for a picture cut
// from a larger texture the whole texture would show every other picture in it.
void CVacuumGun::RestoreBarTexture() {
    if (!m_pBar) return;
    if (Sprite* image = VacuumGunShownImage(*m_pBar))
        image->SetTextureRect(m_pBar->m_vStoredPoint.x, m_pBar->m_vStoredPoint.y, m_pBar->m_vTargetPosition.x,
                              m_pBar->m_vTargetPosition.y);
}

bool CVacuumGun::InitFromDescription(const std::string& fileName) {
    // Must come before the sprites are read again: the loop below takes the bar's full size from
    // its image, and a bar cut to 150 of 200 pixels would otherwise be stored as 150.
    RestoreBarTexture();
    m_pBar = m_pGun = m_pHoverSprite = nullptr;
    m_vFlyingItems.clear();
    m_mapRings.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vItemKinds.clear();
    // A "step" below 0 turns the rings backwards (the flights land at once, see Update).
    const float step = Finite(words.step);
    m_fSpeed = step == 0.0f ? 1.0f : step;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        if (sprite.mutex <= kLastKind && sprite.mutex > 0) {
            if (Sprite* image = VacuumGunShownImage(sprite); image && m_vItemKinds.size() < kMostListItems) {
                TVacuumItem kind;
                kind.image = image;
                kind.kind = sprite.mutex;
                kind.radius = Finite(sprite.min_length);
                m_vItemKinds.push_back(kind);
            }
        } else if (VacuumGunIsRing(sprite)) {
            float angle = static_cast<float>(sprite.first_angle) * kVacuumGunDegree;
            // Wrapped like the gun's angle in AimGun, so the two can be compared directly.
            WrapAngle(angle);
            sprite.m_fAngle = angle;
            // Built from the start position, so the offset is not added to an earlier one.
            sprite.position = sprite.m_vStartPosition + VacuumGunAlong(angle, Finite(sprite.min_length));
            auto ring = std::make_unique<TVacuumRing>();
            ring->wantedKind = sprite.paint;
            ring->sprite = &sprite;
            ring->kinds = &m_vItemKinds;
            ring->speed = m_fSpeed;
            // Mend: a "sequence" below 0 wants none; as written it would take its number off the
            // other rings' total, so the bar could be drawn upside down and the total never reached.
            ring->wanted = std::max(0, sprite.sequence);
            m_mapRings[sprite.mutex] = std::move(ring);
        } else if (sprite.mutex == kGunMutex) {
            m_pGun = &sprite;
        } else if (sprite.mutex == kBarMutex) {
            if (Sprite* image = VacuumGunShownImage(sprite)) {
                m_pBar = &sprite;
                sprite.m_vStoredPoint = {image->texX, image->texY};
                sprite.m_vTargetPosition = {image->GetWidth(), image->GetHeight()};
            }
        }
    }
    // Filled only after the loop, since kind records may follow the rings in the list.
    for (auto& [mutex, ring] : m_mapRings) ring->Fill();
    FindDialogOnce(m_pSuccessDialog, words.steam_def_anim, &CVacuumGun::OnDialogClosed);
    m_nState = kPlaying;
    // With nothing wanted this can already open the success dialog, so the dialog must be found
    // and kPlaying set before it.
    UpdateProgress();
    m_fRerollTimer = Finite(words.min_time_limit);
    StampGate();
    return read;
}

// Shoot calls this too, after a wrong item. New kinds are drawn, but each ring keeps its number of
// items and their angles. The counts must be 0 before UpdateProgress reads them.
void CVacuumGun::Reset() {
    m_vFlyingItems.clear();
    for (auto& [mutex, ring] : m_mapRings) {
        ring->Reroll();
        ring->collected = 0;
    }
    m_nState = kPlaying;
    UpdateProgress();
    m_pHoverSprite = nullptr;
}

void CVacuumGun::RerollAll() {
    for (auto& [mutex, ring] : m_mapRings) ring->Reroll();
}

void CVacuumGun::AimGun(const engVector& point) {
    if (!m_pGun) return;
    const engVector from = m_pGun->position + m_vFieldOrigin;
    float angle = std::atan2(point.y - from.y, point.x - from.x);
    WrapAngle(angle);
    // Within kSnapAngle the gun takes the ring's very angle. Shoot compares the two for exact
    // equality, which a pointer angle would hardly ever meet by itself.
    for (auto& [mutex, ring] : m_mapRings)
        if (std::fabs(angle - ring->sprite->m_fAngle) < kSnapAngle) angle = ring->sprite->m_fAngle;
    m_pGun->m_fAngle = angle;
}

engVector CVacuumGun::AimingPoint() const {
    if (!m_pGun) return {};
    return m_pGun->position + VacuumGunAlong(m_pGun->m_fAngle, Finite(m_pGun->max_height)) + m_vFieldOrigin;
}

void CVacuumGun::UpdateProgress() {
    // Returns before the win test, so the game needs a bar with an image to reach its end.
    if (!m_pBar) return;
    Sprite* image = VacuumGunShownImage(*m_pBar);
    if (!image) return;
    const float width = m_pBar->m_vTargetPosition.x, height = m_pBar->m_vTargetPosition.y;
    const float x = m_pBar->m_vStoredPoint.x, y = m_pBar->m_vStoredPoint.y;
    // The whole image is set back first, because GetHeight below must give the full height and not
    // what the last cut left.
    image->SetTextureRect(x, y, width, height);
    long collected = 0, wanted = 0;
    for (const auto& [mutex, ring] : m_mapRings) {
        collected += ring->collected;
        wanted += ring->wanted;
    }
    // Nothing wanted shows the bar full (a mend: the share of nothing would divide by 0).
    const float shown = wanted > 0 ? image->GetHeight() * static_cast<float>(collected) / static_cast<float>(wanted)
                                   : image->GetHeight();
    // With a height of 200 and 3 of 4 collected, 150 is shown; if "brush" is set the cut starts 50
    // further down the texture, so the lower part is what remains.
    const float top = m_pBar->brush != 0 ? height - shown : 0.0f;
    image->SetTextureRect(x, y + top, width, shown);
    // Equal totals mean that every ring is full: Shoot stops each ring's count at its own wanted
    // number, so a surplus on one cannot make up for another.
    if (collected != wanted) return;
    if (m_pSuccessDialog) {
        ShowFoundDialogOrReset(m_pSuccessDialog);
        m_nState = kSuccessDialog;
    } else {
        completeFlag = true;
    }
}

// The caller must make sure there is a gun. One shot takes at most one item: the first ring in
// line that has an item in reach ends the loop, while a ring with none in reach lets the next be
// tried.
void CVacuumGun::Shoot() {
    const float angle = m_pGun->m_fAngle;
    const engVector aim = AimingPoint();
    for (auto& [mutex, ring] : m_mapRings) {
        if (ring->sprite->m_fAngle != angle) continue;
        // The items stand where they were drawn last: the player aims at what is on the screen.
        const int index = ring->FindNearestItem(aim);
        if (index < 0) continue;
        // A copy, since ReplaceItem and Reset overwrite the slot.
        TVacuumItem item = ring->items[static_cast<size_t>(index)];
        if (item.kind == ring->wantedKind) {
            PlayDataSound(m_pGun->user_sound1, "m_pGun->m_srUserSound1.c_str()");
            ring->ReplaceItem(static_cast<size_t>(index));
            item.position = aim;
            // The flight runs back towards the gun: with "max_height" 120 and "min_height" 100 the
            // item stops 20 pixels from the gun's position.
            item.target = aim - VacuumGunAlong(angle, Finite(m_pGun->min_height));
            if (m_vFlyingItems.size() < kMostListItems) m_vFlyingItems.push_back(item);
            // Counted at the shot, while the bar waits for a landing, when Update calls
            // UpdateProgress.
            if (ring->collected < ring->wanted) ++ring->collected;
        } else {
            PlayDataSound(m_pGun->user_sound2, "m_pGun->m_srUserSound2.c_str()");
            Reset();
            if (CBaseGui* dialog = FindDialogOnce(m_pFailDialog, words.fire_anim, nullptr)) ShowFoundDialogOrReset(dialog);
        }
        break;
    }
    RerollAll();
}

void CVacuumGun::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindRotatedSpriteAt(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pHoverSprite);
        // The items turn here and are placed where their turn takes them when they are drawn.
        for (auto& [mutex, ring] : m_mapRings) ring->Rotate(dt);
        bool arrived = false;
        // Mend: with a "step" below 0 a flight lands at once (rule D); as written the item would fly
        // away for ever and the progress, which only an arrival counts, could never end the game.
        for (auto it = m_vFlyingItems.begin(); it != m_vFlyingItems.end();) {
            // Only a flight still under way moves the iterator on, because erase already gives the
            // next item.
            if (!MoveTowardsOrLand(it->position, it->target, m_fSpeed, FrameTime(), "\"step\"")) {
                ++it;
            } else {
                it = m_vFlyingItems.erase(it);
                arrived = true;
            }
        }
        if (arrived) {
            m_fRerollTimer = Finite(words.min_time_limit);
            UpdateProgress();
        }
        // Aimed before the click is read, so the shot goes where the pointer is in this step.
        // Arrivals were handled earlier: if one opened the success dialog, a click in the same
        // step is not taken.
        AimGun(pointer);
        if (m_nState == kPlaying && m_pGun && host.KeyWentDown(kLeftButton)) Shoot();
        if (m_nState == kSolved) completeFlag = true;
        m_fRerollTimer -= dt;
        // When the wait runs out, new kinds are drawn only if no ring holds the kind it wants, so
        // the player is not left without a target for long. A landing starts the wait over.
        if (m_fRerollTimer < 0.0f) {
            m_fRerollTimer = Finite(words.min_time_limit);
            const bool anyWanted = std::any_of(m_mapRings.begin(), m_mapRings.end(),
                                               [](const auto& entry) { return entry.second->HoldsWantedKind(); });
            if (!anyWanted) RerollAll();
        }
    }
    StepHintButton();
}

// ---- drawing and state ----

void CVacuumGun::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite, const engVector& shift) {
        Sprite* image = VacuumGunShownImage(sprite);
        if (!image) return;
        const engVector at = m_vFieldOrigin + sprite.position + shift;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    // Drawn in list order. Kind records have no branch here; their images appear as ring items and
    // flights.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) {
            draw(sprite, {});
        } else if (VacuumGunIsRing(sprite)) {
            draw(sprite, {});
            // Mend: a ring's items about the sprite that holds the ring; as written a second sprite of
            // its "mutex" would draw them about itself too, where no shot can reach them.
            if (auto found = m_mapRings.find(sprite.mutex); found != m_mapRings.end() && found->second->sprite == &sprite)
                found->second->RenderItems(sprite.position + m_vFieldOrigin, colour);
        } else if (sprite.mutex == kGunMutex) {
            // Drawn before the gun, so the flights pass beneath it.
            for (const TVacuumItem& item : m_vFlyingItems)
                if (item.image)
                    RenderSprite(item.image, item.position.x, item.position.y, item.angle, 1.0f, 1.0f, &colour);
            draw(sprite, {});
        } else if (sprite.mutex == kBarMutex) {
            const Sprite* image = VacuumGunShownImage(sprite);
            // Moves the bar down by the height cut from its top in UpdateProgress, 50 pixels when
            // 150 of 200 are shown.
            const float drop = image && sprite.brush != 0 ? sprite.m_vTargetPosition.y - image->GetHeight() : 0.0f;
            draw(sprite, {0.0f, drop});
        }
    }
}

// No counts are handed over, so the collected items are not kept in a saved state.
std::optional<std::string> CVacuumGun::SaveState() { return SaveEmptyState(); }

bool CVacuumGun::LoadState(const char* text) {
    const bool read = text && LoadEmptyVectorState(text);
    UpdateProgress();
    return read;
}
