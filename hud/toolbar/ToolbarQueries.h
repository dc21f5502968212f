// What the inventory asks of the location toolbar: whether the toolbar panel exists with its panel
// of that kind (0 the inventory, 1 the find list, 2 the description panel) closed.
#pragma once

bool IsToolbarPanelClosed(int kind);
