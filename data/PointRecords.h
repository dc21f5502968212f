// XML forms of the engine's point and rectangle. A point carries "x" and "y" both as attributes
// and as child elements: reading takes the attributes first, so a child element wins, and writing
// gives both forms. A rectangle is the child elements "x1", "y1", "x2", "y2"; its clean flag is
// not part of the format.
#pragma once

#include "engine/gfx/engRect.h"
#include "engine/util/engVector.h"
#include "xml/Binding.h"

CORVANE_XML_RECORD(engVector, "eng_vector");
CORVANE_XML_RECORD(engRect, nullptr);
