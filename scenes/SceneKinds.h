// The scene manager's kind -> creator table, filled at start-up: one line per scene class (1 the
// main menu, 2 the world editor, 3 the location, 4 the splash between locations). A kind without
// a creator makes no scene; the program may register its own stand-ins after this. Also fills
// the player data's main-menu hooks.
#pragma once

class CSceneManager;

void RegisterSceneKinds(CSceneManager& manager);
