// The status bar and slider: values on a reversed bar, the handle dragged past both ends, a click
// on the bar, a bar without a handle or without extent; and the particle controller bar's
// emitter factors.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "gui/Button.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/ParticleControllerStatusCheck.h"
#include "gui/StatusCheck.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeFormsHost.h"

namespace {

std::vector<int>& StatusPosted() {
    static std::vector<int> posted;
    return posted;
}

// A bar of 200 x 20 at (100, 100); its handle, a 10 x 20 box button, is child id 1.
std::string BarCtrl(const std::string& barName, const std::string& extra, const char* type = "StatusCheck") {
    return std::string("<ctrl><type>") + type + "</type><name>" + barName +
           "</name><pos x=\"100\" y=\"100\"/><size x=\"200\" y=\"20\"/>" + extra + "</ctrl>";
}

struct StatusCheckFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        GetGuiManager().ResetControlMaker();  // real controls by type
        StatusPosted().clear();
        for (int code : {18, 19, 20})
            GetEventManager().AddListener(0, code, kAnySender, static_cast<uintptr_t>(400 + code),
                                          [](EventSender, uintptr_t data) { StatusPosted().push_back(int(data) - 400); });
        WriteLayout("handle.xml",
                    "<ctrl><type>Button</type><name>handle</name><id>1</id><pos x=\"0\" y=\"0\"/><size x=\"10\" y=\"20\"/>"
                    "<subtype>box</subtype><standart>1</standart></ctrl>");
    }
    void TearDown() override {
        for (int code : {18, 19, 20}) GetEventManager().RemoveListenersOf(static_cast<uintptr_t>(400 + code));
        GuiFixture::TearDown();
    }
    CStatusCheck* LoadBar(const std::string& extra, const char* type = "StatusCheck") {
        WriteLayout("l.xml", BarCtrl("bar", extra, type));
        EXPECT_TRUE(Load(1, "l.xml"));
        return dynamic_cast<CStatusCheck*>(GetGuiManager().FindControl(1, "bar"));
    }
    // One frame with the mouse at x (y inside the bar) and the left button's down / held state.
    void Frame(CStatusCheck* bar, float x, bool down, bool held) {
        ButtonPressTaken() = false;
        ButtonHovered() = false;
        forms.mouseX = x;
        forms.mouseY = 110;
        forms.pressed = down;
        forms.held = held;
        forms.released = !held && !down;
        StatusPosted().clear();
        bar->Update(0.01f);
    }
    FakeFormsHost forms;
};

constexpr const char* kWithHandle = "<act_but_id>1</act_but_id><ext_path>handle.xml</ext_path>";

TEST_F(StatusCheckFixture, ReversedValuesAndLayoutKeys) {
    CStatusCheck* bar = LoadBar(std::string(kWithHandle) + "<status_check_reverse>1</status_check_reverse><cur_pos_per>20</cur_pos_per><width_edge>3</width_edge>");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->value, 80);  // a reversed bar stores |20 - 100|
    EXPECT_FLOAT_EQ(bar->GetValue(), 20);
    EXPECT_EQ(bar->widthEdge, 3);
    bar->SetValue(30);
    EXPECT_FLOAT_EQ(bar->value, 70);
    EXPECT_FLOAT_EQ(bar->GetValue(), 30);
    EXPECT_FLOAT_EQ(bar->GetHandle()->position.x, 140);
    EXPECT_TRUE(dynamic_cast<CButton*>(bar->GetHandle())->stayPressedWhileHeld);
}

TEST_F(StatusCheckFixture, DragPastBothEndsAndRelease) {
    CStatusCheck* bar = LoadBar(kWithHandle);
    ASSERT_NE(bar, nullptr);
    bar->SetValue(50);  // handle at 100 (screen 200..210)
    struct Step {
        float x;
        bool down, held;
        std::vector<int> posted;
        float value;
    };
    const std::vector<Step> steps = {
        {205, false, false, {}, 50},      // hover
        {205, true, true, {18}, 50},      // press on the handle: the drag begins
        {255, false, true, {19}, 75},     // 50 px right
        {400, false, true, {19}, 100},    // past the right end: held at the end
        {450, false, true, {}, 100},      // further: no event
        {250, false, true, {19}, 25},     // 150 px back from where the end was reached
        {0, false, true, {19}, 0},        // past the left end
        {-50, false, true, {}, 0},        // further: nothing
        {-50, false, false, {20}, 0},     // release: the drag ends
        {-40, false, false, {}, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Frame(bar, steps[i].x, steps[i].down, steps[i].held);
        EXPECT_EQ(StatusPosted(), steps[i].posted) << "step " << i;
        EXPECT_NEAR(bar->GetValue(), steps[i].value, 0.01) << "step " << i;
    }
    EXPECT_EQ(bar->dragState, 0);
}

TEST_F(StatusCheckFixture, ClickOnTheBarMovesTheHandle) {
    CStatusCheck* bar = LoadBar(kWithHandle);
    ASSERT_NE(bar, nullptr);
    Frame(bar, 250, true, true);  // outside the handle (at 100..110)
    EXPECT_EQ(StatusPosted(), std::vector<int>{19});
    EXPECT_FLOAT_EQ(bar->GetValue(), 75);
    EXPECT_FLOAT_EQ(bar->GetHandle()->position.x, 150);
    Frame(bar, 250, false, true);  // held: no new click
    EXPECT_TRUE(StatusPosted().empty());
    Frame(bar, 500, false, false);
    Frame(bar, 150, true, true);  // the bar's left quarter, away from the handle (250..260)
    EXPECT_EQ(StatusPosted(), std::vector<int>{19});
    EXPECT_FLOAT_EQ(bar->GetValue(), 25);
    Frame(bar, 500, false, false);
    Frame(bar, 350, true, true);  // outside the bar: nothing
    EXPECT_TRUE(StatusPosted().empty());
    EXPECT_FLOAT_EQ(bar->GetValue(), 25);
}

TEST_F(StatusCheckFixture, WithoutHandleOrExtentNoInput) {
    CStatusCheck* plain = LoadBar("<cur_pos_per>40</cur_pos_per>");
    ASSERT_NE(plain, nullptr);
    Frame(plain, 250, true, true);
    EXPECT_TRUE(StatusPosted().empty());
    EXPECT_FLOAT_EQ(plain->GetValue(), 40);
    EXPECT_EQ(plain->GetHandleState(), 0);

    ResetGuiManagerForTest();
    forms.held = forms.pressed = false;
    CStatusCheck* flat = LoadBar(std::string(kWithHandle));
    ASSERT_NE(flat, nullptr);
    flat->layoutBounds.right = 0;  // no extent: a click or drag would divide by zero
    flat->bounds.right = 0;
    Frame(flat, 100, true, true);
    Frame(flat, 150, false, true);
    EXPECT_TRUE(StatusPosted().empty());
    EXPECT_FLOAT_EQ(flat->GetValue(), 0);
}

// Records the number factor each emitter was given.
struct BarParticles : IParticleService {
    BarParticles() { GetMediaServices().particles = this; }
    ~BarParticles() override { GetMediaServices().particles = nullptr; }
    int CreateEmitter(const std::string&) override { return -1; }
    void StartEmitter(int) override {}
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int, bool) override {}
    void DestroyEmitter(int& e) override { e = -1; }
    bool IsWorking(int) override { return true; }
    void SetEmitterDiagramFactor(int emitter, int diagram, float factor) override {
        if (diagram == 1) factors[emitter] = factor;
    }
    std::map<int, float> factors;
};

