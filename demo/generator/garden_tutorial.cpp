// The garden's tutorial: the location game names its hint behaviour and the hint pictures; the
// behaviour's block first asks, half a second into the garden, to find the coin (closed by
// finding it; the coin's picture in the message and a red pointer swinging up and down toward
// it), then, 1.5 s later, to press the hint button (closed by that button alone); a common step
// explains the menu while "menu_dialog" is open. The game screen gets the message dialog
// "hint_splash" (grows open; its text, the box that switches the tutorial off and the six answer
// buttons; the pictures are the step's) and the texts go into "Localization.xml". The step extends the files of "garden", "game_screen", "scenes_menu",
// "localization" and "sounds", so its name sorts after theirs (the steps run in name order).
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"
#include "GardenPictures.h"

namespace {

// A dark brown note with a golden rim: the splash background, under light text.
bool WriteTutorialSplashPicture(const std::filesystem::path& path, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool rim = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            p[0] = rim ? 230 : 70, p[1] = rim ? 190 : 45, p[2] = rim ? 90 : 30, p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// A red arrow pointing right (`w` long, `h` high): a shaft before a triangle. The step turns it a
// quarter, so that it points down and swings up and down.
bool WriteTutorialArrowPicture(const std::filesystem::path& path, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 0);
    const int head = w / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int centre = h / 2;
            const bool shaft = x < w - head && std::abs(y - centre) <= h / 6;
            const int half = (w - x) * centre / head;
            const bool tip = x >= w - head && std::abs(y - centre) <= half;
            if (!shaft && !tip) continue;
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = 220, p[1] = 40, p[2] = 40, p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

std::string TutorialSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

// The block's two steps and the menu's common step. The splash stands at the right of the garden,
// above the coin; the menu's step above the menu panel. Each block step offers "Skip", which the
// step lets through the control filter by naming it, and the box that switches the tutorial off.
const char* const kGardenHints = R"(<hint_behavior>
	<Blocks size="1">
		<Block>
			<steps size="2">
				<step>
					<name_step>find_coin</name_step>
					<type_action>ET_TIME</type_action>
					<param1>0.5</param1>
					<close_type>FIND_OBJ</close_type>
					<param2>coin</param2>
					<hint_desc>
						<back_spt>spt_hint_back</back_spt>
						<back_positions x="540" y="420"/>
						<image_spt>spt_hint_coin</image_spt>
						<image_local_pos x="16" y="31"/>
						<check_positions x="20" y="80"/>
						<text>HintFindCoin</text>
						<skip_button>1</skip_button>
						<skip_button_pos x="214" y="76"/>
						<allow_disabled size="1"><item>button_skip</item></allow_disabled>
						<array_spt>spt_hint_arrow</array_spt>
						<array_pos x="252" y="112"/>
						<array_rotate>90</array_rotate>
						<range_arrow_modulations>8</range_arrow_modulations>
						<coeff_speed_arrow_modulations>0.05</coeff_speed_arrow_modulations>
					</hint_desc>
				</step>
				<step>
					<name_step>press_hint</name_step>
					<type_action>ET_TIME</type_action>
					<param1>1.5</param1>
					<close_type>ET_BUTTON_CLICK</close_type>
					<param2>ButtonHint</param2>
					<hint_desc>
						<back_spt>spt_hint_back</back_spt>
						<back_positions x="540" y="420"/>
						<check_positions x="20" y="80"/>
						<text>HintPressHint</text>
						<text_local_pos x="16" y="20"/>
						<skip_button>1</skip_button>
						<skip_button_pos x="214" y="76"/>
						<allow_disabled size="1"><item>button_skip</item></allow_disabled>
					</hint_desc>
				</step>
			</steps>
		</Block>
	</Blocks>
	<CommonHintSteps>
		<steps size="1">
			<step>
				<name_step>menu_open</name_step>
				<type_action>ET_ACTIVE_DLG</type_action>
				<param1>menu_dialog</param1>
				<close_type>ET_CLOSE_DIALOG</close_type>
				<param2>menu_dialog</param2>
				<parent_dialog_name>menu_dialog</parent_dialog_name>
				<hint_desc>
					<back_spt>spt_hint_back</back_spt>
					<back_positions x="352" y="150"/>
					<check_positions x="20" y="80"/>
					<text>HintMenu</text>
					<text_local_pos x="16" y="20"/>
					<upper_gui>1</upper_gui>
					<allow_disabled size="2"><item>button_resume</item><item>button_menu</item></allow_disabled>
				</hint_desc>
			</step>
		</steps>
	</CommonHintSteps>
</hint_behavior>
)";

const char* const kGardenHintPaths =
    "\n\t\t\t\t\t<hint_path_name>data/Maps/garden/Hints/hints.xml</hint_path_name>"
    "\n\t\t\t\t\t<hint_path_res>data/Maps/garden/Hints/hints.res</hint_path_res>";

std::string SplashButton(const char* name, int id, int x, int y, const char* token) {
    return std::string("    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>") + name +
           "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) +
           "\"/>\n      <size x=\"96\" y=\"28\"/>\n      <visible>0</visible>\n"
           "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
           "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
           "      <btn_text token=\"" +
           token +
           "\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
           "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
           "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";
}

// The splash's children (the dialog draws the step's pictures under them): the text, the box that
// switches the tutorial off (it reacts while any step shows) and the six buttons.
std::string SplashLayout() {
    std::string ctrls = "    <ctrl>\n      <class_name>CTextBox</class_name>\n      <type>Text</type>\n"
                        "      <name>text_desc</name>\n      <id>3</id>\n      <pos x=\"76\" y=\"20\"/>\n"
                        "      <size x=\"230\" y=\"24\"/>\n      <font>system</font>\n    </ctrl>\n"
                        "    <ctrl>\n      <class_name>CCheckBox</class_name>\n      <type>CheckBox</type>\n"
                        "      <name>ch_kill_tutorial</name>\n      <id>4</id>\n      <pos x=\"20\" y=\"80\"/>\n"
                        "      <size x=\"24\" y=\"24\"/>\n      <tutorial_ignore>1</tutorial_ignore>\n"
                        "      <sprites><spt>spt_task_check</spt><spt>spt_task_check</spt><spt>spt_task_check_on</spt>"
                        "<spt>spt_task_check_on</spt><spt>spt_task_check</spt></sprites>\n    </ctrl>\n";
    const struct {
        const char* name;
        const char* token;
    } buttons[] = {{"button_ok", "HintButtonOk"},     {"button_yes", "HintButtonYes"},
                   {"button_no", "HintButtonNo"},     {"button_skip", "HintButtonSkip"},
                   {"button_show_special", "HintButtonSpecial"}, {"button_skip_hint_step", "HintButtonNext"}};
    int id = 5;
    for (const auto& button : buttons) ctrls += SplashButton(button.name, id++, 214, 76, button.token);
    return "<gui name=\"hint_splash\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
           "  <ctrls>\n" +
           ctrls + "  </ctrls>\n</gui>\n";
}

const char* const kGardenSplashDialog =
    "    <ctrl>\n      <class_name>CHintDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>hint_splash</name>\n      <pos x=\"540\" y=\"420\"/>\n      <size x=\"320\" y=\"110\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <effect_active>1</effect_active>\n"
    "      <blackout>0</blackout>\n"
    "      <ext_path>Data/Gui/Hiding/HintSplash.xml</ext_path>\n    </ctrl>\n";

const char* const kGardenHintTexts = R"(	<Element>
		<Token>HintFindCoin</Token>
		<Text>Find the coin</Text>
	</Element>
	<Element>
		<Token>HintPressHint</Token>
		<Text>Now press the hint button</Text>
	</Element>
	<Element>
		<Token>HintMenu</Token>
		<Text>The garden waits while the menu is open</Text>
	</Element>
	<Element>
		<Token>HintButtonOk</Token>
		<Text>OK</Text>
	</Element>
	<Element>
		<Token>HintButtonYes</Token>
		<Text>Yes</Text>
	</Element>
	<Element>
		<Token>HintButtonNo</Token>
		<Text>No</Text>
	</Element>
	<Element>
		<Token>HintButtonSkip</Token>
		<Text>Skip</Text>
	</Element>
	<Element>
		<Token>HintButtonSpecial</Token>
		<Text>Special</Text>
	</Element>
	<Element>
		<Token>HintButtonNext</Token>
		<Text>Next</Text>
	</Element>
)";


}  // namespace

