#include <gtest/gtest.h>

#include "core/EventManager.h"

namespace {

std::vector<std::string>* g_log = nullptr;
CEventManager* g_hub = nullptr;

void Record(EventSender sender, uintptr_t data) {
    g_log->push_back(std::to_string(data) + (sender == kAnySender ? "@any" : "@" + std::to_string(sender)));
}
void RecordParams(EventSender, uintptr_t data) {
    const char* p = g_hub->GetMessageParam(0);
    g_log->push_back(std::to_string(data) + ":" + (p ? p : "null"));
}
void NestedSend(EventSender, uintptr_t) {
    RecordParams(0, 1);
    g_hub->PushMessageParam("inner");
    g_hub->SendMessage(2, 2, kAnySender);
    RecordParams(0, 1);
}
void RemoveSelf(EventSender sender, uintptr_t data) {
    g_log->push_back("self");
    g_hub->RemoveListener(1, 5, sender, data, RemoveSelf);
}

struct Hub : ::testing::Test {
    void SetUp() override {
        g_log = &log;
        g_hub = &hub;
    }
    CEventManager hub;
    std::vector<std::string> log;
    const EventSender A = 0x1000, B = 0x2000;
};

TEST_F(Hub, ExactSenderFirstThenAnySender) {
    hub.AddListener(1, 12, kAnySender, 1, Record);
    hub.AddListener(1, 12, A, 2, Record);
    hub.AddListener(1, 12, B, 3, Record);
    hub.AddListener(1, 12, A, 2, Record);  // duplicate collapses
    hub.SendMessage(1, 12, A);
    EXPECT_EQ(log, (std::vector<std::string>{"2@4096", "1@4096"}));
    log.clear();
    hub.SendMessage(1, 12, kAnySender);
    EXPECT_EQ(log, (std::vector<std::string>{"1@any"}));
    EXPECT_TRUE(hub.HasListener(1, 12, B));
    EXPECT_FALSE(hub.HasListener(1, 13, B));
}

TEST_F(Hub, NullSenderIsNotRegistered) {
    hub.AddListener(1, 1, 0, 1, Record);
    EXPECT_FALSE(hub.HasListener(1, 1, 0));
}

TEST_F(Hub, RemovalIsDeferredButSkipsAtOnce) {
    hub.AddListener(1, 5, A, 7, RemoveSelf);
    hub.SendMessage(1, 5, A);
    hub.SendMessage(1, 5, A);
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    EXPECT_FALSE(hub.HasListener(1, 5, A));
    hub.Update(0);
    hub.AddListener(1, 5, A, 7, RemoveSelf);  // the key was erased, so this is a fresh registration
    hub.SendMessage(1, 5, A);
    EXPECT_EQ(log.size(), 2u);
}

// A single removal silences only its own registration at once; added again in the same frame, the
// registration hears the next message and outlives the update; not added again, it is gone.
TEST_F(Hub, SingleRemovalThatIsAddedAgainInOneFrameKeepsListening) {
    hub.AddListener(1, 5, A, 7, Record);
    hub.AddListener(1, 5, A, 8, Record);
    hub.AddListener(1, 5, B, 7, Record);
    hub.RemoveSingleListener(1, 5, A, 7, Record);
    hub.RemoveSingleListener(1, 5, A, 7, RecordParams);  // another callback: nothing
    hub.SendMessage(1, 5, A);
    EXPECT_EQ(log, (std::vector<std::string>{"8@4096"}));
    hub.AddListener(1, 5, A, 7, Record);
    hub.Update(0);
    log.clear();
    hub.SendMessage(1, 5, A);
    EXPECT_EQ(log, (std::vector<std::string>{"7@4096", "8@4096"}));

    hub.RemoveSingleListener(1, 5, A, 8, Record);
    hub.RemoveSingleListener(1, 5, A, 7, Record);
    EXPECT_FALSE(hub.HasListener(1, 5, A));
    hub.Update(0);
    hub.AddListener(1, 5, A, 9, Record);  // a fresh entry after the update: the dropped ones are gone
    log.clear();
    hub.SendMessage(1, 5, A);
    EXPECT_EQ(log, (std::vector<std::string>{"9@4096"}));
}

TEST_F(Hub, WideRemovalCoversEverySenderAndCallback) {
    hub.AddListener(1, 5, A, 7, Record);
    hub.AddListener(1, 5, B, 7, RecordParams);
    hub.AddListener(1, 5, B, 8, Record);
    hub.RemoveListeners(1, 5, 7);
    hub.Update(0);
    EXPECT_FALSE(hub.HasListener(1, 5, A));
    EXPECT_TRUE(hub.HasListener(1, 5, B));
    hub.SendMessage(1, 5, B);
    EXPECT_EQ(log, (std::vector<std::string>{"8@8192"}));
}

TEST_F(Hub, NestedSendsSeeTheirOwnParameters) {
    hub.AddListener(2, 1, kAnySender, 1, NestedSend);
    hub.AddListener(2, 2, kAnySender, 2, RecordParams);
    hub.PushMessageParam("outer");
    hub.SendMessage(2, 1, kAnySender);
    EXPECT_EQ(log, (std::vector<std::string>{"1:outer", "2:inner", "1:outer"}));
    EXPECT_EQ(hub.GetMessageParam(0), nullptr);  // outside a delivery
}

TEST_F(Hub, SendWithoutRegistrationsDiscardsParameters) {
    hub.PushMessageParam("stale");
    hub.SendMessage(9, 9, A);  // nobody listens anywhere
    hub.AddListener(2, 2, kAnySender, 2, RecordParams);
    hub.SendMessage(2, 2, A);
    EXPECT_EQ(log, (std::vector<std::string>{"2:null"}));
}

TEST_F(Hub, ScenePurgeDropsScopedRegistrationsAndPendingRemovals) {
    hub.AddListener(1, 1, A, 1, Record, true);
    hub.AddListener(1, 1, A, 2, Record, false);
    hub.RemoveListener(1, 1, A, 2, Record);
    hub.PurgeSceneListeners();
    hub.Update(0);  // the removal request was forgotten
    hub.SendMessage(1, 1, A);
    EXPECT_EQ(log, (std::vector<std::string>{"2@4096"}));
}

TEST_F(Hub, RemoveListenersOfActsAtOnce) {
    hub.AddListener(1, 1, A, 1, Record);
    hub.AddListener(3, 4, kAnySender, 1, Record);
    hub.RemoveListenersOf(1);
    hub.SendMessage(1, 1, A);
    hub.SendMessage(3, 4, A);
    EXPECT_TRUE(log.empty());
}

// A value's registrations left by the other removals (a queued one, a single one taken back, the
// scene purge) are still found and dropped by RemoveListenersOf; the other values' stay.
TEST_F(Hub, RemoveListenersOfFindsWhatTheOtherRemovalsLeft) {
    hub.AddListener(1, 1, A, 5, Record);
    hub.AddListener(1, 2, B, 5, Record);
    hub.AddListener(1, 2, B, 5, Record);  // collapses into the one above
    hub.AddListener(2, 3, kAnySender, 5, Record);
    hub.AddListener(3, 3, A, 5, Record, true);
    hub.AddListener(1, 1, A, 6, Record);
    hub.RemoveListener(1, 1, A, 5, Record);
    hub.RemoveSingleListener(1, 2, B, 5, Record);
    hub.AddListener(1, 2, B, 5, Record);  // taken back: it stays
    hub.Update(0);
    hub.PurgeSceneListeners();
    hub.SendMessage(1, 2, B);
    EXPECT_EQ(log, (std::vector<std::string>{"5@8192"}));
    hub.RemoveListenersOf(5);
    log.clear();
    for (int type : {1, 2, 3})
        for (int id : {1, 2, 3}) hub.SendMessage(type, id, type == 1 && id == 2 ? B : A);
    EXPECT_EQ(log, (std::vector<std::string>{"6@4096"}));
    EXPECT_FALSE(hub.HasListenersOf(5));
    hub.RemoveListenersOf(6);
    hub.AddListener(1, 1, A, 6, Record);  // after its last went, a value registers afresh
    hub.RemoveListenersOf(6);
    EXPECT_FALSE(hub.HasListenersOf(6));
}

// What names an object as data or sender, until a removal takes it (a queued one counts at once,
// a wide one too); other values are never named.
TEST_F(Hub, ListenersOfAValueAreItsDataOrItsSenderUntilRemoved) {
    const uintptr_t gone = 0x3000;
    EXPECT_FALSE(hub.HasListenersOf(gone));
    hub.AddListener(1, 4, kAnySender, gone, Record);
    hub.AddListener(0, 9, gone, 5, Record);
    EXPECT_TRUE(hub.HasListenersOf(gone));
    EXPECT_FALSE(hub.HasListenersOf(A));
    hub.RemoveListener(1, 4, 0, gone, nullptr);  // every sender, every callback
    EXPECT_TRUE(hub.HasListenersOf(gone)) << "still the sender of a registration";
    hub.RemoveListener(0, 9, gone, 5, Record);
    EXPECT_FALSE(hub.HasListenersOf(gone)) << "queued removals count at once";
    hub.Update(0);
    EXPECT_FALSE(hub.HasListenersOf(gone));
}

// The observer hears every send, listened to or not, before the listeners; an empty one is none.
TEST_F(Hub, TheSendObserverHearsEverySendBeforeItsListeners) {
    hub.SetSendObserver([this](int type, int id, EventSender sender) {
        log.push_back("sent " + std::to_string(type) + ":" + std::to_string(id) + "@" + std::to_string(sender));
    });
    hub.AddListener(1, 2, kAnySender, 1, Record);
    hub.SendMessage(1, 2, A);
    hub.SendMessage(7, 7, B);
    EXPECT_EQ(log, (std::vector<std::string>{"sent 1:2@4096", "1@4096", "sent 7:7@8192"}));
    hub.SetSendObserver(nullptr);
    hub.SendMessage(1, 2, A);
    EXPECT_EQ(log.size(), 4u);
}

// A value registered under two keys keeps its count through the loss of one, whichever removal
// takes it: RemoveListenersOf still finds and drops the other, and a value counted out registers
// afresh.
TEST_F(Hub, AValueUnderTwoKeysIsCountedPerRegistration) {
    const uintptr_t twice = 77;
    const struct {
        const char* what;
        void (*removeFirst)(CEventManager&, EventSender);
    } cases[] = {
        {"a queued removal", [](CEventManager& h, EventSender a) { h.RemoveListener(1, 1, a, 77, Record); }},
        {"a wide queued removal", [](CEventManager& h, EventSender) { h.RemoveListeners(1, 1, 77); }},
        {"a single removal", [](CEventManager& h, EventSender a) { h.RemoveSingleListener(1, 1, a, 77, Record); }},
        {"the scene purge", [](CEventManager& h, EventSender) { h.PurgeSceneListeners(); }},
    };
    for (const auto& c : cases) {
        hub.Clear();
        log.clear();
        hub.AddListener(1, 1, A, twice, Record, true);
        hub.AddListener(2, 9, B, twice, Record);
        c.removeFirst(hub, A);
        hub.Update(0);
        EXPECT_TRUE(hub.HasListenersOf(twice)) << c.what << ": one registration left";
        hub.SendMessage(1, 1, A);
        hub.SendMessage(2, 9, B);
        EXPECT_EQ(log, (std::vector<std::string>{"77@8192"})) << c.what;
        hub.RemoveListenersOf(twice);
        EXPECT_FALSE(hub.HasListenersOf(twice)) << c.what;
        log.clear();
        hub.SendMessage(2, 9, B);
        EXPECT_TRUE(log.empty()) << c.what << ": the other registration went too";
        hub.AddListener(2, 9, B, twice, Record);
        hub.RemoveListenersOf(twice);
        hub.SendMessage(2, 9, B);
        EXPECT_TRUE(log.empty()) << c.what << ": registered afresh and dropped at once";
    }
}

// A single removal taken back by adding the same registration again counts it once: one
// RemoveListenersOf drops it, and HasListenersOf sees it until then.
TEST_F(Hub, ASingleRemovalTakenBackLeavesOneRegistration) {
    const uintptr_t back = 88;
    hub.AddListener(1, 1, A, back, Record);
    hub.RemoveSingleListener(1, 1, A, back, Record);
    EXPECT_FALSE(hub.HasListenersOf(back)) << "dropped at once";
    hub.AddListener(1, 1, A, back, Record);
    EXPECT_TRUE(hub.HasListenersOf(back)) << "taken back";
    hub.Update(0);
    hub.SendMessage(1, 1, A);
    EXPECT_EQ(log, (std::vector<std::string>{"88@4096"})) << "heard once";
    hub.RemoveListenersOf(back);
    EXPECT_FALSE(hub.HasListenersOf(back));
    log.clear();
    hub.SendMessage(1, 1, A);
    EXPECT_TRUE(log.empty());
}

}  // namespace
