// qx5: the game in a window, and the commands that run it headless.
#include "commands.h"
#include "input_fixture_scene.h"

#include "content/content_registry.h"
#include "content/programming_scene.h"
#include "engine/data_folder.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace qx5::app { int RunRunCommand(int argc, char** argv); } // app/run_command.cpp

namespace {

// One row per command. main matches name exactly and passes run the arguments after the program's
// name.
struct Command {
    std::string_view name;
    int (*run)(int argc, char** argv);
    std::string_view summary;
};

// A row added here is both dispatched by main and listed in the usage text. Continuation lines of
// a summary start with 15 spaces, the width PrintUsage puts before it: 2, then 12 for the name,
// then 1.
constexpr Command kCommands[] = {
    { "game", qx5::app::RunGameCommand, "open the game in a window (the default): [--lang zh|en] [--settings FILE.json]" },
    { "screenshot", qx5::app::RunScreenshotCommand,
        "draw a scene headless into a PNG: [--scene NAME] [--load FILE.QX5] [--play] [--input SCRIPT.json]\n"
        "               [--frames N] [--dt S] [--size WxH] [--out FILE.png] [--tree FILE.json]\n"
        "               [--lang zh|en] [--settings FILE.json]" },
    { "run", qx5::app::RunRunCommand, "run a code file headless and print a JSON report: FILE.QX5 ..." },
    { "author", qx5::app::RunAuthorCommand,
        "make a custom block: --name NAME --type simple|condition|loop|trigger|operation --color '#RRGGBB'\n"
        "               --header 'line 1\\nline 2' [--inputs 'v1;v2;...'] [--preview OUT.png]" },
};

void PrintUsage(std::FILE* out)
{
    std::fprintf(out, "usage: qx5 [COMMAND] [options] [--data-dir DIR]\n\ncommands:\n");
    // A string_view need not end in a null, so the length goes in as the precision, which printf
    // takes as an int.
    for (const Command& command : kCommands)
        std::fprintf(out, "  %-12.*s %.*s\n", int(command.name.size()), command.name.data(),
            int(command.summary.size()), command.summary.data());
    std::fprintf(out, "\n--data-dir DIR  the folder for settings and saved programs (every command)\n");
}

} // namespace

// Registration comes before the command is chosen, because the commands find their scenes by name
// in the registry.
int main(int argc, char** argv)
{
    qx5::DataDirOption dataDir = qx5::ParseDataDirOption(argc, argv);
    if (!dataDir.error.empty()) {
        std::fprintf(stderr, "qx5: %s\n", dataDir.error.c_str());
        return qx5::app::kExitUsage;
    }
    RegisterContent(); // before anything asks for the native bridge: it adds the shell's desktop classes
    RegisterProgrammingScene();
    qx5::app::RegisterDemoScene();
    qx5::app::RegisterInputFixtureScene(); // for end-to-end tests of scripted input
    // No argument, or an option in first place, means the game: qx5 --lang en opens the window.
    if (argc < 2 || argv[1][0] == '-') {
        if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
            PrintUsage(stdout);
            return qx5::app::kExitOk;
        }
        // This has to run before RunGameCommand, which rejects every argument still left after the
        // shell options are taken out.
        if (int status = qx5::app::ApplyShellOptions(argc, argv, "game"); status != qx5::app::kExitOk)
            return status;
        qx5::app::OpenStoredSettings();
        return qx5::app::RunGameCommand(argc, argv);
    }
    for (const Command& command : kCommands)
        if (command.name == argv[1]) {
            // For qx5 screenshot --out a.png, argc 4 becomes 3 and commandArgv[0] is "screenshot".
            int commandArgc = argc - 1;
            char** commandArgv = argv + 1;
            // The other commands get their arguments untouched, and no stored settings are opened
            // for them here.
            if (command.name == "game" || command.name == "screenshot") {
                if (int status = qx5::app::ApplyShellOptions(commandArgc, commandArgv, command.name); status != qx5::app::kExitOk)
                    return status;
                // Screenshots stay reproducible: they keep settings in memory unless given a data folder.
                if (command.name == "game" || !dataDir.folder.empty())
                    qx5::app::OpenStoredSettings();
            }
            return command.run(commandArgc, commandArgv);
        }
    // An unknown command prints the usage to standard error and fails, while --help prints it to
    // standard output and succeeds.
    std::fprintf(stderr, "qx5: unknown command \"%s\"\n\n", argv[1]);
    PrintUsage(stderr);
    return qx5::app::kExitUsage;
}
