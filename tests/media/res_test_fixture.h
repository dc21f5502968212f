// A small world for resource tests: a fresh folder as the current directory, the engine reading
// files through a virtual file system, its log in a file, and writers for fixture files.
#pragma once
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <unistd.h>
#include <initializer_list>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/GameLog.h"
#include "engine/files/Vfs.h"
#include "engine/gfx/Renderer.h"
#include "engine/system/Engine_Impl.h"

namespace restest {

inline CVfs*& Vfs() {
    static CVfs* vfs = nullptr;
    return vfs;
}

inline void* LoadThroughVfs(const char* name, uint32_t* size) {
    int32_t loaded = 0;
    char* buffer = Vfs() ? Vfs()->LoadFile(name, &loaded) : nullptr;
    if (size) *size = buffer ? uint32_t(loaded) : 0;
    return buffer;
}

inline void FreeThroughVfs(void* buffer) {
    char* data = static_cast<char*>(buffer);
    if (Vfs()) Vfs()->FreeFile(&data);
}

}  // namespace restest

struct ResFixture : ::testing::Test {
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(::testing::TempDir()) / ("res_" + std::to_string(::getpid()) + "_" + std::string(info->test_suite_name()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        oldCwd = fs::current_path();
        fs::current_path(root);
        engine = Engine_Impl::Instance();
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->GfxRenderer()->Init(800, 600));
        restest::Vfs() = new CVfs();
        engine->System_SetStateLoadFunc(restest::LoadThroughVfs);
        engine->System_SetStateFreeFunc(restest::FreeThroughVfs);
        logPath = (root / "engine.log").string();
        engine->System_SetStateString(StateLogFile, logPath.c_str());
        gameLogPath = (root / "LogGame.txt").string();
        GetGameLog().SetPath(gameLogPath);  // also forgets what earlier tests reported
    }
    void TearDown() override {
        GetGameLog().SetPath({});
        engine->System_SetStateString(StateLogFile, nullptr);
        engine->System_SetStateLoadFunc(nullptr);
        engine->System_SetStateFreeFunc(nullptr);
        delete restest::Vfs();
        restest::Vfs() = nullptr;
        engine->Release();
        std::filesystem::current_path(oldCwd);
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path p = root / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A list font where every printable ASCII glyph is 8x10 and advances 10 (a space advances 5
    // when `withSpace`), on a 32x16 page "fonts/page.png"; written to each of `paths`.
    void WriteEvenFont(std::initializer_list<std::string> paths, bool withSpace = false) {
        WritePng("fonts/page.png", 32, 16);
        std::ostringstream xml;
        xml << "<font><common lineHeight=\"20\" base=\"16\"/><pages><page id=\"0\" file=\"fonts/page.png\"/></pages><chars>";
        if (withSpace) xml << "<char id=\"32\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xadvance=\"5\" page=\"0\"/>";
        for (int c = 33; c < 127; ++c)
            xml << "<char id=\"" << c << "\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xadvance=\"10\" page=\"0\"/>";
        xml << "</chars></font>";
        for (const std::string& path : paths) Write(path, xml.str());
    }
    // A w x h PNG of one colour (RGBA bytes).
    void WritePng(const std::string& path, int w, int h, uint32_t rgba = 0xFFFFFFFF) {
        std::filesystem::path p = root / path;
        std::filesystem::create_directories(p.parent_path());
        std::vector<uint32_t> px(size_t(w * h), rgba);
        ASSERT_TRUE(stbi_write_png(p.string().c_str(), w, h, 4, px.data(), w * 4));
    }
    // The engine log's lines since the last call.
    std::vector<std::string> TakeLog() {
        std::ifstream in(logPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        engine->System_SetStateString(StateLogFile, logPath.c_str());  // truncates
        return lines;
    }

    // The game log's messages (without their time stamps) since the last call.
    std::vector<std::string> TakeGameLog() {
        std::vector<std::string> lines;
        {
            std::ifstream in(gameLogPath);
            for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
        }
        std::filesystem::remove(gameLogPath);
        return lines;
    }

    std::filesystem::path root, oldCwd;
    std::string logPath, gameLogPath;
    Engine_Impl* engine = nullptr;
};
