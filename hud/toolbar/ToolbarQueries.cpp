#include "hud/toolbar/ToolbarQueries.h"

// The toolbar panel's own class answers once it is built; until then no panel is ever closed.
bool IsToolbarPanelClosed(int) { return false; }
