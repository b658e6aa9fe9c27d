/*
 * Keeps a bounded list of distinct paths in memory, and reads it from or writes it to a settings
 * group. A size of zero or less turns the list off.
 */
#include "RecentFileList.h"

#include <QSettings>
#include <algorithm>

namespace {

constexpr const char* kSection = "Recent File List";

QString EntryKey(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

RecentFileList::RecentFileList(int nSize) : m_nSize(std::max(nSize, 0)) {}

void RecentFileList::Add(const std::string& path) {
    if (path.empty() || m_nSize == 0) return;
    // Erasing first keeps each path unique. With size 3, adding C to A, B, C gives C, A, B; adding
    // D then gives D, C, A.
    std::erase(m_paths, path);
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > static_cast<size_t>(m_nSize)) m_paths.resize(static_cast<size_t>(m_nSize));
}

void RecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_paths.size())) return;
    m_paths.erase(m_paths.begin() + nIndex);
}

void RecentFileList::ReadList(QSettings& settings) {
    m_paths.clear();
    settings.beginGroup(QString::fromLatin1(kSection));
    for (int i = 0; i < m_nSize; ++i) {
        const std::string path = settings.value(EntryKey(i)).toString().toStdString();
        if (path.empty() || std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end()) {
            // Skipped entries leave no gap, so a path's position can be lower than its File
            // number.
            continue;
        }
        m_paths.push_back(path);
    }
    settings.endGroup();
}

void RecentFileList::WriteList(QSettings& settings) const {
    // Clears the whole group first, or entries from a longer earlier list would survive.
    settings.remove(QString::fromLatin1(kSection));
    settings.beginGroup(QString::fromLatin1(kSection));
    for (size_t i = 0; i < m_paths.size(); ++i) {
        settings.setValue(EntryKey(static_cast<int>(i)), QString::fromStdString(m_paths[i]));
    }
    settings.endGroup();
}
