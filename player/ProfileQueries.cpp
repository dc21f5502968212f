/*
 * Keeps one program-wide pointer to the installed answers; it starts at a static do-nothing object
 * and returns there on null, so callers need no null test.
 */
#include "player/ProfileQueries.h"

namespace {
ProfileQueries& NoProfileQueries() {
    static ProfileQueries none;
    return none;
}

ProfileQueries*& InstalledProfileQueries() {
    static ProfileQueries* installed = &NoProfileQueries();
    return installed;
}
}  // namespace

ProfileQueries& GetProfileQueries() { return *InstalledProfileQueries(); }

void SetProfileQueries(ProfileQueries* queries) {
    InstalledProfileQueries() = queries ? queries : &NoProfileQueries();
}
