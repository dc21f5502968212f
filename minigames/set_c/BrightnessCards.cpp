/*
 * Runs a board of cards that are dragged between points, where the cards on the special points
 * must match to leave together. UpdateGame is driven by phase: a press starts a drag or, on an
 * object paired with a special point, changes the card there and asks for a check. A passed check
 * lights the matched cards for a while, then LeaveBoard frees their points, and the game is won
 * once no card is left to clear. A point's occupant and a card's pointIndex describe the same
 * placement and have to be changed together.
 */
#include "minigames/set_c/BrightnessCards.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"

namespace {
constexpr int kBrightnessEaseInOutSin = 20;
constexpr float kBrightnessDotRadius = 3.0f;
constexpr int kBrightnessDotSegments = 10;
constexpr uint32_t kBrightnessSnapColour = 0xFFE0FFFFu, kBrightnessHelpColour = 0xFFEEFFFFu;

void BrightnessPlay(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

// Text that is empty or does not start with a number gives 0, so a missing list entry reads as
// index or state 0.
int BrightnessInt(const std::string& text) { return std::atoi(text.c_str()); }
}  // namespace

void CBrightness::InitGame() {
    phase = kWaiting;
    BeginSetUp();
    points.clear();
    cards.clear();
    matched.clear();
    pauseTime = 0.0f;
    dragged = nullptr;
    addParams = soundParams = cardsParam = pointsParam = helpParam = loseParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "LoseDialog", loseParams);
    KeepLoseDialog(loseDialogControl, loseParams.value, AfterResetOnLoseDialog);
    FindParamGroup(behavior.params, "PointsHelp", helpParam);
    FindParamGroup(behavior.params, "Points", pointsParam);
    for (size_t i = 0; i < pointsParam.points.size(); ++i) {
        auto point = std::make_unique<BoardPoint>();
        const engVector snap = pointsParam.points[i], help = PointAt(helpParam.points, static_cast<long>(i));
        point->snap = {CoordinateOf(snap.x), CoordinateOf(snap.y)};
        point->help = {CoordinateOf(help.x), CoordinateOf(help.y)};
        point->index = static_cast<int>(i);
        points.push_back(std::move(point));
    }
    FindParamGroup(behavior.params, "Cards", cardsParam);
    // The card lists are read in parallel by index; when names and points differ in number, no
    // card is made at all.
    if (cardsParam.actions.size() != cardsParam.points.size()) return;
    for (size_t i = 0; i < cardsParam.actions.size(); ++i) {
        CWorldObject* object = FindObject(cardsParam.actions[i]);
        if (!object) continue;
        auto card = std::make_unique<BoardCard>();
        card->card = object;
        // One pair carries two indexes: (2, 5) means the card starts on point 2 and belongs on
        // point 5.
        card->pointIndex = static_cast<int>(CoordinateOf(cardsParam.points[i].x));
        card->targetIndex = static_cast<int>(CoordinateOf(cardsParam.points[i].y));
        card->tag = TextAt(cardsParam.actions3, static_cast<long>(i));
        card->wantedState = BrightnessInt(TextAt(cardsParam.actions2, static_cast<long>(i)));
        object->SetState(1, false);
        if (BoardPoint* point = PointAtIndex(card->pointIndex)) {
            object->SetPosition(point->snap.x, point->snap.y);
            // This raw pointer outlives the move into cards, since the card itself stays where it
            // was allocated. InitGame therefore has to drop points, matched and dragged whenever
            // it clears the cards.
            point->occupant = card.get();
        }
        cards.push_back(std::move(card));
    }
}

CBrightness::BoardPoint* CBrightness::PointAtIndex(int index) {
    for (auto& point : points)
        if (point->index == index) return point.get();
    return nullptr;
}

bool CBrightness::IsSpecial(int index) const {
    for (const std::string& entry : pointsParam.actions)
        if (BrightnessInt(entry) == index) return true;
    return false;
}

CBrightness::BoardPoint* CBrightness::FindDropPoint(const BoardCard& card) {
    Sprite* sprite = StateSprite(card.card);
    const engVector at = *card.card->GetPosition();
    if (sprite)
        for (auto& point : points) {
            // Shifts the help point into the sprite's own coordinates: card at (300, 200), hot
            // spot (40, 60) and help point (310, 190) give (50, 50). The first free point in list
            // order whose help point hits a pixel wins, not the nearest.
            const engVector local = point->help - at + engVector{sprite->hotX, sprite->hotY};
            if (TestSpritePixelHit(sprite, local, 0.0f, 0.0f, false, 0, 0) &&
                (!point->occupant || point->occupant == &card))
                return point.get();
        }
    BoardPoint* nearest = nullptr;
    float best = 999999.0f;
    for (auto& point : points) {
        if (point->occupant && point->occupant != &card) continue;
        // The fallback to the nearest free point passes over every point that is some card's
        // target, so a card reaches a target by distance alone in no case; its pixels must cover
        // the help point.
        const bool target = std::any_of(cards.begin(), cards.end(),
                                        [&](const auto& other) { return other->targetIndex == point->index; });
        if (target) continue;
        const float distance = (point->snap - at).Length();
        if (distance < best) {
            best = distance;
            nearest = point.get();
        }
    }
    return nearest;
}

