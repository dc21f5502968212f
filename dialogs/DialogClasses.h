// The dialog classes of this library join the control factory under their class names; the
// program calls this once at start-up (the tests that read dialog layouts call it too).
#pragma once

void RegisterDialogClasses();
