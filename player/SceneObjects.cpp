/*
 * Keeps one pointer to the installed world, without owning it, and falls back to a shared
 * do-nothing object while it is null.
 */
#include "player/SceneObjects.h"

namespace {

ISceneObjects*& InstalledSceneObjects() {
    static ISceneObjects* installed = nullptr;
    return installed;
}

}  // namespace

ISceneObjects& GetSceneObjects() {
    static ISceneObjects none;
    ISceneObjects* installed = InstalledSceneObjects();
    return installed ? *installed : none;
}

void SetSceneObjects(ISceneObjects* objects) { InstalledSceneObjects() = objects; }
