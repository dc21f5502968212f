// The notice that an extra was opened ("ExtraContentOpenedDialog"): the extras manager fills it
// with one item, its text in "text_desc" and its picture in "screen_image", and shows it.
#pragma once
#include "gui/XDialog.h"

struct ExtraElement;

class CExtraContentOpenedDialog : public CXDialog {
public:
    // The item's notice text and picture; a null item changes nothing. The picture keeps its own
    // size and the centre the control had.
    void SetElement(const ExtraElement* element);
};
