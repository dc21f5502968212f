// The demo menu's text controls as the program reads them: the title that types itself in when
// shown, the paragraph with its golden run and forced break, and the name field taking letters
// only, at most twelve.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/resources/BitmapFont.h"
#include "engine/text/Localization.h"
#include "gui/EditField.h"
#include "gui/TextBox.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using TextDemoLayout = GuiFixture;

TEST_F(TextDemoLayout, TitleParagraphAndNameFieldReadFromTheMenuLayout) {
    const char* demo = std::getenv("CORVANE_DEMO_DIR");
    if (!demo || !std::filesystem::exists(std::filesystem::path(demo) / "Data/Gui/Authorize/TextDemo.res"))
        GTEST_SKIP() << "no demo game";
    std::filesystem::current_path(demo);
    std::ifstream in("Data/Scripts/System/Localization.xml", std::ios::binary);
    const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GetLocalization().LoadFromMemory(words.data(), words.size(), "demo");
    FontList::Create();
    TakeLog();
    CGuiManager& m = GetGuiManager();
    m.ResetControlMaker();
    m.LoadInterface(1);

    auto* title = dynamic_cast<CText*>(m.GetDialog(1, "text_demo_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), L"Words in the interface");
    EXPECT_EQ(title->GetActiveListFont(), GetFont("main"));
    EXPECT_FALSE(title->effectRunning);
    title->SetVisible(true);  // as the scene shows it
    EXPECT_TRUE(title->effectRunning);

    auto* paragraph = dynamic_cast<CTextBox*>(m.GetDialog(1, "text_demo_paragraph"));
    ASSERT_NE(paragraph, nullptr);
    ASSERT_GE(paragraph->GetLineCount(), 3);
    EXPECT_EQ(paragraph->GetLine(paragraph->GetLineCount() - 1)->GetText(), L"A forced break starts this line.");
    int golden = 0;
    for (int i = 0; i < paragraph->GetLineCount(); ++i)
        for (uint32_t c : paragraph->GetLine(i)->Colours()) golden += c == 0xFFFFD040u;
    EXPECT_GE(golden, 9) << "the nine letters of \"golden run\"";
    EXPECT_LE(golden, 10) << "and at most the space between them";

    auto* name = dynamic_cast<CEditField*>(m.GetDialog(1, "text_demo_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), L"Player");
    name->BeginEdit();
    for (char c : std::string("x1y Z_abcdefgh")) name->OnChar(c);
    EXPECT_EQ(name->GetText(), L"PlayerxyZabc");
    name->OnChar(13);
    EXPECT_FALSE(name->IsEditing());
    // Other menu controls name "[ENGFONT]" fonts of the main resource script, which this test
    // does not load; only their lines may appear.
    std::vector<std::string> lines = TakeLog();
    std::erase_if(lines, [](const std::string& line) { return line.find("fnt_") != std::string::npos; });
    EXPECT_EQ(lines, std::vector<std::string>{});
    m.ResetLayout();
    FontList::Destroy();
    GetLocalization().Load(nullptr, nullptr);  // an empty table, as before any was read
}

}  // namespace
