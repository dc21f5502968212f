#include "gui/ClickerGui.h"

#include "gui/ScreenControlUtil.h"

namespace {

// The first additional parameter of that name; empty when none.
std::string ClickerAdditionalParam(const std::vector<CParams>& params, const std::string& key) {
    for (const CParams& p : params)
        if (p.parameter == key) return p.value;
    return {};
}

}  // namespace

CClickerGui::CClickerGui() = default;

CClickerGui::~CClickerGui() { DestroyGoPlayer(); }

void CClickerGui::DestroyGoPlayer() {
    if (goPlayer)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(goPlayer);
    goPlayer = nullptr;
}

bool CClickerGui::LoadParams() {
    CButton::LoadParams();
    if (const std::string v = ClickerAdditionalParam(additionalParams, "idle_movies"); !v.empty())
        idleMovies = ScreenParamList(v);
    if (const std::string v = ClickerAdditionalParam(additionalParams, "go_movies"); !v.empty())
        goMovies = ScreenParamList(v);
    return true;
}

void CClickerGui::OnClick() {
    if (goPlayer || step >= static_cast<int>(goMovies.size())) return;
    IMovieService* movies = GetMediaServices().movies;
    if (movies) goPlayer = movies->CreateMovie(goMovies[step]);
    if (goPlayer) {
        goOffset = position;
        goPlayer->Reset(false);
        goPlayer->Update(0);
    }
    // The step wraps at the number of idle movies; without idle movies every click wraps to 0.
    if (++step >= static_cast<int>(idleMovies.size())) step = 0;
    if (!idleMovies.empty() && !ownMovies.empty() && movies) {
        // The reference gives up its former player (the previous idle movie) itself.
        IMoviePlayer* next = movies->CreateMovie(idleMovies[step]);
        ownMovies.front()->ref.SetPlayer(next);
        idlePlayer = next;
    }
}

void CClickerGui::Update(float dt) {
    if (goPlayer) {
        goPlayer->Update(dt);
        if (goPlayer->IsFinished()) DestroyGoPlayer();
    }
    cursor = "spt_cursor_shot";
    CButton::Update(dt);
}

void CClickerGui::Render() {
    const bool playing = goPlayer && !goPlayer->IsFinished();
    if (playing) goPlayer->RenderAt(goOffset, nullptr);
    if (idlePlayer) idlePlayer->SetAlpha(playing ? 0 : 255);
    CButton::Render();
}

void CClickerGui::Release() {
    if (!ownMovies.empty()) {
        // Detaching gives the reference's player (the idle movie, when one was set) back to the
        // movie service, so it is not destroyed a second time below.
        IMoviePlayer* detached = ownMovies.front()->ref.Detach();
        if (detached == idlePlayer) idlePlayer = nullptr;
        ownMovies.erase(ownMovies.begin());
    }
    DestroyGoPlayer();
    if (idlePlayer)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(idlePlayer);
    idlePlayer = nullptr;
    idleMovies.clear();
    goMovies.clear();
    CBaseGui::Release();
}
