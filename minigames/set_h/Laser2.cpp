#include "minigames/set_h/Laser2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "core/RotatedSpriteOverlap.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Bezier.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kLaser2Pi = 3.1415927f;
constexpr float kLaser2Degrees = 57.295776f;
constexpr int kLaser2LeftButton = 1;
constexpr float kLaser2NoHit = 999999.0f;
// The bend of a curved mirror at its ends, in degrees.
constexpr float kLaser2CurveDegrees = 90.0f;

float Laser2Radians(float degrees) { return degrees * kLaser2Pi / 180.0f; }
float Laser2Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

Sprite* Laser2FirstImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

size_t Laser2ImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }

void Laser2Rewind(IMoviePlayer* movie) {
    if (!movie) return;
    movie->Reset(false);
    movie->Update(0.0f);
}

void Laser2Destroy(IMoviePlayer*& movie) {
    if (movie) GetMovieManager().DestroyMovie(movie);
    movie = nullptr;
}

IMoviePlayer* Laser2Make(const std::string& name) {
    return name.empty() ? nullptr : GetMovieManager().CreateMovie(name);
}
}  // namespace

CLaser_2::~CLaser_2() {
    Laser2Destroy(m_pFireMovie);
    Laser2Destroy(m_pWinMovie);
    DestroyTargetMovies();
    GetBezierManager().Reset();
    SetHintButtonState(0);
}

bool CLaser_2::Init() { return TemplateGameInit(*this); }

bool CLaser_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CLaser_2::DestroyTargetMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        Laser2Destroy(sprite.m_pMovie);
        Laser2Destroy(sprite.m_pMovie2);
    }
}

void CLaser_2::PlaceAtFirstAngles() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        sprite.m_fAngle = Laser2Radians(static_cast<float>(sprite.first_angle));
}

// ---- set-up ----

bool CLaser_2::InitFromDescription(const std::string& fileName) {
    // The sprites are read anew: their players go first and nothing may point into the old list.
    DestroyTargetMovies();
    m_pHoverSprite = m_pRotationSpt = nullptr;
    m_SkipMirrors.clear();
    m_bSkipStarted = false;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Sources.clear();
    GetBezierManager().Reset();
    if (!m_pFireMovie) m_pFireMovie = Laser2Make(words.fire_anim);
    Laser2Rewind(m_pFireMovie);
    if (!m_pWinMovie) m_pWinMovie = Laser2Make(words.gun_anim);
    if (m_pWinMovie) m_pWinMovie->Reset(false);
    PlaceAtFirstAngles();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kTargetMutex) {
            sprite.m_pMovie = Laser2Make(sprite.movie);
            sprite.m_pMovie2 = Laser2Make(sprite.movie2);
        }
        if (SwitchOn(words.back_translate_5) && !sprite.Points.empty()) GetBezierManager().AddBezier(sprite.Points);
        Laser2Rewind(sprite.m_pMovie);
        Laser2Rewind(sprite.m_pMovie2);
        if (sprite.mutex == kSourceMutex) m_Sources.push_back(&sprite);
    }
    TraceBeams();
    m_sMirrorPath.clear();
    m_iState = kPlaying;
    StampGate();
    return read;
}

void CLaser_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    PlaceAtFirstAngles();
    m_sMirrorPath.clear();
    m_iLitCount = 0;
    m_iState = kPlaying;
    // A mend: the reset also lets go of the mirror in hand (a save would write its target angle, a
    // stale one or 0, for its angle) and makes the skip ready again (a skip after a reset in the
    // middle of the skip's own motion would do nothing and report that the game ends by itself,
    // and it would never end).
    m_pRotationSpt = nullptr;
    m_SkipMirrors.clear();
    m_bSkipStarted = false;
}

// ---- geometry ----

bool CLaser_2::GetMirrorLine(const TSpriteStates& sprite, engVector& p1, engVector& p2, engVector& normal) const {
    if (sprite.mutex != kMirrorMutex) return false;
    const Sprite* image = Laser2FirstImage(sprite);
    const engVector hot = image ? engVector{image->hotX, image->hotY} : engVector{};
    const float a = sprite.m_fAngle;
    const engVector at = sprite.position + m_vFieldOrigin;
    p1 = RotatePoint(hot, sprite.need_position, -a) - hot + at;
    p2 = RotatePoint(hot, sprite.need_position2, -a) - hot + at;
    engVector s{Laser2Sign(sprite.particle_fx_delta.x), Laser2Sign(sprite.particle_fx_delta.y)};
    if (s.x == 0.0f && s.y == 0.0f) s = {-1.0f, -1.0f};
    normal = RotatePoint({0.0f, 0.0f}, s, -a);
    return true;
}

