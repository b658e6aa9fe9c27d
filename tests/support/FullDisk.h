// Two ways to make writing a file fail for lack of room. A small tmpfs filled to the last byte
// is a full disk as the system has it, but mounting one needs root; a limit on file size makes
// any write past its length fail (EFBIG, "File too large") for any user.
#ifndef SWEEPDEMO_TESTS_FULLDISK_H
#define SWEEPDEMO_TESTS_FULLDISK_H

#include <signal.h>
#include <sys/resource.h>

#include <set>
#include <string>

// A tmpfs of a few pages mounted on an empty folder for the object's lifetime.
class FullTmpfs {
public:
    explicit FullTmpfs(const std::string& folder);
    ~FullTmpfs();
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;

    // Why it is not mounted (not root, or mounting is not permitted here); empty when it is.
    const std::string& Problem() const { return m_problem; }
    // Takes up every byte that is left; with `everyFile`, also the room for one more file
    // (which an empty file needs and nothing else).
    void Fill(bool everyFile);

private:
    std::string m_folder;
    std::string m_problem;
};

// For the object's lifetime no file this process or a program it starts writes can grow beyond
// `bytes`; such a write fails instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    struct sigaction m_previousAction {};
};

// The names in a folder.
std::set<std::string> NamesIn(const std::string& folder);

#endif
