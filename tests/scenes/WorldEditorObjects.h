// The world the world-editor tests place scene files into: the program's scene objects and sprite
// object kind, and one described object, the lamp, for the level scenes to name.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "player/SceneObjects.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldSceneObjects.h"

class WorldEditorObjects {
public:
    // Installs the world; the lamp's description is written into the current folder.
    WorldEditorObjects() {
        std::ofstream("wed_lamp.xml") << "<Object><name>lamp</name><type>lamp</type><states><states/></states></Object>";
        SetSceneObjects(&world_);
        RegisterSpriteWorldObjectKind();
        GetWorldObjectRegistry().ReleaseLocationData();
        AddObjectDescription("lamp", "lamp", "wed_lamp.xml");
    }
    ~WorldEditorObjects() {
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().ReleaseLocationData();
        ClearWorldObjectKinds();
        SetSceneObjects(nullptr);
    }
    WorldEditorObjects(const WorldEditorObjects&) = delete;
    WorldEditorObjects& operator=(const WorldEditorObjects&) = delete;

    // A level scene placing the lamp at the point.
    static std::string SceneWithLampAt(float x, float y) {
        return "<Scene><fields size='1'><field><objects size='1'><object><name>lamp</name><position><x>" +
               std::to_string(x) + "</x><y>" + std::to_string(y) +
               "</y></position><visible>1</visible></object></objects></field></fields></Scene>";
    }
    // The lamps placed so far, in the order of their game entries.
    static std::vector<CWorldObject*> Lamps() {
        std::vector<CWorldObject*> lamps;
        GetWorldObjectRegistry().CollectObjectsNamed("lamp", nullptr, lamps);
        return lamps;
    }
    // Whether one of the lamps stands at the point.
    static bool LampStandsAt(engVector point) {
        for (CWorldObject* lamp : Lamps())
            if (*lamp->GetPosition() == point) return true;
        return false;
    }

private:
    CWorldSceneObjects world_;
};
