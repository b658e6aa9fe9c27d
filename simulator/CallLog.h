// Appends one line per library call to the file the settings name; does nothing without one.
#ifndef SWEEPDEMO_SIMULATOR_CALLLOG_H
#define SWEEPDEMO_SIMULATOR_CALLLOG_H

#include <fstream>
#include <string>
#include <string_view>

namespace xemba_sim {

class CallLog {
public:
    // Switches to `path` (empty: no log). Returns false when the file cannot be opened.
    bool Open(const std::string& path);
    void Write(std::string_view line);

private:
    std::string path_;
    std::ofstream file_;
};

}  // namespace xemba_sim

#endif
