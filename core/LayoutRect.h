// The layout rectangle of a display node as its users read it: the area the node was laid out in
// (left, top, right, bottom), which a sprite replacing the node's frames leaves as it was.
#pragma once
#include "core/BaseObject.h"

inline IntRect& GetLayoutRect(const BaseObject& node, IntRect& out) {
    out = node.layoutBounds;
    return out;
}
