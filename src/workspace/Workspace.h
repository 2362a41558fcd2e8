// A ready workspace for the start command: settings pointing at the
// programs' directory, the shipped screen file, the sample words analysed
// and stored with their comments, the Strong's dictionaries when they are
// installed, and the nine indexes.
#pragma once

#include <cstdint>
#include <string>

#include "lexicon/Dictionary.h"

namespace numerika {

// True when dir (ending in '/', or "" for the current directory) holds a
// settings, data or comment file: a workspace that must not be overwritten.
bool holdsworkspace(const std::string& dir);

struct WorkspaceReport {
    bool made = false;
    std::string message;  // why not, when made is false
    int hebrewgreek = 0;  // records in "numerika.dat"
    int enochian = 0;     // records in "numcalls.dat"
    int commentlines = 0; // records in "comment.dat"
    int lexiconwords = 0;    // of those in "numerika.dat", from the dictionaries
    int lexiconleftout = 0;  // dictionary entries left out
    std::string lexiconfrom; // the dictionaries stored: "Strong's Hebrew and Greek dictionaries"
    std::string lexiconnote; // why the dictionaries were not added, and how to add them
};

// Where the dictionaries come from. IfInstalled: from the SWORD directory
// when they are there, else the workspace is made without them and
// lexiconnote says how to add them. Required: a SWORD directory the user
// named, so a directory that is missing or from which nothing of the
// lexicon can be added refuses the workspace. Skipped: none are read.
enum class LexiconSource : std::uint8_t { IfInstalled, Required, Skipped };

// Fills the existing directory dir (ending in '/') from shareddir's
// "words.txt" and "numerika.scr". The settings hold an empty ProgramPath
// (the programs find each other beside the running one, so the workspace
// and the programs may each move), shareddir as the program drive of the
// disk prompt, an empty DataPath (the programs run inside the workspace)
// and datadrive as the data drive. Refuses a directory that already holds
// a workspace. Then the Strong's dictionaries in swordpath are imported
// (all or nothing) as source says; lexiconnote names datadrive, the
// directory the workspace is used in, as the one to import them into
// later. A refusal after the files were written leaves them in dir.
WorkspaceReport fillworkspace(const std::string& dir, const std::string& shareddir, const std::string& datadrive,
                              const std::string& swordpath = std::string(SystemSwordPath),
                              LexiconSource source = LexiconSource::IfInstalled);

// Makes the directory target (no trailing '/' needed) as a filled
// workspace. A new one is built in the sibling target + ".making" and
// renamed into place only when complete, so an interrupted run leaves no
// half workspace. An existing directory that holds none is filled the same
// way from a hidden directory inside it, its own files left as they are;
// one that holds a workspace, or a file of that name, is never touched;
// nor is anything made when the dictionaries are refused (Required).
WorkspaceReport makeworkspace(const std::string& target, const std::string& shareddir,
                              const std::string& swordpath = std::string(SystemSwordPath),
                              LexiconSource source = LexiconSource::IfInstalled);

}  // namespace numerika
