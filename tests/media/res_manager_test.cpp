// The ResourceManager: creation on first request, Purge and Free, undeclared files, sprite set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/gfx/Animation.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/StringTable.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SoundFixtures.h"

namespace {

// Each test starts from one 32 x 16 picture and this script. Group 1 holds tex and spr, group 2
// holds direct and lost, and the rest name no group, so a test can purge or precache one group and
// see that the others stay as they were. The picture of lost is never written.
struct Manager : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        WritePng("Textures/t.png", 32, 16);
        Write("m.res",
              "Texture tex { filename = \"Textures/t.png\" resgroup = 1 }\n"
              "Sprite spr { texture = tex rect = 2, 4, 10, 8 hotspot = 5, 4 color = 80112233 zorder = 0.25\n"
              "             blendmode = COLORADD flip = true, false resgroup = 1 }\n"
              "Sprite direct { texture = \"Textures/t.png\" rect = 0, 0, 4, 4 resgroup = 2 }\n"
              "Sprite lost { texture = \"Textures/none.png\" rect = 0, 0, 4, 4 resgroup = 2 }\n"
              "Animation anim { texture = tex rect = 0, 0, 8, 8 frames = 4 fps = 10 mode = NOLOOP }\n"
              "Distortion mesh { texture = tex rect = 0, 0, 32, 16 mesh = 3, 2 color = FF00FF00 }\n"
              "Target rt { size = 64, 32 }\n"
              "Resource raw { filename = \"Textures/t.png\" }\n"
              "Particle sparks { filename = \"sparks.xml\" sprite = spr }\n");
    }
};

TEST_F(Manager, GettersCreateOnFirstUseAndPurgeMakesThemCreateAgain) {
    ResourceManager rm("m.res");
    Sprite* s = rm.GetSprite("spr");
    ASSERT_NE(s, nullptr);
    // The second request returns the object made by the first, so callers asking for one name
    // share one sprite.
    EXPECT_EQ(rm.GetSprite("spr"), s);
    HTEXTURE tex = rm.GetTexture("tex");
    ASSERT_NE(tex, nullptr);
    // The sprite's texture goes through the same declaration as a direct request, so both end up
    // with one handle.
    EXPECT_EQ(s->GetTexture(), tex);
    EXPECT_EQ(s->GetWidth(), 10);
    EXPECT_EQ(s->GetColor(3), 0x80112233u);
    EXPECT_EQ(s->GetZ(2), 0.25f);
    // COLORADD sets its bit on top of the default mode and does not replace it, so the alpha blend
    // bit survives.
    EXPECT_EQ(s->GetBlendMode(), BLEND_COLORADD | BLEND_ALPHABLEND);  // from the default 2
    EXPECT_EQ(s->hotX, 5);
    EXPECT_TRUE(s->flipX);
    EXPECT_FALSE(s->flipY);

    // The descriptor outlives the object it describes: Purge empties its handle but keeps the
    // declaration, which is why d can be read across the purges.
    ResDesc* d = rm.FindResource(RES_SPRITE, "spr");
    rm.Purge(2);  // another group: untouched
    EXPECT_EQ(d->handle, s);
    // From here on s is stale. The test looks only at the descriptor and at the sprite made anew.
    rm.Purge(1);
    EXPECT_EQ(d->handle, nullptr);
    // An RTexture keeps its picture in its own texture field, hence the cast.
    EXPECT_EQ(static_cast<RTexture*>(rm.FindResource(RES_TEXTURE, "tex"))->texture, nullptr);
    Sprite* again = rm.GetSprite("spr");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(d->handle, again);
    EXPECT_NE(again->GetTexture(), nullptr);
    // Group 0 stands for every group: spr is in group 1 and is emptied all the same.
    rm.Purge(0);
    for (int kind = 0; kind < RES_KIND_COUNT; ++kind)
        for (auto& [name, desc] : *rm.GetKindMap(kind)) EXPECT_EQ(desc->handle, nullptr) << name;
}

