/*
 * Runs each attempt as a small state machine: Update waits for the play button, plays, holds a
 * loss until its delay has run, then calls Reset and waits again. Reset sorts the sprite records
 * by "mutex" into m_Gun, m_vSegments and m_pBtnPlay, which point into words.Sprites_Desc_States,
 * so they must be dropped before that list is read again. Fire turns the loaded colour into a
 * shot, StepShots moves it and passes a hit to RightHit or WrongHit, and these change the time,
 * the hits and the state. Positions are kept in field coordinates; m_vFieldOrigin is added for hit
 * tests and drawing.
 */
#include "minigames/set_j/ColourGun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kColourGunLeftButton = 1;
constexpr float kColourGunPi = 3.1415927f;

// Gives null for a null sprite or an empty "States" list, and DrawImage accepts null, so callers
// can pass an unloaded colour without a check.
Sprite* ColourGunImage(const TSpriteStates* sprite) {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

size_t ColourGunSlots(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }
}  // namespace

CColorGun::~CColorGun() {
    SetHintButtonState(0);
    DestroySegmentEmitters();
}

bool CColorGun::Init() { return TemplateGameInit(*this); }

bool CColorGun::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The emitters go first because their handles live in the records that the new read replaces;
// after that no handle would be left to destroy them by.
bool CColorGun::InitFromDescription(const std::string& fileName) {
    // The list is read anew: its emitters and what pointed into it go.
    DestroySegmentEmitters();
    m_vSegments.clear();
    m_vBlinks.clear();
    m_vShots.clear();
    m_Gun = {};
    m_pBtnPlay = nullptr;
    return InitFromDescriptionAndReset(*this, fileName);
}

// A handle below 0 means no emitter. Each one is set back to -1, so a second call finds nothing to
// destroy and Reset knows to create the emitter again.
void CColorGun::DestroySegmentEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.particleFxEmitter >= 0) {
            if (particles) particles->DestroyEmitter(sprite.particleFxEmitter);
            sprite.particleFxEmitter = -1;
        }
}

// Runs after the description is read and again after each lost attempt, so it must work both on
// fresh records and on used ones.
void CColorGun::Reset() {
    m_vShots.clear();
    m_vSegments.clear();
    m_vBlinks.clear();
    IParticleService* particles = GetMediaServices().particles;
    std::vector<TSpriteStates*> colours;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, 1);
        if (sprite.mutex == kGun) {
            // Clearing the whole gun also drops the current and next colours, so a new attempt
            // draws both afresh, and clears "aimed", so the first Aim turns the gun even under a
            // pointer at rest.
            m_Gun = {};
            m_Gun.m_pGunSpt = &sprite;
            m_Gun.origin = m_vFieldOrigin;
            // Degrees become radians, the unit of Aim and GunPoint: a "first_angle" of 90 gives
            // about 1.571.
            sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kColourGunPi / 180.0f;
        } else if (sprite.mutex >= kFirstColour && sprite.mutex <= kLastColour) {
            colours.push_back(&sprite);
        } else if (sprite.mutex >= kFirstSegment && sprite.mutex <= kLastSegment) {
            // Undoes a blink that was cut short: its entry in m_vBlinks is already gone, so
            // nothing else would bring the segment back to full strength.
            sprite.drawAlpha = 255.0f;
            m_vSegments.push_back(&sprite);
            // Created only while the record has no handle; later resets keep the same emitter and
            // just place it again.
            if (sprite.particleFxEmitter < 0 && particles && !sprite.particle_fx.empty())
                sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
            if (sprite.particleFxEmitter < 0 || !particles) continue;
            const engVector at = sprite.position + sprite.particle_fx_delta + m_vFieldOrigin;
            particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y);
        } else if (sprite.mutex == kPlay) {
            m_pBtnPlay = &sprite;
        }
    }
    // Handed over after the loop because the gun's record clears m_Gun and may stand after the
    // colours in the list.
    m_Gun.colours = colours;
    if (!m_Gun.current) AdvanceColours();
    // Looked up only while there is no font, so the resets between attempts keep the first one
    // found and its position.
    if (!m_pTimeFont) {
        m_pTimeFont = words.fire_anim.empty() ? nullptr : ::GetFont(words.fire_anim.c_str());
        m_vTimePos = words.fire_position;
    }
    m_fTimeLeft = Finite(words.time_spawn_period);
    m_fShotCooldown = 0.0f;
    m_nHits = 0;
    m_nGameState = kWaiting;
    SetSpriteImage(m_pBtnPlay, 1);
    m_strWrongShotDialog.clear();
    for (const std::string& entry : words.random_objects) {
        std::vector<std::string> pieces;
        SplitString(pieces, entry, "|");
        // Strips every whitespace character, inner ones too: "wrong_shot_dialog_name | lose box"
        // gives the dialog name "losebox". The first entry with this name wins.
        for (std::string& piece : pieces)
            piece.erase(std::remove_if(piece.begin(), piece.end(), [](unsigned char c) { return std::isspace(c); }),
                        piece.end());
        if (pieces.size() >= 2 && pieces[0] == "wrong_shot_dialog_name") {
            m_strWrongShotDialog = pieces[1];
            break;
        }
    }
}

