// The lines by which the mini-game fuzz targets and tests rewrite a template game's description:
// "d|key|text" sets the element `key` of the description, "s<i>|key|text" the element `key` of its
// sprite i (a sprite beyond the list: the line is ignored). The text runs to the line's end. An
// element that holds a point takes "x,y", a rectangle "x1,y1,x2,y2", a list its items cut at ";"
// (an item "x,y" a point); any other element, or one the description lacks, takes the text.
#pragma once
#include <string>
#include <vector>

// True for a line of that form (its first field "d" or "s" and a number).
bool IsDescriptionLine(const std::string& line);
// The description's XML text with each description line of `lines` applied in order; other lines
// are passed over. A text that does not parse comes back as it was.
std::string ApplyDescriptionLines(const std::string& description, const std::vector<std::string>& lines);
