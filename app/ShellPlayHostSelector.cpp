// The play host's game selector hook, forwarded to the selector of the dialogs library.
#include "app/ShellPlayHost.h"
#include "dialogs/ShowAllGameDialog.h"

void ShellPlayHost::FillGameSelector(CBaseGui* dialog) {
    if (auto* selector = dynamic_cast<CShowAllGameDialog*>(dialog)) selector->BuildGameList();
}
