/*
 * Runs a belt of randomly drawn symbols past a reading point and lets the player click the targets
 * that match the symbol being read. Each Update first moves the belt and lights the matching
 * targets, then handles hover and the click, so a click is judged by the light of the same frame.
 * On every target "brush" holds the light and "paint" the done mark; only the done marks are
 * saved. A right click plays the video, if there is one, and further clicks wait until it ends.
 * The game is won when no target is left open.
 */
#include "minigames/set_g/MatchAndClick.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/video/AVIObject.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kMatchAndClickLeftButton = 1;
constexpr int kMatchAndClickHintOff = 0;
constexpr float kMatchAndClickDegrees = 3.14159265f / 180.0f;
const char* const kMatchAndClickRoot = "Serialize";


float MatchAndClickHeight(const TSpriteStates* symbol) {
    Sprite* image = ShownSpriteImage(symbol);
    return image ? image->height : 0.0f;
}

// A name already playing is left alone, so calling this every frame makes a sound repeat: it
// starts again once it has ended.
void MatchAndClickPlayOnce(const std::string& name, const char* label) {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || name.empty() || sound->IsPlayingName(name)) return;
    sound->Play(name, false, label);
}
}  // namespace

CMatchAndClick::CMatchAndClick() = default;

CMatchAndClick::~CMatchAndClick() {
    SetHintButtonState(kMatchAndClickHintOff);
    m_pVideo.reset();
    m_lstBelt.clear();
    m_vSymbols.clear();
}

bool CMatchAndClick::Init() { return TemplateGameInit(*this); }

bool CMatchAndClick::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

float CMatchAndClick::TileWidth(const TSpriteStates* symbol) {
    Sprite* image = ShownSpriteImage(symbol);
    return image ? image->width : 0.0f;
}

TSpriteStates* CMatchAndClick::RandomSymbol() {
    if (m_vSymbols.empty()) return nullptr;
    const int last = static_cast<int>(m_vSymbols.size()) - 1;
    return m_vSymbols[static_cast<size_t>(std::clamp(RandomIntRange(0, last), 0, last))];
}

// With no targets at all this is true, and the game is won on the first Update that no dialog
// stops.
bool CMatchAndClick::AllDone() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTargetMutex && sprite.paint == 0) return false;
    return true;
}

// ---- set-up ----

bool CMatchAndClick::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vSymbols.clear();
    m_pHoverSprite = m_pWindowSymbol = m_pLastWindowSymbol = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The belt's tiles hold these pointers, so the sprite list must not grow or shrink while
        // they are in use.
        if (sprite.mutex == kSymbolMutex) m_vSymbols.push_back(&sprite);
        sprite.brush = kUnlit;
    }
    if (m_vSymbols.empty()) NoteBadData("no symbols (\"mutex\" 10): the belt stays empty");
    if (!m_pVideo && !words.fire_anim.empty()) {
        m_pVideo = std::make_unique<CAVIObject>();
        m_pVideo->SetPosition(words.fire_position.x, words.fire_position.y);
        m_pVideo->Open(words.fire_anim);
        m_pVideo->SetHotSpot(words.user_particle_fx_delta);
    }
    Reset();
    return read;
}

void CMatchAndClick::Reset() {
    if (TSpriteStates* cover = FindSpriteByMutex(kCoverMutex)) cover->visible = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.brush = kUnlit;
        sprite.paint = 0;
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImageIndexMutex50(&sprite, kImageNormal);
    }
    m_lstBelt.clear();
    m_nPhase = kPlaying;
    if (m_vSymbols.empty()) return;
    float x = words.back_fx_up_pos.x;
    const float y = words.back_fx_up_pos.y;
    // Tiles are laid from the far end towards the entry, and the first one that starts beyond the
    // entry is kept as a spare. With the far end at x 0, the entry at 500 and widths of 100, tiles
    // start at 0, 100 and so on up to 600, seven in all.
    while (m_lstBelt.size() < kMostTiles) {
        TSpriteStates* symbol = RandomSymbol();
        m_lstBelt.push_back({symbol, x, y});
        if (x > words.back_fx_pos.x) break;
        const float width = TileWidth(symbol);
        // A symbol of no width would lay the belt for ever.
        if (!(width > 0.0f)) {
            NoteBadData("a belt symbol without a picture of positive width; the belt is laid no further");
            break;
        }
        x += width;
    }
    if (m_lstBelt.size() >= kMostTiles) NoteBadData("a belt of more than 4096 tiles; it is laid no further");
}

