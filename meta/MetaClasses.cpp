#include "meta/MetaClasses.h"

#include "gui/GuiFactory.h"
#include "meta/achievements/AchievementDialog.h"
#include "meta/achievements/AchievementsDialog.h"

namespace {
template <class T>
CBaseGui* MakeMetaDialog() {
    return new T();
}
}  // namespace

void RegisterMetaClasses() {
    RegisterGuiClass("CAchievementDialog", &MakeMetaDialog<CAchievementDialog>);
    RegisterGuiClass("CAchievementsDialog", &MakeMetaDialog<CAchievementsDialog>);
}
