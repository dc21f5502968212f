// The garden's owl (after the "garden_objects" steps, whose files it extends, and after
// "game_screen", whose layout gains the conversation dialogs "dialog_dialogs" and
// "dialog_dialogs_obj"): its state "PersDialog" names the conversation "owl.xml", two scenes of two
// lines each with the owl's portrait fading in, a hoot per line, a sparkle beside the portrait and
// the skip button after the game's skip delay; the last scene ends without darkening.
#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

// These sizes set both the pixels written and the rectangles in the sprite scripts, so picture and
// sprite stay in step. The panel's 580 x 90 is also typed by hand in kConversationLayout and has
// to change with it.
constexpr int kOwlWidth = 56, kOwlHeight = 72;
constexpr int kPortraitSize = 192;
constexpr int kPanelWidth = 580, kPanelHeight = 90;
constexpr int kVoiceRate = 22050;

struct OwlColour {
    unsigned char r, g, b, a;
};

// An owl filling a w x h box: brown body, a pale belly, ear tufts, two big eyes and an orange beak.
OwlColour OwlPixel(int x, int y, int w, int h) {
    // Pixel centres become fractions of the box, so the same owl fills any size: 56 x 72 in the
    // garden, 144 x 156 inside the portrait. For x = 0 and w = 56, u is 0.5 / 56, about 0.009.
    const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
    auto inEllipse = [&](float cx, float cy, float rx, float ry) {
        const float dx = (u - cx) / rx, dy = (v - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
    // Each tuft is highest on its inner side and slopes outward: the left one starts at v = 0.02
    // for u = 0.34 and at about 0.108 for u = 0.18. The right one mirrors it.
    const bool tuft = v < 0.2f && ((u > 0.18f && u < 0.34f && v > 0.55f * (0.34f - u) + 0.02f) ||
                                   (u > 0.66f && u < 0.82f && v > 0.55f * (u - 0.66f) + 0.02f));
    const bool body = inEllipse(0.5f, 0.58f, 0.4f, 0.42f) || tuft;
    // Everything outside the silhouette leaves here with alpha 0, and all later returns are
    // opaque. PortraitPixel relies on that alpha to tell owl from background.
    if (!body) return {0, 0, 0, 0};
    // The ellipses are tested from pupil to outer ring and the first hit wins; the other way round
    // the ring would swallow the pupil. The two rings overlap slightly between u = 0.49 and 0.51,
    // where both have the same colour.
    for (float cx : {0.35f, 0.65f}) {
        if (inEllipse(cx, 0.36f, 0.06f, 0.05f)) return {20, 15, 10, 255};
        if (inEllipse(cx, 0.36f, 0.13f, 0.11f)) return {250, 205, 60, 255};
        if (inEllipse(cx, 0.36f, 0.16f, 0.14f)) return {235, 225, 200, 255};
    }
    // The half width shrinks from 0.06 at v = 0.42 through 0.03 at v = 0.48 to nothing at 0.54, a
    // triangle pointing down. It is tested before the belly, which begins at v = 0.48 and would
    // otherwise cover its tip.
    if (v > 0.42f && v < 0.54f && std::fabs(u - 0.5f) < 0.06f * (0.54f - v) / 0.12f) return {240, 130, 30, 255};
    if (inEllipse(0.5f, 0.72f, 0.24f, 0.24f)) {
        // The belly is split into bands, and a speckle falls where the row band divides by three
        // and the column band is even. At v = 0.68 the row band is 27, so u = 0.48 (band 14) is
        // dark and u = 0.51 (band 15) is pale.
        const bool speckle = (static_cast<int>(v * 40) % 3 == 0) && (static_cast<int>(u * 30) % 2 == 0);
        return speckle ? OwlColour{150, 115, 75, 255} : OwlColour{215, 185, 140, 255};
    }
    return {120, 80, 45, 255};
}

// Calls the pixel function once per pixel and saves the result as a PNG with four bytes per pixel.
// A failed PNG write gives false, while a directory that cannot be created throws from
// create_directories.
bool WritePicture(const std::filesystem::path& path, int w, int h, OwlColour (*pixel)(int, int, int, int)) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const OwlColour c = pixel(x, y, w, h);
            // Rows follow each other without padding, which the stride w * 4 below depends on.
            // With w = 56, pixel (3, 2) starts at byte (2 * 56 + 3) * 4 = 460.
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    // The PNG writer does not make directories, so the parent has to exist before it opens the
    // file.
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// The portrait: the owl on a round plum medallion with a cream rim.
OwlColour PortraitPixel(int x, int y, int w, int h) {
    // Distance is measured from the picture's centre and the radius comes from the width alone, so
    // the medallion fits a square picture. At 192 pixels the radius is 96 and the rim takes the
    // outermost 5.
    const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
    const float r = std::sqrt(dx * dx + dy * dy), radius = w / 2.0f;
    if (r > radius) return {0, 0, 0, 0};
    if (r > radius - 5) return {240, 225, 170, 255};
    // The owl gets a margin of w / 8 at the top and sides and half of that below. For 192 pixels
    // that is 24 and 12, leaving a box of 144 x 156. The range test and the size passed on must
    // agree, or the owl would be cut off or shifted.
    const int inset = w / 8;
    if (x >= inset && x < w - inset && y >= inset && y < h - inset / 2) {
        const OwlColour owl = OwlPixel(x - inset, y - inset, w - 2 * inset, h - inset - inset / 2);
        // A transparent owl pixel falls through to the plum ground instead of punching a hole in
        // the medallion.
        if (owl.a) return owl;
    }
    return {90, 40, 80, 255};
}

// The speech panel: deep plum with a cream rim.
OwlColour PanelPixel(int x, int y, int w, int h) {
    // The rim is three pixels wide on every side, for a width of 580 columns 0 to 2 and 577 to
    // 579. The inside has alpha 235 rather than 255, so the panel is slightly translucent.
    const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
    return rim ? OwlColour{240, 225, 170, 255} : OwlColour{60, 25, 55, 235};
}

// A hoot: two falling notes of a soft tone, the pitch chosen per line.
std::vector<float> Hoot(float pitch) {
    // Each note is 6615 samples (0.3 s) followed by 2205 samples of silence (0.1 s), so a hoot has
    // 17640 samples and lasts 0.8 s. A pitch of 520 gives notes of 520 and 416 Hz.
    std::vector<float> samples;
    for (int note = 0; note < 2; ++note) {
        const float f = pitch * (note == 0 ? 1.0f : 0.8f);
        const int n = kVoiceRate * 3 / 10;
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kVoiceRate;
            // Half a sine wave raises the note from silence and lowers it again, which avoids a
            // click at either end. With the overtone an octave up at 0.3, the sum stays within
            // 0.45 * 1.3 = 0.585, clear of clipping at 1.
            const float envelope = std::sin(3.14159f * i / n);
            samples.push_back(0.45f * envelope * (std::sin(2 * 3.14159f * f * t) + 0.3f * std::sin(4 * 3.14159f * f * t)));
        }
        for (int i = 0; i < kVoiceRate / 10; ++i) samples.push_back(0);
    }
    return samples;
}

// The name "owl" must match the entries this step puts into Objects.xml and the scene, and
// mode_param must be the path to which Conversation() is written.
const char* const kOwlDescription =
    "<Object>\n\t<name>owl</name>\n\t<type>owl</type>\n\t<layer>11</layer>\n\t<states>\n"
    "\t\t<states><sprite>spt_owl</sprite><mode>PersDialog</mode>"
    "<mode_param>data/Maps/garden/Dialogs/owl.xml</mode_param></states>\n"
    "\t</states>\n</Object>\n";

// The owl perches in the upper left, clear of every other object and of the interface.
const char* const kOwlScene =
    "\t\t\t\t<object><name>owl</name><position><x>380</x><y>150</y></position><visible>1</visible></object>\n";

// The arguments go into the XML unescaped, so they must not contain markup characters by accident;
// media is markup on purpose. The speech is a token whose text localization_garden_owl supplies,
// and the voice is a name listed by sounds_garden_owl. The talk position equals that of both text
// controls in kConversationLayout.
std::string Line(const std::string& speech, int type, int time, const std::string& voice, const std::string& media) {
    return "<Conversation>" + media + "<speech>" + speech + "</speech><type>" + std::to_string(type) +
           "</type><talk_pos x=\"310\" y=\"628\"/><time>" + std::to_string(time) + "</time><sound>" + voice +
           "</sound></Conversation>";
}

// The portrait fades in half a second after each line's media are set up, left of the speech panel
// and above "Lab" and "Finds" (from y 645), clear of both; the sparkle glitters by the owl's ear. A
// scene's media are those of all its lines, so the first line of each carries them.
const char* const kPortrait =
    "<image><sprite>spt_owl_portrait</sprite><pos x=\"40\" y=\"440\"/><draw_layer>1</draw_layer>"
    "<start_time>0.5</start_time><coeff_int>500</coeff_int></image>"
    "<Particles size=\"1\"><image><sprite>owl_sparkle</sprite><pos x=\"200\" y=\"460\"/>"
    "<draw_layer>2</draw_layer></image></Particles>";

// The size attributes are typed by hand and state how many children follow: one static sound, two
// dialogs and two conversations in each. Adding a line means raising its count, and also adding
// its token, its pitch and its voice file in the steps below.
std::string Conversation() {
    return "<PersDialogs>\n<Resources>data/Maps/garden/Dialogs/owl.res</Resources>\n"
           "<Show_button_dialog>2</Show_button_dialog>\n"
           "<Static_Sound size=\"1\"><action>owl_rustle</action></Static_Sound>\n"
           "<Dialogs size=\"2\">\n"
           "<Dialog><Conversations size=\"2\">" +
           Line("OwlLine1", 0, 6, "owl_voice_1", kPortrait) + Line("OwlLine2", 0, 6, "owl_voice_2", "") +
           "</Conversations></Dialog>\n"
           "<Dialog><no_black_blender>1</no_black_blender><Conversations size=\"2\">" +
           Line("OwlLine3", 1, 6, "owl_voice_3", kPortrait) + Line("OwlLine4", 0, 6, "owl_voice_4", "") +
           "</Conversations></Dialog>\n</Dialogs>\n</PersDialogs>\n";
}

// Both dialogs made from this share the layout Conversation.xml and differ in name alone. They
// start hidden and disabled.
std::string ConversationDialog(const char* name) {
    return std::string("    <ctrl>\n      <class_name>CDialogsDialog</class_name>\n      <type>Dialog</type>\n"
                       "      <name>") +
           name +
           "</name>\n      <pos x=\"0\" y=\"0\"/>\n      <size x=\"1024\" y=\"768\"/>\n"
           "      <visible>0</visible>\n      <enable>0</enable>\n      <blackout>0</blackout>\n"
           "      <ext_path>Data/Gui/Hiding/Conversation.xml</ext_path>\n    </ctrl>\n";
}

// The panel covers x 290 to 870 and y 600 to 690. Both texts sit inside it with 20 pixels free at
// each side, and the skip button starts 10 pixels to the right of it. The panel sprite comes from
// main.res, which garden_owl extends, and the button's caption from the token OwlSkip.
const char* const kConversationLayout =
    "<gui name=\"Conversation\">\n  <Resources>Data/Gui/Hiding/main.res</Resources>\n  <pos x=\"0\" y=\"0\"/>\n"
    "  <ctrls>\n"
    "    <ctrl>\n      <type>BackGround</type>\n      <name>talk_panel</name>\n      <id>1</id>\n"
    "      <pos x=\"290\" y=\"600\"/>\n      <size x=\"580\" y=\"90\"/>\n      <sprites><spt>spt_talk_panel</spt></sprites>\n"
    "    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>pers_text</name>\n"
    "      <id>2</id>\n      <pos x=\"310\" y=\"628\"/>\n      <size x=\"540\" y=\"24\"/>\n"
    "      <font_name>fnt_system</font_name>\n      <visible>0</visible>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>all_text</name>\n"
    "      <id>3</id>\n      <pos x=\"310\" y=\"628\"/>\n      <size x=\"540\" y=\"24\"/>\n"
    "      <font_name>fnt_system</font_name>\n      <visible>0</visible>\n    </ctrl>\n"
    "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>button_skip_to_next</name>\n"
    "      <id>4</id>\n      <pos x=\"880\" y=\"646\"/>\n      <size x=\"96\" y=\"28\"/>\n"
    "      <sprites><spt>spt_btn_close_0</spt><spt>spt_btn_close_1</spt><spt>spt_btn_close_2</spt>"
    "<spt>spt_btn_close_3</spt><spt>spt_btn_close_4</spt></sprites>\n"
    "      <visible>0</visible>\n      <enable>0</enable>\n"
    "      <btn_text token=\"OwlSkip\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
    "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
    "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n"
    "  </ctrls>\n</gui>\n";

// A slow glitter of small golden sparks around a point.
const char* const kSparkleEmitter =
    "<emitters>\n  <emitter name=\"owl_sparkle\" duration=\"1\" loop=\"1\" shape=\"circle\" width=\"20\">\n"
    "    <type name=\"spark\" image=\"sparkle.png\" frames=\"4\" cell=\"32\" intense=\"1\" life=\"0.5 0.9\" rate=\"30\"\n"
    "          speed=\"5 20\" spread=\"360\" max=\"60\">\n"
    "      <size keys=\"0:16 1:4\"/>\n      <alpha keys=\"0:255 1:0\"/>\n"
    "      <colour keys=\"0:FFF4B0 1:FFC040\"/>\n      <spin keys=\"0:90\"/>\n    </type>\n"
    "  </emitter>\n</emitters>\n";

}  // namespace

