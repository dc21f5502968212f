/*
 * Carries out the actions a holder lists when a trigger number comes in. FireTrigger keeps the
 * entries whose event name maps to that number and hands each to RunAction, which calls either the
 * owner's virtual methods or the services interface. The services sit behind one pointer shared by
 * all holders, and calls on it are skipped while it is null. Parameters stay text until an action
 * reads them.
 */
#include "core/Action.h"

#include <algorithm>
#include <cstdlib>

#include "core/CoreLog.h"

namespace {

// A function-local static is null until set, whatever order other files' statics start in. Nothing
// here deletes the object it points to.
IActionServices*& Services() {
    static IActionServices* services = nullptr;
    return services;
}

const std::string* Param(const TAction& a, const char* key) { return a.Param(key); }

std::string ParamText(const TAction& a, const char* key) {
    const std::string* v = Param(a, key);
    return v ? *v : std::string();
}

// Missing or non-numeric text gives 0, so callers cannot tell it from a written "0".
int ParamInt(const TAction& a, const char* key) { return std::atoi(ParamText(a, key).c_str()); }

}  // namespace

const std::string* TAction::Param(const std::string& key) const {
    if (auto it = params.find(key); it != params.end()) return &it->second;
    if (auto it = attributes.find(key); it != attributes.end()) return &it->second;
    return nullptr;
}

void SetActionServices(IActionServices* services) { Services() = services; }
IActionServices* GetActionServices() { return Services(); }

namespace {
// The position is the number: both tables must keep the order of ActionTrigger and ActionKind,
// e.g. "SetSkin" at index 2 is ActionSetSkin.
const char* const kTriggerNames[] = {"Click", "OnSkinChanged", "OnMouseIntersect", "OnMouseIntersectLost"};
const char* const kActionNames[] = {"StartParallelGame", "StartGame", "SetSkin", "PlayMovie", "StopMovie"};

template <size_t N>
int NameNumber(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    // -1 lets callers log an unknown name, which the public lookups raise to 0.
    return -1;
}
}  // namespace

int ActionTriggerFromName(const std::string& name) { return std::max(NameNumber(kTriggerNames, name), 0); }

int ActionKindFromName(const std::string& name) { return std::max(NameNumber(kActionNames, name), 0); }

void CActionHolder::FireTrigger(int trigger) {
    // Actions may change the owner; work on a copy of the list.
    std::vector<TAction> list = actions;
    for (const TAction& a : list) {
        const int event = ActionTriggerFromName(a.event);
        if (event != trigger) continue;
        if (NameNumber(kTriggerNames, a.event) < 0)
            CoreLog("Action \"%s\": unknown event \"%s\" taken as \"Click\"", a.type.c_str(), a.event.c_str());
        // The skin is asked for anew per action, so an earlier SetSkin in the list counts. A
        // skin_id of "2" passes only while the owner's skin is 2; a missing one passes for skin 0.
        if (trigger == TriggerSkinChanged && (ownerKind != 1 || ParamInt(a, "skin_id") != GetOwnerSkin())) continue;
        RunAction(a);
    }
}

void CActionHolder::RunAction(const TAction& a) {
    IActionServices* services = Services();
    if (NameNumber(kActionNames, a.type) < 0)
        CoreLog("Action: unknown type \"%s\" taken as \"StartParallelGame\"", a.type.c_str());
    switch (ActionKindFromName(a.type)) {
    case ActionStartParallelGame:
        if (services && services->HasGameControlCenter()) services->SwitchParallelGame(ParamInt(a, "instant_start") == 1);
        return;
    case ActionStartGame:
        if (services && services->HasGameControlCenter()) services->StartGameByNumber(ParamInt(a, "game_n"));
        return;
    case ActionSetSkin:
        if (ownerKind == 1) SetOwnerSkin(ParamInt(a, "skin_id"));
        return;
    case ActionPlayMovie:
        PlayMovie(a);
        return;
    case ActionStopMovie: {
        const std::string* name = Param(a, "movie_name");
        if (!name) return;
        if (ownerKind == 1)
            OwnerStopMovie(*name);
        else if (services)
            services->RequestMovieStop(*name);
        return;
    }
    default:
        return;
    }
}

void CActionHolder::PlayMovie(const TAction& a) {
    const std::string* name = Param(a, "movie_name");
    if (!name) return;
    ActionMovieRequest req;
    req.movieName = *name;
    req.blockClick = ParamText(a, "block_click") == "true";
    int maxCount = ParamInt(a, "movies_max_count");
    // A limit below 1, or none given, means no limit; with 2, the request is dropped once two such
    // movies are counted.
    if (maxCount >= 1 && ownerKind == 1 && CountOwnerMovies(*name) >= maxCount) return;
    if (ParamText(a, "movie_pos_type") == "mouse_pos" && Services()) Services()->GetGameMousePos(&req.x, &req.y);
    // Offsets add to the mouse position, or to 0,0 when that was not asked for, which makes them
    // the position itself.
    req.x += static_cast<float>(ParamInt(a, "movie_pos_offset_x"));
    req.y += static_cast<float>(ParamInt(a, "movie_pos_offset_y"));
    if (const std::string* hide = Param(a, "hide_other_movies")) req.hideOtherMovies = *hide;
    req.beforeDraw = ParamText(a, "before_draw") == "1";
    req.stopOthers = ParamText(a, "stop_other_movies") == "1";
    if (ownerKind == 1) OwnerPlayMovie(req);  // other owners drop the message
}

bool CActionHolder::GetActionParam(const std::string& actionName, const std::string& key, std::string* out) const {
    int kind = ActionKindFromName(actionName);
    for (const TAction& a : actions) {
        if (ActionKindFromName(a.type) != kind) continue;
        const std::string* value = a.Param(key);
        if (!value) continue;
        if (out) *out = *value;
        return true;
    }
    return false;
}

// Writes to the first action of the kind only, as a child element, so the value hides an attribute
// of the same name.
void CActionHolder::SetActionParam(const std::string& actionName, const std::string& key, const std::string& value) {
    int kind = ActionKindFromName(actionName);
    for (TAction& a : actions)
        if (ActionKindFromName(a.type) == kind) {
            a.params[key] = value;
            return;
        }
}
