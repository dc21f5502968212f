// The named messages that game data sends to controls, world objects and the game control centre:
// the fixed table of message names and codes, and the delivery of one message or of a world
// object's current-state message list.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/CommonRecords.h"

class CBaseGui;

// A world object as message delivery sees it; the world fills it in.
class IGuiMessageWorldObject {
public:
    virtual ~IGuiMessageWorldObject() = default;
    // The "messages" list of the current state; null when the object has no states.
    virtual std::vector<Msg>* CurrentStateMessages() = 0;
    // The object belongs to no game, or its game's active flag is on.
    virtual bool InActiveGameOrNone() = 0;
    virtual bool OnMessage(const Msg& message) = 0;
};

// The message-name table (name to code, exact and case-sensitive), filled once at start-up.
std::map<std::string, int>& GuiMessageNames();
// Fills the table; does nothing when it already holds entries.
void InitGuiMessageTable();
// The code of a message name; an empty or unknown name gives 0 ("GBM_EMPTY_MESSAGE").
int GetGuiMessageCode(const std::string& name);
// Hands the message, code unchanged, to the control's OnMessage; a null control is ignored.
void SendGuiMessage(CBaseGui* control, const Msg& message);
// Delivers the current state's messages of the object: to the control of the target's name, else
// to the world objects of that name (those of inactive games passed over), else for "ENGINE" to
// the control centre. False for a null object; true otherwise.
bool SendMessages(IGuiMessageWorldObject* object);
