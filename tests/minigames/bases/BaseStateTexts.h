// The saved texts the base games' tests compare: a text as one raw line of its root element, and the
// element of one saved point.
#pragma once
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "tests/minigames/harness/StateTexts.h"

