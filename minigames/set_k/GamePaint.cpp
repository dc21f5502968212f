/*
 * Runs a painting game in which a record's state index is both its colour and the number of the
 * image drawn. Update drives a state machine: idle until a brush is picked up, then held, when
 * StepBrush finds the record under the brush by pixel overlap and turns a click into painting,
 * dipping or dropping. A skip alternates between two further states, one painting a region and one
 * waiting. m_pBrush and m_pHoverSprite point into the description's record list. When the brush is
 * the pointer, Render picks it up, so drawing can change the state too.
 */
#include "minigames/set_k/GamePaint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "gui/GuiManager.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kPaintHoverImage = 2, kPaintPlainImage = 1;

int PaintImageCount(const TSpriteStates& sprite) {
    return static_cast<int>(sprite.m_vImages[TSpriteStates::kStatesList].size());
}
// The record's picture of its colour; null for a colour outside its pictures.
Sprite* PaintColourImage(const TSpriteStates& sprite) {
    // The index also comes from sums of mixed colours, so it is checked before use: with 4
    // pictures, 0 to 3 give a picture and 4 gives null.
    const int colour = sprite.m_nStateIndex;
    if (colour < 0 || colour >= PaintImageCount(sprite)) return nullptr;
    return sprite.m_vImages[TSpriteStates::kStatesList][static_cast<size_t>(colour)];
}
bool PaintHasColour(const TSpriteStates& sprite) {
    return sprite.m_nStateIndex >= 0 && sprite.m_nStateIndex < PaintImageCount(sprite);
}
// The data value is read back as the address of the game; 0 does nothing.
void PaintLoseDialogClosed(uintptr_t, uintptr_t data) {
    if (data) reinterpret_cast<CGamePaint*>(data)->ResetBoard();
}
}  // namespace

CGamePaint::~CGamePaint() { SetHintButtonState(0); }

bool CGamePaint::Init() { return TemplateGameInit(*this); }

bool CGamePaint::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGamePaint::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.timer = 0.0f;
    // Both limits are compared with running timers later; against a NaN each comparison would be
    // false, and a fade or a skip would never go on.
    words.max_time_limit = Finite(words.max_time_limit);
    words.pause_time = Finite(words.pause_time);
    if (!words.iterations_matrix.empty()) FindDialogOnce(m_pLoseDialog, words.iterations_matrix, &PaintLoseDialogClosed);
    return read;
}

// ---- the rule ----

TSpriteStates* CGamePaint::FindRegionUnderBrush(TSpriteStates* brush) {
    // Past this test the brush has at least one picture and its index is inside the list, which
    // the indexing below relies on.
    if (!brush || brush->m_nStateIndex < 0 || brush->m_nStateIndex >= PaintImageCount(*brush)) return nullptr;
    const std::vector<Sprite*>& brushImages = brush->m_vImages[TSpriteStates::kStatesList];
    Sprite* ownTest = brush->m_pMask2Sprite;
    // Without a mask of its own the brush is tested with its colour's overlay. An undipped brush
    // (index 0) borrows image 1 if there is one, so its touching shape is that of a dipped brush
    // and not of image 0.
    if (!ownTest) ownTest = brush->m_nStateIndex > 0 ? brushImages[static_cast<size_t>(brush->m_nStateIndex)]
                                                     : (brushImages.size() > 1 ? brushImages[1] : brushImages[0]);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Backwards, because DrawRecords draws forwards: of two overlapping records the one drawn on
    // top is found first.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        TSpriteStates& record = *it;
        if (record.mutex == 0 || &record == brush || !PaintHasColour(record)) continue;
        Sprite* recordTest = record.m_pMask2Sprite ? record.m_pMask2Sprite : PaintColourImage(record);
        Sprite* brushTest = ownTest;
        // In this mode the masks alone decide: one mask for the mutex 100 records, the other for
        // the rest. A brush lacking the mask in question cannot touch those records.
        if (words.CheckButtonNeed)
            brushTest = record.mutex == kFirstRegionMutex ? brush->m_pMask2Sprite : brush->m_pMaskSprite;
        if (!recordTest || !brushTest) continue;
        // Both positions are relative to the field, so the origin can be left out. The record is
        // shifted by the hot spot of the brush's test picture: with a hot spot of 10,5 a record at
        // 100,50 is tested at 110,55.
        const float hotX = brushTest->hotX, hotY = brushTest->hotY;
        if (TestSpritesPixelOverlap(recordTest, record.position.x + hotX, record.position.y + hotY, brushTest,
                                    brush->position.x, brush->position.y, 0.0f, kOverlapAlpha, 0))
            return &record;
    }
    return nullptr;
}

