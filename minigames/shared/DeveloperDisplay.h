// The developer display of the mini-games of the sets: on while cheat mode and the developer
// information switch (F10) are on. The program sets it each frame; the games only read it.
#pragma once

bool& MiniGameDeveloperDisplay();
