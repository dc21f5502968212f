// The main menu's other-games dialogs: a dialog whose tiles scroll up and down inside a clipped
// area (buttons, wheel and page boxes), and a detail page dressed, when a tile opens it, from a
// record of its data file, whose button opens the record's web page in the desktop's browser.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/InterfaceRecords.h"
#include "engine/util/engVector.h"
#include "gui/XDialog.h"
#include "xml/Binding.h"

class CCheckBox;

class CMoreGamesDialog : public CXDialog {
public:
    ~CMoreGamesDialog() override;
    CBaseGui* Clone() override;
    void Update(float dt) override;
    bool LoadParams() override;
    bool ShouldRenderChild(CBaseGui* child) override;
    void LoadChildElement(const pugi::xml_node& element) override;

    void ScrollUp();
    void ScrollDown();
    void ScrollToSlider(CBaseGui* box);
    void RefreshScrollButtons();
    void RecordBasePositions();
    void ArrangeGrid(const engVector& origin, const engVector& step, int columns);
    void UpdateScrollSpeed();
    void PlaceScrollables();

    // From the layout.
    engVector clipPosition;  // "btn_render_clip_pos"
    engVector clipSize;      // "btn_render_clip_size"
    float scroll_speed_max = 0;
    float scroll_speed_min = 0;
    float scroll_speed_slowdown = 0;  // per second
    float scroll_step = 0;
    float max_scroll = 0;
    float min_scroll = 0;
    std::vector<std::string> sliderNames;  // "slider_buttons"

    // Run-time state.
    std::map<CBaseGui*, engVector> basePositions;  // unscrolled places of the scrollable tiles
    float targetOffset = 0;
    float offset = 0;
    float speed = 0;  // units per second
    CBaseGui* upButton = nullptr;
    CBaseGui* downButton = nullptr;
    std::vector<CCheckBox*> sliders;

private:
    std::vector<CBaseGui*> Scrollables();
    static float SliderPage(CBaseGui* box);
};

struct TMoreGamesBtnImage {
    std::string ctrl_name;
    std::string url;
    std::vector<std::string> images;  // one look per state of the button
    std::string over_btn_sprite;
    engVector over_btn_sprite_pos;
};

struct TMoreGamesDetailInfo {
    std::string name;  // what a tile's "open_dialog_by_click_param" names
    std::vector<TTextBoxParams> text_box_params;
    TMoreGamesBtnImage button_params;
    std::vector<TBackgroundCtrlParams> background_params;
};

CORVANE_XML_RECORD(TMoreGamesBtnImage, nullptr);
CORVANE_XML_RECORD(TMoreGamesDetailInfo, "param");

// The document's first element, whatever its name, as a list: each child element one record,
// reading stopping after the first that fails. False (the list left empty) for a text that is not
// XML or has no element, the reason in *reason.
bool ParseMoreGamesDetails(std::string_view text, std::vector<TMoreGamesDetailInfo>& details, std::string* reason);

class MoreGamesDetailInfoDialog : public CXDialog {
public:
    CBaseGui* Clone() override;
    bool LoadParams() override;
    // Dresses the page with the record named by the text (when there is one) and shows it.
    bool ShowByCommand(const std::string& command) override;

    // Reads the "data_file" list; a missing or unreadable file leaves it empty, with one log line.
    void LoadDetails(const std::string& path);
    const TMoreGamesDetailInfo* FindDetail(const std::string& name) const;
    void ApplyDetail(const TMoreGamesDetailInfo* detail);

    std::vector<TMoreGamesDetailInfo> details;
};
