/*
 * Lets the player carry pieces with the pointer while magnets are pulled or pushed away from their
 * start positions by the pieces near them. Initialisation parses a force table for each magnet;
 * while a piece is carried, Update sums the forces in PushOn, moves the magnets and refreshes
 * their images through CheckMagnets. The game is judged only at the click that puts the piece
 * down. m_MagnetForces holds indices into words.Sprites_Desc_States and m_vPieces holds pointers
 * into it, so the vector must keep its size and order after initialisation.
 */
#include "minigames/set_f/Magnets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/resources/Font.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"

CMagnets::CMagnets() = default;

CMagnets::~CMagnets() { StopCarrySound(); }

void CMagnets::StopCarrySound() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && m_CarrySound) sounds->Stop(m_CarrySound.get());
    m_CarrySound = nullptr;
}

// Pieces 3, 200, 10, 50, 1 mean: for sequence 3, range 200, strength 10 at the edge and 50 at the
// centre, attracting. Fewer than five pieces are ignored, and a repeated key overwrites the
// earlier entry.
void CMagnets::ReadForceText(const std::string& text, std::map<int, TMagnetForce>& table) {
    const std::vector<std::string> fields = PiecesOf(text);
    if (fields.size() < 5) return;
    TMagnetForce force;
    force.range = NumberOf(fields[1]);
    force.edge = NumberOf(fields[2]);
    force.centre = NumberOf(fields[3]);
    force.attract = fields[4] != "0";
    // The clamp keeps the value within int before the cast, as long can be wider.
    table[static_cast<int>(std::clamp(std::atol(fields[0].c_str()), -2147483647L, 2147483647L))] = force;
}

bool CMagnets::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_MagnetForces.clear();
    m_vPieces.clear();
    m_pPointedSprite = m_pDragObj = m_pHoverSprite = nullptr;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == kMagnetMutex) {
            sprite.position = sprite.m_vStartPosition;
            // Indexing creates the entry even when the magnet has no force strings, so the loops
            // over this map still move and check it.
            std::map<int, TMagnetForce>& table = m_MagnetForces[i];
            const size_t count = std::min(sprite.strings.size(), kMostListItems);
            for (size_t k = 0; k < count; ++k) ReadForceText(sprite.strings[k], table);
        } else if (sprite.mutex == kPieceMutex) {
            m_vPieces.push_back(&sprite);
        }
    }
    CheckMagnets();
    StampGate();
    return read;
}

void CMagnets::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        ShowImageIfHas(&sprite, kImageNormal, 2);
    }
    m_nPhase = kPhasePlay;
}

std::optional<std::string> CMagnets::SaveState() {
    StopCarrySound();
    return SetFGame::SaveState();
}

engVector CMagnets::PushOn(const TSpriteStates& magnet) const {
    engVector push;
    // The index is recovered by pointer subtraction, so the argument must be an element of the
    // sprite vector, not a copy.
    const auto found = m_MagnetForces.find(static_cast<size_t>(&magnet - words.Sprites_Desc_States.data()));
    if (found == m_MagnetForces.end()) return push;
    for (const TSpriteStates* piece : m_vPieces) {
        const auto entry = found->second.find(piece->sequence);
        if (entry == found->second.end()) continue;
        const TMagnetForce& force = entry->second;
        // The strength divides by the range: a force without reach never acts.
        if (!(force.range > 0.0f)) continue;
        // Distance is measured from the magnet's start, not its current place, so its own movement
        // does not change the force.
        const engVector toward = piece->position - magnet.m_vStartPosition;
        const float distance = toward.Length();
        if (!(distance <= force.range)) continue;
        // Strength falls linearly from centre to edge: with range 200, edge 10 and centre 50, a
        // piece 50 away gives 10 + 150 * 40 / 200 = 40.
        const float strength = force.edge + (force.range - distance) * (force.centre - force.edge) / force.range;
        // A piece exactly on the start has no direction; the zero vector is kept, avoiding a
        // division by zero, and adds no push.
        const engVector unit = distance > 0.0f ? engVector{toward.x / distance, toward.y / distance} : toward;
        push = force.attract ? push + unit * strength : push - unit * strength;
    }
    return push;
}

