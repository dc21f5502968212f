/*
 * Lets the player carry plugs between sockets until the plug values of each group add up to what
 * its counter asks for. A click lifts a plug and a second click drops it; Drop then leads either
 * to the check phase, where CheckSums decides, or to the return phase, which moves the plug back.
 * UpdateSockets links the two halves: it marks sockets as taken and copies their paint to the
 * plugs, and CheckSums adds up those copies. Ropes are rebuilt from the plug positions on each
 * Update that gets past the input check, and Render draws them.
 */
#include "minigames/set_f/ConnectRope5.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"

namespace {

// Place 0 of the image list is the picture that the overlap tests use, which is why the helpers
// below swap pictures there.
Sprite* ConnectRopeShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

// Place 1 of the image list copied into the shown place (the index is left as it is).
void ConnectRopeShowPlaceOne(TSpriteStates& sprite) {
    std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.size() > 1) images[0] = images[1];
}

// The sprite's mask stands in for its shown image; true when it has one.
bool ConnectRopeShowMask(TSpriteStates& sprite) {
    std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (!sprite.m_pMaskSprite || images.empty()) return false;
    images[0] = sprite.m_pMaskSprite;
    return true;
}

}  // namespace

CConnectRope_5::CConnectRope_5() = default;
CConnectRope_5::~CConnectRope_5() = default;

bool CConnectRope_5::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSocketMutex) sprite.accept_good_state = true;
    std::vector<std::string> pieces;
    const size_t entries = std::min(words.strings.size(), kMostListItems);
    // The pieces of all entries go into one flat list, while the number of groups stays the number
    // of entries. If two entries split into three pieces, groups 1 and 2 take the first two and
    // the third is unused.
    for (size_t i = 0; i < entries; ++i)
        for (std::string& piece : PiecesOf(words.strings[i])) pieces.push_back(std::move(piece));
    m_vRopeImages.clear();
    m_pRopeImage = nullptr;
    if (!pieces.empty()) {
        for (size_t i = 0; i < entries; ++i) {
            Sprite* image = i < pieces.size() ? GetResourceSprite(pieces[i]) : nullptr;
            if (!image) NoteBadData("the rope image of group " + std::to_string(i + 1) + " names no sprite; that group draws no rope");
            // A null is stored as well, so that group n stays at index n - 1 when an earlier name
            // fails.
            m_vRopeImages.push_back(image);
        }
    } else if (!words.border_spt.empty()) {
        m_pRopeImage = GetResourceSprite(words.border_spt);
        if (!m_pRopeImage) NoteBadData("\"border_spt\" " + words.border_spt + " names no sprite; no rope is drawn");
    }
    m_pDragObj = m_pHoverSprite = nullptr;
    m_vRopes.clear();
    StampGate();
    return read;
}

void CConnectRope_5::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // The value was copied from a socket, and the plug is back at its start, so it counts as 0
        // until UpdateSockets copies one again.
        if (sprite.mutex == kPlugMutex) sprite.paint = 0;
    }
    m_nPhase = kPhasePlay;
}

bool CConnectRope_5::ImagesOverlap(const TSpriteStates& a, const TSpriteStates& b) {
    Sprite* imageA = ConnectRopeShown(a);
    Sprite* imageB = ConnectRopeShown(b);
    if (!imageA || !imageB) return false;
    return TestSpritesPixelOverlap(imageA, a.position.x, a.position.y, imageB, b.position.x, b.position.y, 0.0f,
                                   kOverlapAlpha, 0);
}

void CConnectRope_5::UpdateHover(TSpriteStates* sprite) { StepHover(sprite, sprite && sprite->mutex == kPlugMutex); }

// Recounts from positions alone. Each socket starts as free, and the first plug in list order that
// overlaps it ends the search. That plug takes the socket and its paint only when it is also
// closer than kRecountReach to need_position; a mere touch leaves the socket free.
void CConnectRope_5::UpdateSockets() {
    for (TSpriteStates& socket : words.Sprites_Desc_States) {
        if (socket.mutex != kSocketMutex) continue;
        socket.accept_good_state = true;
        for (TSpriteStates& plug : words.Sprites_Desc_States) {
            if (plug.mutex != kPlugMutex || plug.m_vImages[TSpriteStates::kStatesList].empty()) continue;
            // The plug's mask stands in for its picture during the pixel test, and place 1 is
            // copied back on both ways out of the test.
            const bool masked = ConnectRopeShowMask(plug);
            if (ImagesOverlap(socket, plug)) {
                if ((plug.position - socket.need_position).Length() < kRecountReach) {
                    plug.paint = socket.paint;
                    socket.accept_good_state = false;
                }
                ConnectRopeShowPlaceOne(plug);
                break;
            }
            if (masked) ConnectRopeShowPlaceOne(plug);
        }
    }
}

