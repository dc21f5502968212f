#include "minigames/set_g/Owl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "world/SpriteEffect.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kOwlLeftButton = 1;
constexpr float kOwlPi = 3.14159265f;
constexpr float kOwlEdgeThreshold = 0.1f;

float OwlRadians(float degrees) {
    float angle = degrees * kOwlPi / 180.0f;
    WrapAngle(angle);
    return angle;
}
Sprite* OwlShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

COwl::COwl() = default;

COwl::~COwl() {
    DestroyGuideMovie();
    DestroyEndMovie();
    StopFoundEffects();
    StopChannel(m_LensSound);
    StopChannel(m_PanSound);
    SetHintButtonState(0);
}

bool COwl::Init() { return TemplateGameInit(*this); }

bool COwl::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- media ----

void COwl::StopChannel(SoundChannelHandle& channel) {
    if (ISoundService* sound = GetMediaServices().sound; sound && channel) sound->Stop(channel.get());
    channel.reset();
}

void COwl::PlayInto(SoundChannelHandle& channel, const std::string& name, const char* label) {
    if (name.empty()) return;
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || (channel && sound->IsPlaying(channel.get()))) return;
    channel = sound->Play(name, false, label);
}

void COwl::DestroyGuideMovie() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_pMovie) GetMovieManager().DestroyMovie(sprite.m_pMovie);
        sprite.m_pMovie = nullptr;
    }
}

void COwl::DestroyEndMovie() {
    if (m_pEndMovie) GetMovieManager().DestroyMovie(m_pEndMovie);
    m_pEndMovie = nullptr;
}

void COwl::StopFoundEffects() {
    for (auto& [sprite, effect] : m_Effects)
        if (effect) effect->Stop();
    m_Effects.clear();
}

void COwl::StartGuideMovie() {
    if (!m_pGuide || m_nStep < 0 || static_cast<size_t>(m_nStep) >= m_pGuide->Animations.size()) return;
    if (m_pGuide->m_pMovie) GetMovieManager().DestroyMovie(m_pGuide->m_pMovie);
    const std::string& name = m_pGuide->Animations[static_cast<size_t>(m_nStep)];
    m_pGuide->m_pMovie = GetMovieManager().CreateMovie(name);
    if (!m_pGuide->m_pMovie) {
        NoteBadData("the guide's movie \"" + name + "\" is not declared");
        return;
    }
    m_pGuide->m_pMovie->Reset(false);
    m_pGuide->m_pMovie->Update(0);
}

// ---- set-up ----

bool COwl::InitFromDescription(const std::string& fileName) {
    DestroyGuideMovie();
    StopFoundEffects();
    m_pHoverSprite = m_pSelected = m_pGuide = m_pScrollArea = nullptr;
    m_vTargets.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RelinkParentsByMutex(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = OwlRadians(static_cast<float>(sprite.first_angle));
        if (sprite.mutex == kEdgeMutex) m_pScrollArea = &sprite;
    }
    m_vLayerAngles = BarSeparatedInts(words.matrix_fill, kMostListItems);
    RebuildTargets();
    FindGuide();
    StampGate();
    m_bGateOpened = false;
    StartGuideMovie();
    return read;
}

void COwl::FindGuide() {
    m_pGuide = FindSpriteByMutex(kGuideMutex);
    if (!m_pGuide) m_pGuide = FindSpriteByMutex(kGroupMutex);
}

void COwl::Reset() {
    DestroyEndMovie();
    StopFoundEffects();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0) {
            SetSpriteImage(&sprite, 1);
            sprite.position = sprite.m_vStartPosition;
            sprite.m_fAngle = OwlRadians(static_cast<float>(sprite.first_angle));
        }
        sprite.visible = true;
        if (sprite.mutex != kLayerButtonMutex) sprite.accept_good_state = false;
        sprite.drawAlpha = 255.0f;
    }
    m_nLayer = 0;
    m_pSelected = nullptr;
    m_pGuide = FindSpriteByMutex(kGuideMutex);
    m_nStep = 0;
    m_nPhase = kPlay;
    RebuildTargets();
    if (!m_pGuide) m_pGuide = FindSpriteByMutex(kGroupMutex);
    if (m_pGuide && !m_pGuide->vector_int.empty()) SetSpriteImage(m_pGuide, 1);
    StopChannel(m_PanSound);
    StartGuideMovie();
}

// ---- the rules ----

int COwl::WantedId() const {
    if (!m_pGuide || m_nStep < 0 || static_cast<size_t>(m_nStep) >= m_pGuide->vector_int.size()) return 0;
    return m_pGuide->vector_int[static_cast<size_t>(m_nStep)];
}

