// The help page file "Data/Scripts/Help/pages.xml": under its root "pages" the resource script of
// the page pictures (required), the time a page stays, the cross-fade switch and speed, and the
// sprite name of each page in order.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HelpPagesFile {
    std::string resources;             // "resources"
    std::optional<float> pageTime;     // "time_update", seconds; when present
    bool crossFade = false;            // "alpha" present
    std::optional<float> fadeSpeed;    // "coef_alpha" when present and not 0
    std::vector<std::string> pageNames;  // "name" of each "page" that has one
};

constexpr const char* kHelpPagesFile = "Data/Scripts/Help/pages.xml";

// False (`out` partly filled at most) when the text is no XML, has no root "pages" or no
// "resources" in it; `reason` then says which.
bool ParseHelpPages(std::string_view text, HelpPagesFile& out, std::string* reason = nullptr);
