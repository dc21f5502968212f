// The pins and holes (type 272): a press picks up a pin ("mutex" 200, the pointer put onto it),
// a press on a hole ("mutex" 100) of the pin's group ("paint") seats it there and sets the hole
// number's bit, a press anywhere else sends it home. With every pin off its start the check button
// (300) plays the movies of the newly filled holes, "sound_win" or "sound_lose", accepts the
// filled holes and their pins, and solves when every sign (400) has its bit; the pins it did not
// accept fly home. No state text (rule K).
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CVooDooDoll : public SetFGame {
public:
    static constexpr int kHoleMutex = 100, kPinMutex = 200, kCheckMutex = 300, kSignMutex = 400;
    static constexpr int kPhaseCarry = 1, kPhaseCheck = 3, kPhaseReturnAll = 5, kPhaseReturnOne = 6;
    static constexpr float kReturnSpeed = 5.0f;

    CVooDooDoll();
    ~CVooDooDoll() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The sprite under the point by the phase: pins and check buttons while waiting, the holes of
    // the carried pin's group while carrying, any sprite with a role otherwise.
    TSpriteStates* FindSpriteAt(const engVector& point);
    // Every sign's bit set.
    bool AllRequiredFilled() const;
    // The bit of a hole number (from 1); -1 outside the holes.
    int BitOf(int number) const;
    bool NewlyFilled(size_t bit) const { return m_vFilled[bit] && !m_vAccepted[bit]; }
    bool IsAccepted(const TSpriteStates& pin) const;

    TSpriteStates* m_pDragObj = nullptr;
    std::vector<bool> m_vFilled;
    int m_nHoleCount = 0;
    engVector m_vPickPoint;
    std::vector<IMoviePlayer*> m_vMovies;
    std::vector<engVector> m_vMoviePositions;
    std::vector<bool> m_vAccepted;
    bool m_bChecked = false;

private:
    void ClearBits();
    void DestroyMovies();
    void Pick(TSpriteStates& pin, const engVector& pointer);
    void StartCheck();
    void StepCheck(float dt);
    void Seat(TSpriteStates& hole);
};
