// A fake world behind the interface host for the game-screen items: world objects with states,
// sprites and positions in a main and an additional game, a control centre, a profile's counters
// and inventory, and a record of every call the items make into the world. Games and objects are
// handed out as the opaque handles the host uses.
#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "tests/support/FakeGuiHost.h"

// Models a small world of objects and two games, and serves it to interface items through the GUI
// host's calls. The test builds objects with AddObject, which keeps them in one store and lists
// them in a game. Items receive their addresses cast to the engine's types, and the host casts
// them back before reading anything. Questions are answered from the objects and maps, while
// actions are logged; a few, such as iterating an object, raising a counter or finishing a flight,
// also change what later calls return.
struct GuiFakeObject {
    THidingObjectDesc desc;       // name, type, layer, states
    int state = 0;
    Sprite* sprite = nullptr;     // the active sprite
    engVector position;
    std::string specificMovie;    // the movie a specific-dialog reaction starts and hides the item with
};

struct GuiFakeGame {
    int number = 0;
    std::vector<GuiFakeObject*> objects;
};

struct FakeGuiWorldHost : FakeGuiHost {
    // The cast only relabels the address; nothing behind it is a real CWorldObject. A handle must
    // therefore come from this host and go back to it, since a real object passed to Object()
    // would be read with the wrong layout.
    static CWorldObject* Handle(GuiFakeObject* o) { return reinterpret_cast<CWorldObject*>(o); }
    static GuiFakeObject* Object(CWorldObject* o) { return reinterpret_cast<GuiFakeObject*>(o); }
    // The same scheme for games, under the same condition.
    static CBaseGame* Handle(GuiFakeGame* g) { return reinterpret_cast<CBaseGame*>(g); }
    static GuiFakeGame* Game(CBaseGame* g) { return reinterpret_cast<GuiFakeGame*>(g); }

    // An object of the game with the given states (each an empty state record to be filled).
    GuiFakeObject& AddObject(GuiFakeGame& game, const std::string& objectName, size_t stateCount = 1) {
        GuiFakeObject& o = store.emplace_back();
        o.desc.name = objectName;
        // The states are default records the test fills in. With a stateCount of 0 the object has
        // no current state, and WorldObjectCurrentState returns null.
        o.desc.states.resize(stateCount);
        game.objects.push_back(&o);
        return o;
    }
    // Searches the store in creation order, across both games. With duplicate names the first one
    // created is found.
    GuiFakeObject* Named(const std::string& objectName) {
        for (GuiFakeObject& o : store)
            if (o.desc.name == objectName) return &o;
        return nullptr;
    }

