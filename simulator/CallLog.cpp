#include "CallLog.h"

namespace xemba_sim {

bool CallLog::Open(const std::string& path) {
    if (path == path_ && (path.empty() || file_.is_open())) {
        return true;
    }
    file_.close();
    file_.clear();
    path_ = path;
    if (path.empty()) {
        return true;
    }
    file_.open(path, std::ios::out | std::ios::app);
    return file_.is_open();
}

void CallLog::Write(std::string_view line) {
    if (!file_.is_open()) {
        return;
    }
    // Flushed at once so the log is complete even if the program using us crashes.
    file_ << line << '\n' << std::flush;
}

}  // namespace xemba_sim
