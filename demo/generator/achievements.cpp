// The demo's achievements: a list of three (a star keeper, a garden master and a patient viewer)
// with medallion pictures, earned and missing; a descriptions file that rewards the garden's star
// (a resource the winch gives when it turns) and the end of the credits; the popup template in the
// menu's and the game screen's layers; the main menu's "Achievments" button and its screen; the
// garden's hidden trophy, which names the garden master once the garden's game is won. The steps
// extend the files of "buttons", "game_params", "game_screen", "garden_objects_drag",
// "gui_layouts" and "localization", so each is named after the one it extends.
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace demo {
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
std::string MenuSideButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                               const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

constexpr int kMedal = 48;  // a medallion's side
constexpr int kPopupW = 300, kPopupH = 72;
const char* const kAchievementsFolder = "Data/Scripts/Game/Achievements";
const char* const kAchievementsGui = "Data/Gui/Achievements";

struct Rgba {
    unsigned char r, g, b, a;
};

// The emblem of a medallion, in coordinates centred on the medallion (pixels).
enum class Emblem { Star, Cup, Scroll };

bool InEmblem(Emblem emblem, float x, float y) {
    switch (emblem) {
    case Emblem::Star: {
        // A five-pointed star: the radius limit swings between the inner and outer radius.
        const float r = std::hypot(x, y), a = std::atan2(y, x) + 3.14159265f / 2;
        const float swing = std::fabs(std::fmod(a * 5 / (2 * 3.14159265f) + 100.5f, 1.0f) - 0.5f) * 2;
        return r < 6 + 8 * swing;
    }
    case Emblem::Cup:
        return (y > -11 && y < 2 && std::fabs(x) < 9 - (y + 11) * 0.25f) || (y >= 2 && y < 8 && std::fabs(x) < 2) ||
               (y >= 8 && y < 12 && std::fabs(x) < 7) || (y > -9 && y < -2 && std::fabs(x) > 9 && std::fabs(x) < 12);
    case Emblem::Scroll:
        return std::fabs(x) < 10 && std::fabs(y) < 12 && !(std::fabs(y) < 9 && std::fabs(x) < 7 && int(y + 12) % 4 == 0);
    }
    return false;
}

// A round medallion with a rim and its emblem; a missing one is grey and dim.
bool WriteMedallion(const std::filesystem::path& path, Emblem emblem, Rgba face, Rgba mark, bool missing) {
    std::vector<unsigned char> px(static_cast<size_t>(kMedal) * kMedal * 4, 0);
    for (int y = 0; y < kMedal; ++y)
        for (int x = 0; x < kMedal; ++x) {
            const float cx = static_cast<float>(x) - kMedal / 2 + 0.5f, cy = static_cast<float>(y) - kMedal / 2 + 0.5f;
            const float d = std::hypot(cx, cy);
            if (d > 23) continue;
            Rgba c = d > 20 ? Rgba{110, 80, 30, 255} : (InEmblem(emblem, cx, cy) ? mark : face);
            if (missing) {
                const unsigned char grey = static_cast<unsigned char>((c.r + c.g + c.b) / 6 + 40);
                c = {grey, grey, grey, 200};
            }
            unsigned char* p = &px[(static_cast<size_t>(y) * kMedal + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kMedal, kMedal, 4, px.data(), kMedal * 4) != 0;
}

// The popup's plate: deep blue with a golden edge.
bool WritePopupPlate(const std::filesystem::path& path) {
    std::vector<unsigned char> px(static_cast<size_t>(kPopupW) * kPopupH * 4);
    for (int y = 0; y < kPopupH; ++y)
        for (int x = 0; x < kPopupW; ++x) {
            const bool edge = x < 3 || y < 3 || x >= kPopupW - 3 || y >= kPopupH - 3;
            unsigned char* p = &px[(static_cast<size_t>(y) * kPopupW + x) * 4];
            p[0] = edge ? 220 : 24, p[1] = edge ? 180 : 36, p[2] = edge ? 80 : 92, p[3] = 240;
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), kPopupW, kPopupH, 4, px.data(), kPopupW * 4) != 0;
}

std::string SpriteScript(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite spt_" + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

struct DemoAchievement {
    const char* name;
    const char* picture;
    Emblem emblem;
    Rgba face, mark;
    int group;
    int x;  // on the achievements screen; all stand at y 290
};

const DemoAchievement kDemoAchievements[] = {
    {"star_keeper", "star", Emblem::Star, {40, 60, 130, 255}, {255, 215, 70, 255}, 1, 408},
    {"garden_master", "trophy", Emblem::Cup, {40, 110, 60, 255}, {250, 200, 60, 255}, 2, 488},
    {"patient_viewer", "scroll", Emblem::Scroll, {120, 50, 50, 255}, {240, 230, 200, 255}, 3, 568},
};

std::string AchievementListFile() {
    std::string list = std::string("<Achievements>\n  <Resources>") + kAchievementsFolder + "/achievements.res</Resources>\n";
    for (const DemoAchievement& a : kDemoAchievements) {
        const std::string token = std::string("Ach_") + a.name;
        list += std::string("  <achievement><name>") + a.name + "</name><sprite>spt_ach_" + a.picture +
                "</sprite><sprite_not_recieved>spt_ach_" + a.picture + "_grey</sprite_not_recieved><sprite_icon>spt_ach_" +
                a.picture + "</sprite_icon><group>" + std::to_string(a.group) + "</group><degree>1</degree>"
                "<position><x>" + std::to_string(a.x) + "</x><y>290</y></position><desc_name>" + token +
                "_title</desc_name><desc>" + token + "_desc</desc></achievement>\n";
    }
    return list + "</Achievements>\n";
}

const char* const kDescriptions =
    "<achievements_desc>\n"
    "  <achievement name=\"star_keeper\" type=\"GET_RESOURCE\"><param>garden_star</param></achievement>\n"
    "  <achievement name=\"patient_viewer\" type=\"CREDITS_FINISHED\"/>\n"
    "</achievements_desc>\n";

// The popup's children: its plate, the icon and the two texts.
const char* const kPopupLayout =
    "<gui name=\"achiev_popup\">\n  <Resources>Data/Gui/Achievements/Popup.res</Resources>\n  <ctrls>\n"
    "    <ctrl>\n      <type>BackGround</type>\n      <name>popup_plate</name>\n      <pos x=\"0\" y=\"0\"/>\n"
    "      <size x=\"300\" y=\"72\"/>\n      <sprites><spt>spt_ach_popup</spt></sprites>\n    </ctrl>\n"
    "    <ctrl>\n      <type>BackGround</type>\n      <name>icon</name>\n      <id>3</id>\n      <pos x=\"12\" y=\"12\"/>\n"
    "      <size x=\"48\" y=\"48\"/>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>rich_text_name</name>\n"
    "      <id>1</id>\n      <pos x=\"72\" y=\"10\"/>\n      <size x=\"220\" y=\"26\"/>\n      <font_name>fnt_main</font_name>\n"
    "    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>rich_text_desc</name>\n"
    "      <id>2</id>\n      <pos x=\"72\" y=\"42\"/>\n      <size x=\"220\" y=\"22\"/>\n      <font_name>system</font_name>\n"
    "    </ctrl>\n"
    "  </ctrls>\n</gui>\n";

// The template of the popup, for a layer's top-level controls.
const char* const kPopupTemplate =
    "    <ctrl>\n      <class_name>CAchievementDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>achiev_dialog</name>\n      <pos x=\"362\" y=\"12\"/>\n      <size x=\"300\" y=\"72\"/>\n"
    "      <visible>0</visible>\n      <blackout>0</blackout>\n      <render_priority>6</render_priority>\n"
    "      <ext_path>Data/Gui/Achievements/Popup.xml</ext_path>\n    </ctrl>\n";

// The achievements screen of the main menu: the menu's panel with a title and a close button; the
// medallions are drawn by the screen itself at their list positions.
const char* const kScreenTemplate =
    "    <ctrl>\n      <class_name>CAchievementsDialog</class_name>\n      <type>Dialog</type>\n"
    "      <name>achievements_dialog</name>\n      <pos x=\"384\" y=\"236\"/>\n      <size x=\"256\" y=\"160\"/>\n"
    "      <visible>0</visible>\n      <blackout>128</blackout>\n"
    "      <sprites><spt>spt_menu_panel</spt></sprites>\n"
    "      <ext_path>Data/Gui/Achievements/Screen.xml</ext_path>\n    </ctrl>\n";

std::string ScreenLayout() {
    return "<gui name=\"achievements_screen\">\n  <Resources>Data/Gui/Authorize/Authorize.res</Resources>\n  <ctrls>\n"
           "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>screen_title</name>\n"
           "      <id>1</id>\n      <pos x=\"0\" y=\"12\"/>\n      <size x=\"256\" y=\"30\"/>\n"
           "      <font_name>fnt_main</font_name>\n      <default_text>Ach_screen_title</default_text>\n"
           "      <align>2</align>\n    </ctrl>\n" +
           demo::MenuCloseLookButtonCtrl(
               2, 80, 122, "Close", "      <close_dialog_by_click>achievements_dialog</close_dialog_by_click>\n",
               "btn_achievements_close") +
           "  </ctrls>\n</gui>\n";
}

}  // namespace

DEMO_STEP(achievements) {
    const std::filesystem::path folder = root / kAchievementsFolder;
    std::string res = "; The achievements' medallions, earned and missing.\n";
    bool ok = true;
    for (const DemoAchievement& a : kDemoAchievements) {
        const std::string file = std::string("Data/Textures/Achievements/") + a.picture;
        ok = ok && WriteMedallion(root / (file + ".png"), a.emblem, a.face, a.mark, false) &&
             WriteMedallion(root / (file + "_grey.png"), a.emblem, a.face, a.mark, true);
        res += SpriteScript(std::string("ach_") + a.picture, file + ".png", kMedal, kMedal) +
               SpriteScript(std::string("ach_") + a.picture + "_grey", file + "_grey.png", kMedal, kMedal);
    }
    const std::filesystem::path gui = root / kAchievementsGui;
    return ok && WritePopupPlate(root / "Data/Textures/Achievements/popup.png") &&
           demo::WriteText(folder / "achievements.res", res) && demo::WriteText(folder / "main.xml", AchievementListFile()) &&
           demo::WriteText(folder / "achievements_desc.xml", kDescriptions) &&
           demo::WriteText(gui / "Popup.res", SpriteScript("ach_popup", "Data/Textures/Achievements/popup.png", kPopupW, kPopupH)) &&
           demo::WriteText(gui / "Popup.xml", kPopupLayout) && demo::WriteText(gui / "Screen.xml", ScreenLayout());
}

// The main menu's side button at the panel's lower left, facing "Exit".
DEMO_STEP(buttons_achievements) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/MenuButtons.xml", "  </ctrls>",
                                  demo::MenuSideButtonCtrl(7, 328, 504, "Achievements", "", "Achievments"));
}

