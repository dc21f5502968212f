/*
 * Runs a matching game in which one click chooses a sprite and a second click tries to pair it.
 * Update finds the sprite under the pointer and hands a click to Click, which turns a page, stores
 * the choice in m_pSelected or passes both sprites to Pair. There is no separate list of solved
 * words: the image number kImageDone on a word is the record that AllWordsSolved, SaveState and
 * DrawTranslation read. When Pair starts an effect it leaves m_pSelected set, and StepEffect
 * finishes that sprite later. ShowPage has to run before RefreshImages, which resets visible
 * pieces only.
 */
#include "minigames/set_f/Dictionary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "gui/GuiHost.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kDictionaryRoot = "Serialize";
}  // namespace

CDictionary::CDictionary() = default;

CDictionary::~CDictionary() {
    StopSound();
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nPairEmitter >= 0) particles->DestroyEmitter(m_nPairEmitter);
}

bool CDictionary::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // These pointers refer to elements of the sprite list that has just been read, so they are
    // dropped before anything uses them.
    m_pHoverSprite = nullptr;
    m_pSelected = nullptr;
    m_pFont = SetMiniGame::LocationFont(words.words);
    m_vPages.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kEntryMutex) sprite.parentIndex = -1;  // "parent" is its page
    // Page numbers without an entry add nothing to m_vPages. Its size is the page count that
    // Click, RefreshImages and LoadState use as their limit.
    for (int page = 0; page < kMostPages; ++page) {
        std::vector<TSpriteStates*> entries;
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kEntryMutex && sprite.parent == page) entries.push_back(&sprite);
        if (!entries.empty()) m_vPages.push_back(entries);
    }
    m_nPhase = m_vPages.empty() ? kPhaseInert : kPhasePlay;
    IParticleService* particles = GetMediaServices().particles;
    // The emitter is created once. A second initialisation finds m_nPairEmitter at 0 or above and
    // keeps the one it has.
    if (particles && m_nPairEmitter < 0 && !words.fire_anim.empty()) m_nPairEmitter = particles->CreateEmitter(words.fire_anim);
    ShowPage();
    RefreshImages();
    StampGate();
    return read;
}

// Solved images have to be replaced here first, because RefreshImages leaves a piece showing
// kImageDone alone. ShowPage then hides again the entries that the loop made visible.
void CDictionary::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.visible = true;
        ShowImageIfHas(&sprite, kImageNormal, 2);
    }
    m_nPage = 0;
    ShowPage();
    m_pSelected = nullptr;
    RefreshImages();
    StopSound();
    m_nPhase = kPhasePlay;
}

// One handle is kept, so a later sound replaces it and StopSound reaches the last one started.
void CDictionary::PlayIntoChannel(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) m_pSoundChannel = sounds->Play(name, false, label);
}

void CDictionary::StopSound() {
    if (m_pSoundChannel)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_pSoundChannel.get());
    m_pSoundChannel = SoundChannelHandle();
}

// The page comes first and the solved ids follow: page 2 with words 5 and 9 solved is stored as 2,
// 5, 9. Pair marks words before the effect runs, so a save during the effect already includes
// them.
std::optional<std::string> CDictionary::SaveState() {
    TSerializeIntArray state;
    state.int_array.push_back(m_nPage);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kWordMutex && sprite.m_nImage == kImageDone) state.int_array.push_back(sprite.id);
    return SaveObjectToXmlString(state, kDictionaryRoot);
}

bool CDictionary::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    const int page = state.int_array.empty() ? 0 : state.int_array[0];
    // A page outside the pages reads as page 0.
    m_nPage = page >= 0 && static_cast<size_t>(page) < m_vPages.size() ? page : 0;
    // Item 0 is the page, so the ids start at 1. An empty list gives a count of 0 and the loop
    // does not run.
    const size_t count = std::min(state.int_array.size(), kMostListItems);
    for (size_t i = 1; i < count; ++i)
        ShowImageIfHas(GetSpriteById(state.int_array[i]), kImageDone, kImageDone + 1);
    ShowPage();
    RefreshImages();
    return true;
}

void CDictionary::ShowPage() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kEntryMutex) sprite.visible = sprite.parent == m_nPage;
}

// The chosen sprite and the solved ones keep their images; a piece whose choice was just cleared
// falls back to normal here, which is why Click ends with this call.
void CDictionary::RefreshImages() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPiece(sprite) && sprite.visible && &sprite != m_pSelected && sprite.m_nImage != kImageDone)
            SetSpriteImage(&sprite, kImageNormal);
        if (sprite.mutex == kPageButtonMutex) SetSpriteImage(&sprite, kImageNormal);
    }
    // This follows the loop because the loop has just set both buttons to normal. With a single
    // page both tests hold and both buttons show the disabled image.
    if (m_nPage == 0) ShowImageIfHas(GetSpriteById(kPreviousId), kImagePressed, kImagePressed + 1);
    if (m_nPage == static_cast<int>(m_vPages.size()) - 1) ShowImageIfHas(GetSpriteById(kNextId), kImagePressed, kImagePressed + 1);
}

// True also when there are no words at all. Entries do not count.
bool CDictionary::AllWordsSolved() const {
    return std::none_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                        [](const TSpriteStates& s) { return s.mutex == kWordMutex && s.m_nImage != kImageDone; });
}

