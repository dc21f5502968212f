/*
 * Keeps a per-thread stack of file names and turns failed look-ups into log lines. NamingFile
 * pushes on construction and pops on destruction, so nested scopes unwind in order and
 * CurrentNamingFile reads the top. ReportUnresolvedName takes that top when the caller gives no
 * file, builds the line and logs it unless the game log has had it before.
 */
#include "engine/files/NameReport.h"

#include <cctype>
#include <vector>

#include "engine/files/GameLog.h"

namespace {

// Loading and play run on the main thread; a worker that looks names up sees no scope of it.
std::vector<std::string>& NamingFiles() {
    thread_local std::vector<std::string> files;
    return files;
}

}  // namespace

NamingFile::NamingFile(std::string file) {
    if (file.empty()) return;
    NamingFiles().push_back(std::move(file));
    // Remembered so that the destructor pops only what this scope pushed.
    pushed_ = true;
}

NamingFile::~NamingFile() {
    if (pushed_ && !NamingFiles().empty()) NamingFiles().pop_back();
}

std::string CurrentNamingFile() { return NamingFiles().empty() ? std::string() : NamingFiles().back(); }

std::string UnresolvedNameLine(std::string_view kind, std::string_view name, std::string_view namedIn,
                               std::string_view problem) {
    std::string line(kind);
    if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    line += " \"";
    line += name;
    line += '"';
    if (!namedIn.empty()) {
        line += " named in ";
        line += namedIn;
    }
    if (!problem.empty()) {
        line += ' ';
        line += problem;
    }
    return line;
}

void ReportUnresolvedName(std::string_view kind, std::string_view name, std::string_view problem) {
    ReportUnresolvedName(kind, name, problem, CurrentNamingFile());
}

void ReportUnresolvedName(std::string_view kind, std::string_view name, std::string_view problem,
                          std::string_view namedIn) {
    // The whole line is the key for repeats, so one name used in two files gives two lines.
    const std::string line = UnresolvedNameLine(kind, name, namedIn, problem);
    if (GetGameLog().FirstReport(line)) LogGame("%s", line.c_str());
}
