/*
 * Moves sliders on a straight axis or along a cubic curve and passes each move on, reversed, to
 * the linked sliders. Update turns a press into a vertical or horizontal drag, and Release either
 * returns to waiting or starts the finish; Skip enters the same machine at kSolving. One
 * "vertical" flag picks the coordinate the drag code reads and writes. A curve slider's place is
 * its parameter t, found by Reset and advanced by DragOnCurve, with the position computed from it.
 * The drag and hover pointers point into words.Sprites_Desc_States and are cleared when that list
 * is read.
 */
#include "minigames/set_i/LinkedHeightSliders.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/text/Localization.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "player/ProfileManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kSlidersHintOff = 0;
constexpr int kSlidersLeftButton = 1;
constexpr float kSlidersNoBest = 1000000.0f;

float SlidersDistance(const engVector& a, const engVector& b) {
    const engVector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Returns a reference so that a drag can write the chosen coordinate in place; the const overload
// only reads it.
float& SlidersAxis(engVector& v, bool vertical) { return vertical ? v.y : v.x; }
float SlidersAxis(const engVector& v, bool vertical) { return vertical ? v.y : v.x; }
}  // namespace

CHeightControl2::~CHeightControl2() {
    // An emitter id of -1 means none was created.
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nFinishParticle >= 0)
        particles->DestroyEmitter(m_nFinishParticle);
    StopMoveSound();
    SetHintButtonState(kSlidersHintOff);
}

bool CHeightControl2::Init() { return TemplateGameInit(*this); }

bool CHeightControl2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

float& CHeightControl2::CurveT(TSpriteStates& s) { return s.m_fSpare; }

// The comparison is strict: a slider 3 across and 4 down from its target is 5 away and not placed
// with a "min_length" of 5. With 0 it is not placed even on the target itself.
bool CHeightControl2::Placed(const TSpriteStates& s) { return SlidersDistance(s.position, s.need_position) < s.min_length; }

// ---- set-up ----

bool CHeightControl2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pDragObject = m_pHoverSprite = nullptr;
    IParticleService* particles = GetMediaServices().particles;
    // The id outlives a second read of the description, and the test for a negative id keeps that
    // read from creating another emitter.
    if (particles && m_nFinishParticle < 0 && !words.fire_anim.empty())
        m_nFinishParticle = particles->CreateEmitter(words.fire_anim);
    m_pTextFont = words.words.empty() ? nullptr : SetMiniGame::LocationFont(words.words);
    if (words.step == 0.0f) words.step = 1.0f;
    // Must come before Reset below, which copies the start position back into the position.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_vStartPosition = sprite.position;
    StampGate();
    Reset();
    return read;
}

void CHeightControl2::Reset() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
        if (!OnCurve(sprite)) continue;
        // Finds the curve parameter nearest the start position among 101 samples. On an evenly
        // spaced straight curve from y 0 to 300, a slider at 76 gets t = 0.25 (y 75) rather than
        // 0.26 (y 78). On a tie the lower t wins. The slider itself stays at its start position
        // until a drag moves it.
        float best = kSlidersNoBest;
        for (int step = 0; step <= 100; ++step) {
            const float t = static_cast<float>(step) / 100.0f;
            const float distance = SlidersDistance(EvaluateBezier(sprite.Points, &t), sprite.position);
            if (distance < best) {
                best = distance;
                CurveT(sprite) = t;
            }
        }
    }
    // An indicator shows the band of its slider's height.
    for (TSpriteStates& sprite : sprites)
        if (sprite.id != 0)
            for (const TSpriteStates& slider : sprites)
                if (slider.mutex == sprite.id) {
                    // This runs in a second loop, after all positions are restored, so that the
                    // band is taken from the start height wherever the slider stands in the list.
                    UpdateIndicator(slider);
                    break;
                }
    m_nGameState = kWaiting;
    m_pHoverSprite = m_pDragObject = nullptr;
    StopMoveSound();
}

// ---- rules ----

bool CHeightControl2::CheckAllPlaced() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        const bool placed = Placed(sprite);
        SetSpriteImage(&sprite, placed ? kLookPlaced : kLookNormal);
        // The loop does not stop at the first slider out of place, because each one still needs
        // its look set. With no sliders the answer is true.
        all = all && placed;
    }
    return all;
}

