// The game log: the exact stamp of each line, appending, and a log that cannot be opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/GameLog.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameLogLine, StampHasNoLeadingZeros) {
    const struct {
        LogTime t;
        const char* line;
    } cases[] = {
        {{5, 3, 2024, 7, 4, 9, 12}, "5.3.2024 7:4:9.12:\tmsg\n"},
        {{31, 12, 1999, 23, 59, 59, 999}, "31.12.1999 23:59:59.999:\tmsg\n"},
        {{1, 1, 2000, 0, 0, 0, 0}, "1.1.2000 0:0:0.0:\tmsg\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameLog::FormatLine(c.t, "msg"), c.line);
}

TEST(GameLog, AppendsOneStampedLinePerEntry) {
    char pattern[] = "/tmp/corvane-gamelog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path root = pattern;
    int tick = 0;
    GameLog log((root / "LogGame.txt").string(), [&tick] {
        LogTime t{16, 12, 2026, 4, 5, 6, 0};
        t.millisecond = tick++;
        return t;
    });
    log.Write("object %s has %d problems", "Door", 2);
    log.Write("%s", "");
    log.WriteRaw("raw text");
    EXPECT_EQ(ReadAll(root / "LogGame.txt"),
              "16.12.2026 4:5:6.0:\tobject Door has 2 problems\n16.12.2026 4:5:6.1:\t\nraw text");

    // A message longer than any fixed buffer arrives whole.
    std::string longText(5000, 'x');
    log.SetPath((root / "long.txt").string());
    log.Write("%s", longText.c_str());
    EXPECT_EQ(ReadAll(root / "long.txt"), "16.12.2026 4:5:6.2:\t" + longText + "\n");

    // A log whose folder does not exist writes nothing and does not fail.
    log.SetPath((root / "missing/LogGame.txt").string());
    log.Write("lost");
    EXPECT_FALSE(fs::exists(root / "missing"));
    fs::remove_all(root);
}

TEST(GameLog, ProgramLogLivesInTheLogsFolder) {
    std::string path = GetGameLog().Path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).filename(), "LogGame.txt");
    EXPECT_EQ(fs::path(path).parent_path().filename(), "corvane");
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        EXPECT_EQ(path, std::string(state) + "/corvane/LogGame.txt");
    }
    auto before = fs::exists(path) ? fs::file_size(path) : 0;
    LogGame("entry %d", 42);
    std::string text = ReadAll(path);
    ASSERT_GT(text.size(), before);
    EXPECT_EQ(text.substr(text.size() - 10), "\tentry 42\n");
}

}  // namespace
