/*
 * Runs a puzzle in which a visible piece is carried to a zone and replaced there by a piece of the
 * zone's group. Update steps through idle, carrying and gliding back: StepIdle hides the piece and
 * starts the carry, Render draws a preview at the pointer, and StepCarrying either reveals the new
 * piece or sends the old one home. SetUpGroups keeps one pointer per group into the sprite list,
 * which supplies the preview pictures. Progress lies in which pieces are visible, and CheckSolved
 * counts those.
 */
#include "minigames/set_l/DoorGarden.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
// Groups are "mutex" 0 to 99.
constexpr int kDoorGardenGroups = 100;

// Image entry 0 of the sprite's "States" (the shown one), or null.
Sprite* DoorGardenShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

// Keeps zones and other sprites from being picked up, and keeps the group within the bounds used
// for counting.
bool DoorGardenIsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 0 && sprite.mutex < kDoorGardenGroups; }
}  // namespace

CDoorGarden::CDoorGarden() = default;

CDoorGarden::~CDoorGarden() = default;

bool CDoorGarden::Init() { return TemplateGameInit(*this); }

bool CDoorGarden::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CDoorGarden::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Needs the list already read, since it stores pointers to its sprites.
    SetUpGroups();
    LetGo();
    // mend: a "coeff_swap" below 0 reads as 0 (1): as written the piece would glide away from its
    // start for ever, and with it carried no other piece could be taken.
    const float speed = SpeedOf(words.coeff_swap);
    m_fGlideSpeed = speed == 0.0f ? 1.0f : speed;
    return read;
}

void CDoorGarden::SetUpGroups() {
    // The old entries point into the list as it was before, so they go first.
    m_vGroupPieces.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The game starts with group 0 alone on show; pieces of other groups wait hidden until a zone
    // reveals them.
    for (TSpriteStates& sprite : sprites) sprite.visible = sprite.mutex == 0;
    // Group k's entry is its first piece after the entry of group k - 1.
    size_t from = 0;
    for (int group = 0; group < kDoorGardenGroups; ++group) {
        auto found = std::find_if(sprites.begin() + static_cast<long>(from), sprites.end(),
                                  [group](const TSpriteStates& sprite) { return sprite.mutex == group; });
        // Stopping at the first gap keeps the index equal to the group number. Sprites with
        // "mutex" 0, 1, 0, 2 give entries 0, 1 and 3 of the list; the order 1, 0, 2 gives group 0
        // only, as no 1 follows it.
        if (found == sprites.end()) break;
        m_vGroupPieces.push_back(&*found);
        from = static_cast<size_t>(found - sprites.begin()) + 1;
    }
}

void CDoorGarden::LetGo() {
    m_SptState = nullptr;
    m_vGrabOffset = {};
    m_nState = kIdle;
    m_nPreviewGroup = -1;
    m_bShowCarried = false;
}

// ---- the look-ups ----

int CDoorGarden::ZoneAt(const engVector& point) {
    // "visible" is not asked for: a zone acts through its picture's area even though SetUpGroups
    // has hidden it.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex >= kZoneMutex && PictureHit(DoorGardenShownImage(sprite), m_vFieldOrigin + sprite.position, point))
            return sprite.mutex - kZoneMutex;
    return -1;
}

void CDoorGarden::RevealGroup(int group) {
    // Without a carried piece there is nothing to exchange for the revealed one.
    if (group < 0 || !m_SptState) return;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    auto hidden = std::find_if(sprites.begin(), sprites.end(),
                               [group](const TSpriteStates& sprite) { return !sprite.visible && sprite.mutex == group; });
    if (hidden == sprites.end()) return;
    hidden->visible = true;
    // Sent home although it is being hidden, so that it appears at its start when its own group is
    // revealed later.
    m_SptState->position = m_SptState->m_vStartPosition;
    m_SptState->visible = false;
}

bool CDoorGarden::CheckSolved() {
    std::array<int, kDoorGardenGroups> counts{};
    // Held to the size of the array, so that the index below stays inside it whatever "max_count"
    // says.
    const int counted = std::clamp(words.max_count, 0, kDoorGardenGroups);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.mutex >= 0 && sprite.mutex < counted) ++counts[static_cast<size_t>(sprite.mutex)];
    // Entries past the counted groups compare with 0.
    for (size_t k = 0; k < words.points.size(); ++k) {
        const float count = k < counts.size() ? static_cast<float>(counts[k]) : 0.0f;
        // With "max_count" 3 and y values of 2, 1 and 0, the game wants two visible pieces of
        // group 0, one of group 1 and none of group 2. A value with a fraction matches no count,
        // and an empty list passes.
        if (count != words.points[k].y) return false;
    }
    return true;
}

// ---- the frame ----

