// The world object that shows one declared movie in place of sprites: told which movie to play,
// it keeps the player, advances it and draws it at the object's position. The repeat flag (the
// base's loop flag, set by the creating code) makes the player start again each time it ends.
#pragma once
#include <string>

#include "data/LocationRecords.h"
#include "world/WorldObject.h"

class CMovieWorldObject : public CWorldObject {
public:
    explicit CMovieWorldObject(CBaseGame* owner = nullptr);
    ~CMovieWorldObject() override;

    void ReleaseResources() override;
    // Drawn directly (games that draw their own objects) at the object's position.
    void Render() override;
    // Drawn as a node of the location's display tree, in its layer's order, where the tree places it.
    void DrawSelf(const CRenderContext* ctx) override;
    void Update(float dt) override;
    // Stores the name and makes the player of that declared movie (false for a null name or a
    // movie that is not declared). A player already held is destroyed through the movie manager
    // first, so the manager never keeps a player no object owns.
    bool PlayMovie(const std::string& name) override;
    bool InitFromDescription(THidingObjectDesc* desc) override { return false; }
    void GetMovieName(std::string& out) override { out = movieName; }

    // The object record kept with the object (its saved form when the location is saved).
    virtual THOObject* GetMovieParams() { return &record; }

    IMoviePlayer* GetPlayer() const { return player; }

private:
    void DestroyPlayer();

    IMoviePlayer* player = nullptr;  // owned through the movie manager
    THOObject record;
    std::string movieName;
};

// Registers the movie object as world-object kind 3.
void RegisterMovieWorldObjectKind();