// ---- rules ----

engVector CColorGun::GunPoint(const engVector& offset) const {
    const TSpriteStates* gun = m_Gun.m_pGunSpt;
    // Without a gun there is nothing to turn about, and the offset itself comes back.
    if (!gun) return offset;
    // Turns the offset by the gun's angle and then adds the gun's position. At a quarter turn the
    // offset (10, 0) becomes (0, 10).
    const float a = gun->m_fAngle;
    return gun->position + engVector{offset.x * std::cos(a) - offset.y * std::sin(a),
                                     offset.x * std::sin(a) + offset.y * std::cos(a)};
}

// Does nothing while a colour is loaded, so the caller must empty m_Gun.current first. The first
// call draws both colours; later ones move the next colour up and draw only its successor, which
// may be the same colour again. With no colours current stays null and Fire refuses.
void CColorGun::AdvanceColours() {
    const std::vector<TSpriteStates*>& colours = m_Gun.colours;
    if (colours.empty() || m_Gun.current) return;
    const auto pick = [&] { return colours[static_cast<size_t>(RandomIntRange(0, static_cast<int>(colours.size()) - 1))]; };
    m_Gun.current = m_Gun.next ? m_Gun.next : pick();
    m_Gun.next = pick();
}

std::string CColorGun::CountdownText() const {
    if (m_nGameState != kPlaying) return "00";
    // The clamp keeps the conversion to int within range. The fraction is cut off, so 9.8 seconds
    // reads "09" and 10.2 reads "10".
    const int seconds = static_cast<int>(std::clamp(m_fTimeLeft, -1e7f, 1e7f));
    char text[24];
    std::snprintf(text, sizeof text, seconds <= 9 ? "0%d" : "%d", seconds);
    return text;
}

// ---- the frame ----

void CColorGun::Update(float dt) {
    // Comes before the dialog check, so effects already running keep moving while the rest of the
    // game stands still.
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates* segment : m_vSegments)
        if (particles && segment->particleFxEmitter >= 0 && particles->IsWorking(segment->particleFxEmitter))
            particles->UpdateEmitter(segment->particleFxEmitter, dt);
    // From here on everything waits for the dialog: the countdown, the shots, the blinks and a
    // reset that is due.
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    const bool pressed = host.KeyWentDown(kColourGunLeftButton);
    switch (m_nGameState) {
        case kWaiting: StepPlayButton(pointer, host.KeyHeld(kColourGunLeftButton), pressed); break;
        case kPlaying: {
            m_fTimeLeft -= dt;
            if (m_fTimeLeft < 0.0f) {
                m_nGameState = kLost;
                // Far beyond kLoseDelay, so the next step in kLost goes on at once. A wrong hit
                // starts the timer at 0 instead and leaves 0.7 seconds for its effect to be seen.
                m_fLoseTimer = 1000.0f;
            }
            Aim(pointer);
            if (m_fShotCooldown > 0.0f) m_fShotCooldown -= dt;
            CGameControlCenter* centre = g_pGameControlCenter;
            // A press over the exit is no shot, and without a control centre nothing can be fired.
            // The press that starts play is used up in the kWaiting branch.
            if (pressed && centre && !centre->IsMouseOverGameExit(this, false) && m_fShotCooldown <= 0.0f) Fire();
            break;
        }
        case kLost:
            m_fLoseTimer += dt;
            if (m_fLoseTimer >= kLoseDelay) {
                // The state moves on before the dialog is shown, so it is asked for once per loss.
                // Without a dialog name the next step resets directly.
                m_nGameState = kResetDue;
                if (!m_strWrongShotDialog.empty())
                    if (CBaseGui* dialog = FindDialogOnce(m_pWrongDialog, m_strWrongShotDialog, nullptr))
                        ShowFoundDialogOrReset(dialog);
            }
            break;
        case kResetDue: Reset(); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    // Runs in every state, so shots in flight and fades still finish after a win or a loss;
    // StepShots takes no hits outside kPlaying.
    StepShots(dt);
    StepBlinks();
}

