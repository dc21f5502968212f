/*
 * Runs a puzzle whose loose pieces lie in a scrolling two-column tray and are carried to their
 * need_position. StepPointer picks up, moves and puts down a piece; the look steps then judge it,
 * and OnSpritePressed either removes its slot or sends it home. Placed pieces are counted in
 * batches, and the piece that fills a batch makes a find in the linked scene. Sprites with "mutex"
 * 0 are the pieces; the others are lamps, frame and arrows. Tray slots and m_pNeedSpt point into
 * words.Sprites_Desc_States, so BuildTray must run again when that list is replaced.
 */
#include "minigames/set_k/HelperPuzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/InputEvent.h"
#include "engine/system/Random.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/set_k/HelperGameLinks.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kHelperPuzzleButtonPressed = 1;

Sprite* HelperPuzzleImage(const TSpriteStates& piece) {
    const std::vector<Sprite*>& images = piece.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images.front();
}

bool HelperPuzzleHasImages(const TSpriteStates& piece) { return HelperPuzzleImage(piece) != nullptr; }

uint32_t HelperPuzzleWhite(int alpha) {
    // Alpha goes in the top byte over white: 128 gives 0x80FFFFFF. The clamp keeps a value such as
    // 300 from spilling out of its byte.
    return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
}

// An interface button drawn by the game, at the game's alpha.
void HelperPuzzleButtonAtAlpha(CBaseGui* button, uint8_t alpha) {
    if (!button) return;
    button->SetAlpha(alpha);
    button->Render();
}

// Zero stands for no usable speed, which StepSolving answers by putting the piece straight on its
// target.
float HelperPuzzleSpeed(float speed) { return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }
}  // namespace

CHelperPuzzle::~CHelperPuzzle() {
    // The button callbacks hold this object as a plain number, so they must be gone before it is;
    // a later click would otherwise call into freed memory.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    for (CBaseGui* button : {m_pArrowUpButton, m_pArrowDownButton, m_pHelpButton})
        if (button) button->SetVisible(false);
    if (m_pLinkedGame) RestoreHelperSwitchButtons("ButtonSwitchToHelperGame");
    m_vTray.clear();
}

void CHelperPuzzle::HookButton(CBaseGui* button, void (*callback)(uintptr_t, uintptr_t)) {
    button->SetVisible(true);
    // The button is the sender and this object the owner. The owner must be cast the same way as
    // in the destructor, or the listener would not be found for removal.
    GetEventManager().AddListener(0, kHelperPuzzleButtonPressed, reinterpret_cast<EventSender>(button),
                                  reinterpret_cast<uintptr_t>(this), callback, true);
}

bool CHelperPuzzle::Init() {
    const bool result = CStrangePuzzleGame::Init();
    const std::vector<engVector>& points = words.points;
    // The first two points give the tray's corner and then its width and height, relative to the
    // field origin.
    if (points.size() >= 2) {
        m_rcTray[0] = static_cast<int>(points[0].x);
        m_rcTray[1] = static_cast<int>(points[0].y);
        m_rcTray[2] = static_cast<int>(points[1].x);
        m_rcTray[3] = static_cast<int>(points[1].y);
    }
    // Each column takes two points, its top corner and the size of one cell; with fewer than six
    // points the columns keep the values they had.
    if (points.size() >= 6) {
        m_vColumn1Pos = points[2];
        m_vColumn1Cell = points[3];
        m_vColumn2Pos = points[4];
        m_vColumn2Cell = points[5];
    }
    m_pHoverSpecialSpt = nullptr;
    m_nFrameSprite = -1;
    // An index of -1 means not yet noted; IsSpriteIndexDrawn fills these in during the first
    // render.
    std::fill(std::begin(m_nLampSprite), std::end(m_nLampSprite), -1);
    // The scene is served only when it names this game as its helper.
    m_pLinkedGame = LinkedHelperScene(GetGameNumber());
    // Needs m_pLinkedGame set above. It removes slots at random, and the BuildTray after it lays
    // the remaining pieces out again without gaps and recounts the placed ones.
    SyncWithMainGame();
    BuildTray();
    IGuiHost& gui = GetGuiHost();
    m_pArrowUpButton = gui.FindGuiObject("ButtonHelperHiddenArrowUp");
    m_pArrowDownButton = gui.FindGuiObject("ButtonHelperHiddenArrowDown");
    if (m_pArrowUpButton)
        HookButton(m_pArrowUpButton, [](uintptr_t, uintptr_t self) { reinterpret_cast<CHelperPuzzle*>(self)->ScrollTrayUp(); });
    if (m_pArrowDownButton)
        HookButton(m_pArrowDownButton,
                   [](uintptr_t, uintptr_t self) { reinterpret_cast<CHelperPuzzle*>(self)->ScrollTrayDown(); });
    m_pBorderSprite = words.border_spt.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(words.border_spt);
    if (words.CheckButtonNeed) {
        m_pHelpButton = gui.FindGuiObject("ButtonHelperGameHelp");
        if (m_pHelpButton) {
            // The seventh point is optional and moves the help button; without it the button stays
            // where the interface has it.
            if (points.size() >= 7) m_pHelpButton->SetPosition(points[6].x, points[6].y);
            HookButton(m_pHelpButton, [](uintptr_t, uintptr_t) { OpenHelperGameHelp("spt_puzzle"); });
        }
    }
    m_pSprite400 = FindSpriteByMutex(kArrowOnMutex);
    m_pSprite500 = FindSpriteByMutex(kArrowBackMutex);
    return result;
}

