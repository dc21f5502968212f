// What a mini-game needs to be played by the harness: its description record (type, "path",
// "path_inside", "path_top", "path_behavior", "game_params", "level_time"), the sub-game block of
// its mini window, the files of its data (scene, behaviour, descriptions, resource script), the
// sprites its data names (each a generated picture), how the flow plays it, its family, and clicks
// that change it.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "engine/util/engVector.h"

struct MiniGameFixture {
    // In the mini window over a plain location (reached through a sub-game entry of game 0), or as
    // the location's main game (the hidden-object modes, the editor, the location itself).
    enum class Play { MiniWindow, MainGame };
    // The first family (PuzzleBase), the second (the field games), or neither.
    enum class Family { First, Second, Other };
    // One step of scripted input, in design coordinates: a click, a drag (down at `at`, `frames`
    // moves, up at `to`), a key (its code in `frames`) or a wait of `frames` frames.
    struct Step {
        enum class Kind { Click, Drag, Key, Wait };
        Kind kind = Kind::Wait;
        engVector at, to;
        int frames = 0;
    };
    static Step Click(float x, float y) { return {Step::Kind::Click, {x, y}, {x, y}, 0}; }
    static Step Drag(engVector from, engVector to, int moves = 8) { return {Step::Kind::Drag, from, to, moves}; }
    static Step Key(int code) { return {Step::Kind::Key, {}, {}, code}; }
    static Step Wait(int frames) { return {Step::Kind::Wait, {}, {}, frames}; }
    // A generated one-colour picture (RGBA bytes in memory order R, G, B, A).
    struct Picture {
        int width = 16, height = 16;
        uint32_t rgba = 0xFFFFFFFF;
        bool centred = false;  // a sprite of it has its hot spot at its centre
        // A frame's picture: clear where a pixel lies this far or farther from every edge (0: none).
        int clearInside = 0;
        bool operator==(const Picture&) const = default;
    };

