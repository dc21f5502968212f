// The control factory: a new control from a layout's class name (exact) or GUI type name (any
// ASCII case). It only creates; the layout reader numbers the control and reads its properties.
#pragma once

#include "data/Vocabulary.h"  // GetGuiTypeIndex

class CBaseGui;

// A new control of the named class, or null for a name that is not a known class. The factory's
// own classes come first, then the classes registered by the libraries above the interface.
CBaseGui* CreateGuiByClassName(const char* className);
// Adds a class of a higher library (dialogs, the in-game interface, the meta-game) under its exact
// class name; a second registration of the same name replaces the maker. Called at start-up.
using GuiClassMaker = CBaseGui* (*)();
void RegisterGuiClass(const char* className, GuiClassMaker make);
// Fills the factory's slot of a GUI type (GuiTypeNames index) whose class a higher library builds
// (type 9 "MultiElement", the in-game interface's element panel); a second registration replaces
// the maker, an index outside the table is ignored. Called at start-up.
void RegisterGuiType(int typeIndex, GuiClassMaker make);
// A new control of the type's class, or null for an unknown type or a class not built yet.
CBaseGui* CreateGuiByType(const char* typeName);
