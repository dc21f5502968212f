// The one replay request of the program: the extras, the achievements screen and the unlockable
// mini-game ask the game flow to replay one game; the game flow, the global map and the main menu
// read and move its state. Beside it, whether the last replayed game was solved.
#pragma once
#include <string>
#include <vector>

struct ExtrasPlayRequest {
    enum State {
        kNone = 0,
        kSceneRequested = 1,
        kMiniGameRequested = 2,
        kSceneRunning = 3,
        kMiniGameRunning = 4,
        kSceneFinished = 5,
        kMiniGameFinished = 6
    };
    std::string location;
    int subLocation = -1;
    int game = -1;        // the game's "n"
    int parentGame = -1;  // the game that hosts a requested mini-game
    int state = kNone;
    std::vector<std::string> returnDialogs;  // main-menu dialogs to open again on return

    // A layout's "return_to_dialogs" ("a | b"): every white-space character dropped, then cut at
    // "|" into its non-empty names, which replace the list. An empty text keeps the list.
    void SetReturnDialogs(const std::string& text);
};

ExtrasPlayRequest& GetExtrasPlayRequest();
// The last replayed game was solved (true) or skipped (false).
bool& LastGameFinishedFlag();
