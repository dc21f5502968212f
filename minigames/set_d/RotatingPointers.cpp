/*
 * Runs the puzzle as a small state machine stepped by UpdateGame: a click starts the glides, their
 * arrival starts the button's turn, and the end of the turn allows the next click. InitGame
 * rebuilds the button and piece lists from the params and must run before any of this. The glides
 * and the frame update meet in each piece's base position, which GlideTo sets as the target and
 * UpdateGame compares with the real place. Winning is tested while pieces move, and Skip uses the
 * same phase to get there. The saved state holds no progress.
 */
#include "minigames/set_d/RotatingPointers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/RotatedSpriteOverlap.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

namespace {

constexpr int kRotatingPointersLinear = 1;
constexpr int kRotatingPointersEaseInOutSin = 20;

float RotatingPointersRadians(const std::string& degrees) {
    // Data angles are degrees while rotations are radians: "120" becomes 120 * 3.1415927 / 180,
    // about 2.094.
    return SetMiniGame::NumberOf(degrees) * CRotateButtonMini::kPi / 180.0f;
}

int RotatingPointersMs(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

bool RotatingPointersAt(CWorldObject* object, const engVector& at) {
    const engVector* p = object->GetPosition();
    // Compared without tolerance: a piece has arrived only once both coordinates equal the target
    // exactly.
    return p->x == at.x && p->y == at.y;
}

// The piece's hit image: its state's mask, else its picture.
Sprite* RotatingPointersHitImage(CWorldObject* piece) {
    if (Sprite* mask = piece->GetMaskSprite()) return mask;
    return SetMiniGame::StateSprite(piece);
}

}  // namespace

std::optional<std::string> CRotateButtonMini::SaveState() { return SaveEmptyState(); }
bool CRotateButtonMini::LoadState(const std::string& text) { return LoadEmptyState(text); }

// activeButton points into buttons, so the two must be emptied together; the phase is left to the
// caller.
void CRotateButtonMini::Clear() {
    buttons.clear();
    pieces.clear();
    moving.clear();
    probe = nullptr;
    activeButton = nullptr;
}

void CRotateButtonMini::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    Clear();
    addParams = TParam{};
    TParam buttonsParam, objectsParam;
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Buttons", buttonsParam);
    FindParamGroup(behavior.params, "Objects", objectsParam);
    probe = LocationSprite(addParams.value5);
    if (probe) {
        if (Engine* engine = GetCoreEngine()) engine->Texture_Realize(probe->GetTexture());
    } else {
        OpenHintDialogByName(kNoRaySprite);
    }
    const size_t buttonCount = buttonsParam.actions.size(), pieceCount = objectsParam.actions.size();
    // Uneven lists are only reported. The loops below still run once per name, whatever the length
    // of the other lists.
    if (buttonsParam.actions2.size() != buttonCount || buttonsParam.actions3.size() != buttonCount ||
        objectsParam.points.size() != pieceCount || objectsParam.points2.size() != pieceCount)
        OpenHintDialogByName(kUnevenLists);
    const float step = RotatingPointersRadians(buttonsParam.value);
    for (size_t i = 0; i < buttonCount; ++i) {
        CWorldObject* object = FindObjectByName(buttonsParam.actions[i]);
        // A name without an object is passed over, so places in buttons can fall behind the data
        // lists; i keeps the rotations and rays matched to their name.
        if (!object) continue;
        // A set-up during a glide or a turn (the skip's) ends them: a turn's end would put the game
        // back to waiting in the middle of the skip's glides.
        object->StopAllTweens(false);
        object->SetState(1, false);
        object->SetRotation(RotatingPointersRadians(TextAt(buttonsParam.actions2, static_cast<long>(i))));
        Button button;
        button.object = object;
        std::vector<std::string> rays;
        SplitString(rays, TextAt(buttonsParam.actions3, static_cast<long>(i)), "|");
        for (const std::string& ray : rays) button.rays.push_back(RotatingPointersRadians(ray));
        button.step = step;
        // The vector grows only during set-up. Adding a button later could move the elements and
        // leave activeButton dangling.
        buttons.push_back(std::move(button));
    }
    for (size_t i = 0; i < pieceCount; ++i) {
        CWorldObject* piece = FindObject(objectsParam.actions[i]);
        if (!piece) continue;
        piece->StopAllTweens(false);
        piece->SetState(1, false);
        SetPlacedFlag(piece, false);
        const engVector start = PointAt(objectsParam.points, static_cast<long>(i));
        const engVector home = PointAt(objectsParam.points2, static_cast<long>(i));
        piece->SetPosition(CoordinateOf(start.x), CoordinateOf(start.y));
        // The start position field holds the piece's home here, not the place it begins at;
        // AllHome and Skip read it as such. Both places pass through CoordinateOf, so equal
        // numbers in the data compare equal later.
        piece->SetStartPosition({CoordinateOf(home.x), CoordinateOf(home.y)});
        pieces.push_back(piece);
    }
}

