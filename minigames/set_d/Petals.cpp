/*
 * Runs a stack of petals around a turning centre piece, with balls that travel between the centre
 * and the top petals. SetUp creates the pieces from the data in two passes, petals and centre
 * before balls, and keeps petals sorted by slot, because drawing, hit testing and the notion of
 * the top petal all depend on that order. UpdateGame refreshes the hovered piece and accepts
 * clicks in the waiting phase. A click goes to Exchange, which starts a ball moving, or to
 * MoveStack, which restacks the petals and starts a turn; both return to waiting on arrival.
 * WinTest follows each ball's arrival and also chooses the picture each ball shows.
 */
#include "minigames/set_d/Petals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/Angles.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {

constexpr int kPetalsLeftButton = 1;
constexpr float kPetalsDegToRad = 3.1415927f / 180.0f, kPetalsRadToDeg = 57.295776f;
// Angles of the data beyond a hundred turns either way read as that bound, so a turn stays short.
constexpr float kPetalsLargestAngle = 36000.0f;

// A number of the data truncated to an integer; what is no finite number reads as 0.
int PetalsIntOf(float value) { return static_cast<int>(SetMiniGame::CoordinateOf(value)); }

int PetalsAngleOf(float value) {
    return static_cast<int>(std::clamp(SetMiniGame::CoordinateOf(value), -kPetalsLargestAngle, kPetalsLargestAngle));
}

engVector PetalsPointOf(const engVector& at) {
    return {SetMiniGame::CoordinateOf(at.x), SetMiniGame::CoordinateOf(at.y)};
}

}  // namespace

std::optional<std::string> CPetals::SaveState() { return SaveEmptyIntState(); }
bool CPetals::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CPetals::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    SetUp();
}

// The hovered pointers and movingBall point at objects owned by petals, centre and balls, so they
// are reset along with those containers.
void CPetals::SetUp() {
    BeginSetUp();
    petals.clear();
    balls.clear();
    centre.reset();
    movingBall = nullptr;
    hovered = previousHovered = nullptr;
    cursors = soundsParam = otherParams = TParam{};
    FindParamGroup(behavior.params, "cursors", cursors);
    FindParamGroup(behavior.params, "Sounds", soundsParam);
    definitions = behavior.params2;
    if (definitions.empty()) return;
    FindParamGroup(behavior.params, "other_params", otherParams);
    for (const TParam& definition : definitions) {
        if (definition.name != "petal" && definition.name != "center") continue;
        auto piece = std::make_unique<TPetal>();
        piece->sprite = LocationSpriteLogged(definition.value);
        piece->hoverSprite = LocationSpriteLogged(definition.value2);
        piece->position = PetalsPointOf(definition.vec_val1);
        piece->ballPlace = PetalsPointOf(definition.vec_val2);
        piece->wantedKind = PetalsIntOf(definition.vec_val3.x);
        piece->slot = PetalsIntOf(definition.vec_val3.y);
        piece->id = PetalsIntOf(definition.vec_val4.x);
        piece->angle = PetalsAngleOf(definition.vec_val4.y);
        piece->cursor = cursors.value;
        // If the data names several centres, the last one replaces the others.
        if (definition.name == "center") centre = std::move(piece);
        else petals.push_back(std::move(piece));
    }
    // Sorting has to come before the next step, which takes the last petal as the top one.
    SortPetals();
    if (centre && !petals.empty()) {
        // The centre starts out facing the top petal's direction, in place of the angle from its
        // own record. The target is kept in degrees and the drawn rotation in radians: 90 gives
        // about 1.571.
        centre->angle = petals.back()->angle;
        centre->currentAngle = static_cast<float>(centre->angle) * kPetalsDegToRad;
    }
    // Balls get a second pass because they look up their home piece by number, and a ball may be
    // listed before its petal.
    for (const TParam& definition : definitions) {
        if (definition.name != "ball") continue;
        auto ball = std::make_unique<TBall>();
        ball->sprite = LocationSpriteLogged(definition.value);
        ball->correctSprite = LocationSpriteLogged(definition.value2);
        ball->startPiece = PetalsIntOf(definition.vec_val1.x);
        ball->kind = PetalsIntOf(definition.vec_val1.y);
        ball->id = PetalsIntOf(definition.vec_val2.x);
        TPetal* home = nullptr;
        for (const auto& petal : petals)
            if (petal->id == ball->startPiece) {
                home = petal.get();
                break;
            }
        // Petals are searched first, so the centre receives the ball just when no petal carries
        // that number.
        if (!home && centre && centre->id == ball->startPiece) home = centre.get();
        if (home) {
            ball->position = home->ballPlace;
            // A heldBall of 0 means that the piece is empty, which is why a ball's number must not
            // be 0.
            home->heldBall = ball->id;
            home->heldKind = ball->kind;
        }
        // Starting with target equal to position leaves the ball at rest until Exchange gives it a
        // new target.
        ball->target = ball->position;
        balls.push_back(std::move(ball));
    }
    // Called for the ball states it sets, so balls that start on a wanted petal show the right
    // picture. The result is ignored: an arrangement that is already complete does not solve by
    // itself.
    WinTest();
}