void CMagnets::MoveMagnets(float dt) {
    // The carried piece moves first because the pushes below are computed from its position.
    if (m_pDragObj) m_pDragObj->position = PointerNow() - m_vDragOffset;
    const float step = Finite(words.step);
    for (const auto& [index, table] : m_MagnetForces) {
        TSpriteStates& magnet = words.Sprites_Desc_States[index];
        const engVector push = PushOn(magnet);
        const float reach = std::max(0.0f, Finite(magnet.max_height));
        const float length = push.Length();
        engVector target = magnet.m_vStartPosition + push;
        if (!std::isfinite(length)) target = magnet.m_vStartPosition;
        else if (length > reach) target = magnet.m_vStartPosition + push * (reach / length);
        // A target within step of the goal is replaced by the goal, so small errors in placing the
        // pieces are forgiven.
        if ((target - magnet.need_position).Length() < step) target = magnet.need_position;
        MoveStep(magnet.position, target, kMagnetSpeed, dt, "a magnet");
    }
}

bool CMagnets::CheckMagnets() {
    // With type_no_demo set the result is false from the start, so the game cannot be solved in
    // that mode.
    bool all = !words.type_no_demo;
    const float step = Finite(words.step);
    for (const auto& [index, table] : m_MagnetForces) {
        TSpriteStates& magnet = words.Sprites_Desc_States[index];
        if ((magnet.position - magnet.need_position).Length() < step) ShowImageIfHas(&magnet, kImageHover, 3);
        else ShowImageIfHas(&magnet, kImageNormal, 2);
        // The verdict reads the image rather than the distance, so a magnet counts only while it
        // shows something other than its normal image.
        if (magnet.m_nImage == kImageNormal) all = false;
    }
    return all;
}

void CMagnets::Update(float dt) {
    if (!InputAllowed()) return;
    const engVector pointer = PointerNow();
    const bool clicked = ClickedNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    m_pPointedSprite = hovered;
    SetCursorFromSprite(hovered);
    // Magnets are left out of hovering because their image already tells whether they are near
    // their goal.
    StepHover(hovered, hovered && hovered->mutex != 0 && hovered->mutex != kMagnetMutex);

    if (m_nPhase == kPhasePlay) {
        if (clicked && hovered && hovered->mutex == kPieceMutex) {
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_pDragObj = hovered;
            // Keeps the grabbed spot under the pointer: grabbed at (210, 120) from (200, 100), the
            // offset is (10, 20).
            m_vDragOffset = pointer - hovered->position;
            m_nPhase = kPhaseCarry;
        }
    } else if (m_nPhase == kPhaseCarry && clicked) {
        if (m_pDragObj) PlayDataSound(m_pDragObj->user_sound1, "m_pDragObj->m_srUserSound1.c_str()");
        StopCarrySound();
        m_pDragObj = nullptr;
        m_nPhase = CheckMagnets() ? kPhaseSolved : kPhasePlay;
    } else if (m_nPhase == kPhaseCarry) {
        ISoundService* sounds = GetMediaServices().sound;
        // Starting the sound only when its name is not playing makes it repeat through the carry
        // without overlapping itself.
        if (m_pDragObj && sounds && !m_pDragObj->user_sound2.empty() && !sounds->IsPlayingName(m_pDragObj->user_sound2))
            m_CarrySound = sounds->Play(m_pDragObj->user_sound2, false, "");
        MoveMagnets(dt);
        CheckMagnets();
    } else if (m_nPhase == kPhaseSolved) {
        completeFlag = true;
    }
    StepHintButton();
}

void CMagnets::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (&sprite != m_pDragObj && sprite.visible) DrawSprite(sprite);
    // Drawn last so that the carried piece stays on top of the other sprites.
    if (m_pDragObj && m_pDragObj->visible) DrawSprite(*m_pDragObj);
    if (words.type_no_demo) RenderTuningText();
}

void CMagnets::RenderTuningText() const {
    if (!m_pPointedSprite) return;
    Font* font = SetMiniGame::LocationFont(words.words);
    if (!font) return;
    const std::string name = m_pPointedSprite->States.empty() ? std::string() : m_pPointedSprite->States.front();
    char text[512];
    // snprintf cuts a long picture name to fit the buffer and still ends the text with a null.
    std::snprintf(text, sizeof text, "name = %s, x = %3.0f , y = %3.0f", name.c_str(),
                  static_cast<double>(m_pPointedSprite->position.x), static_cast<double>(m_pPointedSprite->position.y));
    font->Render(30.0f, 30.0f, 0, std::string_view(text));
}
