/*
 * Plays a turn-based ball shooter: set-up turns the data into kind maps, splines and sprite
 * pointers, and Update then runs the turns from m_nState. Within a frame the turn comes first and
 * may fire, then the chains move, then the shots in flight, so a shot is tested against the
 * chains' new places. FireBall puts a ball into m_vFlying; UpdateFlyingBalls takes it out again,
 * into a chain through InsertShotBall or lost past the edge. Balls and sprites are held in field
 * coordinates, with m_vFieldOrigin added for drawing, aiming and the edge test. The kind pointers
 * lead into words.Sprites_Desc_States, so they hold just until those records are read anew.
 */
#include "minigames/set_g/Dedudu.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/PlaneGeometry.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/GuiHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kDeduduLeftButton = 1;
constexpr int kDeduduCheatShotKey = 90;  // Z
constexpr int kDeduduHintOff = 0;
constexpr float kDeduduFullTurn = 6.2831855f;
constexpr float kDeduduPixelAlpha = 0.2f;
// The size ShotArea falls back on when the game parameters give no positive window size.
constexpr float kDeduduDefaultWidth = 1024.0f, kDeduduDefaultHeight = 768.0f;
constexpr uint32_t kDeduduGateMs = 701;


// The leading decimal digits of the text as a number, 0 when there are none; a number beyond the int
// range names no sprite's "mutex" and stands at the range's end.
int DeduduLeadingNumber(const std::string& text) {
    // Wider than int, so that the step from INT32_MAX to ten times that plus 9 still fits before
    // std::min cuts it back. "12a3" gives 12; "-5" stops at its first character and gives 0.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = std::min<long long>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int>(value);
}

// The gun's angle toward the vector: 0 up, growing clockwise.
float DeduduAimAngle(const engVector& d) {
    // With y growing downward, a vector (1, 0) gives a = -pi/2, raised to 3pi/2, so the result is
    // pi/2: a quarter turn clockwise, pointing right. Straight up gives a = 0 and so a full turn
    // instead of 0, which is the same direction.
    float a = std::atan2(-1.0f, 0.0f) - std::atan2(d.y, d.x);
    if (a < 0.0f) a += kDeduduFullTurn;
    return kDeduduFullTurn - a;
}
}  // namespace

size_t DEdudu::Path::BallCount() const {
    size_t count = 0;
    for (const BallGroup& group : groups) count += group.balls.size();
    return count;
}

DEdudu::DEdudu() = default;

DEdudu::~DEdudu() {
    // The sound is looped, so it has to be stopped here or it could play on after the game is
    // gone.
    if (m_BackSound)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_BackSound.get());
    SetHintButtonState(kDeduduHintOff);
}

bool DEdudu::Init() { return TemplateGameInit(*this); }

bool DEdudu::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

size_t DEdudu::BallCount() const {
    size_t count = 0;
    for (const std::unique_ptr<Path>& path : m_vPaths) count += path->BallCount();
    return count;
}

bool DEdudu::RoomForBall() {
    if (BallCount() < kMostBalls) return true;
    NoteBadData("the paths hold 4096 balls; no more enter");
    return false;
}

// ---- set-up ----