// Everything here adds to files that earlier steps wrote. Since garden_objects writes Objects.res,
// Objects.xml and the scene from scratch, running it after this step would drop the owl again.
DEMO_STEP(garden_owl) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    const std::filesystem::path hiding = root / "Data/Gui/Hiding";
    std::string objectsRes, guiRes;
    // Both scripts are read before anything is written, so a missing one ends the step with no
    // file changed.
    if (!demo::ReadText(garden / "Objects.res", objectsRes) || !demo::ReadText(hiding / "main.res", guiRes)) return false;
    objectsRes += demo::SpriteScript("spt_owl", "data/Maps/garden/Textures/owl.png", kOwlWidth, kOwlHeight);
    guiRes += "\n" + demo::SpriteScript("spt_talk_panel", "Data/Gui/Hiding/talk_panel.png", kPanelWidth, kPanelHeight);
    // The portrait's sprite goes into a script of its own, which the conversation names in its
    // Resources element, rather than into the garden's Objects.res.
    const std::string owlRes =
        demo::SpriteScript("spt_owl_portrait", "data/Maps/garden/Textures/owl_portrait.png", kPortraitSize, kPortraitSize);
    // The chain stops at the first failure and leaves the earlier files written. The anchor for
    // the scene includes the tabs before the closing tag exactly as garden_objects writes them, so
    // a change of indentation there must be repeated here.
    return WritePicture(garden / "Textures/owl.png", kOwlWidth, kOwlHeight, &OwlPixel) &&
           WritePicture(garden / "Textures/owl_portrait.png", kPortraitSize, kPortraitSize, &PortraitPixel) &&
           WritePicture(hiding / "talk_panel.png", kPanelWidth, kPanelHeight, &PanelPixel) &&
           demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects/owl.xml", kOwlDescription) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"owl\" type=\"owl\">data/Maps/garden/Objects/owl.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>", kOwlScene) &&
           demo::WriteText(garden / "Dialogs/owl.res", owlRes) &&
           demo::WriteText(garden / "Dialogs/owl.xml", Conversation()) && demo::WriteText(hiding / "main.res", guiRes) &&
           demo::WriteText(hiding / "Conversation.xml", kConversationLayout) &&
           demo::InsertBeforeLast(hiding / "main.xml", "</ctrls>",
                                  ConversationDialog("dialog_dialogs") + ConversationDialog("dialog_dialogs_obj"));
}

