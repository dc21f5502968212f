// Constructors of small plain records that other parts build on: a named point of the saved state
// and the specific-dialog description of a world-object state.
#pragma once

struct NamedPoint;
struct SpecificDialog;

// Name and texts empty, both flags true, the unset point (9999, 9999), the number 0.
void NamedPointInit(NamedPoint& point);
// Every text empty and both flags false.
void SpecificDialogInit(SpecificDialog& dialog);