bool DEdudu::InitFromDescription(const std::string& fileName) {
    // Has to come first: it fills words, and the pointers collected below are addresses of
    // elements in words.Sprites_Desc_States. Whatever moves or resizes that list afterwards leaves
    // them dangling.
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_mChainKinds.clear();
    // mend: a new set-up also empties the shot kinds and the shots in flight: they point into the
    // sprite records the template's set-up has just read anew, and kept they would be read freed.
    m_mShotKinds.clear();
    m_vFlying.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // emplace does not overwrite, so a later sprite with a "paint" already in the map is
        // passed over.
        if (sprite.mutex == kChainKindMutex) m_mChainKinds.emplace(sprite.paint, &sprite);
        if (sprite.mutex == kShotKindMutex) m_mShotKinds.emplace(sprite.paint, &sprite);
    }
    // Laying the paths anew also drops the chain balls, whose kind pointers came from the former
    // records.
    BuildPaths();
    FindDialogOnce(m_pLossDialog, words.fire_anim, &DEdudu::OnLossDialogMessage);
    m_pOverlay = FindSpriteByMutex(kOverlayMutex);
    m_pGunSpt = FindSpriteByMutex(kGunMutex);
    m_pPlayerBar = FindSpriteByMutex(kPlayerBarMutex);
    m_pOpponentBar = FindSpriteByMutex(kOpponentBarMutex);
    if (!m_pGunSpt) NoteBadData("no gun (\"mutex\" 1): nothing is aimed or shot");
    if (m_mChainKinds.empty()) NoteBadData("no ball kinds (\"mutex\" 10): no ball enters the paths");
    // Needs both maps filled. The loaded kind ends up null just when there are no chain kinds, and
    // FireBall then does nothing.
    m_pLoadedKind = RandomShotKind();
    if (!m_pLoadedKind) m_pLoadedKind = RandomChainKind();
    if (!m_pScoreFont && !words.trap_anim.empty()) m_pScoreFont = ::GetFont(words.trap_anim.c_str());
    // A new set-up closes the gate again, so Update waits once more before it takes input.
    m_bGateOpened = false;
    StampGate();
    // The result is the template's alone; the steps above have run even when it is false.
    return read;
}

void DEdudu::BuildPaths() {
    m_vPaths.clear();
    if (words.strings.size() > kMostPaths) NoteBadData("more than 256 paths; the first 256 are laid");
    const size_t count = std::min(words.strings.size(), kMostPaths);
    for (size_t i = 0; i < count; ++i) {
        auto path = std::make_unique<Path>();
        std::string text;
        // isspace is undefined for negative values, which a plain char can hold, hence the cast.
        // "10, 20 | 30,40" becomes "10,20|30,40".
        for (char c : words.strings[i])
            if (!std::isspace(static_cast<unsigned char>(c))) text += c;
        path->limit = IntAt(words.ints, static_cast<long>(i));
        std::vector<std::string> points;
        SplitString(points, text, "|");
        for (const std::string& point : points) {
            std::vector<std::string> parts;
            SplitString(parts, point, ",");
            // A piece without a comma is dropped and the points after it still count: "5,6|7|8,9"
            // lays two points. Parts beyond the second are ignored.
            if (parts.size() < 2) continue;
            if (path->spline.points.size() >= kMostPathPoints) {
                NoteBadData("a path of more than 4096 points; the rest are left out");
                break;
            }
            path->spline.AddPoint({NumberOf(parts[0]), NumberOf(parts[1])});
        }
        // The lengths depend on the whole set of points, so they are worked out after the last one
        // is in.
        path->spline.ComputeLengths();
        // A text without a usable point still adds its path. Held by unique_ptr, a Path keeps its
        // address while the vector grows.
        m_vPaths.push_back(std::move(path));
    }
}

void DEdudu::Reset() {
    m_bLost = false;
    m_vFlying.clear();
    for (const std::unique_ptr<Path>& path : m_vPaths) {
        // The pending pointer refers to a ball, so it must be cleared together with the groups
        // that own the balls, or it would point to freed memory.
        path->pending = nullptr;
        path->matchTimer = 0.0f;
        path->groups.clear();
    }
    m_fPlayerScore = m_fOpponentScore = 0.0f;
    m_nState = kPlayerTurn;
    if (m_BackSound) {
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_BackSound.get());
        // An empty handle is what makes Update start the background sound again.
        m_BackSound.reset();
    }
}

void DEdudu::OnLossDialogMessage(uintptr_t, uintptr_t game) {
    // The second argument carries the game's address as an integer. The sender is not looked at,
    // so whichever message arrives here restarts the game.
    auto* self = reinterpret_cast<DEdudu*>(game);
    self->Reset();
    self->m_nState = kPlayerTurn;
}

bool DEdudu::Skip() {
    // Without "show_skip" nothing changes and the result is true. Otherwise the game enters
    // kSolved with its clock at zero, so completeFlag follows from Update after the usual
    // finishing delay, not at once.
    if (!words.show_skip) return true;
    m_nState = kSolved;
    m_fFinishClock = 0.0f;
    m_fPlayerScore = static_cast<float>(words.max_count);
    return false;
}

bool DEdudu::LoadState(const char* text) { return DiscardIntState(text); }

