// Reads arbitrary XML into a few bound record types (attributes, children, extras, nested and
// recursive records, lists of values, records and lists), writes them back and reads the text
// again. Nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

namespace fuzzrec {

struct Point {
    float x = 0, y = 0;
};

struct Step {
    std::string event;
    int n = 0;
    unsigned int mask = 0;
    bool on = false;
    std::wstring label;
    Point at;
    pugi::TXmlExtraValues extra;
};

struct Node {
    std::string name;
    float scale = 1;
    // A vector of the still incomplete Node is allowed since C++17, and it lets a record hold
    // further records of its own type, to whatever depth the text nests them.
    std::vector<Node> nodes;
    std::vector<Step> steps;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<Point> points;
    std::vector<std::vector<Step>> queues;
    std::vector<std::vector<std::string>> groups;
};

struct Level {
    unsigned int value = 0;
    float speed = 0;
};

}  // namespace fuzzrec

using namespace fuzzrec;

CORVANE_XML_RECORD(fuzzrec::Point, "point");
CORVANE_XML_RECORD(fuzzrec::Step, "step");
CORVANE_XML_RECORD(fuzzrec::Node, "object");
// The items of the outer list are themselves lists, so the name for them is given here. The
// specialisation has to stand ahead of the first use that would instantiate the general template.
template <>
struct pugi::XmlListItem<std::vector<fuzzrec::Step>> {
    static constexpr const char* kName = "queue";
};
template <>
struct pugi::XmlRecord<fuzzrec::Level> {
    static void Declare(pugi::SelfPuXmlBinding<fuzzrec::Level>& b) {
        b.AddAttributeMember("speed", &Level::speed);
        // Ties value to the element itself rather than to a named child, with speed beside it as
        // an attribute.
        b.SetSelfMember(&Level::value);
    }
};

// Each coordinate is bound twice to the same field, so a point may carry x as an attribute or as a
// child element.
void pugi::XmlRecord<Point>::Declare(pugi::MemberPuXmlBinding<Point>& b) {
    b.AddAttributeMember("x", &Point::x);
    b.AddAttributeMember("y", &Point::y);
    b.AddElementMember("x", &Point::x);
    b.AddElementMember("y", &Point::y);
}
CORVANE_XML_RECORD_BINDING(Point);

void pugi::XmlRecord<Step>::Declare(pugi::MemberPuXmlBinding<Step>& b) {
    b.AddAttributeMember("event", &Step::event);
    b.AddAttributeMember("n", &Step::n);
    b.AddElementMember("n", &Step::n);
    b.AddElementMember("mask", &Step::mask);
    b.AddElementMember("on", &Step::on);
    b.AddElementMember("label", &Step::label);
    b.AddElementMember("at", &Step::at);
    b.SetExtraValues(&Step::extra);
}
CORVANE_XML_RECORD_BINDING(Step);

void pugi::XmlRecord<Node>::Declare(pugi::MemberPuXmlBinding<Node>& b) {
    b.AddElementMember("name", &Node::name);
    b.AddElementMember("scale", &Node::scale);
    b.AddElementMember("nodes", &Node::nodes);
    b.AddElementMember("steps", &Node::steps);
    b.AddElementMember("ints", &Node::ints);
    b.AddElementMember("floats", &Node::floats);
    b.AddElementMember("strings", &Node::strings);
    b.AddElementMember("points", &Node::points);
    b.AddElementMember("queues", &Node::queues);
    b.AddNamelessListMember("groups", &Node::groups);
}
CORVANE_XML_RECORD_BINDING(Node);

namespace {

// The second load is given the root name "r" that the save used. Its result is ignored and the two
// values are not compared, so only a crash or a leak shows up here, not a difference in content.
template <class T>
void RoundTrip(const std::string& text) {
    T value{};
    if (!LoadObjectFromXmlString(value, text.c_str())) return;
    std::string saved = SaveObjectToXmlString(value, "r");
    T again{};
    LoadObjectFromXmlString(again, saved.c_str(), "r");
}

}  // namespace

CORVANE_FUZZ_TARGET(xml_records) {
    // Runs once per process, ahead of the first record read, so that repeated inputs write no log
    // file.
    static const bool quiet = [] {
        GetGameLog().SetPath("/dev/null");
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<Node>(text);
    RoundTrip<Step>(text);
    RoundTrip<Level>(text);
    RoundTrip<std::vector<Node>>(text);
    RoundTrip<std::vector<std::vector<Step>>>(text);

    // The four targets start at zero or empty because the conversion results are ignored, and w is
    // written back whether or not the text could be read.
    int i = 0;
    unsigned int u = 0;
    float f = 0;
    std::wstring w;
    pugi::ValueFromText(text.c_str(), i);
    pugi::ValueFromText(text.c_str(), u);
    pugi::ValueFromText(text.c_str(), f);
    pugi::ValueFromText(text.c_str(), w);
    pugi::ValueToText(w);
    return 0;
}
