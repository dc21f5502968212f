/*
 * Runs a keypad whose keys append text to m_srEntered until it is long enough to compare with the
 * wanted code. Update lets a held key up, steps the movie and, once the input gate is open, passes
 * a press on a key to PressKey. PressKey either sets kSolved, which Update turns into
 * completeFlag, or calls Reset for a new try. The entry is shown in one of two ways, as text drawn
 * by Render or as pictures that PressKey sets on the records. m_pOverSprite and m_pPressedKey
 * point into the record list and are cleared whenever it is read anew.
 */
#include "minigames/set_i/KeypadCode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/text/Localization.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/MovieManager.h"

namespace {
constexpr int kKeypadHintOff = 0;
constexpr int kKeypadLeftButton = 1;
constexpr float kKeypadAngleSlack = 0.1f;
// In radians, about 11.5 degrees to either side of a listed angle.
constexpr float kKeypadAngleTolerance = 0.2f;
constexpr float kKeypadPi = 3.14159265358979f;
constexpr int kKeypadDigitShift = 46;

Sprite* KeypadShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

bool KeypadIsKey(const TSpriteStates& sprite) {
    return sprite.mutex >= 1 && sprite.mutex <= CEnterCode::kLastKeyMutex;
}
}  // namespace

CEnterCode::~CEnterCode() {
    SetHintButtonState(kKeypadHintOff);
    // The movie was created by MakeMovie and is given back here; the font is only looked up, so it
    // is left alone.
    if (m_pLoopMovie) GetMovieManager().DestroyMovie(m_pLoopMovie);
}

bool CEnterCode::Init() { return TemplateGameInit(*this); }

bool CEnterCode::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CEnterCode::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pOverSprite = m_pPressedKey = nullptr;
    m_pFont = nullptr;
    m_nFontAlign = 0;
    MakeMovie();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Kept because Reset puts each record back to this place.
        sprite.m_vStartPosition = sprite.position;
        if (sprite.mutex != kDisplayMutex || sprite.Animations.empty()) continue;
        m_pFont = SetMiniGame::LocationFont(sprite.Animations[0]);
        if (!m_pFont) NoteBadData("the display's font \"" + sprite.Animations[0] + "\" is not declared");
        if (sprite.Animations.size() > 1) m_nFontAlign = std::atoi(sprite.Animations[1].c_str());
    }
    StampGate();
    return read;
}

void CEnterCode::MakeMovie() {
    // Asked for again in every frame while there is none; the fault is logged once.
    if (m_pLoopMovie) return;
    m_vLoopMoviePos = words.steam_position;
    if (words.steam_right_anim.empty()) return;
    m_pLoopMovie = GetMovieManager().CreateMovie(words.steam_right_anim);
    if (!m_pLoopMovie) NoteBadData("the loop movie \"" + words.steam_right_anim + "\" is not declared");
}

// Also called by PressKey after a wrong code, so it must leave the game ready for the next key:
// looks up, entry empty, no held key.
void CEnterCode::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageUp);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kKeypadPi / 180.0f;
    }
    m_nGameState = kPlaying;
    m_pPressedKey = m_pOverSprite = nullptr;
    m_srEntered.clear();
}

// ---- rules ----

std::wstring CEnterCode::WantedCode() const { return GetLocalization().GetText(words.words.c_str()); }

// True when a display names no font; PressKey then shows the entry through pictures.
bool CEnterCode::DigitPictures() const {
    return std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& s) { return s.mutex == kDisplayMutex && s.Animations.empty(); });
}

bool CEnterCode::CheckAngles() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        // A record without listed angles does not affect the result, so a game where none lists
        // any returns true.
        if (sprite.vector_int.empty()) {
            SetSpriteImage(&sprite, kImageUp);
            continue;
        }
        // The slack keeps an angle just below zero from being wrapped to the far end of the turn:
        // -0.05 becomes 0.05, passes the wrap and returns to -0.05, still within 0.2 of a listed
        // 0.
        float angle = Finite(sprite.m_fAngle) + kKeypadAngleSlack;
        WrapAngle(angle);
        angle -= kKeypadAngleSlack;
        const bool right = std::any_of(sprite.vector_int.begin(), sprite.vector_int.end(), [&](int degrees) {
            float listed = static_cast<float>(degrees) * kKeypadPi / 180.0f;
            WrapAngle(listed);
            return std::fabs(listed - angle) <= kKeypadAngleTolerance;
        });
        SetSpriteImage(&sprite, right ? kImageRight : kImageUp);
        all = all && right;
    }
    return all;
}

