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

}  // namespace
