// The stream a document serializes into (storing) or from (loading). A document that finds the
// stream is not one of its files throws CArchiveException, which the document base reports.
#ifndef SWEEPDEMO_PLATFORM_ARCHIVE_H
#define SWEEPDEMO_PLATFORM_ARCHIVE_H

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

class CArchive {
public:
    explicit CArchive(std::ostream& out) : m_pOut(&out) {}
    explicit CArchive(std::istream& in) : m_pIn(&in) {}

    bool IsStoring() const { return m_pOut != nullptr; }
    // The stream being stored into; null while loading.
    std::ostream* GetOutput() const { return m_pOut; }
    // The stream being loaded from; null while storing.
    std::istream* GetInput() const { return m_pIn; }

private:
    std::ostream* m_pOut = nullptr;
    std::istream* m_pIn = nullptr;
};

// What a document's loading found wrong with the file ("line 7: 'x' is not a number").
class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
