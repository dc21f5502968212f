/*
 * Covers ReadEmitterFile, which turns XML text into emitter definitions and reports trouble
 * through a callback. The tests pass short texts through Read and look at the definitions and the
 * log lines together, since a good file must stay silent and a bad or oversized one must say so.
 */
#include <gtest/gtest.h>

#include "engine/particles/EmitterFile.h"

namespace {

struct Loaded {
    std::vector<std::shared_ptr<const MP_EmitterDef>> defs;
    std::vector<std::string> log;
};

// Collects the log lines next to the definitions. The fixed name f.xml lets a test check that a
// message names its file.
Loaded Read(const std::string& text) {
    Loaded out;
    out.defs = ReadEmitterFile("f.xml", text.data(), text.size(), [&](const std::string& l) { out.log.push_back(l); });
    return out;
}

TEST(EmitterFile, ReadsEmittersTypesCurvesAndDiagrams) {
    Loaded l = Read(
        "<emitters><emitter name=\"first\"/>"
        "<emitter name=\"snow\" duration=\"2.5\" loop=\"1\" position_mode=\"1\" direction=\"90\" shape=\"line\" "
        "width=\"800\"><type name=\"flake\" image=\"flake.png\" frames=\"2\" intense=\"1\" life=\"3 1\" "
        "rate=\"40\" speed=\"20 60\" spread=\"30\" gravity=\"5\">"
        "<size keys=\"1:2 0:8\"/><alpha keys=\"0:255 1:0\"/><colour keys=\"0:FF8000 1:0000FF\"/>"
        "<diagram number=\"1\" keys=\"0:1 1:0.5\"/></type></emitter></emitters>");
    // The first emitter has no types at all and is still kept, in file order.
    ASSERT_EQ(l.defs.size(), 2u);
    const MP_EmitterDef& e = *l.defs[1];
    EXPECT_EQ(e.name, "snow");
    EXPECT_FLOAT_EQ(e.duration, 2.5f);
    EXPECT_TRUE(e.loop);
    EXPECT_TRUE(e.positionMode);
    EXPECT_FALSE(e.directionMode);
    EXPECT_EQ(e.shape, MP_Shape::Line);
    ASSERT_EQ(e.types.size(), 1u);
    const MP_TypeDef& t = *e.types[0];
    EXPECT_EQ(t.image, "flake.png");
    EXPECT_EQ(t.frames, 2);
    EXPECT_TRUE(t.intense);
    // The file gives life as "3 1"; the smaller number becomes the minimum whatever the order.
    EXPECT_FLOAT_EQ(t.lifeMin, 1);
    EXPECT_FLOAT_EQ(t.lifeMax, 3);
    // Size runs from 8 at time 0 to 2 at time 1, so halfway it is 5.
    EXPECT_FLOAT_EQ(t.size.Value(0.5f, 0), 5) << "keys are sorted by time";
    float r, g, b;
    t.colour.Value(0.5f, r, g, b);
    // Red falls from 255 to 0 while blue rises from 0 to 255, so both are 127.5 halfway.
    EXPECT_FLOAT_EQ(r, 127.5f);
    EXPECT_FLOAT_EQ(b, 127.5f);
    ASSERT_TRUE(t.diagrams[MP_DIAGRAM_NUMBER]);
    EXPECT_FALSE(t.diagrams[MP_DIAGRAM_SIZE]);
    EXPECT_TRUE(l.log.empty());
}

TEST(EmitterFile, AFileThatDoesNotParseLoadsNothingAndSaysWhy) {
    // Four ways to have no emitters: no text, tags left open, a wrong root element, and a right
    // root with nothing in it.
    for (const char* text : {"", "<emitters><emitter>", "<other><emitter/></other>", "<emitters/>"}) {
        Loaded l = Read(text);
        EXPECT_TRUE(l.defs.empty()) << text;
        ASSERT_EQ(l.log.size(), 1u) << text;
        EXPECT_NE(l.log[0].find("f.xml"), std::string::npos);
    }
}

TEST(EmitterFile, CountsBeyondTheCapsAreCutWithALogLine) {
    std::string keys;
    // The times are neither in order nor all different: 1 and 10 both give 0.1. Forty keys are
    // more than a curve may hold.
    for (int i = 0; i < 40; ++i) keys += "0." + std::to_string(i) + ":1 ";
    std::string types;
    for (int i = 0; i < 20; ++i)
        types += "<type max=\"99999999\" frames=\"1000\" rate=\"nan\" life=\"inf\"><size keys=\"" + keys + "\"/></type>";
    Loaded l = Read("<emitters><emitter>" + types + "</emitter></emitters>");
    ASSERT_EQ(l.defs.size(), 1u);
    ASSERT_EQ(l.defs[0]->types.size(), size_t(MP_FileLimits::kTypes));
    const MP_TypeDef& t = *l.defs[0]->types[0];
    EXPECT_EQ(t.maxParticles, MP_FileLimits::kParticles);
    EXPECT_EQ(t.frames, MP_FileLimits::kFrames);
    EXPECT_EQ(t.size.keys.size(), size_t(MP_FileLimits::kCurvePoints));
    EXPECT_FLOAT_EQ(t.rate, 10) << "not a number keeps the default";
    // An infinite life must end up finite. Neither it nor the nan rate earns a log line, as the
    // total below counts only the cuts.
    EXPECT_LE(t.lifeMax, 60);
    // One line per cut: 16 kept types x 3 (particles, frames, keys) and the cut types.
    EXPECT_EQ(l.log.size(), 16u * 3 + 1);
}

}  // namespace
