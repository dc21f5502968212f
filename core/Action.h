// Trigger/action pairs declared in data: when the owner reports a trigger (a click, a skin
// change, the mouse entering or leaving it) the actions bound to it run.
#pragma once
#include <map>
#include <string>
#include <vector>

// One declared action: "event" names the trigger, "type" the action; the other child elements are
// kept in params and the other attributes in attributes, so a write gives each back in its own form.
struct TAction {
    std::string event;
    std::string type;
    std::map<std::string, std::string> params;
    std::map<std::string, std::string> attributes;

    // A free-form parameter by name: a child element wins over an attribute; null when neither.
    const std::string* Param(const std::string& key) const;
};

enum ActionTrigger { TriggerClick = 0, TriggerSkinChanged = 1, TriggerMouseIntersect = 2, TriggerMouseIntersectLost = 3 };
enum ActionKind { ActionStartParallelGame = 0, ActionStartGame = 1, ActionSetSkin = 2, ActionPlayMovie = 3, ActionStopMovie = 4 };

// Trigger and action numbers by name; a name that is not known reads as 0 ("Click",
// "StartParallelGame").
int ActionTriggerFromName(const std::string& name);
int ActionKindFromName(const std::string& name);

// A movie request built by "PlayMovie" for an interface control.
struct ActionMovieRequest {
    std::string movieName;
    float x = 0, y = 0;
    std::string hideOtherMovies;  // empty when not given
    bool beforeDraw = false;
    bool stopOthers = false;
    bool blockClick = false;
};

// What the actions reach outside the object model: the location controller, the running game,
// the movies and the mouse. The game layers fill it in at start-up; without it those actions do nothing.
class IActionServices {
public:
    virtual ~IActionServices() = default;
    virtual bool HasGameControlCenter() = 0;
    virtual void SwitchParallelGame(bool instantStart) = 0;
    virtual void StartGameByNumber(int gameNumber) = 0;
    virtual void RequestMovieStop(const std::string& movieName) = 0;  // the live movie's stop flag
    virtual void GetGameMousePos(float* x, float* y) = 0;
};
void SetActionServices(IActionServices* services);
IActionServices* GetActionServices();

class CActionHolder {
public:
    explicit CActionHolder(int kind = 0) : ownerKind(kind) {}
    virtual ~CActionHolder() = default;

    void FireTrigger(int trigger);
    void RunAction(const TAction& action);
    bool GetActionParam(const std::string& actionName, const std::string& key, std::string* out) const;
    void SetActionParam(const std::string& actionName, const std::string& key, const std::string& value);

    // Interface controls (ownerKind 1) answer these; plain nodes never reach them.
    virtual int GetOwnerSkin() const { return 0; }
    virtual void SetOwnerSkin(int skin) {}
    virtual int CountOwnerMovies(const std::string& name) const { return 0; }
    virtual void OwnerPlayMovie(const ActionMovieRequest& request) {}
    virtual void OwnerStopMovie(const std::string& name) {}

    int ownerKind = 0;  // 1 when the owner is an interface control
    std::vector<TAction> actions;

private:
    void PlayMovie(const TAction& action);
};