bool DEdudu::IsCursorOverGui() { return CFieldMiniGame::IsCursorOverGui() || IsPointerInBlockRect(*this); }

bool DEdudu::KeepsOpenOnClick() { return IsPointerInBlockRect(*this); }

// ---- kinds ----

TSpriteStates* DEdudu::RandomChainKind() {
    // An empty map must leave here: its size less one is -1, and std::clamp is undefined when the
    // upper bound lies below the lower.
    if (m_mChainKinds.empty()) return nullptr;
    auto it = m_mChainKinds.begin();
    // Map iterators cannot jump, so the pick is walked to from the start. The clamp keeps the step
    // count within the map whatever the random call returns; one step too many would reach end(),
    // which must not be read.
    std::advance(it, std::clamp(RandomIntRange(0, static_cast<int>(m_mChainKinds.size()) - 1), 0,
                                static_cast<int>(m_mChainKinds.size()) - 1));
    return it->second;
}

TSpriteStates* DEdudu::RandomShotKind() {
    // Without chain kinds a shot would have nothing to turn into, so no shot kind is given even if
    // some exist. Callers then try RandomChainKind, which covers the case of chain kinds alone.
    if (m_mChainKinds.empty() || m_mShotKinds.empty()) return nullptr;
    auto it = m_mShotKinds.begin();
    std::advance(it, std::clamp(RandomIntRange(0, static_cast<int>(m_mShotKinds.size()) - 1), 0,
                                static_cast<int>(m_mShotKinds.size()) - 1));
    return it->second;
}

TSpriteStates* DEdudu::FindChainKindByPaint(int paint) {
    const auto found = m_mChainKinds.find(paint);
    return found == m_mChainKinds.end() ? nullptr : found->second;
}

// Compares the pictures now shown, pixel by pixel, so a ball without a picture passes through the
// others. Both places get the same offset, which leaves their distance unchanged.
bool DEdudu::BallsTouch(const Ball& a, const Ball& b) const {
    Sprite* first = ShownSpriteImage(a.kind);
    Sprite* second = ShownSpriteImage(b.kind);
    if (!first || !second) return false;
    return TestSpritesPixelOverlap(first, a.x + m_vFieldOrigin.x, a.y + m_vFieldOrigin.y, second,
                                   b.x + m_vFieldOrigin.x, b.y + m_vFieldOrigin.y, 0.0f, kDeduduPixelAlpha, 0);
}

// ---- the frame ----

