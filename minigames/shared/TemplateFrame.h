// What the template games of the sets read and make in a frame: the pointer (its place in game
// coordinates, the left button gone down this frame or held), and the declared movies of their data
// (made rewound and at their start, destroyed through the movie manager).
#pragma once
#include <string>

#include "engine/util/engVector.h"

class IMoviePlayer;

struct TemplatePointer {
    engVector at;
    bool pressed = false;
    bool held = false;
};
TemplatePointer ReadTemplatePointer();

// A player of the declared movie, rewound and advanced by 0; null for an empty or unknown name.
IMoviePlayer* MakeGameMovie(const std::string& name);
// Destroys the player (none: nothing) and clears the pointer.
void DestroyGameMovie(IMoviePlayer*& player);