void CPetals::SortPetals() {
    // An insertion sort keeps records of equal slot in their order.
    for (size_t i = 1; i < petals.size(); ++i)
        for (size_t j = i; j > 0 && petals[j - 1]->slot > petals[j]->slot; --j) std::swap(petals[j - 1], petals[j]);
}

CPetals::TPetal* CPetals::HitTest(const engVector& p) {
    if (centre && centre->sprite && TestSpritePixelHit(centre->sprite, p - centre->position, 0.0f, 0.0f, false, 0, 0))
        return centre.get();
    // The list is sorted upwards and drawn in that order, so walking it backwards meets the
    // topmost petal first.
    for (auto it = petals.rbegin(); it != petals.rend(); ++it) {
        TPetal& petal = **it;
        const Sprite* sprite = petal.sprite;
        if (!sprite) continue;
        // The plain rectangle test rules out distant petals before the pixel test is needed.
        if (!(p.x > petal.position.x && p.x < petal.position.x + sprite->width && p.y > petal.position.y &&
              p.y < petal.position.y + sprite->height))
            continue;
        if (TestSpritePixelHit(petal.sprite, p - petal.position, 0.0f, 0.0f, false, 0, 0)) return &petal;
    }
    return nullptr;
}

void CPetals::SetState(const TPetal& piece, int state) {
    const engVector at = piece.position;
    for (const auto& petal : petals)
        if (petal->position.x == at.x && petal->position.y == at.y) petal->state = state;
    if (centre && centre->position.x == at.x && centre->position.y == at.y) centre->state = state;
}

CPetals::TBall* CPetals::BallById(int id) {
    for (const auto& ball : balls)
        if (ball->id == id) return ball.get();
    return nullptr;
}

bool CPetals::WinTest() {
    // Every ball goes back to normal first, so one that has left its wanted petal loses the
    // special picture.
    for (const auto& ball : balls) ball->state = kNormal;
    int count = 0;
    for (const auto& petal : petals) {
        // An empty petal holds kind 0, so a petal that wants kind 0 counts towards the total while
        // it is empty. The check on heldBall below then skips it, as there is no ball to mark.
        if (petal->wantedKind != petal->heldKind) continue;
        ++count;
        if (petal->heldBall == 0) continue;
        if (TBall* ball = BallById(petal->heldBall)) ball->state = kOnWantedPetal;
    }
    const int needed = std::atoi(otherParams.value2.c_str());
    // With a needed count of 0 the game cannot be won, however many petals match.
    return needed != 0 && count >= needed;
}

// The caller must make sure that centre exists. The ball is looked up inside the conditions, so an
// unknown number changes nothing and gives false, as does a pair where both or neither hold a
// ball. Ownership changes at once, while the ball itself travels afterwards in UpdateGame.
bool CPetals::Exchange(TPetal& piece) {
    TBall* ball = nullptr;
    if (centre->heldBall == 0 && piece.heldBall != 0 && (ball = BallById(piece.heldBall))) {
        // Clearing the kind as well matters: WinTest compares heldKind, and an emptied petal would
        // otherwise go on counting as right.
        piece.heldBall = piece.heldKind = 0;
        centre->heldBall = ball->id;
        ball->target = centre->ballPlace;
    } else if (centre->heldBall != 0 && piece.heldBall == 0 && (ball = BallById(centre->heldBall))) {
        centre->heldBall = 0;
        piece.heldBall = ball->id;
        piece.heldKind = ball->kind;
        ball->target = piece.ballPlace;
    } else {
        return false;
    }
    movingBall = ball;
    phase = kBallMoving;
    PlayDataSoundOnce(soundsParam.value, "m_SoundsParam.m_Value.c_str()");
    return true;
}