DEMO_STEP(tutorial_garden) {
    const std::filesystem::path hints = root / "data/Maps/garden/Hints";
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const bool pictures = WriteTutorialSplashPicture(hints / "hint_back.png", 320, 110) &&
                          WriteTutorialArrowPicture(hints / "hint_arrow.png", 40, 24) &&
                          demo::WriteGardenPicture(hints / "hint_coin.png", "coin_alone", false);
    if (!pictures) return false;
    const std::string resources =
        "; The garden tutorial's pictures.\n" +
        TutorialSprite("spt_hint_back", "data/Maps/garden/Hints/hint_back.png", 320, 110) +
        TutorialSprite("spt_hint_arrow", "data/Maps/garden/Hints/hint_arrow.png", 40, 24) +
        TutorialSprite("spt_hint_coin", "data/Maps/garden/Hints/hint_coin.png", 48, 48);
    return demo::WriteText(hints / "hints.xml", kGardenHints) && demo::WriteText(hints / "hints.res", resources) &&
           demo::InsertAfterFirst(root / "data/Maps/garden/main.xml", "<game_type>0</game_type>", kGardenHintPaths) &&
           demo::WriteText(hiding / "HintSplash.xml", SplashLayout()) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kGardenSplashDialog) &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", kGardenHintTexts) &&
           demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                              "  <Item>\n    <Name>hint_activate</Name>\n    <Value>Data/Sounds/click.wav</Value>\n"
                              "  </Item>\n");
}
