// The meta-game's dialog classes join the control factory under their class names; the program
// calls this once at start-up (the tests that read meta-game layouts call it too).
#pragma once

void RegisterMetaClasses();
