/*
 * Ties a document to its views and its file. Opening and saving both go through the virtual
 * Serialize, and they change the path and modified flag only after the file work has succeeded.
 * The link between document and view is held on both sides, so attaching and detaching update
 * both.
 */
#include "Document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Archive.h"
#include "View.h"
#include "WholeFile.h"

namespace {

std::string SystemError(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

CDocument::~CDocument() {
    // A view that outlives the document is left with null instead of a dangling pointer.
    for (CView* view : m_views) view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView) {
    // A view listed twice would be updated twice.
    if (std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
    std::erase(m_views, pView);
    if (pView->m_pDocument == this) pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, void* pHint) {
    for (CView* view : m_views) {
        if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
    }
}

bool CDocument::OnNewDocument() {
    m_strPathName.clear();
    m_bModified = false;
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path, std::string& error) {
    // Cleared so that SystemError does not report a code left by an earlier call.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = SystemError("Cannot open", path);
        return false;
    }
    CArchive ar(in);
    try {
        Serialize(ar);
    } catch (const CArchiveException& refusal) {
        error = "Cannot open " + path + ": " + refusal.what();
        return false;
    }
    m_strPathName = path;
    m_bModified = false;
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path, std::string& error) {
    // Serializing into memory first means an exception from Serialize leaves the file on disk
    // untouched.
    std::ostringstream content;
    CArchive ar(content);
    Serialize(ar);
    if (!WriteWholeFile(path, content.view(), error)) return false;
    m_strPathName = path;
    m_bModified = false;
    return true;
}

void CDocument::Serialize(CArchive&) {}

std::string CDocument::GetTitle() const {
    if (m_strPathName.empty()) return "Untitled";
    const auto slash = m_strPathName.find_last_of('/');
    // "/a/b.txt" gives "b.txt".
    return slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
}
