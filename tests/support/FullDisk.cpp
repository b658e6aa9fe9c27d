/*
 * Makes writes fail by using up a small mounted tmpfs or by lowering the process's file size
 * limit. Both are undone by destructors, so the condition lasts as long as the object. Fill is a
 * separate step after mounting, which lets a test put its own files there first.
 */
#include "FullDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

// An empty m_problem also tells the destructor that there is a mount to undo.
FullTmpfs::FullTmpfs(const std::string& folder) : m_folder(folder) {
    if (geteuid() != 0) {
        m_problem = "mounting a tmpfs needs root";
    } else if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                     "size=64k,nr_inodes=64,mode=0755") != 0) {
        m_problem = std::string("mounting a tmpfs is not permitted here: ") + std::strerror(errno);
    }
}

FullTmpfs::~FullTmpfs() {
    // MNT_DETACH takes the mount out of the tree even while files on it are still open.
    if (m_problem.empty()) umount2(m_folder.c_str(), MNT_DETACH);
}

void FullTmpfs::Fill(bool everyFile) {
    const std::string filling = m_folder + "/.filling";
    std::filesystem::create_directory(filling);
    const int fd = open((filling + "/bytes").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<char> block(4096, 'x');
    while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
    }
    // A whole block may no longer fit where a few bytes do, so single bytes take up the rest.
    while (fd >= 0 && write(fd, block.data(), 1) > 0) {
    }
    if (fd >= 0) close(fd);
    // Creates empty files until the file system refuses another; its inode limit ends the loop.
    for (int n = 0; everyFile; ++n) {
        const int file =
            open((filling + "/" + std::to_string(n)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (file < 0) break;
        close(file);
    }
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &m_previousAction);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

// A folder that cannot be opened gives an empty set instead of an exception.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}
