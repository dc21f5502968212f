#include "minigames/set_i/RepeatSequence.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kRepeatSequenceHintOff = 0;
constexpr float kRepeatSequenceOpaque = 255.0f;
constexpr int kRepeatSequenceDemoKind = 0, kRepeatSequenceAnswerKind = 1;
constexpr const char* kRepeatSequenceDialog = "WrongDialog";

int RepeatSequenceNumber(const std::string& part) {
    return static_cast<int>(std::clamp<long long>(std::strtoll(part.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

// The text without white space, cut at "|" with the empty parts dropped.
std::vector<std::string> RepeatSequenceParts(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c != '|') {
            part += c;
            continue;
        }
        if (!part.empty()) parts.push_back(part);
        part.clear();
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}
}  // namespace

CPressButtonsGame_2::CPressButtonsGame_2() = default;

CPressButtonsGame_2::~CPressButtonsGame_2() { SetHintButtonState(kRepeatSequenceHintOff); }

// ---- set-up ----

bool CPressButtonsGame_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_nDemoSpt = m_pOverSprite = nullptr;
    m_nLevel = 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsButton(&sprite) && sprite.sequence > 1) sprite.drawAlpha = 0.0f;
    ReadSequences();
    StampGate();
    Reset();
    return read;
}

void CPressButtonsGame_2::ReadSequences() {
    m_DemoSequences.clear();
    m_AnswerSequences.clear();
    const size_t count = std::min(words.random_objects.size(), kMostListItems);
    if (count < words.random_objects.size()) NoteBadData("more than 4096 sequences; the rest are passed over");
    for (size_t i = 0; i < count; ++i) {
        const std::vector<std::string> parts = RepeatSequenceParts(words.random_objects[i]);
        if (parts.size() < 2) continue;
        const int kind = RepeatSequenceNumber(parts[0]);
        if (kind != kRepeatSequenceDemoKind && kind != kRepeatSequenceAnswerKind) continue;
        std::vector<int> values;
        for (size_t p = 2; p < parts.size() && values.size() < kMostListItems; ++p)
            values.push_back(RepeatSequenceNumber(parts[p]));
        (kind == kRepeatSequenceDemoKind ? m_DemoSequences : m_AnswerSequences)[RepeatSequenceNumber(parts[1])] =
            std::move(values);
    }
}

void CPressButtonsGame_2::Reset() {
    m_nLevel = 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsHighlight(sprite) || (IsButton(&sprite) && sprite.sequence > 1)) sprite.drawAlpha = 0.0f;
    m_nGameState = kStartDemo;
    m_nDemoSpt = nullptr;
}

const std::vector<int>* CPressButtonsGame_2::ListOf(const std::map<int, std::vector<int>>& lists) const {
    const auto found = lists.find(m_nLevel);
    return found == lists.end() ? nullptr : &found->second;
}

// ---- the frame ----

void CPressButtonsGame_2::Update(float dt) {
    // Strictly more than the wait: at exactly 500 ms input is still ignored.
    if (InputAllowed(kInputWaitMs + 1)) {
        engVector pointer;
        GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindButtonAt(pointer);
        switch (m_nGameState) {
            case kStartDemo: StartDemo(); break;
            case kButtonsFadeIn: StepButtonsFadeIn(dt); break;
            case kDemonstrating: StepDemo(dt); break;
            case kPlayerTurn: StepPlayer(hit); break;
            case kWrongDialog:
                if (!m_pWrongDialog || !m_pWrongDialog->IsVisible()) m_nGameState = kStartDemo;
                break;
            case kSolved:
                if (!completeFlag) {
                    completeFlag = true;
                    PlayDataSound(words.sound_win, "m_srSoundWin.c_str()");
                }
                break;
            default: break;
        }
    }
    StepHintButton();
}

TSpriteStates* CPressButtonsGame_2::FindButtonAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (it->mutex != 0 && it->visible && it->drawAlpha == kRepeatSequenceOpaque &&
            HitTestSprite(point, &*it, nullptr))
            return &*it;
    return nullptr;
}

void CPressButtonsGame_2::StartDemo() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsButton(&sprite)) SetSpriteImage(&sprite, kImageNormal);
    m_nStep = 0;
    const std::vector<int>* demo = ListOf(m_DemoSequences);
    if (!demo || demo->empty()) {
        // The game waits here for ever; the skip still ends it.
        NoteBadData("level " + std::to_string(m_nLevel) + " has no demonstration");
        return;
    }
    ShowDemoSprite(demo->front());
    m_nGameState = kDemonstrating;
}

void CPressButtonsGame_2::ShowDemoSprite(int mutex) {
    m_nDemoSpt = FindSpriteByMutex(mutex);
    if (!m_nDemoSpt) NoteBadData("the demonstration names the \"mutex\" " + std::to_string(mutex) + ", which no record has");
    m_bDemoFadeIn = true;
}