bool CLaser_2::IntersectBorder(const BeamSegment& segment, engVector& hit) const {
    const engVector tl = words.arroy_pos;
    const engVector br = words.arroy_pos + words.dynamic_border_local_position;
    const engVector tr{br.x, tl.y}, bl{tl.x, br.y};
    const engVector edges[4][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};
    for (const auto& edge : edges)
        if (SegmentIntersection(segment.start, segment.end, edge[0], edge[1], hit)) return true;
    return false;
}

TSpriteStates* CLaser_2::FindSpriteUnderMouse(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == kDecorMutex || sprite.mutex == kSourceMutex || !sprite.m_pMaskSprite) continue;
        const engVector turned = RotatePoint(sprite.position, point - m_vFieldOrigin, sprite.m_fAngle);
        if (PictureHit(sprite.m_pMaskSprite, sprite.position, turned)) return &sprite;
    }
    return nullptr;
}

// ---- tracing ----

void CLaser_2::TraceBeams() {
    m_BeamPaths.clear();
    m_sMirrorPath.clear();
    const std::vector<TSpriteStates*> sources = m_Sources;
    for (TSpriteStates* source : sources) {
        const float a = source->m_fAngle;
        BeamSegment first;
        first.start = source->position;
        first.end = first.start + engVector{std::cos(a), -std::sin(a)}.Normalize() * kBeamLength;
        first.angle = a + kLaser2Pi;
        first.from = GetSpriteById(source->parent);
        first.colour = source->paint;
        int depth = 0;
        std::vector<BeamSegment> list;
        TraceSegment(first, depth, list);
        m_BeamPaths.push_back(std::move(list));
    }
}

void CLaser_2::TraceSegment(BeamSegment segment, int& depth, std::vector<BeamSegment>& list) {
    // Each reflection is traced in this loop: the depth counter bounds it.
    for (;;) {
        if (++depth > kTracedPieces) {
            list.push_back(segment);
            return;
        }
        const engVector a = segment.start, b = segment.end;
        const bool oneSided = SwitchOn(words.back_counter_check_spt3);
        float best = kLaser2NoHit;
        bool hit = false, reflects = false;
        engVector hitPoint, normal, q1, q2;
        TSpriteStates* hitMirror = nullptr;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.mutex == kTargetMutex && !oneSided) {
                const engVector centre = sprite.position + sprite.need_position2 + m_vFieldOrigin;
                const float distance = (a - sprite.position).Length();
                if (SegmentHitsCircle(a, b, centre, static_cast<float>(sprite.paint)) && distance < best) {
                    hit = true;
                    reflects = false;
                    hitMirror = nullptr;
                    hitPoint = sprite.position;
                    best = distance;
                }
                continue;
            }
            engVector p1, p2, n, x;
            if (&sprite == segment.from || !GetMirrorLine(sprite, p1, p2, n)) continue;
            if (!SegmentIntersection(a, b, p1, p2, x) || (x - a).Length() >= best) continue;
            best = (x - a).Length();
            hit = true;
            hitMirror = &sprite;
            hitPoint = x;
            normal = n;
            q1 = p1;
            q2 = p2;
            reflects = sprite.paint == 0 || sprite.paint == segment.colour;
            if (reflects && oneSided && ((b - a) + n * 10.0f).Length() > (b - a).Length()) reflects = false;
        }
        if (hitMirror) m_sMirrorPath += static_cast<char>(hitMirror->id & 0xFF);
        if (!hit && words.arroy_pos.x != 0.0f && IntersectBorder(segment, hitPoint)) hit = true;
        if (!hit) {
            list.push_back(segment);
            return;
        }
        engVector u = b - a;
        segment.end = hitPoint;
        list.push_back(segment);
        if (!reflects) return;
        u = Vector2Normalize(u);
        engVector r = Vector2Normalize(u - normal * (2.0f * u.Dot(normal)));
        if (SwitchOn(words.back_translate_4)) {
            const float length = (q1 - q2).Length();
            const float k = length / 2.0f - (hitPoint - q2).Length();
            if (length > 0.0f) r = RotateVector(r, Laser2Radians(k / length * kLaser2CurveDegrees), 0.001f, false);
        }
        BeamSegment next;
        next.start = hitPoint;
        next.end = hitPoint + r * kBeamLength;
        next.angle = DirectedAngle({-1.0f, 0.0f}, r);
        next.from = hitMirror;
        next.colour = segment.colour;
        segment = next;
    }
}

