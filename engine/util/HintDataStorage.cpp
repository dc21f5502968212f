/*
 * Holds one lazily made record behind free functions; the pointers they hand out stay owned here
 * and dangle after DeleteHintDataStorage.
 */
#include "engine/util/HintDataStorage.h"

#include <memory>

namespace {

std::unique_ptr<HintDataStorage>& Instance()
{
    static std::unique_ptr<HintDataStorage> instance;
    return instance;
}

}  // namespace

void HintDataStorage::Clear()
{
    // A fresh record has valid false, so a search starts here.
    numbers.clear();
    valid = true;
}

HintDataStorage* GetHintDataStorage()
{
    auto& instance = Instance();
    if (!instance)
        instance = std::make_unique<HintDataStorage>();
    return instance.get();
}

HintDataStorage* InvalidateHintDataStorage()
{
    HintDataStorage* storage = GetHintDataStorage();
    storage->valid = false;
    return storage;
}

void DeleteHintDataStorage()
{
    Instance().reset();
}