// ---- the tray ----

void CHelperPuzzle::SetPiecePoint(TTraySlot& slot) {
    Sprite* image = slot.piece ? HelperPuzzleImage(*slot.piece) : nullptr;
    const float w = image ? image->GetWidth() : 0.0f, h = image ? image->GetHeight() : 0.0f;
    // Centres the image in the cell: a cell at x 10, 100 wide, with an image 60 wide gives 10 + 50
    // - 30 = 30. Without an image the point is the middle of the cell.
    slot.piecePoint = {slot.x + slot.width / 2.0f - w / 2.0f, slot.y + slot.height / 2.0f - h / 2.0f};
}

// Lays out the unplaced pieces in random order and counts the others as placed. Looks and
// positions must be up to date before the call, as both decide which group a piece joins.
void CHelperPuzzle::BuildTray() {
    m_nPlacedTotal = 0;
    std::vector<TSpriteStates*> candidates;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0) continue;
        // A piece lying exactly on its target counts as placed even when its look does not say so
        // yet.
        if (sprite.position == sprite.need_position) sprite.m_nLook = kLookPlaced;
        if (sprite.m_nLook != 0)
            ++m_nPlacedTotal;
        else
            candidates.push_back(&sprite);
    }
    m_vTray.clear();
    int rows[2] = {0, 0};
    int column = 0;
    while (!candidates.empty()) {
        const int pick = GetRandom().Int(0, static_cast<int>(candidates.size()) - 1);
        TSpriteStates* piece = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        // Skipped before a cell is taken, so a piece without an image leaves no hole in the tray.
        if (!HelperPuzzleHasImages(*piece)) continue;
        const engVector& corner = column == 0 ? m_vColumn1Pos : m_vColumn2Pos;
        const engVector& cell = column == 0 ? m_vColumn1Cell : m_vColumn2Cell;
        TTraySlot slot;
        slot.index = static_cast<int>(m_vTray.size());
        slot.x = corner.x;
        // Columns take turns, so slots 0, 2 and 4 are rows 0 to 2 of the first column and slots 1,
        // 3 and 5 the same rows of the second. Slot 5 thus lies two cell heights below the second
        // column's corner.
        slot.y = corner.y + static_cast<float>(rows[column]) * cell.y;
        slot.width = cell.x;
        slot.height = cell.y;
        slot.piece = piece;
        SetPiecePoint(slot);
        piece->position = slot.piecePoint;
        m_vTray.push_back(slot);
        ++rows[column];
        column = 1 - column;
    }
    m_nScrollIndex = 0;
}