bool CLaser_2::CheckTargets() {
    std::vector<TSpriteStates*> targets;
    std::set<const TSpriteStates*> litBefore;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTargetMutex) continue;
        targets.push_back(&sprite);
        if (sprite.m_nImage == 2) litBefore.insert(&sprite);
    }
    const bool pixelTest = SwitchOn(words.back_counter_check_spt5);
    std::set<const TSpriteStates*> hitSet;
    for (size_t i = 0; i < m_BeamPaths.size() && i < m_Sources.size(); ++i) {
        Sprite* beam = Laser2FirstImage(*m_Sources[i]);
        for (const BeamSegment& segment : m_BeamPaths[i]) {
            for (TSpriteStates* target : targets) {
                if (target == segment.from || target->need_state != segment.colour) continue;
                const bool struck =
                    pixelTest ? TestRotatedSpritesOverlap(beam, segment.start, Laser2FirstImage(*target), target->position, 0,
                                                          false, kLaser2Pi - segment.angle, target->m_fAngle, {}, {})
                              : SegmentHitsCircle(segment.start, segment.end,
                                                  target->position + target->need_position2 + m_vFieldOrigin,
                                                  static_cast<float>(target->paint)) != 0;
                if (!struck) continue;
                if (target->m_nImage != 2) {
                    if (Laser2ImageCount(*target) >= 3) SetSpriteImage(target, 2);
                    PlayDataSound(target->press_sound, "pToken.m_srPressSound.c_str()");
                }
                hitSet.insert(target);
            }
        }
    }
    for (TSpriteStates* target : targets)
        if (litBefore.count(target) && !hitSet.count(target) && Laser2ImageCount(*target) >= 2) SetSpriteImage(target, 1);
    const int lit = static_cast<int>(hitSet.size());
    if (m_iLitCount < lit && m_iState == kPlaying) KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (m_iState == kPlaying) m_iLitCount = lit;
    if (!words.blink_mg_objects_particle) return lit == static_cast<int>(targets.size());
    if (static_cast<size_t>(lit) != words.ints.size()) return false;
    size_t k = 0;
    for (TSpriteStates* target : targets)
        if (hitSet.count(target) && target->id != words.ints[k++]) return false;
    return true;
}

// ---- the frame ----

void CLaser_2::Update(float dt) {
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        engVector mouse;
        GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
        // The waits of the solved states and a slide without a path end the update there.
        if (!StepPointer(mouse, dt)) return;
    }
    TraceBeams();
    StepMirrorPathSound();
    if (CheckTargets() && m_iState != kSliding && m_iState != kStepping && m_iState != kSolvedWait &&
        m_iState != kSolved) {
        // A mend (also in Skip and LoadState): the end of a drag lets go of the mirror, else a save
        // would write its target angle, which a drag never sets.
        m_pRotationSpt = nullptr;
        m_iState = kSolvedWait;
        m_fSolveDelay = kSolveDelay;
    }
    StepHintButton();
}

