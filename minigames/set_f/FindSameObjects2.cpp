/*
 * Runs a hidden-item game whose progress lives in the sprites' visible flags and images plus a
 * phase number. Update finds the sprite under the pointer, then lets the category buttons,
 * PendingCheck and the phase branch act on it in that order. A clicked item goes through TakeItem,
 * which fills its slot and, once PanelFull agrees, leads to ClosePanel at once or after the
 * panel's movie. ClosePanel re-arms m_bCheckNextGroup, so PendingCheck has to follow it for the
 * next listed panel to come up.
 */
#include "minigames/set_f/FindSameObjects2.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr const char* kFindSameObjects2Root = "Serialize";
}  // namespace

CFindSameObjects2::CFindSameObjects2() = default;

CFindSameObjects2::~CFindSameObjects2() {
    DestroyGameMovie(m_pMovie);
    DestroyParticle();
}

void CFindSameObjects2::DestroyParticle() {
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nParticle >= 0) particles->DestroyEmitter(m_nParticle);
    m_nParticle = -1;
}

bool CFindSameObjects2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = m_pMovieSprite = nullptr;
    // All sprites start active because ApplyCategory writes active_factor for items alone; without
    // a category list every item therefore stays shown and clickable.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.active_factor = true;
    m_vCategories.clear();
    // strtol reads the leading number of a piece, so "3|7|x" gives the categories 3, 7 and 0: a
    // piece with no number is kept as category 0.
    for (const std::string& piece : PiecesOf(words.steam_def_anim))
        m_vCategories.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
    if (!m_vCategories.empty()) {
        m_nCategory = 0;
        ApplyCategory(0);
    }
    StampGate();
    return read;
}

void CFindSameObjects2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        ShowImageIfHas(&sprite, kImageNormal, 2);
        sprite.visible = sprite.mutex != kPanelMutex;
    }
    DestroyParticle();
    m_nPhase = kPhasePlay;
    m_bCheckNextGroup = true;
}

std::optional<std::string> CFindSameObjects2::SaveState() {
    TSerializeEngVectorArray state;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // An open panel is recorded as closed, so the saved text never holds one in view. The flag
        // is cleared on the live sprite too, not just in the record.
        if (sprite.mutex == kPanelMutex) sprite.visible = false;
        state.eng_vec_array.push_back({sprite.visible ? 1.0f : 0.0f, static_cast<float>(sprite.m_nImage)});
    }
    return SaveObjectToXmlString(state, kFindSameObjects2Root);
}

bool CFindSameObjects2::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Records pair with sprites by place in the list, not by id; taking the shorter length keeps a
    // text saved with another number of sprites from running past either list.
    const size_t count = std::min(sprites.size(), state.eng_vec_array.size());
    for (size_t i = 0; i < count; ++i) {
        const engVector item = state.eng_vec_array[i];
        sprites[i].visible = item.x == 1.0f;
        const float image = Finite(item.y, -1.0f);
        // The range is tested as a float before the cast, as converting an out-of-range float to
        // int is undefined. With 4 pictures, 3.0 is applied, while 4.0 and -1.0 leave the present
        // image.
        if (image >= 0.0f && image < static_cast<float>(sprites[i].m_vImages[TSpriteStates::kStatesList].size()))
            SetSpriteImage(&sprites[i], static_cast<int>(image));
    }
    return true;
}

TSpriteStates* CFindSameObjects2::FindPanelSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Walks backwards because Render draws forwards: the last sprite drawn lies on top and must
    // win the click. Slots and sprites with "mutex" 0 are passed over, so a click reaches what
    // lies behind them.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || sprite.mutex == kSlotMutex || !sprite.visible || !sprite.active_factor) continue;
        if (sprite.mutex == kSpotMutex && (m_nPhase != kPhasePlay || sprite.m_nImage == kImagePressed)) continue;
        // mend (rule N): the hit test places each sprite at the field origin plus its place, so the
        // pointer less the origin, as written, would miss every sprite by one origin.
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

void CFindSameObjects2::ApplyCategory(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_vCategories.size()) return;
    m_nCategory = index;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kItemMutex) sprite.active_factor = sprite.paint == m_vCategories[static_cast<size_t>(index)];
}

// A panel without slots counts as full, since no slot speaks against it; PresentNextGroup
// therefore passes over such a panel.
bool CFindSameObjects2::PanelFull(const TSpriteStates& panel) const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSlotMutex && sprite.parent == panel.id && sprite.m_nImage != kImagePressed) return false;
    return true;
}

bool CFindSameObjects2::PresentNextGroup() {
    const size_t count = std::min(words.ints.size(), kMostListItems);
    for (size_t i = 0; i < count; ++i) {
        TSpriteStates* panel = GetSpriteById(words.ints[i]);
        if (!panel || PanelFull(*panel)) continue;
        PlayDataSound(panel->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        panel->visible = true;
        return true;
    }
    return false;
}

// m_bCheckNextGroup makes this a one-shot: it is spent here and set again by Reset or ClosePanel,
// so the calls from both Update and Render neither repeat the panel's sound nor open it twice.
void CFindSameObjects2::PendingCheck() {
    if (words.ints.empty() || !m_bCheckNextGroup) return;
    m_bCheckNextGroup = false;
    if (PresentNextGroup()) m_nPhase = kPhaseOpen;
}

bool CFindSameObjects2::AllSpotsDone() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSpotMutex && sprite.m_nImage != kImagePressed) return false;
    return true;
}

