/*
 * Turns message names from game data into numeric codes and hands messages to the receivers that
 * bear their target name. The name table is one shared map, which InitGuiMessageTable has to fill
 * before SendMessages runs, since until then GetGuiMessageCode answers 0 whatever it is asked.
 * SendMessages writes the codes into the state's list, then passes a copy of that list, message by
 * message, to DeliverOneGuiMessage, which looks for a receiver through the GUI host.
 * SendGuiMessage goes straight to a known control and does neither the coding nor the lookup.
 */
#include "gui/GuiMessages.h"

#include "gui/BaseGui.h"
#include "gui/GuiHost.h"

namespace {
struct GuiMessageNameCode {
    const char* name;
    int code;
};

// In the order of insertion; "GBM_INTERSECT" is inserted twice with the same code.
constexpr GuiMessageNameCode kGuiMessageNameCodes[] = {
    {"GBM_EMPTY_MESSAGE", 0}, {"GBM_CREATE", 1}, {"GBM_DESTROY", 2}, {"GBM_CLOSE", 3},
    {"GBM_MOUSE_MOVE", 5}, {"GBM_LBUTTONDOWN", 6}, {"GBM_LBUTTONUP", 7}, {"GBM_RBUTTONDOWN", 8},
    {"GBM_RBUTTONUP", 9}, {"GBM_VISIBLE", 13}, {"GBM_HIDE", 14}, {"GBM_ENABLE", 15},
    {"GBM_DISABLE", 16}, {"GBM_SETFOCUS", 17}, {"GBM_KILLFOCUS", 18}, {"GBM_INTERSECT", 20},
    {"GBM_INTERSECT", 20}, {"GBM_OPENFRAME", 25}, {"GBM_CLOSEFRAME", 26}, {"GBM_OPENDIALOG", 27},
    {"GBM_CLOSEDIALOG", 28}, {"GBM_SETSKIN", 29}, {"GBM_SETNEXTSKIN", 30},
    {"GBM_SET_TIEGEL_SKIN", 31}, {"GBM_GETTEXT", 32}, {"GBM_SETTEXT", 33}, {"GBM_SETLAYER", 34},
    {"GBM_SET_ACTION_PARAM", 35}, {"GBM_PLAYMOVIE", 36}, {"GBM_STOPMOVIE", 37},
    {"GBM_PLAYCUTSCENE", 38}, {"GBM_SETSECONDPOS", 39}, {"GBM_PLAY_PARTICLE_MANUAL", 40},
    {"GBM_STOP_PARTICLE_MANUAL", 41}, {"GBM_ENDFLY", 42}, {"GMB_MOVE", 43}, {"GBM_HSCROLL", 44},
    {"GBM_VSCROLL", 45}, {"BTM_CLICK", 46}, {"BTM_CLICKED", 47}, {"CBM_CHECK", 48},
    {"CBM_UNCHECK", 49}, {"CSB_CLICK", 56}, {"BXM_OPEN", 57}, {"BXM_CLOSE", 58},
    {"IM_SHOWINVENTORY", 59}, {"IM_SHOWLISTITEMS", 60}, {"IM_SHOWDESCRIPTION", 61},
    {"GM_SETNEXTSTATE", 62}, {"GM_SET_OBJECT_STATE", 63}, {"GM_SET_OBJECT_FINAL_STATE", 64},
    {"GM_SETGAMEPARAM", 65}, {"GM_STARTGAME", 66}, {"GM_STARTPARALLELGAME", 67},
    {"GM_REPLACEINVOBJ", 68}, {"GM_DELINVOBJ", 69}, {"GM_ADDTOINVENTORY", 70},
    {"GM_HIDDEN_OBJECT_FOUND", 71}, {"GM_ACTIVATE_SCENE_EFFECT", 72}, {"GM_SET_PREVIOUS_STATE", 73},
    {"GM_DRAW_FRAME", 74}, {"GM_SET_BACK_ALPHA", 75}, {"GM_CHANGE_PLAYER", 76},
};

void DeliverOneGuiMessage(const Msg& message) {
    // A message without a target name is dropped before any lookup.
    if (message.name.empty()) return;
    IGuiHost& host = GetGuiHost();
    if (CBaseGui* control = host.FindGuiObject(message.name)) {
        control->OnMessage(message);
        return;
    }
    std::vector<IGuiMessageWorldObject*> objects = host.FindWorldObjectsByName(message.name);
    if (!objects.empty()) {
        for (IGuiMessageWorldObject* receiver : objects)
            if (receiver && receiver->InActiveGameOrNone()) receiver->OnMessage(message);
        // This return is reached even when the receivers were passed over as inactive, so a world
        // object named "ENGINE" would keep the message from the control centre.
        return;
    }
    if (message.name == "ENGINE") host.ProcessControlCentreMessage(message);
}
}  // namespace

std::map<std::string, int>& GuiMessageNames() {
    // Built on the first call, so the map exists whichever function asks for it first.
    static std::map<std::string, int> names;
    return names;
}

void InitGuiMessageTable() {
    std::map<std::string, int>& names = GuiMessageNames();
    if (!names.empty()) return;
    // Assignment by key lets a repeated name simply overwrite its earlier entry, so the table's
    // duplicate leaves one entry with code 20.
    for (const GuiMessageNameCode& entry : kGuiMessageNameCodes) names[entry.name] = entry.code;
}

int GetGuiMessageCode(const std::string& name) {
    if (name.empty()) return 0;
    const std::map<std::string, int>& names = GuiMessageNames();
    // Looked up with find, since operator[] would insert unknown names; an entry added that way
    // before start-up would also make InitGuiMessageTable take the table for filled.
    auto found = names.find(name);
    return found == names.end() ? 0 : found->second;
}

void SendGuiMessage(CBaseGui* control, const Msg& message) {
    if (control) control->OnMessage(message);
}

bool SendMessages(IGuiMessageWorldObject* object) {
    if (!object) return false;
    std::vector<Msg>* messages = object->CurrentStateMessages();
    // An object without states has nothing to send, which still counts as success.
    if (!messages) return true;
    // Codes go into the state's own records; delivery runs from a copy, since a receiver may start
    // a game or release the location that owns the list (and the object itself).
    for (Msg& message : *messages) message.code = GetGuiMessageCode(message.msg);
    const std::vector<Msg> toDeliver = *messages;
    for (const Msg& message : toDeliver) DeliverOneGuiMessage(message);
    return true;
}