bool CLaser_2::StepPointer(const engVector& mouse, float dt) {
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(kLaser2LeftButton);
    const bool pressed = host.KeyWentDown(kLaser2LeftButton);
    TSpriteStates* hovered = FindSpriteUnderMouse(mouse);
    if (hovered && hovered->mutex != kTargetMutex) {
        SetCursorFromSprite(hovered);
        if (hovered->m_nImage < 2) SetSpriteImage(hovered, 2);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = hovered;
    UpdateMovies(dt);
    switch (m_iState) {
        case kPlaying:
            if (hovered) StepPlaying(hovered, mouse, held, pressed);
            break;
        case kDragging: StepDrag(mouse, held); break;
        case kSliding: return StepSlide(mouse, held);
        case kStepping: StepTurn(); break;
        case kSolvedWait:
            if (!m_pWinMovie) {
                m_fSolveDelay -= dt;
                if (m_fSolveDelay > 0.0f) return false;
            }
            m_iState = kSolved;
            break;
        case kSolved:
            if (m_pWinMovie && !m_pWinMovie->IsFinished()) {
                m_pWinMovie->Update(dt);
                return false;
            }
            completeFlag = true;
            break;
        case kSkipping: StepSkip(dt); break;
        default: break;
    }
    return true;
}

void CLaser_2::StepPlaying(TSpriteStates* hovered, const engVector& mouse, bool held, bool pressed) {
    const bool mirror = hovered->mutex == kMirrorMutex;
    if (SwitchOn(words.back_translate_5) && pressed && mirror) {
        PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pRotationSpt = hovered;
        m_vLastMouse = mouse;
        m_iState = kSliding;
        return;
    }
    if (SwitchOn(words.back_translate_2)) {
        if (!pressed || !mirror) return;
        PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pRotationSpt = hovered;
        hovered->m_fTargetAngle = hovered->m_fAngle + Laser2Radians(Finite(words.arroy_rotation));
        m_iState = kStepping;
        return;
    }
    if (!held) return;
    if (mirror) {
        PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pRotationSpt = hovered;
        m_vGrab = mouse - hovered->position - m_vFieldOrigin;
        m_fGrabAngle = hovered->m_fAngle;
        m_iState = kDragging;
        return;
    }
    if (hovered->mutex != kButtonMutex) return;
    KeepDataSoundPlaying(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    TSpriteStates* turned = GetSpriteById(hovered->brush);
    if (!turned) return;
    const float step = Laser2Radians(Finite(hovered->speed));
    const float b = turned->m_fAngle + (hovered->accept_good_state ? step : -step);
    const float degrees = b * kLaser2Degrees;
    if (turned->min_height < degrees && degrees < turned->max_height) turned->m_fAngle = b;
}

void CLaser_2::StepDrag(const engVector& mouse, bool held) {
    TSpriteStates* mirror = m_pRotationSpt;
    if (!mirror) {
        m_iState = kPlaying;
        return;
    }
    if (!held) {
        PlayDataSound(mirror->user_sound1, "m_pRotationSpt->m_srUserSound1.c_str()");
        m_pRotationSpt = nullptr;
        m_iState = kPlaying;
        return;
    }
    const engVector v = mouse - mirror->position - m_vFieldOrigin;
    float angle = m_fGrabAngle - DirectedAngle(m_vGrab, v);
    WrapAngle(angle);
    float d = Laser2Radians(angle * kLaser2Degrees + static_cast<float>(mirror->angles));
    WrapAngle(d);
    d *= kLaser2Degrees;
    if (d > mirror->max_height) angle -= Laser2Radians(d - mirror->max_height);
    if (d < mirror->min_height) angle += Laser2Radians(mirror->min_height - d);
    mirror->m_fAngle = angle;
}

void CLaser_2::SlideAlongPath(TSpriteStates& sprite, float dy) {
    const std::vector<engVector>& points = sprite.Points;
    if (points.size() < 2 || points.size() > kMostPathPoints) {
        NoteBadData("a slide path of fewer than 2 or more than 60 points does not move");
        return;
    }
    const float height = points.back().y - points.front().y;
    if (height == 0.0f || !std::isfinite(height)) {
        NoteBadData("a slide path whose ends have the same y does not move");
        return;
    }
    // A negative "speed" moves the sprite against the pointer, as the step says.
    const float step = std::min(std::fabs(dy) / height, Finite(sprite.speed));
    float t = Finite(sprite.velocity_angle) + (dy > 0.0f ? step : -step);
    t = std::clamp(t, 0.0f, 1.0f);
    sprite.velocity_angle = t;
    sprite.position = EvaluateBezier(points, &t) - m_vFieldOrigin;
}

bool CLaser_2::StepSlide(const engVector& mouse, bool held) {
    TSpriteStates* mirror = m_pRotationSpt;
    if (!mirror || mirror->Points.size() < 3) {
        // A mend: the mirror is let go of too (a save would write its target angle, a stale one or
        // 0, for its angle).
        m_pRotationSpt = nullptr;
        m_iState = kPlaying;
        return false;
    }
    if (!held) {
        m_pRotationSpt = nullptr;
        m_iState = kPlaying;
        return true;
    }
    if (mouse.x != m_vLastMouse.x || mouse.y != m_vLastMouse.y) {
        const float dy = mouse.y - m_vLastMouse.y;
        SlideAlongPath(*mirror, dy);
        for (const int id : mirror->vector_int)
            if (TSpriteStates* along = GetSpriteById(id)) SlideAlongPath(*along, dy);
    }
    m_vLastMouse = mouse;
    return true;
}

void CLaser_2::StepTurn() {
    TSpriteStates* mirror = m_pRotationSpt;
    if (!mirror) {
        m_iState = kPlaying;
        return;
    }
    const float speed = SpeedOf(words.divide_min_lim);
    // (D): a step turn of no speed would never end; it lands at once.
    if (speed == 0.0f)
        GlideTowards(mirror->m_fAngle, mirror->m_fTargetAngle, 0.0f, 0.0f, "divide_min_lim");
    else if (ApproachAngle(mirror->m_fAngle, mirror->m_fTargetAngle, speed))
        return;
    WrapAngle(mirror->m_fAngle);
    m_pRotationSpt = nullptr;
    m_iState = kPlaying;
}

void CLaser_2::StepSkip(float dt) {
    bool moving = false;
    // The turning speed is handed on as dt x "divide_max_lim" to a turn that multiplies by the frame
    // time again.
    const float turnRate = SpeedOf(Finite(words.divide_max_lim));
    for (TSpriteStates* mirror : m_SkipMirrors) {
        const float target = Laser2Radians(Finite(mirror->velocity_angle));
        // (D): no turning speed or no glide speed lands the mirror at once.
        if (turnRate == 0.0f)
            GlideTowards(mirror->m_fAngle, target, 0.0f, 0.0f, "divide_max_lim");
        else if (ApproachAngle(mirror->m_fAngle, target, TimesFrame(turnRate, dt)))
            moving = true;
        if (!MoveTowardsOrLand(mirror->position, mirror->icon_position, mirror->speed, dt, "speed")) moving = true;
    }
    if (!moving) m_iState = kSolvedWait;
}

void CLaser_2::StepMirrorPathSound() {
    if (words.sound_win.empty()) return;
    const bool beginning = m_sMirrorPath.size() <= m_sPrevMirrorPath.size() &&
                           m_sPrevMirrorPath.compare(0, m_sMirrorPath.size(), m_sMirrorPath) == 0;
    if (!beginning) PlayDataSoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    m_sPrevMirrorPath = m_sMirrorPath;
}

void CLaser_2::UpdateMovies(float dt) {
    if (m_pFireMovie) m_pFireMovie->Update(dt);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        for (IMoviePlayer* movie : {sprite.m_pMovie, sprite.m_pMovie2}) {
            if (!movie) continue;
            movie->Update(dt);
            if (movie->IsFinished()) Laser2Rewind(movie);
        }
    }
}

// ---- skip ----

bool CLaser_2::Skip() {
    if (m_bSkipStarted) return false;
    m_bSkipStarted = true;
    m_SkipMirrors.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kMirrorMutex || sprite.velocity_angle == 0.0f) continue;
        if (sprite.icon_position.x == 0.0f && sprite.icon_position.y == 0.0f) sprite.icon_position = sprite.position;
        m_SkipMirrors.push_back(&sprite);
    }
    std::stable_sort(m_SkipMirrors.begin(), m_SkipMirrors.end(),
                     [](const TSpriteStates* a, const TSpriteStates* b) { return a->id < b->id; });
    m_pRotationSpt = nullptr;
    m_iState = words.show_skip ? kSkipping : kSolvedWait;
    return false;
}

