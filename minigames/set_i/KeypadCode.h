// A keypad (type 144). Each key ("mutex" 1-999) appends the text of its "need_states" token to the
// entry, shown by the display ("mutex" 1000) in its font or as digit pictures (the record of "id" k
// shows the k-th character). An entry as long as the wanted code's text ("words") is compared: a
// match wins; a mismatch plays the lose sound, may show a dialog and starts again. A movie loops
// beside the keypad. Keys wait 500 ms from the set-up; the state text is the empty one.
#pragma once
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Font;
class IMoviePlayer;
struct TSpriteStates;

class CEnterCode : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kDisplayMutex = 1000, kLastKeyMutex = 999;
    static constexpr int kImageUp = 1, kImageOver = 2, kImageDown = 3, kImageRight = 4;
    static constexpr uint32_t kKeyGateMs = 501;  // more than 500 ms

    ~CEnterCode() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Records that list angles ("vector_int") show image 4 when their angle is within 0.2 of one of
    // them, else image 1; the other records image 1. True when every listing record shows 4.
    bool CheckAngles();
    // The wanted code: the text of the "words" token.
    std::wstring WantedCode() const;

    int m_nGameState = kPlaying;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pPressedKey = nullptr;
    std::wstring m_srEntered;
    Font* m_pFont = nullptr;
    int m_nFontAlign = 0;
    IMoviePlayer* m_pLoopMovie = nullptr;
    engVector m_vLoopMoviePos;

private:
    void PressKey(TSpriteStates& key);
    void StepMovie(float dt);
    void MakeMovie();
    bool DigitPictures() const;

    CBaseGui* m_pWrongDialog = nullptr;
    bool m_bMovieAsked = false;  // a missing movie is asked for once
};
