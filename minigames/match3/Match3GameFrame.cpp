// The match-3 game's frame: the interface it keeps (move counter, type and rotation buttons, the
// hint button hidden), the opening zoom, the artefact and closing zoom of the level's end, the
// shell stages of the intro and of a change of board, the Ctrl fade, and then the board's steps.
#include <algorithm>
#include <cstdio>
#include <set>

#include "core/Motion.h"
#include "engine/text/Utf8.h"
#include "data/GameParamsGlobal.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/ScoreCounter.h"
#include "game/BaseGame.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/XDialog.h"
#include "hud/hints/TutorialDialog.h"
#include "minigames/match3/Match3Game.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kMatch3LeftButton = 1;
constexpr int kMatch3CtrlKey = 17;
constexpr float kMatch3FullAlpha = 255.0f;

// The opening zoom's phases: the scale (thousandths) each approaches and its speed per second.
struct Match3ZoomPhase {
    float target;
    float speed;
};
// The zoom overshoots before it rests: from 0 up to 0.8, on to 1.1, back to 0.95, then 1.0. The
// last target has to stay 1000, because the scale reached there is the one the board keeps until
// the closing zoom.
constexpr Match3ZoomPhase kMatch3ZoomPhases[4] = {{800, 1400}, {1100, 1200}, {950, 1100}, {1000, 1100}};

bool Match3Visible(CBaseGui* control) { return control && control->IsVisible(); }

}  // namespace

Match3Input CMatch3::ReadInput() const {
    Match3Input input;
    LocationHost& host = GetLocationHost();
    host.PointerPosition(&input.mouse.x, &input.mouse.y);
    input.leftDown = host.KeyHeld(kMatch3LeftButton);
    input.ctrlDown = host.KeyHeld(kMatch3CtrlKey);
    return input;
}

// Runs one frame as a chain of gates: the opening zoom, a shell stage, the closing animation, a
// running shuffle and the hint splash each end the frame early, so the steps below them wait.
// Anything that must go on during those phases belongs above the first return.
void CMatch3::Update(float dt) {
    CMatch3Board& b = *board;
    // Taken before the base class updates, so the effects and the closing animation work with the
    // same answer throughout the frame. GiveEndArtefact asks again for itself.
    const bool levelEnd = LevelEndPhase();
    CBaseGame::Update(dt);
    UpdateBoardEffects(levelEnd, dt);
    const Match3Input input = ReadInput();
    b.SetInput(input);
    // A dropped bonus fills the queues further down, in ApplyInventoryBonus, so its pieces go in a
    // later frame at the earliest, and not while point animations are still running.
    if (b.pointAnimations.empty()) RunRemovalQueues();
    UpdateInterface(dt);
    if (UpdateFieldIntro(dt)) return;
    GiveEndArtefact(dt);
    if (UpdateShellStage(dt)) return;
    b.UpdateRestartSplash();
    if (UpdateEndAnimation(dt, levelEnd)) return;
    // A limit below 1 means unlimited moves. With a limit of 20, the flag is set in the first
    // frame that gets here with 20 moves made.
    if (clickLimit >= 1 && b.moves >= clickLimit) outOfMoves = true;
    // The game's own animations are the board's (advanced with the board's below).
    if (shuffling) {
        if (!b.SettlePieces()) {
            for (const Match3PieceRef& piece : b.cells)
                if (piece) piece->StopParticle();
            shuffling = false;
        }
        // Also leaves in the frame where the shuffle ends; matching and input resume with the next
        // one.
        return;
    }
    // The board's frame step.
    UpdateCtrlAlpha(dt);
    // Cleared just before ApplyInventoryBonus, which sets it together with shuffling when a
    // shuffle is dropped. The test below then ends this frame, and the next one enters the
    // shuffling branch above.
    shuffleStarted = false;
    const bool held = ApplyInventoryBonus();
    // Falls are started by hand when a bonus is held over an idle board or a piece was moved into
    // an empty cell, and no match is there to start them. While pieces are still settling, the
    // frame carries on with the normal steps.
    if (((held && b.IsBoardIdle()) || b.movedIntoEmpty) && !b.FindMatches()) {
        if (!b.SettlePieces()) {
            b.movedIntoEmpty = false;
            StartFallsAfterBonus(dt);
            b.RememberButton();
            return;
        }
    }
    if (shuffleStarted) return;
    ForgetBonusUnlessHeld(held);
    b.DropDeadPieces();
    if (Match3Visible(FindGuiObject("hint_splash"))) {
        b.SettlePieces();
        return;
    }
    CBaseGui* rotate[2] = {FindGuiObject("left_rotate_btn"), FindGuiObject("right_rotate_btn")};
    for (CBaseGui* button : rotate)
        if (button) {
            // A first setting, without regard to the turn. Outside gun mode it is narrowed after
            // UpdateTurn, when this frame's angle is known: a visible button works only with the
            // angle within 0.1 of its target and the board idle.
            button->SetVisible(gameType != kModeGun && !noSpawn);
            button->SetEnable(gameType != kModeGun && !noSpawn && !disableRotate);
        }
    if (gameType != kModeGun)
        RemoveMutexPairs();
    else
        b.RaisePieces();
    b.UpdateTimedSpawns(dt);
    b.UpdateLeavingPieces(dt);
    b.UpdateTurn(dt);
    if (gameType == kModeGun) {
        b.UpdateGun(dt);
    } else {
        for (CBaseGui* button : rotate)
            if (button && button->IsVisible())
                button->SetEnable(std::abs(b.targetAngle - b.angle) < 0.1f && !disableRotate && b.IsBoardIdle());
    }
    b.RunHintAnimationAndMatchSteps(dt);
    UpdateCtrlAlpha(0.0f);  // the pieces made in this frame take the alpha; it moves once a frame
    levelEndBefore = levelEnd;
    b.StepBoardState(dt);       // the state machine with its cascade (only settling while turning)
    if (!b.IsTurning() && b.scoring) b.ReportPiecesOverObjects();
    b.RememberButton();
    AfterBoardSteps();
}

