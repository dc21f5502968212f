// The message-name table and the delivery of a world object's messages to controls, world objects
// and the control centre.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/BaseGui.h"
#include "gui/GuiMessages.h"
#include "tests/support/FakeGuiHost.h"

namespace {

// One log shared by all kinds of receiver, so that the order between controls, world objects and
// the control centre can be checked. It outlives a test and has to be cleared before each use.
std::vector<std::string>& Delivered() {
    static std::vector<std::string> log;
    return log;
}

// The middle part is the message's target and not its message name: hiding the door is logged as
// "control:door:14".
std::string DeliveryEntry(const std::string& receiver, const Msg& m) {
    return receiver + ":" + m.name + ":" + std::to_string(m.code);
}

class MessageControl : public CBaseGui {
public:
    bool OnMessage(const Msg& m) override {
        Delivered().push_back(DeliveryEntry("control", m));
        return true;
    }
};

// A world object whose state the tests set directly. It hands out a pointer to its own message
// list, so the codes that SendMessages fills in can be read back from it; without a state it
// returns null.
struct MessageObject : IGuiMessageWorldObject {
    std::vector<Msg>* CurrentStateMessages() override { return hasState ? &messages : nullptr; }
    bool InActiveGameOrNone() override { return active; }
    bool OnMessage(const Msg& m) override {
        Delivered().push_back(DeliveryEntry(tag, m));
        // Runs after the entry is logged, so the delivery is on record whatever the hook destroys.
        if (onMessage) onMessage();
        return true;
    }
    std::string tag = "object";
    bool hasState = true;
    bool active = true;
    std::vector<Msg> messages;
    std::function<void()> onMessage;
};

// Answers lookups from two maps that the tests fill, with null or an empty list for unknown names.
// It does not own the objects behind the pointers.
struct MessageHost : FakeGuiHost {
    CBaseGui* FindGuiObject(const std::string& name) override {
        auto found = controls.find(name);
        return found == controls.end() ? nullptr : found->second;
    }
    std::vector<IGuiMessageWorldObject*> FindWorldObjectsByName(const std::string& name) override {
        auto found = objects.find(name);
        return found == objects.end() ? std::vector<IGuiMessageWorldObject*>{} : found->second;
    }
    void ProcessControlCentreMessage(const Msg& m) override {
        Delivered().push_back(DeliveryEntry("centre", m));
    }
    std::map<std::string, CBaseGui*> controls;
    std::map<std::string, std::vector<IGuiMessageWorldObject*>> objects;
};

// The first argument goes into Msg::name, the receiver, and the second into Msg::msg, the message
// name. The code is left for the delivery to look up.
Msg Named(const std::string& target, const std::string& name) {
    Msg m;
    m.name = target;
    m.msg = name;
    return m;
}

class GuiMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table has to be filled before names can be turned into codes.
        InitGuiMessageTable();
        Delivered().clear();
        control = new MessageControl();
    }
    // The control is released through DeleteControl and not by a plain delete. The host is a
    // member and so still exists at this point.
    void TearDown() override { CBaseGui::DeleteControl(control); }
    MessageHost host;
    MessageControl* control = nullptr;
};

TEST(GuiMessageTable, NamesAreExactAndTheTableHasItsEntries) {
    InitGuiMessageTable();
    InitGuiMessageTable();  // a second fill changes nothing
    // Counted after two fills, so entries added twice would show in the size.
    EXPECT_EQ(GuiMessageNames().size(), 62u);
    // Names match exactly, including case and trailing blanks, and an unknown name gives 0.
    // GBM_EMPTY_MESSAGE gives 0 too, so the result alone does not tell the two apart.
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"GMB_MOVE", 43}, {"GBM_MOVE", 0}, {"GBM_HIDE", 14}, {"gbm_hide", 0}, {"GBM_INTERSECT", 20},
        {"", 0}, {"GBM_EMPTY_MESSAGE", 0}, {"GM_CHANGE_PLAYER", 76}, {"CSB_CLICK", 56},
        {"GBM_VISIBLE ", 0}, {"GBM_SETSKIN", 29},
    };
    for (const Case& c : cases) EXPECT_EQ(GetGuiMessageCode(c.name), c.code) << c.name;
}