bool COwl::RebuildTargets() {
    m_vTargets.clear();
    int count = 0;
    for (TSpriteStates& guide : words.Sprites_Desc_States) {
        if (guide.mutex != kGuideMutex || guide.accept_good_state) continue;
        if (m_nStep >= 0 && static_cast<size_t>(m_nStep) < guide.vector_int.size() &&
            guide.vector_int[static_cast<size_t>(m_nStep)] != 0) {
            m_vTargets.push_back(&guide);
            ++count;
        }
    }
    if (LayerMode()) {
        for (TSpriteStates& group : words.Sprites_Desc_States) {
            if (group.mutex != kGroupMutex || group.vector_int.empty()) continue;
            count = 0;
            for (int id : group.vector_int) {
                TSpriteStates* item = GetSpriteById(id);
                if (item && !item->accept_good_state) {
                    m_vTargets.push_back(item);
                    ++count;
                }
            }
            SetSpriteImage(&group, static_cast<int>(group.vector_int.size()) - count + 1);
        }
        if (!m_vTargets.empty()) return true;
    }
    return count != 0;
}

int COwl::AdvanceStep() {
    if (!m_pGuide) return kPlay;
    if (SeveralGuides()) return RebuildTargets() ? kPause : kClosing;
    const int found = WantedId();
    ++m_nStep;
    if (static_cast<size_t>(m_nStep) < m_pGuide->vector_int.size()) {
        SetSpriteImage(m_pGuide, m_nStep + 1);
        SetSpriteImage(GetSpriteById(found + kIndicatorOffset), kIndicatorLit);
        return kPause;
    }
    return kClosing;
}

void COwl::ApplyLayerImages() {
    for (TSpriteStates& item : words.Sprites_Desc_States) {
        if (item.mutex != kItemMutex) continue;
        const std::vector<Sprite*>& errors = item.m_vImages[TSpriteStates::kErrorList];
        if (m_nLayer >= 0 && static_cast<size_t>(2 * m_nLayer) < errors.size() && item.brush != m_nLayer) {
            std::vector<Sprite*>& images = item.m_vImages[TSpriteStates::kStatesList];
            if (!images.empty()) images[0] = errors[static_cast<size_t>(2 * m_nLayer)];
            item.m_nImage = m_nLayer;
        } else if (item.m_nImage != 2) {
            SetSpriteImage(&item, 1);
        }
    }
}

void COwl::SetLayerImage(TSpriteStates* item, int index) {
    if (!item || item->mutex != kItemMutex || item->brush == m_nLayer || m_nLayer < 0) return;
    const std::vector<Sprite*>& errors = item->m_vImages[TSpriteStates::kErrorList];
    if (static_cast<size_t>(2 * m_nLayer) >= errors.size()) return;
    // Before a layer is chosen the pointed look would be the picture before the first: none is set.
    if (2 * m_nLayer + index - 1 < 0) return;
    std::vector<Sprite*>& images = item->m_vImages[TSpriteStates::kStatesList];
    if (!images.empty()) images[0] = errors[static_cast<size_t>(2 * m_nLayer + index - 1)];
    item->m_nImage = index;
}

void COwl::PanScene(const engVector& offset) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kSceneMutex) continue;
        sprite.position += offset;
        const engRect& r = sprite.rect;
        sprite.position.x = std::max(r.x1, std::min(sprite.position.x, r.x2));
        sprite.position.y = std::max(r.y1, std::min(sprite.position.y, r.y2));
    }
}

void COwl::StartFoundEffect(TSpriteStates* item) {
    if (!item || m_Effects.count(item) || item->particle_fx.empty() || !item->visible) return;
    Sprite* image = OwlShownImage(*item);
    if (!image) return;
    m_Effects[item] = std::make_unique<CParticleEffect>(image, item->particle_fx, engVector{});
}

// ---- skip, save and restore ----

bool COwl::Skip() {
    if (words.ints.empty() || words.ints.size() != words.final_cells.size()) return true;
    if (m_nPhase != kSelfPlay) {
        Reset();
        m_nSelfPlayStep = 0;
        m_nPhase = kSelfPlay;
    }
    return false;
}

std::optional<std::string> COwl::SaveState() {
    StopChannel(m_LensSound);
    TSerializeIntArray state;
    state.int_array.assign(words.Sprites_Desc_States.size(), m_nStep);
    return SaveObjectToXmlString(state, "Serialize");
}