// Brings the puzzle level with finds the scene made without it, by placing random pieces from the
// tray.
void CHelperPuzzle::SyncWithMainGame() {
    if (!m_pLinkedGame) return;
    if (m_vTray.empty()) BuildTray();
    const int batch = BatchSize();
    const int finds = HelperSceneFindsMade(*m_pLinkedGame);
    // The integer division drops the unfinished batch, so its pieces are kept on top. With batches
    // of 4, 3 finds and 5 placed pieces, 4 * (3 - 1) = 8 more are placed; that makes 13, and 13 -
    // 12 leaves one lamp lit. A result below 0 places nothing.
    const int wanted = batch * (finds - m_nPlacedTotal / batch);
    for (int n = 0; n < wanted && !m_vTray.empty(); ++n) {
        const int pick = GetRandom().Int(0, static_cast<int>(m_vTray.size()) - 1);
        TSpriteStates* piece = m_vTray[static_cast<size_t>(pick)].piece;
        if (piece) {
            piece->position = piece->need_position;
            piece->m_nLook = kLookPlaced;
            ++m_nPlacedTotal;
        }
        m_vTray.erase(m_vTray.begin() + pick);
    }
    // More finds than the tray could pay for light no lamp (a count below 0 would mean nothing).
    m_nBatchCount = std::clamp(m_nPlacedTotal - batch * finds, 0, batch);
}

// The pointer returned leads into m_vTray and holds only until slots are added or removed.
TTraySlot* CHelperPuzzle::SlotOf(const TSpriteStates* piece) {
    for (TTraySlot& slot : m_vTray)
        if (slot.piece == piece) return &slot;
    return nullptr;
}

bool CHelperPuzzle::IsPointInTray(const engVector& point) const {
    // The origin is cut to whole numbers as RenderTray does for its clipping, so the area that
    // reacts is the area that shows.
    const float ox = std::trunc(m_vFieldOrigin.x), oy = std::trunc(m_vFieldOrigin.y);
    const float left = static_cast<float>(m_rcTray[0]) + ox, top = static_cast<float>(m_rcTray[1]) + oy;
    return left <= point.x && point.x <= left + static_cast<float>(m_rcTray[2]) && top <= point.y &&
           point.y <= top + static_cast<float>(m_rcTray[3]);
}

// Closes the gap by moving pieces, not cells: with A, B, C and D in the tray, placing B gives its
// cell to C and C's cell to D, and the last cell is dropped. References to slots must not be used
// after the call.
void CHelperPuzzle::PlaceSlotPiece(size_t at) {
    TSpriteStates* placed = m_vTray[at].piece;
    if (placed) placed->m_nLook = kLookPlaced;
    ++m_nPlacedTotal;
    // The piece that fills the batch makes the find; the lamps stay lit until Update has counted
    // the timer up to kLampsOutAfter.
    if (++m_nBatchCount == BatchSize()) {
        m_fBatchTimer = 0.0f;
        if (m_pLinkedGame) m_pLinkedGame->FindNextObject();
    }
    for (size_t i = at; i + 1 < m_vTray.size(); ++i) {
        TTraySlot& slot = m_vTray[i];
        slot.piece = m_vTray[i + 1].piece;
        SetPiecePoint(slot);
        slot.state = TTraySlot::kMovingUp;
    }
    m_vTray.pop_back();
    const int size = static_cast<int>(m_vTray.size());
    // The tray just became shorter, so the index is pulled back to the last slot, or to 0 when
    // none is left.
    if (m_nScrollIndex >= size) m_nScrollIndex = std::max(size - 1, 0);
}

void CHelperPuzzle::UpdateTraySlot(TTraySlot& slot, float dt) {
    if (!slot.piece) return;
    if (slot.state == TTraySlot::kGlidingBack || slot.state == TTraySlot::kMovingUp) {
        const float speed = slot.state == TTraySlot::kGlidingBack ? kGlideBackSpeed : kMoveUpSpeed;
        // A false result is taken as arrival, and the piece is then set exactly on its point.
        if (!MoveTowards(slot.piece->position, slot.piecePoint, speed, &dt)) {
            slot.piece->position = slot.piecePoint;
            // Either arrival gives a count back: a slot gliding back that a placing moved up arrives
            // in state 2.
            m_nReturningSlots = std::max(m_nReturningSlots - 1, 0);
            slot.state = TTraySlot::kStill;
        }
    } else if (slot.state == TTraySlot::kScrolling) {
        const float before = slot.y;
        const bool moving = ApproachValue(slot.y, slot.targetY, kScrollSpeed, &dt);
        // Cell, rest point and piece shift by the same amount, so the piece keeps its place within
        // the cell during the scroll.
        slot.piecePoint.y += slot.y - before;
        slot.piece->position.y += slot.y - before;
        if (!moving) {
            slot.state = TTraySlot::kStill;
            // ScrollTrayBy gives all slots the same distance, so one arrival is enough to allow
            // the next scroll.
            m_bScrollReady = true;
        }
    }
}

