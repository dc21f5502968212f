/*
 * Draws the hexagon board in layers, turns description settings into feature flags for the base
 * class, and writes the sprites to a state text and back. SaveState lets a running move finish,
 * then stores three points a sprite in list order. LoadState matches them to sprites by place
 * alone, so the sprite list must keep its order between the two calls. Once the sprites are filled
 * in, it works out the current cell and the move targets again, as neither is in the text.
 */
#include "minigames/set_e/MoveHexagonSuper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "engine/system/Engine.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kMoveHexagonSuperRoot = "Serialize";

// Refuses NaN, infinity and oversized values read from a state text. LoadState casts some of the
// accepted numbers to int, and that cast is undefined for a value an int cannot hold.
bool MoveHexagonSuperTakes(float v) { return std::isfinite(v) && std::fabs(v) <= SetTemplateGame::kLargestNumber; }
}  // namespace

void CMoveHexagonSuper::ReadFeatures() {
    m_Features.history = true;
    m_Features.singleUse = words.blink_mg_objects_particle;
    m_Features.trails = true;
    m_Features.movies = true;
    // Text settings act as switches: any non-empty value turns the feature on, even the text "0".
    m_Features.singlePiece = !words.back_counter_check_spt5.empty();
    m_Features.faceCell = !words.back_translate_3.empty();
    m_Features.covering = words.type_no_demo;
    m_Features.earlyLockRestart = !words.back_counter_check_spt3.empty();
    m_Features.hoverSelected = !words.back_counter_check_spt2.empty();
    m_Features.startAngles = true;
    m_Features.pieceLockSound = true;
    m_Features.blockedClickSound = true;
    m_Features.arrowCursor = true;
    m_Features.arrowClicks = true;
    m_Features.hoverSound = true;
    m_Features.moveSounds = true;
}

void CMoveHexagonSuper::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kBackground) DrawSprite(sprite, 1.0f);
    // Trails go above the backgrounds and below the pieces, which is why the backgrounds have a
    // loop of their own.
    DrawTrails();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (&sprite == m_pHexagon || sprite.mutex == kBackground) continue;
        // The movie is rendered before its piece and so lies beneath it; brush equal to need_state
        // means the piece stands on its target.
        if (sprite.mutex == kPiece && sprite.m_pMovie && sprite.brush == sprite.need_state) sprite.m_pMovie->Render();
        DrawSprite(sprite, 1.0f);
    }
    if (GetGuiHost().CheatMode() && MiniGameDeveloperDisplay()) DrawCellIds(true);
    // Marked cells are painted a second time, so that sprites later in the list do not cover them.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (&sprite != m_pHexagon && sprite.mutex == kCell && sprite.m_nImage == kImageSelected) DrawSprite(sprite, 1.0f);
    if (m_pHexagon) DrawSprite(*m_pHexagon, m_pHexagon->m_fScale);
    DrawCounter(false);
}

std::optional<std::string> CMoveHexagonSuper::SaveState() {
    if (Engine* engine = GetCoreEngine()) engine->Timer_SetDelta(kSettleStep, 0);
    // The callback returns true while the state is neither kReady nor kComplete, so that the loop
    // below writes resting positions and not those of a half-made move.
    SettleForSave([this](float dt) {
        StepState(dt, false, nullptr);
        return m_nState != kReady && m_nState != kComplete;
    });
    // The restart control under the pointer (its hover look) is taken as pressed: the game is saved
    // from the start.
    if (auto* control = dynamic_cast<CButton*>(m_pResetControl); control && control->GetButtonState() == 1) {
        Reset();
        control->SetButtonState(1);
    }
    TSerializeEngVectorArray list;
    // At most 4096 sprites are saved, a bound far above any board.
    const size_t sprites = std::min(words.Sprites_Desc_States.size(), kMostListItems);
    for (size_t i = 0; i < sprites; ++i) {
        const TSpriteStates& sprite = words.Sprites_Desc_States[i];
        list.eng_vec_array.push_back(sprite.position);
        // Both whole numbers pass through float, which is exact for them up to 16777216.
        list.eng_vec_array.push_back({static_cast<float>(sprite.paint), static_cast<float>(sprite.brush)});
        list.eng_vec_array.push_back({sprite.m_fAngle, sprite.m_fAngle});
    }
    return SaveObjectToXmlString(list, kMoveHexagonSuperRoot);
}

bool CMoveHexagonSuper::LoadState(const char* text) {
    TSerializeEngVectorArray list;
    // A text that fails to parse is refused before any sprite has been changed.
    if (!text || !*text || !LoadObjectFromXmlString(list, text)) return false;
    const std::vector<engVector>& points = list.eng_vec_array;
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (next < points.size()) {
            if (MoveHexagonSuperTakes(points[next].x) && MoveHexagonSuperTakes(points[next].y))
                sprite.position = points[next];
            // The index moves on even when a value is refused, which keeps the groups of three
            // aligned: the sprite at index 2 reads points 6, 7 and 8 whatever came before. A list
            // that ends early leaves the remaining sprites as they are.
            ++next;
        }
        if (next < points.size()) {
            if (MoveHexagonSuperTakes(points[next].x) && MoveHexagonSuperTakes(points[next].y)) {
                sprite.paint = static_cast<int>(points[next].x);
                sprite.brush = static_cast<int>(points[next].y);
                // The picture is not in the text, so the visited look is derived from paint.
                if (sprite.paint == 1) SetSpriteState(&sprite, kImageVisited);
            }
            ++next;
        }
        if (next < points.size()) {
            if (MoveHexagonSuperTakes(points[next].x)) sprite.m_fAngle = points[next].x;
            ++next;
        }
    }
    // Move targets depend on the restored cells, so this waits until the whole list has been read.
    if (m_pHexagon) {
        m_pCurrentCell = CellOf(*m_pHexagon);
        ShowMoveTargets(kShowTargets);
        if (m_pHexagon->m_vImages[TSpriteStates::kStatesList].size() > 3) SetSpriteState(m_pHexagon, kImageSelected);
    }
    return true;
}