void CHeightControl2::UpdateIndicator(const TSpriteStates& slider) {
    TSpriteStates* indicator = GetSpriteById(slider.mutex);
    if (!indicator) return;
    const std::vector<engVector>& bands = indicator->Points;
    // Band limits must rise from point to point. With y values 0, 100 and 200, a height of 150
    // lies in band 1 and gives look 4. A height exactly on a limit, or outside them all, matches
    // no band and leaves the look as it was. Writing i + 1 keeps an empty list from wrapping below
    // zero.
    for (size_t i = 0; i + 1 < bands.size(); ++i)
        if (bands[i].y < slider.position.y && slider.position.y < bands[i + 1].y)
            SetSpriteImage(indicator, static_cast<int>(i) + 3);
}

void CHeightControl2::StopMoveSound() {
    if (m_MoveSoundChannel)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_MoveSoundChannel.get());
    // DragOnCurve takes an empty handle to mean that no sound runs, so the handle is dropped here
    // even without a sound service.
    m_MoveSoundChannel.reset();
}

void CHeightControl2::LinkedLook(TSpriteStates& linked) {
    // Placed outranks highlighted, which outranks normal. The flag was stored by HighlightLinks,
    // so a slider pushed by its neighbour keeps its highlight on the way.
    SetSpriteImage(&linked, Placed(linked) ? kLookPlaced : linked.active_factor ? kLookOver : kLookNormal);
}

void CHeightControl2::HighlightLinks(TSpriteStates& slider, bool on) {
    for (int mutex : slider.vector_int) {
        // A "mutex" of 0 marks a sprite that is no slider, so it is not looked up.
        TSpriteStates* linked = mutex != 0 ? FindSpriteByMutex(mutex) : nullptr;
        if (!linked) continue;
        // The flag is stored even for a placed slider, whose look stays; if it is later pushed off
        // its target, LinkedLook can show the highlight.
        linked->active_factor = on;
        if (!Placed(*linked)) SetSpriteImage(linked, on ? kLookOver : kLookNormal);
    }
}

// ---- the frame ----

void CHeightControl2::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector cursor;
        host.PointerPosition(&cursor.x, &cursor.y);
        TSpriteStates* hovered = PickSpriteAt(cursor);
        SetCursorFromSprite(hovered);
        StepHover(hovered);
        switch (m_nGameState) {
            case kWaiting:
                if (hovered && host.KeyWentDown(kSlidersLeftButton)) {
                    SetSpriteImage(hovered, kLookDragged);
                    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                    m_nGameState = kPressed;
                    m_pDragObject = hovered;
                    // Remembers where on the slider the cursor took hold, so that it does not
                    // jump. Grabbed at 110 while standing at 100, the offset is 10, and a cursor
                    // at 130 puts it at 120.
                    m_vGrabOffset = cursor - hovered->position;
                    m_vLastCurveMouse = cursor;
                }
                break;
            // Lasts one frame: the direction is chosen here, and the slider first moves in the
            // next frame.
            case kPressed: m_nGameState = words.type_no_demo ? kHorizontal : kVertical; break;
            case kVertical:
            case kHorizontal:
                if (!m_pDragObject) {
                    m_nGameState = kWaiting;
                    break;
                }
                // The drag comes before the release check, so the cursor's last move still counts
                // when Release judges the places.
                Drag(cursor, m_nGameState == kVertical);
                if (host.KeyWentUp(kSlidersLeftButton)) Release(m_nGameState == kVertical);
                break;
            case kSolving:
                if (!StepSkip(dt)) m_nGameState = kFinishing;
                break;
            case kFinishing: {
                IParticleService* particles = GetMediaServices().particles;
                // With no effect to wait for, the game completes at once.
                if (!particles || m_nFinishParticle < 0) {
                    completeFlag = true;
                    break;
                }
                m_fFinishTimer += dt;
                if (m_fFinishTimer < words.pause_time) particles->UpdateEmitter(m_nFinishParticle, dt);
                else completeFlag = true;
                break;
            }
            default: break;
        }
        // Set after the switch, because DragStraight needs the previous frame's cursor to measure
        // the move it passes on.
        m_vLastMouse = cursor;
    }
    StepHintButton();
}

void CHeightControl2::StepHover(TSpriteStates* hovered) {
    if (m_nGameState != kPressed && hovered && hovered->mutex != 0) {
        // The looks are compared by number: normal is below hovered, hovered below dragged,
        // dragged below placed. Hovering therefore lifts only a slider below the hovered look, and
        // leaving it below resets only normal or hovered ones, so a dragged or placed look
        // survives the pointer moving off.
        if (hovered->m_nImage < kLookOver) SetSpriteImage(hovered, kLookOver);
        if (hovered->m_nImage <= kLookDragged && hovered->accept_good_state) HighlightLinks(*hovered, true);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kLookDragged) {
        SetSpriteImage(m_pHoverSprite, kLookNormal);
        if (m_pHoverSprite->accept_good_state) HighlightLinks(*m_pHoverSprite, false);
    }
    m_pHoverSprite = hovered;
}

