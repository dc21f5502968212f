/*
 * Copies one record over another and returns the target for chaining.
 */
#include "player/SaveRecords.h"

GameStateRecord& GameStateRecord::Assign(const GameStateRecord& other) {
    if (this != &other) *this = other;
    return *this;
}
