// The two fonts a popup kind can draw with: a font of the global list, else a resource font of the
// common resources.
#pragma once
#include <memory>
#include <string>

#include "scenes/PopupController.h"

class ResourceManager;

// The global list's font of that name, else the resource font; null when neither exists.
std::unique_ptr<PopupFont> MakePopupFont(const std::string& name, ResourceManager* resources);