// Called before any early return in Update, so back effects and point animations advance even
// during the intro and the shell stages. The removal queues depend on this, as they wait for the
// point animations to run out.
void CMatch3::UpdateBoardEffects(bool levelEnd, float dt) {
    CMatch3Board& b = *board;
    b.UpdateBackEffects(dt);
    b.UpdatePointAnimations(dt);
    if (!levelEnd && shellStage == kShellPlay) b.ReportUncoveredObjects();
    SetHintButtonEnabledVisible(false, false);
}

void CMatch3::StartFallsAfterBonus(float dt) {
    CMatch3Board& b = *board;
    // Only an idle board is sent to planning; a cascade already under way keeps its state. The
    // cascade is stepped here because Update returns right after this call and does not reach
    // StepBoardState.
    if (b.refillState == kBoardIdle) b.refillState = kBoardPlanning;
    b.UpdateCascade(dt);
}

void CMatch3::UpdateInterface(float dt) {
    for (int type = 0; type < 5; ++type)
        if (typeButtons[type]) typeButtons[type]->SetEnable(shellStage == kShellPlay && typeOffered[type]);
    if (arrowSpend != -1) GetAnimationManager().UpdateAnimation(arrowSpend, dt);
    const bool limited = clickLimit >= 1;
    if (CBaseGui* clicks = FindGuiObject("clicks_text")) {
        char text[32];
        // Clamped so that moves beyond the limit show 0: limit 20 with 5 moves gives 15, with 23
        // moves gives 0. Without a limit the text is still set, but the control is hidden.
        std::snprintf(text, sizeof text, "%d", std::max(0, clickLimit - board->moves));
        clicks->SetText(ToWide(text));
        clicks->SetVisible(limited);
        clicks->SetEnable(limited);
    }
    if (CBaseGui* second = FindGuiObject("clicks_text2")) {
        second->SetVisible(limited);
        second->SetEnable(limited);
    }
}

bool CMatch3::UpdateFieldIntro(float dt) {
    if (!m_bFieldIntro) return false;
    CMatch3Board& b = *board;
    m_fFieldIntroDelay -= dt;
    if (m_fFieldIntroDelay > 0) {
        m_fFieldScale = 0;
        b.boardScale = 0;
        return true;
    }
    // In thousandths, so that ApproachValue's snap of one unit is a thousandth of scale.
    float scale = m_fFieldScale * 1000.0f;
    const Match3ZoomPhase& phase = kMatch3ZoomPhases[std::clamp(m_nFieldIntroPhase, 0, 3)];
    // A false result means the target is reached, and the next phase starts with the next frame.
    // Finishing phase 3 raises the counter to 4 and ends the intro, so this call returns false and
    // the same frame goes on to the board.
    if (!ApproachValue(scale, phase.target, phase.speed, &dt)) {
        if (++m_nFieldIntroPhase > 3) m_bFieldIntro = false;
    }
    m_fFieldScale = scale / 1000.0f;
    ApproachValue(m_fFieldAlpha, kMatch3FullAlpha, 400.0f, &dt);
    b.boardScale = m_fFieldScale;
    // Once the animation is over the field is drawn whole again; its alpha waits for the closing fade.
    b.pieceAlpha = m_bFieldIntro ? m_fFieldAlpha : kMatch3FullAlpha;
    return m_bFieldIntro;
}

