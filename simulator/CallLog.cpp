#include "CallLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <variant>

namespace xemba_sim {

std::string CallLog::Open(const std::string& path) {
    if (path == m_path && (path.empty() || m_file.IsOpen())) {
        return {};
    }
    m_file = RegularFile();
    m_path = path;
    if (path.empty()) {
        return {};
    }
    auto opened = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (const auto* failure = std::get_if<OpenFailure>(&opened)) {
        return failure->error != 0 ? std::strerror(failure->error) : "not a regular file";
    }
    m_file = std::get<RegularFile>(std::move(opened));
    return {};
}

void CallLog::Write(std::string_view line) {
    if (!m_file.IsOpen()) {
        return;
    }
    // One write per line, straight to the file, so the log is complete even if the program
    // using us crashes.
    std::string text(line);
    text += '\n';
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written =
            ::write(m_file.Descriptor(), text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // a full disk loses log lines, never a measurement
        }
        done += static_cast<size_t>(written);
    }
}

}  // namespace xemba_sim
