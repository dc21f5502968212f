/*
 * Answers panel questions for the inventory; without a toolbar the answer is false.
 */
#include "hud/toolbar/ToolbarQueries.h"

#include "hud/toolbar/ToolbarPanel.h"

bool IsToolbarPanelClosed(int kind) {
    CToolbarPanel* toolbar = CurrentToolbarPanel();
    return toolbar && toolbar->IsPanelClosed(kind);
}
