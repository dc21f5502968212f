// The extras records: the nine categories (`ExtraType`), one category's group of items
// (`ExtraGroup`), one item (`ExtraElement`) and an item's overlay picture (`ExtraSprite`), as the
// extras data files and a profile's saved extras texts describe them.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTextBox;
class Sprite;

enum ExtraType : int {
    ET_EXTRA_GAMEPLAY = 0,
    ET_WALLPAPERS = 1,
    ET_CONCEPT_ART = 2,
    ET_MUSIC = 3,
    ET_FREE_SEARCH = 4,
    ET_PUZZLES = 5,
    ET_MOSAIC_IMAGE = 6,
    ET_OBJECTS = 7,
    ET_CUTSCENES = 8,
};
constexpr int kExtraTypeCount = 9;

// One overlay picture of an item, drawn over the extras dialog at (x, y) from the dialog's place.
// The two sprites are cached on first draw and belong to the dialog's resources.
struct ExtraSprite {
    std::string spt_name;
    std::string spt_name_disabled;
    Sprite* cached_enabled = nullptr;
    Sprite* cached_disabled = nullptr;
    float x = 0;
    float y = 0;
};

// An item's overlay text box. The data element that read it owns it; the profile's copies of that
// element share it, so dropping the copies never takes a control the data still holds.
using ExtraTextBox = std::shared_ptr<CTextBox>;
// A new text box control owned by the shared handle (released and deleted with its last holder).
ExtraTextBox MakeExtraTextBox();

struct ExtraElement {
    int id = -1;
    bool enabled = false;
    bool enable_dialog = false;
    int open_in_scene = 3;  // scene kind of its notice: 1 the main menu, 3 a location
    std::string image_spt_name;
    std::string spt_name;
    std::string spt_name_disabled;
    std::string save_filename;
    std::vector<ExtraSprite> sprites;
    std::vector<ExtraTextBox> text_boxes;
    std::vector<std::string> control_names;
    std::map<std::string, std::string> params;

    // A free parameter; absent differs from empty.
    std::optional<std::string> GetParam(const std::string& name) const;
};

struct ExtraGroup {
    int type = -1;
    bool enabled = false;
    bool render_selected_element_only = false;
    std::string disabled_image_spt_name;
    std::string enabled_image_spt_name;
    std::vector<ExtraElement> elements;
    std::map<std::string, std::string> params;

    std::optional<std::string> GetParam(const std::string& name) const;
    // The first element with the id; null when none.
    ExtraElement* FindElement(int id);
    const ExtraElement* FindElement(int id) const;
    int EnabledCount() const;
};
