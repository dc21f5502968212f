// Copies the base-control and button part of a button into a clone of a derived class (the
// check box, the slide button), member by member as the button's own clone does.
#pragma once

class CButton;

void CopyButtonPart(CButton& to, const CButton& from);
