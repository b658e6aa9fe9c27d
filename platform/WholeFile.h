// Writing a file whole or not at all. The content goes to a temporary file beside the target,
// which replaces the target only when every write, the flush to disk and the close succeeded.
// On any failure the temporary file is removed, a file already there stays as it was, and the
// error says why: "Cannot write <path>: <the system's reason>". A signal that ends the program
// while it writes removes the temporary file too (TerminationSignals.h).
#ifndef SWEEPDEMO_PLATFORM_WHOLEFILE_H
#define SWEEPDEMO_PLATFORM_WHOLEFILE_H

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// `fill` writes the content into `out`; failed writes are found on the stream afterwards. A link
// is followed, however deep the working folder: the file it points to is replaced. A replaced
// file keeps its permissions, and its owner and group where the process may set them. A target
// that exists but is no regular file (a pipe, a terminal, /dev/null) holds nothing to keep, so
// it is written to directly. A read-only file is refused, as it would be written in place.
// False, with the reason in `error`, on failure.
bool WriteWholeFile(const std::string& path, const std::function<void(std::FILE* out)>& fill,
                    std::string& error);
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// Files that belong together, replaced together: each is written whole to a temporary file
// beside it, and only once all of them are whole are they renamed over their targets, with
// termination signals held off until the last rename, so that no signal leaves some new and
// others old. A failure before the renames leaves every target as it was, and so does a rename
// that fails: the files renamed before it are put back (where the file system could keep the
// old file under a second name).
struct FileBytes {
    std::string path;
    std::string_view bytes;
};
bool WriteWholeFiles(const std::vector<FileBytes>& files, std::string& error);

// The start of a file that then grows in place, as a log does: `first` is written and put at
// `path` as WriteWholeFile puts a file, so that a file already there is replaced only once
// `first` is safely on disk. The returned descriptor (close-on-exec) writes on at its end; -1,
// with the reason in `error`, on failure.
int WriteFirstAndKeepOpen(const std::string& path, std::string_view first, std::string& error);

// An empty file for a writer that fills it by its name (a database library) and then puts it in
// place of the regular file that `path` leads to, links followed: created exclusively under a
// random name beside that file, with its permissions and owner where it exists, and held for the
// signal handlers until ReleaseTemporaryFile (TerminationSignals.h). The caller renames it in
// `folder` (or removes it), releases it, and closes `folder`.
struct ReplacementFile {
    int folder = -1;        // the folder of both, open as a path
    std::string name;       // the new file's name in it
    std::string target;     // the name of the file it is to replace
    std::string temporary;  // the new file's path, for the writer to open
};
bool CreateReplacementFile(const std::string& path, ReplacementFile& file, std::string& error);

#endif