// Popups stack from the top middle, 8 apart, and stay six seconds.
DEMO_STEP(game_params_achievements) {
    return demo::InsertBeforeLast(root / "Data/Game_Param.xml", "</Game_Params>",
                                  "  <achiev_dlg_pos><x>362</x><y>12</y></achiev_dlg_pos>\n"
                                  "  <achiev_dlg_y_offset>8</achiev_dlg_y_offset>\n"
                                  "  <achiev_dlg_life_time>6</achiev_dlg_life_time>\n");
}

DEMO_STEP(game_screen_achievements) {
    return demo::InsertBeforeLast(root / "Data/Gui/Hiding/main.xml", "  </ctrls>", kPopupTemplate);
}

DEMO_STEP(gui_layouts_achievements) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>",
                                  std::string(kPopupTemplate) + kScreenTemplate);
}

// The winch gives the garden's star as it turns; the hidden trophy waits for the garden's game to
// be won and then names the garden master.
DEMO_STEP(garden_objects_trophy) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const char* trophy =
        "<Object>\n\t<name>trophy</name>\n\t<type>trophy</type>\n\t<layer>1</layer>\n\t<states>\n"
        "\t\t<states><sprite>spt_winch</sprite><mode>Wait</mode><event>ON_HIDDEN_FINISHED</event>"
        "<event_parameters>0</event_parameters></states>\n"
        "\t\t<states><sprite>spt_winch</sprite><mode>Wait</mode><achievement_get>garden_master</achievement_get>"
        "</states>\n\t</states>\n</Object>\n";
    return demo::ReplaceFirst(garden / "Objects/winch.xml", "<sprite>spt_winch</sprite><mode>Wait</mode>",
                              "<sprite>spt_winch</sprite><mode>Wait</mode><add_resource>garden_star</add_resource>") &&
           demo::WriteText(garden / "Objects/trophy.xml", trophy) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"trophy\" type=\"trophy\">data/Maps/garden/Objects/trophy.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>",
                                  "\t\t\t\t<object><name>trophy</name><position><x>0</x><y>0</y></position>"
                                  "<visible>0</visible></object>\n");
}

DEMO_STEP(localization_achievements) {
    const char* texts[][2] = {{"Ach_star_keeper_title", "Star keeper"},
                              {"Ach_star_keeper_desc", "The winch gave you a star"},
                              {"Ach_garden_master_title", "Garden master"},
                              {"Ach_garden_master_desc", "All the garden's objects found"},
                              {"Ach_patient_viewer_title", "Patient viewer"},
                              {"Ach_patient_viewer_desc", "The credits watched to their end"},
                              {"Ach_screen_title", "Achievements"}};
    std::string elements;
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] +
                    "</Text>\n\t</Element>\n";
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