bool COwl::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    // A negative step reads as the first.
    if (!state.int_array.empty()) m_nStep = std::max(0, state.int_array[0]);
    ShowProgress();
    return true;
}

void COwl::ShowProgress() {
    if (!m_pGuide || static_cast<size_t>(m_nStep) >= m_pGuide->vector_int.size()) return;
    SetSpriteImage(m_pGuide, m_nStep + 1);
    for (int k = 0; k < m_nStep; ++k) {
        const int id = m_pGuide->vector_int[static_cast<size_t>(k)];
        SetSpriteImage(GetSpriteById(id), kFoundImage);
        SetSpriteImage(GetSpriteById(id + kIndicatorOffset), kIndicatorLit);
    }
    StartGuideMovie();
}

// ---- the frame ----

bool COwl::Hoverable(const TSpriteStates* sprite, bool layerMode) {
    return sprite && sprite->mutex != 0 && sprite->mutex != kGuideMutex && (!layerMode || sprite->mutex != kGroupMutex);
}

void COwl::FadeHovered(TSpriteStates& sprite) {
    // A speed below 0 fades the item away from its "min_length".
    ApproachValueFrame(sprite.drawAlpha, Finite(sprite.min_length), Finite(sprite.speed));
}

void COwl::HoverLayerMode(TSpriteStates* hit) {
    ApplyLayerImages();
    if (Hoverable(hit, true)) {
        const bool onLayer = OnCurrentLayer(*hit) || hit->mutex == kLayerButtonMutex;
        if (hit->m_nImage < 2 && onLayer)
            SetSpriteImage(hit, 2);
        else
            SetLayerImage(hit, 1);
        if (hit->m_nImage == 2) FadeHovered(*hit);
    }
    if (hit && m_pHoverSprite) {
        TSpriteStates* last = m_pHoverSprite;
        if (Hoverable(last, true) && last != hit && last->m_nImage < kFoundImage &&
            (OnCurrentLayer(*last) || last->mutex == kLayerButtonMutex))
            SetSpriteImage(last, 1);
        else
            SetLayerImage(hit, 0);
        last->drawAlpha = 255.0f;
    }
}

void COwl::HoverNormalMode(TSpriteStates* hit) {
    if (Hoverable(hit, false)) {
        if (hit->m_nImage < 2) SetSpriteImage(hit, 2);
        if (hit->m_nImage == 2) FadeHovered(*hit);
    }
    TSpriteStates* last = m_pHoverSprite;
    if (Hoverable(last, false) && last != hit && last->m_nImage < kFoundImage) {
        SetSpriteImage(last, 1);
        last->drawAlpha = 255.0f;
    }
}

void COwl::PointArrow() {
    TSpriteStates* arrow = FindSpriteByMutex(kArrowMutex);
    const TSpriteStates* wanted = GetSpriteById(WantedId());
    if (!arrow || !wanted || WantedId() == 0) return;
    engVector centre = AbsolutePosition(words.Sprites_Desc_States, *wanted);
    if (Sprite* image = OwlShownImage(*wanted)) centre += engVector{image->GetWidth() / 2, image->GetHeight() / 2};
    const engVector v = AbsolutePosition(words.Sprites_Desc_States, *arrow) - centre;
    arrow->m_fAngle = -DirectedAngle(arrow->icon_position, v);
    arrow->visible = !(v.Length() < words.max_time_limit);
}

void COwl::StepEffects(float dt) {
    for (auto it = m_Effects.begin(); it != m_Effects.end();) {
        it->second->Update(dt);
        if (it->second->IsFinished()) {
            it->second->Stop();
            it = m_Effects.erase(it);
        } else {
            ++it;
        }
    }
}

bool COwl::FindForGuides(TSpriteStates& item) {
    for (TSpriteStates* target : m_vTargets) {
        if (static_cast<size_t>(m_nStep) >= target->vector_int.size() ||
            target->vector_int[static_cast<size_t>(m_nStep)] != item.id)
            continue;
        StartFoundEffect(&item);
        SetSpriteImage(&item, kFoundImage);
        SetSpriteImage(target, kFoundImage);
        target->accept_good_state = true;
        return true;
    }
    return false;
}

