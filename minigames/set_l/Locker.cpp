/*
 * Runs a puzzle in which each press hides a button and the buttons left showing after the last
 * allowed press must form one of the given patterns. PressButton hides the button and, if there is
 * a movie, starts it; the press is then counted by StepMovie when the movie ends, otherwise at
 * once. CountPress tests the patterns and takes one move off. When the moves are used up, Update
 * calls RestoreButtons, which shows the buttons again and begins a short pause.
 */
#include "minigames/set_l/Locker.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/resources/Font.h"
#include "game/LocationHost.h"
#include "gui/ButtonFrameFlags.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kLockerLeftButton = 1;

size_t LockerImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }

// Puts the alpha in the top byte over white, so 128 gives 0x80FFFFFF. Without the clamp 256 would
// be shifted out of the 32 bits and draw nothing.
uint32_t LockerWhite(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }
}  // namespace

CLocker::CLocker() = default;

// The movie belongs to this object, which makes it in InitFromDescription and gives it up here.
CLocker::~CLocker() { DestroyGameMovie(m_pMovie); }

bool CLocker::Init() { return TemplateGameInit(*this); }

bool CLocker::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CLocker::InitFromDescription(const std::string& fileName) {
    m_pHovered = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kButtonMutex) continue;
        // Emptied first, so that reading a description again does not add to the old entries.
        // Entry i tells whether the button shows in pattern i; text that is not a number reads as
        // 0, hidden.
        sprite.m_vInts.clear();
        for (const std::string& text : sprite.Animations) sprite.m_vInts.push_back(std::atoi(text.c_str()));
    }
    m_pCounterFont = SetMiniGame::LocationFont(words.steam_def_anim);
    if (!m_pCounterFont && !words.steam_def_anim.empty())
        NoteBadData("the font \"" + words.steam_def_anim + "\" is not declared");
    m_nMovesLeft = CountOf(words.max_count, static_cast<long>(kLargestNumber));
    // A bound against an absurd "step": the last press would test ten million patterns; a pattern
    // needs an entry in every button's "Animations", and no button holds thousands.
    m_nPatternCount = CountOf(static_cast<long>(Finite(words.step)), static_cast<long>(kMostListItems));
    if (!m_pMovie && !words.fire_anim.empty()) {
        m_pMovie = MakeGameMovie(words.fire_anim);
        // Marked as finished from the start, because MoviePlaying would otherwise hold back the
        // first press.
        if (m_pMovie) m_pMovie->SetFinished(true);
        else NoteBadData("the movie \"" + words.fire_anim + "\" is not declared");
    }
    return read;
}

void CLocker::RestoreButtons() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kButtonMutex) sprite.visible = true;
    m_nMovesLeft = CountOf(words.max_count, static_cast<long>(kLargestNumber));
    m_dwResetTime = CoreMilliseconds();
    // Ending the movie here also drops a press still waiting for it: StepMovie then finds nothing
    // playing and does not count it.
    if (m_pMovie) m_pMovie->SetFinished(true);
}

bool CLocker::CheckSolved() const {
    // The test comes before the count goes down, so 1 means the last allowed press. With a
    // max_count of 5 the presses see 5, 4, 3, 2 and 1, and only the fifth can win, even if a
    // pattern showed earlier.
    if (m_nMovesLeft != 1 || m_nPatternCount == 0) return false;
    for (int i = 0; i < m_nPatternCount; ++i) {
        bool matches = true;
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.mutex != kButtonMutex) continue;
            // A button with no entry for this pattern rules the pattern out. With entries 1 and 0
            // for two buttons, the pattern fits when the first is showing and the second is
            // hidden.
            if (sprite.m_vInts.size() < static_cast<size_t>(i) + 1 || sprite.visible != (sprite.m_vInts[i] != 0)) {
                matches = false;
                break;
            }
        }
        if (matches) return true;
    }
    return false;
}

bool CLocker::MoviePlaying() const { return m_pMovie && !m_pMovie->IsFinished(); }

void CLocker::CountPress() {
    // This order matters: CheckSolved needs the count as it was before this press.
    completeFlag = CheckSolved();
    --m_nMovesLeft;
}

bool CLocker::StepMovie(float dt) {
    // True means that a new button may be pressed. While the movie plays the pointer is held at
    // the place of the press, and the frame that ends it counts the press and answers true.
    if (!MoviePlaying()) return true;
    LocationHost& host = GetLocationHost();
    host.MovePointer(m_vMoviePos.x, m_vMoviePos.y, false);
    m_pMovie->Update(dt);
    if (!m_pMovie->IsFinished()) return false;
    FrameCursorShown() = true;
    engVector now;
    host.PointerPosition(&now.x, &now.y);
    host.MovePointer(now.x, now.y, false);
    CountPress();
    return true;
}

