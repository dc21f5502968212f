// The program's answers to location play about extras: they reach the extras manager.
#include "app/ShellPlayHost.h"
#include "meta/extras/ExtrasManager.h"

// One entry of a world object's "extra_content_open": a category name and an item id (1 when it names none).
void ShellPlayHost::OpenExtraContent(const std::string& name, int id) { GetExtrasManager().UnlockElementByTypeName(name, id); }

void ShellPlayHost::UnlockExtra(int category, int id) { GetExtrasManager().UnlockElement(category, id); }

int ShellPlayHost::UnlockedExtraCount(int category) {
    const ExtraGroup* group = GetExtrasManager().GetGroup(category, false);
    return group ? group->EnabledCount() : 0;
}

int ShellPlayHost::ExtraCount(int category) {
    const ExtraGroup* group = GetExtrasManager().GetGroup(category, false);
    return group ? static_cast<int>(group->elements.size()) : 0;
}

std::optional<std::string> ShellPlayHost::ExtraElementParam(int category, int id, const std::string& key) {
    return GetExtrasManager().GetElementParam(category, id, key);
}

void ShellPlayHost::DeveloperOpenExtras() {
    ExtrasManager& extras = GetExtrasManager();
    std::vector<int> ids;
    if (const ExtraGroup* chapter = extras.GetGroup(ET_EXTRA_GAMEPLAY, false))
        for (const ExtraElement& element : chapter->elements) ids.push_back(element.id);
    for (int id : ids) extras.UnlockElement(ET_EXTRA_GAMEPLAY, id);
    RecordMainGameEnd();
}
