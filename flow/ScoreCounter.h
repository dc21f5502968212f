// The score of the running game: points won in the current game, a second count the games keep
// beside it, and a base value some games start from. One counter for the program.
#pragma once

class ScoreCounter {
public:
    // Score and second count back to 0 (the base stays).
    void Reset();
    // Adds points; unless forced only while a main game runs with time left.
    void Add(int points, bool force);
    void AddSecond(int n) { second += n; }
    void SetBase(int value) { base = value; }
    int GetBase() const { return base; }
    // What the score text shows besides the profile's bonus points.
    int Total() const { return score + second; }

    int score = 0;
    int second = 0;
    int base = 0;
};

ScoreCounter& GetScoreCounter();
// The saved game's record takes the counter's score from here.
void InstallScoreCounterPlayerHook();
