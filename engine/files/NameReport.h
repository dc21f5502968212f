// Names in the game's data that resolve to nothing (a sprite, a picture, a sound, a font, an object,
// a localisation token, a dialog, a control): each is named once in the game log with what it was
// looked up as and the file that names it, so a data author finds the mistake. A look-up that does
// not get the file from its caller takes the innermost file that a NamingFile scope marks as being
// read or played at the time.
#pragma once
#include <string>
#include <string_view>

// Marks `file` (a game-data file) as the one whose names are looked up while the scope lives.
// Scopes nest; an empty file leaves the outer one in force.
class NamingFile {
public:
    explicit NamingFile(std::string file);
    ~NamingFile();
    NamingFile(const NamingFile&) = delete;
    NamingFile& operator=(const NamingFile&) = delete;

private:
    bool pushed_ = false;
};

// The innermost file a scope marks on this thread; empty outside every scope.
std::string CurrentNamingFile();

// The line for a name that resolves to nothing: `<Kind> "<name>" named in <file> <problem>`, the
// file part left out when it is not known ("Sprite "spt_x" named in data/a.xml is not declared in
// data/a.res").
std::string UnresolvedNameLine(std::string_view kind, std::string_view name, std::string_view namedIn,
                               std::string_view problem);

// Writes that line into the game log the first time it comes up; `namedIn` defaults to the
// current naming file.
void ReportUnresolvedName(std::string_view kind, std::string_view name, std::string_view problem);
void ReportUnresolvedName(std::string_view kind, std::string_view name, std::string_view problem,
                          std::string_view namedIn);
