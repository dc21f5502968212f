// The items the player may give a name of his own (the rename dialog's data file).
#pragma once
#include <string>
#include <vector>

#include "xml/Binding.h"

// One renamable item (items "item").
struct TRenameInventoryObject {
    std::string name;        // the object name, also the item name the typed name is stored under
    std::string iterate_obj; // world object moved on to its next state after a rename; empty: none
    int n_obj = 0;           // number of the game that owns "iterate_obj"
};

// The file's root, whatever its name.
struct TRenameInventoryObjectDialogParams {
    std::vector<TRenameInventoryObject> items;
};

CORVANE_XML_RECORD(TRenameInventoryObject, "item");
CORVANE_XML_RECORD(TRenameInventoryObjectDialogParams, nullptr);