void CPressButtonsGame_2::StepButtonsFadeIn(float dt) {
    bool moved = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsButton(&sprite) || sprite.drawAlpha == kRepeatSequenceOpaque || sprite.sequence == 1 ||
            sprite.sequence != m_nLevel)
            continue;
        ApproachValue(sprite.drawAlpha, kRepeatSequenceOpaque, kButtonFadeSpeed, &dt);
        moved = true;
    }
    if (!moved) m_nGameState = kStartDemo;
}

void CPressButtonsGame_2::StepDemo(float dt) {
    if (m_fDemoPause > 0.0f) {
        m_fDemoPause -= dt;
        return;
    }
    // A demonstrated "mutex" that names no record is a step shown at once, silently.
    if (m_bDemoFadeIn) {
        if (m_nDemoSpt && ApproachValue(m_nDemoSpt->drawAlpha, kRepeatSequenceOpaque, kDemoFadeSpeed, &dt)) return;
        m_fDemoPause = kDemoPause;
        m_bDemoFadeIn = false;
        if (m_nDemoSpt) PlayDataSound(m_nDemoSpt->user_sound2, "m_srUserSound2.c_str()");
        return;
    }
    if (m_nDemoSpt && ApproachValue(m_nDemoSpt->drawAlpha, 0.0f, kDemoFadeSpeed, &dt)) return;
    ++m_nStep;
    const std::vector<int>* demo = ListOf(m_DemoSequences);
    if (demo && static_cast<size_t>(m_nStep) < demo->size()) {
        ShowDemoSprite((*demo)[static_cast<size_t>(m_nStep)]);
        return;
    }
    m_nStep = 0;
    m_nDemoSpt = nullptr;
    m_nGameState = kPlayerTurn;
}

void CPressButtonsGame_2::StepPlayer(TSpriteStates* hit) {
    StepHoverImages(*this, hit, m_pOverSprite);
    SetCursorFromSprite(hit);
    if (!IsButton(hit) || !GetLocationHost().KeyWentDown(kLeftButton)) return;
    const std::vector<int>* answer = ListOf(m_AnswerSequences);
    if (!answer || m_nStep < 0 || static_cast<size_t>(m_nStep) >= answer->size()) return;
    Answer(*hit, (*answer)[static_cast<size_t>(m_nStep)]);
}

void CPressButtonsGame_2::Answer(TSpriteStates& button, int wanted) {
    if (button.mutex != wanted) {
        PlayDataSound(button.user_sound2, "m_srUserSound2.c_str()");
        if (CBaseGui* dialog = FindDialogOnce(m_pWrongDialog, kRepeatSequenceDialog, nullptr)) {
            ShowFoundDialogOrReset(dialog);
            m_nGameState = kWrongDialog;
        } else {
            m_nGameState = kStartDemo;
        }
        return;
    }
    PlayDataSound(button.user_sound3, "m_srUserSound3.c_str()");
    ++m_nStep;
    const std::vector<int>* answer = ListOf(m_AnswerSequences);
    if (!answer || static_cast<size_t>(m_nStep) < answer->size()) return;
    ++m_nLevel;
    if (m_nLevel > LevelCount()) {
        m_nGameState = kSolved;
        return;
    }
    PlayDataSound(words.user_sound1, "m_srUserSound1.c_str()");
    m_nGameState = kButtonsFadeIn;
}

// ---- drawing ----

void CPressButtonsGame_2::Render() {
    const uint32_t plain = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || states.empty() || !states[0]) continue;
        uint32_t colour = plain;
        if (sprite.drawAlpha != kRepeatSequenceOpaque) {
            const float alpha = std::clamp(Finite(sprite.drawAlpha), 0.0f, kRepeatSequenceOpaque);
            colour = (static_cast<uint32_t>(static_cast<int>(alpha)) << 24) | 0x00FFFFFFu;
        }
        const engVector at = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, sprite);
        const float scale = Finite(sprite.m_fScale, 1.0f);
        RenderSprite(states[0], at.x, at.y, Finite(sprite.m_fAngle), scale, scale, &colour);
    }
}

// ---- state ----

std::optional<std::string> CPressButtonsGame_2::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.push_back({static_cast<float>(m_nLevel), 0.0f});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CPressButtonsGame_2::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const float saved = state.eng_vec_array.empty() ? 1.0f : Finite(state.eng_vec_array.front().x, 1.0f);
    m_nLevel = std::clamp(static_cast<int>(saved), 1, LevelCount() + 1);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsButton(&sprite)) sprite.drawAlpha = m_nLevel < sprite.sequence ? 0.0f : kRepeatSequenceOpaque;
    m_nGameState = kStartDemo;
    return true;
}