void CHeightControl2::Drag(const engVector& cursor, bool vertical) {
    TSpriteStates& slider = *m_pDragObject;
    if (OnCurve(slider)) {
        // A curve drag measures from the cursor that last moved it, a straight drag from the last
        // frame's. When the two are equal here, the hand rests and the looping sound stops; the
        // next move starts it again.
        if (cursor != m_vLastCurveMouse) DragOnCurve(slider, cursor, vertical);
        else if (vertical) StopMoveSound();
        return;
    }
    if (cursor != m_vLastMouse) DragStraight(slider, cursor, vertical);
}

void CHeightControl2::DragOnCurve(TSpriteStates& slider, const engVector& cursor, bool vertical) {
    if (vertical && !m_MoveSoundChannel && !slider.move_sound.empty())
        if (ISoundService* sounds = GetMediaServices().sound) m_MoveSoundChannel = sounds->Play(slider.move_sound, true, "");
    const float delta = SlidersAxis(cursor, vertical) - SlidersAxis(m_vLastCurveMouse, vertical);
    const float span = SlidersAxis(slider.Points[3], vertical) - SlidersAxis(slider.Points[0], vertical);
    // A curve whose ends share the dragged coordinate has no length to move along: it stays.
    if (span == 0.0f || !std::isfinite(span)) return;
    // The cursor's move as a share of the distance between the curve's ends, carrying the sign of
    // the span. With ends at y 100 and 300, dragging down 20 raises t by 0.1; with the ends
    // reversed, t falls by 0.1, and the slider still heads for the lower end. On a bent curve it
    // need not stay level with the cursor.
    const float step = std::fabs(delta) / span;
    const auto move = [&](TSpriteStates& s, float by) {
        float& t = CurveT(s);
        // Finite comes first because std::clamp would let a NaN through unchanged.
        t = std::clamp(Finite(t + by), 0.0f, 1.0f);
        s.position = EvaluateBezier(s.Points, &t);
    };
    move(slider, delta > 0 ? step : -step);
    const bool placed = Placed(slider);
    SetSpriteImage(&slider, placed ? kLookPlaced : kLookDragged);
    if (vertical && placed) PlayDataSound(slider.user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
    if (vertical) UpdateIndicator(slider);
    m_vLastCurveMouse = cursor;
    for (int mutex : slider.vector_int) {
        TSpriteStates* linked = mutex != 0 ? FindSpriteByMutex(mutex) : nullptr;
        // A slider that lists itself would undo its own move, and one without a curve has no t to
        // shift.
        if (!linked || linked == &slider || !OnCurve(*linked)) continue;
        // Linked sliders take the same change of t with its sign turned, whatever their own span:
        // when the dragged one goes from 0.5 to 0.6, one at 0.4 goes to 0.3.
        move(*linked, delta > 0 ? -step : step);
        LinkedLook(*linked);
        if (vertical) UpdateIndicator(*linked);
    }
}

void CHeightControl2::DragStraight(TSpriteStates& slider, const engVector& cursor, bool vertical) {
    float& at = SlidersAxis(slider.position, vertical);
    // The dragged slider is placed absolutely from the cursor, so it meets the cursor again after
    // being held at a limit. Its links have no cursor to follow and take the frame's difference
    // below.
    at = SlidersAxis(cursor, vertical) - SlidersAxis(m_vGrabOffset, vertical);
    const float delta = SlidersAxis(cursor, vertical) - SlidersAxis(m_vLastMouse, vertical);
    bool clamped = false;
    if (at < slider.min_height) at = slider.min_height, clamped = true;
    else if (at > slider.max_height) at = slider.max_height, clamped = true;
    SetSpriteImage(&slider, Placed(slider) ? kLookPlaced : kLookDragged);
    if (vertical) UpdateIndicator(slider);
    // A slider held at its limit moves no links: with a maximum of 300, pushing on from 300 leaves
    // the others where they are.
    if (clamped) return;
    for (int mutex : slider.vector_int) {
        TSpriteStates* linked = mutex != 0 ? FindSpriteByMutex(mutex) : nullptr;
        if (!linked || linked == &slider) continue;
        float& other = SlidersAxis(linked->position, vertical);
        // std::clamp is undefined when its low bound exceeds its high one, so limits given in
        // reverse are put in order first.
        other = std::clamp(other - delta, std::min(linked->min_height, linked->max_height), std::max(linked->min_height, linked->max_height));
        LinkedLook(*linked);
        if (vertical) UpdateIndicator(*linked);
    }
}

void CHeightControl2::Release(bool vertical) {
    if (vertical) StopMoveSound();
    PlayDataSound(m_pDragObject->user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
    // Besides judging the win, this takes the released slider out of its dragged look, to placed
    // or normal.
    const bool solved = CheckAllPlaced();
    m_nGameState = solved ? kFinishing : kWaiting;
    if (solved && m_nFinishParticle >= 0)
        if (IParticleService* particles = GetMediaServices().particles) {
            particles->StartEmitter(m_nFinishParticle);
            particles->SetEmitterPosition(m_nFinishParticle, words.fire_position.x, words.fire_position.y, true);
        }
    m_pDragObject = nullptr;
    m_vGrabOffset = {0, 0};
}

bool CHeightControl2::StepSkip(float dt) {
    // mend: a "coeff_swap" of 0 (its default) or below lands every slider on its place at once: as
    // written the skip waits until no slider moves, and at no speed, or moving away, it never ends.
    bool moving = false;
    // Each slider is stepped in every call, so they glide together; the answer stays true until
    // the last one has landed.
    for (TSpriteStates& slider : words.Sprites_Desc_States) {
        if (slider.mutex == 0) continue;
        if (!MoveTowardsOrLand(slider.position, slider.need_position, words.coeff_swap, dt,
                               "the skip's \"coeff_swap\""))
            moving = true;
    }
    return moving;
}

bool CHeightControl2::Skip() {
    // With "show_skip" the answer is false, and Update carries the game to its completion through
    // kSolving and kFinishing. Otherwise nothing here changes.
    if (!words.show_skip) return true;
    m_nGameState = kSolving;
    return false;
}

// ---- drawing and state ----

void CHeightControl2::Render() {
    const uint32_t colour = DrawColour();
    const bool clip = words.CheckButtonNeed && GetProfileManager().GetCurrentProfile();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!states.empty() && states[0]) {
            const engVector at = m_vFieldOrigin + sprite.position;
            if (clip && sprite.mutex != 0)
                SetClipRectXYWH(static_cast<int>(Finite(words.gun_delta_pos_kernel.x + m_vFieldOrigin.x)),
                                static_cast<int>(Finite(words.gun_delta_pos_kernel.y + m_vFieldOrigin.y)),
                                static_cast<int>(Finite(words.dynamic_border_local_position.x)),
                                static_cast<int>(Finite(words.dynamic_border_local_position.y)));
            RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
            // Clipping ends with each slider, so that its text and the sprites that follow are
            // drawn whole.
            if (clip && sprite.mutex != 0) ResetClipping();
        }
        if (sprite.paint == 0 || !m_pTextFont || sprite.dialog.empty()) continue;
        // The font's colour is kept aside and put back after the text, so that drawing leaves no
        // colour behind in a font this class only points to.
        const uint32_t own = m_pTextFont->GetColor();
        m_pTextFont->SetColor(colour);
        if (words.coeff_swap != 0.0f) m_pTextFont->SetScale(Finite(words.coeff_swap, 1.0f));
        m_pTextFont->Render(sprite.position.x, sprite.position.y, 0, std::wstring_view(GetLocalization().GetText(sprite.dialog.c_str())));
        m_pTextFont->SetColor(own);
    }
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nFinishParticle >= 0 &&
                                                                     particles->IsWorking(m_nFinishParticle))
        particles->RenderEmitter(m_nFinishParticle);
}

std::optional<std::string> CHeightControl2::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Two entries a sprite, in list order: a sprite at (40, 120) with look 4 gives (40, 120)
        // and (4, 0). LoadState depends on this pairing and order.
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.m_nImage), 0.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CHeightControl2::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& items = state.eng_vec_array;
    size_t i = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Stops at an incomplete pair, so a short text leaves the remaining sprites as they are.
        if (i + 1 >= items.size()) break;
        const engVector& at = items[i];
        const engVector& look = items[i + 1];
        i += 2;
        // NaN equals nothing, itself included, so a coordinate that is not finite fails this test
        // and the sprite keeps its place.
        if (Finite(at.x, NAN) == at.x && Finite(at.y, NAN) == at.y) sprite.position = at;
        if (Finite(look.x, NAN) == look.x) SetSpriteImage(&sprite, static_cast<int>(look.x));
    }
    // Slider looks are worked out again from the loaded positions, so a saved look lasts only on
    // sprites whose "mutex" is 0. The answer is not used: a loaded board with all sliders placed
    // finishes at the next release.
    CheckAllPlaced();
    return true;
}
