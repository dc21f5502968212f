// The typing machine with paired levers (type 534): choose one switch of the left row and one of the
// right row; their two levers together pick a colour, whose chip lights and whose symbol is typed
// into the next place of the display. The right symbol is fixed and the levers swing back; the
// whole sequence typed solves the machine. Nothing of the play is saved.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CTypingMechanism : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kSwingMs = 300;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Render() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    // The colour index of the chosen pair: the first colour both levers' lists share, less 1; 0
    // without a pair or a shared colour. The lists are merged as sorted lists.
    int Combine() const;
    static int CombineLists(const std::vector<int>& left, const std::vector<int>& right);

    // ---- read from the data ----
    TParam chips;
    TParam switches;
    TParam counters;
    TParam addParams;
    int restState = 0;
    int chosenState = 0;

    // ---- run-time state ----
    bool finished = false;
    std::map<int, int> typed;  // place: colour index
    CWorldObject* leftLever = nullptr;
    CWorldObject* rightLever = nullptr;
    CWorldObject* leftSwitch = nullptr;
    CWorldObject* rightSwitch = nullptr;
    CWorldObject* swungLeft = nullptr;
    CWorldObject* swungRight = nullptr;
    int fixedPlaces = 0;
    int skipStep = -1;  // -1 while no skip runs

private:
    void SwingLever(CWorldObject* lever, float degrees);
    void ChooseSwitch(CWorldObject* pressed, size_t index, bool left);
    void PressObject(CWorldObject* pressed);
    void TryPair();
    void SetChipsToRest();
    bool AnyPuzzleObjectMoving() const;
    bool AnySwitchMoving();
};
