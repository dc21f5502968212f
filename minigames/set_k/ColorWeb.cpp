/*
 * Lets the player carry pieces between slots with one click to pick up and one to put down.
 * SetUpWeb builds m_Slots from the node sprites, and SnapPiecesToSlots then gives pieces their
 * first slots. Update moves the carried piece through StepCarried and passes clicks to Press,
 * which calls CheckSolution after a piece is put on a slot. A solved web goes to kSolved, and
 * completeFlag follows from Update when the win effect is over. Slots point into the sprite
 * records and m_pPickSlot points into m_Slots, so rebuilding either list makes those pointers
 * stale.
 */
#include "minigames/set_k/ColorWeb.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "xml/XmlFiles.h"

namespace {
// Start value of the nearest-slot searches; a slot at this distance or farther is not chosen.
constexpr float kColorWebFar = 100000000.0f;
constexpr int kColorWebRest = 1, kColorWebOver = 2, kColorWebCarried = 3;

// Entry 0 is the picture drawn and hit-tested; the looks are read from entry 1 on, so the carried
// look, 3, needs a list of at least four. An entry past the end gives null.
Sprite* ColorWebImage(const TSpriteStates& sprite, size_t entry) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return entry < images.size() ? images[entry] : nullptr;
}

size_t ColorWebImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }

float ColorWebDistance(const engVector& a, const engVector& b) {
    const engVector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The slot of one "Animations" text: "id=", "x=" and "y=" pieces at "|", white space removed.
// mend: the point stays in field terms, without the field origin - as written the slots would stand
// in screen terms while the pieces snapped onto them are drawn plus the origin, so every piece would
// stand one origin away from its slot.
TWebSlot ColorWebSlotOf(const std::string& text, TSpriteStates* node) {
    TWebSlot slot;
    slot.node = node;
    std::vector<std::string> pieces;
    SplitString(pieces, text, "|");
    for (std::string piece : pieces) {
        // "id=3 | x = 120 | y=-45" gives id 3 and point 120,-45. A part that is absent keeps its
        // default of -1, and an id of -1 matches no piece, as their kinds run from 0 to 4. Numbers
        // go through atoi, so "x=12.7" is read as 12.
        std::erase_if(piece, [](unsigned char c) { return std::isspace(c) != 0; });
        if (piece.rfind("id=", 0) == 0) slot.id = std::atoi(piece.c_str() + 3);
        else if (piece.rfind("x=", 0) == 0) slot.point.x = static_cast<float>(std::atoi(piece.c_str() + 2));
        else if (piece.rfind("y=", 0) == 0) slot.point.y = static_cast<float>(std::atoi(piece.c_str() + 2));
    }
    return slot;
}
}  // namespace

CColorWeb::~CColorWeb() {
    SetHintButtonState(0);
    // The emitter belongs to this object; a negative handle means none was made.
    if (IParticleService* particles = GetMediaServices().particles; particles && m_hWinEmitter >= 0)
        particles->DestroyEmitter(m_hWinEmitter);
}

bool CColorWeb::Init() { return TemplateGameInit(*this); }

bool CColorWeb::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CColorWeb::InitFromDescription(const std::string& fileName) {
    // These point into the records and slots that the read and SetUpWeb may replace, so they go
    // first. SetUpWeb runs even when the read fails, and the read's result is still what is
    // returned.
    m_pHoverPiece = m_pActiveSprite = nullptr;
    m_pPickSlot = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    SetUpWeb();
    return read;
}

void CColorWeb::SetUpWeb() {
    IParticleService* particles = GetMediaServices().particles;
    // Reset comes through here too; the handle test keeps the emitter already made instead of
    // creating a second one.
    if (particles && m_hWinEmitter < 0 && !words.accept_particle.empty())
        m_hWinEmitter = particles->CreateEmitter(words.accept_particle);
    // Making the slots anew also empties them, which SnapPiecesToSlots relies on: it passes over
    // slots with an occupant.
    m_Slots.clear();
    m_pPickSlot = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kNodeMutex) continue;
        for (const std::string& text : sprite.Animations) {
            if (m_Slots.size() >= kMostListItems) break;
            m_Slots.push_back(ColorWebSlotOf(text, &sprite));
        }
    }
    m_pLitNode = nullptr;
    SnapPiecesToSlots();
}

void CColorWeb::SnapPiecesToSlots() {
    // Pieces choose in record order, each taking the nearest slot still free, so an earlier piece
    // can take the slot a later one is closer to. On equal distances the first slot wins. A piece
    // that finds no free slot keeps its position and occupies nothing.
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        Sprite* rest = IsPiece(piece) && ColorWebImageCount(piece) >= 2 ? ColorWebImage(piece, 1) : nullptr;
        if (!rest) continue;
        const float w = rest->GetWidth(), h = rest->GetHeight();
        const engVector c{piece.position.x + w / 2 - rest->hotX, piece.position.y + h / 2 - rest->hotY};
        TWebSlot* best = nullptr;
        float bestDistance = kColorWebFar;
        for (TWebSlot& slot : m_Slots) {
            if (slot.occupant) continue;
            const float d = ColorWebDistance(slot.point, c);
            if (d < bestDistance) bestDistance = d, best = &slot;
        }
        if (!best) continue;
        // accept_good_state true means the piece follows the pointer when carried; false means it
        // is flying back.
        piece.accept_good_state = true;
        SetSpriteImage(&piece, kColorWebRest);
        piece.position = {best->point.x - w / 2 - rest->hotX, best->point.y - h / 2 - rest->hotY};
        best->occupant = &piece;
    }
}