// ---- the frame ----

void CMatchAndClick::StepBelt(float dt) {
    const engVector& farEnd = words.back_fx_up_pos;
    // A tile is taken off once its right edge reaches the far end. The new one joins the back
    // before the step below, so it moves with the others and no gap opens. At most one tile is
    // replaced a frame.
    if (!m_lstBelt.empty() && m_lstBelt.front().x + TileWidth(m_lstBelt.front().symbol) <= farEnd.x) {
        m_lstBelt.pop_front();
        const Tile last = m_lstBelt.empty() ? Tile{nullptr, farEnd.x, farEnd.y} : m_lstBelt.back();
        m_lstBelt.push_back({RandomSymbol(), last.x + TileWidth(last.symbol), last.y});
    }
    const engVector d = words.back_fx_up_pos - words.back_fx_pos;
    const float length = d.Length();
    // Without a length there is no direction to divide out, and the belt stands still. From
    // (500,40) to (0,40) with speed 60 and dt 0.05 the step is 3, and each tile moves by (-3,0).
    if (length > 0.0f) {
        // A speed below 0 runs the belt backwards.
        const float step = Finite(words.back_fx_time_on) * dt;
        for (Tile& tile : m_lstBelt) {
            tile.x += d.x / length * step;
            tile.y += d.y / length * step;
        }
    }
    // The tile nearest the reading point; the earlier one on a tie.
    m_pWindowSymbol = nullptr;
    bool found = false;
    float nearest = 0.0f;
    for (const Tile& tile : m_lstBelt) {
        const float cx = tile.x + TileWidth(tile.symbol) / 2.0f, cy = tile.y + MatchAndClickHeight(tile.symbol) / 2.0f;
        const float distance = std::hypot(cx - words.steam_position.x, cy - words.steam_position.y);
        if (found && !(distance < nearest)) continue;
        found = true;
        m_pWindowSymbol = tile.symbol;
        nearest = distance;
    }
    // Light lasts one frame: each open target is put out here, and LightTargets lights it again if
    // it still matches. The image is reset as well, so this has to run before Update's hover step.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTargetMutex && sprite.paint != 1) {
            sprite.brush = kUnlit;
            SetSpriteImageIndexMutex50(&sprite, kImageNormal);
        }
    if (!m_pWindowSymbol) return;
    if (m_pLastWindowSymbol && m_pLastWindowSymbol != m_pWindowSymbol) m_bWindowSoundPlayed = false;
    // "steam_time" serves as a distance here: with 30, a tile centre 30 away from the reading
    // point still counts and one 31 away does not.
    if (nearest > words.steam_time) {
        m_pWindowSymbol = nullptr;
    } else {
        LightTargets();
    }
    m_pLastWindowSymbol = m_pWindowSymbol;
}

void CMatchAndClick::LightTargets() {
    bool lit = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTargetMutex && sprite.paint != 1 && sprite.need_state == m_pWindowSymbol->id) {
            sprite.brush = kLit;
            SetSpriteImageIndexMutex50(&sprite, kImageNormal);
            lit = true;
        }
    // Matching targets are lit anew each frame, so the flag keeps the sound from starting over
    // while the same symbol is being read.
    if (lit && !m_bWindowSoundPlayed) {
        MatchAndClickPlayOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        m_bWindowSoundPlayed = true;
    }
}