    // The description; its number is the harness's choice (game 1 in the mini window, game 0 as
    // the main game) and its type the one being played.
    TGame game;
    Play play = Play::MiniWindow;
    Family family = Family::Other;
    // The block of the sub-game entry that opens the game (mini-window games).
    TSubGameBlock window;
    // Game-folder paths and their texts.
    std::map<std::string, std::string> files;
    // The location's object descriptions: name -> the description file's text.
    std::map<std::string, std::string> objects;
    // Sprite names and their pictures, declared in the location's resources.
    std::map<std::string, Picture> sprites;
    // Further picture files by their path in the game folder (no sprite declared for them).
    std::map<std::string, Picture> pictures;
    // Further declarations of the location's resource script (fonts, animations), as its text.
    std::string resources;
    // Further controls of the game screen's layout (layout 2), as "ctrl" elements: the image box, the
    // sliders or the list controls a game finds by name.
    std::string screenControls;
    // Clicks that change the game's saved state, in design coordinates (one is enough).
    std::vector<engVector> clicks;
    // The input that changes the game's saved state once its input gate is open (empty: the clicks).
    std::vector<Step> change;
    // The input that solves the game from its start (empty: none is known; the skip still ends it).
    std::vector<Step> solve;
    // The mini window's reset brings the game back to its start (false: the game's reset is its own,
    // a new deal or nothing at all, and the reset case leaves it out).
    bool resetsToStart = true;
    // What the game's state text keeps of its play, as its rules say: its state (the save case
    // checks that the fixture's script changes a saved text and that a restore stands as saved), or
    // nothing: one empty form at every save (a list of no points, of no integers or of no numbers, or
    // no state text at all), or a text of its own that gives back nothing of what the fixture's
    // script plays (written and not read, or a level the script does not finish); a restored game of
    // these starts from its beginning (the save case checks that it saves the start's texts).
    enum class Keeps { State, EmptyPoints, EmptyIntegers, EmptyFloats, NoText, TextUnread };
    Keeps keeps = Keeps::State;
    // A game that keeps nothing whose set-up, as its rules say, takes its objects as the location
    // keeps them (where they stand, in the state they have): a restored game stands as it was saved,
    // and the save case checks that as for a game that keeps state.
    bool restoreKeepsScene = false;
    // Objects of a game that keeps nothing whose look its set-up does not lay out again, as its rules
    // say (a highlight left where the pointer was, a lever's turn, a lowered layer): a restore leaves
    // them as the location keeps them, and the save case leaves them out when it compares the
    // restored game with its start.
    std::set<std::string> keptByLocation;
    // Failures the suite knows this type to give until its game is mended, each the start of a
    // failure line ("Case4_SaveRestoreSave: save, restore, a frame, save"); the fixture says why.
    // The suite passes over them and fails when one no longer shows.
    std::vector<std::string> knownFaults;
    // An animation list of the game folder the harness loads before the location starts (empty:
    // none); its animations are unloaded with the harness.
    std::string animationList;
    // Movies the game's data names, declared to the movie manager with their length in seconds
    // (a movie of no layers that runs that long).
    std::map<std::string, float> movies;
    // Movies of layers, declared to the movie manager as their files give them: the name and what
    // the movie's "Scene" holds (its "life_time", its "Layers" with their "resource" pictures and
    // "create_position"), as a data author writes it. A layer's picture is drawn where the movie is.
    std::map<std::string, std::string> movieScenes;
    // Particle emitter names the data gives: the particle service makes emitters of these alone.
    std::set<std::string> emitters;
    // The "helper_game_number" of the plain location (game 0) of a mini-window game: "1" names the
    // game under test as the location's helper game (empty: none).
    std::string locationHelperGame;
    // Numbers of further games of the sub-location, each a scene item of the plain location (game 0)
    // opening in the mini window with no data of its own: what a game under test starts as an
    // additional game by its number (a mini-window game only).
    std::vector<int> sceneItems;
    // Animation names world objects of the data play (their turns): the animation service makes
    // animations of these alone.
    std::set<std::string> animations;

    // The same fixture whose sprite names resolve to nothing (no picture, no declaration).
    MiniGameFixture WithoutSprites() const;
    // `change`, or the clicks as a script when it is empty.
    std::vector<Step> ChangeScript() const;
    // Whether the two give the harness the same files, objects, pictures and declarations.
    bool SameDataAs(const MiniGameFixture& other) const;
    // Whether the two give the location the same resources (sprites, pictures, declarations and
    // animations).
    bool SameResourcesAs(const MiniGameFixture& other) const;

    // ---- builders of the usual pieces ----
    // A file of the game folder.
    MiniGameFixture& File(const std::string& path, const std::string& text);
    // A description named `name` (its type too) on `layer` with the given "states" items and further
    // elements.
    MiniGameFixture& Object(const std::string& name, const std::string& states, int layer = 1100,
                            const std::string& extra = "");
    MiniGameFixture& Sprite(const std::string& name, int width, int height, uint32_t rgba = 0xFFFFFFFF);
    MiniGameFixture& PictureFile(const std::string& path, int width, int height, uint32_t rgba = 0xFFFFFFFF);
    // A movie of `seconds` whose one layer shows a picture of its own ("Data/Sprites/<name>.png",
    // width x height) from its top-left corner at the point the movie is drawn at: a drawing of the
    // movie leaves that quad among the frame's draws.
    MiniGameFixture& PictureMovie(const std::string& name, float seconds, int width, int height,
                                  uint32_t rgba = 0xFFFF00FF);
    // One "states" item of a description: its sprite, its mode and extra elements.
    static std::string State(const std::string& sprite, const std::string& mode = "", const std::string& extra = "");
    // A scene file of one field placing the objects (name at x, y).
    struct Placed {
        std::string name;
        float x = 0, y = 0;
    };
    static std::string Scene(const std::vector<Placed>& objects);
};