// An unpainted region (0) is not wrong yet. With need_state 2, colour 0 passes and colour 3 counts
// as wrong.
bool CGamePaint::HasWrongColour() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsRegion(sprite) && sprite.m_nStateIndex != 0 && sprite.m_nStateIndex != sprite.need_state) return true;
    return false;
}

// Two separate tests. The map test ignores need_state, passes over ids that match no record, and
// never looks at a region that neither lists a neighbour nor is listed. A board without regions is
// solved under both.
bool CGamePaint::IsPaintSolved() {
    if (words.blink_mg_objects_particle) {
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!IsRegion(sprite)) continue;
            for (int id : sprite.vector_int) {
                const TSpriteStates* neighbour = GetSpriteById(id);
                if (!neighbour) continue;
                // Both sides must be painted and differ, so it is enough that one of two
                // neighbours lists the other.
                if (sprite.m_nStateIndex == 0 || neighbour->m_nStateIndex == 0 ||
                    sprite.m_nStateIndex == neighbour->m_nStateIndex)
                    return false;
            }
        }
        return true;
    }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsRegion(sprite) && sprite.m_nStateIndex != sprite.need_state) return false;
    return true;
}

// The time runs from the last stroke, since PaintRegion sets the timer back to 0. With a limit of
// 3 and steps of 0.5 the sixth step gives 3.0, which is not above the limit, and the seventh
// clears the colour. Unlike IsRegion, this takes in the records of mutex 666.
void CGamePaint::FadeColours(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex >= kFirstRegionMutex && sprite.m_nStateIndex != 0) sprite.timer += dt;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex >= kFirstRegionMutex && sprite.timer > words.max_time_limit) {
            sprite.timer = 0.0f;
            sprite.m_nStateIndex = 0;
        }
}

// Starts again after a loss, keeping part of the work: just the records in the colour the brush
// holds go back to 0. With colour 3 held, regions of 3 are cleared and regions of 2 stay. Without
// a brush no colour changes.
void CGamePaint::ResetBoard() {
    // Copied before the loop, because the brush is one of the records and its own index is cleared
    // on the way.
    const int held = m_pBrush ? m_pBrush->m_nStateIndex : -1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (m_pBrush && sprite.m_nStateIndex == held) sprite.m_nStateIndex = 0;
        sprite.timer = 0.0f;
        sprite.visible = true;
    }
    m_nState = kIdle;
    m_pBrush = nullptr;
    m_vGrabOffset = {};
}

// ---- the strokes ----

void CGamePaint::PaintRegion(TSpriteStates& region) {
    // Not negative here: FindRegionUnderBrush finds nothing for a brush whose index is outside its
    // pictures. A colour the region has no picture for leaves the region as it was, but the press
    // sound still plays.
    const int colour = m_pBrush->m_nStateIndex;
    bool play = true;
    if (colour < PaintImageCount(region)) {
        // Must be asked before the colour changes below. The sound for spoiling a right region
        // replaces the press sound.
        if (region.m_nStateIndex == region.need_state && colour != region.need_state && !region.user_sound3.empty()) {
            PlayDataSound(region.user_sound3, "SpriteTest->m_srUserSound3.c_str()");
            play = false;
        }
        if (RegionMixing()) {
            std::vector<int>& mixed = region.vector_int;
            // A new colour is added and the index becomes the sum: 1 and then 2 give the list 1,2
            // and index 3. A further 2 is already in the list, so the region starts over with 2
            // alone. An unpainted region also starts over, so a list left from before a fade or a
            // reset does no harm.
            if (region.m_nStateIndex != 0 && colour != region.m_nStateIndex &&
                std::find(mixed.begin(), mixed.end(), colour) == mixed.end() && mixed.size() < kMostListItems) {
                mixed.push_back(colour);
                region.m_nStateIndex = std::accumulate(mixed.begin(), mixed.end(), 0);
            } else {
                region.m_nStateIndex = colour;
                mixed = {colour};
            }
        } else {
            region.m_nStateIndex = colour;
        }
        region.timer = 0.0f;
    }
    // A brush that can be put down has its test in DropBrush instead.
    if (BrushIsPointer()) completeFlag = IsPaintSolved();
    if (play) PlayDataSound(region.press_sound, "SpriteTest->m_srPressSound.c_str()");
}