void CHelperPuzzle::ScrollTrayBy(float d) {
    for (TTraySlot& slot : m_vTray) {
        slot.state = TTraySlot::kScrolling;
        // A positive distance moves the tray's content up, a negative one moves it down.
        slot.targetY = slot.y - d;
    }
}

void CHelperPuzzle::ScrollTrayDown() {
    const int size = static_cast<int>(m_vTray.size());
    // With 6 slots the index can reach 3, where 3 + 3 is no longer below 6. Update enables the
    // arrow button by the same test, so the two have to change together.
    if (!m_bScrollReady || m_nScrollIndex + 3 >= size) return;
    // Brings the next slot to the height of the first column's top. With the columns starting at
    // 100 and 140, slot 1 lies at 140, so everything moves up by 40.
    ScrollTrayBy(m_vTray[static_cast<size_t>(m_nScrollIndex + 1)].y - m_vColumn1Pos.y);
    m_nScrollIndex = std::min(m_nScrollIndex + 1, size - 1);
    m_bScrollReady = false;
}

void CHelperPuzzle::ScrollTrayUp() {
    if (!m_bScrollReady || m_nScrollIndex < 1 || static_cast<size_t>(m_nScrollIndex) > m_vTray.size()) return;
    // The slot before the index lies at or above the column's top, so the distance is usually
    // negative: at 60 against 100 it is -40, and the slots move down by 40.
    ScrollTrayBy(m_vTray[static_cast<size_t>(m_nScrollIndex - 1)].y - m_vColumn1Pos.y);
    m_nScrollIndex = std::max(m_nScrollIndex - 1, 0);
    m_bScrollReady = false;
}

// ---- the frame ----

bool CHelperPuzzle::HitTestSpecialSprite(const engVector& point, const TSpriteStates& sprite) const {
    // A mask sprite, where there is one, decides the hit in place of the visible image.
    Sprite* image = sprite.m_pMaskSprite;
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    const int index = sprite.m_nStateIndex;
    if (!image && index >= 0 && static_cast<size_t>(index) < images.size()) image = images[static_cast<size_t>(index)];
    if (!image) return false;
    engVector d = point - (sprite.position + m_vFieldOrigin - engVector{image->hotX, image->hotY});
    // The picture drawn at the tray scale answers where it is drawn.
    const float w = image->GetWidth(), h = image->GetHeight(), scale = TrayScale();
    // A size of 0 would divide by zero, so that axis is left unscaled.
    if (w > 0.0f) d.x += (d.x / w) * (w - scale * w);
    if (h > 0.0f) d.y += (d.y / h) * (h - scale * h);
    return TestSpritePixelHit(image, d, sprite.rotate, 0.1f, false, 0, 0);
}

TSpriteStates* CHelperPuzzle::PickSpecialSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Searched from the end, so of two overlapping sprites the later in the list is found. Tray
    // pieces have "mutex" 0 and are passed over.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (it->mutex > 0 && HitTestSpecialSprite(point, *it)) return &*it;
    return nullptr;
}

void CHelperPuzzle::Update(float dt) {
    const int size = static_cast<int>(m_vTray.size());
    if (m_pArrowDownButton) m_pArrowDownButton->SetEnable(m_nScrollIndex + 3 < size);
    if (m_pArrowUpButton) m_pArrowUpButton->SetEnable(m_nScrollIndex > 0);
    if (m_nBatchCount == BatchSize()) {
        m_fBatchTimer += dt;
        if (m_fBatchTimer > kLampsOutAfter) m_nBatchCount = 0;
    }
    for (TTraySlot& slot : m_vTray) UpdateTraySlot(slot, dt);
    // Under a modal dialog the pointer moves nothing (the template holds its input step too).
    if (!GetGameWorldQueries().ModalDialogOpen()) {
        // Stepped before the template's update, so the template's input step sees the piece where
        // the pointer has just taken it.
        StepPointer(dt);
        StepHintEffects(dt);
    }
    CTemplateMiniGame::Update(dt);
    // With the help button ("CheckButtonNeed") the template leaves the flag to the game: a solved
    // tray ends the puzzle all the same.
    if (IsSolved()) completeFlag = true;
    SetHintButtonState(completeFlag ? kHintButtonReady : kHintButtonDisabled);
}