// Adds up the paint of the plugs that share a counter's sequence. It does not stop at the first
// mismatch, because each counter's picture has to be brought up to date. A counter without plugs
// has the sum 0, and with no counters at all the result is true.
bool CConnectRope_5::CheckSums() {
    bool all = true;
    for (TSpriteStates& counter : words.Sprites_Desc_States) {
        if (counter.mutex != kCounterMutex) continue;
        long sum = 0;
        for (TSpriteStates& plug : words.Sprites_Desc_States) {
            if (plug.mutex != kPlugMutex || plug.sequence != counter.sequence) continue;
            sum += plug.paint;
            // The running sum is kept in the plug's parent for the tuning texts: plugs of 3 and 4
            // get 3 and 7, and a counter of 7 is met. The clamp keeps a long sum within int range.
            plug.parent = static_cast<int>(std::clamp(sum, -2147483647L, 2147483647L));
        }
        if (sum == counter.paint) {
            SetSpriteImage(&counter, kImageMet);
        } else {
            SetSpriteImage(&counter, kImageNormal);
            all = false;
        }
    }
    return all;
}

void CConnectRope_5::BuildRopes() {
    m_vRopes.clear();
    int lastGroup = 0;
    for (const TSpriteStates& p : words.Sprites_Desc_States) {
        if (p.mutex != kPlugMutex) continue;
        for (const TSpriteStates& r : words.Sprites_Desc_States) {
            if (r.mutex != kPlugMutex) continue;
            // Two plugs at exactly the same position give no rope. lastGroup starts at 0, so group
            // 0 gets none either, and it stops the same pair from being added again in reverse:
            // plugs listed with groups 1,1,2,2 give one rope for each group.
            if ((r.position.x != p.position.x || r.position.y != p.position.y) && r.sequence == p.sequence &&
                r.sequence != lastGroup) {
                m_vRopes.push_back({p.position, r.position, r.sequence});
                lastGroup = r.sequence;
            }
        }
    }
}

void CConnectRope_5::Drop() {
    TSpriteStates& plug = *m_pDragObj;
    for (TSpriteStates& socket : words.Sprites_Desc_States) {
        if (socket.mutex != kSocketMutex || socket.m_vImages[TSpriteStates::kStatesList].empty()) continue;
        ConnectRopeShowMask(socket);
        // A socket takes the plug only if the pictures overlap, the last recount left it free and
        // both have the same brush.
        const bool takes = ImagesOverlap(plug, socket) && socket.accept_good_state && socket.brush == plug.brush;
        SetSpriteImage(&plug, kImageNormal);
        ConnectRopeShowPlaceOne(socket);
        if (takes) {
            // The plug is put on need_position before the recount, which measures from that same
            // point, so the socket's paint reaches the plug before CheckSums runs on the next
            // Update.
            plug.position = socket.need_position;
            m_nPhase = kPhaseCheck;
            UpdateSockets();
            break;
        }
        // Provisional: the loop goes on, and a later socket that takes the plug replaces this with
        // the check phase.
        m_nPhase = kPhaseReturn;
    }
}

