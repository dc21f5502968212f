// The location's movie queries, the movie zoom of the location scene and the end of every live
// movie player when the control centre goes.
#include "flow/LocationLookupsMovies.h"

#include <algorithm>
#include <vector>

#include "data/MovieRecords.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneManager.h"
#include "gui/GuiHost.h"
#include "scenes/HidingObjectsScene.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/MovieWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// The base of the tests below: a null or finished player fails here, so they can read its fields.
bool MovieLive(const CMoviePlayer* player) { return player && !player->finished; }
bool MoviePlays(const CMoviePlayer* player) { return MovieLive(player) && player->record && player->playing; }
// Unlike MoviePlays this does not ask for a loaded record, but it does need an alpha above zero.
bool MovieShown(const CMoviePlayer* player) { return MovieLive(player) && player->playing && player->playerAlpha > 0; }

// The players of the registered movie objects that repeat their movie.
std::vector<const IMoviePlayer*> RepeatingObjectPlayers() {
    std::vector<const IMoviePlayer*> players;
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries()) {
        if (!entry) continue;
        entry->objects.for_each([&](const WorldObjectRef& object) {
            const auto* movie = dynamic_cast<const CMovieWorldObject*>(object.get());
            if (movie && movie->loop && movie->GetPlayer()) players.push_back(movie->GetPlayer());
        });
    }
    return players;
}

// Null when the current scene is of another kind, which the zoom code treats as nothing to zoom.
CHidingObjectsScene* MovieZoomScene() {
    return dynamic_cast<CHidingObjectsScene*>(GetSceneManager().GetCurrentScene());
}
}  // namespace

bool IsAnyMoviePlaying() {
    for (CMoviePlayer* player : GetMovieManager().LivePlayers())
        if (MoviePlays(player)) return true;
    return false;
}

CMoviePlayer* FindInterruptingMovie() {
    const std::vector<CMoviePlayer*> live = GetMovieManager().LivePlayers();
    if (live.empty()) return nullptr;
    // Collected once before the loop, since it walks every registered object.
    const std::vector<const IMoviePlayer*> repeating = RepeatingObjectPlayers();
    for (CMoviePlayer* player : live) {
        // A movie driven by a game is passed over as well as the repeating ones.
        if (!MoviePlays(player) || player->drivenByGame) continue;
        // The player is converted to the interface type first, so that both sides of the
        // comparison are the same kind of pointer.
        if (std::find(repeating.begin(), repeating.end(), static_cast<const IMoviePlayer*>(player)) == repeating.end())
            return player;
    }
    return nullptr;
}

bool IsInterruptingMoviePlaying() { return FindInterruptingMovie() != nullptr; }

bool IsInterfaceHeldByMovie() {
    // The playing flag is not asked for, so a started movie that is not playing at the moment
    // still holds the interface.
    for (CMoviePlayer* player : GetMovieManager().LivePlayers())
        if (MovieLive(player) && player->started && player->interfaceHidden) return true;
    return false;
}

bool HasShownMoviePlayer(bool developerOverlay) {
    // The overlay drops only the alpha test: a playing movie with alpha 0 counts with it and not
    // without it.
    for (CMoviePlayer* player : GetMovieManager().LivePlayers())
        if (developerOverlay ? MovieLive(player) && player->playing : MovieShown(player)) return true;
    return false;
}

// Acts on changes only: m_pZoomMoviePlayer remembers which player the zoom was last handled for.
// It is compared and never dereferenced here, so it may outlast its player until the next call.
void CGameControlCenter::UpdateMovieZoom() {
    const CMoviePlayer* zooming = nullptr;
    for (CMoviePlayer* player : GetMovieManager().LivePlayers())
        if (MovieLive(player) && player->record && player->record->is_zoom_scene) {
            zooming = player;
            break;
        }
    // The scene is asked only when the zooming player changes.
    if (zooming) {
        if (m_pZoomMoviePlayer == zooming) return;
        // Remembered before the scene is looked at, so a player is handled once even when the
        // scene cannot zoom at that moment.
        m_pZoomMoviePlayer = zooming;
        CHidingObjectsScene* scene = MovieZoomScene();
        // If one zoom movie directly follows another, the scene is already zoomed or zooming, and
        // its centre and mode stay as they are.
        if (scene && scene->ZoomModeValue() == CHidingObjectsScene::kZoomNone) {
            float x = 0, y = 0;
            GetGuiHost().GetMousePos(&x, &y);
            scene->SetZoomCentre(engVector{x, y});
            scene->SetZoomMode(CHidingObjectsScene::kZoomingIn);
        }
        return;
    }
    if (!m_pZoomMoviePlayer) return;
    m_pZoomMoviePlayer = nullptr;
    CHidingObjectsScene* scene = MovieZoomScene();
    // A scene that is not zoomed is left alone, as there is nothing to zoom back from.
    if (scene && scene->ZoomModeValue() != CHidingObjectsScene::kZoomNone)
        scene->SetZoomMode(CHidingObjectsScene::kZoomingOut);
}

void DestroyLocationMovies() { GetMovieManager().DestroyAllMovies(); }
