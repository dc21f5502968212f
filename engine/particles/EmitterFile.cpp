/*
 * Turns the XML text of an emitter file into shared, constant emitter definitions, and evaluates
 * the key curves those definitions carry. ReadEmitterFile parses the document and hands each
 * emitter node to EmitterFileReader, which builds the emitter, its types and their curves from the
 * outside in. Numbers go through Number and a clamp, so bad text gives a default instead of an
 * error. Broken limits are reported through the log function and reading goes on with what fits.
 */
#include "engine/particles/EmitterFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

// Straight-line interpolation between the two keys around t, holding the end values outside them.
// Needs at least one key, and keys sorted by time. With keys 0:10 and 0.5:20, t = 0.25 gives 10 +
// 10 * 0.25 / 0.5 = 15.
float MP_Curve::Between(float t) const {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the segment. Two keys at one time therefore make a
        // step: with 0.5:20 followed by 0.5:80, t = 0.5 still gives 20 and any later t starts from
        // 80.
        if (t <= keys[i].first) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.first - a.first;
            return span > 0 ? a.second + (b.second - a.second) * (t - a.first) / span : b.second;
        }
    }
    return keys.back().second;
}

void MP_ColourCurve::Value(float t, float& r, float& g, float& b) const {
    // Without keys the colour is white.
    if (keys.empty()) {
        r = g = b = 255;
        return;
    }
    // At or before the first key both pointers stay on it.
    const Key* lo = &keys.front();
    const Key* hi = lo;
    if (t > lo->t) {
        // Past the last key the loop finds no segment, so both pointers stay on the last key.
        hi = &keys.back();
        lo = hi;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].t) {
                lo = &keys[i - 1];
                hi = &keys[i];
                break;
            }
    }
    float span = hi->t - lo->t;
    // When lo and hi are the same key the span is 0; k = 1 then gives that key's colour without a
    // division by zero.
    float k = span > 0 ? std::clamp((t - lo->t) / span, 0.0f, 1.0f) : 1.0f;
    r = lo->r + (hi->r - lo->r) * k;
    g = lo->g + (hi->g - lo->g) * k;
    b = lo->b + (hi->b - lo->b) * k;
}

namespace {

// Holds references only, so it must not outlive the file name and log function it was made from.
struct EmitterFileReader {
    const std::string& file;
    const MP_LogFunc& log;

    void Report(const std::string& what) const {
        // An empty log function drops the message.
        if (log) log("Particle file '" + file + "': " + what);
    }

    // A number from the start of `text`; anything that is not a finite number gives `fallback`.
    static float Number(const char* text, float fallback) {
        while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
        float v = 0;
        // from_chars ignores the locale and stops at the first character that does not fit:
        // "0.25:80" reads as 0.25, which Keys relies on, and "2 5" as 2, which Range relies on. It
        // takes no leading plus sign, so "+5" gives the fallback.
        auto res = std::from_chars(text, text + std::strlen(text), v);
        return (res.ec == std::errc() && std::isfinite(v)) ? v : fallback;
    }

    static float Attr(const pugi::xml_node& n, const char* name, float fallback, float lo, float hi) {
        pugi::xml_attribute a = n.attribute(name);
        // A missing attribute gives the fallback as it is, unclamped; an unreadable one gives the
        // fallback clamped to lo..hi.
        if (!a) return fallback;
        return std::clamp(Number(a.value(), fallback), lo, hi);
    }

    // "a" or "a b": a range, ordered.
    static void Range(const pugi::xml_node& n, const char* name, float& lo, float& hi, float min, float max) {
        pugi::xml_attribute a = n.attribute(name);
        // Without the attribute the caller's lo and hi keep the defaults they came with.
        if (!a) return;
        const char* text = a.value();
        float first = std::clamp(Number(text, lo), min, max);
        // Number skips the blank found here and reads what follows. "3 1" gives first = 3 and
        // second = 1, stored as lo = 1 and hi = 3; a single number gives both ends the same value.
        const char* space = std::strpbrk(text, " \t");
        float second = space ? std::clamp(Number(space, first), min, max) : first;
        lo = std::min(first, second);
        hi = std::max(first, second);
    }

