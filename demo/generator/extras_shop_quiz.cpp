// The demo's quiz in the main menu's layer, opened by the shop's "Quiz": a teal plate that asks two
// questions, each with two answers voting for "quiz_result_day" or "quiz_result_night", and then
// shows the result with most votes (a golden plate with its text and "Close"; equal votes go to
// the day, its priority being higher), whose "Close" closes the quiz too. Extends the shop's layout
// and the files of "gui_layouts" and "localization".
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "DemoStep.h"

namespace demo {
// Declared here by hand, so name, namespace and parameter types must match the definition exactly;
// a parameter changed there alone shows up as a link error. The callers below pass extra as ready
// XML lines, indented and ending in a newline, or empty when there is nothing to add.
std::string MenuCloseLookButtonCtrl(int ctrlId, int x, int y, const std::string& token, const std::string& extra,
                                    const std::string& name);  // buttons.cpp
}  // namespace demo

namespace {

// These sizes drive the pictures, the sprites and the plates inside the layouts, but the dialog
// controls further down repeat them as literals (400 by 260, 320 by 150). Change both together.
constexpr int kQuizPlateW = 400, kQuizPlateH = 260;
constexpr int kQuizResultW = 320, kQuizResultH = 150;

// A plate of one colour with a lighter edge.
bool WriteQuizPlate(const std::filesystem::path& path, int w, int h, const unsigned char (&inner)[3]) {
    // Tightly packed RGBA rows. The cast makes the product size_t from its first factor on: 400 *
    // 260 * 4 gives 416000 bytes.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The rim is 4 pixels wide on each side: at w = 400 it covers x 0 to 3 and 396 to 399.
            const bool edge = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            for (int k = 0; k < 3; ++k) p[k] = edge ? 230 : inner[k];
            p[3] = 255;
        }
    // The PNG writer does not create folders, so they have to exist first. This overload throws on
    // a file system error, whereas a failed PNG write returns 0 and becomes false.
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// One centred line of text, always 28 high. An empty token leaves out the default_text element
// altogether. Name and token go into the XML unescaped, so neither may contain "&" or "<".
std::string QuizText(const std::string& name, int id, int x, int y, int w, const std::string& token) {
    return "    <ctrl>\n      <class_name>CText</class_name>\n      <type>Text</type>\n      <name>" + name +
           "</name>\n      <id>" + std::to_string(id) + "</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n      <size x=\"" +
           std::to_string(w) + "\" y=\"28\"/>\n      <font_name>system</font_name>\n" +
           (token.empty() ? "" : "      <default_text>" + token + "</default_text>\n") + "      <align>2</align>\n    </ctrl>\n";
}

// The sprite name serves twice: it must be one that Quiz.res defines, and with "_back" added it
// names the control. The plate takes id 1, so the other controls of both layouts start at 2.
std::string QuizPlate(const std::string& sprite, int w, int h) {
    return "    <ctrl>\n      <type>BackGround</type>\n      <name>" + sprite + "_back</name>\n      <id>1</id>\n"
           "      <pos x=\"0\" y=\"0\"/>\n      <size x=\"" + std::to_string(w) + "\" y=\"" + std::to_string(h) +
           "\"/>\n      <sprites><spt>" + sprite + "</spt></sprites>\n    </ctrl>\n";
}

std::string QuizLayout() {
    // The names quiz_question, quiz_answer_1 and quiz_answer_2 are the ones quiz.xml lists under
    // its controls, so a rename has to be made in both. The tokens set here are those of the first
    // question there.
    return "<gui name=\"extras_quiz\">\n  <Resources>Data/Gui/Extras/Quiz.res</Resources>\n  <ctrls>\n" +
           QuizPlate("spt_quiz_plate", kQuizPlateW, kQuizPlateH) + QuizText("quiz_title", 2, 0, 12, kQuizPlateW, "QuizTitle") +
           QuizText("quiz_question", 5, 0, 70, kQuizPlateW, "QuizAskTime") +
           demo::MenuCloseLookButtonCtrl(3, 80, 140, "QuizMorning", "", "quiz_answer_1") +
           demo::MenuCloseLookButtonCtrl(4, 224, 140, "QuizEvening", "", "quiz_answer_2") + "  </ctrls>\n</gui>\n";
}

// Uses ids 1 and 3 and leaves 2 for the "Close" button, which the step inserts afterwards because
// it differs for each result.
std::string QuizResultLayout(const std::string& token) {
    return "<gui name=\"extras_quiz_result\">\n  <Resources>Data/Gui/Extras/Quiz.res</Resources>\n  <ctrls>\n" +
           QuizPlate("spt_quiz_result_plate", kQuizResultW, kQuizResultH) + QuizText("quiz_result_text", 3, 0, 40, kQuizResultW, token) +
           "  </ctrls>\n</gui>\n";
}

// Each result attribute must equal a dialog name in the results list, and that name a dialog added
// to the main menu's layout. With two questions a tie is a normal outcome: Morning and then Moon
// is one vote each, and only the day carries a priority to decide it.
const char* const kQuizFile =
    "<quiz>\n  <controls><text>quiz_question</text><answers><answer>quiz_answer_1</answer>"
    "<answer>quiz_answer_2</answer></answers></controls>\n"
    "  <question><text>QuizAskTime</text><answers><answer result=\"quiz_result_day\">QuizMorning</answer>"
    "<answer result=\"quiz_result_night\">QuizEvening</answer></answers></question>\n"
    "  <question><text>QuizAskSky</text><answers><answer result=\"quiz_result_day\">QuizSun</answer>"
    "<answer result=\"quiz_result_night\">QuizMoon</answer></answers></question>\n"
    "  <results><result dialog=\"quiz_result_day\" priority=\"1\"/><result dialog=\"quiz_result_night\"/></results>\n"
    "</quiz>\n";

// The dialog's name is what the votes in quiz.xml and the "Close" button's close_dialog_by_click
// refer to. It spans x 352 to 672 and y 250 to 400, wholly within the quiz's own 312 to 712 by 200
// to 460. The x centres it on a width of 1024: (1024 - 320) / 2 = 352.
std::string QuizResultDialog(const std::string& name, const std::string& file) {
    return "    <ctrl>\n      <class_name>CXDialog</class_name>\n      <type>Dialog</type>\n      <name>" + name +
           "</name>\n      <pos x=\"352\" y=\"250\"/>\n      <size x=\"320\" y=\"150\"/>\n      <visible>0</visible>\n"
           "      <ext_path>Data/Gui/Extras/" + file + "</ext_path>\n    </ctrl>\n";
}

// The shop's button opens this dialog by the name quiz_dialog. Both paths must stay the ones the
// first step writes to.
const char* const kQuizDialog =
    "    <ctrl>\n      <class_name>Quiz</class_name>\n      <type>Dialog</type>\n      <name>quiz_dialog</name>\n"
    "      <pos x=\"312\" y=\"200\"/>\n      <size x=\"400\" y=\"260\"/>\n      <visible>0</visible>\n"
    "      <data_file>Data/Scripts/Extra/quiz.xml</data_file>\n"
    "      <ext_path>Data/Gui/Extras/Quiz.xml</ext_path>\n    </ctrl>\n";

}  // namespace