void DEdudu::Update(float dt) {
    // A negative, infinite or NaN step becomes 0: the frame still runs and takes clicks, but
    // nothing moves by it. Let through, a NaN would spread into the balls' places and the clocks.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Once open, the gate is not asked again until the next set-up.
    if (!m_bGateOpened) {
        if (!InputGateOpen(kDeduduGateMs)) return;
        m_bGateOpened = true;
    }
    if (ModalDialogStops()) return;
    // m_bLost stays set until Reset, so this is called again in each frame that gets this far.
    if (m_bLost) ShowFoundDialogOrReset(m_pLossDialog);
    ISoundService* sound = GetMediaServices().sound;
    // Tried again in later frames as long as the handle stays empty. completeFlag keeps the sound
    // from starting anew after the finish has stopped it.
    if (!m_BackSound && !completeFlag && !words.back_translate_5.empty() && sound)
        m_BackSound = sound->Play(words.back_translate_5, true, "");
    if (m_fCoolDown > 0.0f) m_fCoolDown -= dt;
    else m_fCoolDown = 0.0f;
    LocationHost& host = GetLocationHost();
    switch (m_nState) {
        case kPlayerTurn: {
            // Aiming comes before the click is read, because FireBall takes the shot's place and
            // direction from the gun's angle.
            AimGun(dt);
            bool wanted = host.KeyWentDown(kDeduduLeftButton);
            if (wanted && g_pGameControlCenter && g_pGameControlCenter->IsMouseOverGameExit(this, true)) wanted = false;
            if (wanted && IsCursorOverInterface(false)) wanted = false;
            // The cool-down is set after turn-based shots too, but it holds back clicks just in
            // free fire.
            if (wanted && words.type_no_demo && m_fCoolDown > 0.0f) wanted = false;
            // In cheat mode the held Z key shoots too, past every gate above.
            if (GetGuiHost().CheatMode() && host.KeyHeld(kDeduduCheatShotKey)) wanted = true;
            if (wanted) {
                FireBall();
                // Free fire stays in kPlayerTurn, so several shots can be in flight. In turn play
                // the state moves on even when FireBall had nothing to shoot; m_vFlying is then
                // empty and the turn can still pass.
                if (!words.type_no_demo) m_nState = kPlayerShotResolving;
                m_fCoolDown = SpeedOf(Finite(words.pause_time));
            }
            break;
        }
        // Choosing and firing take separate frames. With no target found, the opponent's turn is
        // dropped and the player shoots again.
        case kOpponentChooses: m_nState = ChooseOpponentTarget() ? kOpponentFires : kPlayerTurn; break;
        case kOpponentFires:
            // The target is the place noted one frame earlier, not the ball itself, so it holds
            // even if that ball has gone since.
            AimGunAt(m_vOpponentTarget);
            FireBall();
            m_nState = kOpponentShotResolving;
            break;
        case kPlayerShotResolving:
            AimGun(dt);
            // This ends the turn of a shot that joined a chain, once the chains have settled too.
            // For a lost shot AfterShotResolved has already changed the state.
            if (m_vFlying.empty() && !IsChainBusy()) m_nState = words.CheckButtonNeed ? kPlayerTurn : kOpponentChooses;
            break;
        case kOpponentShotResolving:
            if (m_vFlying.empty() && !IsChainBusy()) m_nState = kPlayerTurn;
            break;
        case kSolved:
            m_fFinishClock += dt;
            // The test is strict: with steps of 0.5 the third frame reaches 1.5 and still waits,
            // and the fourth completes the game.
            if (m_fFinishClock > kFinishSeconds) {
                if (m_BackSound && sound) sound->Stop(m_BackSound.get());
                m_BackSound.reset();
                completeFlag = true;
            }
            break;
        default: break;
    }
    // The chains stand still once the game is solved, while shots already in flight go on.
    if (m_nState != kSolved) UpdateChains(dt);
    UpdateFlyingBalls(dt);
}

// ---- the gun ----

void DEdudu::AimGun(float) {
    if (!m_pGunSpt) return;
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    const bool moved = mouse.x != m_vLastMouse.x || mouse.y != m_vLastMouse.y;
    m_vLastMouse = mouse;
    // Done before the check for movement, since the loaded kind changes with each shot even while
    // the pointer rests.
    if (m_pLoadedKind && m_pGunSpt->m_nImage != m_pLoadedKind->paint) SetSpriteImage(m_pGunSpt, m_pLoadedKind->paint);
    // A resting pointer leaves the angle alone, so after the opponent's shot the gun keeps that
    // aim until the pointer moves.
    if (!moved) return;
    AimGunAt(mouse);
    const std::string& turning = m_pGunSpt->user_sound1;
    // Turning goes on over many frames; the sound is not started again while it is still playing.
    if (ISoundService* sound = GetMediaServices().sound; sound && !turning.empty() && !sound->IsPlayingName(turning))
        sound->Play(turning, false, "m_pGunSpt->m_srUserSound1.c_str()");
}

void DEdudu::AimGunAt(const engVector& screenPoint) {
    if (!m_pGunSpt) return;
    // The point is in screen coordinates, so the gun's place is moved by the field origin before
    // the two are compared. A point exactly on the gun gives atan2(0, 0) = 0, which turns it to
    // the right.
    const float angle = DeduduAimAngle(screenPoint - (m_pGunSpt->position + m_vFieldOrigin));
    // A result that is no number is dropped and the gun keeps its last good angle.
    if (std::isfinite(angle)) m_pGunSpt->m_fAngle = angle;
}

engVector DEdudu::MuzzlePoint() const {
    if (!m_pGunSpt) return {};
    // Turns the muzzle offset about the gun's own place and gives a point in field coordinates, as
    // the balls use. Callers that draw add m_vFieldOrigin themselves.
    return RotatePoint(m_pGunSpt->position, m_pGunSpt->position + m_pGunSpt->icon_position, -m_pGunSpt->m_fAngle);
}

