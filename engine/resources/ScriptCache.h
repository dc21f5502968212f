// The resource scripts of this run as read: each script file's tokens, kept while a resource
// manager that parsed it holds them, so that the many managers parsing one script (every layout of
// a menu names the same one, and scripts include each other) read and split it once. A script is
// read again once no manager holds it (a location's scripts when the location is entered again),
// and whenever the file on disk is not the one that was read.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ScriptLexer.h"

class Engine;

struct ScannedScript {
    std::vector<ScriptToken> tokens;  // up to and including the end
    bool blank = false;               // the text is nothing but white space
};

// What the script file `name` holds, from the engine's loader or from an earlier read of the same
// unchanged file that a manager (or the caller) still holds; null when it cannot be read.
std::shared_ptr<const ScannedScript> ReadScannedScript(Engine& engine, const char* name);
