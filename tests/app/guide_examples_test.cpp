// The data author's guide quotes the generated demo: every example in docs/making-a-game.md that is
// not a shell command sits under a line naming the demo file it comes from, and that file, as the
// generator writes it, holds the quote (whitespace between elements and indentation aside; a line
// "..." stands for lines left out, so the pieces around it must appear in that order). The demo's
// tour names the tests that show what it says, and its pictures: each of them is there.
#include <gtest/gtest.h>

#include <cctype>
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

// Runs of whitespace become one space, and whitespace between two tags ("> <") goes.
std::string GuideNormalized(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        if (space && !out.empty() && !(out.back() == '>' && c == '<')) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Whether `file` holds the quote's pieces (split at its "..." lines) in order.
bool HoldsQuote(const std::string& file, const std::string& quote) {
    const std::string text = GuideNormalized(file);
    std::vector<std::string> pieces(1);
    std::istringstream lines(quote);
    for (std::string line; std::getline(lines, line);) {
        if (GuideNormalized(line) == "...") {
            pieces.emplace_back();
            continue;
        }
        pieces.back() += line + "\n";
    }
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::string wanted = GuideNormalized(piece);
        if (wanted.empty()) continue;
        const std::size_t found = text.find(wanted, at);
        if (found == std::string::npos) return false;
        at = found + wanted.size();
    }
    return true;
}

struct GuideQuote {
    int line = 0;        // of the opening fence
    std::string source;  // the demo file named above it; empty when none is
    std::string language;
    std::string text;
};

// The fenced blocks of a Markdown text, each with the "<!-- from the demo: PATH -->" line right
// above its fence.
std::vector<GuideQuote> GuideQuotes(const std::string& markdown) {
    const std::string marker = "<!-- from the demo: ";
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

TEST(GuideExamples, QuotesMatchPiecesInOrderWhateverTheLayout) {
    const std::string file = "<A>\n\t<b>1</b>\n\t<c x=\"2\"/>\n\t<d>three  words</d>\n</A>\n";
    struct Case {
        const char* quote;
        bool held;
    };
    const Case cases[] = {
        {"<b>1</b><c x=\"2\"/>", true},
        {"  <A>\n<b>1</b>\n...\n<d>three words</d>\n</A>", true},
        {"<d>three words</d>\n...\n<b>1</b>", false},  // pieces out of order
        {"<b>2</b>", false},
        {"<d>threewords</d>", false},  // a space inside a text stays
        {"<c x=\"2\" />", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HoldsQuote(file, c.quote), c.held) << c.quote;
}

TEST(GuideExamples, EveryExampleIsWhatTheDemoGeneratorWrites) {
    const fs::path source = std::getenv("CORVANE_SOURCE_DIR");
    const fs::path demo = std::getenv("CORVANE_DEMO_DIR");
    const std::vector<GuideQuote> quotes = GuideQuotes(GuideFileText(source / "docs/making-a-game.md"));
    int checked = 0;
    for (const GuideQuote& quote : quotes) {
        if (quote.language == "sh") continue;
        ASSERT_FALSE(quote.source.empty()) << "docs/making-a-game.md:" << quote.line
                                           << ": an example without the demo file it quotes";
        const fs::path file = demo / quote.source;
        ASSERT_TRUE(fs::is_regular_file(file)) << "docs/making-a-game.md:" << quote.line << ": " << file;
        EXPECT_TRUE(HoldsQuote(GuideFileText(file), quote.text))
            << "docs/making-a-game.md:" << quote.line << " no longer matches " << quote.source << ":\n"
            << quote.text;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no example found: the guide's marker lines changed?";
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
