// XML members of the point and rectangle records.
#include "data/PointRecords.h"

// A point with attributes x 1 and y 2 and a child x of 5 reads as (5, 2): both forms fill the same
// two fields.
void pugi::XmlRecord<engVector>::Declare(pugi::MemberPuXmlBinding<engVector>& b) {
    b.AddAttributeMember("x", &engVector::x);
    b.AddAttributeMember("y", &engVector::y);
    b.AddElementMember("x", &engVector::x);
    b.AddElementMember("y", &engVector::y);
}
CORVANE_XML_RECORD_BINDING(engVector);

// Only child elements are bound here, unlike for the point.
void pugi::XmlRecord<engRect>::Declare(pugi::MemberPuXmlBinding<engRect>& b) {
    b.AddElementMember("x1", &engRect::x1);
    b.AddElementMember("y1", &engRect::y1);
    b.AddElementMember("x2", &engRect::x2);
    b.AddElementMember("y2", &engRect::y2);
}
CORVANE_XML_RECORD_BINDING(engRect);
