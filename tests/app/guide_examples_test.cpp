// The data author's guide walks through the starter game: every example in docs/making-a-game.md
// that is not a shell command or a log line sits under a line naming the starter's file it shows,
// and is that whole file as it stands in examples/starter. The demo's tour names the tests that
// show what it says, and its pictures: each of them is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string GuideFileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct GuideQuote {
    int line = 0;        // of the opening fence
    std::string source;  // the starter's file named above it; empty when none is
    std::string language;
    std::string text;
};

// The fenced blocks of a Markdown text, each with the "<!-- from the starter: PATH -->" line right
// above its fence.
std::vector<GuideQuote> GuideQuotes(const std::string& markdown) {
    const std::string marker = "<!-- from the starter: ";
    std::vector<GuideQuote> quotes;
    std::istringstream lines(markdown);
    std::string line, previous;
    GuideQuote* open = nullptr;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.rfind("```", 0) == 0) {
            if (open) {
                open = nullptr;
            } else {
                GuideQuote quote{number, "", line.substr(3), ""};
                if (previous.rfind(marker, 0) == 0 && previous.size() > marker.size() + 4)
                    quote.source = previous.substr(marker.size(), previous.size() - marker.size() - 4);
                quotes.push_back(quote);
                open = &quotes.back();
            }
        } else if (open) {
            open->text += line + "\n";
        }
        previous = line;
    }
    return quotes;
}

TEST(GuideExamples, EveryExampleIsAWholeFileOfTheStarterGame) {
    const fs::path source = std::getenv("CORVANE_SOURCE_DIR");
    const fs::path starter = source / "examples/starter";
    const std::vector<GuideQuote> quotes = GuideQuotes(GuideFileText(source / "docs/making-a-game.md"));
    std::vector<fs::path> shown;
    for (const GuideQuote& quote : quotes) {
        if (quote.language == "sh" || quote.language == "text") continue;
        ASSERT_FALSE(quote.source.empty()) << "docs/making-a-game.md:" << quote.line
                                           << ": an example without the starter's file it shows";
        const fs::path file = starter / quote.source;
        ASSERT_TRUE(fs::is_regular_file(file)) << "docs/making-a-game.md:" << quote.line << ": " << file;
        EXPECT_EQ(quote.text, GuideFileText(file))
            << "docs/making-a-game.md:" << quote.line << " is not the whole of " << quote.source;
        shown.push_back(fs::relative(file, starter));
    }
    // Every text file of the starter is walked through; the fonts are the font tool's output.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(starter)) {
        const fs::path file = fs::relative(entry.path(), starter);
        const std::string extension = file.extension().string();
        if (!entry.is_regular_file() || (extension != ".xml" && extension != ".res")) continue;
        if (file.parent_path() == "Data/Fonts") continue;
        EXPECT_NE(std::find(shown.begin(), shown.end(), file), shown.end())
            << file << " of the starter game is not shown in docs/making-a-game.md";
    }
}

TEST(GuideExamples, TheToursTestsAndPicturesExist) {
    const fs::path source = std::getenv("CORVANE_SOURCE_DIR");
    const std::string tour = GuideFileText(source / "docs/demo.md");
    int named = 0;
    const std::regex test("`(demo_[a-z0-9_*]+_test\\.cpp)`"), picture("\\]\\((images/[a-z0-9_]+\\.png)\\)");
    for (std::sregex_iterator it(tour.begin(), tour.end(), test), end; it != end; ++it, ++named) {
        const std::string name = (*it)[1];
        const std::string prefix = name.substr(0, name.find('*'));
        bool found = false;
        for (const fs::directory_entry& entry : fs::directory_iterator(source / "tests/app")) {
            const std::string file = entry.path().filename().string();
            if (name.find('*') == std::string::npos ? file == name
                                                    : file.rfind(prefix, 0) == 0 && file.size() > prefix.size() + 9 &&
                                                          file.compare(file.size() - 9, 9, "_test.cpp") == 0)
                found = true;
        }
        EXPECT_TRUE(found) << "docs/demo.md names " << name << ", which tests/app does not hold";
    }
    EXPECT_GT(named, 10);
    for (std::sregex_iterator it(tour.begin(), tour.end(), picture), end; it != end; ++it)
        EXPECT_TRUE(fs::is_regular_file(source / "docs" / std::string((*it)[1]))) << (*it)[1];
}

}  // namespace
