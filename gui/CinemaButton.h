// A tape of the cinema dialog: a button that becomes available once a saved counter reaches a
// required count and, when chosen, plays its sequence (insert, play with an idle movie, eject)
// before it returns to rest. While unavailable, hovering it shows a popup telling the count. The
// dialog draws the button and its movies itself.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "gui/Button.h"

// What the cinema dialog offers its tapes: the name of the tape chosen.
class ICinemaTapeSelect {
public:
    virtual ~ICinemaTapeSelect() = default;
    virtual void SetSelectedTape(const std::string& tapeName) = 0;
};

class CCinemaButton : public CButton {
public:
    enum Sequence { Unavailable = 0, Ready = 1, Insert = 2, Play = 3, Eject = 4, Rest = 5 };

    ~CCinemaButton() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void UpdateInput(float dt) override;

    // The counter against the count: enabled and ready, or disabled and unavailable.
    void RefreshAvailability();
    // Rewinds every movie and starts the eject (once).
    void Stop();
    void RenderMainMovie(const engVector& offset);
    void RenderMovies(const engVector& offset);
    // The player under a sequence key; null when none.
    IMoviePlayer* SequenceMovie(int key) const;

    // --- read from the layout ---
    std::string checkRes;             // "check_res"
    std::string disabledTextToken;    // "disabled_text"
    int count = 0;                    // "count"
    std::vector<std::string> vhsMovies;  // "VHSmovies"
    std::map<int, IMoviePlayer*> sequenceMovies;  // keys 2, 3, 4 ... in list order
    IMoviePlayer* idleMovie = nullptr;   // "idle_VHSmovie"
    // --- run-time state ---
    std::wstring disabledText;
    bool playing = false;
    bool startRequested = false;      // set by the dialog
    bool stopping = false;
    bool frozen = false;              // set by the dialog
    int sequenceState = Unavailable;

private:
    void DestroyMovies();
    void RewindMovies();
    void SelectOnParent();
    // Advances the player under the key; true when it has finished (false without one).
    bool AdvanceSequence(int key, float dt);
};
