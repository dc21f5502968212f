#include "minigames/set_g/PopBubbles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kPopBubblesHintOff = 0;
constexpr int kPopBubblesLeftButton = 1;
constexpr float kPopBubblesPi = 3.1415927f, kPopBubblesFullTurn = 6.2831855f;

// The picture at the record's image index (its first when the index is outside its list).
Sprite* PopBubblesImage(const TSpriteStates* sprite, int index) {
    Sprite* image = SpriteImageAt(sprite, index);
    return image ? image : ShownSpriteImage(sprite);
}
}  // namespace

CPopBubbles::CPopBubbles() = default;

CPopBubbles::~CPopBubbles() {
    SetHintButtonState(kPopBubblesHintOff);
    DestroyGameMovie(m_pMovie);
}

bool CPopBubbles::Init() { return TemplateGameInit(*this); }

bool CPopBubbles::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

int CPopBubbles::LastLevel() {
    int last = 0;
    while (last < static_cast<int>(kMostListItems) && GetSpriteById(last + 1)) ++last;
    return last;
}

void CPopBubbles::PlaceMovie() {
    // mend: the cat's movie follows the cat where it is drawn, at the field origin plus its place; as
    // written (its place alone plus "particle_fx_delta") it would play one origin away from the cat.
    if (m_pMovie && m_pSeaCat) m_pMovie->SetPosition(m_pSeaCat->position + m_pSeaCat->particle_fx_delta + m_vFieldOrigin);
}

bool CPopBubbles::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pSeaCat = GetSpriteById(kCatId);
    if (!m_pSeaCat) NoteBadData("no sea cat (id 11): no shot can start");
    if (!m_pMovie && m_pSeaCat) {
        m_pMovie = MakeGameMovie(m_pSeaCat->movie);
        PlaceMovie();
    }
    m_pLevelSprite = GetSpriteById(m_nLevel);
    m_vBubbleKinds = CollectSpritesByMutex(kKindMutex);
    m_pArrowImage = ShownSpriteImage(GetSpriteById(kArrowId));
    m_nPhase = kAppearing;
    m_pShotCounter = GetSpriteById(kCounterId);
    if (m_pShotCounter) SetSpriteImage(m_pShotCounter, m_pShotCounter->paint);
    StampGate();
    return read;
}

void CPopBubbles::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    m_nLevel = 1;
    m_pLevelSprite = GetSpriteById(1);
    m_vBubbles.clear();
    PlaceMovie();
    m_nPhase = kAppearing;
    if (m_pShotCounter) SetSpriteImage(m_pShotCounter, m_pShotCounter->paint);
}

std::optional<std::string> CPopBubbles::SaveState() { return SaveSingleIntState(m_nLevel); }

bool CPopBubbles::LoadState(const char* text) {
    std::vector<int> numbers;
    if (!text || !SetMiniGame::LoadNumbers(text, numbers) || numbers.empty()) return false;
    int level = numbers.back();
    // A level the game does not have starts again at the first.
    if (level < 1 || level > LastLevel()) level = 1;
    m_nLevel = level;
    m_pLevelSprite = GetSpriteById(m_nLevel);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSceneryMutex) sprite.position.y -= kLevelRise * static_cast<float>(m_nLevel - 1);
    return true;
}

bool CPopBubbles::ShotsLeft() const { return !m_pShotCounter || m_pShotCounter->m_nImage >= 2; }

bool CPopBubbles::InWater(const engVector& at) const {
    if (!m_pLevelSprite) return false;
    return PictureHit(ShownSpriteImage(m_pLevelSprite), m_pLevelSprite->position, at);
}

void CPopBubbles::TryAddBubble() {
    if (!m_pLevelSprite || m_vBubbleKinds.empty()) return;
    Sprite* mask = m_pLevelSprite->m_pMaskSprite;
    if (!mask) {
        NoteBadData("a level without a \"mask_spt\" picture: no bubble can appear");
        return;
    }
    const int kinds = static_cast<int>(m_vBubbleKinds.size());
    TSpriteStates* kind = m_vBubbleKinds[static_cast<size_t>(std::clamp(RandomIntRange(0, kinds - 1), 0, kinds - 1))];
    const int left = static_cast<int>(-mask->hotX), top = static_cast<int>(-mask->hotY);
    const int x = RandomIntRange(left, left + static_cast<int>(mask->width));
    const int y = RandomIntRange(top, top + static_cast<int>(mask->height));
    const engVector at = m_pLevelSprite->position + engVector{static_cast<float>(x), static_cast<float>(y)};
    if (PictureHit(mask, m_pLevelSprite->position, at)) m_vBubbles.push_back({kind, at.x, at.y, 1, 1});
}

void CPopBubbles::PopOneUnderCat() {
    if (!m_pSeaCat) return;
    for (auto it = m_vBubbles.begin(); it != m_vBubbles.end(); ++it) {
        if (!PictureHit(PopBubblesImage(it->kind, it->image), {it->x, it->y}, m_pSeaCat->position)) continue;
        m_vBubbles.erase(it);
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        return;
    }
}

