// A log file that grows as the sweeps complete. Each sweep's text goes in with one write, and
// what was written reaches the disk within a second (a thread of its own syncs it), so that a
// crash or a kill loses at most the sweep under way. A write that fails (a full disk) is taken
// back, so the file never ends in part of a sweep. A file already at the path is replaced only
// when the first text is safely written; appending continues it instead.
#ifndef SWEEPDEMO_CLI_LOGFILE_H
#define SWEEPDEMO_CLI_LOGFILE_H

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Checks the path before anything is measured, and opens what must be opened now: a pipe
    // (only with a reader), or with `append` an existing file. False, with the reason, when the
    // path cannot be written.
    bool Open(const std::string& path, bool append, std::string& error);
    // Appending to an existing file: its text up to and including its column header line.
    const std::string& ExistingHeader() const { return m_existingHeader; }
    // Writes the text at the end, whole or not at all; false, with the reason, on failure.
    bool Append(std::string_view text, std::string& error);
    // Syncs what is left to sync and closes the file; false, with the reason, when what was
    // written did not reach the disk.
    bool Finish(std::string& error);

private:
    bool Fail(int code, std::string& error) const;
    bool ReadHeader(std::string& error);
    // Where the last whole sweep of `rows` rows ends, reading from `from`; -1 on failure.
    off_t EndOfWholeSweeps(off_t from, long rows) const;
    void KeepSynced(std::stop_token stop);

    std::string m_path;
    int m_fd = -1;
    bool m_regular = false;
    off_t m_size = 0;  // what the file holds of whole texts
    std::string m_existingHeader;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_unsynced = false;
    int m_syncFailure = 0;
    std::jthread m_syncer;
};

#endif