void CHelperPuzzle::StepPointer(float dt) {
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    const bool held = host.KeyHeld(kLeftButton);
    SetCursorFromSprite(PickPieceAt(pointer));
    TSpriteStates* special = PickSpecialSpriteAt(pointer);
    SetCursorFromSprite(special);
    if (special && special->m_nImage < kImageHover) SetSpriteImage(special, kImageHover);
    if (m_pHoverSpecialSpt && m_pHoverSpecialSpt != special && m_pHoverSpecialSpt->m_nImage < kImagePlaced)
        SetSpriteImage(m_pHoverSpecialSpt, kImageNormal);
    m_pHoverSpecialSpt = special;
    // Remembers that the button came up after the pick-up. JudgePressedPiece waits for it, so the
    // press that grabs a piece cannot also be the one that judges it.
    if (m_nDragState == kCarrying && !held) m_bReleasedSinceGrab = true;
    // One state is stepped per update: a press that picks up in StepIdle is not seen by StepCarry
    // in the same update.
    switch (m_nDragState) {
    case kIdle: StepIdle(pointer, special); break;
    case kCarrying: StepCarry(pointer, held); break;
    case kSolving: StepSolving(dt); break;
    default: break;
    }
}

void CHelperPuzzle::StepIdle(const engVector& pointer, TSpriteStates* special) {
    LocationHost& host = GetLocationHost();
    if (!host.KeyWentDown(kLeftButton) || HelperGameHelpShown()) return;
    if (special && (special->mutex == kArrowOnMutex || special->mutex == kArrowBackMutex)) {
        PlaySoundNamed(special->press_sound);
        if (special->mutex == kArrowOnMutex)
            ScrollTrayDown();
        else
            ScrollTrayUp();
    }
    // No new piece is taken while one is still gliding back; a count that failed to return to 0
    // would block the tray.
    if (m_nReturningSlots != 0 || !IsPointInTray(pointer)) return;
    TSpriteStates* piece = PickPieceAt(pointer);
    // A piece without a slot could not be sent home, so it is not picked up.
    if (!piece || piece->m_nLook == kLookPlaced || !SlotOf(piece)) return;
    m_pNeedSpt = piece;
    m_bReleasedSinceGrab = false;
    SetPointerState(*piece, kLookCarried);
    m_vLastMouse = pointer;
    m_nDragState = kCarrying;
    m_vPickPos = piece->position;
    PlaySoundNamed(piece->user_sound3);
}

void CHelperPuzzle::StepCarry(const engVector& pointer, bool held) {
    m_nCursorKind = -1;
    SetGameCursor(-1);
    TSpriteStates* piece = m_pNeedSpt;
    TTraySlot* slot = SlotOf(piece);
    // The slot can be gone when the piece was judged or the tray rebuilt meanwhile; the carry then
    // simply ends.
    if (!piece || !slot) {
        m_nDragState = kIdle;
        m_pNeedSpt = nullptr;
        return;
    }
    if (!words.type_no_demo || held) {
        // Moves by the pointer's change, which keeps the grip: a piece at (40, 45) grabbed at (50,
        // 50) lies at (50, 45) once the pointer is at (60, 50).
        piece->position += pointer - m_vLastMouse;
        m_vLastMouse = pointer;
    }
    LocationHost& host = GetLocationHost();
    if (host.KeyHeld(KEY_ESCAPE)) {
        // Escape puts the piece back on its cell at once, without a glide and without counting a
        // returning slot.
        piece->position = slot->piecePoint;
        m_nDragState = kIdle;
        m_pNeedSpt = nullptr;
        return;
    }
    if (!host.KeyWentDown(kLeftButton) || (words.type_no_demo && words.words.empty())) return;
    // Put down: the input step judges the piece (still pressed) and counts it or sends it home. Its
    // placing effect starts there, once. A piece nearer than its "min_length" snaps.
    m_nDragState = kIdle;
    m_pNeedSpt = nullptr;
    // The bound is strict: with a "min_length" of 10 a piece 9.9 away snaps, one exactly 10 away
    // does not.
    if (HelperPuzzleHasImages(*piece) && (piece->position - piece->need_position).Length() < piece->min_length) {
        piece->position = piece->need_position;
        PlaySoundNamed(piece->user_sound1);
        return;
    }
    PlaySoundNamed(piece->user_sound2);
}