TSpriteStates* CColorWeb::GetPieceAt(const engVector& point) {
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        Sprite* image = IsPiece(piece) ? ColorWebImage(piece, 0) : nullptr;
        if (!image) continue;
        // Turns the screen point into a point within the picture, whose top left corner lies at
        // position plus origin less the hot spot. The first piece hit in record order is returned.
        const engVector at = point - (piece.position + m_vFieldOrigin - engVector{image->hotX, image->hotY});
        if (TestSpritePixelHit(image, at, 0.0f, 0.1f, false, 0, 0)) return &piece;
    }
    return nullptr;
}

TWebSlot* CColorWeb::FindSlotUnder(Sprite* image) {
    if (!image || !m_pActiveSprite) return nullptr;
    const engVector p = m_pActiveSprite->position;
    const float w = image->GetWidth(), h = image->GetHeight();
    const int left = static_cast<int>(p.x - image->hotX), top = static_cast<int>(p.y - image->hotY);
    const int right = static_cast<int>(p.x - image->hotX + w), bottom = static_cast<int>(p.y - image->hotY + h);
    const engVector centre{p.x + w / 2 - image->hotX, p.y + h / 2 - image->hotY};
    TWebSlot* best = nullptr;
    float bestDistance = kColorWebFar;
    for (TWebSlot& slot : m_Slots) {
        // The slot a carried piece came from still counts as occupied, so it is not found here
        // either: a click over it sends the piece flying back there.
        if (slot.occupant) continue;
        const int sx = static_cast<int>(slot.point.x), sy = static_cast<int>(slot.point.y);
        // The rectangle is tested before the pixels and leaves out its right and bottom edges: a
        // 50 by 40 picture with its corner at 100,100 covers x 100 to 149 and y 100 to 139.
        if (sx < left || sx >= right || sy < top || sy >= bottom) continue;
        const engVector at = slot.point - (p - engVector{image->hotX, image->hotY});
        if (!TestSpritePixelHit(image, at, 0.0f, 0.1f, false, 0, 0)) continue;
        const float d = ColorWebDistance(slot.point, centre);
        if (d < bestDistance) bestDistance = d, best = &slot;
    }
    return best;
}

void CColorWeb::StartWinEffect() {
    m_nState = kSolved;
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || m_hWinEmitter < 0) return;
    particles->SetEmitterPosition(m_hWinEmitter, words.arroy_pos.x, words.arroy_pos.y, true);
    particles->StartEmitter(m_hWinEmitter);
}

void CColorWeb::CheckSolution() {
    // Empty slots are passed over, so a web with more slots than pieces can be solved. One
    // occupant whose mutex differs from its slot's id is enough to go on playing.
    for (const TWebSlot& slot : m_Slots)
        if (slot.occupant && slot.occupant->mutex != slot.id) return;
    StartWinEffect();
}

