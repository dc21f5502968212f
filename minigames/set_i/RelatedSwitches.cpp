#include "minigames/set_i/RelatedSwitches.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "engine/resources/Font.h"
#include "game/LocationHost.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kRelatedSwitchesLeftButton = 1;

int RelatedSwitchesImageCount(const TSpriteStates& sprite) {
    return static_cast<int>(std::min<size_t>(sprite.m_vImages[TSpriteStates::kStatesList].size(), 1u << 20));
}

// Images a state in the looks form: "paint", 0 or less counting as 1.
int RelatedSwitchesPerState(const TSpriteStates& sprite) { return sprite.paint > 0 ? sprite.paint : 1; }

// A relation's whole number (x the key, y the steps) of the data; no finite number reads as 0.
int RelatedSwitchesWhole(float value) { return static_cast<int>(SetTemplateGame::Finite(value)); }
}  // namespace

bool CStateRelation::Init() { return TemplateGameInit(*this); }

// ---- set-up ----

void CStateRelation::StartLooks() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        if (sprite.first_state > 0 && sprite.first_state < RelatedSwitchesImageCount(sprite))
            SetSpriteImage(&sprite, sprite.first_state);
        sprite.brush = 1;
    }
}

bool CStateRelation::InitFromDescription(const std::string& fileName) {
    m_pHoverSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StartLooks();
    if (!m_pValueFont && !words.fire_anim.empty()) {
        m_pValueFont = SetMiniGame::LocationFont(words.fire_anim);
        if (!m_pValueFont) NoteBadData("the total's font \"" + words.fire_anim + "\" is not declared");
    }
    return read;
}

void CStateRelation::Reset() {
    StartLooks();
    m_nValue = 0;
    m_nGameState = kPlaying;
}

// ---- the frame ----

void CStateRelation::Update(float) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (m_nGameState == kSolved) completeFlag = true;
    if (m_nGameState != kPlaying) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    if (words.type_no_demo) StepLooksHover(hit);
    if (hit && hit->mutex != 0 && hit->id == 0 && host.KeyWentDown(kRelatedSwitchesLeftButton)) {
        ApplyRelations(hit);
        PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        if (words.CheckButtonNeed) {
            m_nGameState = PatternRight() ? kSolved : kPlaying;
        } else {
            m_nValue = GetValue();
            if (m_nValue == words.max_count) m_nGameState = kSolved;
        }
    }
    StepHintButton();
}

void CStateRelation::StepLooksHover(TSpriteStates* hit) {
    if (hit && hit->mutex != 0 && hit->m_nImage < kLookHover) SetLook(hit, kLookHover);
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < 3) SetLook(m_pHoverSprite, kLookNormal);
    m_pHoverSprite = hit;
}

bool CStateRelation::PatternRight() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.mutex != kUncountedMutex && sprite.m_nImage != sprite.need_state) return false;
    return true;
}

// ---- the relations ----

void CStateRelation::ApplyRelations(TSpriteStates* sprite) {
    if (!sprite) return;
    if (words.CheckButtonNeed) {
        PassImagesRound(*sprite);
        return;
    }
    const std::vector<engVector> relations = sprite->Points;
    for (const engVector& relation : relations) {
        TSpriteStates* target = FindSpriteByMutex(RelatedSwitchesWhole(relation.x));
        if (!target) continue;
        const int steps = RelatedSwitchesWhole(relation.y);
        if (words.type_no_demo) StepLooksState(*target, steps);
        else StepPlainState(*target, steps);
    }
}

void CStateRelation::PassImagesRound(const TSpriteStates& clicked) {
    std::vector<TSpriteStates*> related;
    for (const engVector& relation : clicked.Points)
        if (TSpriteStates* target = FindSpriteByMutex(RelatedSwitchesWhole(relation.x))) related.push_back(target);
    if (related.empty()) return;
    std::vector<int> images;
    for (const TSpriteStates* target : related) images.push_back(target->m_nImage);
    if (clicked.accept_good_state) std::rotate(images.rbegin(), images.rbegin() + 1, images.rend());
    else std::rotate(images.begin(), images.begin() + 1, images.end());
    for (size_t i = 0; i < related.size(); ++i) SetSpriteImage(related[i], images[i]);
}

void CStateRelation::StepLooksState(TSpriteStates& target, int steps) {
    const int states = RelatedSwitchesImageCount(target) / RelatedSwitchesPerState(target);
    if (states <= 1) return;
    long long s = static_cast<long long>(steps) + target.brush;
    if (s < 1) s = 1;
    if (s > states) s = states - 1;
    target.brush = static_cast<int>(s);
    SetLook(&target, kLookNormal);
}

void CStateRelation::StepPlainState(TSpriteStates& target, int steps) {
    const int images = RelatedSwitchesImageCount(target);
    if (images < 2) return;
    const long long i = static_cast<long long>(steps) + target.m_nImage;
    SetSpriteImage(&target, i < 1 ? 1 : i >= images ? images - 1 : static_cast<int>(i));
}

void CStateRelation::SetLook(TSpriteStates* sprite, int look) {
    if (!sprite) return;
    const long long index =
        sprite->mutex != 0 ? look + (static_cast<long long>(sprite->brush) - 1) * RelatedSwitchesPerState(*sprite) : look;
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index < 0 || index >= static_cast<long long>(images.size())) return;
    images[0] = images[static_cast<size_t>(index)];
    sprite->m_nImage = look;
}

int CStateRelation::GetValue() {
    long long total = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        const int state = words.type_no_demo ? sprite.brush : sprite.m_nImage;
        total += static_cast<long long>(sprite.sequence) * (static_cast<long long>(state) - 1);
        total = std::clamp<long long>(total, INT32_MIN, INT32_MAX);
    }
    return static_cast<int>(total);
}

// ---- drawing and state ----

void CStateRelation::Render() {
    // Unrotated at scale 1, whatever turn the data gave a sprite.
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || states.empty() || !states[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(states[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    if (!m_pValueFont) return;
    const uint32_t own = m_pValueFont->GetColor();
    m_pValueFont->SetColor(DrawColour());
    const engVector at = m_vFieldOrigin + words.fire_position;
    m_pValueFont->Render(at.x, at.y, 2, std::wstring_view(std::to_wstring(m_nValue)));
    m_pValueFont->SetColor(own);
}

// Rule (L): the image indices, the body two other games save with.
std::optional<std::string> CStateRelation::SaveState() { return SaveSpriteImageIndexes(words.Sprites_Desc_States); }

bool CStateRelation::LoadState(const char* text) {
    const bool read = LoadSpriteInts(text, words.Sprites_Desc_States,
                                     [this](TSpriteStates& sprite, int image) { SetSpriteImage(&sprite, image); });
    m_nValue = GetValue();
    return read;
}