// The four line tokens match the speeches in Conversation() and OwlSkip matches the button in the
// layout. A token renamed in one place has to be renamed in the other.
DEMO_STEP(localization_garden_owl) {
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>OwlLine1</Token>\n\t\t<Text>Hoo! Welcome, traveller.</Text>\n"
                                  "\t</Element>\n"
                                  "\t<Element>\n\t\t<Token>OwlLine2</Token>\n"
                                  "\t\t<Text>Things get lost in this garden. Find them!</Text>\n\t</Element>\n"
                                  "\t<Element>\n\t\t<Token>OwlLine3</Token>\n"
                                  "\t\t<Text>The owl ruffles its feathers and blinks.</Text>\n\t</Element>\n"
                                  "\t<Element>\n\t\t<Token>OwlLine4</Token>\n"
                                  "\t\t<Text>Off you go. And mind the lamp!</Text>\n\t</Element>\n"
                                  "\t<Element>\n\t\t<Token>OwlSkip</Token>\n\t\t<Text>Skip</Text>\n\t</Element>\n");
}

DEMO_STEP(sounds_garden_owl) {
    // One pitch per spoken line: element i becomes owl_voice_(i + 1), so 440 belongs to the third
    // line. The loop's bound of 4 follows this array.
    const float pitches[] = {520, 600, 440, 560};
    std::string items =
        "  <Item>\n    <Name>pers_dialog_active</Name>\n    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n"
        "  <Item>\n    <Name>owl_rustle</Name>\n    <Value>Data/Sounds/click.wav</Value>\n  </Item>\n";
    // Each voice is written before its entry is collected, and the settings are changed after the
    // loop. A failed write therefore never leaves an entry without its file.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "owl_voice_" + std::to_string(i + 1);
        const std::vector<uint8_t> wav = demo::MonoWav(Hoot(pitches[i]), kVoiceRate);
        if (!demo::WriteBytes(root / ("Data/Sounds/" + name + ".wav"), wav.data(), wav.size())) return false;
        items += "  <Item>\n    <Name>" + name + "</Name>\n    <Value>Data/Sounds/" + name + ".wav</Value>\n  </Item>\n";
    }
    return demo::InsertAfterFirst(root / "Data/Scripts/Sounds/SettingsSounds.xml", "<Settings>\n", items);
}

// The emitter is written before the list entry that points to it. The name owl_sparkle is shared
// by the emitter, this entry and the image in kPortrait.
DEMO_STEP(particles_garden_owl) {
    return demo::WriteText(root / "Data/Particles/owl_sparkle.xml", kSparkleEmitter) &&
           demo::InsertBeforeLast(root / "Data/Scripts/Particles/magic.xml", "  </array>\n",
                                  "    <particle>\n      <name>owl_sparkle</name>\n"
                                  "      <dir>Data/Particles/owl_sparkle.xml</dir>\n      <loop>1</loop>\n"
                                  "      <type>4</type>\n    </particle>\n");
}

DEMO_STEP(game_params_garden_owl) {
    // The conversation's skip button comes after two seconds.
    return demo::InsertBeforeLast(root / "Data/Game_Param.xml", "</Game_Params>", "  <delay_skip>2</delay_skip>\n");
}
