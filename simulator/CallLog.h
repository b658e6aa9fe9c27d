// Appends one line per library call to the file the settings name; does nothing without one.
#ifndef SWEEPDEMO_SIMULATOR_CALLLOG_H
#define SWEEPDEMO_SIMULATOR_CALLLOG_H

#include <string>
#include <string_view>

namespace xemba_sim {

class CallLog {
public:
    CallLog() = default;
    ~CallLog();
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    // Switches to `path` (empty: no log). Only a regular file, or a new one, is taken, opened
    // without blocking, so a FIFO or a device never holds up the caller. Returns the reason when
    // the file is refused (and then logs nothing), or an empty text.
    std::string Open(const std::string& path);
    void Write(std::string_view line);

private:
    void Close();

    std::string path_;
    int fd_ = -1;
};

}  // namespace xemba_sim

#endif
