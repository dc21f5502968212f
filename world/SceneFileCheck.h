// What a data author needs to hear of a location's scene file before its objects are placed: an
// object that names no description, a kind that no object class makes, a name given to more than
// one object (objects are told apart by name, so a find list never completes) and a position or
// turn whose text is no finite number (the reader takes 0 for it). Each problem is logged once
// per file and name; the scene itself is placed as it was read.
#pragma once
#include <string>

#include "data/LocationRecords.h"

// `document` is the file as parsed, `scene` what was read from it. A mini-game's scene places many
// objects of one description on purpose (the game gathers its pieces by that name): without
// `namesTellApart` a repeated name is no problem.
void CheckSceneFile(const std::string& path, const pugi::xml_document& document, const THOScene& scene,
                    bool namesTellApart = true);