TEST_F(StatusCheckFixture, ParticleBarSetsEmitterFactors) {
    BarParticles particles;
    auto* bar = dynamic_cast<CParticleControllerStatusCheck*>(LoadBar(kWithHandle, "ParticleControllerStatusCheck"));
    ASSERT_NE(bar, nullptr);
    bar->SetValue(50);
    CParticleControllerStatusCheck::AttachEmitter(7, "bar", {"  DIAGRAM_NUMBER:0.5,2", "OTHER:1,3", "DIAGRAM_NUMBER"});
    EXPECT_FLOAT_EQ(particles.factors.at(7), 1.25f);
    ASSERT_EQ(bar->bindings.at(7).size(), 2u);  // the text without a colon adds nothing
    EXPECT_EQ(bar->bindings.at(7)[1].kind, 0);

    Frame(bar, 100, true, true);  // a click at the left end: 0 percent, event 19 applies it
    EXPECT_FLOAT_EQ(particles.factors.at(7), 0.5f);
    Frame(bar, 500, false, false);

    CParticleControllerStatusCheck::AttachEmitter(8, "bar", {"DIAGRAM_NUMBER:0,10"});  // late: takes the value now
    EXPECT_FLOAT_EQ(particles.factors.at(8), 0.0f);
    Frame(bar, 200, true, true);  // 50 percent: every attached emitter at once
    EXPECT_FLOAT_EQ(particles.factors.at(7), 1.25f);
    EXPECT_FLOAT_EQ(particles.factors.at(8), 5.0f);

    CParticleControllerStatusCheck::AttachEmitter(-1, "bar", {"DIAGRAM_NUMBER:0,1"});
    CParticleControllerStatusCheck::AttachEmitter(9, "missing", {"DIAGRAM_NUMBER:0,1"});
    EXPECT_EQ(particles.factors.count(9), 0u);
    CParticleControllerStatusCheck::DetachEmitter(8, "bar");
    EXPECT_EQ(bar->bindings.count(8), 0u);

    // A plain status bar of that name is no particle bar: ignored.
    ResetGuiManagerForTest();
    GetGuiManager().ResetControlMaker();
    ASSERT_NE(LoadBar(kWithHandle), nullptr);
    CParticleControllerStatusCheck::AttachEmitter(10, "bar", {"DIAGRAM_NUMBER:0,1"});
    EXPECT_EQ(particles.factors.count(10), 0u);
}

// The text is cut as every list of the data is: repeated separators give no empty piece, so a
// doubled colon or comma reads the same range; a range of one number keeps 0 to 1.
TEST_F(StatusCheckFixture, ParticleBarTextsAreCutWithoutEmptyPieces) {
    BarParticles particles;
    auto* bar = dynamic_cast<CParticleControllerStatusCheck*>(LoadBar(kWithHandle, "ParticleControllerStatusCheck"));
    ASSERT_NE(bar, nullptr);
    bar->SetValue(50);
    const struct {
        const char* text;
        float factor;  // at 50 percent
    } cases[] = {
        {"DIAGRAM_NUMBER::0.5,2", 1.25f}, {"DIAGRAM_NUMBER:0.5,,2", 1.25f}, {":DIAGRAM_NUMBER:0.5,2", 1.25f},
        {"DIAGRAM_NUMBER:2", 0.5f},       {"DIAGRAM_NUMBER:", 0.5f},
    };
    int emitter = 20;
    for (const auto& c : cases) {
        CParticleControllerStatusCheck::AttachEmitter(emitter, "bar", {c.text});
        ASSERT_EQ(particles.factors.count(emitter), 1u) << c.text;
        EXPECT_FLOAT_EQ(particles.factors.at(emitter), c.factor) << c.text;
        ++emitter;
    }
}

}  // namespace
