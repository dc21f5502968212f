/*
 * Loads the particle files of the built demo game and checks them against its list, magic.xml,
 * then runs one effect and looks at what it draws. The fixture finds the game folder through an
 * environment variable and skips the tests when it is absent. File texts are read from that folder
 * and handed to the manager as memory, so the working folder does not matter for them.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/particles/particle_fixture.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and not an error.
std::string ReadDemoFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct DemoParticlesTest : ParticleFixture {
    void SetUp() override {
        const char* dir = std::getenv("CORVANE_DEMO_DIR");
        // The null check has to come first, as a path cannot be made from a null pointer.
        if (!dir || !std::filesystem::exists(std::filesystem::path(dir) / "Data/Scripts/Particles/magic.xml"))
            GTEST_SKIP() << "the demo game is not built";
        demo = dir;
        ParticleFixture::SetUp();
    }
    // Returns the handle of the last emitter in the file. The path is relative to the demo folder
    // and is also the name the manager gets for the file.
    int LoadMaster(const std::string& dir) {
        std::string text = ReadDemoFile(demo / dir);
        return manager->LoadEmittersFromMemory(dir, text.data(), text.size());
    }
    std::filesystem::path demo;
};

TEST_F(DemoParticlesTest, EveryListedParticleLoadsWithItsNameAndTextures) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((demo / "Data/Scripts/Particles/magic.xml").c_str()));
    ASSERT_STREQ(doc.document_element().name(), "magic_particles");
    std::set<std::string> names;
    for (pugi::xml_node p : doc.document_element().child("array").children("particle")) {
        std::string name = p.child("name").text().get();
        int master = LoadMaster(p.child("dir").text().get());
        // A negative handle means that nothing was loaded; stopping here keeps the next lines from
        // using an emitter that is not there.
        ASSERT_GE(master, 0) << name;
        EXPECT_EQ(manager->GetEmitter(master)->Def().name, name) << "the last emitter of a file is its master";
        for (const auto& type : manager->GetEmitter(master)->Def().types)
            EXPECT_TRUE(std::filesystem::exists(demo / kParticleTextureFolder / type->image)) << type->image;
        names.insert(name);
    }
    // Comparing whole sets catches an effect missing from the list as well as one added to it, so
    // a change to the demo's list needs a change here.
    EXPECT_EQ(names, (std::set<std::string>{"sparkle", "001-snow", "find_object", "get_object", "Get_Hint", "owl_sparkle"}));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(std::filesystem::exists(demo / "Data/Scripts/Particles/main.res"));
}

TEST_F(DemoParticlesTest, TheSparkleDrawsAdditiveQuadsAroundItsPlaceAndRepeatsWithTheSameSeed) {
    auto run = [&] {
        // The seed is set before anything is loaded or emitted, so both runs draw the same random
        // numbers from the start.
        manager->SetSeed(42);
        int h = manager->DuplicateEmitter(LoadMaster("Data/Particles/sparkle.xml"));
        MP_Emitter* e = manager->GetEmitter(h);
        e->SetPosition(300, 200);
        e->SetState(MP_STARTED);
        // Ninety frames of a sixtieth of a second are 1.5 s of effect time.
        for (int i = 0; i < 90; ++i) e->Update(1000.0 / 60);
        return Render(h);
    };
    auto a = run(), b = run();
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].call.blend, 0);
        ASSERT_EQ(a[i].vertices.size(), b[i].vertices.size());
        for (size_t k = 0; k < a[i].vertices.size(); ++k) {
            EXPECT_EQ(a[i].vertices[k].x, b[i].vertices[k].x);
            EXPECT_EQ(a[i].vertices[k].col, b[i].vertices[k].col);
            // The bounds are 80 pixels either way from the position set above, (300, 200).
            EXPECT_NEAR(a[i].vertices[k].x, 300, 80);
            EXPECT_NEAR(a[i].vertices[k].y, 200, 80);
        }
    }
}

}  // namespace