    // Keys "t:v t:v ..." (colour values as RRGGBB hex when `colour`), capped, sorted by time.
    template <class Fn>
    void Keys(const pugi::xml_node& n, const char* what, Fn add) const {
        std::string text = n.attribute("keys").value();
        size_t pos = 0;
        int count = 0;
        bool capped = false;
        while (pos < text.size()) {
            size_t end = text.find_first_of(" \t\r\n", pos);
            if (end == std::string::npos) end = text.size();
            std::string key = text.substr(pos, end - pos);
            pos = end + 1;
            size_t colon = key.find(':');
            // Repeated blanks produce empty keys. These, and words without a colon, are skipped
            // and do not count towards the cap.
            if (key.empty() || colon == std::string::npos) continue;
            // Tested only once a further usable key turns up, so a list of exactly kCurvePoints
            // keys is not reported as cut.
            if (count == MP_FileLimits::kCurvePoints) {
                capped = true;
                break;
            }
            float t = std::clamp(Number(key.c_str(), 0), 0.0f, 1.0f);
            add(t, key.substr(colon + 1));
            ++count;
        }
        if (capped)
            Report(std::string(what) + " has more than " + std::to_string(MP_FileLimits::kCurvePoints) +
                   " keys; the rest are ignored");
    }

    MP_Curve Curve(const pugi::xml_node& n, const char* what, float lo, float hi) const {
        MP_Curve c;
        Keys(n, what, [&](float t, const std::string& v) {
            // An unreadable value counts as 0 and is then brought into lo..hi.
            c.keys.emplace_back(t, std::clamp(Number(v.c_str(), 0), lo, hi));
        });
        // The sort must be stable: keys of equal time keep their order in the file, which decides
        // the direction of a step.
        std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
        c.Finish();
        return c;
    }

    MP_ColourCurve Colour(const pugi::xml_node& n) const {
        MP_ColourCurve c;
        Keys(n, "colour", [&](float t, const std::string& v) {
            uint32_t rgb = 0xFFFFFF;
            // When no hex digits can be read, rgb keeps its white start value; "#FF8000" fails
            // this way because of the sign in front. "FF8000" splits into 255, 128 and 0, and bits
            // above the lower 24 are masked off.
            std::from_chars(v.data(), v.data() + v.size(), rgb, 16);
            c.keys.push_back({t, float((rgb >> 16) & 0xFF), float((rgb >> 8) & 0xFF), float(rgb & 0xFF)});
        });
        std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
        return c;
    }

    std::shared_ptr<const MP_TypeDef> Type(const pugi::xml_node& n) const {
        auto t = std::make_shared<MP_TypeDef>();
        t->name = n.attribute("name").value();
        t->image = n.attribute("image").value();
        // Read with a bound far above kFrames, so that too large a count is still visible to the
        // test below; clamping to kFrames here would hide it. The value stored is cut to the limit
        // afterwards.
        float frames = Attr(n, "frames", 1, 1, 1e6f);
        if (frames > MP_FileLimits::kFrames)
            Report("type '" + t->name + "' has more than " + std::to_string(MP_FileLimits::kFrames) + " frames");
        t->frames = std::clamp(int(frames), 1, MP_FileLimits::kFrames);
        t->cell = int(Attr(n, "cell", 32, 1, MP_FileLimits::kCell));
        // Any number other than 0 switches the flag on; text that is not a number leaves it off.
        t->intense = Attr(n, "intense", 0, -1e9f, 1e9f) != 0;
        // The lower bound keeps a life given in the file above zero.
        Range(n, "life", t->lifeMin, t->lifeMax, 0.001f, 60);
        t->rate = Attr(n, "rate", t->rate, 0, 100000);
        Range(n, "speed", t->speedMin, t->speedMax, -100000, 100000);
        t->angle = Attr(n, "angle", 0, -3600, 3600);
        t->spread = Attr(n, "spread", 0, 0, 360);
        t->gravity = Attr(n, "gravity", 0, -100000, 100000);
        // Same pattern as for frames: a wide bound first, then the report, then the cut to
        // kParticles.
        float most = Attr(n, "max", 1000, 0, 1e9f);
        if (most > MP_FileLimits::kParticles)
            Report("type '" + t->name + "' asks for more than " + std::to_string(MP_FileLimits::kParticles) +
                   " particles");
        t->maxParticles = std::min(int(most), MP_FileLimits::kParticles);
        for (pugi::xml_node c : n.children()) {
            // Tags with other names are passed over, and when a tag is repeated the last one
            // replaces those before it.
            std::string tag = c.name();
            if (tag == "size") t->size = Curve(c, "size", 0, 4096);
            else if (tag == "alpha") t->alpha = Curve(c, "alpha", 0, 255);
            else if (tag == "spin") t->spin = Curve(c, "spin", -36000, 36000);
            else if (tag == "colour") t->colour = Colour(c);
            else if (tag == "diagram") {
                // A missing or unreadable number becomes -1 and is reported as unknown. The range
                // test is made before the number is used as an index, where a fraction is dropped:
                // 1.7 fills diagram 1.
                float number = Attr(c, "number", -1, -1, 1e6f);
                if (number < 0 || number >= float(MP_DIAGRAM_COUNT)) {
                    Report("type '" + t->name + "' names an unknown diagram");
                    continue;
                }
                t->diagrams[int(number)] = Curve(c, "diagram", 0, 1000);
            }
        }
        return t;
    }

