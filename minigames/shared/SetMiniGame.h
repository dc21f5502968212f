// The common ground of the first-family games of the two sets: a phase, a solved flag, the input
// gate of 700 ms, the pointer of the frame, and the rules the games keep, each with the games that
// keep it and why:
// (a) the gate's start time is taken at set-up (BeginSetUp) from the engine clock, and input waits
//     while fewer than 700 ms have passed (InputGateOpen; open at 700 ms itself): the family's
//     gate, in every game that has it. Where a game's own step tests the gate but never takes its
//     start time (most of the first two sets: CMahjong, CPaintPath, CChains, CRiddles, CFireFlies,
//     CChess, CSpore, CPauseMovieMG, CUnlockWithKey, CUnlockRotate_3, CCircleLockpick, ...), the
//     time is taken at set-up as the rest of the family takes it, the choice those games leave
//     open. The games that have none do not ask it (CCircleSharing, CCombinationKey,
//     CLinkedObjects_02, CLockpick_2, CSymbolsOnPath, CTrainsMove, CTrainsMove_3, CUnlockRotate_2,
//     CHeightControl_3, CBilliard, CDarts, CLabirintAndCogwheels, CRotatedCard, CSearchCards, ...);
//     CClickAndMove and CClickAndMove_2 count theirs from their construction (500 ms in the
//     second).
// (b) a list entry, point or object the data does not give at an index reads as empty text,
//     (0, 0) or none (TextAt, PointAt): a mend in every game (an index beyond a list would read
//     outside the data);
// (c) a solve moves the final object on once (Solve), however often a game calls it: the step of
//     the games that move it once (CRotateObjects_02, CTypingMechanism, CRiddles, ...), the choice
//     of those that leave it open (CFroggerHop, CSpore, CCheckInOrder), and a mend in those whose
//     solved phase moves it in every frame (CStackRotate, CEasierWeight, CMoveHexagon_3, CStackPot,
//     CPutMechanism, CStackPile, CKillDroids, CLinkedObjects_02, CTrainsMove, ...): moved each
//     frame it would pass its final state before the game closes;
// (d) a skip that waits for what the data cannot give ends solved with one log line
//     (SolveForMissingData): a mend, the skip would never end.
// No game of sets I to K keeps (a) to (d): they are template games (SetTemplateGame.h) but for
// CMorphObjectGame, a search game, and a few borrow this class's static helpers alone
// (LocationFont, SavePoints, SaveNumbers).
// Its slots answer with the shared bodies most games use: the solved flag and the object actions
// complete the game, no state of its own is saved, a re-initialisation runs InitGame.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "game/minigames/PuzzleBase.h"

class CBaseGui;
class Font;
class Sprite;

// What the game's step reads of the pointer in one frame.
struct PointerFrame {
    engVector at;                      // game coordinates
    bool pressed = false;              // the left button went down this frame
    bool held = false;                 // the left button is down
    bool overInterface = false;        // the pointer is over the interface: no press of the game's
    CWorldObject* under = nullptr;     // the game's world object under the pointer
};

class SetMiniGame : public PuzzleBase {
public:
    SetMiniGame();
    ~SetMiniGame() override;

    bool IsComplete() override;
    bool IsFinished() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void InitGameAgain() override;

    // ---- the rules of the sets ----
    static constexpr uint32_t kInputGateMs = 700;
    // Rule (a) and the once-per-solve flag of rule (c): called first by InitGame.
    void BeginSetUp();
    // True once 700 ms have passed since BeginSetUp (at once when it never ran).
    bool InputGateOpen() const;
    // Rule (c): the solved flag, and the final object moved to its next state once per set-up.
    void Solve();
    // The once-per-set-up move of the final object alone, for games that end by the finished flag
    // and never set their solved flag.
    void MoveFinalObjectOnce();
    // Rule (d): one log line naming the game and the reason why its skip cannot wait for what the
    // data does not give; SolveForMissingData then solves the game.
    void NoteMissingData(const char* reason) const;
    void SolveForMissingData(const char* reason);
    // Rule (b).
    static const std::string& TextAt(const std::vector<std::string>& list, long index);
    static engVector PointAt(const std::vector<engVector>& list, long index);
    // A number of the data as C atof reads it (an empty text is 0); what is no finite number reads as
    // 0, and a value beyond ten million as that bound, so no place or time leaves the range the
    // engine computes in.
    static float NumberOf(const std::string& text);
    // A coordinate the data gave as a number: what is no finite number reads as 0, and a value
    // beyond ten million as that bound.
    static float CoordinateOf(float value);
    static constexpr double kLargestNumber = 1.0e7;

    // A state text of the game's own numbers (an "int_array" under "Serialize"), for games whose
    // progress the scene alone does not give back once the set-up has laid the game out anew.
    static std::string SaveNumbers(const std::vector<int>& numbers);
    // The numbers of such a text, read from its first element whatever its name; false, with
    // nothing read, when it does not parse.
    static bool LoadNumbers(const std::string& text, std::vector<int>& numbers);
    // The same for points ("eng_vec_array"), for games that keep places and numbers in pairs.
    static std::string SavePoints(const std::vector<engVector>& points);
    static bool LoadPoints(const std::string& text, std::vector<engVector>& points);
    // Whether every coordinate of the points is a finite number within ten million either way: what
    // a restore may place.
    static bool PointsInRange(const std::vector<engVector>& points);
    // The font of that name: the location's resource sets first, then the main set; none for an
    // empty name.
    static Font* LocationFont(const std::string& name);
    // The sprite of that name: the location's object sprites first, then the location's own
    // resource set; none for an empty name.
    static Sprite* LocationSprite(const std::string& name);
    // The sprite of the object's current state, or its display sprite when it has one: what the
    // games' touch tests compare.
    static Sprite* StateSprite(CWorldObject* object);
    // The same, with one log line naming the game and the sprite the first time a name is missing.
    Sprite* LocationSpriteLogged(const std::string& name);
    // A game restored from a saved game and not yet set up: its state is the text it was given.
    bool HoldsRestoredText() const { return !started && !savedStateText.empty(); }

    // Where the object of that name stood when the game first started (its start snapshot, kept
    // with the saved game); false when the snapshot does not place it.
    bool StartPlaceOf(const std::string& name, engVector& at) const;
    // The same with the object's turn (radians) in the snapshot.
    bool StartPlaceAndTurnOf(const std::string& name, engVector& at, float& rotation) const;

    // The pointer of this frame, the button and the object under it (this game's objects only).
    PointerFrame ReadPointer();
    // Registers `callback` (data: this game) for GUI message 9 of the dialog, scene-scoped; the
    // game's listeners go when it does.
    void ListenToDialogClose(CBaseGui* dialog, void (*callback)(uintptr_t sender, uintptr_t data));
    // The game's lose dialog of the game screen's layout, looked up once: while `held` is empty and
    // the name is given, the dialog is looked up, kept in `held` and as the game's lose dialog, and
    // its close (GUI message 9) calls `callback`.
    void KeepLoseDialog(CBaseGui*& held, const std::string& name, void (*callback)(uintptr_t sender, uintptr_t data));
    // A token tween end listeners hold: empty once the game is gone.
    std::weak_ptr<SetMiniGame*> AliveToken() const { return alive; }

    int phase = 0;
    bool solved = false;
    uint32_t startTime = 0;   // the engine clock at the last BeginSetUp; 0 before
    bool finalMoved = false;  // the final object went on since the last set-up

private:
    std::shared_ptr<SetMiniGame*> alive;
    std::set<std::string> missingSprites;  // names already logged
};