void CLocker::Update(float dt) {
    if (ModalDialogStops()) return;
    // Nothing moves during the pause after a restore: hovering, clicks and the movie all wait.
    if (CoreMilliseconds() - m_dwResetTime < kRestoreWaitMs) return;
    CTemplateMiniGame::Update(dt);
    const bool free = StepMovie(dt);
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    TSpriteStates* h = HitTestSprite(p, nullptr, nullptr);
    if (m_pHovered && m_pHovered != h) SetSpriteImage(m_pHovered, kLookNormal);
    m_pHovered = h;
    if (h) {
        SetSpriteImage(h, kLookOver);
        SetCursorFromSprite(h);
    }
    if (m_nMovesLeft < 1) RestoreButtons();
    // A hidden button cannot be pressed again, so each press hides a different one; LoadState
    // relies on this to work out the moves.
    if (!h || h->mutex == kInertMutex || !h->visible) return;
    if (!GetLocationHost().KeyWentUp(kLockerLeftButton)) return;
    // The movie holds back buttons but not the reset sprite, so at most one press is waiting to be
    // counted.
    if (h->mutex == kButtonMutex && free) {
        PressButton(*h, p);
    } else if (h->mutex == kResetMutex) {
        PlayDataSound(h->user_sound1, "m_srUserSound1.c_str()");
        RestoreButtons();
        SetSpriteImage(h, kLookUsed);
    }
}

void CLocker::PressButton(TSpriteStates& button, const engVector& pointer) {
    // Hidden before the press is counted, since CheckSolved reads the buttons as they stand after
    // it.
    button.visible = false;
    PlayDataSound(button.user_sound1, "m_srUserSound1.c_str()");
    if (!m_pMovie) {
        CountPress();
        return;
    }
    m_vMoviePos = pointer;
    m_pMovie->Reset(false);
    m_pMovie->Update(0.0f);
}

void CLocker::Render() {
    const int alpha = GetGameAlpha();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible || LockerImageCount(sprite) == 0) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        if (sprite.mutex == kResetMutex) {
            // The template base's look: its state's picture with the look fading out blended in.
            Sprite* main = LookImage(sprite, sprite.m_nLook);
            Sprite* second = LookImage(sprite, sprite.m_nFromLook);
            if (!main) continue;
            const int blend = static_cast<int>(sprite.m_fBlend);
            // The two looks share the 255 steps of the blend, each capped by the game's own alpha.
            // At a blend of 200 they get 200 and 55; with a game alpha of 100, 100 and 55.
            const uint32_t mainColour = LockerWhite(std::min(alpha, blend));
            RenderSprite(main, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &mainColour);
            if (second && second != main) {
                const uint32_t secondColour = LockerWhite(std::min(alpha, 255 - blend));
                RenderSprite(second, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &secondColour);
            }
            continue;
        }
        const uint32_t colour = DrawColour();
        // Sprites other than the reset one are drawn with their first image whatever look Update
        // gave them.
        RenderSprite(sprite.m_vImages[TSpriteStates::kStatesList].front(), at.x, at.y, sprite.m_fAngle, sprite.m_fScale,
                     sprite.m_fScale, &colour);
    }
    // The count in the font's own colour.
    if (m_pCounterFont)
        m_pCounterFont->Render(Finite(words.steam_position.x), Finite(words.steam_position.y), FONT_ALIGN_CENTER,
                               std::to_string(m_nMovesLeft));
    // Drawn last, over the buttons and the count. The cursor is hidden for as long as the movie
    // plays, and StepMovie shows it again at the end.
    if (MoviePlaying()) {
        FrameCursorShown() = false;
        m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        m_pMovie->RenderAt(m_vMoviePos, nullptr);
    }
}

void CLocker::Reset() { RestoreButtons(); }

std::optional<std::string> CLocker::SaveState() { return SaveSpriteVisibility(words.Sprites_Desc_States); }

bool CLocker::LoadState(const char* text) {
    return LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int value) {
        sprite.visible = value != 0;
        // The moves are not read from the text but worked out from the hidden sprites: with a
        // max_count of 5 and two hidden, 3 are left. The count is lowered from its present value,
        // so it must be full before loading.
        if (!sprite.visible) --m_nMovesLeft;
    });
}
