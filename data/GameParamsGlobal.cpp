/*
 * Both loaders end in LoadXmlRecord; the shorter one passes in the function-local static record
 * that GameParams() returns by reference.
 */
#include "data/GameParamsGlobal.h"

#include "xml/XmlFiles.h"

TGameParams& GameParams() {
    static TGameParams params;
    return params;
}

bool LoadGameParams(TGameParams& params, const char* path, std::string* problem) {
    return LoadXmlRecord(params, path, kGameParamsRoot, problem);
}

bool LoadGameParams(const char* path, std::string* problem) { return LoadGameParams(GameParams(), path, problem); }