void CColorWeb::Update(float dt) {
    if (ModalDialogStops()) return;
    if (m_nState == kSolved) {
        IParticleService* particles = GetMediaServices().particles;
        if (particles && m_hWinEmitter >= 0) particles->UpdateEmitter(m_hWinEmitter, dt);
        // Without a particle service or emitter there is no effect to wait for, and the game
        // completes on the first step after it was solved. Returning below keeps clicks from
        // moving pieces meanwhile.
        if (!particles || m_hWinEmitter < 0 || !particles->IsWorking(m_hWinEmitter)) completeFlag = true;
        StepHintButton();
        return;
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = m_pActiveSprite ? nullptr : GetPieceAt(pointer.at);
    if (hovered && hovered->m_nImage <= kColorWebOver) {
        SetCursorFromSprite(hovered);
        SetSpriteImage(hovered, kColorWebOver);
    }
    if (m_pHoverPiece && m_pHoverPiece != hovered) SetSpriteImage(m_pHoverPiece, kColorWebRest);
    m_pHoverPiece = hovered;
    // mend: the carried piece follows the pointer less the field origin, the frame of its slots and
    // of its drawing - as written it would hang one origin away from the pointer.
    if (m_pActiveSprite) StepCarried(pointer.at - m_vFieldOrigin, dt);
    // Comes after StepCarried so that the slot test uses the piece's position of this step. If the
    // piece has just landed from its flight back, hovered is still null and the click does
    // nothing.
    if (pointer.pressed) Press(hovered);
    StepHintButton();
}

void CColorWeb::StepCarried(const engVector& pointer, float dt) {
    TSpriteStates& piece = *m_pActiveSprite;
    Sprite* carried = ColorWebImageCount(piece) >= 4 ? ColorWebImage(piece, kColorWebCarried) : nullptr;
    if (!carried) return;
    TWebSlot* under = FindSlotUnder(carried);
    // Puts the old node's look back before another is lit, so that at most one node is
    // highlighted. Moving between two slots of the same node leaves it lit.
    if (m_pLitNode && (!under || under->node != m_pLitNode)) {
        SetSpriteImage(m_pLitNode, kColorWebRest);
        m_pLitNode = nullptr;
    }
    if (under && under->node) {
        m_pLitNode = under->node;
        SetSpriteImage(m_pLitNode, kColorWebOver);
    }
    const float w = carried->GetWidth(), h = carried->GetHeight();
    if (piece.accept_good_state) {
        piece.position = {pointer.x - w / 2 - carried->hotX, pointer.y - h / 2 - carried->hotY};
        return;
    }
    // A true result is taken as still on the way. Only on arrival does the carrying end, and the
    // piece's slot needs no change because it was never given up.
    if (MoveTowards(piece.position, m_vPickPosition, kFlyBackSpeed, &dt)) return;
    piece.accept_good_state = true;
    SetSpriteImage(&piece, kColorWebRest);
    m_pActiveSprite = nullptr;
}

void CColorWeb::Press(TSpriteStates* hovered) {
    if (m_pActiveSprite) {
        TSpriteStates& piece = *m_pActiveSprite;
        Sprite* image = ColorWebImage(piece, 0);
        TWebSlot* slot = FindSlotUnder(image);
        if (m_pLitNode) {
            SetSpriteImage(m_pLitNode, kColorWebRest);
            m_pLitNode = nullptr;
        }
        if (!slot) {
            // Only starts the flight back; StepCarried moves the piece from the next step on, and
            // it stays m_pActiveSprite until it arrives.
            piece.accept_good_state = false;
            PlayDataSound(words.cursor, "m_Description.m_srCursor.c_str()");
            return;
        }
        // The old slot is freed only now that a new one is certain.
        if (m_pPickSlot) m_pPickSlot->occupant = nullptr;
        SetSpriteImage(&piece, kColorWebRest);
        // Read after the change of look, because the resting picture may differ in size from the
        // one shown before.
        Sprite* placed = ColorWebImage(piece, 0);
        if (placed)
            piece.position = {slot->point.x - placed->GetWidth() / 2 - placed->hotX,
                              slot->point.y - placed->GetHeight() / 2 - placed->hotY};
        slot->occupant = &piece;
        PlayDataSound(piece.user_sound2, "m_pActiveSprite->m_srUserSound2.c_str()");
        m_pActiveSprite = nullptr;
        m_pPickSlot = nullptr;
        CheckSolution();
        return;
    }
    if (!hovered) return;
    m_pActiveSprite = hovered;
    for (TWebSlot& slot : m_Slots)
        if (slot.occupant == hovered) m_pPickSlot = &slot;
    // Where the flight back ends if the piece is put down away from a free slot.
    m_vPickPosition = hovered->position;
    if (ColorWebImageCount(*hovered) >= 4) SetSpriteImage(hovered, kColorWebCarried);
    PlayDataSound(hovered->user_sound1, "m_pActiveSprite->m_srUserSound1.c_str()");
}

void CColorWeb::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = ColorWebImage(sprite, 0);
        if (!image) return;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (&sprite != m_pActiveSprite) draw(sprite);
    // The carried piece is left out of the loop and drawn last, above all other sprites.
    if (m_pActiveSprite) draw(*m_pActiveSprite);
    if (IParticleService* particles = GetMediaServices().particles; particles && m_hWinEmitter >= 0)
        particles->RenderEmitterCapped(m_hWinEmitter, static_cast<uint8_t>(colour >> 24));
}

void CColorWeb::Reset() {
    // The positions go back first, because SetUpWeb picks each piece's slot by its distance from
    // where it stands.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    m_nState = kPlaying;
    m_pActiveSprite = nullptr;
    // As a description that does not read: the records stay, the slots are made and filled again.
    SetUpWeb();
}

bool CColorWeb::Skip() {
    // Leaves the pieces where they are; Update sets completeFlag once the effect is over.
    StartWinEffect();
    return false;
}

std::optional<std::string> CColorWeb::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CColorWeb::LoadState(const char* text) {
    if (!text) return false;
    // Text that does not load leaves the slots as they are, yet counts as handled; only null gives
    // false.
    if (!LoadSpritePositions(text, words.Sprites_Desc_States)) return true;
    // The text holds no slots, so occupancy is worked out again from the loaded positions. Slots
    // left occupied would be passed over, and a piece could be moved to a wrong one or find none.
    for (TWebSlot& slot : m_Slots) slot.occupant = nullptr;
    m_pActiveSprite = nullptr;
    m_pPickSlot = nullptr;
    SnapPiecesToSlots();
    return true;
}