void CGamePaint::DipBrush(const TSpriteStates& colour) {
    TSpriteStates& brush = *m_pBrush;
    if (BrushMixing()) {
        std::vector<int>& mixed = brush.vector_int;
        // Clearing the list along with the index keeps the next sum from including old colours.
        if (colour.dialog == "clear") {
            mixed.clear();
            brush.m_nStateIndex = 0;
        } else if (brush.m_nStateIndex != 0) {
            // Unlike PaintRegion, a colour already in the mix changes nothing: after 1 and 2
            // (index 3) another 2 leaves 3, while 4 makes 7.
            if (colour.mutex != brush.m_nStateIndex && std::find(mixed.begin(), mixed.end(), colour.mutex) == mixed.end() &&
                mixed.size() < kMostListItems) {
                mixed.push_back(colour.mutex);
                brush.m_nStateIndex = std::accumulate(mixed.begin(), mixed.end(), 0);
            }
        } else {
            brush.m_nStateIndex = colour.mutex;
            mixed = {colour.mutex};
        }
    } else if (colour.mutex < PaintImageCount(brush)) {
        // A colour without an overlay among the brush's pictures leaves the brush as it was.
        brush.m_nStateIndex = colour.mutex;
    }
    PlayDataSound(colour.press_sound, "SpriteTest->m_srPressSound.c_str()");
}

// Puts the brush back clean and judges the picture. It needs a held brush, and m_pBrush must be
// cleared last because the lines before still use it.
void CGamePaint::DropBrush() {
    completeFlag = IsPaintSolved();
    m_vGrabOffset = {};
    m_nState = kIdle;
    m_pBrush->m_nStateIndex = 0;
    m_pBrush->visible = true;
    m_pBrush->position = m_pBrush->need_position;
    m_pBrush = nullptr;
}

void CGamePaint::FollowPointer(const engVector& pointer) {
    // From screen to field coordinates, keeping the grabbed point under the pointer: pointer 500,
    // origin 100 and grab offset 15 give position 385.
    if (m_pBrush && m_nState == kBrushHeld) m_pBrush->position = pointer - m_vFieldOrigin - m_vGrabOffset;
}

void CGamePaint::StepBrush(const engVector& pointer, bool clicked) {
    // Over the game (no interface control under the pointer) the brush stands in for the pointer.
    CGuiManager& gui = GetGuiManager();
    CBaseGui* control = nullptr;
    if (!gui.PickControl(pointer.x, pointer.y, gui.currentLayer, &control, 0) || !control) {
        m_nCursorKind = -1;
        SetGameCursor(-1);
    }
    FollowPointer(pointer);
    TSpriteStates* under = FindRegionUnderBrush(m_pBrush);
    if (under && under->mutex != kFirstRegionMutex) SetSpriteImage(under, kPaintHoverImage);
    // A new record under the brush: every look goes back to image 1, the new one's too; it shows
    // image 2 from the next frame on.
    if (under != m_pHoverSprite) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex != kFirstRegionMutex) SetSpriteImage(&sprite, kPaintPlainImage);
        // Leaving a record for empty ground keeps the old pointer. The looks are then set back
        // each frame until a record is under the brush again, and coming back to the same record
        // does not count as a change.
        if (under) m_pHoverSprite = under;
    }
    if (!clicked) return;
    if (!under) {
        if (!BrushIsPointer()) DropBrush();
        return;
    }
    // Mutex 666 is painted here like a region although the tests leave it out. What remains for
    // the last branch is negative, such as the inert buttons, since mutex 0 is never found under
    // the brush.
    if (under->mutex >= kFirstRegionMutex) PaintRegion(*under);
    else if (under->mutex >= 1 && under->mutex <= 99) DipBrush(*under);
    else PlayDataSound(under->press_sound, "SpriteTest->m_srPressSound.c_str()");
}

// Paints the first region that is not right yet and then waits, so regions already right cost no
// pause. The scan starts from the front each time, and the game is complete when it finds nothing
// left.
void CGamePaint::StepSkip() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsRegion(sprite) && sprite.m_nStateIndex != sprite.need_state) {
            sprite.m_nStateIndex = sprite.need_state;
            m_fSkipTime = 0.0f;
            m_nState = kSkipPause;
            return;
        }
    completeFlag = true;
}