void CDoorGarden::Update(float dt) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = HitTestSprite(pointer, nullptr, nullptr);
    // The hit test may return a hidden sprite, which must not change the cursor.
    if (hit && hit->visible) SetCursorFromSprite(hit);
    switch (m_nState) {
        case kIdle: StepIdle(pointer, hit, host.KeyHeld(kLeftButton)); break;
        case kCarrying: StepCarrying(pointer, host.KeyWentUp(kLeftButton)); break;
        case kGlidingBack: StepGlidingBack(dt); break;
        default: LetGo(); break;
    }
}

void CDoorGarden::StepIdle(const engVector& pointer, TSpriteStates* hit, bool held) {
    if (!held || !hit || m_SptState || !hit->visible || !DoorGardenIsPiece(*hit)) return;
    m_SptState = hit;
    // The offset from the piece's stored place: the field origin is not taken off.
    m_vGrabOffset = pointer - hit->position;
    m_nState = kCarrying;
    m_nPreviewGroup = hit->mutex;
    // The taken piece becomes its group's entry, so the preview shows its own picture and not that
    // of another piece of the group.
    if (static_cast<size_t>(hit->mutex) < m_vGroupPieces.size()) m_vGroupPieces[static_cast<size_t>(hit->mutex)] = hit;
    // Hidden while carried, otherwise Render would draw it at its old place besides the preview.
    hit->visible = false;
    m_bShowCarried = true;
}

void CDoorGarden::StepCarrying(const engVector& pointer, bool wentUp) {
    m_nCursorKind = -1;
    SetGameCursor(-1);
    const int over = ZoneAt(pointer);
    // The bounds come before the look-up because a zone can name a group that has no entry.
    if (over != -1 && m_nPreviewGroup >= 0 && static_cast<size_t>(m_nPreviewGroup) < m_vGroupPieces.size() &&
        over != m_vGroupPieces[static_cast<size_t>(m_nPreviewGroup)]->mutex)
        m_nPreviewGroup = over;
    if (!wentUp || !m_SptState) return;
    TSpriteStates& piece = *m_SptState;
    PlayDataSound(piece.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    const int zone = ZoneAt(pointer);
    // Dropped outside the zones or on the zone of its own group, the piece goes back unchanged.
    // This also keeps RevealGroup from finding the carried piece itself, which is hidden too.
    if (zone == -1 || zone == piece.mutex) {
        piece.visible = true;
        // Makes the piece continue from where the preview was. With the origin at (100, 50), an
        // offset of (110, 60) and the pointer at (230, 90), the preview stood at (120, 30); the
        // position becomes (20, -20) and is drawn at (120, 30) again.
        piece.position = pointer - m_vFieldOrigin - m_vGrabOffset;
        m_nState = kGlidingBack;
        m_bShowCarried = false;
        return;
    }
    if (zone < kZoneMutex) RevealGroup(zone);
    LetGo();
    completeFlag = CheckSolved();
}

void CDoorGarden::StepGlidingBack(float dt) {
    if (!m_SptState) {
        LetGo();
        return;
    }
    TSpriteStates& piece = *m_SptState;
    PlayDataSound(piece.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    // While the piece is still moving it stays the carried one, and Update takes no other.
    if (MoveTowards(piece.position, piece.m_vStartPosition, m_fGlideSpeed, &dt)) return;
    piece.visible = true;
    // Drops the piece before the test, so the next frame starts idle.
    LetGo();
    completeFlag = CheckSolved();
}

// ---- drawing ----

void CDoorGarden::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = DoorGardenShownImage(sprite);
        if (!sprite.visible || !image) continue;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    // A preview group without an entry draws nothing.
    if (!m_bShowCarried || !m_SptState || m_nPreviewGroup < 0 || static_cast<size_t>(m_nPreviewGroup) >= m_vGroupPieces.size())
        return;
    if (Sprite* preview = DoorGardenShownImage(*m_vGroupPieces[static_cast<size_t>(m_nPreviewGroup)])) {
        engVector pointer;
        GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
        // The field origin is already contained in the offset, so it is not added here as it is
        // for the sprites above.
        const engVector at = pointer - m_vGrabOffset;
        RenderSprite(preview, at.x, at.y, 0.0f, 1.0f, 1.0f, nullptr);
    }
}

// ---- reset and the saved state ----

void CDoorGarden::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    // Restores the visibility and builds the group entries anew, undoing those replaced by pieces
    // taken since.
    SetUpGroups();
    LetGo();
}

std::optional<std::string> CDoorGarden::SaveState() {
    // A carried piece is hidden only while it is carried: it is saved as shown, home again after a
    // restore (a mend: saved hidden, it would be lost for good, and its group could fall short of
    // its count).
    const bool carried = m_SptState && m_nState == kCarrying && !m_SptState->visible;
    if (carried) m_SptState->visible = true;
    std::string text = SaveSpriteVisibility(words.Sprites_Desc_States);
    // Undone at once, so saving in the middle of a carry does not show the piece twice.
    if (carried) m_SptState->visible = false;
    return text;
}

bool CDoorGarden::LoadState(const char* text) {
    // Null or empty text is refused before it is read, leaving the visibility untouched.
    if (!text || !*text) return false;
    return LoadSpriteVisibility(text, words.Sprites_Desc_States);
}
