/*
 * Reads the help XML in one pass, checking the root and "resources" before it first writes to out.
 */
#include "dialogs/HelpPages.h"

#include <cstdlib>

#include <pugixml.hpp>

#include "core/XmlChild.h"

namespace {
// A text with no leading number counts as 0, while "2.5s" still gives 2.5.
float HelpPagesReal(const pugi::xml_node& pages, const char* name) {
    return static_cast<float>(std::atof(GetXmlChildText(pages, name).c_str()));
}
}  // namespace

bool ParseHelpPages(std::string_view text, HelpPagesFile& out, std::string* reason) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) {
        if (reason) *reason = "it is not XML";
        return false;
    }
    pugi::xml_node pages = doc.child("pages");
    if (!pages) {
        if (reason) *reason = "it has no \"pages\"";
        return false;
    }
    if (!pages.child("resources")) {
        if (reason) *reason = "it names no \"resources\"";
        return false;
    }
    out.resources = GetXmlChildText(pages, "resources");
    if (pages.child("time_update")) out.pageTime = HelpPagesReal(pages, "time_update");
    // Only the presence of the element matters: "alpha" holding 0 still turns the cross-fade on.
    out.crossFade = static_cast<bool>(pages.child("alpha"));
    if (pages.child("coef_alpha"))
        if (const float speed = HelpPagesReal(pages, "coef_alpha"); speed != 0) out.fadeSpeed = speed;
    // A page without a "name" takes no slot, so with names on the first and third pages only,
    // those get indexes 0 and 1.
    for (pugi::xml_node page = pages.child("page"); page; page = page.next_sibling("page"))
        if (page.child("name")) out.pageNames.push_back(GetXmlChildText(page, "name"));
    return true;
}
