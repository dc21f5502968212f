/*
 * Turns the wheel under the pointer while the button is held and pushes the sliders linked to it
 * along their straight tracks. InitFromDescription builds the link table from each slider's
 * neighbors text, keyed by the slider's index in the sprite list, so the list must keep its order
 * afterwards. TurnWheel looks up the held wheel's sequence in that table and moves each match; a
 * button release ends the turn and tests the win. The turn sound is one shared handle that
 * release, saving and destruction each stop.
 */
#include "minigames/set_i/WheelsAndSliders.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Angles.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kWheelsSlidersHintOff = 0;
constexpr float kWheelsSlidersLargest = 1.0e7f;

bool WheelsSlidersUsable(float value) { return std::isfinite(value) && std::fabs(value) <= kWheelsSlidersLargest; }

// The pieces of the text between the delimiter, empty pieces dropped.
std::vector<std::string> WheelsSlidersSplit(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // A delimiter at the very end puts start at the text's size, which substr still takes and
    // returns as an empty piece: "3,,5," gives 3 and 5.
    while (start <= text.size() && pieces.size() < SetTemplateGame::kMostListItems) {
        const size_t end = text.find(delimiter, start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) pieces.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

// The unit direction from A to B and the track's length.
engVector WheelsSlidersDirection(const TSpriteStates& slider, float& length) {
    // Both track points must exist; the callers check this first. A track of no length gives a
    // zero direction instead of a division by zero, so its slider stays put.
    const engVector way = slider.Points[1] - slider.Points[0];
    length = way.Length();
    return length > 0.0f ? way * (1.0f / length) : engVector{};
}
}  // namespace

CMoveInPath_2::CMoveInPath_2() = default;

CMoveInPath_2::~CMoveInPath_2() {
    StopTurnSound();
    SetHintButtonState(kWheelsSlidersHintOff);
    m_mapWheelLinks.clear();
}

bool CMoveInPath_2::Init() { return TemplateGameInit(*this); }

bool CMoveInPath_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CMoveInPath_2::StopTurnSound() {
    if (!m_pTurnSound) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_pTurnSound.get());
    m_pTurnSound = nullptr;
}

// ---- set-up ----

std::map<int, float> CMoveInPath_2::ParseWheelLinks(const std::string& text) {
    std::map<int, float> links;
    // The text counts only up to its first white space: "3,50|4,-20 x" links wheel 3 at 50 and
    // wheel 4 at -20. The cast is needed because isspace is undefined for negative char values.
    const auto space = std::find_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    for (const std::string& entry : WheelsSlidersSplit(std::string(text.begin(), space), '|')) {
        const std::vector<std::string> pieces = WheelsSlidersSplit(entry, ',');
        if (pieces.size() < 2) continue;
        const long wheel = std::strtol(pieces[0].c_str(), nullptr, 10);
        // A wheel named twice keeps its last rate, and a number too large for int is held at the
        // limit before it is narrowed.
        links[static_cast<int>(std::clamp<long>(wheel, -2147483647L, 2147483647L))] = NumberOf(pieces[1]);
    }
    return links;
}

void CMoveInPath_2::PlaceOnTrack(TSpriteStates* slider) {
    if (!slider || slider->Points.size() < 2) return;
    float length = 0.0f;
    const engVector direction = WheelsSlidersDirection(*slider, length);
    // brush is the starting place in percent of the track: from (100, 50) to (300, 50) a value of
    // 25 gives (150, 50).
    const engVector at = slider->Points[0] + direction * (length * static_cast<float>(slider->brush) / 100.0f);
    if (WheelsSlidersUsable(at.x) && WheelsSlidersUsable(at.y)) slider->position = at;
}

bool CMoveInPath_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pHoverSprite = m_pActiveWheel = nullptr;
    m_mapWheelLinks.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (IsSlider(&sprites[i])) {
            m_mapWheelLinks[i] = ParseWheelLinks(sprites[i].neighbors);
            PlaceOnTrack(&sprites[i]);
        }
    m_nGameState = kPlaying;
    StampGate();
    return read;
}

void CMoveInPath_2::Reset() {
    // Only sliders go back; wheels keep their angle, and the link table stays valid as the list is
    // not read again.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsSlider(&sprite)) {
            PlaceOnTrack(&sprite);
            SetSpriteImage(&sprite, kLookNormal);
        }
    m_nGameState = kPlaying;
}