// Needs m_pSelected to be set, which Click checks. The local reference keeps the first sprite
// reachable after the pointer is cleared.
void CDictionary::Pair(TSpriteStates& sprite) {
    TSpriteStates& selected = *m_pSelected;
    // Clicking the chosen sprite a second time counts as a wrong pair too.
    if (&sprite == m_pSelected || sprite.mutex == selected.mutex || sprite.paint != selected.paint) {
        PlayIntoChannel(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        m_pSelected = nullptr;
        return;
    }
    if (sprite.sequence != selected.sequence) {
        m_pSelected = nullptr;
        if (AllWordsSolved()) m_nPhase = kPhaseSolved;
        return;
    }
    // Every word with this "paint" is solved together, not just the one clicked.
    for (TSpriteStates& word : words.Sprites_Desc_States)
        if (word.mutex == kWordMutex && word.paint == selected.paint && word.m_nImage != kImageDone)
            SetSpriteImage(&word, kImageDone);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nPairEmitter >= 0) {
        // The effect belongs to the word whichever of the two was clicked first.
        const TSpriteStates& word = selected.mutex == kWordMutex ? selected : sprite;
        const engVector at = AbsolutePosition(words.Sprites_Desc_States, word) + word.particle_fx_delta;
        particles->StartEmitter(m_nPairEmitter);
        particles->SetEmitterPosition(m_nPairEmitter, Finite(at.x), Finite(at.y), true);
        // m_pSelected stays set on this path, since StepEffect still has to change its image.
        // Update passes no clicks on during this phase.
        m_nPhase = kPhaseEffect;
        PlayIntoChannel(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        m_fEffectTime = 0.0f;
        return;
    }
    m_pSelected = nullptr;
    m_nPhase = AllWordsSolved() ? kPhaseSolved : kPhasePlay;
}

void CDictionary::Click(TSpriteStates& sprite) {
    PlaySoundOnce(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (sprite.mutex == kPageButtonMutex) {
        if (sprite.id == kPreviousId && m_nPage > 0) --m_nPage;
        // The size is cast before 1 is subtracted, so no pages gives -1 and the test fails;
        // unsigned arithmetic would wrap to a huge limit.
        if (sprite.id == kNextId && m_nPage < static_cast<int>(m_vPages.size()) - 1) ++m_nPage;
        ShowPage();
    } else if (IsPiece(sprite) && sprite.m_nImage != kImageDone) {
        if (!m_pSelected) {
            SetSpriteImage(&sprite, kImagePressed);
            m_pSelected = &sprite;
        } else {
            Pair(sprite);
        }
    }
    RefreshImages();
}

void CDictionary::StepEffect(float dt) {
    m_fEffectTime += dt;
    // Matters when the entry was clicked first: its word is already solved, and the entry follows
    // once the time is exceeded. Clearing the pointer makes this happen once.
    if (m_pSelected && m_fEffectTime > Finite(words.particle_effect_time)) {
        SetSpriteImage(m_pSelected, kImageDone);
        m_pSelected = nullptr;
    }
    IParticleService* particles = GetMediaServices().particles;
    // Without an emitter to wait for, the phase ends at once, so the game cannot stay stuck in it.
    if (!particles || m_nPairEmitter < 0) {
        m_nPhase = AllWordsSolved() ? kPhaseSolved : kPhasePlay;
        return;
    }
    particles->UpdateEmitter(m_nPairEmitter, dt);
    if (!particles->IsWorking(m_nPairEmitter)) m_nPhase = AllWordsSolved() ? kPhaseSolved : kPhasePlay;
}

void CDictionary::Update(float dt) {
    if (!InputAllowed()) return;
    const bool click = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
    TSpriteStates* hit = FindVisibleSpriteAt(PointerNow());
    // Disabled buttons and solved pieces get no cursor or hover image. They still count as the
    // hit, so a click on one plays its press sound.
    const bool skipped = hit && ((hit->mutex == kPageButtonMutex && hit->m_nImage >= kImagePressed) ||
                                 (IsPiece(*hit) && hit->m_nImage == kImageDone));
    if (hit && !skipped) {
        SetCursorFromSprite(hit);
        if (hit->mutex != 0 && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    }
    // Images from kImagePressed upwards mean chosen, solved or disabled and must survive the
    // pointer leaving.
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;
    // A click that starts the effect is not followed by StepEffect in the same call, so the
    // effect's time starts with the next update.
    if (m_nPhase == kPhasePlay && click && hit) Click(*hit);
    else if (m_nPhase == kPhaseEffect) StepEffect(dt);
    // Tested after the click and the effect step, so a win found in either completes the game in
    // the same update.
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CDictionary::DrawTranslation(const TSpriteStates& sprite) const {
    if (!m_pFont || sprite.m_nImage != kImageDone || sprite.dialog.empty()) return;
    // The font keeps its colour between calls, so the old one is put back after the text.
    const uint32_t previous = m_pFont->GetColor();
    m_pFont->SetColor(DrawColour());
    if (words.coeff_swap != 0.0f) m_pFont->SetScale(Finite(words.coeff_swap, 1.0f));
    const std::wstring text = GetLocalization().GetText(sprite.dialog.c_str());
    m_pFont->Render(Finite(sprite.need_position2.x), Finite(sprite.need_position2.y), 0, std::wstring_view(text));
    m_pFont->SetColor(previous);
}

void CDictionary::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.visible) DrawSprite(sprite);
        // Called outside the visibility test, so a solved sprite's text is drawn even while the
        // sprite is hidden.
        DrawTranslation(sprite);
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nPairEmitter >= 0 && particles->IsWorking(m_nPairEmitter)) particles->RenderEmitter(m_nPairEmitter);
}