// ---- the input step's looks ----

bool CHelperPuzzle::IsSpriteHittable(TSpriteStates*) {
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    return IsPointInTray(pointer);
}

// Moves a sprite through its looks: normal to over when the pointer comes on, over to pressed when
// the button is released on it, then on to JudgePressedPiece. Changes caused by the pointer coming
// or going wait for the fade to end; the release does not.
void CHelperPuzzle::StepSpriteLook(TSpriteStates& sprite, int index, bool down, bool click,
                                   const engVector& pointer, float dt) {
    AdvanceSpriteFade(sprite, kDefaultFadeSpeed, dt);
    if (sprite.m_vImages[TSpriteStates::kStatesList].empty()) return;
    const bool hit = IsPointerOnSprite(sprite, pointer);
    const bool faded = sprite.m_fBlend >= kOpaque;
    const bool released = !down && buttonWasDown;
    switch (sprite.m_nLook) {
    case kLookNormal:
        if (IsInputActive() && hit && faded && CanHighlightSprite(&sprite)) ChangeSpriteLook(sprite, kLookOver);
        break;
    case kLookOver:
        if (!hit && faded)
            ChangeSpriteLook(sprite, kLookNormal);
        else if (hit && released)
            ChangeSpriteLook(sprite, kLookPressed);
        break;
    case kLookPressed: JudgePressedPiece(sprite, index, down, dt); break;
    case kLookWaiting:
        if (click) ChangeSpriteLook(sprite, kLookNormal);
        break;
    default: break;
    }
}

void CHelperPuzzle::JudgePressedPiece(TSpriteStates& sprite, int index, bool held, float dt) {
    sprite.m_fPressTime -= dt;
    if (sprite.m_fPressTime > 0.0f || sprite.m_fBlend < kOpaque || !m_bReleasedSinceGrab) return;
    // The carried piece waits for the press that puts it down; one put down before its pick-up fade
    // ended is judged as soon as the fade has ended (else it would hang, undrawn, until a press).
    if (!held && &sprite == m_pNeedSpt) return;
    // The look is changed first because OnSpritePressed reads it to tell a placed piece from a
    // rejected one.
    if (IsSpriteAccepted(index)) {
        ChangeSpriteLook(sprite, kLookPlaced);
        PlaceSpriteParticle(sprite.position + m_vFieldOrigin, &sprite);
    } else {
        ChangeSpriteLook(sprite, kLookNormal);
    }
    OnSpritePressed(index);
}

void CHelperPuzzle::OnSpritePressed(int index) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
    TSpriteStates& sprite = sprites[static_cast<size_t>(index)];
    if (sprite.mutex != 0) return;
    // Judged while still carried (a press that does not put down): the carry ends with it.
    if (&sprite == m_pNeedSpt) {
        m_nDragState = kIdle;
        m_pNeedSpt = nullptr;
    }
    TTraySlot* slot = SlotOf(&sprite);
    if (!slot) return;
    if (sprite.m_nLook == kLookPlaced) {
        // The slot's index comes from its address in the vector; the pointer is not used again, as
        // the call removes a slot.
        PlaceSlotPiece(static_cast<size_t>(slot - m_vTray.data()));
    } else if (sprite.m_nLook == kLookNormal && slot->state != TTraySlot::kGlidingBack) {
        // A slot already gliding back is counted once: a second count would never be given back and
        // would block every pick-up from then on.
        slot->state = TTraySlot::kGlidingBack;
        ++m_nReturningSlots;
    }
}