TEST_F(Manager, EveryKindIsMadeFromItsDeclaration) {
    ResourceManager rm("m.res");
    Animation* a = rm.GetAnimation("anim");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetFrames(), 4);
    // "mode = NOLOOP": played forward, it stops on its last frame.
    a->Play();
    // At 10 fps each update lasts one frame. Ten of them run well past the four frames, so a
    // looping animation would have wrapped round and still be playing.
    for (int i = 0; i < 10; ++i) a->Update(0.1f);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(a->GetFrame(), 3);
    DistortionMesh* m = rm.GetDistortionMesh("mesh");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetCols(), 3);
    EXPECT_EQ(m->GetColor(1, 1), 0xFF00FF00u);
    EXPECT_EQ(m->GetTexture(), rm.GetTexture("tex"));
    EXPECT_NE(rm.GetTarget("rt"), nullptr);
    // The mesh would have 10,000,000,000 nodes, more than a 32-bit count can hold. The target is
    // refused although only one of its sides is large.
    Write("big.res", "Distortion huge { mesh = 100000, 100000 }\nTarget wide { size = 100000, 4 }");
    ResourceManager big("big.res");
    // Taking the log empties it, so front() below is the first line written by the getters and not
    // by the parse.
    TakeLog();
    EXPECT_EQ(big.GetDistortionMesh("huge"), nullptr);
    EXPECT_EQ(big.GetTarget("wide"), nullptr);
    EXPECT_EQ(TakeLog().front(), "Distortion huge: a mesh of 100000 x 100000 nodes is too large.");
    // The limit holds for each side, not for the number of nodes: 1024 x 1024 is 1,048,576 nodes
    // and is made, while 1025 x 2 is only 2,050 and is refused.
    Write("edge.res", "Distortion most { mesh = 1024, 1024 }\nDistortion wider { mesh = 1025, 2 }\n"
                      "Distortion taller { mesh = 2, 1025 }");
    ResourceManager edge("edge.res");
    TakeLog();
    DistortionMesh* most = edge.GetDistortionMesh("most");
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(most->GetCols(), 1024);
    EXPECT_EQ(edge.GetDistortionMesh("wider"), nullptr);
    EXPECT_EQ(edge.GetDistortionMesh("taller"), nullptr);
    // Comparing the whole log also shows that the mesh at the limit was made without a message.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Distortion wider: a mesh of 1025 x 2 nodes is too large.",
                                                   "Distortion taller: a mesh of 2 x 1025 nodes is too large."}));
    EXPECT_NE(rm.GetResource("raw"), nullptr);
    EXPECT_EQ(rm.GetParticleSystem("sparks"), nullptr);  // no particle layer registered
    Sprite* lost = rm.GetSprite("lost");  // a missing texture file still gives a sprite
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetTexture(), nullptr);
    EXPECT_EQ(rm.GetSprite("nothing"), nullptr);
    EXPECT_EQ(rm.FindResource(RES_SPRITE, "nothing"), nullptr);
    EXPECT_TRUE(rm.Precache(2));  // "lost" has no texture but is still a sprite
    // Clears what the getters above have made, so a handle found after the next Precache comes
    // from that walk alone.
    rm.Purge(0);
    EXPECT_FALSE(rm.Precache(0));  // the particle fails; what comes after it in the walk is not made
    // The order of the walk decides what exists after a failure: spr and tex come before the
    // particle, mesh after it. A change of that order changes these three checks.
    EXPECT_NE(rm.FindResource(RES_SPRITE, "spr")->handle, nullptr);
    EXPECT_NE(static_cast<RTexture*>(rm.FindResource(RES_TEXTURE, "tex"))->texture, nullptr);
    EXPECT_EQ(rm.FindResource(RES_DISTORT, "mesh")->handle, nullptr);
}

