// Reads arbitrary text as a rate-the-game dialog's data file: every "zoomable_image" of "params"
// with its images, then a few slideshow and zoom steps. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "dialogs/RateGameDialog.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(rate_dialog_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    for (pugi::xml_node element : doc.child("params").children("zoomable_image")) {
        ZoomableImage image(nullptr, nullptr);
        image.Load(element);
        image.Reset();
        image.StartZoom();
        for (int step = 0; step < 4; ++step) image.Update(0.5f);
    }
    return 0;
}