// Flies the pieces to their targets after Skip. The puzzle is complete in the first update in
// which none of them moved.
void CHelperPuzzle::StepSolving(float dt) {
    bool moved = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0) continue;
        if (sprite.m_nLook != kLookPlaced) {
            if (sprite.m_nLook != kLookCarried) sprite.m_nFromLook = sprite.m_nLook;
            // The placed look makes IsSpriteIndexDrawn let the base draw the piece on the field.
            sprite.m_nLook = kLookPlaced;
            sprite.m_fBlend = 0.0f;
        }
        const float speed = HelperPuzzleSpeed(sprite.speed);
        if (speed == 0.0f || !std::isfinite(sprite.position.x) || !std::isfinite(sprite.position.y)) {
            // Without a speed the piece could never arrive: it is put on its target.
            sprite.position = sprite.need_position;
            continue;
        }
        // Each piece gets its own copy of the frame time, so whatever one call leaves in it does
        // not shorten the next piece's move.
        float left = dt;
        // The call stands before "|| moved" on purpose: the other way round, the first moving
        // piece would keep the rest from being stepped.
        moved = MoveTowards(sprite.position, sprite.need_position, speed, &left) || moved;
    }
    if (!moved) completeFlag = true;
}

bool CHelperPuzzle::IsSolved() {
    if (m_nDragState != kIdle && m_nDragState != kSolving) return false;
    // Written as a negated "<=" so that a distance that is not a number counts as unsolved.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == 0 && !((sprite.position - sprite.need_position).Length() <= sprite.min_length)) return false;
    return true;
}

void CHelperPuzzle::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        if (sprite.mutex != 0) continue;
        // Cleared before BuildTray below, which would take a piece with any other look as placed.
        sprite.m_nLook = 0;
        sprite.position = sprite.m_vStartPosition;
    }
    m_nDragState = kIdle;
    m_pNeedSpt = nullptr;
    m_nReturningSlots = 0;
    m_nPlacedTotal = m_nBatchCount = 0;
    m_bScrollReady = true;
    BuildTray();
}

// Only starts the solution: Reset comes first because it sets the state to idle, and completeFlag
// follows later from StepSolving or IsSolved.
bool CHelperPuzzle::Skip() {
    Reset();
    m_nDragState = kSolving;
    return false;
}

// ---- drawing ----

bool CHelperPuzzle::IsSpriteIndexDrawn(int index) {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return false;
    const TSpriteStates& sprite = sprites[static_cast<size_t>(index)];
    if (sprite.mutex >= 1 && sprite.mutex <= 4) {
        m_nLampSprite[sprite.mutex - 1] = index;
        return false;
    }
    if (sprite.mutex == kFrameMutex) {
        m_nFrameSprite = index;
        return false;
    }
    // Pieces with these looks are in the tray or in the hand and are drawn by RenderTray or
    // RenderCarriedPiece; drawing them here too would show them twice.
    return sprite.m_nLook != kLookNormal && sprite.m_nLook != kLookOver && sprite.m_nLook != kLookPressed;
}

void CHelperPuzzle::RenderSpecialSprites() {
    const uint32_t colour = HelperPuzzleWhite(GetGameAlpha());
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = HelperPuzzleImage(sprite);
        if (!image) return;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    };
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The records the last base render noted; a list read anew since then may be shorter.
    auto drawAt = [&](int index) {
        if (index >= 0 && static_cast<size_t>(index) < sprites.size()) draw(sprites[static_cast<size_t>(index)]);
    };
    // The frame goes first so the lamps lie on it. A batch count of 2 draws lamps 1 and 2.
    drawAt(m_nFrameSprite);
    for (int lamp = 1; lamp <= 4; ++lamp)
        if (m_nBatchCount >= lamp) drawAt(m_nLampSprite[lamp - 1]);
}

void CHelperPuzzle::RenderTrayPiece(const TSpriteStates& piece) {
    Sprite* image = HelperPuzzleImage(piece);
    if (!image) return;
    const uint32_t colour = HelperPuzzleWhite(GetGameAlpha());
    const engVector at = piece.position + m_vFieldOrigin;
    const float scale = TrayScale();
    RenderSprite(image, at.x, at.y, 0.0f, scale, scale, &colour);
}

