// The demo's layouts as a player reads them: a button's text is its token's localised text, and a
// token the localisation lacks is drawn as it stands. Such a token must then read as words (no
// underscore, no capital joined to the word before it), else the player reads the data's name
// ("MainMenu") where a label ("Main menu") belongs.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ButtonTextsFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A name of the data rather than words: an underscore, or a lower-case letter followed by a capital.
bool ReadsAsADataName(const std::string& token) {
    if (token.find('_') != std::string::npos) return true;
    for (size_t i = 1; i < token.size(); ++i)
        if (std::islower(static_cast<unsigned char>(token[i - 1])) && std::isupper(static_cast<unsigned char>(token[i])))
            return true;
    return false;
}

}  // namespace

TEST(DemoButtonTexts, EveryButtonTokenWithoutALocalisedTextReadsAsWords) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr) << "CORVANE_BINARY_DIR is not set";
    const fs::path game = fs::path(binaryDir) / "demo/game";
    std::set<std::string> localised;
    const std::string localisation = ButtonTextsFile(game / "Data/Scripts/System/Localization.xml");
    ASSERT_FALSE(localisation.empty());
    const std::regex tokenElement("<Token>([^<]*)</Token>");
    for (std::sregex_iterator at(localisation.begin(), localisation.end(), tokenElement), end; at != end; ++at)
        localised.insert((*at)[1]);

    const std::regex buttonText("<btn_text token=\"([^\"]*)\"");
    std::vector<std::string> raw;
    int buttons = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game / "Data/Gui")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        const std::string layout = ButtonTextsFile(entry.path());
        for (std::sregex_iterator at(layout.begin(), layout.end(), buttonText), end; at != end; ++at) {
            ++buttons;
            const std::string token = (*at)[1];
            if (!token.empty() && !localised.count(token) && ReadsAsADataName(token))
                raw.push_back(fs::relative(entry.path(), game).string() + ": \"" + token + "\"");
        }
    }
    ASSERT_GT(buttons, 0) << "the layouts give their buttons' texts";
    std::string listed;
    for (const std::string& line : raw) listed += "  " + line + "\n";
    EXPECT_TRUE(raw.empty()) << "buttons that show the data's name:\n" << listed;
}
