// The game program's entry: takes the platform options off the command line and runs the application.
#include "engine/shell/InterimApp.h"
#include "engine/shell/ProgramOptions.h"

int main(int argc, char** argv) { return RunInterimApp(ParseProgramOptions(argc, argv)); }
