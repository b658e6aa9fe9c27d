// The stream a document serializes into (storing) or from (loading).
#ifndef SWEEPDEMO_PLATFORM_ARCHIVE_H
#define SWEEPDEMO_PLATFORM_ARCHIVE_H

#include <istream>
#include <ostream>

class CArchive {
public:
    explicit CArchive(std::ostream& out) : m_pOut(&out) {}
    explicit CArchive(std::istream& in) : m_pIn(&in) {}

    bool IsStoring() const { return m_pOut != nullptr; }
    bool IsLoading() const { return m_pIn != nullptr; }
    std::ostream* GetOutput() const { return m_pOut; }
    std::istream* GetInput() const { return m_pIn; }

private:
    std::ostream* m_pOut = nullptr;
    std::istream* m_pIn = nullptr;
};

#endif