DEMO_STEP(extras_shop_quiz) {
    const std::filesystem::path gui = root / "Data/Gui/Extras";
    const unsigned char teal[3] = {30, 110, 110}, gold[3] = {190, 150, 40};
    // Each sprite takes its size from the same constants as its PNG, so the two cannot drift
    // apart.
    const std::string res = "; The quiz: its plates, with the menu's buttons and fonts.\nInclude \"Data/Gui/Authorize/Authorize.res\"\n" +
                            demo::SpriteScript("spt_quiz_plate", "Data/Gui/Extras/quiz_plate.png", kQuizPlateW, kQuizPlateH) +
                            demo::SpriteScript("spt_quiz_result_plate", "Data/Gui/Extras/quiz_result_plate.png", kQuizResultW,
                                               kQuizResultH);
    const std::string closeDay =
        demo::MenuCloseLookButtonCtrl(2, 112, 100, "ExtraClose", "      <close_dialog_by_click>quiz_result_day</close_dialog_by_click>\n",
                                      "quiz_day_close");
    const std::string closeNight = demo::MenuCloseLookButtonCtrl(
        2, 112, 100, "ExtraClose", "      <close_dialog_by_click>quiz_result_night</close_dialog_by_click>\n", "quiz_night_close");
    std::string day = QuizResultLayout("QuizDay"), night = QuizResultLayout("QuizNight");
    // The search text must match the layout's closing line, its two leading spaces included. If it
    // were not found, rfind would give npos and insert would throw std::out_of_range.
    day.insert(day.rfind("  </ctrls>"), closeDay);
    night.insert(night.rfind("  </ctrls>"), closeNight);
    const std::string quizButton = demo::MenuCloseLookButtonCtrl(
        8, 152, 160, "QuizButton", "      <open_dialog_by_click>quiz_dialog</open_dialog_by_click>\n", "shop_quiz");
    // The chain stops at the first failure, leaving the files already written in place. Shop.xml
    // is changed last, so its button appears only once everything it leads to has been written.
    // That file is extended here, not created, so the step that writes it has to run earlier.
    return WriteQuizPlate(gui / "quiz_plate.png", kQuizPlateW, kQuizPlateH, teal) &&
           WriteQuizPlate(gui / "quiz_result_plate.png", kQuizResultW, kQuizResultH, gold) &&
           demo::WriteText(gui / "Quiz.res", res) && demo::WriteText(gui / "Quiz.xml", QuizLayout()) &&
           demo::WriteText(gui / "QuizDay.xml", day) && demo::WriteText(gui / "QuizNight.xml", night) &&
           demo::WriteText(root / "Data/Scripts/Extra/quiz.xml", kQuizFile) &&
           demo::InsertBeforeLast(gui / "Shop.xml", "  </ctrls>", quizButton);
}

