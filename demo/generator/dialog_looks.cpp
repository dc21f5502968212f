// How the demo's dialogs open and close (after the steps that write their layouts, each step named
// after the one it extends): the menu's leave question grows from its centre while it fades in,
// darkens the menu behind it and chimes. The tooltip, the tutorial's splash and the in-game menu darken nothing themselves.
#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kChimeRate = 22050;

// A bright two-note chime for an opening dialog: 2637 Hz, then 3520 Hz over it, fading out.
std::vector<float> DialogChime() {
    std::vector<float> out(static_cast<size_t>(kChimeRate * 0.45));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kChimeRate;
        const double fade = std::exp(-t * 6.0) * std::min(1.0, t * 200.0);
        double tone = std::sin(2 * 3.14159265358979 * 2637.0 * t);
        if (t > 0.08) tone += std::sin(2 * 3.14159265358979 * 3520.0 * t);
        out[i] = static_cast<float>(0.3 * fade * tone);
    }
    return out;
}

// The layout keys of a dialog, as the layout reader's free parameters.
std::string DialogKeys(const std::vector<std::pair<const char*, const char*>>& keys) {
    std::string text;
    for (const auto& [key, value] : keys) text += std::string("      <") + key + ">" + value + "</" + key + ">\n";
    return text;
}

const char* const kNoBlackout = "<blackout>0</blackout>";

}  // namespace

DEMO_STEP(gui_layouts_dialog_looks) {
    const std::filesystem::path authorize = root / "Data/Gui/Authorize";
    const std::string leave = DialogKeys({{"effect_active", "1"},
                                          {"effect_active_only_alpha", "1"},
                                          {"effect_deactive", "1"},
                                          {"effect_deactive_only_alpha", "1"},
                                          {"blackout", "128"},
                                          {"sound_open", "dialog_open"}});
    return demo::InsertAfterFirst(authorize / "AuthorizeInterface.xml",
                                  "<ext_path>Data/Gui/Authorize/ExitDialog.xml</ext_path>\n", leave) &&
           demo::InsertAfterFirst(authorize / "Forms/PlayerList.xml", "<name>player_tip</name>", kNoBlackout);
}

DEMO_STEP(scenes_menu_dialog_looks) {
    return demo::InsertAfterFirst(root / "Data/Gui/Hiding/main.xml", "<name>menu_dialog</name>", kNoBlackout);
}

DEMO_STEP(tutorial_garden_dialog_looks) {
    return demo::InsertAfterFirst(root / "Data/Gui/Hiding/main.xml", "<name>hint_splash</name>", kNoBlackout);
}

DEMO_STEP(sounds_dialog_looks) {
    const std::vector<uint8_t> chime = demo::MonoWav(DialogChime(), kChimeRate);
    return demo::WriteBytes(root / "Data/Sounds/dialog_open.wav", chime.data(), chime.size()) &&
           demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                  "  <Item>\n    <Name>dialog_open</Name>\n    <Value>Data/Sounds/dialog_open.wav</Value>\n"
                                  "  </Item>\n");
}
