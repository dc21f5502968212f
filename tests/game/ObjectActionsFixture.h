// The playable location with a play host for the object actions (inventory panel, flying objects,
// extras, crucible), declared descriptions in the registry's table and location sprites.
#pragma once
#include <memory>
#include <string>

#include "engine/resources/ResDesc.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "player/ItemList.h"
#include "world/MovieHost.h"
#include "tests/game/FindObjectFixture.h"
#include "tests/support/FakeObjectActionsHost.h"
#include "world/ObjectLoading.h"

struct ObjectActionsTest : FindObjectTest {
    void SetUp() override {
        FindObjectTest::SetUp();
        profile.mainRecord = TSaveLocation{};
        registry.locationResources = std::make_unique<ResourceManager>();
        desc.n = 1;
        game->SetParams({"find_count:10"});
    }
    void TearDown() override {
        g_pCurrentSubLocation = nullptr;
        FindObjectTest::TearDown();
    }
    // A sprite of the location's resources, w x h with its hot spot at the top left.
    void DeclareSprite(const std::string& name, float w = 20, float h = 10) {
        auto sprite = std::make_unique<RSprite>();
        sprite->name = name;
        sprite->rect[2] = w;
        sprite->rect[3] = h;
        registry.locationResources->Add(RES_SPRITE, std::move(sprite));
    }
    // An object description in the registry's table (by name and by type).
    THidingObjectDesc& Declare(const std::string& name, const std::string& type, const std::string& sprite = "") {
        auto entry = std::make_shared<WorldObjectDescEntry>();
        entry->description = std::make_unique<THidingObjectDesc>();
        entry->description->name = name;
        entry->description->type = type;
        entry->description->sprite = sprite;
        registry.descriptionsByName.emplace(name, entry);
        registry.descriptionsByType.emplace(type, entry);
        return *entry->description;
    }
    // A placed object in the state `mode` with its parameters.
    FakeWorldObject* PlaceWithMode(const std::string& type, const std::string& mode, float x = 100, float y = 100) {
        FakeWorldObject* object = Place(type, x, y);
        object->AddState();
        SetMode(object, 0, mode);
        return object;
    }
    ItemList& Items() { return profile.mainRecord.GetLocationState(0).items; }
    bool Traced(const std::string& line) {
        for (const std::string& trace : profiles.traces)
            if (trace == line) return true;
        return false;
    }

    FakeObjectActionsHost play;
};
