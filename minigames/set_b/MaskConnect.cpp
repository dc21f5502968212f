#include "minigames/set_b/MaskConnect.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameCursor.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kMaskConnectGuiEvent = 0;
constexpr int kMaskConnectDialogClosed = 9;
constexpr int kMaskConnectGameLayout = 2;
constexpr int kMaskConnectNoCursor = -1;
const char* const kMaskConnectFont = "fnt_system";

// The fail dialog's close: the game starts over.
void MaskConnectResetOnClose(uintptr_t, uintptr_t game) { reinterpret_cast<CMaskConnect*>(game)->Reset(); }

uint32_t MaskConnectWhite(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }
}  // namespace

CMaskConnect::CMaskConnect() = default;

CMaskConnect::~CMaskConnect() {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    m_dChain.clear();
    m_dLines.clear();
}

bool CMaskConnect::Init() {
    return TemplateGameInit(*this);
}

bool CMaskConnect::IsSolved() { return ::GetIsComplete(*this); }

// The chain is lost with the window: the game gives no state text, and what comes back is not read.
std::optional<std::string> CMaskConnect::SaveState() { return std::nullopt; }

bool CMaskConnect::LoadState(const char* text) { return ReturnFalseOneArg(text); }

TSpriteStates* CMaskConnect::SetSpriteImage(TSpriteStates* sprite, int index) {
    if (!sprite) return sprite;
    const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index >= 0 && static_cast<size_t>(index) < states.size()) sprite->m_nStateIndex = sprite->m_nImage = index;
    return sprite;
}

// ---- set-up ----

bool CMaskConnect::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The sprites were read again: nothing held of the last set-up points into them any more.
    m_dChain.clear();
    m_dLines.clear();
    m_pLast = m_pHover = nullptr;
    m_pLineSprite = nullptr;
    // A "border_spt" that names no sprite is reported by the look-up, with the game's file.
    if (!words.border_spt.empty()) m_pLineSprite = GetResourceSprite(words.border_spt);
    m_pPointer = FindSpriteByMutex(kPointerMutex);
    FindFailDialog();
    m_nInitTime = CoreMilliseconds();
    m_nPhase = kIdle;
    return read;
}

void CMaskConnect::ReportOnce(const std::string& reason) {
    // The flow reads the description more than once for one game: each fault is told once.
    if (!m_sReported.insert(descriptionFile + ": " + reason).second) return;
    CoreLog("Mini-game %s: %s", descriptionFile.c_str(), reason.c_str());
}

void CMaskConnect::FindFailDialog() {
    CXDialog* found = nullptr;
    if (!words.steam_wrong_anim.empty()) {
        CGuiManager* gui = GuiManagerIfAlive();
        found = dynamic_cast<CXDialog*>(gui ? gui->GetDialog(kMaskConnectGameLayout, words.steam_wrong_anim) : nullptr);
        if (!found)
            ReportOnce("\"steam_wrong_anim\" " + words.steam_wrong_anim +
                       " names no dialog; a failed chain restarts at once");
    }
    ListenToFailDialog(found);
}

void CMaskConnect::ListenToFailDialog(CXDialog* dialog) {
    CEventManager& hub = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    // The single removal leaves a registration made again in the same frame alive.
    if (m_pFailDialog)
        hub.RemoveSingleListener(kMaskConnectGuiEvent, kMaskConnectDialogClosed,
                           reinterpret_cast<EventSender>(static_cast<CBaseGui*>(m_pFailDialog)), self,
                           MaskConnectResetOnClose);
    m_pFailDialog = dialog;
    if (dialog)
        hub.AddListener(kMaskConnectGuiEvent, kMaskConnectDialogClosed,
                        reinterpret_cast<EventSender>(static_cast<CBaseGui*>(dialog)), self, MaskConnectResetOnClose,
                        true);
}

void CMaskConnect::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite)) SetSpriteImage(&sprite, kImageNormal);
    m_dLines.clear();
    for (TSpriteStates* piece : m_dChain) SetSpriteImage(piece, kImageNormal);
    m_dChain.clear();
    m_pLast = nullptr;
    m_nInitTime = CoreMilliseconds();
    m_nPhase = kIdle;
}

// ---- the rules ----

void CMaskConnect::Link(TSpriteStates* sprite) {
    if (!IsPiece(sprite)) return;
    if (m_nPhase == kLinking) {
        if (!m_pLast || sprite == m_pLast) return;
        const std::vector<int>& allowed = m_pLast->vector_int;
        if (std::find(allowed.begin(), allowed.end(), sprite->id) == allowed.end()) return;
        m_dLines.emplace_back(m_pLast->position, sprite->position);
        m_dChain.push_back(sprite);
        m_pLast = sprite;
        SetSpriteImage(sprite, kImageLinked);
        return;
    }
    if (m_nPhase != kIdle) return;
    m_pLast = sprite;
    m_dChain.assign(1, sprite);
    SetSpriteImage(sprite, kImageLinked);
    m_nPhase = kLinking;
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !words.user_sound1.empty() && !sounds->IsPlayingName(words.user_sound1))
        sounds->Play(words.user_sound1, false, "m_Description.m_srUserSound1.c_str()");
}