void DEdudu::FireBall() {
    if (!m_pLoadedKind || !m_pGunSpt) return;
    PlayDataSound(m_pGunSpt->user_sound2, "m_pGunSpt->m_srUserSound2.c_str()");
    PlayDataSound(m_pGunSpt->user_sound3, "m_pGunSpt->m_srUserSound3.c_str()");
    auto ball = std::make_unique<Ball>();
    ball->kind = m_pLoadedKind;
    ball->speed = Finite(m_pGunSpt->min_length);
    const engVector muzzle = MuzzlePoint();
    ball->x = muzzle.x;
    ball->y = muzzle.y;
    const engVector d = muzzle - m_pGunSpt->position;
    const float length = d.Length();
    // The shot flies along the line from the gun's place through the muzzle. From (100, 100) to
    // (100, 60) d is (0, -40), so the direction is (0, -1) and the speed alone sets the pixels per
    // second. A zero length is kept out of the division.
    ball->direction = length > 0.0f ? engVector{d.x / length, d.y / length} : engVector{};
    // The next ball is loaded after the shot has taken its kind. Player and opponent share this
    // one loaded ball, so each shoots what the other's shot left behind.
    m_pLoadedKind = RandomShotKind();
    if (!m_pLoadedKind) m_pLoadedKind = RandomChainKind();
    m_vFlying.push_back(std::move(ball));
}

// ---- shots in flight ----

void DEdudu::ShotArea(float& left, float& top, float& right, float& bottom) const {
    // A windowPosition.x above 0 is the sign for the mini window; y is not tested.
    if (windowPosition.x > 0.0f) {
        left = windowPosition.x, top = windowPosition.y;
        right = left + words.back_fx_pos.x, bottom = top + words.back_fx_pos.y;
        return;
    }
    const TGameParams& params = GameParams();
    left = top = 0.0f;
    right = params.default_window_width > 0 ? static_cast<float>(params.default_window_width) : kDeduduDefaultWidth;
    bottom = params.default_window_height > 0 ? static_cast<float>(params.default_window_height) : kDeduduDefaultHeight;
}

void DEdudu::AfterShotResolved() {
    if (words.CheckButtonNeed) {
        // A shot that leaves after the win must not reopen the game. The branches below need no
        // such test, as they change nothing but the two resolving states.
        if (m_nState != kSolved) m_nState = kPlayerTurn;
    } else if (m_nState == kPlayerShotResolving) {
        m_nState = kOpponentChooses;
    } else if (m_nState == kOpponentShotResolving) {
        m_nState = kPlayerTurn;
    }
}