// Called only while waiting. The image is 1 away from the button, 2 under the pointer and 3 while
// held; image 4, set at the start, stays through play until Reset.
void CColorGun::StepPlayButton(const engVector& pointer, bool held, bool pressed) {
    if (!m_pBtnPlay) return;
    if (!HitTestSprite(pointer, m_pBtnPlay, nullptr)) {
        if (m_pBtnPlay->m_nImage != 1) SetSpriteImage(m_pBtnPlay, 1);
        return;
    }
    SetSpriteImage(m_pBtnPlay, held ? 3 : 2);
    if (!pressed) return;
    PlayDataSound(m_pBtnPlay->user_sound1, "m_pBtnPlay->m_srUserSound1.c_str()");
    m_nGameState = kPlaying;
    SetSpriteImage(m_pBtnPlay, 4);
}

void CColorGun::Aim(const engVector& pointer) {
    TSpriteStates* gun = m_Gun.m_pGunSpt;
    // A pointer at rest changes nothing, so the turning sound is not started again. "aimed" lets
    // the first call through even if the pointer equals the initial lastCursor.
    if (!gun || (m_Gun.aimed && pointer == m_Gun.lastCursor)) return;
    m_Gun.aimed = true;
    m_Gun.lastCursor = pointer;
    // The pointer is in screen coordinates, so the field origin is added to the gun's position
    // before the two are compared.
    const engVector d = pointer - (gun->position + m_Gun.origin);
    // The result is the pointer's direction plus a quarter turn, brought within one full turn, so
    // at angle 0 the gun faces up. A pointer straight to the right gives atan2 0, l = -pi/2, then
    // 3pi/2, and an angle of pi/2.
    float l = -kColourGunPi / 2.0f - std::atan2(d.y, d.x);
    if (l < 0.0f) l += 2.0f * kColourGunPi;
    gun->m_fAngle = 2.0f * kColourGunPi - l;
    ISoundService* sounds = GetMediaServices().sound;
    if (!gun->user_sound1.empty() && !(sounds && sounds->IsPlayingName(gun->user_sound1)))
        PlayDataSound(gun->user_sound1, "m_pGunSpt->m_srUserSound1.c_str()");
}

void CColorGun::Fire() {
    TSpriteStates* gun = m_Gun.m_pGunSpt;
    if (!gun || !m_Gun.current || gun->Points.empty()) return;
    PlayDataSound(gun->user_sound2, "m_pGunSpt->m_srUserSound2.c_str()");
    TShot shot;
    shot.colour = m_Gun.current;
    // A speed below 0 sends the shot backwards from the muzzle; nothing waits for a shot.
    shot.speed = Finite(gun->min_length);
    shot.position = GunPoint(gun->Points[0]);
    // The shot follows the line from the gun's position through the muzzle, not the line to the
    // pointer. A muzzle of (0, -50) at a quarter turn lies at (50, 0) from the gun, so the
    // direction is (1, 0). A muzzle at (0, 0) has no direction, and the zero vector avoids a
    // division by 0.
    const engVector way = shot.position - gun->position;
    shot.direction = way.Length() > 0.0f ? way * (1.0f / way.Length()) : engVector{};
    // Must come before AdvanceColours, which returns while a colour is loaded. The shot keeps its
    // own pointer to the colour.
    m_Gun.current = nullptr;
    m_vShots.push_back(shot);
    AdvanceColours();
    m_fShotCooldown = Finite(words.time_gun_spawn);
}