// ---- drawing ----

void CLaser_2::Render() {}

void CLaser_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    const uint32_t colour = DrawColour();
    if (m_pFireMovie && !m_pFireMovie->IsFinished()) m_pFireMovie->RenderAt(words.fire_position, nullptr);
    const auto draw = [&](const TSpriteStates& sprite) {
        const engVector at = sprite.position + m_vFieldOrigin;
        if (Sprite* image = Laser2FirstImage(sprite)) RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kDecorMutex && !sprite.render_up) draw(sprite);
    if (SwitchOn(words.back_translate_1)) DrawBeams();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kDecorMutex || sprite.mutex == kSourceMutex) continue;
        draw(sprite);
        if (words.CheckButtonNeed) DrawSpriteOverlay(sprite);
    }
    RenderTargetMovies();
    if (!SwitchOn(words.back_translate_1)) DrawBeams();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.render_up) draw(sprite);
    if (m_iState == kSolved && m_pWinMovie && !m_pWinMovie->IsFinished()) m_pWinMovie->RenderAt(words.gun_delta_pos, nullptr);
    if (!words.CheckButtonNeed) return;
    for (const std::vector<BeamSegment>& path : m_BeamPaths)
        for (const BeamSegment& s : path) RenderThickLine(s.start.x, s.start.y, s.end.x, s.end.y, 0xFFFFFFFFu, 0.0f, 0.0f);
}

