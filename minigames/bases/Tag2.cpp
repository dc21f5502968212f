/*
 * Plays the sliding puzzle: an update past the input gate reads the pointer, refreshes the hover
 * looks and then acts on m_iState. While playing, a click goes to the rule of the one-click or
 * two-click mode, and both start a move through StartMove. StepGlide carries tile and cell to each
 * other's places, after which CheckSolved sets the next state. The sprite pointers refer to
 * records inside words.Sprites_Desc_States, so they hold only until that list is read anew.
 */
#include "minigames/bases/Tag2.h"

#include <cmath>
#include <cstdlib>

#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr float kTag2Pi = 3.1415927f;
constexpr float kTag2FullTurn = 6.2831855f;
}  // namespace

CTag2::CTag2() = default;

CTag2::~CTag2() = default;

bool CTag2::Init() { return TemplateGameInit(*this); }

bool CTag2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// For example, 450 degrees is about 7.85 rad and the remainder leaves 1.57; -90 degrees keeps its
// sign through the remainder, and the last loop lifts -1.57 to 4.71.
float CTag2::StartAngle(const TSpriteStates& sprite) {
    float angle = static_cast<float>(sprite.first_angle) * kTag2Pi / 180.0f;
    // A remainder first, so that no angle of the data costs more than a step or two.
    angle = std::fmod(angle, kTag2FullTurn);
    while (angle >= kTag2FullTurn) angle -= kTag2FullTurn;
    while (angle < 0.0f) angle += kTag2FullTurn;
    return angle;
}

bool CTag2::InitFromDescription(const std::string& fileName) {
    const bool read = InitFromDescriptionAndStamp(*this, fileName);
    // The parent is the first sprite whose "mutex" is the sprite's "parent".
    RelinkParentsByMutex(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_fAngle = StartAngle(sprite);
    m_EmptySprites = CollectSpritesByMutex(kEmptyMutex);
    // mend: the list was read anew, so no tile or cell of the last one stays hovered, chosen or
    // moving: as written those records would be read after their list is gone.
    m_pHoverSprite = nullptr;
    m_pEmptySprite = nullptr;
    m_pPressSprite = nullptr;
    m_iState = CheckSolved() ? kSolved : kPlaying;
    return read;
}

// Goes through every tested sprite instead of stopping at the first miss, because the pass also
// resets images: a chosen or hovered tile goes back to 1 or 5 here.
bool CTag2::CheckSolved() {
    int misplaced = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A "need_position" of (0, 0) means untested, so no sprite can have that point as its
        // target. An empty cell that names one is tested like a tile.
        if (sprite.mutex == 0 || sprite.need_position == engVector{}) continue;
        const float distance = (sprite.position - sprite.need_position).Length();
        const float needAngle = static_cast<float>(sprite.need_angle) * kTag2Pi / 180.0f;
        if (distance < kPlaceTolerance && AnglesWithinTolerance(sprite.m_fAngle, needAngle, kAngleTolerance)) {
            SetSpriteImage(&sprite, kImageInPlace);
        } else {
            SetSpriteImage(&sprite, kImageNormal);
            ++misplaced;
        }
    }
    return misplaced == 0;
}

// With "width_segment" 100, a tile at (200, 300) and a cell at (300, 300) are neighbours; a cell
// at (301, 300) is too far and one at (300, 301) is off the row. With so tight a line tolerance, a
// glide has to end on its target, not merely near it.
bool CTag2::AreNeighbours(const TSpriteStates& tile, const TSpriteStates& cell) const {
    const engVector& t = tile.position;
    const engVector& e = cell.position;
    return (IsWithinTolerance(e.x, t.x, kLineTolerance) && std::fabs(e.y - t.y) <= static_cast<float>(words.height_segment)) ||
           (IsWithinTolerance(e.y, t.y, kLineTolerance) && std::fabs(e.x - t.x) <= static_cast<float>(words.width_segment));
}

void CTag2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = StartAngle(sprite);
    }
    m_iState = CheckSolved() ? kSolved : kPlaying;
    m_pHoverSprite = nullptr;
}

// ---- the frame ----

void CTag2::Update(float) {
    StepSliding();
    // Kept outside StepSliding, whose early return would otherwise hold the hint button back along
    // with the clicks.
    StepHintButton();
}

void CTag2::StepSliding() {
    // Input once more than the gate's time has passed: at exactly 700 ms it still waits.
    if (!InputAllowed(kInputGateMs + 1)) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* hovered = FindNestedSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    // Has to run while m_pHoverSprite is still last frame's sprite, whose look it takes back.
    StepHover(hovered);
    m_pHoverSprite = hovered;
    const bool click = host.KeyWentUp(kLeftButton);
    switch (m_iState) {
        case kPlaying:
            if (words.type_no_demo) StepTwoClicks(hovered, click);
            else StepOneClick(hovered, click);
            break;
        case kGliding: StepGlide(); break;
        case kSolved: CompleteOnceWithWinSound(*this); break;
        default: break;
    }
    m_vLastMousePos = mouse;
}