void CColorGun::StepShots(float dt) {
    // The index moves on only when the shot stays: after an erase the next shot already stands at
    // i.
    for (size_t i = 0; i < m_vShots.size();) {
        TShot& shot = m_vShots[i];
        // A shot that has hit stays where it is and fades; a false result from ApproachValueFrame
        // is taken as having arrived at 0.
        if (shot.hit) {
            if (!ApproachValueFrame(shot.alpha, 0.0f, kFadeSpeed)) {
                m_vShots.erase(m_vShots.begin() + static_cast<long>(i));
                continue;
            }
            ++i;
            continue;
        }
        shot.position = shot.position + shot.direction * (dt * shot.speed);
        const engVector at = shot.position + m_vFieldOrigin;
        for (TSpriteStates* segment : m_vSegments) {
            // Asked before each segment because the hit just handled may have ended play; a shot
            // that has lost cannot then score on an overlapping segment.
            if (m_nGameState != kPlaying) break;
            if (!HitTestSprite(at, segment, nullptr)) continue;
            shot.hit = true;
            if (shot.colour && segment->need_state == shot.colour->mutex)
                RightHit(*segment);
            else
                WrongHit(*segment);
        }
        Sprite* image = ColourGunImage(shot.colour);
        const float w = image ? image->GetWidth() : 0.0f, h = image ? image->GetHeight() : 0.0f;
        const ClipSettings& screen = GetClipSettings();
        // The margin is a whole image on each side, so no visible part is cut off. With a screen
        // 1024 wide and an image 40 wide, a shot goes once x is below -40 or above 1064. Hits are
        // left out so that they can fade.
        if (!shot.hit && (at.x + w < 0.0f || at.x - w > screen.designWidth || at.y + h < 0.0f ||
                          at.y - h > screen.designHeight)) {
            m_vShots.erase(m_vShots.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

void CColorGun::RightHit(TSpriteStates& segment) {
    if (ColourGunSlots(segment) >= 2) {
        SetSpriteImage(&segment, 1);
        segment.drawAlpha = 255.0f;
    }
    // "true" starts the blink with its fade out; StepBlinks turns it round at 0.
    m_vBlinks.push_back({&segment, true});
    m_fTimeLeft += Finite(words.prompt_life_time);
    ++m_nHits;
    PlayDataSound(segment.user_sound1, "pSegment->m_srUserSound1.c_str()");
    // Leaving kPlaying makes StepShots ignore the shots still in flight. The next Update then sets
    // completeFlag.
    if (m_nHits == words.max_count) m_nGameState = kSolved;
}

void CColorGun::WrongHit(TSpriteStates& segment) {
    PlayDataSound(segment.user_sound2, "pSegment->m_srUserSound2.c_str()");
    if (IParticleService* particles = GetMediaServices().particles; particles && segment.particleFxEmitter >= 0) {
        // Stopped before it is started, so an effect still running from an earlier wrong hit
        // begins again.
        particles->StopEmitter(segment.particleFxEmitter, false);
        particles->StartEmitter(segment.particleFxEmitter);
    }
    m_fLoseTimer = 0.0f;
    m_nGameState = kLost;
}

// Each entry takes its segment's drawAlpha down to 0, flips its flag in place, brings the alpha
// back to 255 and is then removed.
void CColorGun::StepBlinks() {
    for (size_t i = 0; i < m_vBlinks.size();) {
        auto& [segment, fadingOut] = m_vBlinks[i];
        if (fadingOut) {
            if (!ApproachValueFrame(segment->drawAlpha, 0.0f, kFadeSpeed)) fadingOut = false;
        } else if (!ApproachValueFrame(segment->drawAlpha, 255.0f, kFadeSpeed)) {
            m_vBlinks.erase(m_vBlinks.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

// ---- drawing and state ----

void CColorGun::DrawImage(Sprite* image, const engVector& at, float angle, int alpha) const {
    if (!image) return;
    // The alpha goes in the top byte over white, so 128 gives 0x80FFFFFF and the picture keeps its
    // own colours.
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
    const engVector screen = at + m_vFieldOrigin;
    RenderSprite(image, screen.x, screen.y, angle, 1.0f, 1.0f, &colour);
}

void CColorGun::Render() {
    const int gameAlpha = GetGameAlpha();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex >= kFirstColour && sprite.mutex <= kLastColour) continue;
        Sprite* image = ColourGunImage(&sprite);
        // Handled before the null image check, so the loaded colours and the shots show even if
        // the gun has no picture. The colours lie under the gun and the shots over it.
        if (&sprite == m_Gun.m_pGunSpt) {
            if (!sprite.Points.empty()) DrawImage(ColourGunImage(m_Gun.current), GunPoint(sprite.Points[0]), 0.0f, gameAlpha);
            if (sprite.Points.size() >= 2) DrawImage(ColourGunImage(m_Gun.next), GunPoint(sprite.Points[1]), 0.0f, gameAlpha);
            DrawImage(image, sprite.position, sprite.m_fAngle, gameAlpha);
            for (const TShot& shot : m_vShots)
                DrawImage(ColourGunImage(shot.colour), shot.position, 0.0f,
                          std::min(static_cast<int>(shot.alpha), gameAlpha));
            continue;
        }
        if (!image) continue;
        const int alpha = std::min(static_cast<int>(sprite.drawAlpha), gameAlpha);
        if (sprite.mutex == kBar && m_nHits < words.max_count) {
            // mend: the shortened bar's texture rectangle starts at the image's own texture y, where
            // "h - v" from the texture's top would show another picture of a shared texture.
            const float h = image->GetHeight();
            // The bar shows its lowest part in proportion to the hits: with height 200, 3 hits of
            // 10 give v = 60, taken from 140 below the picture's top and drawn 140 lower. At
            // "max_count" the plain branch draws it whole.
            const float v = words.max_count > 0 ? h * static_cast<float>(std::max(m_nHits, 0)) / static_cast<float>(words.max_count) : 0.0f;
            const float x = image->texX, y = image->texY, w = image->GetWidth();
            image->SetTextureRect(x, y + h - v, w, v);
            if (v > 0.0f) DrawImage(image, sprite.position + engVector{0, h - v}, sprite.m_fAngle, alpha);
            // The rectangle belongs to the image itself, so the full one is put back; the next use
            // of this image would otherwise start from the cut piece.
            image->SetTextureRect(x, y, w, h);
        } else {
            DrawImage(image, sprite.position, sprite.m_fAngle, alpha);
        }
        const bool blinking = std::any_of(m_vBlinks.begin(), m_vBlinks.end(),
                                          [&](const auto& blink) { return blink.first == &sprite; });
        // The third image fades in as the first fades out: a segment at alpha 100 is covered by
        // the third image at 155.
        if (blinking && ColourGunSlots(sprite) >= 3)
            DrawImage(sprite.m_vImages[TSpriteStates::kStatesList][2], sprite.position, sprite.m_fAngle, 255 - alpha);
    }
    if (IParticleService* particles = GetMediaServices().particles)
        for (TSpriteStates* segment : m_vSegments)
            if (segment->particleFxEmitter >= 0 && particles->IsWorking(segment->particleFxEmitter))
                particles->RenderEmitter(segment->particleFxEmitter);
    if (!m_pTimeFont) return;
    const std::string text = CountdownText();
    const std::wstring wide(text.begin(), text.end());
    const engVector at = m_vTimePos + m_vFieldOrigin;
    // The font's colour is put back after the text, so other users of the font do not inherit the
    // countdown's.
    const uint32_t previous = m_pTimeFont->GetDrawColor();
    m_pTimeFont->SetDrawColor(DrawColour());
    m_pTimeFont->RenderText(wide, at.x - m_pTimeFont->GetTextWidth(wide) / 2.0f, at.y);
    m_pTimeFont->SetDrawColor(previous);
}

// Packs both numbers into one vector: 42.5 seconds and 3 hits are saved as (42.5, 3). The shots,
// the colours and the game state are not saved.
std::optional<std::string> CColorGun::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.push_back({m_fTimeLeft, static_cast<float>(m_nHits)});
    return SaveObjectToXmlString(state, "Serialize");
}

// Leaves m_nGameState alone. If the game is waiting, the play button starts it with the loaded
// time and hits, because StepPlayButton does not set them anew. Null, empty or unreadable text
// changes neither and returns false.
bool CColorGun::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // A parsed text without a vector leaves the values as they are.
    if (state.eng_vec_array.empty()) return true;
    const engVector& first = state.eng_vec_array.front();
    m_fTimeLeft = Finite(first.x, m_fTimeLeft);
    m_nHits = static_cast<int>(Finite(first.y, static_cast<float>(m_nHits)));
    return true;
}
