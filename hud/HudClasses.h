// The in-game interface's classes join the control factory: by class name and, for the element
// panel, as GUI type 9 "MultiElement". The program calls this once at start-up, before any layout
// is read (the tests that read such layouts call it too).
#pragma once

void RegisterHudClasses();