void COwl::ClickItem(TSpriteStates& item) {
    if (OnCurrentLayer(item)) SetSpriteImage(&item, kPressedImage);
    if (SeveralGuides() && !LayerMode()) {
        if (m_vTargets.empty()) return;
        if (FindForGuides(item)) {
            m_nPhase = AdvanceStep();
            PlayDataSound(item.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        } else {
            PlayDataSound(item.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            m_pSelected = &item;
            m_nPhase = kPause;
        }
        return;
    }
    if (SeveralGuides()) {
        if (!OnCurrentLayer(item)) return;
        for (TSpriteStates* target : m_vTargets) {
            if (target->id != item.id || target->sequence != item.sequence) continue;
            SetSpriteImage(&item, kFoundImage);
            target->visible = false;
            target->accept_good_state = true;
            m_nPhase = AdvanceStep();
            PlayDataSound(item.press_sound, "pSpriteTest->m_srPressSound.c_str()");
            return;
        }
        return;
    }
    if (m_pGuide && WantedId() != 0 && item.id == WantedId()) {
        if (m_pGuide->m_pMovie) GetMovieManager().DestroyMovie(m_pGuide->m_pMovie);
        m_pGuide->m_pMovie = nullptr;
        SetSpriteImage(&item, kFoundImage);
        m_nPhase = AdvanceStep();
        StartGuideMovie();
        PlayDataSound(item.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    } else {
        PlayDataSound(item.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        m_pSelected = &item;
        m_nPhase = kPause;
    }
}

void COwl::ClickLayerButton(TSpriteStates& button) {
    SetSpriteImage(&button, kPressedImage);
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_nLayer = std::clamp(m_nLayer + (button.accept_good_state ? 1 : -1), kFirstLayer, kLastLayer);
    m_pSelected = FindSpriteByMutex(kLensMutex);
    if (!m_pSelected) {
        // Without a lens the layer changes without a turn.
        m_nPhase = kPlay;
        return;
    }
    // A layer the angle list lacks reads as 0 degrees.
    m_pSelected->m_fTargetAngle = static_cast<float>(IntAt(m_vLayerAngles, m_nLayer)) * kOwlPi / 180.0f;
    PlayInto(m_LensSound, m_pSelected->user_sound3, "m_pSelected->m_srUserSound3.c_str()");
    m_nPhase = kLensTurning;
}

bool COwl::StepPlay(TSpriteStates* hit, const engVector& pointer, float dt) {
    bool panning = false;
    if (m_pScrollArea && m_pScrollArea->m_pMaskSprite) {
        // mend: the pointer is taken relative to the area where the area is drawn, at the field origin
        // plus its place; as written (its place alone) the edge would pan one origin away from it.
        const engVector area = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, *m_pScrollArea);
        const engVector inside = pointer - area;
        if (TestSpritePixelHit(m_pScrollArea->m_pMaskSprite, inside, 0, kOwlEdgeThreshold, false, 0, 0)) {
            panning = true;
            // mend: an area of "speed" 0 does not pan (as written the divide gives no number and the
            // scene's places would be lost); below 0 it pans the other way.
            const float speed = Finite(m_pScrollArea->speed);
            if (speed != 0.0f) PanScene((inside - m_pScrollArea->icon_position) * (-dt / speed));
            if (!m_PanSound && !words.user_sound1.empty())
                if (ISoundService* sound = GetMediaServices().sound)
                    m_PanSound = sound->Play(words.user_sound1, true, "m_Description.m_srUserSound1.c_str()");
        }
    }
    if (!panning) StopChannel(m_PanSound);
    if (!GetLocationHost().KeyWentDown(kOwlLeftButton)) return false;
    if (!hit || hit->mutex == 0 || hit->m_nImage >= kFoundImage) return true;
    if (hit->mutex == kItemMutex) {
        ClickItem(*hit);
    } else if (hit->mutex == kScrollMutex) {
        SetSpriteImage(hit, kPressedImage);
        PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pSelected = hit;
        m_nPhase = kScrollHeld;
    } else if (hit->mutex == kLayerButtonMutex) {
        ClickLayerButton(*hit);
    }
    return true;
}

void COwl::StepScrollHeld(TSpriteStates* hit, float dt) {
    if (!m_pSelected) {
        m_nPhase = kPlay;
        return;
    }
    PlayInto(m_LensSound, m_pSelected->user_sound3, "m_pSelected->m_srUserSound3.c_str()");
    PanScene(m_pSelected->icon_position * dt);
    if (GetLocationHost().KeyWentUp(kOwlLeftButton)) {
        StopChannel(m_LensSound);
        if (hit && hit->mutex != kGroupMutex) {
            SetSpriteImage(hit, 1);
            PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
        m_pSelected = nullptr;
    }
}

void COwl::StepSelfPlay(float dt) {
    TSpriteStates* scene = FindSpriteByMutex(kSceneMutex);
    if (!scene || static_cast<size_t>(m_nSelfPlayStep) >= words.ints.size()) {
        m_nPhase = kSolved;
        return;
    }
    const engVector to = PointAt(words.final_cells, m_nSelfPlayStep);
    if (MoveTowards(scene->position, to, 1.0f, &dt)) return;
    if (SeveralGuides() && !LayerMode() && !m_vTargets.empty())
        if (TSpriteStates* item = GetSpriteById(IntAt(words.ints, m_nSelfPlayStep))) FindForGuides(*item);
    ++m_nSelfPlayStep;
}

void COwl::StepClosing(float dt) {
    m_nStep = 0;
    if (words.fire_anim.empty()) {
        m_nPhase = kSolved;
        return;
    }
    if (!m_pEndMovie) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kHiddenAtEndMutex) sprite.visible = false;
        m_pEndMovie = GetMovieManager().CreateMovie(words.fire_anim);
        if (!m_pEndMovie) {
            NoteBadData("the closing movie \"" + words.fire_anim + "\" is not declared");
            m_nPhase = kSolved;
            return;
        }
        m_pEndMovie->Reset(false);
        m_pEndMovie->Update(0);
        return;
    }
    m_pEndMovie->Update(dt);
    if (m_pEndMovie->IsFinished()) {
        DestroyEndMovie();
        m_nPhase = kSolved;
    }
}

void COwl::StepLens() {
    if (!m_pSelected) {
        m_nPhase = kPlay;
        return;
    }
    bool turning = false;
    // mend (D): the game waits on the lens; with no "step", or one below 0, it would never arrive.
    if (SpeedOf(words.step) > 0)
        turning = ApproachAngle(m_pSelected->m_fAngle, m_pSelected->m_fTargetAngle, words.step);
    else
        GlideTowards(m_pSelected->m_fAngle, m_pSelected->m_fTargetAngle, 0.0f, 0.0f, "the lens (\"step\")");
    if (turning) return;
    m_nPhase = kPlay;
    StopChannel(m_LensSound);
    m_pSelected = nullptr;
}

void COwl::Update(float dt) {
    if (!LatchedInputAllowed(*this)) {
        StepHintButton();
        return;
    }
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = FindNestedSpriteAt(pointer);
    if (hit && hit->m_nImage < kFoundImage &&
        ((hit->mutex == kItemMutex && !hit->accept_good_state) || hit->mutex == kLayerButtonMutex || hit->mutex == kScrollMutex))
        SetCursorFromSprite(hit);
    if (m_pGuide && m_pGuide->m_pMovie) m_pGuide->m_pMovie->Update(dt);
    if (LayerMode())
        HoverLayerMode(hit);
    else
        HoverNormalMode(hit);
    m_pHoverSprite = hit;
    PointArrow();
    StepEffects(dt);
    switch (m_nPhase) {
        case kPlay:
            if (!StepPlay(hit, pointer, dt)) return;
            break;
        case kScrollHeld: StepScrollHeld(hit, dt); break;
        case kSelfPlay: StepSelfPlay(dt); break;
        case kClosing: StepClosing(dt); break;
        case kPause:
            m_pSelected = nullptr;
            m_nPhase = kPlay;
            break;
        case kSolved: CompleteOnceWithWinSound(*this); break;
        case kLensTurning: StepLens(); break;
        default: break;
    }
    StepHintButton();
}

void COwl::Render() {
    const int gameAlpha = std::clamp(GetGameAlpha(), 0, 255);
    const bool clipped = words.back_fx_pos.x != 0 && words.back_fx_up_pos.x != 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const bool clip = clipped && (sprite.mutex == kSceneMutex || sprite.mutex == kItemMutex || sprite.mutex == kArrowMutex);
        if (clip) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
        const engVector at = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, sprite);
        const int alpha = std::min(gameAlpha, static_cast<int>(std::clamp(sprite.drawAlpha, 0.0f, 255.0f)));
        const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
        if (Sprite* image = OwlShownImage(sprite); image && sprite.visible)
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        if (auto effect = m_Effects.find(&sprite); effect != m_Effects.end())
            effect->second->Render(at.x, at.y, sprite.m_fAngle, nullptr, 1.0f, gameAlpha, true);
        if (sprite.mutex == kGuideMutex && sprite.m_pMovie) {
            sprite.m_pMovie->SetPosition(sprite.position);
            sprite.m_pMovie->Render();
        }
        if (clip) ResetClipping();
    }
    if (m_pEndMovie && !m_pEndMovie->IsFinished()) {
        m_pEndMovie->SetAlpha(static_cast<uint8_t>(gameAlpha));
        m_pEndMovie->SetPosition(words.fire_position);
        m_pEndMovie->Render();
    }
}
