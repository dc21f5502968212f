// A movie that blocks the scene, playing for as long as the object lives: a declared movie whose
// record sets "block_scene", with a live player of the movie manager. Header only, as the support
// library links below the play tier.
#pragma once
#include "data/MovieRecords.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"

class BlockingMovie {
public:
    BlockingMovie() {
        TTarvexMovie record;
        record.block_scene = true;
        GetMovieManager().DeclareMovie(kName, record);
        player_ = GetMovieManager().Create(kName);
    }
    ~BlockingMovie() { Stop(); }
    BlockingMovie(const BlockingMovie&) = delete;
    BlockingMovie& operator=(const BlockingMovie&) = delete;

    // The movie ends (its player is destroyed).
    void Stop() {
        if (player_) GetMovieManager().DestroyMovie(player_);
        player_ = nullptr;
    }
    CMoviePlayer* Player() const { return player_; }

    static constexpr const char* kName = "blocking_clip";

private:
    CMoviePlayer* player_ = nullptr;
};