DEMO_STEP(gui_layouts_extras_shop_quiz) {
    return demo::InsertBeforeLast(root / "Data/Gui/Authorize/AuthorizeInterface.xml", "  </ctrls>",
                                  std::string(kQuizDialog) + QuizResultDialog("quiz_result_day", "QuizDay.xml") +
                                      QuizResultDialog("quiz_result_night", "QuizNight.xml"));
}

DEMO_STEP(localization_extras_shop_quiz) {
    // Pairs of token and text. A new question or answer in quiz.xml needs its token here as well.
    // "QuizButton" and "QuizTitle" share a text but stay separate, so either can be reworded
    // alone.
    const char* texts[][2] = {{"QuizButton", "Quiz"},
                              {"QuizTitle", "Quiz"},
                              {"QuizAskTime", "When do you like the garden best?"},
                              {"QuizMorning", "Morning"},
                              {"QuizEvening", "Evening"},
                              {"QuizAskSky", "Which light do you follow?"},
                              {"QuizSun", "Sun"},
                              {"QuizMoon", "Moon"},
                              {"QuizDay", "You are a day gardener."},
                              {"QuizNight", "You are a night gardener."}};
    std::string elements;
    for (const auto& text : texts)
        elements += std::string("\t<Element>\n\t\t<Token>") + text[0] + "</Token>\n\t\t<Text>" + text[1] + "</Text>\n\t</Element>\n";
    // The texts are not escaped on the way in, so a "&" or "<" in one has to be written as an XML
    // entity.
    return demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>", elements);
}
