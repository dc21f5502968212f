// A button that plays a short movie at its own place on every click and switches its looping idle
// movie in step with the clicks; its hover cursor is the shooting cursor.
#pragma once
#include <string>
#include <vector>

#include "gui/Button.h"

class CClickerGui : public CButton {
public:
    CClickerGui();
    ~CClickerGui() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void OnClick() override;

    // --- read from "additional_params" ---
    std::vector<std::string> idleMovies;  // "idle_movies"
    std::vector<std::string> goMovies;    // "go_movies"
    // --- run-time state ---
    int step = 0;                         // index of the next go movie
    IMoviePlayer* idlePlayer = nullptr;   // held by the first movie reference
    IMoviePlayer* goPlayer = nullptr;     // the click movie playing, owned through the movie service
    engVector goOffset;                   // where the click movie is drawn

private:
    void DestroyGoPlayer();
};
