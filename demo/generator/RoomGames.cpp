/*
 * Gathers the mini-games that register themselves and turns their parts into the XML text and PNG
 * files the room writer needs. The registrars fill one shared list, and GamesOf hands
 * RoomWriter.cpp a sorted copy for one room. The text builders return strings that nest by plain
 * concatenation: Point feeds Group::Xml, which feeds both forms of LampBehavior. Names and texts
 * go in unescaped, so callers pass them ready for XML. Of the code here, only WritePng touches the
 * disk.
 */
#include "RoomGames.h"

#include <stb_image_write.h>

#include <algorithm>

namespace demo::rooms {

std::vector<Game>& Games() {
    // Built on the first call, so registrars that run during static initialization in other source
    // files find a live list, whatever their order.
    static std::vector<Game> games;
    return games;
}

std::vector<Game> GamesOf(const std::string& room) {
    std::vector<Game> games;
    for (const Game& game : Games())
        if (game.room == room) games.push_back(game);
    // std::sort fixes no order between equal tokens, so tokens need to be unique within a room.
    std::sort(games.begin(), games.end(), [](const Game& a, const Game& b) { return a.token < b.token; });
    return games;
}

GameRegistrar::GameRegistrar(const char* room, Game (*make)()) {
    Game game = make();
    // Set after make() returns, so it replaces a room the body may have filled in.
    game.room = room;
    Games().push_back(std::move(game));
}

bool WritePng(const std::filesystem::path& path, int width, int height, const Painter& paint) {
    // Zeroed, so pixels the painter leaves alone stay fully transparent; Disc relies on this for
    // its corners.
    std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) paint(x, y, &px[(static_cast<size_t>(y) * width + x) * 4]);
    // An existing folder is no error here, but a failure throws instead of returning false.
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), width, height, 4, px.data(), width * 4) != 0;
}

// Channels are narrowed to a byte and wrap rather than clamp (256 becomes 0), so callers keep them
// within 0 to 255.
void Set(unsigned char* p, int r, int g, int b, int a) {
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g);
    p[2] = static_cast<unsigned char>(b), p[3] = static_cast<unsigned char>(a);
}

Picture Flat(const std::string& sprite, int width, int height, int r, int g, int b) {
    return {sprite, width, height, [r, g, b](int, int, unsigned char* p) { Set(p, r, g, b); }};
}

Picture Disc(const std::string& sprite, int size, int r, int g, int b) {
    return {sprite, size, size, [size, r, g, b](int x, int y, unsigned char* p) {
                // Doubled coordinates measure from pixel centres in whole numbers. For size 4, dx
                // runs -3, -1, 1, 3: a corner gives 9 + 9 = 18, not below 16, and stays clear,
                // while its neighbour gives 9 + 1 = 10 and is painted.
                const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
                if (dx * dx + dy * dy < size * size) Set(p, r, g, b);
            }};
}

std::string ObjectDescription(const Object& object) {
    return "<Object>\n\t<name>" + object.name + "</name>\n\t<type>" + object.name + "</type>\n\t<layer>" +
           std::to_string(object.layer) + "</layer>\n\t<states>\n" + object.states + "\t</states>\n" + object.extra +
           "</Object>\n";
}

std::string State(const std::string& sprite, const char* mode, const std::string& extra) {
    return "\t\t<states><sprite>" + sprite + "</sprite><mode>" + mode + "</mode>" + extra + "</states>\n";
}