TEST(GuiMessageTable, ConstructorsSetCodeAndParameters) {
    Msg ints = Msg::InitWithInts(29, 3, 4);
    Msg floats = Msg::InitWithFloats(39, 1.5f, 2.5f);
    Msg strings = Msg::InitWithStrings(33, "a", "b");
    EXPECT_EQ(Msg::InitWithCode(14).code, 14);
    EXPECT_EQ(ints.code, 29);
    EXPECT_EQ(ints.int1 + ints.int2, 7);
    EXPECT_EQ(floats.float2, 2.5f);
    EXPECT_EQ(strings.str1 + strings.str2, "ab");
    EXPECT_TRUE(strings.name.empty());
}

TEST_F(GuiMessagesTest, SendGuiMessageKeepsTheCodeAndIgnoresNull) {
    Msg m = Named("x", "GBM_HIDE");
    // GBM_HIDE has code 14 in the table. The 7 arrives unchanged because SendGuiMessage passes the
    // message on as it is; looking up codes is the work of SendMessages.
    m.code = 7;
    SendGuiMessage(control, m);
    SendGuiMessage(nullptr, m);
    EXPECT_EQ(Delivered(), std::vector<std::string>{"control:x:7"});
}

// Seven messages lead to five deliveries. The empty target, "Engine" in the wrong case and the
// unknown "nobody" reach no one, while a message with an unknown name is still delivered, with
// code 0.
TEST_F(GuiMessagesTest, DeliveryPrefersControlThenObjectsThenEngine) {
    MessageObject sender, sharedName, inGameA, inGameB, inactive, engineObject;
    inGameA.tag = "a";
    inGameB.tag = "b";
    inactive.tag = "inactive";
    inactive.active = false;
    host.controls["door"] = control;
    // The same name as the control: the object must get nothing, since a control found by name
    // ends the search.
    host.objects["door"] = {&sharedName};
    // All active objects of that name receive the message in list order, and the inactive one
    // between them is passed over.
    host.objects["key"] = {&inGameA, &inactive, &inGameB};
    sender.messages = {Named("door", "GBM_HIDE"),      Named("key", "GMB_MOVE"),
                       Named("", "GBM_VISIBLE"),       Named("ENGINE", "GM_STARTGAME"),
                       Named("Engine", "GM_STARTGAME"), Named("nobody", "GBM_ENABLE"),
                       Named("door", "unknown")};
    EXPECT_TRUE(SendMessages(&sender));
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"control:door:14", "a:key:43", "b:key:43",
                                                     "centre:ENGINE:66", "control:door:0"}));
    // the codes are written into the state's own records
    EXPECT_EQ(sender.messages[0].code, 14);
    // This message has no target and was not delivered, yet its code was filled in.
    EXPECT_EQ(sender.messages[2].code, 13);

    Delivered().clear();
    // A world object named ENGINE comes before the control centre, which gets the message only
    // when no such object is found.
    host.objects["ENGINE"] = {&engineObject};
    sender.messages = {Named("ENGINE", "GM_STARTGAME")};
    SendMessages(&sender);
    EXPECT_EQ(Delivered(), std::vector<std::string>{"object:ENGINE:66"});
}

// Only a null sender gives false; an object without a current state counts as handled, with
// nothing delivered.
TEST_F(GuiMessagesTest, NullObjectAndObjectWithoutStates) {
    MessageObject stateless;
    stateless.hasState = false;
    EXPECT_FALSE(SendMessages(nullptr));
    EXPECT_TRUE(SendMessages(&stateless));
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(GuiMessagesTest, AReceiverMayDeleteTheSenderDuringDelivery) {
    auto sender = std::make_unique<MessageObject>();
    MessageObject receiver;
    receiver.tag = "receiver";
    host.objects["r"] = {&receiver};
    sender->messages = {Named("r", "GM_SETNEXTSTATE"), Named("r", "GBM_HIDE")};
    // The first delivery destroys the sender together with its message list, and the second must
    // still arrive. SendMessages therefore must not read the sender or its list once delivery has
    // begun. The second reset finds an empty pointer and does nothing.
    receiver.onMessage = [&] { sender.reset(); };
    EXPECT_TRUE(SendMessages(sender.get()));
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"receiver:r:62", "receiver:r:14"}));
}

}  // namespace
