// The recent-file list: the paths of the last documents opened or saved, most recent first,
// kept in the per-user settings under "Recent File List" as File1, File2, ...
#ifndef SWEEPDEMO_PLATFORM_QT_RECENTFILELIST_H
#define SWEEPDEMO_PLATFORM_QT_RECENTFILELIST_H

#include <string>
#include <vector>

class QSettings;

class RecentFileList {
public:
    explicit RecentFileList(int nSize);

    int GetSize() const { return m_nSize; }
    const std::vector<std::string>& Paths() const { return m_paths; }

    // Puts the path first; an entry for the same path moves up, the oldest beyond the size goes.
    void Add(const std::string& path);
    // Forgets entry `nIndex` (from 0); nothing for an index outside the list.
    void Remove(int nIndex);

    // Whatever the settings hold: empty or repeated entries are skipped, extra ones ignored.
    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

private:
    int m_nSize;
    std::vector<std::string> m_paths;
};

#endif
