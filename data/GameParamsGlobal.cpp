#include "data/GameParamsGlobal.h"

#include "xml/XmlFiles.h"

TGameParams& GameParams() {
    static TGameParams params;
    return params;
}

bool LoadGameParams(TGameParams& params, const char* path) {
    return LoadXmlRecord(params, path, kGameParamsRoot);
}

bool LoadGameParams(const char* path) { return LoadGameParams(GameParams(), path); }