void CMaskConnect::UpdateHover(TSpriteStates* hovered) {
    if (hovered && hovered->mutex != 0 && hovered->m_nStateIndex < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHover && m_pHover->mutex != 0 && m_pHover != hovered && m_pHover->m_nStateIndex < kImageLinked)
        SetSpriteImage(m_pHover, kImageNormal);
    m_pHover = hovered;
}

bool CMaskConnect::AllPiecesLinked() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.m_nStateIndex < kImageLinked) return false;
    return true;
}

void CMaskConnect::Fail() {
    if (m_pFailDialog)
        m_pFailDialog->Show();
    else
        Reset();
}

void CMaskConnect::StepChain(float dt, bool clicked, TSpriteStates* hovered) {
    m_nCursorKind = kMaskConnectNoCursor;
    SetGameCursor(kMaskConnectNoCursor);
    if (m_dChain.size() <= 1) {
        m_fDecayTimer = words.back_fx_time_on;
    } else {
        m_fDecayTimer -= dt;
        if (m_fDecayTimer < 0.0f) {
            m_fDecayTimer = words.back_fx_time_on;
            // The oldest piece lets go even when it is linked again further on: it shows its plain
            // look until it is clicked again.
            SetSpriteImage(m_dChain.front(), kImageNormal);
            if (!m_dLines.empty()) m_dLines.pop_front();
            m_dChain.pop_front();
        }
    }
    if (!clicked) return;
    if (!hovered) {
        Fail();
        return;
    }
    Link(hovered);
}

void CMaskConnect::Update(float dt) {
    LocationHost& host = GetLocationHost();
    if (GetGuiHost().CheatMode() && host.KeyWentDown(kTabKey)) m_bSpriteDebug = !m_bSpriteDebug;
    if (CoreMilliseconds() - m_nInitTime < kInputGateMs || GetGameWorldQueries().ModalDialogOpen()) return;
    const bool clicked = host.KeyWentDown(kLeftButton);
    host.PointerPosition(&m_vPointer.x, &m_vPointer.y);
    TSpriteStates* hovered = HitTestSprite(m_vPointer, nullptr, m_pPointer);
    UpdateHover(hovered);
    // mend: the pointer sprite stands for the pointer in field terms, less the field origin: drawn at
    // its position plus the origin (the sprite debug display), as written it would stand one origin
    // away from the pointer.
    if (m_pPointer) m_pPointer->position = m_vPointer - m_vFieldOrigin;
    if (AllPiecesLinked()) m_nPhase = kSolved;
    switch (m_nPhase) {
        case kIdle:
            SetCursorFromSprite(hovered);
            if (clicked) Link(hovered);
            break;
        case kLinking: StepChain(dt, clicked, hovered); break;
        case kSolved: {
            ISoundService* sounds = GetMediaServices().sound;
            if (sounds && !words.sound_win.empty() && !sounds->IsPlayingName(words.sound_win))
                sounds->Play(words.sound_win, false, "m_Description.m_srSoundWin.c_str()");
            completeFlag = true;
            break;
        }
        default: break;
    }
}

// ---- drawing ----

void CMaskConnect::DrawLine(const engVector& from, const engVector& to, uint32_t colour) {
    DrawSpriteLine(m_pLineSprite, from, to, colour, engVector{});
}

void CMaskConnect::DrawSprites(uint32_t colour) {
    Font* font = nullptr;
    if (words.debug_info) {
        if (ownResources) font = ownResources->GetFont(kMaskConnectFont);
        ResourceManager* location = GetWorldObjectRegistry().locationResources.get();
        if (!font && location) font = location->GetFont(kMaskConnectFont);
    }
    char label[24];
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_vImages[TSpriteStates::kStatesList].empty() || !sprite.visible) continue;
        Sprite* picture = nullptr;
        engVector at = m_vFieldOrigin + sprite.position;
        if (m_bSpriteDebug) {
            const std::vector<Sprite*>& errors = sprite.m_vImages[TSpriteStates::kErrorList];
            picture = errors.empty() ? nullptr : errors.front();
            at += sprite.icon_position;
        } else if (sprite.mutex != kPointerMutex) {
            picture = StateImage(sprite);
        }
        if (!picture) continue;
        RenderSprite(picture, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        if (font) {
            std::snprintf(label, sizeof label, "id:%d", sprite.id);
            font->Render(at.x, at.y, 0, std::string_view(label));
        }
    }
}

void CMaskConnect::Render() {
    const uint32_t colour = MaskConnectWhite(GetGameAlpha());
    DrawSprites(colour);
    if (!m_pLineSprite) return;
    // The pointer in field terms, as the rubber band's end says. mend: the hint's 50 units are
    // measured from it too: the pieces are hit and drawn at their positions plus the field origin, so
    // the screen pointer held against a position would show the hint one origin away from the piece.
    const engVector pointer = m_vPointer - m_vFieldOrigin;
    if (m_pHover && (pointer - m_pHover->position).Length() <= kHintReach)
        for (int id : m_pHover->vector_int)
            if (TSpriteStates* neighbour = GetSpriteById(id)) DrawLine(m_pHover->position, neighbour->position, colour);
    if (m_nPhase == kLinking && m_pLast) DrawLine(m_pLast->position, pointer, colour);
    for (const Segment& line : m_dLines) DrawLine(line.first, line.second, colour);
}
