// The game program's entry: takes the platform options off the command line, makes their picture
// paths absolute, enters the game folder and runs the application with the rest of the command
// line, where the game's own switches are found.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/AppServices.h"
#include "app/Application.h"
#include "app/ProgramOptions.h"
#include "app/GameServices.h"

int main(int argc, char** argv) {
    ProgramOptions options = ParseProgramOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "corvane: %s\n", options.error.c_str());
        return 2;
    }
    // Pictures go where the command line says, seen from the folder the program was started in.
    std::error_code noStartFolder;
    const std::filesystem::path startFolder = std::filesystem::current_path(noStartFolder);
    if (!ResolvePicturePaths(options, startFolder)) {
        std::fprintf(stderr, "corvane: cannot tell the folder it was started in, which a relative screenshot path "
                             "needs: %s\n", noStartFolder.message().c_str());
        return 2;
    }
    if (!options.gameDir.empty() && ::chdir(options.gameDir.c_str()) != 0) {
        std::fprintf(stderr, "corvane: cannot enter the game folder \"%s\": %s\n", options.gameDir.c_str(),
                     std::strerror(errno));
        return 1;
    }

    RunOptions run;
    run.frames = options.frames;
    run.screenWidth = options.screenWidth;
    run.screenHeight = options.screenHeight;
    run.screenshot = options.screenshot;
    run.events = options.events;
    run.frameScreenshots = options.frameScreenshots;
    run.drawKeptFramesOnly = options.drawKeptFramesOnly;
    run.killAtFrame = options.killAtFrame;

    GameServices services;
    services.Install();
    RunApplication("corvane " + options.commandLine, run);
    services.Uninstall();
    // A second copy that raised the first ends with 0; a start that could not go on has said why.
    return ApplicationExitStatus();
}
