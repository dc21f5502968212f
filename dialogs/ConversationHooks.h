// What the game flow asks of the conversation, comics and save-blocking dialogs, by dialog name;
// the program's play host forwards its hooks here.
#pragma once
#include <string>
#include <vector>

class CBaseGui;
class ResourceManager;

// "dialog_dialogs" takes the conversation and starts it, at once before a game and darkening first
// after it; false without the dialog or a conversation name.
bool StartPhaseConversation(const std::string& conversation, bool before);
// The conversation "dialog_dialogs" started last was played and has finished.
bool PhaseConversationFinished();
// A conversation dialog plays its conversation, darkening first: a non-empty name replaces the
// conversation, restartFade clears the fade from black at its start.
void StartDialogConversation(CBaseGui* dialog, const std::string& name, bool restartFade);
// The dialog's last conversation ends without darkening (its last scene has "no_black_blender").
bool ConversationContinuesDirectly(CBaseGui* dialog);
// "dialog_dialogs" of the location has a button under the mouse (true when it is no conversation).
bool ConversationButtonHovered();
// One of the save-suppressing dialogs is closing and busy, or closing and visible with its parents.
bool SaveBlockingDialogClosing();
// "comics_dialog" takes the pages with the resources and is shown; false without it.
bool ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager* resources);
// "comics_dialog" of the current screen takes the pages with the current scene's resources.
void SetComicsPages(const std::vector<std::string>& pages);
