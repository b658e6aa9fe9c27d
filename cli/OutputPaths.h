// The output files of a run, checked before anything is measured: each must be one the program
// can write, and no two may name the same file.
#ifndef SWEEPDEMO_CLI_OUTPUTPATHS_H
#define SWEEPDEMO_CLI_OUTPUTPATHS_H

#include <optional>
#include <string>
#include <vector>

// "Cannot write <path>: <reason>" for the first path that cannot be written: a folder that does
// not exist or that the process may not write in, a directory, a read-only file, a device that
// refuses every write (/dev/full), a pipe with no reader (found without waiting for one); or
// "<a> and <b> are the same file". Nothing when every path will do. Devices other than
// /dev/full (/dev/null, a terminal) may be named more than once.
std::optional<std::string> CheckOutputPaths(const std::vector<std::string>& paths);

// The folder a new file at `path` is made in: "." for a bare name.
std::string FolderOf(const std::string& path);

// The reason a path cannot be written to, as an errno, or 0. A pipe is opened for writing
// without waiting: `pipe` then holds the open descriptor (or stays -1 for anything else).
int WritableReason(const std::string& path, int& pipe);

#endif