    bool HasControlCentre() override { return controlCentre; }
    // Needs both flags. The two description calls below go through this one, so clearing either
    // flag makes the game and its descriptions vanish together.
    CBaseGame* MainGame() override { return controlCentre && mainRunning ? Handle(&mainGame) : nullptr; }
    // Closed by default; the test sets additionalOpen to make it visible.
    CBaseGame* AdditionalGame() override { return controlCentre && additionalOpen ? Handle(&additionalGame) : nullptr; }
    const TGame* MainGameDesc() override { return MainGame() ? &mainDesc : nullptr; }
    // Gives the main game's record even while the additional game is open.
    const TGame* RunningGameDesc() override { return MainGame() ? &mainDesc : nullptr; }
    // A null game gives -1, which cannot be mistaken for the main game's default number 0.
    int GameNumber(CBaseGame* game) override { return game ? Game(game)->number : -1; }
    std::vector<CWorldObject*> GameObjects(CBaseGame* game) override {
        std::vector<CWorldObject*> out;
        if (game)
            for (GuiFakeObject* o : Game(game)->objects) out.push_back(Handle(o));
        return out;
    }
    CWorldObject* FindObjectInAnyGame(const std::string& objectName) override {
        // Looks in the store and not in the running games, so an object is found even when its
        // game is closed.
        GuiFakeObject* o = Named(objectName);
        return o ? Handle(o) : nullptr;
    }
    std::string WorldObjectName(CWorldObject* o) override { return Object(o)->desc.name; }
    const THidingObjectDesc* WorldObjectDescription(CWorldObject* o) override { return &Object(o)->desc; }
    const TStateHidingObjDesc* WorldObjectCurrentState(CWorldObject* o) override {
        GuiFakeObject* f = Object(o);
        // Must come before the clamp below, where size() - 1 would wrap around for an empty list.
        if (f->desc.states.empty()) return nullptr;
        // Clamps to the last state: with 3 states and state = 7, min(7, 2) picks index 2.
        // WorldObjectStateIndex returns the raw 7.
        return &f->desc.states[std::min(static_cast<size_t>(f->state), f->desc.states.size() - 1)];
    }
    int WorldObjectStateIndex(CWorldObject* o) override { return Object(o)->state; }
    Sprite* WorldObjectActiveSprite(CWorldObject* o) override { return Object(o)->sprite; }
    engVector WorldObjectPosition(CWorldObject* o) override { return Object(o)->position; }
    void IterateWorldObject(CWorldObject* o, int step, bool) override {
        GuiFakeObject* f = Object(o);
        iterated.push_back(f->desc.name);
        // Only a step of -1 advances, by one state and not past the last: with 3 states, repeated
        // calls go 0, 1, 2, 2. Other steps are just recorded.
        if (step == -1 && f->state + 1 < static_cast<int>(f->desc.states.size())) ++f->state;
    }
    bool ShowSpecificDialog(CWorldObject* o, const std::string& itemName, std::string* hidingMovie) override {
        specificDialogs.push_back(Object(o)->desc.name + ":" + itemName);
        // The output is optional. When given it is overwritten, with an empty string if the object
        // has no specificMovie.
        if (hidingMovie) *hidingMovie = Object(o)->specificMovie;
        return true;
    }
    void AddToNeedIterate(CBaseGame* game, int n, const std::string& objectName, int, bool, bool) override {
        // The game must not be null here, whereas ActionForObjects accepts null and logs it as -1.
        // The object name is stored without being looked up.
        needIterate.emplace_back(Game(game)->number, n, objectName);
    }
    void ActionForObjects(CBaseGame* game, CWorldObject* o) override {
        actions.push_back(std::to_string(game ? Game(game)->number : -1) + ":" + Object(o)->desc.name);
    }
    bool FinishInventoryFlight(CBaseGame*, const std::string& objectName, GuiInventoryFlight* out) override {
        auto found = inventoryFlights.find(objectName);
        if (found == inventoryFlights.end()) return false;
        *out = found->second;
        // A flight can be finished once: it is copied out before the entry is erased, and a second
        // call for the same name returns false without logging.
        inventoryFlights.erase(found);
        finishedFlights.push_back(objectName);
        return true;
    }
    bool RestartFlyingObject(CBaseGame*, const std::string& objectName, const GuiInventoryFlight& from, float speed) override {
        // Keeps the position and trail of the flight passed in, so a test can check that the new
        // flight starts where the finished one stopped.
        restarts.push_back({objectName, from.position, from.trail, speed});
        return true;
    }
    void FireObjectTrigger(int kind, const std::string& text1, const std::string&) override {
        triggers.push_back(std::to_string(kind) + ":" + text1);
    }
    bool LoadSavedGameScenes(int gameNumber, std::vector<GuiSavedSceneObject>* objects) override {
        auto found = savedScenes.find(gameNumber);
        // False means nothing was saved for this game; a saved but empty list returns true.
        if (found == savedScenes.end()) return false;
        *objects = found->second;
        return true;
    }
    const THidingObjectDesc* GlobalObjectDescription(const std::string& objectName) override {
        auto found = globalObjects.find(objectName);
        // Points into the map, so it stays valid while other entries are added and until this one
        // is erased.
        return found == globalObjects.end() ? nullptr : &found->second;
    }
    bool HasProfile() override { return profile; }
    int SavedCounter(const std::string& counterName) override {
        if (!profile) return 0;
        auto found = counters.find(counterName);
        return found == counters.end() ? 0 : found->second;
    }
    // As the saved location does: the counter grows and game event 22 announces it.
    void AddSavedCounter(const std::string& counterName) override {
        if (!profile) return;
        // A missing counter starts from 0, so its first add gives 1. The new value is stored
        // before the event goes out, and a receiver that calls SavedCounter reads the raised
        // number.
        const int value = ++counters[counterName];
        counterAdds.push_back(counterName);
        SendCounterEvent(counterName, value);
    }
    // Queues the name, then the value as text, before sending, because the message picks up
    // parameters pushed ahead of it. Being static and separate, it lets a test announce a value
    // without changing a counter.
    static void SendCounterEvent(const std::string& counterName, int value) {
        GetEventManager().PushMessageParam(counterName);
        GetEventManager().PushMessageParam(std::to_string(value));
        GetEventManager().SendMessage(1, 22, 0);
    }
    // Answers from the set alone; unlike the counters, it does not depend on profile.
    bool SavedInventoryHasItem(const std::string& item) override { return inventory.count(item) > 0; }
    // Replaces the base version, so the angle is dropped and FakeGuiHost::cursors stays empty.
    void SetGameCursor(int kind, float, bool) override { cursorKinds.push_back(kind); }
    void SetCursorAttachment(Sprite* sprite, const engVector& offset) override {
        // Kept until the next call, and a null sprite takes the attachment off. CursorAttachment
        // returns this same pointer.
        attachment = sprite;
        attachmentOffset = offset;
    }
    Sprite* CursorAttachment() override { return attachment; }
    void SetPopupText(const std::string& popupName, const std::string& token) override {
        popupTexts.push_back(popupName + "|" + token);
    }
    bool MiniWindowInterfaceShown() override { return miniWindowInterface; }
    void ProcessControlCentreMessage(const Msg& message) override { centreMessages.push_back(message); }

    struct Restart {
        std::string objectName;
        engVector position;
        int trail;
        float speed;
    };

    // AddObject returns references, and games and handles hold pointers into this container. A
    // deque keeps them valid as it grows at the end; a vector could move its elements.
    std::deque<GuiFakeObject> store;  // stable addresses
    GuiFakeGame mainGame{0, {}};
    // Its number differs from the main game's 0, so logs that begin with a game number show which
    // game was meant.
    GuiFakeGame additionalGame{5, {}};
    TGame mainDesc;
    bool controlCentre = true;
    bool mainRunning = true;
    bool additionalOpen = false;
    bool miniWindowInterface = false;
    bool profile = true;
    std::map<std::string, int> counters;
    std::set<std::string> inventory;
    std::map<int, std::vector<GuiSavedSceneObject>> savedScenes;
    std::map<std::string, THidingObjectDesc> globalObjects;
    std::map<std::string, GuiInventoryFlight> inventoryFlights;

    // The triggers list here holds FireObjectTrigger calls as "kind:text1". It hides the base list
    // of the same name, to which the inherited FireWorldTrigger still writes.
    std::vector<std::string> iterated, actions, specificDialogs, triggers, counterAdds, popupTexts, finishedFlights;
    std::vector<std::tuple<int, int, std::string>> needIterate;  // game, n, object
    std::vector<Restart> restarts;
    std::vector<Msg> centreMessages;
    std::vector<int> cursorKinds;
    Sprite* attachment = nullptr;
    engVector attachmentOffset;
};
