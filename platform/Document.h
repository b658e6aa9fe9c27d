// The document base: the views attached to it, the redraw request, the file operations and the
// modified flag. Commands reach a document through its routing table (CCmdTarget).
#ifndef SWEEPDEMO_PLATFORM_DOCUMENT_H
#define SWEEPDEMO_PLATFORM_DOCUMENT_H

#include <string>
#include <vector>

#include "CmdTarget.h"

class CArchive;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Tells every view but the sender that it must repaint.
    void UpdateAllViews(CView* pSender, long lHint = 0, void* pHint = nullptr);

    // File New (and the first document at start-up): forgets the file name; true on success.
    virtual bool OnNewDocument();
    // Reads the file through Serialize; false, with the reason in `error`, when it cannot or
    // Serialize refused it ("Cannot open <path>: line 7: ...").
    virtual bool OnOpenDocument(const std::string& path, std::string& error);
    // Writes the file through Serialize; false, with the reason in `error`, when it cannot.
    virtual bool OnSaveDocument(const std::string& path, std::string& error);
    virtual void Serialize(CArchive& ar);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }
    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path) { m_strPathName = path; }
    // The file's name without its folder, or "Untitled".
    std::string GetTitle() const;

private:
    std::vector<CView*> m_views;
    std::string m_strPathName;
    bool m_bModified = false;
};

#endif