void CMatch3::GiveEndArtefact(float dt) {
    if (!LevelEndPhase()) {
        // Rewound in each frame outside the level's end, so the artefact comes only after 1.5
        // seconds of unbroken level end. The board is marked complete at once, without that wait.
        artefactCountdown = 1.5f;
        return;
    }
    artefactCountdown -= dt;
    board->complete = true;
    if (artefactCountdown >= 0 || artefactGiven) return;
    if (!bonusArtefact.empty()) PlaySoundNamed("end_level_artefact");
    const engVector from{board->origin.x - board->cellWidth / 2.0f, board->origin.y - board->cellHeight / 2.0f};
    AddToInventory(bonusArtefact, this, &from, 0, false, nullptr, 0, false, true, 1);
    // The countdown stays below zero from here on, so this flag alone keeps the artefact from
    // being added again every frame.
    artefactGiven = true;
}

// A change of board runs fly-off, cross-fade, settle, play; the intro goes straight to play. Every
// stage but play returns true, which holds back the board's steps. The default case treats an
// unknown stage as the intro.
bool CMatch3::UpdateShellStage(float dt) {
    CMatch3Board& b = *board;
    switch (shellStage) {
        case kShellPlay:
            if (!b.lean) b.speedMultiplier = 1.0f;
            // Counts only in play. Once it has run out, both calls below are made every frame, so
            // ShowObjectTutorialHint itself has to guard against repeats.
            startDelay -= dt;
            if (startDelay <= 0) {
                b.ShowTutorialSplash();
                ShowObjectTutorialHint();
            }
            return false;
        case kShellFlyOff:
            if (b.FlyPiecesOff(500, true, false) || b.speedMultiplier == 0) {
                // The new pieces wait unseen where the old ones stand, then fade in over them.
                for (const Match3PieceRef& piece : b.cells)
                    if (piece) piece->SetAlpha(0);
                shellStage = kShellCrossFade;
            }
            return true;
        case kShellCrossFade:
            b.FlyPiecesOff(0, true, false);
            // The new pieces are moved onto the old ones each frame, so both stay together while
            // the old ones keep flying and the two boards fade.
            for (const auto& [cell, old] : b.oldBoard)
                if (CMatch3WorldObject* piece = b.GetPieceAt(cell); piece && old) piece->SetPositionV({old->GetX(), old->GetY()});
            if (b.FadeBoards()) {
                CWorldObjectRegistry& registry = GetWorldObjectRegistry();
                // The registry must be told while oldBoard still holds the pieces, hence before
                // the clear. Pieces it no longer contains are passed over.
                for (auto& [cell, old] : b.oldBoard)
                    if (old && registry.ContainsObject(old.get())) registry.OnObjectFound(old.get(), true);
                b.oldBoard.clear();
                b.speedMultiplier = 2.0f;
                shellStage = kShellSettle;
            }
            return true;
        case kShellSettle:
            if (!b.SettlePieces()) shellStage = kShellPlay;
            return true;
        case kShellIntro:
        default:
            if (b.FlyPiecesIn()) {
                shellStage = kShellPlay;
                startPositions.clear();
            }
            return true;
    }
}

// Returns false for the first 1.2 seconds of the level's end, so the board goes on working and can
// finish its movements. After that it returns true and takes over the frame: pieces fly off, a
// pause of half a second, then the field shrinks and fades.
bool CMatch3::UpdateEndAnimation(float dt, bool levelEnd) {
    if (!levelEnd) {
        levelEndBefore = false;
        return false;
    }
    CMatch3Board& b = *board;
    if (levelEndBefore)
        endWait -= dt;
    else
        endWait = 1.2f;
    levelEndBefore = true;
    if (endWait > 0) return false;
    if (b.FlyPiecesOff(200, false, true)) {
        zoomWait -= dt;
        if (zoomWait < 0) {
            float scale = b.boardScale * 1000.0f;
            ApproachValue(scale, 0.0f, 2600.0f, &dt);
            m_fFieldScale = b.boardScale = scale / 1000.0f;
            ApproachValue(m_fFieldAlpha, 0.0f, 800.0f, &dt);
            b.pieceAlpha = m_fFieldAlpha;
            closingZoom = true;
        }
    } else {
        // Rewound while pieces are still flying, so the pause is measured from the moment the last
        // one is gone.
        zoomWait = 0.5f;
    }
    b.SyncShadowPieces();
    return true;
}