void DEdudu::UpdateFlyingBalls(float dt) {
    const float radius = Finite(words.max_time_limit);
    float left = 0, top = 0, right = 0, bottom = 0;
    ShotArea(left, top, right, bottom);
    size_t i = 0;
    while (i < m_vFlying.size()) {
        Ball& ball = *m_vFlying[i];
        ball.x += ball.direction.x * ball.speed * dt;
        ball.y += ball.direction.y * ball.speed * dt;
        // Points are taken in pairs and an odd last one is ignored: with five points k stops after
        // 1, giving the walls 0-1 and 2-3.
        for (size_t k = 0; 2 * k + 1 < words.points.size(); ++k) {
            const engVector a = PointAt(words.points, static_cast<long>(2 * k));
            const engVector b = PointAt(words.points, static_cast<long>(2 * k + 1));
            if (!SegmentHitsCircle(a, b, {ball.x, ball.y}, radius)) continue;
            engVector u = a - b;
            const float length = u.Length();
            // A wall whose two points coincide keeps u at (0, 0), and the formula below then sends
            // the ball straight back.
            if (length > 0.0f) u = {u.x / length, u.y / length};
            const engVector& v = ball.direction;
            const float dot = u.x * v.x + u.y * v.y;
            // Mirrors the direction at the wall: the part along u stays and the part across it
            // flips. With u = (1, 0) and v = (0.6, 0.8), dot is 0.6 and the result is (0.6, -0.8).
            // Swapping a and b changes nothing, as u enters twice. Both parts are computed before
            // the assignment, since v refers to the vector being replaced.
            ball.direction = {2.0f * dot * u.x - v.x, 2.0f * dot * u.y - v.y};
            // A further step along the new direction takes the ball off the wall; still within the
            // radius, it would be turned back in the next frame. The walls after this one are
            // tested from the new place.
            ball.x += ball.direction.x * ball.speed * dt;
            ball.y += ball.direction.y * ball.speed * dt;
        }
        Sprite* image = ShownSpriteImage(ball.kind);
        const float w = image ? image->width : 0.0f, h = image ? image->height : 0.0f;
        const float x = ball.x + m_vFieldOrigin.x, y = ball.y + m_vFieldOrigin.y;
        // mend: a shot of no speed is lost at once, with one log line: it would hang at the muzzle
        // for ever, and the turn it ends would never pass.
        const bool still = ball.speed == 0.0f;
        if (still) NoteBadData("the gun has no shot speed (\"min_length\"); its shots are lost at once");
        // A shot is lost when it is more than its picture's size past an edge: with left at 0 and
        // a width of 40, at x below -40. A place that is no number counts as lost too, as no
        // comparison with the edges would catch it.
        if (still || !std::isfinite(x) || !std::isfinite(y) || x + w < left || x - w > right || y + h < top ||
            y - h > bottom) {
            // This frees the ball, so the reference to it is dead from here on. The pass ends with
            // the return, and shots further down the list wait for the next frame.
            m_vFlying.erase(m_vFlying.begin() + static_cast<long>(i));
            PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
            AfterShotResolved();
            return;
        }
        bool hit = false;
        for (const std::unique_ptr<Path>& path : m_vPaths) {
            for (BallGroup& group : path->groups) {
                for (Ball& chainBall : group.balls) {
                    if (!BallsTouch(ball, chainBall)) continue;
                    // Ownership leaves the vector before the erase, so the shot lives on while
                    // InsertShotBall works with it.
                    std::unique_ptr<Ball> shot = std::move(m_vFlying[i]);
                    m_vFlying.erase(m_vFlying.begin() + static_cast<long>(i));
                    InsertShotBall(*shot, *path, group, chainBall);
                    PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
                    // The insertion may change the very lists being walked, so the three loops are
                    // left at once instead of going on with their iterators.
                    hit = true;
                    break;
                }
                if (hit) break;
            }
            if (hit) break;
        }
        // After a hit the pass starts again from the first ball.
        i = hit ? 0 : i + 1;
    }
}

// ---- the opponent ----

bool DEdudu::IsLineOfFireClear(const Ball* ball) const {
    if (!ball || !m_pGunSpt) return false;
    // The line starts at the gun's place, not at the muzzle.
    const engVector from = m_pGunSpt->position + m_vFieldOrigin;
    const engVector to{ball->x + m_vFieldOrigin.x, ball->y + m_vFieldOrigin.y};
    for (const std::unique_ptr<Path>& path : m_vPaths)
        for (const BallGroup& group : path->groups)
            for (const Ball& other : group.balls) {
                if (&other == ball || !other.kind) continue;
                // Each ball blocks with its own kind's "min_length": for a vertical line, a ball
                // 15 pixels beside it blocks at 20 but not at 10. A neighbour closer to the target
                // than its own "min_length" blocks as well.
                if (SegmentHitsCircle(from, to, {other.x + m_vFieldOrigin.x, other.y + m_vFieldOrigin.y},
                                      Finite(other.kind->min_length)))
                    return false;
            }
    return true;
}

