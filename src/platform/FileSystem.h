// File-system services: existence, length, delete, atomic rename, directory
// sync and wildcard directory listing. Nothing above the platform layer
// touches the file system except through these and RecordFile/TextFile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numerika {

// True when path names an existing ordinary file (a directory is not one).
bool fileexists(const std::string& path);
// What a name stands for: nothing, an ordinary file, or something else (a
// directory, a pipe, a device, a socket) that no reader may open as a file.
enum class PathKind { Missing, Ordinary, Other };
PathKind pathkind(const std::string& path);
// True when path names an existing directory.
bool directoryexists(const std::string& path);
// Length in bytes of an ordinary file, nothing when it is missing or not one.
std::optional<std::int64_t> filelength(const std::string& path);
// Removes a file; false when it could not be removed (or did not exist).
bool deletefile(const std::string& path);
// Renames from over to, replacing to atomically when it exists; a file
// that replaces another takes its permission bits first, so a pack or a
// rebuild keeps the access the user gave the file.
bool renamefile(const std::string& from, const std::string& to);
// fsyncs the directory that holds path, so that a rename or a new file in
// it survives a crash. "" or a bare name means the current directory.
bool syncdirectoryof(const std::string& path);

// Cuts an ordinary file back to length bytes (nothing happens to a
// shorter one) and fsyncs it; true when it is no longer than that after.
bool truncatefile(const std::string& path, std::int64_t length);

// Why the file at path cannot be read to its end, in the system's words
// ("Permission denied", "Input/output error"), or "" when every byte of it
// can be read. A missing file gives "No such file or directory".
std::string whyunreadable(const std::string& path);

// Makes the directory and any missing parents; true when it exists after.
bool makedirectories(const std::string& path);
// Removes a directory with everything in it (a symbolic link inside is
// removed, never followed); true when nothing is left of it.
bool removetree(const std::string& path);
// Removes a directory only when it is empty; true when it is gone.
bool removeemptydirectory(const std::string& path);
// Why the file or directory at path cannot be written ("Read-only file
// system", "Permission denied"), or "" when it can (or does not exist).
std::string writeproblem(const std::string& path);

// pattern is a path whose last component may hold the wildcards * (any run
// of characters, a leading dot included) and ? (one character), matched by
// fnmatch(3) without regard to case, since a data file's name is one name in
// any case ("ABC.SPL" matches "*.spl"); [...] is a set as fnmatch reads it,
// and a backslash is an ordinary character. Returns the bare names of the
// ordinary files and subdirectories that match, in the directory's own
// (readdir) order, "." and ".." excluded. A missing directory gives an
// empty list.
std::vector<std::string> listfiles(const std::string& pattern);

// The directory part of a path including its trailing separator ("" for a
// bare name), and the bare name after it.
std::string directoryof(const std::string& path);
std::string basenameof(const std::string& path);

// Makes dir the current directory; false when it cannot (with the
// system's reason in why).
bool changedirectory(const std::string& dir, std::string& why);
// The absolute path with symbolic links, "." and ".." resolved as far as
// the path exists (a missing last part is kept as named).
std::string canonicalpath(const std::string& path);

}  // namespace numerika
