#include "world/SceneFileCheck.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/files/GameLog.h"
#include "player/SceneSnapshots.h"
#include "world/ObjectLoading.h"

namespace {

constexpr int kMovieKind = 3;  // named after a declared movie, not a description

// Whether the reader takes the text as it is written: blank, or a finite number within the range
// of a float. Anything else ("nan", "inf", "1e999", a word) is read as 0.
bool ReadsAsNumber(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (!*p) return true;
    if (*p == '+' || *p == '-') ++p;
    const bool digitFirst = std::isdigit(static_cast<unsigned char>(*p)) ||
                            (*p == '.' && std::isdigit(static_cast<unsigned char>(p[1])));
    if (!digitFirst) return false;
    const double value = std::strtod(p, nullptr);
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// The point's "x" and "y", given as attributes or as child elements.
bool PointReadsAsNumbers(pugi::xml_node point) {
    for (const char* axis : {"x", "y"})
        if (!ReadsAsNumber(point.attribute(axis).value()) || !ReadsAsNumber(point.child_value(axis))) return false;
    return true;
}

struct SceneFileChecker {
    const std::string& path;
    bool namesTellApart;
    std::map<std::string, int> described;  // objects named after a description, by name

    void Report(const std::string& name, const std::string& problem) const {
        LogGameOnce("Scene file " + path + ": object \"" + name + "\" " + problem);
    }

    void CheckObject(const THOObject& object) {
        if (!WorldObjectKindRegistered(object.type)) {
            Report(object.name,
                   "is of kind " + std::to_string(object.type) + ", which no object class makes; it is not placed");
            return;
        }
        if (object.type == kMovieKind) return;
        if (!GetDescriptionByName(object.name)) {
            Report(object.name, "has no description among the location's objects; it is not placed");
            return;
        }
        if (namesTellApart && ++described[object.name] == 2)
            Report(object.name, "is given to more than one object; each is placed, yet objects are told apart by name");
    }

    // Nested lists as deep as the placing reads them.
    void CheckList(const std::vector<THOObject>& objects, int depth) {
        if (depth > kMaxSnapshotNesting) return;
        for (const THOObject& object : objects) {
            CheckObject(object);
            CheckList(object.objects, depth + 1);
        }
    }

    // The numbers as written: the record holds 0 where the text was no number. Every element of a
    // list is an item, whatever its name.
    void CheckNumbers(pugi::xml_node objects, int depth) {
        if (depth > kMaxSnapshotNesting) return;
        for (pugi::xml_node object = objects.first_child(); object; object = object.next_sibling()) {
            if (object.type() != pugi::node_element) continue;
            if (!PointReadsAsNumbers(object.child("position")) || !ReadsAsNumber(object.child_value("rotation")))
                Report(object.child_value("name"), "has a position or turn that is not a finite number; 0 is used");
            CheckNumbers(object.child("objects"), depth + 1);
        }
    }
};

}  // namespace

void CheckSceneFile(const std::string& path, const pugi::xml_document& document, const THOScene& scene,
                    bool namesTellApart) {
    SceneFileChecker checker{path, namesTellApart, {}};
    for (const TWorldField& field : scene.fields) checker.CheckList(field.objects, 1);
    for (pugi::xml_node field = document.child("Scene").child("fields").first_child(); field;
         field = field.next_sibling())
        checker.CheckNumbers(field.child("objects"), 1);
}