// The play phase is set before the win test so that a solved game overrides it. With a list in
// "ints" the caller's PendingCheck may then turn solved back into open, which keeps the game going
// while a listed panel still has an empty slot.
void CFindSameObjects2::ClosePanel(TSpriteStates& panel) {
    panel.visible = false;
    m_bCheckNextGroup = true;
    m_nPhase = kPhasePlay;
    // The win test runs also when the panel names no spot: such a game could not be won otherwise.
    if (TSpriteStates* spot = GetSpriteById(panel.sequence)) SetSpriteImage(spot, kImagePressed);
    if (AllSpotsDone()) m_nPhase = kPhaseSolved;
}

void CFindSameObjects2::StepCategoryButtons(TSpriteStates& hit) {
    if (m_vCategories.empty()) return;
    // The index wraps at both ends: with three categories last is 2, so previous from 0 gives 2
    // and next from 2 gives 0.
    const int last = static_cast<int>(m_vCategories.size()) - 1;
    if (hit.mutex == kPreviousMutex) {
        PlayDataSound(hit.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_nCategory = m_nCategory - 1 < 0 ? last : m_nCategory - 1;
    } else if (hit.mutex == kNextMutex) {
        PlayDataSound(hit.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_nCategory = m_nCategory + 1 > last ? 0 : m_nCategory + 1;
    }
    ApplyCategory(m_nCategory);
}

void CFindSameObjects2::TakeItem(TSpriteStates& item) {
    TSpriteStates* slot = GetSpriteById(item.sequence);
    TSpriteStates* panel = slot ? GetSpriteById(slot->parent) : nullptr;
    if (!slot || !panel) return;
    if (!panel->visible) {
        PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        return;
    }
    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    item.visible = false;
    SetSpriteImage(slot, kImagePressed);
    // A new slot effect replaces the one before.
    DestroyParticle();
    if (IParticleService* particles = GetMediaServices().particles; particles && !slot->particle_fx.empty()) {
        m_nParticle = particles->CreateEmitter(slot->particle_fx);
        if (m_nParticle >= 0) {
            particles->SetEmitterPosition(m_nParticle, Finite(slot->particle_fx_delta.x), Finite(slot->particle_fx_delta.y), true);
            particles->StartEmitter(m_nParticle);
        }
    }
    if (!PanelFull(*panel)) return;
    DestroyGameMovie(m_pMovie);
    m_pMovie = MakeGameMovie(panel->movie);
    if (!m_pMovie) {
        ClosePanel(*panel);
        PendingCheck();
        return;
    }
    m_pMovie->SetPosition({Finite(panel->need_position.x), Finite(panel->need_position.y)});
    // The panel is remembered because ClosePanel has to wait for the end of the movie. Hiding it
    // now also hides its slots, which follow it in Render.
    m_pMovieSprite = panel;
    panel->visible = false;
    m_nPhase = kPhaseMovie;
}

void CFindSameObjects2::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    TSpriteStates* hit = FindPanelSpriteAt(PointerNow());
    SetCursorFromSprite(hit);
    StepHover(hit);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nParticle >= 0) particles->UpdateEmitter(m_nParticle, dt);
    const bool click = ClickedNow();
    if (hit && click) StepCategoryButtons(*hit);
    PendingCheck();
    if (m_nPhase == kPhasePlay && click && hit && hit->mutex == kSpotMutex && words.ints.empty() && hit->sequence != 0) {
        if (TSpriteStates* panel = GetSpriteById(hit->sequence)) {
            PlayDataSound(panel->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            panel->visible = true;
        }
        m_nPhase = kPhaseOpen;
    } else if (m_nPhase == kPhaseOpen && click && hit) {
        // With a list in "ints" a click on the panel does not close it, as filling its slots is
        // what moves the list on.
        if (hit->mutex == kPanelMutex && words.ints.empty()) {
            PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            hit->visible = false;
            m_nPhase = kPhasePlay;
        } else if (hit->mutex == kItemMutex) {
            TakeItem(*hit);
        }
    } else if (m_nPhase == kPhaseMovie) {
        if (m_pMovie) m_pMovie->Update(dt);
        if (!m_pMovie || m_pMovie->IsFinished()) {
            DestroyGameMovie(m_pMovie);
            if (m_pMovieSprite) ClosePanel(*m_pMovieSprite);
            PendingCheck();
        }
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CFindSameObjects2::Render() {
    PendingCheck();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Slots take their visibility from the panel at draw time, so code that opens or hides a
        // panel need not touch them. A slot whose parent is not found keeps its own flag.
        if (sprite.mutex == kSlotMutex)
            if (const TSpriteStates* panel = GetSpriteById(sprite.parent)) sprite.visible = panel->visible;
        if (sprite.visible && sprite.active_factor) DrawSprite(sprite);
    }
    if (m_nPhase == kPhaseMovie && m_pMovie && !m_pMovie->IsFinished()) {
        m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pMovie->Render();
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nParticle >= 0 && particles->IsWorking(m_nParticle)) particles->RenderEmitter(m_nParticle);
}