void CTag2::StepHover(TSpriteStates* hovered) {
    // Images 1 and 3 become 2 and 4 under the pointer and change back after it. Image 5 is left
    // alone, and cells get no hover look because image 2 marks an offered one.
    if (IsTile(hovered)) {
        if (hovered->m_nImage == 0 || hovered->m_nImage == kImageNormal) SetSpriteImage(hovered, kImageHover);
        else if (hovered->m_nImage == kImageChosen) SetSpriteImage(hovered, kImageChosenHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered) {
        if (m_pHoverSprite->m_nImage == kImageHover) SetSpriteImage(m_pHoverSprite, kImageNormal);
        else if (m_pHoverSprite->m_nImage == kImageChosenHover) SetSpriteImage(m_pHoverSprite, kImageChosen);
    }
}

void CTag2::StepOneClick(TSpriteStates* hovered, bool click) {
    if (!hovered || hovered->mutex >= kEmptyMutex || !click) return;
    if (!m_EmptySprites.empty()) m_pEmptySprite = m_EmptySprites.front();
    if (!m_pEmptySprite || hovered->mutex == 0) return;
    SetSpriteImage(hovered, kImageChosen);
    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (AreNeighbours(*hovered, *m_pEmptySprite)) StartMove(hovered, m_pEmptySprite);
}

void CTag2::StepTwoClicks(TSpriteStates* hovered, bool click) {
    if (hovered && hovered->mutex < kEmptyMutex && click && !m_EmptySprites.empty()) {
        for (TSpriteStates* cell : m_EmptySprites) {
            m_pEmptySprite = cell;
            SetSpriteImage(hovered, kImageChosen);
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            if (AreNeighbours(*hovered, *cell)) {
                m_pPressSprite = hovered;
                SetSpriteImage(cell, kImageHover);
            } else {
                // Withdraws an earlier offer. Without this, a tile remembered in m_pPressSprite
                // from a click before could still be sent to this cell after another tile was
                // clicked.
                SetSpriteImage(cell, kImageNormal);
            }
        }
    }
    if (m_pPressSprite && hovered && hovered->mutex == kEmptyMutex && hovered->m_nImage == kImageHover && click) {
        PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        // The loop above leaves m_pEmptySprite on the last cell of the list, which need not be the
        // one picked.
        m_pEmptySprite = hovered;
        StartMove(m_pPressSprite, hovered);
    }
}

// Exchanges places through the targets only: a tile at (100, 200) and a cell at (200, 200) get the
// targets (200, 200) and (100, 200). The cell travels too, so that its position marks the gap for
// the next AreNeighbours.
void CTag2::StartMove(TSpriteStates* tile, TSpriteStates* cell) {
    m_pPressSprite = tile;
    tile->m_vTargetPosition = cell->position;
    cell->m_vTargetPosition = tile->position;
    m_iState = kGliding;
}

bool CTag2::GlideSprite(TSpriteStates& sprite) { return SlideSpriteToTarget(*this, sprite); }

void CTag2::StepGlide() {
    if (!m_pPressSprite || !m_pEmptySprite) {
        m_iState = kPlaying;
        return;
    }
    for (TSpriteStates* cell : m_EmptySprites) SetSpriteImage(cell, kImageNormal);
    KeepDataSoundPlaying(m_pPressSprite->move_sound, "m_pPressSprite->m_srMoveSound.c_str()");
    // Both calls are made before the results are tested; joined with && the cell would wait until
    // the tile had arrived.
    const bool tileThere = GlideSprite(*m_pPressSprite);
    const bool cellThere = GlideSprite(*m_pEmptySprite);
    if (!tileThere || !cellThere) return;
    m_iState = CheckSolved() ? kSolved : kPlaying;
    m_pPressSprite->m_vTargetPosition = {};
    m_pEmptySprite->m_vTargetPosition = {};
    // In the two-click mode, the next click on a cell then needs a newly chosen tile.
    m_pPressSprite = nullptr;
}

void CTag2::Render() {
    const int alpha = GetGameAlpha();
    RenderSpritesAndMovies(*this, [alpha](const TSpriteStates& sprite) -> IMoviePlayer* {
        // The sprite's movie at the game's alpha, where the movie itself stands.
        if (sprite.m_pMovie) {
            // Clamped before it is narrowed to a byte, where 256 would wrap to 0.
            sprite.m_pMovie->SetAlpha(static_cast<uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha));
            sprite.m_pMovie->Render();
        }
        return nullptr;
    });
}

// ---- state ----

std::optional<std::string> CTag2::SaveState() {
    // mend: only a gliding move jumps to its targets. In the two-click mode a tile chosen and a
    // cell kept from the last move are set while nothing glides, with the (0, 0) targets the last
    // move left: jumped as written, the save would put both at (0, 0).
    if (m_iState == kGliding && m_pPressSprite && m_pEmptySprite) {
        // This moves the running game's sprites, not a copy. The state stays kGliding, so the next
        // StepGlide finds both at their targets and ends the move.
        m_pPressSprite->position = m_pPressSprite->m_vTargetPosition;
        m_pEmptySprite->position = m_pEmptySprite->m_vTargetPosition;
    }
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CTag2::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