bool DEdudu::ChooseOpponentTarget() {
    if (m_vPaths.empty()) return false;
    std::vector<const Ball*> candidates;
    for (const std::unique_ptr<Path>& path : m_vPaths)
        for (const BallGroup& group : path->groups) {
            // Starts afresh for each group, so two balls on either side of a gap never count as a
            // pair.
            const Ball* before = nullptr;
            for (const Ball& ball : group.balls) {
                // A candidate is the second of two neighbours with the loaded kind, where one more
                // ball makes three. Kinds are compared by the address of their record. In a run of
                // three such balls the second and third both qualify if the line to them is clear.
                if (before && before->kind == ball.kind && ball.kind == m_pLoadedKind && IsLineOfFireClear(&ball))
                    candidates.push_back(&ball);
                before = &ball;
            }
        }
    const Ball* target = nullptr;
    if (!candidates.empty()) {
        target = candidates[static_cast<size_t>(
            std::clamp(RandomIntRange(0, static_cast<int>(candidates.size()) - 1), 0, static_cast<int>(candidates.size()) - 1))];
    }
    // Without a candidate some random ball is aimed at, with no check of the line of fire. An
    // empty path or group uses up a try, and the limit ends the search when there are no balls at
    // all.
    for (int tries = 0; !target && tries < kOpponentTries; ++tries) {
        const Path& path = *m_vPaths[static_cast<size_t>(
            std::clamp(RandomIntRange(0, static_cast<int>(m_vPaths.size()) - 1), 0, static_cast<int>(m_vPaths.size()) - 1))];
        if (path.groups.empty()) continue;
        auto group = path.groups.begin();
        std::advance(group, std::clamp(RandomIntRange(0, static_cast<int>(path.groups.size()) - 1), 0,
                                       static_cast<int>(path.groups.size()) - 1));
        if (group->balls.empty()) continue;
        auto ball = group->balls.begin();
        std::advance(ball, std::clamp(RandomIntRange(0, static_cast<int>(group->balls.size()) - 1), 0,
                                      static_cast<int>(group->balls.size()) - 1));
        target = &*ball;
    }
    if (!target) return false;
    // Stored in screen coordinates, as AimGunAt expects.
    m_vOpponentTarget = {target->x + m_vFieldOrigin.x, target->y + m_vFieldOrigin.y};
    return true;
}

// ---- drawing ----

void DEdudu::RenderBalls() {
    const uint32_t colour = DrawColour();
    for (const std::unique_ptr<Path>& path : m_vPaths)
        for (const BallGroup& group : path->groups)
            for (const Ball& ball : group.balls)
                if (Sprite* image = ShownSpriteImage(ball.kind))
                    RenderSprite(image, ball.x + m_vFieldOrigin.x, ball.y + m_vFieldOrigin.y, 0.0f, 1.0f, 1.0f, &colour);
}

void DEdudu::RenderFlyingBalls() {
    const uint32_t colour = DrawColour();
    for (const std::unique_ptr<Ball>& ball : m_vFlying)
        if (Sprite* image = ShownSpriteImage(ball->kind))
            RenderSprite(image, ball->x + m_vFieldOrigin.x, ball->y + m_vFieldOrigin.y, 0.0f, 1.0f, 1.0f, &colour);
}

