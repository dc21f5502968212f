// The achievement lookups by exact name, and the one log line for a missing name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/EventManager.h"
#include "engine/files/GameLog.h"
#include "flow/AchievementList.h"

TEST(AchievementList, LookupsMatchWholeNamesOnlyAndMissingNamesAreLoggedOnce) {
    const std::string log = (std::filesystem::path(::testing::TempDir()) / "achievements_log.txt").string();
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    AchievementList list;
    EXPECT_EQ(list.FindByName("a"), nullptr);
    list.Entries() = {{"first_find", 0}, {"first", 7}, {"first", 9}, {"master", 3}};
    const struct {
        const char* name;
        int id;
        bool found;
    } cases[] = {{"first", 7, true}, {"first_find", 0, true}, {"firs", 0, false}, {"first_", 0, false},
                 {"Master", 0, false}, {"", 0, false}, {"master", 3, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.FindByName(c.name) != nullptr, c.found) << c.name;
        EXPECT_EQ(list.FindIdByName(c.name), c.id) << c.name;
    }
    list.FindIdByName("firs");
    GetGameLog().SetPath({});
    std::ifstream in(log);
    int lines = 0, firs = 0;
    for (std::string line; std::getline(in, line); ++lines) firs += line.find("firs ") != std::string::npos;
    EXPECT_EQ(firs, 1) << "asked twice, logged once";
    EXPECT_EQ(lines, 4) << "one line per missing name";
}

namespace {
struct AchievementTrackerStub {
    std::vector<int> heard;
    static void OnEvent(EventSender, uintptr_t data) { reinterpret_cast<AchievementTrackerStub*>(data)->heard.push_back(1); }
};
struct DroppingListener {
    AchievementTrackerStub* tracker = nullptr;
    static void OnEvent(EventSender, uintptr_t data) { DropAchievementListeners(reinterpret_cast<DroppingListener*>(data)->tracker); }
};
}  // namespace

// Every registration of the tracker goes at once, whatever its type, id and sender, also while a
// message is being delivered; other listeners keep theirs.
TEST(AchievementList, DroppingTheTrackersListenersTakesEffectWithinTheFrame) {
    CEventManager& hub = GetEventManager();
    AchievementTrackerStub tracker, other;
    DroppingListener dropper{&tracker};
    const auto data = [](auto* p) { return reinterpret_cast<uintptr_t>(p); };
    hub.AddListener(1, 14, kAnySender, data(&dropper), &DroppingListener::OnEvent);
    hub.AddListener(1, 14, kAnySender, data(&tracker), &AchievementTrackerStub::OnEvent);
    hub.AddListener(1, 14, kAnySender, data(&other), &AchievementTrackerStub::OnEvent);
    hub.AddListener(3, 7, 42, data(&tracker), &AchievementTrackerStub::OnEvent);
    hub.SendMessage(1, 14, 5);
    EXPECT_TRUE(tracker.heard.empty()) << "dropped by an earlier listener of the same message";
    EXPECT_EQ(other.heard.size(), 1u);
    hub.SendMessage(3, 7, 42);
    EXPECT_TRUE(tracker.heard.empty());
    EXPECT_FALSE(hub.HasListener(3, 7, 42));
    hub.RemoveListenersOf(data(&dropper));
    hub.RemoveListenersOf(data(&other));
}
