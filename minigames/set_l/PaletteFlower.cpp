/*
 * Colours a picture stage by stage, using the press sequence of the base class but filling it with
 * the parts whose mutex equals the current stage. OnSpritePressed records a click and FinishStage
 * compares the clicks with the sequence, moving to the next stage when they match.
 * BuildStageSequence then resets both the sequence and the looks, so it has to follow every change
 * of m_nStage.
 */
#include "minigames/set_l/PaletteFlower.h"

#include <algorithm>

#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "gui/GuiManager.h"
#include "gui/XPalette.h"
#include "minigames/shared/SharedBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kPaletteFlowerScreenLayout = 2;
constexpr const char* kPaletteFlowerStateRoot = "Serialize";
// The press timer of a later stage's part: the template step keeps its pressed look and never takes
// it for a press.
constexpr float kPaletteFlowerHeld = 1.0e30f;
}  // namespace

CPaletteFlower::CPaletteFlower() = default;

CPaletteFlower::~CPaletteFlower() = default;

bool CPaletteFlower::Init() {
    ReinitFieldGame(*this);
    // Building again after LoadState would turn the restored coloured parts back to look 0.
    if (!m_bRestored) BuildStageSequence(-1);
    return true;
}

bool CPaletteFlower::InitFromDescription(const std::string& fileName) {
    const bool read = CPressButtonsGame::InitFromDescription(fileName);
    m_nStage = 0;
    m_bRestored = false;
    // Replaces the sequence that the base class has just parsed from the description's text.
    BuildStageSequence(-1);
    return read;
}

bool CPaletteFlower::IsSpriteClickable(const TSpriteStates* sprite) {
    if (!sprite) return false;
    CGuiManager* gui = GuiManagerIfAlive();
    auto* palette = dynamic_cast<CXPalette*>(gui ? gui->GetDialog(kPaletteFlowerScreenLayout, kPaletteName) : nullptr);
    if (!palette) return false;
    int brush = -1, paint = -1;
    palette->GetSelection(&brush, &paint);
    // The names cross here: the part's "sequence" is matched with the chosen brush and its "brush"
    // with the chosen paint.
    return brush == sprite->sequence && paint == sprite->brush;
}

void CPaletteFlower::ShowLook(TSpriteStates& part, int look) {
    // Equal looks and a full blend make the change immediate, with no fade from the old picture.
    part.m_nLook = part.m_nFromLook = look;
    part.m_fBlend = kOpaque;
    part.m_fPressTime = look == kLookPressed ? kPaletteFlowerHeld : 0.0f;
}

void CPaletteFlower::ShowDone(TSpriteStates& part) { ShowLook(part, part.mutex <= m_nStage ? kLookFinished : kLookPressed); }

void CPaletteFlower::BuildStageSequence(int skip) {
    m_vSequence.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        // The skipped part keeps its look and is not expected again in this round.
        if (i == skip) continue;
        TSpriteStates& part = sprites[static_cast<size_t>(i)];
        if (part.mutex == m_nStage) {
            ShowLook(part, kLookNormal);
            m_vSequence.push_back(i);
        } else {
            ShowLook(part, part.mutex < m_nStage ? kLookFinished : kLookPressed);
        }
    }
}

bool CPaletteFlower::FinishStage() {
    // The size test comes first because std::equal would otherwise read past the end of the
    // clicks.
    if (m_vInput.size() < m_vSequence.size() || !std::equal(m_vSequence.begin(), m_vSequence.end(), m_vInput.begin()))
        return false;
    ++m_nStage;
    completeFlag = true;
    m_vInput.clear();
    BuildStageSequence(-1);
    // The flag set above is withdrawn when the new stage has parts. With mutexes 0, 0, 1 it stays
    // set only after stage 1. A gap ends the game early: with 0 and 2, stage 1 is empty.
    if (!m_vSequence.empty()) completeFlag = false;
    return true;
}

bool CPaletteFlower::IsSolved() {
    // The completion flag after the stage test (a mend: answering true for every finished stage,
    // the template's update would take it for the end of the game after the first stage).
    if (!completeFlag) FinishStage();
    return completeFlag;
}

void CPaletteFlower::OnSpritePressed(int index) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
    TSpriteStates& part = sprites[static_cast<size_t>(index)];
    AppendPress(index);
    StartEffectOfPresses(FinishStage());
    // FinishStage empties the clicks when a stage is done, so what follows concerns an unfinished
    // stage only.
    if (!m_vInput.empty()) {
        ShowDone(part);
        const size_t last = m_vInput.size() - 1;
        // Comparing the last click is enough, as earlier ones passed this test. With parts 0, 1,
        // 2, clicking 0 and then 2 compares 2 with 1: part 0 loses its colour, 2 keeps it, and the
        // sequence becomes {0, 1}.
        if (last >= m_vSequence.size() || m_vInput[last] != m_vSequence[last]) {
            for (TSpriteStates& other : sprites)
                if (other.mutex == m_nStage) ShowLook(other, kLookNormal);
            ShowDone(part);
            m_vInput.clear();
            BuildStageSequence(index);
        }
    }
    PlayDataSound(part.press_sound, "states1.m_srPressSound.c_str()");
}

std::optional<std::string> CPaletteFlower::SaveState() {
    TSerializePaletteFlower state;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i)
        if (sprites[static_cast<size_t>(i)].mutex == m_nStage && sprites[static_cast<size_t>(i)].m_nLook == kLookFinished)
            state.disabled.int_array.push_back(i);
    state.current = m_nStage;
    return SaveObjectToXmlString(state, kPaletteFlowerStateRoot);
}

bool CPaletteFlower::LoadState(const char* text) {
    if (!text || !*text) return false;
    TSerializePaletteFlower state;
    if (!LoadObjectFromXmlString(state, text)) return false;
    m_nStage = state.current;
    m_vInput.clear();
    BuildStageSequence(-1);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Has to follow the build, which sets the looks. Indexes outside the list are ignored.
    for (int index : state.disabled.int_array)
        if (index >= 0 && static_cast<size_t>(index) < sprites.size()) ShowLook(sprites[static_cast<size_t>(index)], kLookFinished);
    m_bRestored = true;
    return true;
}
