// The collection album's file (root "Collections"): its three flags and its pages, each with the
// pictures, texts and images placed from the page's origin. Read from text so the reader can be
// tried on any bytes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/engVector.h"

class CBaseGui;
class Sprite;

struct TCollectionText {
    std::string ctrl;
    bool disabled = false;  // shown also on a page that is not open
    std::string text;       // localisation token
    std::string font;
    std::string style;
    float angle = 0;        // radians
    engVector pos;
    engVector size;
    CBaseGui* control = nullptr;
};

struct TCollectionImage {
    std::string ctrl;
    engVector pos;
    bool disabled = false;  // read, not used
    std::string sprite_name;
    CBaseGui* control = nullptr;  // a "BackGround" control only
    Sprite* sprite = nullptr;
};

struct TCollectionPage {
    std::string name;  // also the resource that opens the page
    std::string sprite_open;
    std::string sprite_close;
    engVector origin;
    std::string location_show_filter;
    std::vector<TCollectionText> texts;
    std::vector<TCollectionImage> images;
    Sprite* openPicture = nullptr;
    Sprite* closedPicture = nullptr;
    bool open = false;
};

struct TCollectionsFile {
    bool showGetDialog = true;
    bool showLastFound = false;
    bool savePageOpenOrder = false;
    std::vector<TCollectionPage> pages;
};

// False (with the reason) when the text does not parse or has no "Collections" root.
bool ParseCollectionsFile(std::string_view text, TCollectionsFile& out, std::string* reason = nullptr);
