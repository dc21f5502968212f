// One icon of an inventory element: its pictures, its count text, three particle emitters and up
// to four kinds of movie. A value record: copies share the handles and players, and only Release
// gives them back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class IMoviePlayer;
class Sprite;

struct InventoryIcon {
    // Gives back the owned hover sprite (with its texture), the three emitters and every movie.
    void Release();

    Sprite* sprite = nullptr;
    Sprite* hoverSprite = nullptr;  // owned: made from the icon's "-hover" picture
    Sprite* addSprite = nullptr;    // "sprite_icon_add", drawn with the glow alpha
    std::wstring countText;         // "x%d" or "%d/%d"
    engVector textOffset;           // of the count text from the slot
    float glowAlpha = 0;            // 0-255
    bool particleUnder = false;     // "particle_under"
    int idleParticle = -1;          // "particle_to_inventory"
    std::string particleName;
    int dragParticle = -1;   // "drag_particle_inventory"
    int hoverParticle = -1;  // the idle particle's name followed by "-hover"
    engVector idleDelta, dragDelta, dropDelta, hoverDelta;
    uint8_t particleAlpha = 255;  // the idle particle's drawing alpha
    float hoverScale = 0, idleScale = 0, dragScale = 0;
    bool particlesShown = true;
    std::string intersectMovieName;                // "inventory_obj_intersect_movie": while hovered
    std::vector<std::string> intersectMovieNames;  // "inventory_obj_intersect_movies": one per count
    std::string canCastMovieName;                  // "inventory_obj_can_cast_movie"
    IMoviePlayer* intersectMovie = nullptr;
    std::vector<IMoviePlayer*> intersectMovies;
    IMoviePlayer* canCastMovie = nullptr;
    std::vector<std::string> idleMovieNames;  // "inventory_obj_idle_movies": one per count
    IMoviePlayer* idleMovie = nullptr;
    std::string morphMovieName;  // "morph_is_useful_movie"
    IMoviePlayer* morphMovie = nullptr;
    int count = 0;  // the item count the icon was made for
};
