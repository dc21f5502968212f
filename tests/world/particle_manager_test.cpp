/*
 * Particle effects are run here through a real particle manager over an engine that records what
 * it draws, with lists and emitter files served from memory instead of disk. A test puts XML text
 * into the file map, has the list loaded, creates emitters by name, positions and starts them,
 * then steps time in frames of 1/60 s. It judges the result by live counts, particle places,
 * recorded vertices, file read counts, log lines and status links. The game log, profile manager,
 * screen transform and snow sweep are reached through global accessors, so a test that redirects
 * the log, the view or the sweep's hooks puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/particles/MP_Manager.h"
#include "engine/particles/SnowSweep.h"
#include "engine/system/EngineTypes.h"
#include "engine/util/engVector.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileOptions.h"
#include "tests/support/EngineFileMap.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/ScratchPlayerData.h"
#include "world/ParticleManager.h"
#include "world/ParticleManagerService.h"

namespace {

// With no speed, spread or gravity a particle stays where it was born, so a changed place in a
// test comes from the call under test and not from the particle's own motion.
const std::string kStillType = "speed=\"0\" spread=\"0\" gravity=\"0\"";

// kStillType is added after typeAttrs, so typeAttrs must not set speed, spread or gravity itself:
// XML forbids the same attribute twice in one element. The type element closes itself, so a file
// whose type needs children such as size or alpha keys has to be written out in full.
std::string EmitterFile(const std::string& emitterAttrs, const std::string& typeAttrs) {
    return "<emitters><emitter name=\"e\" " + emitterAttrs + "><type name=\"t\" " + typeAttrs + " " + kStillType +
           "/></emitter></emitters>";
}

// The fixture joins the recording engine with an in-memory file system, a scratch player folder
// and one manager. The emitter files are ready after SetUp, but the manager knows no descriptions
// until a test calls Init with its list entries.
struct ParticleManagerTest : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        // The file map takes the engine, so it can be built only after Open has made one; the
        // optional delays it until then and lets TearDown drop it before the engine is released.
        fileMap.emplace(engine);
        // The process id keeps test processes that run side by side out of each other's folder,
        // and the removal clears what an earlier process with the same id left behind.
        home = std::filesystem::path(::testing::TempDir()) / ("particle_players_" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        players.Enter(home);
        // At 50 a second living 0.5 s, loop.xml settles at about 25 live particles. once.xml emits
        // for 0.2 s, about 10 particles, and its last one is gone roughly 0.5 s after the start.
        files["loop.xml"] = EmitterFile("duration=\"1\" loop=\"1\"", "rate=\"50\" life=\"0.5\"");
        files["once.xml"] = EmitterFile("duration=\"0.2\"", "rate=\"50\" life=\"0.3\"");
        auto& hooks = manager.GetHooks();
        // The focus hook reads the member at each call, so a test switches the window's focus just
        // by setting focused. The status hook stores its arguments in links, one entry for each
        // attach or detach.
        hooks.windowFocused = [this] { return focused; };
        hooks.statusCheck = [this](const std::string& control, int h, const std::vector<std::string>& params,
                                   bool attach) { links.emplace_back(control, h, params, attach); };
    }
    void TearDown() override {
        // The order matters: the manager shuts down while the engine and file map still exist, the
        // player data is left before its folder is deleted, and the engine goes last because the
        // others work on it.
        manager.Shutdown();
        players.Leave();
        std::filesystem::remove_all(home);
        fileMap.reset();
        engine->Release();
    }
    // The options of the profile manager's current profile (made on first use), or none: the
    // profiles are dropped.
    ProfileOptions* CurrentOptions(bool present) {
        if (!present) {
            // Dropping the profiles leaves the manager without a current one, which is a case of
            // its own in the gating rules. A later call with present set makes a fresh profile, so
            // options set earlier are lost.
            GetProfileManager().Reset();
            return nullptr;
        }
        Profile* profile = GetProfileManager().GetCurrentProfile();
        if (!profile) profile = GetProfileManager().AddProfile(L"Tester", "Recruit");
        EXPECT_NE(profile, nullptr);
        return profile ? &profile->m_Options : nullptr;
    }
    // The list is stored before manager.Init because it is read there; a loose list must be in
    // files by then too. Emitter files are read when an emitter is created, so a test may add them
    // after this call.
    void Init(const std::string& particles) {
        files[CParticleManager::kListPath] = "<magic_particles><array>" + particles + "</array></magic_particles>";
        manager.Init(engine, 800, 600);
    }
    static std::string Particle(const std::string& name, const std::string& dir, const std::string& more = "") {
        return "<particle><name>" + name + "</name><dir>" + dir + "</dir>" + more + "</particle>";
    }
    // The position is set before the start, so the first particles are already born at the wanted
    // place. The handle belongs to the test, which may destroy it or leave it to Shutdown.
    int Started(const std::string& name, float x = 100, float y = 100) {
        int h = manager.CreateEmitter(name);
        manager.SetEmitterPosition(h, {x, y}, true);
        manager.StartEmitter(h);
        return h;
    }
    int Particles(int h) { return manager.LiveParticleCount(h); }
    // Whether the emitter is still there: only an existing emitter has a position.
    bool Exists(int h) {
        engVector at;
        return manager.GetEmitterPosition(h, &at);
    }
    // Where the live particles of one type of the emitter are, in order.
    std::vector<engVector> Places(int h, int type = 0) {
        std::vector<engVector> places;
        manager.ForEachLiveParticle(h, type, [&](engVector& at) { places.push_back(at); });
        return places;
    }
    // The vertices of the emitter's particles as one plain drawing sends them.
    std::vector<Vertex> Drawn(int h) {
        // Clearing first leaves only this drawing in the record. The draws are read after
        // Gfx_EndScene, so quads sent as late as the end of the scene are included.
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        manager.RenderEmitter(h, nullptr, false);
        engine->Gfx_EndScene();
        std::vector<Vertex> vertices;
        for (const RecordedDraw& d : device->draws) vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
        return vertices;
    }

    std::optional<EngineFileMap> fileMap;  // the engine's loader reads these
    // Both are references to maps EngineFileMap hands out statically, so an entry written here is
    // what the engine's loader finds, and reads tells how often each path was asked for, missing
    // files included.
    std::map<std::string, std::string>& files = EngineFileMap::Files();
    std::map<std::string, int>& reads = EngineFileMap::Reads();
    std::filesystem::path home;
    ScratchPlayerData players;
    CParticleManager manager;
    bool focused = true;
    // Each entry holds the control's name, the emitter's handle, the parameters and whether the
    // link was attached (true) or detached (false).
    std::vector<std::tuple<std::string, int, std::vector<std::string>, bool>> links;
};

// A damaged emitter file asking for a million particles a second, used by three objects beside a
// sound one: all of them together stay within the cap, the sound one keeps its particles, and the
// game log names the damaged file once in a minute of frames.
TEST_F(ParticleManagerTest, AnEmitterFileWithAnAbsurdRateIsHeldAtTheCapAndNamedOnce) {
    const std::string log = ::testing::TempDir() + "particle_cap_log_" + std::to_string(::getpid()) + ".txt";
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    // A million a second living 2 s would mean two million particles. The type's own max of 20000
    // does not settle it either, since three such emitters may ask for 60000 together; the shared
    // cap has to hold them.
    files["damaged.xml"] = EmitterFile("duration=\"1\" loop=\"1\"", "rate=\"1000000\" life=\"2\" max=\"20000\"");
    Init(Particle("a", "loop.xml") + Particle("damaged", "damaged.xml"));
    std::vector<int> emitters = {Started("a"), Started("damaged"), Started("damaged"), Started("damaged")};
    // 3600 frames of 1/60 s make 60 s, the span in which a single log line is expected. The loop
    // takes each handle by reference because UpdateEmitter wants a pointer to it.
    for (int frame = 0; frame < 3600; ++frame) {
        for (int& h : emitters) manager.UpdateEmitter(1 / 60.0f, &h);
        int live = 0;
        for (int h : emitters) live += Particles(h);
        // The assert stops at the first frame over the cap; an expectation would go on and could
        // fail in thousands of frames.
        ASSERT_LE(live, MP_Manager::kMaxLiveParticles) << frame;
    }
    // The log is pointed away from the file before the file is read and deleted, so later messages
    // of this or another test do not land in it.
    GetGameLog().SetPath({});
    const int damaged = Particles(emitters[1]) + Particles(emitters[2]) + Particles(emitters[3]);
    EXPECT_LE(damaged, MP_Manager::kMaxLiveParticles * 3 / 4) << "no more than the big types' share";
    EXPECT_GT(damaged, MP_Manager::kMaxLiveParticles / 2) << "and close to it";
    // Undisturbed, this emitter holds about 50 * 0.5 = 25 particles, so more than 10 allows for
    // the swing of its cycle yet shows that the damaged ones did not starve it.
    EXPECT_GT(Particles(emitters[0]), 10) << "the sound emitter keeps its particles";
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged.xml"), std::string::npos) << lines[0];
}

TEST_F(ParticleManagerTest, TheLooseListWinsAndAListWithAnotherRootGivesNoDescriptions) {
    // Init also writes the packed list, so both are there. That "packed" stays unknown shows that
    // the loose list is taken instead of the other and not merged with it.
    files[CParticleManager::kLooseListPath] =
        "<magic_particles><array>" + Particle("loose", "loop.xml") + "</array></magic_particles>";
    Init(Particle("packed", "loop.xml"));
    EXPECT_TRUE(manager.HasDescription("loose"));
    EXPECT_FALSE(manager.HasDescription("packed"));

    EXPECT_FALSE(manager.LoadDescriptionsFromText("<particles><array>" + Particle("a", "loop.xml") +
                                                  "</array></particles>"));
    EXPECT_FALSE(manager.HasDescription("loose")) << "reading empties the list first";
    EXPECT_EQ(manager.CreateEmitter("a"), -1);
}

TEST_F(ParticleManagerTest, ADamagedListLeavesOneLineNamingItAndTheOtherListIsRead) {
    const std::string log = ::testing::TempDir() + "particle_list_log_" + std::to_string(::getpid()) + ".txt";
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    // The text breaks off with two elements open, so it cannot be parsed. Unlike a sound loose
    // list, it does not shut out the packed one.
    files[CParticleManager::kLooseListPath] = "<magic_particles><array>";
    Init(Particle("packed", "loop.xml"));
    GetGameLog().SetPath({});
    EXPECT_TRUE(manager.HasDescription("packed"));
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(CParticleManager::kLooseListPath), std::string::npos) << lines[0];
}

TEST_F(ParticleManagerTest, ListEntriesTakeDefaultsSkipIncompleteOnesAndALaterNameReplaces) {
    // Five entries: a complete one without options, one without a dir, one without a name, and two
    // called "b". The second "b" differs in path and need level, so the checks can tell which of
    // them was kept.
    Init(Particle("a", "loop.xml") + "<particle><name>nodir</name></particle>" +
         "<particle><dir>loop.xml</dir></particle>" +
         Particle("b", "loop.xml",
                  "<loop>0</loop><need_level>1</need_level><type>7</type><sound_fx>snd</sound_fx>"
                  "<param_control><status_check name=\"first\"><param>x</param></status_check>"
                  "<status_check name=\"bar\"><param>DIAGRAM_NUMBER:1,2</param><param>p2</param></status_check>"
                  "</param_control>") +
         Particle("b", "once.xml", "<need_level>0</need_level>"));
    const TParticleDesc* a = manager.FindDescription("a", false);
    ASSERT_NE(a, nullptr);
    // An entry that names none of these gets loop 1, need level 2 and type 0.
    EXPECT_EQ(std::tie(a->loop, a->need_level, a->type), std::make_tuple(1, 2, 0));
    EXPECT_FALSE(manager.HasDescription("nodir"));
    EXPECT_FALSE(manager.HasDescription(""));
    const TParticleDesc* b = manager.FindDescription("b", false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->path, "once.xml");
    EXPECT_EQ(b->need_level, 0);

    // The status checks get a list of their own because the first "b" that carried them was
    // replaced. Reading the text empties the old list, so a and b must not be used from here on.
    ASSERT_TRUE(manager.LoadDescriptionsFromText(
        "<magic_particles><array>" +
        Particle("c", "loop.xml",
                 "<param_control><status_check name=\"first\"><param>x</param></status_check>"
                 "<status_check name=\"bar\"><param>DIAGRAM_NUMBER:1,2</param><param>p2</param></status_check>"
                 "</param_control>") +
        "</array></magic_particles>"));
    const TParticleDesc* c = manager.FindDescription("c", false);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->links.size(), 1u) << "a later status check replaces an earlier one";
    EXPECT_EQ(c->links.at(0).control, "bar");
    // Each param element gives one string, in file order; the comma inside the first does not
    // split it.
    EXPECT_EQ(c->links.at(0).params, (std::vector<std::string>{"DIAGRAM_NUMBER:1,2", "p2"}));
}

TEST_F(ParticleManagerTest, GatingByTheProfile) {
    // Fifteen entries, each type with each need level, named after both: "t0n1" is type 0 with
    // need level 1. Type 9 stands for a type that has no switch in the options.
    std::string list;
    for (int type : {0, 1, 2, 3, 9})
        for (int need : {0, 1, 2})
            list += Particle("t" + std::to_string(type) + "n" + std::to_string(need), "loop.xml",
                             "<type>" + std::to_string(type) + "</type><need_level>" + std::to_string(need) +
                                 "</need_level>");
    Init(list);
    struct Case {
        const char* name;
        bool profile;
        int difficulty;
        bool active, hidden, effects, force, allowed;
    };
    // In these rows a type 0 entry is allowed while the difficulty is not above its need level:
    // need 1 passes at difficulty 1 and fails at 2. Difficulty 3 and the force flag lift that
    // limit. Types 1, 2 and 3 follow the active, hidden and effects switches in turn; force does
    // not override a switch, and their need level plays no part.
    const Case cases[] = {
        {"t0n0", false, 2, false, false, false, false, true},  // no profile: everything
        {"t1n2", false, 0, false, false, false, false, true},
        {"t0n0", true, 0, true, true, true, false, true},  // need 0: easy only
        {"t0n0", true, 1, true, true, true, false, false},
        {"t0n0", true, 1, true, true, true, true, true},  // unless forced
        {"t0n1", true, 1, true, true, true, false, true},
        {"t0n1", true, 2, true, true, true, false, false},
        {"t0n2", true, 2, true, true, true, false, true},
        {"t0n0", true, 3, true, true, true, false, true},  // custom allows every type 0
        {"t1n2", true, 0, false, true, true, true, false},  // switch off, even forced
        {"t1n2", true, 3, true, false, false, false, true},
        {"t2n2", true, 0, true, false, true, true, false},
        {"t2n2", true, 0, false, true, false, false, true},
        {"t3n2", true, 0, true, true, false, true, false},
        {"t3n0", true, 2, false, false, true, false, true},  // need level only for type 0
        {"t9n0", true, 2, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        if (ProfileOptions* options = CurrentOptions(c.profile)) {
            options->m_nDifficulty = c.difficulty;
            options->m_bSparklesOnActiveAreas = c.active;
            options->m_bSparklesOnHiddenObjects = c.hidden;
            options->m_bSpecialEffects = c.effects;
        }
        EXPECT_EQ(manager.FindDescription(c.name, c.force) != nullptr, c.allowed)
            << c.name << " difficulty " << c.difficulty << " force " << c.force;
        int h = manager.CreateEmitter(c.name, c.force);
        EXPECT_EQ(h != -1, c.allowed) << c.name;
        // For a refused name the handle is -1 and this does nothing; for the others it keeps
        // emitters from piling up over the rows.
        manager.DestroyEmitter(&h);
    }
    // GetNeedLevel goes through the same gate: at difficulty 1 the entry with need 1 answers its
    // level, while the one with need 0 is refused and answers -1.
    CurrentOptions(true)->m_nDifficulty = 1;
    EXPECT_EQ(manager.GetNeedLevel("t0n1"), 1);
    EXPECT_EQ(manager.GetNeedLevel("t0n0"), -1);
}

// An emitter file that does not parse is read and reported once, however often its particle (or
// another of the same file) is asked for.
TEST_F(ParticleManagerTest, AFileThatDoesNotParseIsReadAndLoggedOnce) {
    const std::string log = ::testing::TempDir() + "particle_file_log_" + std::to_string(::getpid()) + ".txt";
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    Init(Particle("broken", "broken.xml") + Particle("twin", "broken.xml"));
    files["broken.xml"] = "<emitters><emitter";
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(manager.CreateEmitter("broken"), -1);
        EXPECT_EQ(manager.CreateEmitter("twin"), -1);
    }
    GetGameLog().SetPath({});
    // Two names asked for in five rounds make ten requests for the same file. One read shows that
    // the failure is remembered by path, not by particle name.
    EXPECT_EQ(reads["broken.xml"], 1);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.xml"), std::string::npos) << lines[0];
}

TEST_F(ParticleManagerTest, OneLoadPerNameAndTwoForOnePathUnderTwoNames) {
    Init(Particle("a", "loop.xml") + Particle("b", "loop.xml") + Particle("missing", "none.xml") +
         Particle("broken", "broken.xml"));
    files["broken.xml"] = "<emitters><emitter";
    int h1 = manager.CreateEmitter("a"), h2 = manager.CreateEmitter("a");
    EXPECT_NE(h1, -1);
    EXPECT_NE(h2, -1);
    EXPECT_NE(h1, h2);
    EXPECT_EQ(reads["loop.xml"], 1);
    int h3 = manager.CreateEmitter("b");
    EXPECT_NE(h3, -1);
    EXPECT_EQ(reads["loop.xml"], 2) << "masters are kept per name";
    EXPECT_EQ(manager.CreateEmitter("missing"), -1);
    EXPECT_EQ(manager.CreateEmitter("missing"), -1);
    // A missing file is not remembered as broken: each request looks again, so a file that turns
    // up later can still be used.
    EXPECT_EQ(reads["none.xml"], 2) << "a failed load is tried again";
    EXPECT_EQ(manager.CreateEmitter("broken"), -1);
    EXPECT_FALSE(manager.IsEmitterWorking(h1)) << "a new emitter is stopped";
    // Live emitters are counted per name; failed creations and destroyed emitters do not count.
    EXPECT_EQ(manager.CountEmitters("a"), 2);
    EXPECT_EQ(manager.CountEmitters("b"), 1);
    EXPECT_EQ(manager.CountEmitters("missing"), 0);
    manager.DestroyEmitter(&h1);
    // h1 is already -1 here, so the second call must not lower the count for "a", which stays at 1
    // for h2.
    manager.DestroyEmitter(&h1);
    EXPECT_EQ(manager.CountEmitters("a"), 1);
    manager.DestroyEmitter(&h2);
    EXPECT_EQ(manager.CountEmitters("a"), 0);
}

TEST_F(ParticleManagerTest, HandlesAreNeverReusedAndDoubleDestroyDoesNothing) {
    Init(Particle("a", "loop.xml"));
    int h = Started("a");
    // DestroyEmitter sets the caller's variable to -1, but copies keep the old number. The rest of
    // the test uses such a copy to show that the old number reaches nothing.
    const int stale = h;
    manager.DestroyEmitter(&h);
    EXPECT_EQ(h, -1);
    manager.DestroyEmitter(&h);
    EXPECT_EQ(h, -1);
    int copy = stale;
    manager.DestroyEmitter(&copy);
    EXPECT_EQ(copy, -1);
    int fresh = Started("a");
    EXPECT_GT(fresh, stale);
    manager.StopEmitter(stale, true);
    manager.SetEmitterPosition(stale, {1, 1}, true);
    EXPECT_TRUE(manager.IsEmitterWorking(fresh)) << "a stale handle drives no other emitter";
    // For an unknown handle the position is not written, so the caller's value survives; a caller
    // that needs to know must look at the returned bool.
    engVector untouched{7, 8};
    manager.GetEmitterPosition(stale, &untouched);
    EXPECT_EQ(untouched.x, 7);
}

TEST_F(ParticleManagerTest, StopWithoutImmediatelyLetsTheParticlesDieAndTheSoundPlaysOnEveryStart) {
    FakeSoundService sounds;
    Init(Particle("a", "loop.xml", "<sound_fx>whoosh</sound_fx>"));
    int h = Started("a");
    manager.StartEmitter(h);
    // Started gave the first sound and the extra StartEmitter the second, although the emitter was
    // already running.
    EXPECT_EQ(sounds.channels.size(), 2u);
    for (int i = 0; i < 30; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    ASSERT_GT(Particles(h), 0);
    manager.StopEmitter(h, false);
    EXPECT_TRUE(manager.IsEmitterWorking(h));
    int frames = 0;
    // An interrupted emitter counts as working while particles live. The limit of 120 frames, 2 s,
    // ends the loop even if they never die; with a life of 0.5 s about 30 frames are expected, so
    // more than 20 leaves some margin.
    while (manager.IsEmitterWorking(h) && frames < 120) {
        int before = Particles(h);
        manager.UpdateEmitter(1 / 60.0f, &h);
        EXPECT_LE(Particles(h), before) << "no new particles while interrupted";
        ++frames;
    }
    EXPECT_FALSE(manager.IsEmitterWorking(h));
    EXPECT_GT(frames, 20) << "the particles live out their half second";
    EXPECT_TRUE(Exists(h)) << "updating never destroys";
}

TEST_F(ParticleManagerTest, ReleaseListsDestroyFinishedAndForeignEntries) {
    Init(Particle("a", "loop.xml") + Particle("once", "once.xml", "<loop>0</loop>"));
    // Four fates for one list: a loops, gone is destroyed elsewhere, once ends by itself, and
    // never is not started. The ten frames that follow give a and once live particles, so neither
    // is finished at the first pass.
    int a = Started("a"), gone = Started("a"), once = Started("once"), never = manager.CreateEmitter("a");
    for (int i = 0; i < 10; ++i) {
        manager.UpdateEmitter(1 / 60.0f, &a);
        manager.UpdateEmitter(1 / 60.0f, &once);
    }
    manager.ReleaseWhenFinished(a, 1);
    manager.ReleaseWhenFinished(gone, 1);
    manager.ReleaseWhenFinished(once, 1);
    manager.ReleaseWhenFinished(never, 1);
    manager.ReleaseWhenFinished(-1, 1);
    int destroyed = gone;
    manager.DestroyEmitter(&destroyed);
    manager.Update(1 / 60.0f);
    ASSERT_NE(manager.ReleaseList(1), nullptr);
    EXPECT_EQ(*manager.ReleaseList(1), (std::vector<int>{a, once}))
        << "destroyed elsewhere, never started and -1 leave at the next pass";
    EXPECT_FALSE(Exists(never));
    // Two seconds outlast every particle life here. Since a loops, it can run out only because
    // being in a release list ends its emission.
    for (int i = 0; i < 120; ++i) manager.Update(1 / 60.0f);
    EXPECT_TRUE(manager.ReleaseList(1)->empty()) << "empty lists stay";
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(once));
}

// The particles grow and fade over their lives, so their age shows in every quad drawn.
TEST_F(ParticleManagerTest, WithoutFocusParticlesFreezeButStillDraw) {
    files["fading.xml"] = "<emitters><emitter name=\"e\" duration=\"1\" loop=\"1\"><type name=\"t\" rate=\"50\" "
                          "life=\"0.5\" " + kStillType +
                          "><size keys=\"0:8 1:24\"/><alpha keys=\"0:255 1:0\"/></type></emitter></emitters>";
    Init(Particle("a", "fading.xml"));
    int h = Started("a");
    // Ten frames are 1/6 s, well under the life of 0.5 s, so nothing has died yet and the first
    // quad still belongs to the same particle when it is compared after the focus returns.
    for (int i = 0; i < 10; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    ASSERT_GT(Particles(h), 0);
    const std::vector<Vertex> before = Drawn(h);
    focused = false;
    // One second without focus is twice a particle's life. Had time run on, size, colour and
    // vertex count would all have changed.
    for (int i = 0; i < 60; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    const std::vector<Vertex> after = Drawn(h);
    ASSERT_FALSE(after.empty()) << "frozen particles still draw";
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, before[i].x) << i;
        EXPECT_EQ(after[i].y, before[i].y) << i;
        EXPECT_EQ(after[i].col, before[i].col) << i;
    }
    focused = true;
    manager.UpdateEmitter(1 / 60.0f, &h);
    const std::vector<Vertex> moved = Drawn(h);
    ASSERT_GE(moved.size(), before.size());
    EXPECT_NE(moved[0].col, before[0].col) << "with the focus back they age: the oldest fades";
    // Size runs from 8 to 24 over the life around a fixed centre, so the quad's left edge moves to
    // a smaller x as the particle ages.
    EXPECT_LT(moved[0].x, before[0].x) << "and grows";
}

TEST_F(ParticleManagerTest, DrawingRoadsKeepThePositionAndTransformTheQuads) {
    Init(Particle("a", "loop.xml"));
    int h = Started("a", 100, 50);
    for (int i = 0; i < 10; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    // Each way of drawing is reduced to the leftmost x it sent, so two ways can be compared by a
    // plain difference as long as no update runs between them.
    auto drawn = [&](auto draw) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        draw();
        engine->Gfx_EndScene();
        float minX = 1e9f;
        for (const RecordedDraw& d : device->draws)
            for (const auto& v : d.vertices) minX = std::min(minX, v.x);
        return minX;
    };
    CScreenTransform& view = GetScreenTransform();
    const CScreenTransform saved = view;
    // At scale 1 with an offset of -300, drawing with the screen flag takes the offset out again,
    // x - (-300), and so lands 300 to the right of the plain drawing. The view is global and is
    // put back right after the two drawings.
    view.scale = 1, view.offsetX = -300, view.offsetY = 0;
    const float plain = drawn([&] { manager.RenderEmitter(h, nullptr, false); });
    const float screen = drawn([&] { manager.RenderEmitter(h, nullptr, true); });
    view = saved;
    EXPECT_NEAR(screen - plain, 300, 0.5f);
    CRenderContext context;
    context.m.tx = 50;
    const float direct = drawn([&] { manager.RenderEmitterDirect(h, context); });
    EXPECT_NEAR(direct - plain, 50, 0.5f);
    engVector p;
    manager.GetEmitterPosition(h, &p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
    const float again = drawn([&] { manager.RenderEmitter(h, nullptr, false); });
    EXPECT_EQ(again, plain) << "the particles are back where they were";

    manager.ReleaseWhenFinished(h, 1);
    EXPECT_GT(drawn([&] { manager.RenderReleaseList(1); }), 0);
}

TEST_F(ParticleManagerTest, MovingWithAndWithoutParticles) {
    Init(Particle("a", "loop.xml"));
    int h = Started("a", 100, 100);
    for (int i = 0; i < 10; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    ASSERT_FALSE(Places(h).empty());
    const float x0 = Places(h)[0].x;
    // With true the particles are carried along: the emitter goes from 100 to 150 and each moves
    // by 50. With false only the emitter moves, and they stay where the first move left them.
    manager.SetEmitterPosition(h, {150, 100}, true);
    EXPECT_EQ(Places(h)[0].x, x0 + 50);
    manager.SetEmitterPosition(h, {400, 100}, false);
    EXPECT_EQ(Places(h)[0].x, x0 + 50) << "with tail the particles stay";
    engVector p;
    manager.GetEmitterPosition(h, &p);
    EXPECT_EQ(p.x, 400);
}

TEST_F(ParticleManagerTest, SnowIsKnownToTheSweepForItsLifeAndLinksFollowTheEmitter) {
    files["snow.xml"] = files["loop.xml"];
    Init(Particle(CParticleManager::kSnowName, "snow.xml",
                  "<param_control><status_check name=\"bar\"><param>p1</param><param>p2</param></status_check>"
                  "</param_control>") +
         Particle("other", "loop.xml"));
    int snow = Started(CParticleManager::kSnowName), other = Started("other");
    for (int i = 0; i < 10; ++i) {
        manager.UpdateEmitter(1 / 60.0f, &snow);
        manager.UpdateEmitter(1 / 60.0f, &other);
    }
    // One sweep of the mouse across the whole screen: a wind over every particle.
    SnowSweep& sweep = GetSnowSweep();
    const SnowSweep::Hooks kept = sweep.GetHooks();
    SnowSweep::Point mouse{-5000, 300};
    // The sweep is shared by the whole process, so its hooks are kept and then cleared, leaving
    // the mouse position as the single input. After ResetMouse the first Update takes the starting
    // point and the second sees the mouse 10000 further right.
    sweep.GetHooks() = {};
    sweep.GetHooks().mousePosition = [&] { return mouse; };
    sweep.ResetMouse();
    sweep.Update(0);
    mouse = {5000, 300};
    sweep.Update(0);
    // Whether the wind moves any particle of the emitter.
    const auto blown = [&](int h) {
        const std::vector<engVector> before = Places(h);
        if (before.empty()) return false;
        sweep.ApplyWind(0.001f);
        const std::vector<engVector> after = Places(h);
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (after[i].x != before[i].x) return true;
        return false;
    };
    EXPECT_TRUE(blown(snow));
    EXPECT_FALSE(blown(other));
    // Both emitters were started but only the snow entry has a param_control, so a single link was
    // attached, carrying the emitter's own handle.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], std::make_tuple(std::string("bar"), snow, std::vector<std::string>{"p1", "p2"}, true));
    const int was = snow;
    manager.DestroyEmitter(&snow);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_FALSE(std::get<3>(links[1]));
    // Its number is not given out again, so a stale entry would blow nothing: the sweep is asked.
    EXPECT_FALSE(sweep.HasEmitter(was));
    // The mouse hook refers to a local variable, so the kept hooks must be back before this test
    // returns.
    sweep.GetHooks() = kept;
    sweep.ResetMouse();
    manager.DestroyEmitter(&other);
}

TEST_F(ParticleManagerTest, DiagramFactorsGoOnlyToEnabledDiagramsAndMasksFollowAlpha) {
    files["diag.xml"] =
        "<emitters><emitter name=\"e\" loop=\"1\"><type name=\"a\" rate=\"50\" life=\"1\" " + kStillType +
        "><diagram number=\"1\" keys=\"0:1\"/></type><type name=\"b\" rate=\"50\" life=\"1\" " + kStillType +
        "/></emitter></emitters>";
    Init(Particle("d", "diag.xml"));
    int h = manager.CreateEmitter("d");
    manager.SetDiagramFactor(h, 1, 0.25f);

    // The 2 by 2 mask goes row by row from the top left. Only the first and last pixels have any
    // alpha: an alpha of 1 is enough to let particles be born there, while the white pixel with
    // alpha 0 gives none.
    const uint32_t pixels[4] = {0x01000000, 0x00FFFFFF, 0x00000000, 0xFF000000};
    EXPECT_TRUE(manager.ChangeEmitterMask(h, 2, 2, pixels));
    EXPECT_FALSE(manager.ChangeEmitterMask(-1, 2, 2, pixels));
    EXPECT_FALSE(manager.ChangeEmitterImage(h, nullptr));
    manager.SetEmitterPosition(h, {100, 100}, true);
    manager.StartEmitter(h);
    for (int i = 0; i < 30; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    for (int type = 0; type < 2; ++type)
        for (const engVector& p : Places(h, type)) {
            // The mask lies centred on the emitter at 100,100, so its first pixel covers the
            // quarter above and to the left, and its last the quarter below and to the right.
            const bool topLeft = p.x < 100 && p.y < 100, bottomRight = p.x >= 100 && p.y >= 100;
            EXPECT_TRUE(topLeft || bottomRight) << p.x << "," << p.y;
        }
    // Half a second at 50 a second: the factor quarters type a's emission; b, without the
    // diagram, keeps its rate.
    EXPECT_EQ(Places(h, 0).size(), 6u);
    EXPECT_EQ(Places(h, 1).size(), 25u);
}

// Through the particle service: the live particles of an emitter counted, and one type's walked in
// order with each particle moved to where the visitor leaves it; an unknown emitter or type walks
// nothing, a destroyed emitter counts none.
TEST_F(ParticleManagerTest, LiveParticlesAreCountedAndWalkedThroughTheService) {
    Init(Particle("a", "loop.xml"));
    ParticleManagerService service(manager);
    int h = Started("a");
    for (int frame = 0; frame < 6; ++frame) manager.UpdateEmitter(1 / 60.0f, &h);
    const int live = Particles(h);
    ASSERT_GT(live, 0);
    EXPECT_EQ(service.LiveParticleCount(h), live);
    std::vector<engVector> seen;
    // The visitor gets a reference and what it leaves there is written back, so the second walk
    // must find each particle 1000 further right, in the same order.
    service.ForEachLiveParticle(h, 0, [&](engVector& at) {
        seen.push_back(at);
        at.x += 1000;
    });
    ASSERT_EQ(static_cast<int>(seen.size()), live);
    size_t index = 0;
    service.ForEachLiveParticle(h, 0, [&](engVector& at) {
        EXPECT_FLOAT_EQ(at.x, seen[index].x + 1000) << index;
        EXPECT_FLOAT_EQ(at.y, seen[index].y) << index;
        ++index;
    });
    EXPECT_EQ(index, seen.size());
    int visits = 0;
    // The file defines a single type, number 0, so type 1 has nothing to walk; the handles h +
    // 1000 and -1 belong to no emitter.
    service.ForEachLiveParticle(h, 1, [&](engVector&) { ++visits; });
    service.ForEachLiveParticle(h + 1000, 0, [&](engVector&) { ++visits; });
    service.ForEachLiveParticle(-1, 0, [&](engVector&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(service.LiveParticleCount(-1), 0);
    const int destroyed = h;
    service.DestroyEmitter(h);
    EXPECT_EQ(service.LiveParticleCount(destroyed), 0);
}

}  // namespace

namespace {

// A stop asked for at once takes every live particle away in that call: the count is 0, the
// emitter (still there) no longer works, nothing is drawn, and later updates make none. The room
// its particles held in the count all emitters share is free again: started anew, an emitter that
// fills the big types' whole share fills it once more.
TEST_F(ParticleManagerTest, AnEmitterStoppedAtOnceHasNoParticlesLeft) {
    const std::string log = ::testing::TempDir() + "particle_stop_log_" + std::to_string(::getpid()) + ".txt";
    GetGameLog().SetPath(log);
    files["big.xml"] = EmitterFile("duration=\"1\" loop=\"1\"", "rate=\"100000\" life=\"2\" max=\"20000\"");
    Init(Particle("big", "big.xml"));
    ParticleManagerService service(manager);
    const int share = MP_Manager::kMaxLiveParticles * 3 / 4;
    int h = Started("big");
    // 20 frames at 100000 a second ask for about 33000 particles, so the emitter is held by the
    // share and not by its rate, and the exact count can be checked.
    for (int i = 0; i < 20; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    ASSERT_EQ(Particles(h), share);
    service.StopEmitter(h, true);
    EXPECT_TRUE(Exists(h));
    EXPECT_EQ(service.LiveParticleCount(h), 0);
    EXPECT_FALSE(manager.IsEmitterWorking(h));
    EXPECT_TRUE(Drawn(h).empty()) << "nothing left to draw";
    for (int i = 0; i < 10; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    EXPECT_EQ(Particles(h), 0);
    manager.StartEmitter(h);
    // Ten frames are shorter than the 2 s life, so no particle dies in between. If the stopped
    // ones still took up room, the count would fall short of the share.
    for (int i = 0; i < 10; ++i) manager.UpdateEmitter(1 / 60.0f, &h);
    EXPECT_EQ(Particles(h), share) << "the stopped particles gave their room back";
    GetGameLog().SetPath({});
    std::filesystem::remove(log);
}

}  // namespace
