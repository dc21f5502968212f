/*
 * Builds the data of a fixture: the builder methods store files, objects, pictures and movies
 * under their names and return the fixture, so calls can be chained, and a second call with the
 * same name replaces the first. Object states and scenes are put together as XML text without
 * escaping, so names must not hold characters such as & or <. The comparisons tell whether two
 * fixtures share their data or just their resources.
 */
#include "tests/minigames/harness/MiniGameFixture.h"

// Works on a copy, so the fixture itself keeps its sprites. Movie scenes stay and still name the
// picture files that are dropped here.
MiniGameFixture MiniGameFixture::WithoutSprites() const {
    MiniGameFixture copy = *this;
    copy.sprites.clear();
    copy.pictures.clear();
    return copy;
}

// An explicit script wins outright; the clicks are turned into steps, in order, only when there is
// none.
std::vector<MiniGameFixture::Step> MiniGameFixture::ChangeScript() const {
    if (!change.empty()) return change;
    std::vector<Step> script;
    for (const engVector& at : clicks) script.push_back(Click(at.x, at.y));
    return script;
}

// Compares what a game is loaded from. The clicks and the change script are left out, so fixtures
// that differ only in how they are played count as the same.
bool MiniGameFixture::SameDataAs(const MiniGameFixture& other) const {
    return files == other.files && objects == other.objects && sprites == other.sprites &&
           pictures == other.pictures && resources == other.resources && screenControls == other.screenControls &&
           animationList == other.animationList && movies == other.movies && movieScenes == other.movieScenes;
}

// Differing files matter only when there is an animation list: without one, two fixtures with
// other files but the same sprites, pictures and resources still match.
bool MiniGameFixture::SameResourcesAs(const MiniGameFixture& other) const {
    // An animation list reads the files of the game folder.
    return sprites == other.sprites && pictures == other.pictures && resources == other.resources &&
           animationList == other.animationList && (animationList.empty() || files == other.files);
}

MiniGameFixture& MiniGameFixture::PictureFile(const std::string& path, int width, int height, uint32_t rgba) {
    pictures[path] = Picture{width, height, rgba};
    return *this;
}

MiniGameFixture& MiniGameFixture::PictureMovie(const std::string& name, float seconds, int width, int height,
                                               uint32_t rgba) {
    const std::string picture = "Data/Sprites/" + name + ".png";
    PictureFile(picture, width, height, rgba);
    // The same time goes to the movie and to its single layer, so the picture lasts as long as the
    // movie; 1.5 seconds is written as 1.500000.
    const std::string life = "<life_time>" + std::to_string(seconds) + "</life_time>";
    movieScenes[name] = life + "<Layers><Layer><resource>" + picture +
                        "</resource><create_position x=\"0\" y=\"0\"/><enable_time>0</enable_time>" + life +
                        "</Layer></Layers>";
    return *this;
}

MiniGameFixture& MiniGameFixture::File(const std::string& path, const std::string& text) {
    files[path] = text;
    return *this;
}

MiniGameFixture& MiniGameFixture::Object(const std::string& name, const std::string& states, int layer,
                                         const std::string& extra) {
    // The name serves as the type too. The states are wrapped in an outer element here, so several
    // results of State can be joined and passed as one text.
    objects[name] = "<Object><name>" + name + "</name><type>" + name + "</type><layer>" + std::to_string(layer) +
                    "</layer>" + extra + "<states>" + states + "</states></Object>";
    return *this;
}

MiniGameFixture& MiniGameFixture::Sprite(const std::string& name, int width, int height, uint32_t rgba) {
    sprites[name] = Picture{width, height, rgba};
    return *this;
}

std::string MiniGameFixture::State(const std::string& sprite, const std::string& mode, const std::string& extra) {
    std::string state = "<states><sprite>" + sprite + "</sprite>";
    // An empty mode leaves the element out instead of writing an empty one.
    if (!mode.empty()) state += "<mode>" + mode + "</mode>";
    return state + extra + "</states>";
}

std::string MiniGameFixture::Scene(const std::vector<Placed>& objects) {
    // All objects go into one field of index 0. The size is taken from the list, so it matches the
    // entries written below; an empty list gives size 0.
    std::string text = "<Scene><fields size=\"1\"><field><index>0</index><objects size=\"" +
                       std::to_string(objects.size()) + "\">";
    for (const Placed& object : objects)
        text += "<object><name>" + object.name + "</name><position><x>" + std::to_string(object.x) + "</x><y>" +
                std::to_string(object.y) + "</y></position></object>";
    return text + "</objects></field></fields></Scene>";
}
