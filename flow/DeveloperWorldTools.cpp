/*
 * Lets a developer pick a world object and nudge one of its positions, or that of the selected
 * movie, with a text readout. Each frame Run first drops a stale selection, then picks, applies
 * the edit and refreshes the readout. Editing and readout both get their position from
 * EditedPosition, so they refer to the same value. A selected control and a selected object
 * exclude each other.
 */
#include "flow/DeveloperWorldTools.h"

#include "data/WorldObjectRecords.h"
#include "engine/text/Utf8.h"
#include "engine/util/Format.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "core/ScreenTransform.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Edit kinds of the developer keys 2 to 6.
enum : int { kEditObject = 0, kEditHintDelta = 1, kEditParticle = 16, kEditSecondParticle = 256, kEditMovie = 4096 };

}  // namespace

const char* DeveloperWorldTools::EditKindName(int kind) {
    switch (kind) {
        case kEditObject: return "world_object";
        case kEditHintDelta: return "hint_delta";
        case kEditParticle: return "particle_ao";
        case kEditSecondParticle: return "state_particle";
        case kEditMovie: return "movie_pos";
        default: return "";
    }
}

namespace {

// The origin positions are shown against: the mini window's while an additional game runs in it and
// the frame list is on, else the screen's.
engVector ShownOrigin(bool frameList) {
    if (!frameList || !g_pGameControlCenter) return {};
    CBaseGame* game = g_pGameControlCenter->m_pMiniWindowGame;
    return game ? game->windowPosition : engVector{};
}

}  // namespace

// The result points into the object, its current state or the movie, so writing through it changes
// the live value. The movie kind is handled first because it needs no object.
engVector* DeveloperWorldTools::EditedPosition(CWorldObject* object, int kind, CMoviePlayer* movie) {
    if (kind == kEditMovie) return movie ? &movie->drawOffset : nullptr;
    if (!object) return nullptr;
    if (kind == kEditObject) return &object->position;
    TStateHidingObjDesc* state = object->GetCurrentState();
    if (!state) return nullptr;
    switch (kind) {
        case kEditHintDelta: return &state->hint_delta;
        case kEditParticle: return &state->particle_pos;
        case kEditSecondParticle: return &state->particle_second_state_pos;
        default: return nullptr;
    }
}

// The position is shown relative to the origin and cut to whole numbers: 350.7 with an origin of
// 100 reads 250. Without an editable position it reads 0, 0.
std::string DeveloperWorldTools::SelectionText(CWorldObject* object, int kind, CMoviePlayer* movie,
                                               const engVector& origin) {
    if (!object || !object->GetCurrentState()) return {};
    std::string name;
    if (kind == kEditMovie)
        name = movie ? movie->name : std::string();
    else if (const THidingObjectDesc* desc = object->GetDescription())
        name = desc->name;
    const engVector* at = EditedPosition(object, kind, movie);
    const engVector shown = at ? *at - origin : engVector{};
    return Format("Debug World Obj: %s, pos X: %d, Y: %d Status pos: %s", name.c_str(), static_cast<int>(shown.x),
                  static_cast<int>(shown.y), EditKindName(kind));
}

void DeveloperWorldTools::Run(const DeveloperWorldInput& input, CBaseGui*& control, CWorldObject*& selected) {
    CMovieManager& movies = GetMovieManager();
    CMoviePlayer* movie = movies.StepSelectedMovie(input.movieStep);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The pointer must be checked against the registry before anything below dereferences it.
    if (selected && !registry.ContainsObject(selected)) selected = nullptr;  // deleted since it was picked

    // The right button picks: a control under the pointer wins, else the world object there.
    if (input.rightButtonHeld && !control)
    {
        // The pointer arrives in design units, while the lookup is given screen coordinates.
        const engVector screen = GetScreenTransform().DesignToScreen({input.mouseX, input.mouseY});
        selected = registry.GetObjectAtPoint(screen.x, screen.y, g_pMainGame, false);
    }
    if (control) selected = nullptr;  // one selection at a time
    if (!selected) {
        // Back to the starting value, so a later selection's hint offset is not compared with that
        // of the previous object.
        lastStatePosition_ = {-1444, 111};
        return;
    }
    control = nullptr;

    TStateHidingObjDesc* state = selected->GetCurrentState();
    if (input.editKind == kEditHintDelta && state) {
        auto* location = dynamic_cast<CFindObject*>(g_pMainGame);
        // Compared before this frame's arrow keys are applied, so a nudge refreshes the hint
        // target on the following frame.
        const bool moved = state->hint_delta.x != lastStatePosition_.x || state->hint_delta.y != lastStatePosition_.y;
        if (location && moved) location->RefreshHintTarget();
        lastStatePosition_ = state->hint_delta;
    }
    if (input.editKind == kEditMovie && movie) SetFlagBits(movie->roles, 1);
    // The reset applies to the object kind alone and takes precedence over arrow movement in the
    // same frame.
    if (input.editKind == kEditObject && input.resetReleased) {
        selected->SetPositionV(selected->basePosition);
    } else if (engVector* at = EditedPosition(selected, input.editKind, movie)) {
        if (input.dx != 0 || input.dy != 0) {
            *at += engVector{input.dx, input.dy};
            // The position was already changed through the pointer; passing it to the setter as
            // well lets the object handle the move as it does the reset.
            if (input.editKind == kEditObject) selected->SetPositionV(*at);
            if (input.editKind == kEditParticle && state) state->translate_particle_offset = {};
        }
    }

    CInterface* layer = GetGuiManager().GetCurrentInterface();
    if (CBaseGui* readout = layer ? layer->FindControl("text_debug_gui_int") : nullptr) {
        readout->SetVisible(true);
        readout->SetEnable(true);
        // With debug info off the readout stays visible but its text is emptied.
        const std::string text =
            input.debugInfo ? SelectionText(selected, input.editKind, movie, ShownOrigin(input.frameList)) : "";
        readout->SetText(ToWide(text));
    }
}
