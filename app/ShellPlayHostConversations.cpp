// The play host's conversation and comics hooks, forwarded to the dialogs that own them.
#include "app/ShellPlayHost.h"
#include "dialogs/ConversationHooks.h"

// Passes conversation and comics requests on to the dialogs' free functions and hands back their
// answers, keeping no state here. Where the member and the free function share a name, the leading
// :: is required: without it the call would find the member itself and recurse without end.
// StartConversation and ConversationDialogActive call functions with other names, so they need no
// ::.
bool ShellPlayHost::StartPhaseConversation(const std::string& conversation, bool before) {
    return ::StartPhaseConversation(conversation, before);
}

bool ShellPlayHost::PhaseConversationFinished() { return ::PhaseConversationFinished(); }

void ShellPlayHost::StartConversation(CBaseGui* dialog, const std::string& name, bool restartFade) {
    StartDialogConversation(dialog, name, restartFade);
}

bool ShellPlayHost::ConversationContinuesDirectly(CBaseGui* dialog) { return ::ConversationContinuesDirectly(dialog); }

bool ShellPlayHost::ConversationDialogActive() { return ConversationButtonHovered(); }

bool ShellPlayHost::SaveBlockingDialogClosing() { return ::SaveBlockingDialogClosing(); }

bool ShellPlayHost::ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager* resources) {
    return ::ShowPhaseComics(pages, resources);
}

void ShellPlayHost::SetComicsPages(const std::vector<std::string>& pages) { ::SetComicsPages(pages); }