    std::shared_ptr<const MP_EmitterDef> Emitter(const pugi::xml_node& n) const {
        auto e = std::make_shared<MP_EmitterDef>();
        e->name = n.attribute("name").value();
        e->file = file;
        e->duration = Attr(n, "duration", 0, 0, 3600);
        e->loop = Attr(n, "loop", 0, -1e9f, 1e9f) != 0;
        e->positionMode = Attr(n, "position_mode", 0, -1e9f, 1e9f) != 0;
        e->directionMode = Attr(n, "direction_mode", 0, -1e9f, 1e9f) != 0;
        e->direction = Attr(n, "direction", 0, -3600, 3600);
        std::string shape = n.attribute("shape").value();
        // A missing or unknown shape falls back to a point.
        e->shape = shape == "line" ? MP_Shape::Line
                   : shape == "rectangle" ? MP_Shape::Rectangle
                   : shape == "circle" ? MP_Shape::Circle
                                       : MP_Shape::Point;
        e->width = Attr(n, "width", 0, 0, 100000);
        e->height = Attr(n, "height", 0, 0, 100000);
        for (pugi::xml_node c : n.children("type")) {
            // The first kTypes types are kept; the report is made once, as the loop ends there.
            if (int(e->types.size()) == MP_FileLimits::kTypes) {
                Report("emitter '" + e->name + "' has more than " + std::to_string(MP_FileLimits::kTypes) +
                       " particle types; the rest are ignored");
                break;
            }
            e->types.push_back(Type(c));
        }
        return e;
    }
};

}  // namespace

std::vector<std::shared_ptr<const MP_EmitterDef>> ReadEmitterFile(const std::string& fileName, const void* data,
                                                                 size_t size, const MP_LogFunc& log) {
    std::vector<std::shared_ptr<const MP_EmitterDef>> out;
    EmitterFileReader reader{fileName, log};
    pugi::xml_document doc;
    // load_buffer works on its own copy of the data, so the caller's memory is not changed or
    // kept. A parse error discards the document, including the part before the error.
    if (!data || size == 0 || !doc.load_buffer(data, size)) {
        reader.Report("does not parse; nothing loaded");
        return out;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "emitters") != 0) {
        reader.Report("has no root \"emitters\"; nothing loaded");
        return out;
    }
    for (pugi::xml_node n : root.children("emitter")) {
        if (int(out.size()) == MP_FileLimits::kEmitters) {
            reader.Report("has more than " + std::to_string(MP_FileLimits::kEmitters) +
                          " emitters; the rest are ignored");
            break;
        }
        out.push_back(reader.Emitter(n));
    }
    if (out.empty()) reader.Report("has no emitter");
    return out;
}
