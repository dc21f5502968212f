// The control factory: a new control from a layout's class name (exact) or GUI type name (any
// ASCII case). It only creates; the layout reader numbers the control and reads its properties.
#pragma once

#include "data/Vocabulary.h"  // GetGuiTypeIndex

class CBaseGui;

// A new control of the named class, or null for a name that is not a known class.
CBaseGui* CreateGuiByClassName(const char* className);
// A new control of the type's class, or null for an unknown type or a class not built yet.
CBaseGui* CreateGuiByType(const char* typeName);
