// Three-piece combinations (type 259). Pieces ("mutex" 100) stand in groups ("brush") and carry a
// value ("paint"); targets ("mutex" 1) list the three values that build them ("vector_int"). Three
// different values of one group build the first unbuilt target that lists them: "sound_win", the
// target shows image 3, the progress sprite (id 777) its next image, the group's pieces image 4.
// Another group, a repeated value or no fitting target fails: "sound_lose", the "steam_wrong_anim"
// movie at "steam_position", then the game starts over. Solved when every piece is used. Release
// clicks; no state text.
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CCollectLayers8 : public SetFGame {
public:
    static constexpr int kPhaseWrongMovie = 11;
    static constexpr int kPieceMutex = 100, kTargetMutex = 1, kProgressId = 777;
    static constexpr size_t kTryValues = 3;

    CCollectLayers8();
    ~CCollectLayers8() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The pointer's look and sound on a piece; the piece of the last call shows image 1 again.
    void HoverPiece(TSpriteStates* piece);
    // The first unbuilt target that lists every value of the try; null when none.
    TSpriteStates* FittingTarget();

    std::vector<int> m_vChosen;
    int m_nGroup = -1;
    IMoviePlayer* m_pWrongMovie = nullptr;

private:
    void Choose(TSpriteStates& piece);
    void Build(TSpriteStates& target);
    void Fail(bool loseSoundPlayed);
};
