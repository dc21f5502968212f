// The garden's sliding hint message: a press on the balloon slides a short message down from above
// the screen to the top middle of the garden, where it rests for a time that follows the length of
// its text, then slides back out. The balloon's state opens the message file; the game screen gets
// "hint_obj_dialog" (its picture "MainBackGround" and its text "text_desc"). The step extends the
// files of "garden_objects", "game_screen", "localization" and "sounds", so its name sorts after
// theirs.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kMessageWidth = 300, kMessageHeight = 60;

// A pale parchment strip with a brown rim, under dark text.
bool WriteHintMessagePicture(const std::filesystem::path& path) {
    const int w = kMessageWidth, h = kMessageHeight;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            p[0] = rim ? 120 : 236, p[1] = rim ? 80 : 222, p[2] = rim ? 40 : 170, p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// Comes from above the screen, rests at the top middle, in half a second each way.
const char* const kBalloonMessage = R"(<Desc>
	<Resources>data/Maps/garden/Hints/message.res</Resources>
	<Dialog>
		<Sprite_Back>spt_hint_message</Sprite_Back>
		<first_position x="362" y="-80"/>
		<view_position x="362" y="88"/>
		<interpolate_coeff>1</interpolate_coeff>
		<time_view>2</time_view>
		<text_position x="14" y="20"/>
		<width_text>272</width_text>
		<height_text>30</height_text>
		<list_text size="1">
			<action>HintBalloonHigh|balloon</action>
		</list_text>
	</Dialog>
</Desc>
)";

const char* const kHintMessageDialog =
    "    <ctrl>\n      <class_name>CHintObjectDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>hint_obj_dialog</name>\n      <pos x=\"362\" y=\"-80\"/>\n      <size x=\"300\" y=\"60\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>0</blackout>\n"
    "      <ext_path>Data/Gui/Hiding/HintMessage.xml</ext_path>\n    </ctrl>\n";

const char* const kHintMessageLayout =
    "<gui name=\"hint_obj_dialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
    "  <ctrls>\n"
    "    <ctrl>\n      <class_name>CBackGround</class_name>\n      <type>BackGround</type>\n"
    "      <name>MainBackGround</name>\n      <id>1</id>\n      <pos x=\"0\" y=\"0\"/>\n"
    "      <size x=\"300\" y=\"60\"/>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CTextBox</class_name>\n      <type>Text</type>\n      <name>text_desc</name>\n"
    "      <id>2</id>\n      <pos x=\"14\" y=\"20\"/>\n      <size x=\"272\" y=\"30\"/>\n"
    "      <font>system</font>\n      <color>FF402810</color>\n    </ctrl>\n"
    "  </ctrls>\n</gui>\n";

const char* const kHintMessageTexts = R"(	<Element>
		<Token>HintBalloonHigh</Token>
		<Text>The balloon floats too high to reach</Text>
	</Element>
)";

}  // namespace

DEMO_STEP(tutorial_hint_message) {
    const std::filesystem::path hints = root / "data/Maps/garden/Hints";
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    const std::string resources = "; The garden's hint message.\nTexture tex_hint_message\n{\n"
                                  "  filename = \"data/Maps/garden/Hints/hint_message.png\"\n}\n\n"
                                  "Sprite spt_hint_message\n{\n  texture = tex_hint_message\n  rect = 0, 0, 300, 60\n}\n";
    return WriteHintMessagePicture(hints / "hint_message.png") && demo::WriteText(hints / "message.res", resources) &&
           demo::WriteText(hints / "balloon_hint.xml", kBalloonMessage) &&
           demo::ReplaceFirst(root / "data/Maps/garden/Objects/balloon.xml",
                              "<states><sprite>spt_balloon</sprite><mode>Wait</mode>",
                              "<states><sprite>spt_balloon</sprite><mode>DialogActive</mode>"
                              "<mode_param>data/Maps/garden/Hints/balloon_hint.xml</mode_param>") &&
           demo::WriteText(hiding / "HintMessage.xml", kHintMessageLayout) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kHintMessageDialog) &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", kHintMessageTexts) &&
           demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                  "  <Item>\n    <Name>hint_object_dialog</Name>\n    <Value>Data/Sounds/click.wav</Value>\n"
                                  "  </Item>\n");
}