// ---- the frame ----

void CEnterCode::StepMovie(float dt) {
    MakeMovie();
    if (!m_pLoopMovie) return;
    // Restarting a finished movie before the update is what makes it loop; Render skips it while
    // it is finished.
    if (m_pLoopMovie->IsFinished()) m_pLoopMovie->Reset(false);
    m_pLoopMovie->Update(dt);
}

void CEnterCode::Update(float dt) {
    LocationHost& host = GetLocationHost();
    // Stands outside the input gate, so a held key comes up even while input is not allowed.
    if (m_pPressedKey && host.KeyWentUp(kKeypadLeftButton)) {
        SetSpriteImage(m_pPressedKey, kImageUp);
        m_pPressedKey = nullptr;
    }
    StepMovie(dt);
    if (InputAllowed(kKeyGateMs)) {
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pOverSprite);
        if (m_nGameState == kPlaying && hit && KeypadIsKey(*hit) && host.KeyWentDown(kKeypadLeftButton)) PressKey(*hit);
        // Checked after the press, so the winning key completes the game in the same frame.
        // Testing completeFlag keeps the win sound to a single play.
        if (m_nGameState == kSolved && !completeFlag) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        }
    }
    StepHintButton();
}

void CEnterCode::PressKey(TSpriteStates& key) {
    SetSpriteImage(&key, kImageDown);
    m_pPressedKey = &key;
    PlayDataSound(key.press_sound, "pKey->m_srPressSound.c_str()");
    m_srEntered += GetLocalization().GetText(key.need_states.c_str());
    // Mended: the entry is compared once it is as long as the wanted code's text (or longer, when a
    // key's text runs past it). At the length of the token "words" a code whose text is shorter or
    // longer than its token could never be entered, and an entry past it would grow for good.
    const std::wstring wanted = WantedCode();
    if (m_srEntered.size() >= wanted.size()) {
        if (m_srEntered == wanted) {
            m_nGameState = kSolved;
        } else {
            PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
            if (!words.CheckButtonNeed)
                if (CBaseGui* dialog = FindDialogOnce(m_pWrongDialog, words.steam_def_anim, nullptr))
                    ShowFoundDialogOrReset(dialog);
            // Reset empties the entry and lets the key up at once, so the picture step below
            // returns early after a wrong code. After a right one the entry stays and its last
            // character is still shown.
            Reset();
        }
    }
    if (!DigitPictures() || m_srEntered.empty()) return;
    const int place = static_cast<int>(std::min<size_t>(m_srEntered.size(), 2147483647u));
    // The entry's length picks the record and its last character picks the look. With "42"
    // entered, the record of id 2 gets '2', code 50, so look 50 - 46 = 4. A record of id 0 is
    // never used.
    if (TSpriteStates* digit = GetSpriteById(place); digit && digit->id != 0)
        SetSpriteImage(digit, static_cast<int>(m_srEntered.back()) - kKeypadDigitShift);
}

// ---- drawing and state ----

void CEnterCode::Render() {
    const uint32_t colour = DrawColour();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (const TSpriteStates& sprite : sprites) {
        const engVector at = m_vFieldOrigin + AbsolutePosition(sprites, sprite);
        if (sprite.mutex == kDisplayMutex && m_pFont) {
            // Only the alpha is replaced: 0xFF203040 at game alpha 128 draws as 0x80203040. The
            // font's own colour is put back, so other text in this font is not changed.
            const uint32_t own = m_pFont->GetColor();
            m_pFont->SetColor((static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | (own & 0x00FFFFFFu));
            m_pFont->Render(at.x, at.y, m_nFontAlign, std::wstring_view(m_srEntered));
            m_pFont->SetColor(own);
        }
        Sprite* image = KeypadShown(sprite);
        if (image && sprite.visible) RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    if (m_pLoopMovie && !m_pLoopMovie->IsFinished()) {
        m_pLoopMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pLoopMovie->RenderAt(m_vLoopMoviePos, nullptr);
    }
}

std::optional<std::string> CEnterCode::SaveState() { return SaveEmptyIntState(); }

bool CEnterCode::LoadState(const char* text) {
    const bool read = text && *text && LoadEmptyIntState(text);
    // Runs even when the text is null, empty or unreadable, so the looks match the angles either
    // way. The entry itself is not restored.
    CheckAngles();
    return read;
}
