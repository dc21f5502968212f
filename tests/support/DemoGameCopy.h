// A copy of the generated demo game folder that a test changes to use a feature the demo leaves
// out, made under the test's player data and removed with the object. Header only.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class DemoGameCopy {
public:
    // A fresh copy in `folder` (removed first when it is there).
    explicit DemoGameCopy(const std::filesystem::path& folder) : folder_(folder) {
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        if (!binaryDir) {
            ADD_FAILURE() << "CORVANE_BINARY_DIR is not set";
            return;
        }
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_.parent_path());
        std::filesystem::copy(std::filesystem::path(binaryDir) / "demo/game", folder_,
                              std::filesystem::copy_options::recursive);
    }
    ~DemoGameCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    DemoGameCopy(const DemoGameCopy&) = delete;
    DemoGameCopy& operator=(const DemoGameCopy&) = delete;

    // The first `from` of the file (a path inside the game folder) becomes `to`; a text the file
    // lacks fails the test.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        const std::filesystem::path path = folder_ / file;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << "\"" << from << "\" in " << file;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // The program's arguments that run it on the copy.
    std::vector<std::string> GameDirArgs() const { return {"--game-dir", folder_.string()}; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};