void DEdudu::RenderLoadedBall() {
    Sprite* image = ShownSpriteImage(m_pLoadedKind);
    if (!image || !m_pGunSpt || m_pGunSpt->accept_good_state) return;
    const uint32_t colour = DrawColour();
    const engVector at = MuzzlePoint() + m_vFieldOrigin;
    RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

void DEdudu::RenderGunOverlay() {
    Sprite* image = ShownSpriteImage(m_pOverlay);
    if (!image) return;
    const uint32_t colour = DrawColour();
    const engVector at = MuzzlePoint() + m_vFieldOrigin;
    // The overlay is drawn without a gun too, then unturned.
    RenderSprite(image, at.x, at.y, m_pGunSpt ? m_pGunSpt->m_fAngle : 0.0f, 1.0f, 1.0f, &colour);
}

void DEdudu::RenderBar(TSpriteStates* bar, float score) {
    Sprite* image = ShownSpriteImage(bar);
    if (!image) return;
    // mend: a "max_count" of 0 gives the bar no share (0 %), and a share is held to 0 to 100 %: the
    // share as written would be no number (0 / 0) or an infinite one, and the clipping rectangle
    // made of it no size the drawing can take.
    float p = words.max_count != 0 ? score * 100.0f / static_cast<float>(words.max_count) : 0.0f;
    p = std::isfinite(p) ? std::clamp(p, 0.0f, 100.0f) : 0.0f;
    const engVector at = bar->position + m_vFieldOrigin;
    const float w = image->width, h = image->height;
    if (words.hide_hint) {
        // An empty bar still shows one percent of its width in this direction.
        if (p <= 0.0f) p = 1.0f;
        SetClipRect(at, {w * p / 100.0f, h});
    } else {
        // The clip keeps the lower part: at a height of 200 and 25 percent it starts 150 below the
        // top and is 50 high.
        SetClipRect({at.x, at.y + h - h * p / 100.0f}, {w, h * p / 100.0f});
    }
    const uint32_t colour = DrawColour();
    RenderSprite(image, at.x, at.y, bar->m_fAngle, 1.0f, 1.0f, &colour);
    // Left in place, the clip would cut whatever is drawn next.
    ResetClipping();
}

void DEdudu::RenderDefaultOrder() {
    const uint32_t colour = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The kinds' records just lend their pictures to the balls, and the overlay waits until
        // after the loop.
        if (sprite.mutex == kOverlayMutex || sprite.mutex == kChainKindMutex || sprite.mutex == kShotKindMutex) continue;
        if (sprite.mutex == kGunMutex) {
            // Drawn just before the gun, so shots and chains lie beneath it. Without a gun record
            // this order draws neither.
            RenderFlyingBalls();
            RenderBalls();
        }
        Sprite* image = ShownSpriteImage(&sprite);
        if ((sprite.mutex == kPlayerBarMutex || sprite.mutex == kOpponentBarMutex) && image) {
            RenderBar(&sprite, sprite.mutex == kPlayerBarMutex ? m_fPlayerScore : m_fOpponentScore);
            continue;
        }
        if (image) {
            const engVector at = sprite.position + m_vFieldOrigin;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        // Repeated after each sprite that reaches this line, so the loaded ball stays above those
        // drawn so far; bars leave by the continue before it.
        RenderLoadedBall();
    }
    RenderGunOverlay();
}

void DEdudu::RenderInOrder() {
    const uint32_t colour = DrawColour();
    for (const std::string& entry : words.random_objects) {
        // Later entries cover earlier ones, and what the list does not name is not drawn. A text
        // without leading digits counts as 0 and draws the chains.
        switch (const int n = DeduduLeadingNumber(entry)) {
            case 0: RenderBalls(); break;
            case 1:
                if (Sprite* image = ShownSpriteImage(m_pGunSpt)) {
                    const engVector at = m_pGunSpt->position + m_vFieldOrigin;
                    RenderSprite(image, at.x, at.y, m_pGunSpt->m_fAngle, 1.0f, 1.0f, &colour);
                }
                break;
            case 2: RenderGunOverlay(); break;
            case 3: RenderLoadedBall(); break;
            case 4: RenderFlyingBalls(); break;
            case 5: RenderBar(m_pPlayerBar, m_fPlayerScore); break;
            case 6: RenderBar(m_pOpponentBar, m_fOpponentScore); break;
            default: {
                // The sprite is drawn whole at its own place, so 100 shows the player's bar uncut,
                // where 5 cuts it to the score.
                TSpriteStates* sprite = FindSpriteByMutex(n);
                if (Sprite* image = ShownSpriteImage(sprite)) {
                    const engVector at = sprite->position + m_vFieldOrigin;
                    RenderSprite(image, at.x, at.y, sprite->m_fAngle, 1.0f, 1.0f, &colour);
                }
                break;
            }
        }
    }
}

void DEdudu::RenderScoreText(BitmapFont* font) {
    if (!font) return;
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 are enough. The
    // cast drops the fraction: 12.9 is shown as 12.
    wchar_t text[16];
    std::swprintf(text, sizeof text / sizeof text[0], L"%d", static_cast<int>(m_fPlayerScore));
    // The font object is not the game's own, so its colour is put back after the text.
    const uint32_t previous = font->GetDrawColor();
    font->SetDrawColor(DrawColour());
    const engVector at = words.arroy_pos + m_vFieldOrigin;
    font->RenderText(std::wstring_view(text), at.x, at.y, 0.0f);
    font->SetDrawColor(previous);
}

void DEdudu::Render() {
    if (words.random_objects.empty()) RenderDefaultOrder();
    else RenderInOrder();
    // Written last, so the score lies above the picture in both orders.
    RenderScoreText(m_pScoreFont);
}

// The empty state text: the game stores no progress.
std::optional<std::string> DEdudu::SaveState() { return SaveEmptyState(); }