void CMatch3::UpdateCtrlAlpha(float dt) {
    CMatch3Board& b = *board;
    if (!GameParams().skip_ctrl_match3 && b.ctrlDown) {
        ApproachValue(ctrlAlpha, 0.0f, 200.0f, &dt);
        for (const Match3PieceRef& piece : b.cells)
            if (piece) piece->SetAlpha(static_cast<uint8_t>(std::clamp(ctrlAlpha, 0.0f, 255.0f)));
        return;
    }
    // At full ctrlAlpha the pieces' alpha is left alone, so fades made elsewhere are not
    // overwritten. On the way back each piece rises from its own alpha at 480, faster than
    // ctrlAlpha at 100, so the pieces are whole well before this return takes effect.
    if (b.lineState == 1 || ctrlAlpha >= kMatch3FullAlpha) return;
    ApproachValue(ctrlAlpha, kMatch3FullAlpha, 100.0f, &dt);
    for (const Match3PieceRef& piece : b.cells) {
        if (!piece) continue;
        float alpha = piece->GetAlpha();
        ApproachValue(alpha, kMatch3FullAlpha, 480.0f, &dt);
        piece->SetAlpha(static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
    }
}

void CMatch3::RunRemovalQueues() {
    CMatch3Board& b = *board;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const auto& [cell, name] : removalQueue) {
        CWorldObject* named = name.empty() ? nullptr : registry.FindObjectByDescriptionName(name, this);
        // A named entry is dropped when the registry no longer finds an object of that description
        // for this game; an entry without a name skips the check.
        if (!name.empty() && !named) continue;
        // Without force: a piece that never matches survives the bonus.
        b.RemoveCell(cell, false);
        if (b.scoring) {
            GetScoreCounter().Add(b.onePieceScore, false);
            b.score += b.onePieceScore;
        }
    }
    for (int cell : layerHitQueue)
        if (b.HasRemainingLayer(cell)) {
            b.PlayLayerAnimation(cell);
            b.HitCell(cell);
        }
    removalQueue.clear();
    layerHitQueue.clear();
}

void CMatch3::ShowObjectTutorialHint() {
    CBaseGui* inventory = FindGuiObject("inventory");
    if (!inventory) return;
    CBaseGui* hint = FindGuiObject("hint_splash");
    CBaseGui* laboratory = FindGuiObject("laboratory_dialog");
    // Leaves before the name is recorded, so a hint held up by an open dialog is put off, not
    // lost.
    if ((hint && hint->IsEnabled()) || (laboratory && laboratory->IsEnabled())) return;
    const std::string name = SelectedInventoryName();
    SaveLocationOwner* player = Player();
    if (name.empty() || !player) return;
    std::vector<std::string>& shown = player->GetActiveSaveLocation().m_vecTutorialHints;
    if (std::find(shown.begin(), shown.end(), name) != shown.end()) return;
    // Recorded before the page is looked for: an object without a page is also remembered and not
    // looked up again.
    shown.push_back(name);
    // Shown only on a page of the book for that object.
    auto* pages = dynamic_cast<CTutorialDialog*>(FindGuiObject("tutorial_hint_splash"));
    if (pages && pages->ShowByInventoryObject(name)) pages->Show();
}


// Takes away live pieces that touch, side by side or one above the other, a piece with the same
// non-zero mutex value.
void CMatch3::RemoveMutexPairs() {
    CMatch3Board& b = *board;
    std::set<int> pairs;
    for (int i = 0; i < b.CellCount(); ++i) {
        CMatch3WorldObject* piece = b.GetPieceAt(i);
        const THidingObjectDesc* d = piece && b.IsPieceLive(piece) ? piece->GetDescription() : nullptr;
        if (!d || d->mutex == 0) continue;
        const int c = i % b.Width(), r = i / b.Width();
        for (const int n : {b.IndexOf(c + 1, r), b.IndexOf(c - 1, r), b.IndexOf(c, r + 1), b.IndexOf(c, r - 1)}) {
            CMatch3WorldObject* other = b.GetPieceAt(n);
            const THidingObjectDesc* od = other ? other->GetDescription() : nullptr;
            if (od && od->mutex == d->mutex) pairs.insert(i);
        }
    }
    // Removal waits until the scan is over. If cells 10 and 11 match, removing 10 at once would
    // leave 11 without its partner when its turn came, and it would stay.
    for (int cell : pairs) b.RemoveCell(cell, true);
}

// The board alone, with its effects: the game's back is drawn under the stage, and in the mini
// window this draw comes once more after the stage, where the window's close button hangs.
void CMatch3::Render() {
    board->Render();
    board->RenderInterface();
}
