// The movie list and scene files: the first byte chooses which the rest is. A list is read and
// its items declared from a small fixed scene; a scene is declared, then played for a few frames
// (steps, clicks to continue, rewinds and a rebuild) and drawn, without an engine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/MovieRecords.h"
#include "fuzz/FuzzTarget.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "xml/XmlFiles.h"

namespace {

void PlayFuzzedMovie(CMovieManager& manager, const std::string& name) {
    CMoviePlayer* player = manager.Create(name);
    if (!player) return;
    for (int i = 0; i < 6; ++i) {
        player->Update(0.3f);
        player->Render(nullptr, nullptr);
        if (i == 2) player->StartNextTimedLayer("skip");
    }
    player->Reset(false);
    player->Update(0.5f);
    player->Reset(true);
    player->SetLoop(true);
    player->Update(100.0f);
    player->Update(0.1f);
    manager.ScheduleDestroy(player);
    manager.DestroyQueuedMovies();
}

}  // namespace

CORVANE_FUZZ_TARGET(movie_files) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CMovieManager manager;
    if (data[0] & 1) {
        TMovieDescStr list;
        if (!LoadObjectFromXmlString(list, text.c_str(), "Movies")) return 0;
        TTarvexMovie scene;
        scene.life_time = 1;
        scene.Layers.resize(1);
        for (const TMovieDesc& item : list.Movies_array) manager.DeclareMovie(item.Name, scene);
        for (const TMovieDesc& item : list.Movies_array) {
            PlayFuzzedMovie(manager, item.Name);
            break;
        }
        return 0;
    }
    TTarvexMovie scene;
    if (!LoadObjectFromXmlString(scene, text.c_str(), "Scene")) return 0;
    manager.DeclareMovie("fuzzed", scene);
    PlayFuzzedMovie(manager, "fuzzed");
    manager.DestroyAllMovies();
    return 0;
}
