// The garden's wooden sign (after the "garden_objects" steps, whose files it extends, and after
// "game_screen", whose layout gains the text bubble "BBTDialog"): its state "DialogActive" names a
// text token, so a click on it shows the token's text in the bubble above it; the next press of
// the left button closes the bubble.
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// Draws a sign and a speech bubble as PNG pictures and adds them, with their object, dialog and
// text entries, to the demo's data files. The main step reads both resource files first, extends
// them in memory, then writes pictures, resources and layouts in one chain that stops at the first
// failure. Two further steps add the sign's text and two click sounds to shared settings files.
// The steps are tied together only by names inside the strings, such as GardenSignText, spt_sign
// and spt_bubble, so a renamed one must change everywhere.
constexpr int kSignWidth = 56, kSignHeight = 64, kSignPlank = 32;
constexpr int kBubbleWidth = 380, kBubbleHeight = 60;

// A brown plank with darker grain and a rim, on a post; clear around the post.
bool WriteSignPicture(const std::filesystem::path& path) {
    // The zero fill makes every pixel transparent, so the loop can simply skip those outside plank
    // and post.
    std::vector<unsigned char> px(static_cast<size_t>(kSignWidth) * kSignHeight * 4, 0);
    for (int y = 0; y < kSignHeight; ++y)
        for (int x = 0; x < kSignWidth; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * kSignWidth + x) * 4];
            const bool plank = y < kSignPlank;
            // With a width of 56 the post covers columns 24 to 31, and it starts at row 32,
            // directly under the plank.
            const bool post = !plank && x >= kSignWidth / 2 - 4 && x < kSignWidth / 2 + 4;
            if (!plank && !post) continue;
            const bool rim = plank && (x < 2 || y < 2 || x >= kSignWidth - 2 || y >= kSignPlank - 2);
            const bool grain = plank && (y % 7 == 3);
            // Rim wins over grain: row 31 satisfies y % 7 == 3 but lies in the two-pixel rim, so
            // it gets 60. Visible grain falls on rows 3, 10, 17 and 24.
            const int shade = rim ? 60 : (grain ? 110 : 150);
            // Green and blue are fixed shares of the shade, which keeps one brown hue: shade 150
            // gives 150, 93, 45.
            p[0] = static_cast<unsigned char>(shade), p[1] = static_cast<unsigned char>(shade * 62 / 100);
            p[2] = static_cast<unsigned char>(shade * 30 / 100), p[3] = 255;
        }
    // The PNG writer does not create folders, so the target folder has to exist before it opens
    // the file.
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kSignWidth, kSignHeight, 4, px.data(), kSignWidth * 4) != 0;
}

// The bubble: deep teal with a cream rim.
bool WriteBubblePicture(const std::filesystem::path& path) {
    // No transparent fill is relied on here, because the loop sets all four bytes of each pixel.
    std::vector<unsigned char> px(static_cast<size_t>(kBubbleWidth) * kBubbleHeight * 4);
    for (int y = 0; y < kBubbleHeight; ++y)
        for (int x = 0; x < kBubbleWidth; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * kBubbleWidth + x) * 4];
            const bool rim = x < 3 || y < 3 || x >= kBubbleWidth - 3 || y >= kBubbleHeight - 3;
            p[0] = rim ? 240 : 25, p[1] = rim ? 225 : 70, p[2] = rim ? 170 : 80, p[3] = 255;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kBubbleWidth, kBubbleHeight, 4, px.data(), kBubbleWidth * 4) != 0;
}

// Builds a texture entry and a sprite whose rect spans the whole picture, so w and h must equal
// the PNG's size. The closing blank line keeps appended entries apart.
std::string SignSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

const char* const kSignDescription =
    "<Object>\n\t<name>sign</name>\n\t<type>sign</type>\n\t<layer>11</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_sign</sprite><mode>DialogActive</mode><mode_param>GardenSignText</mode_param></states>\n"
    "\t</states>\n</Object>\n";

// The sign stands at the left, clear of every other object and of the interface.
const char* const kSignScene =
    "\t\t\t\t<object><name>sign</name><position><x>150</x><y>300</y></position><visible>1</visible></object>\n";

// The size repeats kBubbleWidth and kBubbleHeight as text, so a change to those constants must be
// made here and in kBubbleLayout too.
const char* const kBubbleDialog =
    "    <ctrl>\n      <class_name>CBBTDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>BBTDialog</name>\n      <pos x=\"40\" y=\"226\"/>\n      <size x=\"380\" y=\"60\"/>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>0</blackout>\n"
    "      <ext_path>Data/Gui/Hiding/BBTDialog.xml</ext_path>\n    </ctrl>\n";

// The text box is centred in the bubble: 14 + 352 + 14 = 380 across and 18 + 24 + 18 = 60 down.
const char* const kBubbleLayout =
    "<gui name=\"BBTDialog\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n  <ctrls>\n"
    "    <ctrl>\n      <type>BackGround</type>\n      <name>bubble</name>\n      <id>1</id>\n"
    "      <pos x=\"0\" y=\"0\"/>\n      <size x=\"380\" y=\"60\"/>\n      <sprites><spt>spt_bubble</spt></sprites>\n"
    "    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>Text</name>\n"
    "      <id>2</id>\n      <pos x=\"14\" y=\"18\"/>\n      <size x=\"352\" y=\"24\"/>\n"
    "      <font_name>fnt_system</font_name>\n    </ctrl>\n"
    "  </ctrls>\n</gui>\n";

}  // namespace

DEMO_STEP(garden_sign) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    std::string objectsRes, guiRes;
    // Both reads come before any write, so a file that cannot be read ends the step with nothing
    // changed.
    if (!demo::ReadText(garden / "Objects.res", objectsRes) || !demo::ReadText(hiding / "main.res", guiRes)) return false;
    objectsRes += SignSprite("spt_sign", "data/Maps/garden/Textures/sign.png", kSignWidth, kSignHeight);
    guiRes += "\n" + SignSprite("spt_bubble", "Data/Gui/Hiding/bubble.png", kBubbleWidth, kBubbleHeight);
    // Files written before a failing call stay as they are; nothing is rolled back.
    return WriteSignPicture(garden / "Textures/sign.png") && WriteBubblePicture(hiding / "bubble.png") &&
           demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects/sign.xml", kSignDescription) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"sign\" type=\"sign\">data/Maps/garden/Objects/sign.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", kSignScene) &&
           demo::WriteText(hiding / "main.res", guiRes) && demo::WriteText(hiding / "BBTDialog.xml", kBubbleLayout) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>", kBubbleDialog);
}

// The token must match the mode_param in kSignDescription exactly, as that is the sign's only link
// to this text.
DEMO_STEP(localization_garden_sign) {
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>GardenSignText</Token>\n"
                                  "\t\t<Text>Welcome to the garden. Mind the lamp, it is hot!</Text>\n\t</Element>\n");
}

// The anchor includes its line break, so the new items begin on a line of their own.
DEMO_STEP(sounds_garden_sign) {
    return demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n",
                                  "  <Item>\n    <Name>active_obj_click_dialog</Name>\n"
                                  "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n"
                                  "  <Item>\n    <Name>hint_object_dialog</Name>\n"
                                  "    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n");
}
