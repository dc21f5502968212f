// How a record is declared for XML: a plain struct, and its members declared outside it.
#include <gtest/gtest.h>

#include <sstream>

#include "xml/Binding.h"

namespace {

struct Base {
    std::vector<std::string> actions;
};

struct Sample : Base {
    int n = 7;
    float speed = 1.5f;
    std::string name;
    bool on = false;
    pugi::TXmlExtraValues extra;
};

}  // namespace

// Header part: visible wherever Sample is read or written.
CORVANE_XML_RECORD(Sample, "sample");

// Source part: one line per XML name.
void pugi::XmlRecord<Sample>::Declare(pugi::MemberPuXmlBinding<Sample>& b) {
    b.AddAttributeMember("name", &Sample::name);
    b.AddElementMember("n", &Sample::n);
    b.AddElementMember("count", &Sample::n);  // alternative name of the same member
    b.AddElementMember("speed", &Sample::speed);
    b.AddElementMember("on", &Sample::on);
    b.AddElementMember("actions", &Sample::actions);  // a member of the base struct
    b.SetExtraValues(&Sample::extra);
}
CORVANE_XML_RECORD_BINDING(Sample);

TEST(XmlDeclaration, ReadsWritesAndKeepsUndeclaredMembers) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<s name='a' skin='2'><count>3</count><on>yes</on><delay>1</delay>"
        "<actions size='9'><action>x</action><other>y</other></actions></s>"));
    Sample s;
    ASSERT_TRUE(pugi::GetBinding(&s).FromXml(doc.first_child(), &s));
    EXPECT_EQ(s.name, "a");
    EXPECT_EQ(s.n, 3);
    EXPECT_FLOAT_EQ(s.speed, 1.5f);  // absent: default kept
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.actions, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(s.extra.attributes.at("skin"), "2");
    EXPECT_EQ(s.extra.elements.at("delay"), "1");

    pugi::xml_document out;
    pugi::xml_node root = out.append_child("s");
    ASSERT_TRUE(pugi::GetBinding(&s).ToXml(root, &s));
    std::ostringstream text;
    out.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(text.str(),
              "<s name=\"a\" skin=\"2\"><actions size=\"2\"><action>x</action><action>y</action></actions>"
              "<count>3</count><n>3</n><on>1</on><speed>1.5</speed><delay>1</delay></s>");
}
