// What a scene file's author hears: objects without a description, kinds nobody makes, names given
// twice and numbers that are no finite numbers, each once per file and name; a sound scene says
// nothing.
#include <gtest/gtest.h>

#include "data/LocationRecords.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeWorldObject.h"
#include "world/ObjectLoading.h"
#include "world/SceneFileCheck.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

CWorldObject* MakeCheckedObject(CBaseGame* owner) { return new FakeWorldObject("", "", owner); }

struct SceneFileCheckTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        for (int kind : {0, 3}) RegisterWorldObjectKind(kind, MakeCheckedObject);
        for (const char* name : {"coin", "shell"})
            Write(std::string(name) + ".xml",
                  std::string("<Object><name>") + name + "</name><type>" + name + "</type></Object>");
        Write("Objects.xml", "<Objects><Object name='coin' type='coin'>coin.xml</Object>"
                             "<Object name='shell' type='shell'>shell.xml</Object></Objects>");
        LoadLocationObjects("Objects.xml", "");
        TakeGameLog();
    }
    void TearDown() override {
        GetWorldObjectRegistry().ReleaseLocationData();
        ClearWorldObjectKinds();
        GuiFixture::TearDown();
    }
    // Checks the scene of `objects` (one field) as the file "game0.xml"; the game log's messages.
    std::vector<std::string> Check(const std::string& objects, bool namesTellApart = true) {
        const std::string text = "<Scene><fields><field><index>0</index><objects>" + objects +
                                 "</objects></field></fields></Scene>";
        pugi::xml_document document;
        EXPECT_TRUE(ParseXmlText(document, text, "scene"));
        THOScene scene;
        EXPECT_TRUE(ReadXmlRootInto(document, scene, "game0.xml", "Scene"));
        CheckSceneFile("game0.xml", document, scene, namesTellApart);
        std::vector<std::string> messages;
        for (const std::string& line : TakeGameLog()) messages.push_back(line.substr(line.find('\t') + 1));
        return messages;
    }
    static std::string Object(const std::string& name, const std::string& more = "") {
        return "<object><name>" + name + "</name>" + more + "</object>";
    }
};

TEST_F(SceneFileCheckTest, EachProblemIsOneLineNamingTheFileAndTheObject) {
    const std::string at = "<position><x>1</x><y>2</y></position>";
    struct Case {
        std::string objects, line;
    };
    const std::string prefix = "Scene file game0.xml: object ";
    const Case cases[] = {
        {Object("coin", at) + Object("shell", "<position x='5' y='6'/><rotation>0.5</rotation>") +
             Object("demo_loop", "<type>3</type>") + Object("coin_shadow", "<type>3</type>") +
             Object("blank", "<type>3</type><position><x></x><y> -1.5e3 </y></position>"),
         ""},
        {Object("ghost", at), prefix + "\"ghost\" has no description among the location's objects; it is not placed"},
        {Object("coin", "<type>9</type>"),
         prefix + "\"coin\" is of kind 9, which no object class makes; it is not placed"},
        {Object("coin", at) + Object("shell") + Object("coin") + Object("coin"),
         prefix + "\"coin\" is given to more than one object; each is placed, yet objects are told apart by name"},
        {Object("shell", "<position><x>nan</x><y>2</y></position>"),
         prefix + "\"shell\" has a position or turn that is not a finite number; 0 is used"},
        {Object("coin", "<position x='1' y='inf'/>"),
         prefix + "\"coin\" has a position or turn that is not a finite number; 0 is used"},
        {Object("coin", "<position><x>1e39</x><y>0</y></position>"),
         prefix + "\"coin\" has a position or turn that is not a finite number; 0 is used"},
        {Object("shell", "<rotation>half</rotation>"),
         prefix + "\"shell\" has a position or turn that is not a finite number; 0 is used"},
        // A child list is checked too.
        {Object("coin", "<objects>" + Object("ghost", at) + "</objects>"),
         prefix + "\"ghost\" has no description among the location's objects; it is not placed"},
    };
    for (const Case& c : cases) {
        GetGameLog().SetPath(GetGameLog().Path());  // a log made anew, as a new run's
        const std::vector<std::string> expected = c.line.empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.line};
        EXPECT_EQ(Check(c.objects), expected) << c.objects;
        EXPECT_EQ(Check(c.objects), std::vector<std::string>{}) << "once per file and name: " << c.objects;
    }
}

// A mini-game gathers its pieces by their description's name: many objects of one name are its
// data, not a fault; every other problem is still said.
TEST_F(SceneFileCheckTest, AMiniGamesPiecesShareTheirName) {
    EXPECT_EQ(Check(Object("coin") + Object("coin") + Object("shell") + Object("shell"), false),
              std::vector<std::string>{});
    EXPECT_EQ(Check(Object("coin") + Object("coin") + Object("ghost"), false),
              std::vector<std::string>{
                  "Scene file game0.xml: object \"ghost\" has no description among the location's objects; it is not placed"});
}

}  // namespace