// Raises three consecutive records to the top slot and lowers the ones above them by one. With
// nine petals in slots 0,0,0,1,1,1,2,2,2, a click in slot 0 gives 2,2,2,0,0,0,1,1,1, which sorting
// turns back into three full groups with the clicked one last.
void CPetals::MoveStack(const TPetal& piece) {
    // Copied before any slot changes, since the last petal's own slot may be lowered below.
    const int top = petals.back()->slot;
    size_t i = 0;
    while (i < petals.size() && petals[i]->slot != piece.slot) ++i;
    if (i < petals.size()) {
        petals[i]->slot = top;
        // When fewer than two records follow, the found petal is raised alone.
        if (i + 2 < petals.size()) petals[i + 1]->slot = petals[i + 2]->slot = top;
        for (size_t k = i + 3; k < petals.size(); ++k) --petals[k]->slot;
        SortPetals();
    }
    phase = kTurning;
    if (!centre) return;
    // Compared before the angle is adjusted and stored; a centre already facing the petal's angle
    // makes no sound.
    if (!soundsParam.value2.empty() && piece.angle != centre->angle)
        PlayDataSoundOnce(soundsParam.value2, "m_SoundsParam.m_Value2.c_str()");
    // The shorter way round: 0 and 360 name the same direction, and a turn of more than half a
    // circle goes the other way.
    int a = piece.angle;
    // With the centre at 350 and the petal at 10, the difference is 340, so the target becomes 370
    // and the centre turns 20 degrees forward. The other way about, 350 becomes -10. A difference
    // of exactly 180 is left as it is.
    const int c = centre->angle;
    if (a == 0 && c > 180) a = 360;
    if (a == 360 && c < 180) a = 0;
    if (std::abs(a - c) > 180) a += a < c ? 360 : -360;
    centre->angle = a;
    turningSpeed = kTurnSpeed;
}

void CPetals::UpdateGame(float) {
    LocationHost& host = GetLocationHost();
    const bool clicked = host.KeyWentDown(kPetalsLeftButton);
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    hovered = HitTest(mouse);
    if (hovered) {
        // Hover is refreshed in every phase, so highlights keep following the pointer while a ball
        // moves or the centre turns.
        if (hovered->state < kHovered) SetState(*hovered, kHovered);
        SetCursorByName(hovered->cursor);
    }
    if (previousHovered && previousHovered != hovered && previousHovered->state < 3)
        SetState(*previousHovered, kNormal);
    previousHovered = hovered;
    switch (phase) {
        case kBallMoving: {
            if (!movingBall) {
                phase = kWaiting;
                break;
            }
            float speed = NumberOf(otherParams.value);
            // 0 means 5. mend: below 0 too: the ball would move away from its target for ever, and
            // the game waits on it.
            if (!(speed > 0.0f)) speed = kDefaultBallSpeed;
            // A true result means that the ball is still on its way, so the phase is kept for the
            // next frame.
            if (MoveTowards(movingBall->position, movingBall->target, speed)) break;
            movingBall = nullptr;
            phase = kWaiting;
            // Every arrival after the win tests again; the final object moves on once (Solve).
            if (WinTest()) Solve();
            break;
        }
        case kTurning: {
            if (!centre) {
                phase = kWaiting;
                break;
            }
            const float target = static_cast<float>(centre->angle) * kPetalsDegToRad;
            if (ApproachAngle(centre->currentAngle, target, turningSpeed)) break;
            WrapAngle(centre->currentAngle);
            // The target may lie outside one turn, such as 370 or -10. Taking it back from the
            // wrapped rotation gives MoveStack a current direction to compare with next time.
            centre->angle = static_cast<int>(centre->currentAngle * kPetalsRadToDeg);
            phase = kWaiting;
            break;
        }
        case kWaiting: {
            if (!clicked || !hovered || petals.empty()) break;
            TPetal& piece = *hovered;
            // A click on a top petal tries the exchange first and, if no ball can move, falls
            // through to MoveStack, which still turns the centre towards it. The centre is
            // excluded explicitly because its own slot number may equal the top one.
            if (centre && piece.slot == petals.back()->slot && &piece != centre.get() && Exchange(piece)) break;
            if (&piece == centre.get()) break;
            MoveStack(piece);
            break;
        }
        default: break;
    }
}

void CPetals::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    auto draw = [colour](Sprite* sprite, const engVector& at, float rotation) {
        if (!sprite) return;
        sprite->SetColor(colour);
        sprite->RenderEx(at.x, at.y, rotation, 1.0f);
    };
    // Petals are drawn from the lowest slot up, then the centre, then the balls over both. This
    // matches HitTest, which asks the centre before the petals. The centre is the one piece drawn
    // with a rotation.
    for (const auto& petal : petals)
        draw(petal->state == kHovered ? petal->hoverSprite : petal->sprite, petal->position, 0.0f);
    if (centre) draw(centre->state == kHovered ? centre->hoverSprite : centre->sprite, centre->position,
                     centre->currentAngle);
    for (const auto& ball : balls)
        draw(ball->state == kOnWantedPetal ? ball->correctSprite : ball->sprite, ball->position, 0.0f);
}