void CGamePaint::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    // Before the gate test, so that a held brush keeps following the pointer while clicks are
    // still held back.
    FollowPointer(pointer.at);
    if (!InputGateOpen()) return;
    if (!words.bonus_matrix.empty()) FadeColours(dt);
    if (words.words == "can_lose" && HasWrongColour()) {
        if (m_pLoseDialog) ShowFoundDialogOrReset(m_pLoseDialog);
        else ResetBoard();
    }
    switch (m_nState) {
        case kIdle:
            if (!BrushIsPointer()) {
                TSpriteStates* pointed = PickSpriteAt(pointer.at);
                SetCursorFromSprite(pointed);
                if (pointer.pressed && !m_pBrush && pointed && pointed->mutex == kBrushMutex) {
                    m_pBrush = pointed;
                    m_nState = kBrushHeld;
                    m_vGrabOffset = pointer.at - pointed->position - m_vFieldOrigin;
                    // Hidden as a record, because RenderInterface draws the held brush itself.
                    pointed->visible = false;
                    PlayDataSound(pointed->press_sound, "SpriteTest->m_srPressSound.c_str()");
                }
            }
            break;
        case kBrushHeld:
            if (m_pBrush) StepBrush(pointer.at, pointer.pressed);
            break;
        case kSkipStep:
            StepSkip();
            break;
        case kSkipPause:
            m_fSkipTime += dt;
            // Even a pause of 0 takes a frame, as the next region is painted in the following
            // Update.
            if (m_fSkipTime > words.pause_time) m_nState = kSkipStep;
            break;
        default:
            break;
    }
    m_vLastMouse = pointer.at;
    StepHintButton();
}

// ---- drawing ----

void CGamePaint::DrawRecords(bool up) const {
    // Called once for each layer: Render passes false, RenderInterface true.
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.render_up != up || !sprite.visible) continue;
        Sprite* picture = PaintColourImage(sprite);
        if (!picture) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(picture, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        const std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
        if (&sprite == m_pHoverSprite && !over.empty() && over[0])
            RenderSprite(over[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

void CGamePaint::Render() {
    // Left alone during a skip, since setting kBrushHeld would break the skip off. After a reset
    // the brush is taken up again at the next drawing.
    if (BrushIsPointer() && !m_pBrush && m_nState != kSkipStep && m_nState != kSkipPause) {
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
            if (it->mutex == kBrushMutex) {
                m_pBrush = &*it;
                m_nState = kBrushHeld;
                m_pBrush->visible = false;
                m_vGrabOffset = {};
                m_pBrush->position = ReadTemplatePointer().at - m_vFieldOrigin;
                break;
            }
    }
    DrawRecords(false);
}

void CGamePaint::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    DrawRecords(true);
    if (!m_pBrush || !IsCursorOverGui() || IsPointOverInterface(ReadTemplatePointer().at, false)) return;
    const std::vector<Sprite*>& images = m_pBrush->m_vImages[TSpriteStates::kStatesList];
    if (images.empty() || !images[0]) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + m_pBrush->position;
    RenderSprite(images[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    // Image 0 is the bare brush, drawn already, so overlays start at 1.
    const int paint = m_pBrush->m_nStateIndex;
    if (paint >= 1 && paint < PaintImageCount(*m_pBrush) && images[static_cast<size_t>(paint)])
        RenderSprite(images[static_cast<size_t>(paint)], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

// Unlike ResetBoard this clears each record's colour, whatever the brush holds.
void CGamePaint::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.timer = 0.0f;
        sprite.m_nStateIndex = 0;
        sprite.visible = true;
    }
    // The last record under the brush stays as it is, as after a drop.
    m_nState = kIdle;
    m_pBrush = nullptr;
    m_vGrabOffset = {};
}

bool CGamePaint::Skip() { return ResetAndStartSkip(*this); }

std::optional<std::string> CGamePaint::SaveState() {
    std::vector<int> colours;
    // The text carries no ids, so a colour belongs to its record by order alone: reordering or
    // adding mutex 100 records shifts the colours of older saves.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kFirstRegionMutex) colours.push_back(sprite.m_nStateIndex);
    return SetMiniGame::SaveNumbers(colours);
}

bool CGamePaint::LoadState(const char* text) {
    std::vector<int> colours;
    if (!text || !SetMiniGame::LoadNumbers(text, colours)) return false;
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kFirstRegionMutex) continue;
        if (next >= colours.size()) break;
        // The value is used up even when it is refused, which keeps the later ones in line: 2,9,1
        // for records of 4 pictures sets the first to 2, leaves the second and sets the third to
        // 1.
        const int colour = colours[next++];
        if (colour >= 0 && colour < PaintImageCount(sprite)) sprite.m_nStateIndex = colour;
    }
    return true;
}