void CMatchAndClick::ClickTarget(TSpriteStates& target) {
    // Clicking an unlit target costs nothing but this sound; no progress is lost.
    if (target.brush != kLit) {
        MatchAndClickPlayOnce(target.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
        return;
    }
    target.brush = kUnlit;
    target.paint = 1;
    SetSpriteImageIndexMutex50(&target, kImageDone);
    PlayDataSound(target.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (m_pVideo) {
        // One video serves all targets, so it is rewound and turned for this one: a "first_angle"
        // of 90 degrees becomes about 1.5708 radians.
        m_pVideo->Restart();
        m_pVideo->SetRotation(static_cast<float>(target.first_angle) * kMatchAndClickDegrees);
        m_pVideo->Play();
        m_nPhase = kVideo;
        MatchAndClickPlayOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        if (TSpriteStates* cover = FindSpriteByMutex(kCoverMutex)) cover->visible = false;
    } else if (AllDone()) {
        // Without a video the same Update goes on to complete the game; with one, the win waits
        // until it has ended.
        m_nPhase = kWon;
    }
}

void CMatchAndClick::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    const bool click = host.KeyWentDown(kMatchAndClickLeftButton);
    StepBelt(dt);
    MatchAndClickPlayOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* hovered = FindSpriteAtPixel(mouse);
    // A done target counts as not hovered, so the hover step below cannot change its picture.
    if (hovered && hovered->m_nImage == kImageDone) hovered = nullptr;
    SetCursorFromSprite(hovered);
    if (hovered && hovered->m_nImage < kImageHover) SetSpriteImageIndexMutex50(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageDone)
        SetSpriteImageIndexMutex50(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    if (m_nPhase == kPlaying) {
        // Tested before the click, so that a restored state with all targets done is won without
        // another click.
        if (AllDone()) m_nPhase = kWon;
        else if (click && hovered && hovered->mutex == kTargetMutex && hovered->paint != 1) ClickTarget(*hovered);
    } else if (m_nPhase == kVideo) {
        if (m_pVideo && !m_pVideo->IsEnded()) {
            m_pVideo->Update(dt);
        } else if (AllDone()) {
            m_nPhase = kWon;
        } else {
            // The cover returns only while targets are left; after the last one it stays hidden.
            if (TSpriteStates* cover = FindSpriteByMutex(kCoverMutex)) cover->visible = true;
            m_nPhase = kPlaying;
        }
    }
    if (m_nPhase == kWon) completeFlag = true;
    StepHintButton();
}

void CMatchAndClick::Render() {
    const uint32_t colour = DrawColour();
    const TSpriteStates* firstSymbol = m_vSymbols.empty() ? nullptr : m_vSymbols.front();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The whole belt is drawn at the first symbol's place in the list, so sprites listed
        // earlier lie under it and later ones over it. That record's own image is not drawn in its
        // place, and the clipping is lifted again for the sprites that follow.
        if (&sprite == firstSymbol) {
            SetClipRect(words.arroy_pos, words.gun_delta_pos);
            for (const Tile& tile : m_lstBelt)
                if (Sprite* image = ShownSpriteImage(tile.symbol))
                    RenderSprite(image, tile.x + m_vFieldOrigin.x, tile.y + m_vFieldOrigin.y, 0.0f, 1.0f, 1.0f, &colour);
            ResetClipping();
            continue;
        }
        Sprite* image = ShownSpriteImage(&sprite);
        if (!sprite.visible || !image) continue;
        RenderSprite(image, sprite.position.x + m_vFieldOrigin.x, sprite.position.y + m_vFieldOrigin.y, sprite.m_fAngle,
                     1.0f, 1.0f, &colour);
    }
    // The alpha is limited before the cast, as 256 would otherwise wrap to 0 and make the video
    // vanish.
    if (m_nPhase == kVideo && m_pVideo)
        m_pVideo->Render(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
}

// ---- state ----

std::optional<std::string> CMatchAndClick::SaveState() {
    std::vector<TIntAndEngVector> state;
    state.reserve(words.Sprites_Desc_States.size());
    // The point is only filler. Belt, light and a running video are not stored: the light is
    // worked out again by the next StepBelt.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.push_back({sprite.paint, {0.0f, 0.0f}});
    return SaveObjectToXmlString(state, kMatchAndClickRoot);
}

bool CMatchAndClick::LoadState(const char* text) {
    std::vector<TIntAndEngVector> state;
    if (!ReadSavedState(state, text, kMatchAndClickRoot)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Marks are matched by place in the list. With fewer entries than sprites the remaining
    // sprites keep their marks, and surplus entries are ignored.
    for (size_t i = 0; i < sprites.size() && i < state.size(); ++i) {
        sprites[i].paint = state[i].int_;
        if (sprites[i].mutex == kTargetMutex && sprites[i].paint == 1) SetSpriteImageIndexMutex50(&sprites[i], kImageDone);
    }
    return true;
}