void CLaser_2::DrawBeams() {
    const uint32_t colour = DrawColour();
    for (size_t i = 0; i < m_BeamPaths.size() && i < m_Sources.size(); ++i) {
        Sprite* beam = Laser2FirstImage(*m_Sources[i]);
        if (!beam || beam->GetWidth() <= 0.0f) continue;
        for (const BeamSegment& s : m_BeamPaths[i]) {
            const float stretch = Finite(words.step) * (s.end - s.start).Length() / beam->GetWidth();
            RenderSprite(beam, s.start.x, s.start.y, kLaser2Pi - s.angle, stretch, 1.0f, &colour);
        }
    }
}

void CLaser_2::RenderTargetMovies() {
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTargetMutex) continue;
        IMoviePlayer* movie = sprite.m_nImage <= 1 ? sprite.m_pMovie : sprite.m_pMovie2;
        if (!movie || movie->IsFinished()) continue;
        // Its place plus its parent's absolute place, when it has a parent.
        const engVector at = AbsolutePosition(words.Sprites_Desc_States, sprite);
        movie->SetAlpha(alpha);
        movie->RenderAt(at, nullptr);
    }
}

void CLaser_2::DrawSpriteOverlay(const TSpriteStates& sprite) {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    const engVector at = sprite.position + m_vFieldOrigin;
    if (font) {
        char line[64];
        const double degrees = static_cast<double>(sprite.m_fAngle) * kLaser2Degrees;
        std::snprintf(line, sizeof line, "angle: %f", std::isfinite(degrees) && std::fabs(degrees) < 1e9 ? degrees : 0.0);
        font->Render(at.x, at.y, 0, std::string_view(line));
    }
    engVector p1, p2, n;
    if (GetMirrorLine(sprite, p1, p2, n)) {
        RenderThickLine(p1.x, p1.y, p2.x, p2.y, 0xFFFFFFFFu, 0.0f, 0.0f);
        RenderFilledCircle(at.x, at.y, Finite(words.max_time_limit), 0xFFFFFFFFu, 10);
        const engVector middle = (p1 + p2) * 0.5f;
        const engVector tip = middle + n * 10.0f;
        RenderThickLine(middle.x, middle.y, tip.x, tip.y, 0xFFFFFFFFu, 0.0f, 0.0f);
    } else if (sprite.mutex == kTargetMutex) {
        RenderFilledCircle(at.x, at.y, static_cast<float>(sprite.paint), 0xFFFFFFFFu, 10);
    }
}

// ---- state ----

std::optional<std::string> CLaser_2::SaveState() {
    // The mirror in hand is written at its target angle: the one its last click step set, 0 when
    // it never stepped (a drag sets none).
    if (!m_pRotationSpt) return SaveSpriteAngles(words.Sprites_Desc_States);
    const float angle = m_pRotationSpt->m_fAngle;
    m_pRotationSpt->m_fAngle = m_pRotationSpt->m_fTargetAngle;
    std::string text = SaveSpriteAngles(words.Sprites_Desc_States);
    m_pRotationSpt->m_fAngle = angle;
    return text;
}

bool CLaser_2::LoadState(const char* text) {
    if (!LoadSpriteAngles(text, words.Sprites_Desc_States)) return false;
    m_pRotationSpt = nullptr;
    return true;
}