void CConnectRope_5::Update(float dt) {
    if (!InputAllowed()) return;
    const engVector pointer = PointerNow();
    const bool clicked = ClickedNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    UpdateHover(hovered);
    // Done before the phase step, so the ropes follow a carried plug from the position it had at
    // the end of the previous call.
    BuildRopes();
    switch (m_nPhase) {
    case kPhasePlay:
        SetCursorFromSprite(hovered);
        if (clicked && hovered && hovered->mutex == kPlugMutex) {
            // Recounted while the plug is still in place, so a socket it occupies is marked taken.
            // Dropping it there again leads to the return phase, which ends at the point stored
            // below.
            UpdateSockets();
            m_pDragObj = hovered;
            hovered->m_vStoredPoint = hovered->position;
            // Keeps the grabbed spot under the pointer: pointer 110,50 on a plug at 100,40 gives
            // the offset 10,10, and a pointer at 200,90 then puts the plug at 190,80.
            m_vDragOffset = pointer - hovered->position;
            m_nPhase = kPhaseCarry;
            PlaySoundOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        }
        break;
    case kPhaseCarry:
        if (!m_pDragObj) {
            m_nPhase = kPhasePlay;
            break;
        }
        SetSpriteImage(m_pDragObj, kImageCarried);
        m_pDragObj->position = pointer - m_vDragOffset;
        if (clicked) {
            Drop();
            PlaySoundOnce(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
        }
        break;
    case kPhaseCheck: m_nPhase = CheckSums() ? kPhaseSolved : kPhasePlay; break;
    case kPhaseReturn:
        // The plug stays in m_pDragObj over several calls while it moves back, and is let go when
        // MoveStep returns false.
        if (!m_pDragObj || !MoveStep(m_pDragObj->position, m_pDragObj->m_vStoredPoint, kReturnSpeed, dt, "a plug")) {
            m_nPhase = kPhasePlay;
            m_pDragObj = nullptr;
        }
        break;
    default: break;
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

// Draws the rope by setting the width of the picture's texture rectangle to the distance between
// the plugs and turning it to their direction. A way of 0,-10 gives length 10 and the angle -pi/2,
// which becomes 3pi/2.
void CConnectRope_5::DrawRope(Sprite* image, const TRope& rope, uint32_t colour) const {
    if (!image) return;
    const engVector way = rope.to - rope.from;
    const float length = way.Length();
    // A position that is not finite would otherwise reach the texture rectangle and the angle.
    if (!std::isfinite(length)) return;
    float angle = std::atan2(way.y, way.x);
    if (angle < 0.0f) angle += 2.0f * static_cast<float>(M_PI);
    const float ownWidth = image->width;
    image->SetTextureRect(image->texX, image->texY, length, image->height);
    // Plug positions are relative to the field, so the origin is added for the screen.
    const engVector at = m_vFieldOrigin + rope.from;
    RenderSprite(image, at.x, at.y, angle, 1.0f, 1.0f, &colour);
    // The picture is shared between ropes and lives on after the call, so its own width has to be
    // put back.
    image->SetTextureRect(image->texX, image->texY, ownWidth, image->height);
}

void CConnectRope_5::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Ropes are drawn just before the plug itself, so they lie under it. With one common
        // picture the whole rope list is drawn at each grouped plug; otherwise only the ropes of
        // the plug's own group, with group 1 using index 0.
        if (sprite.mutex == kPlugMutex && sprite.sequence != 0) {
            if (m_pRopeImage) {
                for (const TRope& rope : m_vRopes) DrawRope(m_pRopeImage, rope, colour);
            } else if (!m_vRopeImages.empty() && sprite.sequence >= 1 &&
                       static_cast<size_t>(sprite.sequence) <= m_vRopeImages.size()) {
                for (const TRope& rope : m_vRopes)
                    if (rope.group == sprite.sequence) DrawRope(m_vRopeImages[static_cast<size_t>(sprite.sequence) - 1], rope, colour);
            }
        }
        if (sprite.visible) DrawSprite(sprite);
        if (words.type_no_demo && sprite.mutex == kPlugMutex) RenderTuningTexts(sprite);
    }
}

// Prints a plug's paint, group and running sum in three rows, each 30 units from the next. The sum
// comes from parent and is as old as the last CheckSums.
void CConnectRope_5::RenderTuningTexts(const TSpriteStates& plug) const {
    Font* font = SetMiniGame::LocationFont("fnt_cm_obj_dialog");
    if (!font) return;
    const float x = plug.position.x, y = plug.position.y;
    char text[64];
    std::snprintf(text, sizeof text, "paint:%d", plug.paint);
    font->Render(x - 30.0f, y - 30.0f, 0, std::string_view(text));
    std::snprintf(text, sizeof text, "sqnc:%d", plug.sequence);
    font->Render(x - 30.0f, y - 60.0f, 0, std::string_view(text));
    std::snprintf(text, sizeof text, "sum:%d", plug.parent);
    font->Render(x - 30.0f, y - 90.0f, 0, std::string_view(text));
}
