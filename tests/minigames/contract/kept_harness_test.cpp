// The kept harness of the fuzz programs: a play on it gives what the same play on a fresh harness
// gives, whether the play before it had the same data (its resources serve again) or another one
// (what that data kept goes first), so nothing of one input leaks into the next.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/AnimationManager.h"

namespace {

// What a play left to see: its saved texts, the sounds, game events and media it asked for, and
// how many draws its last frame made.
struct KeptPlayOutcome {
    MiniGameTexts texts;
    std::vector<std::string> sounds, media;
    std::vector<int> events;
    size_t lastDraws = 0;
    bool operator==(const KeptPlayOutcome&) const = default;
};

KeptPlayOutcome KeptHarnessPlay(MiniGameHarness& harness, int type) {
    const MiniGameFixture& fixture = *FindContractFixture(type);
    KeptPlayOutcome outcome;
    if (!harness.make(type, fixture)) return outcome;
    harness.frames(45);  // past the first family's input gate
    for (const engVector& at : fixture.clicks) harness.click(at.x, at.y);
    harness.frames(10);
    outcome.texts = harness.save();
    outcome.sounds = harness.sounds();
    outcome.media = harness.mediaAsked();
    outcome.events = harness.gameEvents();
    outcome.lastDraws = harness.lastFrameDraws().size();
    return outcome;
}

// Two mini-window types with clicks whose resources differ.
std::vector<int> KeptHarnessTypes() {
    std::vector<int> types;
    for (const auto& [type, fixture] : ContractFixtures()) {
        if (fixture.play != MiniGameFixture::Play::MiniWindow || fixture.clicks.empty() || fixture.sprites.empty())
            continue;
        if (types.empty() || !fixture.SameResourcesAs(*FindContractFixture(types.front()))) types.push_back(type);
        if (types.size() == 2) break;
    }
    return types;
}

// Plays A, A, B, A on the kept harness (the second A over the resources kept, B after A's went and
// the last A after B's) and compares each with a fresh harness's play; the process's exit code is
// the number of plays that differed.
int KeptHarnessDifferences() {
    RegisterGameClassSets();
    const std::vector<int> types = KeptHarnessTypes();
    if (types.size() < 2) {
        std::fprintf(stderr, "no two mini-window fixtures with clicks and different resources\n");
        return 100;
    }
    std::vector<KeptPlayOutcome> fresh;
    for (int type : types) {
        MiniGameHarness harness;
        fresh.push_back(KeptHarnessPlay(harness, type));
        if (fresh.back().texts == MiniGameTexts{}) {
            std::fprintf(stderr, "type %d saved nothing on a fresh harness\n", type);
            return 101;
        }
    }
    int differed = 0;
    for (size_t which : {0, 0, 1, 0}) {
        KeptHarnessInput kept;
        if (KeptHarnessPlay(kept.harness, types[which]) == fresh[which]) continue;
        std::fprintf(stderr, "type %d played on the kept harness differs from a fresh play\n", types[which]);
        ++differed;
    }
    return differed;
}

// The kept harness lives to the process's end and only one harness may live at a time: the plays
// run in a process of their own.
TEST(KeptHarness, APlayGivesWhatAFreshHarnessGivesAfterAPlayOfTheSameOrOtherData) {
    EXPECT_EXIT(_exit(KeptHarnessDifferences()), ::testing::ExitedWithCode(0), "");
}

// The first animation a fixture's animation list declares; empty when it has no list.
std::string FirstListedAnimation(const MiniGameFixture& fixture) {
    const auto list = fixture.files.find(fixture.animationList);
    if (fixture.animationList.empty() || list == fixture.files.end()) return {};
    const size_t open = list->second.find("<name>"), close = list->second.find("</name>");
    return open == std::string::npos || close == std::string::npos ? std::string()
                                                                     : list->second.substr(open + 6, close - open - 6);
}

// A play of data with an animation list, then one of data without: the second starts with none of
// the first's animations declared. The exit code says which step failed.
// Whether an instance of the named animation can be made, leaving none behind.
bool KeptHarnessAnimationDeclared(const std::string& name) {
    int id = GetAnimationManager().CreateAnimation(name.c_str());
    if (id == -1) return false;
    GetAnimationManager().ReleaseAnimation(id, true);
    return true;
}

int AnimationsLeftByDataBefore() {
    RegisterGameClassSets();
    int listed = -1, unlisted = -1;
    std::string name;
    for (const auto& [type, fixture] : ContractFixtures()) {
        if (listed < 0 && !(name = FirstListedAnimation(fixture)).empty()) listed = type;
        if (unlisted < 0 && fixture.animationList.empty()) unlisted = type;
    }
    if (listed < 0 || unlisted < 0) return 100;
    {
        KeptHarnessInput kept;
        if (!kept.harness.make(listed, *FindContractFixture(listed))) return 101;
        kept.harness.frame();
        if (!KeptHarnessAnimationDeclared(name)) return 102;
    }
    KeptHarnessInput kept;
    kept.harness.make(unlisted, *FindContractFixture(unlisted));
    return KeptHarnessAnimationDeclared(name) ? 1 : 0;
}

TEST(KeptHarness, DataWithoutAnimationsStartsWithNoneOfThoseOfTheDataBefore) {
    EXPECT_EXIT(_exit(AnimationsLeftByDataBefore()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