CRotateButtonMini::Button* CRotateButtonMini::FindButton(CWorldObject* object) {
    if (!object) return nullptr;
    for (Button& button : buttons)
        if (button.object == object) return &button;
    return nullptr;
}

void CRotateButtonMini::CollectPieces(const Button& button, std::vector<CWorldObject*>& out) const {
    if (!probe || !button.object) return;
    const engVector at = *button.object->GetPosition();
    for (float ray : button.rays) {
        // The button's current rotation is added at each click, so the rays follow its turns. A
        // ray of 120 degrees on a button at 30 tests the image at 120 + 30 - 90 = 60 degrees.
        float angle = ray + button.object->GetRotation() - kPi / 2.0f;
        WrapAngle(angle);
        CWorldObject* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (CWorldObject* piece : pieces) {
            const engVector p = *piece->GetPosition();
            if (!TestRotatedSpritesOverlap(probe, at, RotatingPointersHitImage(piece), p, 255, false, angle, 0.0f, {}, {}))
                continue;
            const float distance = std::hypot(p.x - at.x, p.y - at.y);
            // Distance runs between object positions, not image edges. The strict comparison lets
            // the earlier listed piece win a tie.
            if (distance < best) {
                best = distance;
                nearest = piece;
            }
        }
        // A ray that touches nothing adds nothing, so the result keeps ray order but may be
        // shorter than the ray list.
        if (nearest) out.push_back(nearest);
    }
}

// An empty piece list counts as home.
bool CRotateButtonMini::AllHome() const {
    for (CWorldObject* piece : pieces) {
        const engVector* at = piece->GetPosition();
        const engVector home = piece->startPosition;
        if (at->x != home.x || at->y != home.y) return false;
    }
    return true;
}

void CRotateButtonMini::GlideTo(CWorldObject* piece, const engVector& target) {
    *piece->GetBasePosition() = target;
    const engVector* at = piece->GetPosition();
    // The tween gets the offset from the target back to the present place: a piece at x 100 bound
    // for 40 passes 60.
    StartMoveTween(piece, at->x - target.x, at->y - target.y, RotatingPointersMs(addParams.value7), 1, false, 0,
                   kRotatingPointersLinear);
}

void CRotateButtonMini::Finish() {
    MoveFinalObjectOnce();
    phase = kFinished;
    SetFinished(true);
}

void CRotateButtonMini::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    hover = pointer.under;
    switch (phase) {
        case kWaiting: {
            Button* button = pointer.pressed ? FindButton(pointer.under) : nullptr;
            if (!button) break;
            // CollectPieces appends, so the last click's pieces must go first.
            moving.clear();
            CollectPieces(*button, moving);
            // A lone piece has no place to change with, so the click neither glides nor turns
            // anything.
            if (moving.size() < 2) break;
            activeButton = button;
            std::vector<engVector> places;
            // All places are copied before the first glide starts, so each target is where a piece
            // stood at the click.
            for (CWorldObject* piece : moving) places.push_back(*piece->GetPosition());
            // With three pieces, 0 goes to place 2, 1 to place 0 and 2 to place 1. Adding the size
            // before taking 1 keeps the unsigned index from wrapping at 0.
            for (size_t i = 0; i < moving.size(); ++i) GlideTo(moving[i], places[(i + places.size() - 1) % places.size()]);
            phase = kPiecesMoving;
            break;
        }
        case kPiecesMoving: {
            // The win is tested before the turn, so the button of the winning click stays
            // unturned.
            if (AllHome()) {
                Finish();
                break;
            }
            for (CWorldObject* piece : moving)
                if (!RotatingPointersAt(piece, *piece->GetBasePosition())) return;
            // A skip enters this phase after Clear has nulled the button, so there is nothing to
            // turn.
            if (!activeButton) {
                phase = kWaiting;
                break;
            }
            CWorldObject* object = activeButton->object;
            // The listener sets the phase back to waiting when the turn ends; until then clicks
            // fall to the default case.
            StartRotationTween(object, object->GetRotation() + activeButton->step, RotatingPointersMs(addParams.value6), 1,
                               false, 0, kRotatingPointersEaseInOutSin, MakePhaseListener(*this, kWaiting));
            phase = kButtonTurning;
            break;
        }
        default:
            break;
    }
}

bool CRotateButtonMini::Skip() {
    // Set-up ends running tweens, puts the pieces at their start places and clears activeButton,
    // so the glides home begin from a known layout. The win itself comes later, from UpdateGame.
    InitGame();
    moving = pieces;
    for (CWorldObject* piece : pieces) GlideTo(piece, piece->startPosition);
    phase = kPiecesMoving;
    return false;
}
