// The match-3 piece class made without pictures: its initialisation succeeds on any description,
// so boards can be filled where no animation is loaded (fuzz targets, benchmarks). Header only.
#pragma once
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"

class BareMatch3Object : public CMatch3WorldObject {
public:
    explicit BareMatch3Object(CBaseGame* owner) : CMatch3WorldObject(owner) {}
    bool InitFromDescription(THidingObjectDesc* desc) override {
        CMatch3WorldObject::InitFromDescription(desc);
        return desc != nullptr;
    }
    static CWorldObject* Make(CBaseGame* owner) { return new BareMatch3Object(owner); }
    // Makes world-object kind 2 this class.
    static void RegisterKind() { RegisterWorldObjectKind(2, Make); }
};
