// Opens a file the simulator reads or writes only if it is a regular file. The open never blocks,
// so a FIFO or a device named by mistake is refused at once instead of holding up the caller.
#ifndef SWEEPDEMO_SIMULATOR_REGULARFILE_H
#define SWEEPDEMO_SIMULATOR_REGULARFILE_H

#include <sys/types.h>

#include <string>
#include <variant>

namespace xemba_sim {

class RegularFile;

// Why OpenRegularFile gave no file: the errno of open or fstat, or 0 when the path names
// something other than a regular file.
struct OpenFailure {
    int error;
};

// Opens `path` with `flags` (and O_NONBLOCK, O_CLOEXEC, O_NOCTTY), `mode` for a new file.
std::variant<RegularFile, OpenFailure> OpenRegularFile(const std::string& path, int flags,
                                                       mode_t mode = 0);

// An open regular file, closed when the handle goes.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // The size when it was opened.
    off_t Size() const { return m_size; }

private:
    friend std::variant<RegularFile, OpenFailure> OpenRegularFile(const std::string& path,
                                                                  int flags, mode_t mode);

    int m_fd = -1;
    off_t m_size = 0;
};

}  // namespace xemba_sim

#endif
