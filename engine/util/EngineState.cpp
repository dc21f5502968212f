/*
 * Looks up the current engine on each call and keeps no pointer.
 */
#include "engine/util/EngineState.h"

#include "engine/system/Engine_Impl.h"

int GetEngineStateInt(EngineIntState state)
{
    Engine_Impl* engine = Engine_Impl::Current();
    return engine ? engine->System_GetStateInt(state) : 0;
}
