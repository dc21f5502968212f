// The case button of the game screen: it stands for one mini-game "case" of the location, lights
// up while the running location has something to do for its game (a looping sound and a movie while
// lit) and, when clicked, tags a list of inventory objects with a particle; once the tag time has
// passed each tagged object leaves the inventory and a matching world object steps to its next
// state. At most one exists at a time (Current).
#pragma once
#include <string>
#include <vector>

#include "gui/Button.h"

// The removal of one case item that the button queued when clicked: the item stays in the
// inventory with the button's particle on it until the button's time has passed; then it leaves
// the current player's items and the paired object is asked to move on to its next state.
struct CaseRemoval {
    float m_fElapsed = 0;        // seconds since the record was queued
    std::string m_srItemName;    // the inventory item to take away
    std::string m_srObjectName;  // the object whose next state is asked for
    int m_nTargetGame = -1;      // the game number the request is made under
    // True while the record keeps waiting (its time not past `limit`); false once its work is done,
    // when the caller drops it.
    bool Advance(float dt, float limit);
};

class CCaseButton : public CButton {
public:

    CCaseButton();
    ~CCaseButton() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void UpdateInput(float dt) override;

    // The case button now in existence; null when none.
    static CCaseButton* Current();
    // The button's game number: "game_n" of its "StartGame" action, else the first useful game;
    // false when it has none.
    bool GameNumber(int* number) const;
    // Where a hint for a case object points while the button is lit ("hint_delta_x", "hint_delta_y").
    engVector HintPoint() const;
    // The button shows its pressed look (lit, with or without the pointer over it).
    bool ShowsPressed() const;
    void TagInventoryObject(const std::string& inventoryObject, const std::string& iteratedObject,
                            const std::string& particle);
    // Advances every queued removal and drops those done.
    void AdvanceRemovals(float dt);
    void OnObjectArrived();
    void OnObjectToInventory(const char* gameNumberText);

    // --- read from the layout ---
    std::vector<std::string> inventoryObjects;  // "inventory_case_objects"
    std::vector<std::string> iteratedObjects;   // "iterated_case_objects"
    std::vector<int> iterateCounts;             // "iterated_case_N" (read, not used)
    std::vector<int> usefulGames;               // "useful_games"
    std::string killParticle;                   // "kill_case_paricle"
    float tagTime = 2.0f;                       // "timer_case", seconds
    float checkPeriod = 2.0f;                   // "hint_check_timer", seconds
    IMoviePlayer* movie = nullptr;              // "useful_movie", owned through the movie service
    engVector moviePosition;                    // "useful_movie_pos"
    std::string m_srLoopSound;                  // "sound_activated"
    // --- run-time state ---
    std::vector<CaseRemoval> removals;
    // The name of the object that flies into the button; the object's arrival fires it as a trigger.
    std::string pendingTriggerName;
    float checkClock = 0;
    // The last check found something to do for the button's game: the button is open, and an
    // object sent to it ("FlyToGUI", "fly_from_GetObj") flies into it (which closes it); while it
    // is shut such an object goes to the inventory instead.
    bool lit = false;

private:
    bool listening = false;
};