std::string Point(const char* name, float x, float y) {
    auto number = [](float v) {
        std::string text = std::to_string(v);
        // std::to_string writes six decimals: 12.500000 becomes 12.5, and 100.000000 becomes
        // "100." and then 100. The point stops the trimming, so zeros of the whole part survive.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    };
    return std::string("<") + name + "><x>" + number(x) + "</x><y>" + number(y) + "</y></" + name + ">";
}

std::string StatesList(const std::vector<std::string>& images) {
    std::string states = "<States size=\"" + std::to_string(images.size()) + "\">";
    for (const std::string& image : images) states += "<action>" + image + "</action>";
    return states + "</States>";
}

std::string Scene(const std::vector<std::tuple<std::string, int, int>>& placed, const std::vector<std::string>& hidden) {
    std::string objects;
    for (const auto& [name, x, y] : placed) {
        // Matched by name, so every placing of a hidden name starts invisible.
        const bool shown = std::find(hidden.begin(), hidden.end(), name) == hidden.end();
        objects += "\t\t\t\t<object><name>" + name + "</name><position><x>" + std::to_string(x) + "</x><y>" +
                   std::to_string(y) + "</y></position><visible>" + (shown ? "1" : "0") + "</visible></object>\n";
    }
    return "<Scene>\n\t<fields size=\"1\">\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects size=\"" +
           std::to_string(placed.size()) + "\">\n" + objects + "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n";
}

std::string Group::Xml() const {
    std::string xml = "<param><name>" + name + "</name>";
    for (const auto& [member, text] : texts) xml += "<" + member + ">" + text + "</" + member + ">";
    xml += pointMembers;
    auto list = [&xml](const char* element, const std::vector<std::pair<float, float>>& at) {
        // An empty list writes no element at all, rather than one of size 0.
        if (at.empty()) return;
        xml += std::string("<") + element + " size=\"" + std::to_string(at.size()) + "\">";
        for (const auto& [x, y] : at) xml += Point("point", x, y);
        xml += std::string("</") + element + ">";
    };
    list("points", points);
    list("points2", points2);
    // From here on this lambda hides the member `texts`, so the loop over the member has to come
    // earlier.
    auto texts = [&xml](const char* element, const std::vector<std::string>& items) {
        if (items.empty()) return;
        xml += std::string("<") + element + " size=\"" + std::to_string(items.size()) + "\">";
        for (const std::string& item : items) xml += "<action>" + item + "</action>";
        xml += std::string("</") + element + ">";
    };
    texts("actions", actions);
    texts("actions2", actions2);
    texts("actions3", actions3);
    if (!params.empty()) {
        xml += "<params size=\"" + std::to_string(params.size()) + "\">";
        for (const Group& nested : params) xml += nested.Xml();
        xml += "</params>";
    }
    return xml + "</param>";
}

std::string LampBehavior(const std::string& lamp, const std::vector<std::string>& objects,
                         const std::vector<Group>& groups) {
    std::string xml = "<Behavior>\n\t<conditions size=\"1\"><condition><object>" + lamp +
                      "</object><min_state>0</min_state><max_state>0</max_state></condition></conditions>\n"
                      "\t<final_object><object>" +
                      lamp + "</object><state>0</state></final_object>\n\t<puzzle_objects size=\"" +
                      std::to_string(objects.size() + 1) + "\">";
    for (const std::string& name : objects) xml += "<name>" + name + "</name>";
    xml += "<name>" + lamp + "</name></puzzle_objects>\n\t<params size=\"" + std::to_string(groups.size()) + "\">";
    for (const Group& group : groups) xml += group.Xml();
    return xml + "</params>\n</Behavior>\n";
}

// The order gives the state numbers: dark is 0, the state LampBehavior's condition tests for, and
// lit is 1.
Object Lamp(const std::string& name) { return {name, State("spt_lamp_off", "Wait") + State("spt_lamp_on", "Wait")}; }

std::vector<Picture> LampPictures() { return {Flat("lamp_off", 20, 20, 70, 70, 60), Flat("lamp_on", 20, 20, 120, 250, 120)}; }

std::string LampBehavior(const std::string& lamp, const std::vector<std::string>& objects,
                         const std::vector<Group>& groups, const std::vector<Group>& params2) {
    std::string xml = LampBehavior(lamp, objects, groups);
    const std::string close = "</Behavior>\n";
    // Cuts off the closing tag to append inside the element, so the shorter LampBehavior must end
    // in exactly this text, newline included.
    xml.resize(xml.size() - close.size());
    xml += "\t<params2 size=\"" + std::to_string(params2.size()) + "\">";
    for (const Group& entry : params2) xml += entry.Xml();
    return xml + "</params2>\n" + close;
}

}  // namespace demo::rooms
