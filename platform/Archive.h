// The stream a document serializes into (storing) or from (loading). The program's documents
// write and read nothing, so a loading archive carries no stream.
#ifndef SWEEPDEMO_PLATFORM_ARCHIVE_H
#define SWEEPDEMO_PLATFORM_ARCHIVE_H

#include <istream>
#include <ostream>

class CArchive {
public:
    explicit CArchive(std::ostream& out) : m_pOut(&out) {}
    explicit CArchive(std::istream&) {}

    // The stream being stored into; null while loading.
    std::ostream* GetOutput() const { return m_pOut; }

private:
    std::ostream* m_pOut = nullptr;
};

#endif