void CBrightness::Press(CWorldObject* under) {
    const std::string name = under->GetName();
    for (auto& card : cards)
        if (card->card->GetName() == name) {
            dragged = card.get();
            const engVector at = *card->card->GetPosition();
            engVector cursor;
            GetLocationHost().PointerPosition(&cursor.x, &cursor.y);
            grabOffset = cursor - at;
            // The pointer jumps to the card's place because UpdateGame sets the card to the
            // pointer position while dragging; otherwise the card would jump instead. Drop uses
            // grabOffset to undo the shift.
            GetLocationHost().MovePointer(at.x, at.y, false);
            this->cursor = -1;
            SetGameCursor(-1);
            BrightnessPlay(soundParams.value, "m_SoundsParams.m_Value.c_str()");
            card->card->SetState(2, false);
            phase = kDragging;
            return;
        }
    if (pointsParam.actions.size() != pointsParam.actions2.size()) return;
    for (size_t i = 0; i < pointsParam.actions2.size(); ++i) {
        // The loop goes on after a hit, so an object paired with several special points steps the
        // card on each, until it meets a point that is missing or empty.
        if (pointsParam.actions2[i] != name) continue;
        BoardPoint* point = PointAtIndex(BrightnessInt(pointsParam.actions[i]));
        if (!point || !point->occupant) return;
        point->occupant->card->IterateState(-1, false);
        phase = kChecking;
    }
}

void CBrightness::Drop(const engVector& cursor) {
    BrightnessPlay(soundParams.value2, "m_SoundsParams.m_Value2.c_str()");
    phase = kSliding;
    BoardCard& card = *dragged;
    BoardPoint* own = PointAtIndex(card.pointIndex);
    BoardPoint* drop = FindDropPoint(card);
    // A card no point can take slides back to its own point.
    if (!drop) drop = own;
    engVector destination;
    if (drop) {
        // The old point is freed before the new one is taken, which also works when both are the
        // same. The occupant test matters because LeaveBoard frees a point without changing the
        // card's pointIndex, and another card may stand there since.
        if (own && own->occupant == &card) own->occupant = nullptr;
        drop->occupant = &card;
        card.pointIndex = drop->index;
        destination = drop->snap;
    }
    card.card->SetState(drop && IsSpecial(drop->index) ? 3 : 1, false);
    const float ms = addParams.value2.empty() ? 1000.0f : NumberOf(addParams.value2);
    StartMoveToTween(card.card, destination.x, destination.y, static_cast<int>(std::clamp(ms, 0.0f, 1.0e7f)), 1, false,
                     0, kBrightnessEaseInOutSin, MakePhase3Listener(*this));
    // Gives the pointer back its distance from the card: grabbed at an offset of (12, -5) and
    // released at (400, 300), it moves to (412, 295).
    if (grabOffset.x != kNoGrab || grabOffset.y != kNoGrab)
        GetLocationHost().MovePointer(grabOffset.x + cursor.x, grabOffset.y + cursor.y, false);
}

// Passes only if each special point that exists holds a card that belongs there and shows its
// wanted state, and all those cards share one tag. Tags a, a, b fail even with every card in
// place. The matching points stay in matched for the caller.
bool CBrightness::CheckSpecialPoints() {
    matched.clear();
    bool pass = true;
    for (const std::string& entry : pointsParam.actions) {
        BoardPoint* point = PointAtIndex(BrightnessInt(entry));
        if (!point) continue;
        BoardCard* card = point->occupant;
        if (card && card->pointIndex == card->targetIndex && card->card->GetStateIndex() == card->wantedState)
            matched.push_back(point);
        else
            pass = false;
    }
    for (BoardPoint* point : matched)
        if (point->occupant->tag != matched.front()->occupant->tag) pass = false;
    return pass;
}

void CBrightness::LeaveBoard() {
    const int left = BrightnessInt(cardsParam.value3);
    for (BoardPoint* point : matched) {
        point->occupant->card->SetState(left, false);
        // Later cards can now use the point. matched must be cleared before it is read again, as
        // its readers follow occupant without a null test.
        point->occupant = nullptr;
    }
    phase = kWaiting;
    matched.clear();
    // Counts every card, not just this group: with nine cards leaving three at a time, the third
    // call wins.
    if (std::all_of(cards.begin(), cards.end(), [left](const auto& card) { return card->card->GetStateIndex() == left; })) {
        Solve();
        phase = kWon;
    }
}

void CBrightness::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    switch (phase) {
        case kWaiting:
            if (pointer.pressed && pointer.under) Press(pointer.under);
            break;
        case kDragging:
            if (!dragged) {
                phase = kWaiting;
                break;
            }
            if (pointer.held) {
                dragged->card->SetPosition(pointer.at.x, pointer.at.y);
                SetGameCursor(-1);
            } else {
                Drop(pointer.at);
            }
            break;
        case kChecking:
            if (!CheckSpecialPoints()) {
                phase = kWaiting;
                dragged = nullptr;
                matched.clear();
                break;
            }
            // The lit state is set after the check, which compares the cards' states with
            // wantedState and could fail on the lit ones.
            for (BoardPoint* point : matched) point->occupant->card->SetState(BrightnessInt(cardsParam.value2), false);
            pauseTime = 0.0f;
            phase = kLit;
            BrightnessPlay(soundParams.value3, "m_SoundsParams.m_Value3.c_str()");
            break;
        case kLit:
            pauseTime += dt;
            // The pause has to be exceeded, not just reached, and grows only on frames that pass
            // the input gate.
            if (pauseTime > NumberOf(cardsParam.value)) LeaveBoard();
            break;
        default:
            break;
    }
}

void CBrightness::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    if (!addParams.value.empty())
        for (auto& point : points) {
            RenderFilledCircle(point->snap.x, point->snap.y, kBrightnessDotRadius, kBrightnessSnapColour,
                               kBrightnessDotSegments);
            RenderFilledCircle(point->help.x, point->help.y, kBrightnessDotRadius, kBrightnessHelpColour,
                               kBrightnessDotSegments);
        }
    // Drawn once more after everything else here, so the dragged card lies on top of the
    // interface.
    if (phase == kDragging && dragged) dragged->card->Render();
}
