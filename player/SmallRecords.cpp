/*
 * Resets a caller's record by assigning a freshly value-initialized one over it.
 */
#include "player/SmallRecords.h"

#include "data/WorldObjectRecords.h"
#include "player/SaveRecords.h"

void NamedPointInit(NamedPoint& point) { point = NamedPoint{}; }

void SpecificDialogInit(SpecificDialog& dialog) { dialog = SpecificDialog{}; }
