// The program's answers to the layouts' actions: the location controller of the scene manager, the
// running main game, the live movies and the mouse in game coordinates.
#include "app/GameServices.h"

#include "app/Application.h"
#include "core/Action.h"
#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneManager.h"
#include "game/BaseGame.h"
#include "world/MovieManager.h"

namespace {

constexpr float kActionsFullBlackout = 255.0f;

class ActionServicesOfProgram final : public IActionServices {
public:
    bool HasGameControlCenter() override { return GetSceneManager().GetGameControlCenter() != nullptr; }
    // The parallel game starts; "instant_start" 1 lets it start dark.
    void SwitchParallelGame(bool instantStart) override {
        CGameControlCenter* centre = GetSceneManager().GetGameControlCenter();
        if (!centre) return;
        centre->SwitchParallelGame(true, -1);
        if (instantStart) centre->alpha = kActionsFullBlackout;
    }
    void StartGameByNumber(int gameNumber) override {
        if (g_pMainGame) g_pMainGame->StartGameByNumber(gameNumber);
    }
    void RequestMovieStop(const std::string& movieName) override {
        if (IMoviePlayer* movie = GetMovieManager().FindMovie(movieName)) movie->RequestStop();
    }
    void GetGameMousePos(float* x, float* y) override { ::GetGameMousePos(x, y); }
};

}  // namespace

IActionServices& ProgramActionServices() {
    static ActionServicesOfProgram services;
    return services;
}