void CPopBubbles::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (ModalDialogStops() || !InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(kPopBubblesLeftButton);
    const bool released = host.KeyWentUp(kPopBubblesLeftButton);
    KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* under = FindVisibleSpriteAt(pointer);
    if (m_pMovie) m_pMovie->Update(dt);
    SetCursorFromSprite(under);
    if (under && under->mutex != 0 && under->m_nImage < 2) SetSpriteImage(under, 2);
    if (m_pHoverSprite && m_pHoverSprite != under && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = under;
    // The pointer in the field's coordinates, where the sprites stand: the cat aims there (a mend:
    // aimed at the pointer as it stands, a cat drawn at its place plus the field origin would stop
    // one origin off the point the player let go at).
    const engVector mouse = pointer - m_vFieldOrigin;
    switch (m_nPhase) {
        case kWaiting:
            if (held && m_pSeaCat && m_pLevelSprite && HitTestSprite(pointer, m_pSeaCat, nullptr)) {
                KeepDataSoundPlaying(m_pSeaCat->press_sound, "m_pSeaCat->m_srPressSound.c_str()");
                m_nPhase = kAiming;
            }
            break;
        case kAiming:
            if (!released) break;
            if (m_pSeaCat) KeepDataSoundPlaying(m_pSeaCat->user_sound_rotate, "m_pSeaCat->m_srUserSoundRotate.c_str()");
            m_vTarget = mouse;
            m_nPhase = kSwimming;
            if (m_pShotCounter && m_pShotCounter->m_nImage >= 2) SetSpriteImage(m_pShotCounter, m_pShotCounter->m_nImage - 1);
            break;
        case kAppearing:
            if (static_cast<int>(m_vBubbles.size()) >= std::min(m_pLevelSprite ? m_pLevelSprite->paint : 0, kMostBubbles))
                m_nPhase = kWaiting;
            else
                TryAddBubble();
            break;
        case kSwimming: StepSwim(dt); break;
        case kScrolling: StepScroll(dt); break;
        case kWon: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CPopBubbles::StepSwim(float dt) {
    if (!m_pSeaCat) {
        m_nPhase = kWaiting;
        return;
    }
    KeepDataSoundPlaying(m_pSeaCat->move_sound, "m_pSeaCat->m_srMoveSound.c_str()");
    const engVector d = m_pSeaCat->position - m_vTarget;
    const float distance = d.Length();
    if (distance < kArrival) {
        if (ShotsLeft()) m_nPhase = kWaiting;
        else Reset();
        return;
    }
    // A speed below 0 swims the cat away from the target until it leaves the water.
    const float speed = Finite(m_pSeaCat->speed);
    // mend: a step never passes the target; as written a cat faster than twice its distance a frame
    // would leap to and fro across the target for good, in the water and never within 10 of it.
    const float step = std::min(speed * dt * std::max(1.0f, distance / kPullUnit), distance);
    const engVector candidate = m_pSeaCat->position - d * (step / distance);
    // mend (D): with no speed the shot ends where the cat stands (the swim would never end).
    if (speed == 0.0f || !InWater(candidate)) {
        m_nPhase = kWaiting;
    } else {
        m_pSeaCat->position = candidate;
        PlaceMovie();
    }
    PopOneUnderCat();
    if (!m_vBubbles.empty()) return;
    // Only the level sprite is sent up; the other scenery scrolls to the "need_position" it has.
    if (m_pLevelSprite) m_pLevelSprite->need_position = m_pLevelSprite->position - engVector{0.0f, kLevelRise};
    m_nPhase = kScrolling;
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
}

void CPopBubbles::StepScroll(float dt) {
    // mend (D): the game waits on the scroll; with no speed, or one below 0, it would never end.
    const float speed = SpeedOf(Finite(words.states_interpolation_speed) / 10.0f);
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSceneryMutex &&
            !MoveTowardsOrLand(sprite.position, sprite.need_position, speed, dt, "the scenery"))
            moving = true;
    if (moving) return;
    ++m_nLevel;
    m_pLevelSprite = GetSpriteById(m_nLevel);
    m_nPhase = m_pLevelSprite && m_pLevelSprite->paint != 0 ? kAppearing : kWon;
}

void CPopBubbles::Render() {
    const uint32_t colour = DrawColour();
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.id == kArrowId) {
            if (m_nPhase != kAiming || !m_pArrowImage || !m_pSeaCat || m_pArrowImage->width <= 0.0f) continue;
            // The arrow stands at the cat's place as it is, without the field origin.
            const engVector at = m_pSeaCat->position;
            const engVector d = pointer - at;
            float a = kPopBubblesPi - std::atan2(d.y, d.x);
            if (a < 0.0f) a += kPopBubblesFullTurn;
            const float angle = kPopBubblesFullTurn - a + kPopBubblesPi / 2.0f;
            const float scale = d.Length() / m_pArrowImage->width;
            if (std::isfinite(angle) && std::isfinite(scale)) RenderSprite(m_pArrowImage, at.x, at.y, angle, scale, 1.0f, &colour);
            continue;
        }
        if (!sprite.visible) continue;
        if (Sprite* image = ShownSpriteImage(&sprite)) {
            const engVector at = sprite.position + m_vFieldOrigin;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (&sprite == m_pSeaCat && m_pMovie && !m_pMovie->IsFinished()) {
            m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
            m_pMovie->RenderAt(sprite.position + sprite.particle_fx_delta + m_vFieldOrigin, nullptr);
        }
    }
    for (const Bubble& bubble : m_vBubbles)
        if (Sprite* image = PopBubblesImage(bubble.kind, bubble.image))
            RenderSprite(image, bubble.x, bubble.y, 0.0f, 1.0f, 1.0f, &colour);
}