// ---- rules ----

bool CMoveInPath_2::AllSlidersOnTarget() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [](const TSpriteStates& s) {
        // A slider exactly min_length away still counts, and sprites that are no sliders do not
        // hold up the win.
        return !IsSlider(&s) || (s.position - s.need_position).Length() <= s.min_length;
    });
}

// ---- the frame ----

void CMoveInPath_2::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    // Nothing reacts before the gate opens, the hint button neither.
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(kLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    StepHoverImages(*this, hit, m_pHoverSprite);
    if (m_nGameState == kSolved) {
        completeFlag = true;
    } else if (m_nGameState == kPlaying) {
        if (!held && m_pActiveWheel) {
            SetSpriteImage(m_pActiveWheel, kLookNormal);
            StopTurnSound();
            m_pActiveWheel = nullptr;
        }
        // Sliding off the wheel with the button down only pauses the turn; the wheel stays active
        // until release or until another wheel takes over.
        if (held && IsWheel(hit)) TurnWheel(*hit, dt);
        // Tested on release only, so a slider passing over its target during a turn does not win.
        if (host.KeyWentUp(kLeftButton) && AllSlidersOnTarget()) m_nGameState = kSolved;
    }
    StepHintButton();
}

void CMoveInPath_2::TurnWheel(TSpriteStates& wheel, float dt) {
    m_pActiveWheel = &wheel;
    wheel.m_fAngle = Finite(wheel.m_fAngle + Finite(wheel.speed) * dt);
    WrapAngle(wheel.m_fAngle);
    SetSpriteImage(&wheel, kLookTurning);
    ISoundService* sounds = GetMediaServices().sound;
    // This runs each frame of the hold, so the sound is started only when none of that name is
    // playing.
    if (sounds && !wheel.press_sound.empty() && !sounds->IsPlayingName(wheel.press_sound))
        m_pTurnSound = sounds->Play(wheel.press_sound, false, "m_pActiveWheel->m_srPressSound.c_str()");
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& slider = sprites[i];
        if (!IsSlider(&slider) || slider.Points.size() < 2) continue;
        const auto links = m_mapWheelLinks.find(i);
        if (links == m_mapWheelLinks.end()) continue;
        const auto rate = links->second.find(wheel.sequence);
        if (rate == links->second.end()) continue;
        float length = 0.0f;
        const engVector direction = WheelsSlidersDirection(slider, length);
        const engVector moved = slider.position + direction * (Finite(rate->second) * dt);
        const engVector middle = (slider.Points[0] + slider.Points[1]) * 0.5f;
        // A move past either end is dropped whole, not cut short: on a track from 0 to 200, a
        // slider at 198 pushed by 5 would lie 103 from the middle, over the half length of 100,
        // and stays at 198.
        if ((moved - middle).Length() <= length / 2) slider.position = moved;
        SetSpriteImage(&slider, (slider.position - slider.need_position).Length() <= slider.min_length ? kLookOnTarget
                                                                                                     : kLookNormal);
    }
}

// ---- drawing and state ----

void CMoveInPath_2::Render() { RenderAllSpriteImages(*this); }

std::optional<std::string> CMoveInPath_2::SaveState() {
    StopTurnSound();
    TSerializeFloatArray state;
    state.float_array.reserve(3 * words.Sprites_Desc_States.size());
    // Each sprite gives three numbers in list order, whatever its kind, so that LoadState can find
    // them by index alone.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.float_array.push_back(sprite.position.x);
        state.float_array.push_back(sprite.position.y);
        state.float_array.push_back(sprite.m_fAngle);
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CMoveInPath_2::LoadState(const char* text) {
    TSerializeFloatArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const std::vector<float>& values = state.float_array;
    // Sprite 2 reads values 6, 7 and 8; a text that is too short restores the leading sprites and
    // leaves the rest as they are.
    for (size_t i = 0; i < sprites.size() && 3 * i + 2 < values.size(); ++i) {
        const float x = values[3 * i], y = values[3 * i + 1], angle = values[3 * i + 2];
        // One unusable number skips the whole sprite, so a position is never half restored.
        if (!WheelsSlidersUsable(x) || !WheelsSlidersUsable(y) || !WheelsSlidersUsable(angle)) continue;
        sprites[i].position = {x, y};
        sprites[i].m_fAngle = angle;
    }
    return true;
}
