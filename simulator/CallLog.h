// Appends one line per library call to the file the settings name; does nothing without one.
#ifndef SWEEPDEMO_SIMULATOR_CALLLOG_H
#define SWEEPDEMO_SIMULATOR_CALLLOG_H

#include <string>
#include <string_view>

#include "RegularFile.h"

namespace xemba_sim {

class CallLog {
public:
    // Switches to `path` (empty: no log). Only a regular file, or a new one, is taken, opened
    // without blocking, so a FIFO or a device never holds up the caller. Returns the reason when
    // the file is refused (and then logs nothing), or an empty text.
    std::string Open(const std::string& path);
    void Write(std::string_view line);

private:
    std::string m_path;
    RegularFile m_file;
};

}  // namespace xemba_sim

#endif