void CHelperPuzzle::RenderTray() {
    SetClipRectXYWH(m_rcTray[0] + static_cast<int>(m_vFieldOrigin.x), m_rcTray[1] + static_cast<int>(m_vFieldOrigin.y),
                    m_rcTray[2], m_rcTray[3]);
    const TTraySlot* returning = nullptr;
    for (const TTraySlot& slot : m_vTray) {
        if (!slot.piece) continue;
        if (slot.state == TTraySlot::kGlidingBack) {
            // Held back until the clipping is off, because the piece may be crossing the field
            // outside the tray. One pointer is enough while StepIdle refuses a pick-up during a
            // return.
            returning = &slot;
            continue;
        }
        if (slot.piece != m_pNeedSpt) RenderTrayPiece(*slot.piece);
    }
    ResetClipping();
    if (returning) RenderTrayPiece(*returning->piece);
}

void CHelperPuzzle::Render() {
    // Drawn before the base, so the frame and lamps lie behind the pieces; the border further down
    // covers the tray's edge.
    RenderSpecialSprites();
    CFieldMiniGame::Render();
    CTemplateMiniGame::Render();
    RenderTray();
    const uint32_t colour = HelperPuzzleWhite(GetGameAlpha());
    if (m_pBorderSprite) {
        const engVector at = words.border_local_position + m_vFieldOrigin;
        RenderSprite(m_pBorderSprite, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    RenderHintEmitters(GetGameAlpha());
    // The interface's arrow and help buttons fade with the game.
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    for (CBaseGui* button : {m_pArrowUpButton, m_pArrowDownButton}) HelperPuzzleButtonAtAlpha(button, alpha);
    for (TSpriteStates* arrow : {m_pSprite400, m_pSprite500}) {
        Sprite* image = arrow && arrow->visible ? HelperPuzzleImage(*arrow) : nullptr;
        if (!image) continue;
        const engVector at = arrow->position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, arrow->m_fAngle, arrow->m_fScale, arrow->m_fScale, &colour);
    }
    HelperPuzzleButtonAtAlpha(m_pHelpButton, alpha);
}

void CHelperPuzzle::RenderAfterGui(int unused) {
    CTemplateMiniGame::RenderAfterGui(unused);
    // Comes after the interface, so a carried piece passes over panels and buttons.
    RenderCarriedPiece();
}

void CHelperPuzzle::RenderCarriedPiece() {
    if (!m_pNeedSpt) return;
    const int index = m_pNeedSpt->m_nStateIndex;
    const std::vector<Sprite*>& over = m_pNeedSpt->m_vImages[TSpriteStates::kOverList];
    const std::vector<Sprite*>& normal = m_pNeedSpt->m_vImages[TSpriteStates::kStatesList];
    Sprite* image = nullptr;
    // The look for carrying is preferred, then the normal image of the same state, then the first
    // image. Unlike in the tray, the piece is drawn at full size.
    if (index >= 0 && static_cast<size_t>(index) < over.size()) image = over[static_cast<size_t>(index)];
    if (!image && index >= 0 && static_cast<size_t>(index) < normal.size()) image = normal[static_cast<size_t>(index)];
    if (!image) image = HelperPuzzleImage(*m_pNeedSpt);
    if (!image) return;
    const uint32_t colour = HelperPuzzleWhite(GetGameAlpha());
    const engVector at = m_pNeedSpt->position + m_vFieldOrigin;
    RenderSprite(image, at.x, at.y, m_pNeedSpt->m_fAngle, 1.0f, 1.0f, &colour);
    if (GetGuiHost().CheatMode() && MiniGameDeveloperDisplay()) RenderCarriedTarget(*m_pNeedSpt, colour);
}

void CHelperPuzzle::RenderCarriedTarget(const TSpriteStates& piece, uint32_t colour) {
    const std::vector<Sprite*>& finished = piece.m_vImages[TSpriteStates::kFinishedList];
    const int index = piece.m_nStateIndex;
    if (index < 0 || static_cast<size_t>(index) >= finished.size() || !finished[static_cast<size_t>(index)]) return;
    Sprite* target = finished[static_cast<size_t>(index)];
    const engVector at = piece.need_position + m_vFieldOrigin;
    // The mode is set on the sprite itself and would outlast this call, so it is set to 2 again
    // after the draw.
    target->SetBlendMode(0);
    RenderSprite(target, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    target->SetBlendMode(2);
}
