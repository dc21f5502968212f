/*
 * Runs emitters step by step and checks their life cycle, movement, masks, diagrams, random seed
 * and the manager's cap on live particles. An emitter is loaded from text, copied, started and
 * then driven by Update, whose argument is in milliseconds while the files give seconds. Between
 * updates the tests read the live particles directly and compare them with a saved copy. The
 * budget test works on a manager of its own, because the cap is shared by all emitters of a
 * manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/particles/particle_fixture.h"

namespace {

using EmitterTest = ParticleFixture;

// Particles with these attributes stay where they were born, so any change of place comes from the
// call under test. It is a std::string so that literals can be joined to it with +.
const std::string kStill = "speed=\"0\" spread=\"0\" gravity=\"0\"";

// Emission ends after 100 ms and the last particle lives 50 ms more, so the end comes some ten
// updates of 10 ms after the first one.
TEST_F(EmitterTest, NonLoopingEmitterReportsItsEndOnceItsLastParticleDies) {
    int h = Started(OneTypeFile("duration=\"0.1\"", "rate=\"100\" life=\"0.05\" " + kStill));
    MP_Emitter* e = manager->GetEmitter(h);
    EXPECT_FALSE(e->Update(50));
    EXPECT_EQ(e->GetState(), MP_STARTED);
    EXPECT_GT(e->ParticleCount(), 0);
    int updates = 0;
    // Update returns true on the one call in which the emitter ends, and the particle count must
    // already be 0 by then.
    while (!e->Update(10)) {
        ASSERT_GT(e->ParticleCount(), 0) << "a living emitter with no particle left must have ended";
        ASSERT_LT(++updates, 100);
    }
    EXPECT_EQ(e->GetState(), MP_STOPPED);
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->Update(10)) << "a stopped emitter reports nothing more";
}

TEST_F(EmitterTest, InterruptedEmitterEmitsNothingNewAndEndsWithItsLastParticle) {
    // Looping keeps the emitter from ending by itself, so the end seen below can only come from
    // the interruption.
    int h = Started(OneTypeFile("duration=\"1\" loop=\"1\"", "rate=\"100\" life=\"0.5\" " + kStill));
    MP_Emitter* e = manager->GetEmitter(h);
    e->Update(300);
    e->SetState(MP_INTERRUPTED);
    int before = e->ParticleCount();
    ASSERT_GT(before, 0);
    bool ended = false;
    // The particles live 0.5 s, so 50 updates of 10 ms are enough for all to die; 100 only keeps a
    // failure from looping forever.
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = e->Update(10);
        // With no births the count can only fall. Comparing it with the previous step, not with
        // the first, also catches a late particle that takes the place of a dead one.
        EXPECT_LE(e->ParticleCount(), before);
        before = e->ParticleCount();
        if (!ended) {
            EXPECT_GT(before, 0);
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(e->GetState(), MP_STOPPED);
    // Started again, it emits from its beginning.
    e->SetState(MP_STARTED);
    e->Update(50);
    EXPECT_GT(e->ParticleCount(), 0);
}

TEST_F(EmitterTest, CopiesShareTheDefinitionAndRunIndependently) {
    std::string file = OneTypeFile("", "rate=\"100\" life=\"1\" " + kStill);
    int master = manager->LoadEmittersFromMemory("a.xml", file.data(), file.size());
    int a = manager->DuplicateEmitter(master), b = manager->DuplicateEmitter(master);
    ASSERT_NE(a, b);
    MP_Emitter* ea = manager->GetEmitter(a);
    MP_Emitter* eb = manager->GetEmitter(b);
    // The addresses are compared: copies point to one definition and do not hold their own.
    EXPECT_EQ(&ea->Def(), &eb->Def());
    EXPECT_EQ(eb->GetState(), MP_STOPPED);
    ea->SetState(MP_STARTED);
    ea->SetPosition(10, 20);
    ea->Update(100);
    EXPECT_GT(ea->ParticleCount(), 0);
    EXPECT_EQ(eb->ParticleCount(), 0);
    EXPECT_EQ(manager->GetEmitter(master)->GetState(), MP_STOPPED);
    float x, y, z;
    eb->GetPosition(x, y, z);
    EXPECT_EQ(x, 0);
    // Deleting frees the handle for good: looking it up gives null, and copying from it gives -1.
    // The pointer ea is not used after this.
    manager->DeleteEmitter(a);
    EXPECT_EQ(manager->GetEmitter(a), nullptr);
    EXPECT_EQ(manager->DuplicateEmitter(a), -1);
    EXPECT_GT(manager->DuplicateEmitter(master), b) << "handles are never reused";
}

TEST_F(EmitterTest, MoveWithParticlesShiftsThemAndMoveWithTailLeavesThem) {
    int h = Started(OneTypeFile("", "rate=\"100\" life=\"5\" " + kStill), 100, 100);
    MP_Emitter* e = manager->GetEmitter(h);
    e->Update(100);
    // A copy by value, since the calls below change the emitter's own particles.
    std::vector<MP_Particle> before = e->Particles(0);
    ASSERT_FALSE(before.empty());
    e->Move(150, 100);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(e->Particles(0)[i].x, before[i].x + 50);
    // The particles keep the 50 from Move, and the jump from 150 to 250 adds nothing to them.
    e->SetPositionWithTail(250, 100);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(e->Particles(0)[i].x, before[i].x + 50);
    e->Update(100);
    // The new particles were emitted along the way from 150 to 250.
    int between = 0;
    // New particles are appended behind the old ones. With a life of 5 s none of the old ones has
    // died, so their indices still hold.
    for (size_t i = before.size(); i < e->Particles(0).size(); ++i) {
        float x = e->Particles(0)[i].x;
        EXPECT_GT(x, 150);
        // The small excess over 250 leaves room for float rounding.
        EXPECT_LE(x, 250.01f);
        // Counts the particles born clearly before the end of the path. Without this, emitting all
        // of them at 250 would pass the two bounds above.
        between += x < 249;
    }
    EXPECT_GT(between, 0);
}

TEST_F(EmitterTest, PositionModeDecidesWhetherThePlainPositionCarriesTheParticles) {
    for (bool mode : {false, true}) {
        int h = Started(OneTypeFile(mode ? "position_mode=\"1\"" : "", "rate=\"100\" life=\"5\" " + kStill), 100, 100);
        MP_Emitter* e = manager->GetEmitter(h);
        e->Update(50);
        float x0 = e->Particles(0)[0].x;
        e->SetPosition(130, 100);
        // With the mode on, the step from 100 to 130 adds 30 to the live particles; with it off
        // they stay behind.
        EXPECT_FLOAT_EQ(e->Particles(0)[0].x, mode ? x0 + 30 : x0);
    }
}

TEST_F(EmitterTest, TheWalkMovesOnlyTheParticlesItVisits) {
    int h = Started(OneTypeFile("", "rate=\"100\" life=\"5\" " + kStill));
    MP_Emitter* e = manager->GetEmitter(h);
    e->Update(100);
    std::vector<MP_Particle> before = e->Particles(0);
    // Two particles are visited below, so at least four are needed to have untouched ones to
    // compare.
    ASSERT_GE(before.size(), 4u);
    EXPECT_EQ(e->GetNextParticle(), nullptr) << "nothing without a lock";
    ASSERT_TRUE(e->LockParticlesType(0));
    // Each call to GetNextParticle goes one particle further, so the two turns move the first and
    // the second. The walk needs the lock, and unlocking ends it even when particles are left.
    for (int i = 0; i < 2; ++i) e->MoveParticle(e->GetNextParticle(), 7, -3);
    e->UnlockParticlesType();
    EXPECT_EQ(e->GetNextParticle(), nullptr);
    // The file has a single type, so index 1 is out of range and cannot be locked.
    EXPECT_FALSE(e->LockParticlesType(1));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(e->Particles(0)[i].x, before[i].x + (i < 2 ? 7 : 0));
        EXPECT_FLOAT_EQ(e->Particles(0)[i].y, before[i].y + (i < 2 ? -3 : 0));
    }
}

TEST_F(EmitterTest, FactorZeroOnTheRateDiagramStopsEmission) {
    std::string file = OneTypeFile("duration=\"1\" loop=\"1\"", "rate=\"100\" life=\"5\" " + kStill,
                                   "<diagram number=\"1\" keys=\"0:1 1:1\"/>");
    int h = Started(file);
    MP_Emitter* e = manager->GetEmitter(h);
    EXPECT_TRUE(e->IsDiagramEnabled(0, MP_DIAGRAM_NUMBER));
    EXPECT_FALSE(e->IsDiagramEnabled(0, MP_DIAGRAM_SIZE));
    EXPECT_FALSE(e->SetDiagramFactor(0, MP_DIAGRAM_SIZE, 3)) << "a disabled diagram takes no factor";
    e->Update(100);
    int emitted = e->ParticleCount();
    EXPECT_GT(emitted, 0);
    EXPECT_TRUE(e->SetDiagramFactor(0, MP_DIAGRAM_NUMBER, 0));
    // Half a second at the normal rate would add about 50 particles. The count must stay exactly
    // the same, which also relies on the life of 5 s, as no particle dies meanwhile.
    e->Update(500);
    EXPECT_EQ(e->ParticleCount(), emitted);
    e->SetDiagramFactor(0, MP_DIAGRAM_NUMBER, 2);
    e->Update(100);
    // A rate of 200 a second gives about 20 particles in 100 ms. Asking for 15 leaves some room,
    // yet the plain rate with its 10 would fail.
    EXPECT_GE(e->ParticleCount(), emitted + 15) << "factor 2 doubles the rate";
}

TEST_F(EmitterTest, AMaskEmitsOnlyOnItsSetPixels) {
    int h = Started(OneTypeFile("shape=\"circle\" width=\"50\"", "rate=\"1000\" life=\"5\" " + kStill), 100, 100);
    MP_Emitter* e = manager->GetEmitter(h);
    std::vector<uint8_t> mask(8 * 6, 0);
    // The mask is stored row by row, 8 bytes to a row, so this is row 2, column 1. The second
    // pixel is only 1, to show that any value but 0 counts as set.
    mask[2 * 8 + 1] = 255;
    mask[5 * 8 + 6] = 1;
    ASSERT_TRUE(e->ChangeImage(-1, 8, 6, mask.data()));
    // A refused call leaves the mask set before it in use, as the positions checked below show.
    EXPECT_FALSE(e->ChangeImage(0, 0, 6, mask.data()));
    // The buffer holds only 48 bytes, so this size has to be refused before any pixel is read. Its
    // product, 10,000,000,000, does not fit in 32 bits either.
    EXPECT_FALSE(e->ChangeImage(0, 100000, 100000, mask.data()));
    e->Update(200);
    std::set<std::pair<int, int>> seen;
    // Undoes the placement to get back to mask pixels. The mask is centred on the emitter at (100,
    // 100), so pixel (1, 2) covers x 97 to 98 and y 99 to 100; a particle at 97.5 gives floor(1.5)
    // = 1.
    for (const MP_Particle& p : e->Particles(0))
        seen.insert({int(std::floor(p.x - 100 + 4)), int(std::floor(p.y - 100 + 3))});
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 2}, {6, 5}}));
    // A copy of an emitter takes its mask along.
    int copy = manager->DuplicateEmitter(h);
    // A copy starts out stopped, so it must be started before it emits.
    manager->GetEmitter(copy)->SetState(MP_STARTED);
    manager->GetEmitter(copy)->Update(100);
    for (const MP_Particle& p : manager->GetEmitter(copy)->Particles(0))
        EXPECT_TRUE(seen.count({int(std::floor(p.x - 100 + 4)), int(std::floor(p.y - 100 + 3))}));
}

TEST_F(EmitterTest, ZeroTimeFreezesAndALongUpdateIsBounded) {
    int h = Started(OneTypeFile("", "rate=\"100\" life=\"100\" speed=\"10\""));
    MP_Emitter* e = manager->GetEmitter(h);
    e->Update(100);
    std::vector<MP_Particle> before = e->Particles(0);
    e->Update(0);
    ASSERT_EQ(e->Particles(0).size(), before.size());
    EXPECT_FLOAT_EQ(e->Particles(0)[0].x, before[0].x);
    // At 100 particles a second this span of 1,000,000,000 s would ask for 100,000,000,000
    // particles, so both the work and the count need a limit.
    e->Update(1e12);
    e->Update(std::nan(""));
    EXPECT_LE(e->ParticleCount(), 1000);
}

TEST_F(EmitterTest, TheSameSeedRepeatsARun) {
    std::string file = OneTypeFile("shape=\"circle\" width=\"20\"", "rate=\"60\" life=\"1 2\" speed=\"5 50\" spread=\"360\"");
    auto run = [&] {
        manager->SetSeed(99);
        int h = Started(file);
        for (int i = 0; i < 30; ++i) manager->GetEmitter(h)->Update(1000.0 / 60);
        // The lambda returns by value, so the result is a copy that stays unchanged while the
        // second run uses the same manager.
        return manager->GetEmitter(h)->Particles(0);
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
}

TEST_F(EmitterTest, DirectionModeTurnsTheLiveParticlesAroundTheEmitter) {
    int h = Started(OneTypeFile("direction_mode=\"1\"", "rate=\"100\" life=\"5\" speed=\"100\""), 0, 0);
    MP_Emitter* e = manager->GetEmitter(h);
    e->Update(100);
    MP_Particle first = e->Particles(0)[0];
    // Makes sure that the particle has left the centre; at the centre a turn would change nothing
    // and the checks below would prove little.
    ASSERT_GT(first.x, 1);
    e->SetDirection(90);
    // A quarter turn takes (x, y) to (-y, x), so a particle at (5, 0) moves to (0, 5). The
    // tolerance covers the rounding of sine and cosine.
    EXPECT_NEAR(e->Particles(0)[0].x, -first.y, 1e-3);
    EXPECT_NEAR(e->Particles(0)[0].y, first.x, 1e-3);
    e->SetDirectionMode(false);
    e->SetDirection(180);
    // With the mode off the second turn leaves the particles alone. Had it turned them, y would
    // now be -first.y.
    EXPECT_NEAR(e->Particles(0)[0].y, first.x, 1e-3);
}

}  // namespace

// The log lines about the cap on live particles (the file's own faults are reported apart).
std::vector<std::string> CapLines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.find("live particles") != std::string::npos) out.push_back(line);
    return out;
}

// A damaged file asking for a million particles a second cannot fill a frame: particle types that
// keep more than a quarter of the cap alive (rate times longest life) stop together at three
// quarters of it, the last quarter stays for the small ones, the total never passes the cap, one
// line names the damaged file however many emitters and frames run into the cap, and room comes
// back as particles go.
TEST(ParticleBudget, BigTypesStopAtThreeQuartersOfTheCapSmallOnesKeepTheRestAndTheHogIsNamedOnce) {
    MP_Manager manager;
    std::vector<std::string> log;
    manager.SetLog([&](const std::string& line) { log.push_back(line); });
    const int cap = MP_Manager::kMaxLiveParticles;
    // Taking the quarter off the cap, instead of multiplying by three quarters, keeps the two
    // shares adding up to the cap when it does not divide by 4.
    const int bigShare = cap - cap / 4;
    // Loads a file under the given name, copies its emitter and starts the copy. The loaded
    // original is never started, so it adds nothing to the counts.
    auto start = [&](const std::string& fileName, const std::string& typeAttrs) {
        const std::string file = OneTypeFile("loop=\"1\"", typeAttrs + " " + kStill);
        const int h = manager.DuplicateEmitter(manager.LoadEmittersFromMemory(fileName, file.data(), file.size()));
        manager.GetEmitter(h)->SetState(MP_STARTED);
        return h;
    };
    const int damaged = start("damaged.xml", "rate=\"1000000\" life=\"10\" max=\"1000000\"");
    // The copy comes from the same definition, so its particles count towards the same file and
    // must not bring a second log line.
    const int copy = manager.DuplicateEmitter(damaged);
    manager.GetEmitter(copy)->SetState(MP_STARTED);
    // Exactly a quarter of the cap kept alive is still small; a little more is big.
    const std::string rate = "rate=\"" + std::to_string(cap / 5) + "\" max=\"" + std::to_string(cap) + "\"";
    // For a cap of 10,000 the rate is 2,000 a second: a life of 1.25 s keeps 2,500 alive, exactly
    // a quarter, while 1.26 s keeps 2,520 and makes the type big.
    const int small = start("small.xml", rate + " life=\"1.25\"");
    const int bigger = start("bigger.xml", rate + " life=\"1.26\"");
    // The order matters: the damaged emitters are updated first and take the room of the big types
    // before bigger gets its turn.
    const std::vector<int> all = {damaged, copy, small, bigger};
    auto count = [&](int h) { return manager.GetEmitter(h)->ParticleCount(); };
    // These 240 frames are 4 s, less than the 10 s the damaged particles live, so no room comes
    // back during the loop.
    for (int frame = 0; frame < 240; ++frame) {
        for (int h : all) manager.GetEmitter(h)->Update(1000.0 / 60);
        int sum = 0;
        for (int h : all) sum += count(h);
        // The manager's own total must agree with the emitters after each frame, or the cap would
        // be held against a wrong number.
        ASSERT_EQ(manager.LiveParticles(), sum);
        ASSERT_LE(sum, cap) << "frame " << frame;
        ASSERT_LE(count(damaged) + count(copy) + count(bigger), bigShare) << "frame " << frame;
    }
    EXPECT_EQ(count(damaged) + count(copy), bigShare) << "the damaged file fills its three quarters";
    EXPECT_EQ(count(bigger), 0) << "a big type finds no room left";
    // Rate times life would keep a quarter of the cap alive; a fifth is asked for to leave some
    // room.
    EXPECT_GT(count(small), cap / 5) << "the small type lives on in the last quarter";
    std::vector<std::string> capLines;
    for (const std::string& line : log)
        if (line.find("live particles") != std::string::npos) capLines.push_back(line);
    ASSERT_EQ(capLines.size(), 1u);
    EXPECT_NE(capLines[0].find("'damaged.xml'"), std::string::npos) << capLines[0];
    EXPECT_NE(capLines[0].find(std::to_string(cap)), std::string::npos) << capLines[0];

    manager.DeleteEmitter(copy);
    // Stopping, unlike interrupting, drops the live particles at once, so the total falls without
    // another update.
    manager.GetEmitter(damaged)->SetState(MP_STOPPED);
    EXPECT_EQ(manager.LiveParticles(), count(small) + count(bigger));
    // Only bigger is updated, for one second. At a fifth of the cap a second it could reach about
    // that many, well above the eighth asked for.
    for (int frame = 0; frame < 60; ++frame) manager.GetEmitter(bigger)->Update(1000.0 / 60);
    EXPECT_GT(count(bigger), cap / 8) << "room again once the damaged ones went";
}