TEST_F(Manager, UndeclaredFilesAreRegisteredOnlyWhenTheyLoad) {
    ResourceManager rm("m.res");
    // The script uses this file under the names tex and raw, but lookups go by resource name, so
    // the path itself is undeclared. The getter loads it as a file and registers it under its path
    // with the given group.
    HTEXTURE t = rm.GetTexture("Textures/t.png", 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(rm.GetTexture("Textures/t.png"), t);
    auto* d = static_cast<RTexture*>(rm.FindResource(RES_TEXTURE, "Textures/t.png"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->resgroup, 5);
    EXPECT_EQ(rm.GetTexture("Textures/none.png"), nullptr);
    // A failed load leaves no descriptor, so a wrong name cannot be found later as if it were a
    // resource.
    EXPECT_EQ(rm.FindResource(RES_TEXTURE, "Textures/none.png"), nullptr);

    Write("strings.txt", "[ENGSTRINGTABLE]\nhello = \"world\"\n");
    StringTable* st = rm.GetStringTable("strings.txt");
    ASSERT_NE(st, nullptr);
    EXPECT_STREQ(st->GetString("hello"), "world");
    EXPECT_EQ(rm.GetStringTable("strings.txt"), st);
    EXPECT_EQ(rm.GetStringTable("none.txt"), nullptr);
    EXPECT_EQ(rm.FindResource(RES_STRINGTABLE, "none.txt"), nullptr);
    // The raw getter takes a file of any kind; the script is simply one that exists here.
    EXPECT_NE(rm.GetResource("m.res"), nullptr);
    EXPECT_EQ(rm.GetResource("none.bin"), nullptr);
}

TEST_F(Manager, LookupsAndChangingTheScript) {
    ResourceManager rm("m.res");
    // Two lookups in a row: spr names the texture tex, and tex names the file.
    EXPECT_STREQ(rm.GetSpriteTextureFile("spr"), "Textures/t.png");
    EXPECT_EQ(rm.GetSpriteTextureFile("direct"), nullptr);  // names a file, not a declared texture
    EXPECT_EQ(rm.GetSpriteTextureFile("nothing"), nullptr);
    // Find is static, so it can be asked with no manager at all; a null manager or a null name
    // gives null.
    EXPECT_EQ(ResourceManager::Find(nullptr, RES_SPRITE, "spr"), nullptr);
    EXPECT_EQ(ResourceManager::Find(&rm, RES_SPRITE, nullptr), nullptr);
    // Kind numbers outside the range give null, so a caller must check the map before walking it.
    EXPECT_EQ(rm.GetKindMap(13), nullptr);
    EXPECT_EQ(rm.GetKindMap(-1), nullptr);

    Write("f.res", "Font fnt { filename = \"f.fnt\" scale = 2 tracking = 1 color = FF00FF00 }");
    // The new script replaces the old declarations and does not add to them, so spr is gone
    // afterwards.
    rm.ChangeScript("f.res");
    EXPECT_EQ(rm.FindResource(RES_SPRITE, "spr"), nullptr);
    Font* f = rm.GetFont("fnt");  // the file is missing: an empty font with the declared settings
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetScale(), 2);
    EXPECT_EQ(f->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(f->texture, nullptr);
}

}  // namespace

namespace {

// The demo game's own data reads without a message: main.res, its fonts, the font list and the
// render-target list.
TEST_F(Manager, DemoDataLoadsCleanly) {
    // Without the variable, or without main.res below the folder it names, the test is skipped and
    // does not fail.
    const char* demo = std::getenv("CORVANE_DEMO_DIR");
    if (!demo || !std::filesystem::exists(std::filesystem::path(demo) / "Data/main.res"))
        GTEST_SKIP() << "no demo game";
    // The names in the data are relative to the game folder, so it has to be the current one
    // before anything loads.
    std::filesystem::current_path(demo);
    TakeLog();
    {
        // The inner block ends this manager before the font list is made; a message written while
        // it is destroyed still counts in the final check.
        ResourceManager rm("Data/main.res");
        Font* f = rm.GetFont("fnt_main");
        ASSERT_NE(f, nullptr);
        EXPECT_NE(f->texture, nullptr);
        EXPECT_NE(f->GetSprite(L'A'), nullptr);
        EXPECT_NE(f->GetSprite(0xE9), nullptr);   // é
        // Cyrillic А looks like the Latin letter tested above but has its own code, so the font
        // needs a glyph for each.
        EXPECT_NE(f->GetSprite(0x410), nullptr);  // А
        EXPECT_GT(f->GetStringWidth(L"Corvane"), 50);
        ASSERT_NE(rm.GetFont("fnt_system"), nullptr);
        EXPECT_EQ(rm.GetFont("fnt_system")->GetColor(), 0xFFE0E0E0u);
        EXPECT_NE(rm.GetSprite("spt_wide_scr"), nullptr);
        EXPECT_NE(rm.GetTexture("demo_background"), nullptr);
        EXPECT_TRUE(rm.Precache(0));
    }
    FontList* list = FontList::Create();
    // Fonts are looked up by name while the list exists; main is used only between Create and
    // Destroy.
    BitmapFont* main = GetFont("main");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->pages.empty());
    EXPECT_GT(main->GetTextWidth(L"AV"), 0);
    FontList::Destroy();
    (void)list;
    RenderTargetManager targets;
    EXPECT_TRUE(targets.Load());
    ASSERT_NE(targets.GetTarget("LevelBlur"), nullptr);
    EXPECT_EQ(targets.GetTarget("LevelBlur")->width, 1024);
    EXPECT_NE(targets.GetTarget("screen_save_rt"), nullptr);
    // A single line logged since the TakeLog near the top fails the test, even if every resource
    // was made.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

// Stands in as the engine's file loader: it hands over the whole file in a new buffer and reports
// its length, which is 0 when the file is missing.
void* LoadFromDisk(const char* name, uint32_t* size) {
    std::ifstream in(name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    *size = static_cast<uint32_t>(bytes.size());
    // Only a file that could not be opened gives null. An existing empty file leaves the stream
    // good and yields a buffer of length zero.
    if (!in && bytes.empty()) return nullptr;
    char* buffer = new char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), buffer);
    return buffer;
}
// Must match the new char[] in LoadFromDisk; change the two together.
void FreeFromDisk(void* buffer) { delete[] static_cast<char*>(buffer); }

// With the engine's sound running, a sound file no script declares is loaded by its kind's getter
// and registered under that kind and the given group; a file that does not load is not.
TEST(ResourceManagerSounds, UndeclaredSoundFilesAreRegisteredUnderTheirKindOnlyWhenTheyLoad) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("corvane_res_sounds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Sounds");
    const std::vector<uint8_t> wav = testfix::MakeWav(8000, 1, 16, 8000), mod = testfix::MakeMod(2);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it.
    std::ofstream(folder / "Sounds/s.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::ofstream(folder / "Sounds/m.mod", std::ios::binary).write(reinterpret_cast<const char*>(mod.data()), mod.size());
    std::filesystem::current_path(folder);
    {
        EngineHarness harness;
        // Both hooks are set before Initiate, so files read during start-up go through them too.
        harness.engine->System_SetStateLoadFunc(LoadFromDisk);
        harness.engine->System_SetStateFreeFunc(FreeFromDisk);
        ASSERT_TRUE(harness.Initiate());
        // With no script nothing is declared, so each name below takes the path for undeclared
        // files.
        ResourceManager rm(nullptr);
        // Pairs each kind with its getter, so one loop runs the same checks on all three. The
        // effect and the stream use the same file, which shows that a name is registered
        // separately for each kind.
        struct Kind { ResKind type; const char* file; std::function<uint32_t(const char*, int)> get; };
        const Kind kinds[] = {
            {RES_EFFECT, "Sounds/s.wav", [&](const char* n, int g) { return rm.GetEffect(n, g); }},
            {RES_MUSIC, "Sounds/m.mod", [&](const char* n, int g) { return rm.GetMusic(n, g); }},
            {RES_STREAM, "Sounds/s.wav", [&](const char* n, int g) { return rm.GetStream(n, g); }},
        };
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.type);
            const uint32_t h = k.get(k.file, 3);
            ASSERT_NE(h, 0u);
            EXPECT_EQ(k.get(k.file, 0), h) << "the registered one";
            ASSERT_NE(rm.FindResource(k.type, k.file), nullptr);
            // The group of the first request stays: the second call passed 0 and changed nothing.
            EXPECT_EQ(rm.FindResource(k.type, k.file)->resgroup, 3);
            // Sound handles are numbers, and 0 means that nothing was loaded.
            EXPECT_EQ(k.get("Sounds/none.wav", 0), 0u);
            EXPECT_EQ(rm.FindResource(k.type, "Sounds/none.wav"), nullptr);
        }
        // The order matters: the sounds are released while the engine still runs, then it shuts
        // down, and only then are the hooks taken away, so buffers freed on the way still reach
        // FreeFromDisk.
        rm.RemoveAll();
        harness.engine->System_Shutdown();
        harness.engine->System_SetStateLoadFunc(nullptr);
        harness.engine->System_SetStateFreeFunc(nullptr);
    }
    // The test leaves the folder before deleting it, and by now the engine and the manager are
    // gone as well.
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}

}  // namespace
