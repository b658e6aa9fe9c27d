/*
 * Creates a document, view and frame together on the first request and routes new, open and save
 * through them. New and open go through CreateDocumentFrame, then ask the document to do the work;
 * each success ends in AfterNameChange, which refreshes the title and the views. Failures come
 * back as false with a reason in the error string, and no message is shown here.
 */
#include "SingleDocTemplate.h"

#include <filesystem>

#include "Document.h"
#include "FrameWnd.h"
#include "View.h"

namespace {

// Why the path cannot be a document's file, or empty when it can be opened for reading.
// Anything but a regular file is refused: reading a pipe or a device could block for ever.
// The path is looked up by its bytes, which a QString would re-encode.
std::string ReasonNotOpenable(const std::string& path) {
    if (path.empty()) return "No file name was given.";
    std::error_code error;
    // The error_code form reports failure without throwing. Symbolic links are followed, so a link
    // to a regular file is accepted.
    const std::filesystem::file_status file = std::filesystem::status(path, error);
    if (!std::filesystem::exists(file)) return "The file " + path + " does not exist.";
    if (std::filesystem::is_directory(file)) return path + " is a folder, not a file.";
    if (!std::filesystem::is_regular_file(file)) return path + " is not a regular file.";
    return {};
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(unsigned nIDResource,
                                       CreateObjectFn<CDocument> createDocument,
                                       CreateObjectFn<CFrameWnd> createFrame,
                                       CreateObjectFn<CView> createView)
    : m_nIDResource(nIDResource),
      m_createDocument(createDocument),
      m_createFrame(createFrame),
      m_createView(createView) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // The frame goes first because it was given the view and document as targets. The view is then
    // taken off the document before it is destroyed, so the document keeps no pointer to a dead
    // view.
    m_pFrame.reset();
    if (m_pDocument && m_pView) m_pDocument->RemoveView(m_pView.get());
    m_pView.reset();
    m_pDocument.reset();
}

bool CSingleDocTemplate::CreateDocumentFrame(std::string& error) {
    if (m_pFrame) return true;
    auto document = m_createDocument();
    auto view = m_createView();
    auto frame = m_createFrame();
    document->AddView(view.get());
    frame->SetActiveView(view.get());
    frame->SetCommandTargets({view.get(), document.get(), m_pApp});
    // The three objects are connected before the window is loaded, so loading already finds an
    // active view and command targets.
    if (!frame->LoadFrame(m_nIDResource)) {
        frame.reset();
        document->RemoveView(view.get());
        error = "The main window could not be created.";
        return false;
    }
    // The members are filled only after everything succeeded. A set m_pFrame therefore means the
    // other two are set as well, and after a failure the next request starts afresh.
    m_pDocument = std::move(document);
    m_pView = std::move(view);
    m_pFrame = std::move(frame);
    return true;
}

void CSingleDocTemplate::AfterNameChange() {
    m_pFrame->OnUpdateFrameTitle();
    m_pDocument->UpdateAllViews(nullptr);
}

bool CSingleDocTemplate::OpenNewDocument(std::string& error) {
    if (!CreateDocumentFrame(error)) return false;
    if (!m_pDocument->OnNewDocument()) {
        error = "A new document could not be made.";
        return false;
    }
    AfterNameChange();
    return true;
}

bool CSingleDocTemplate::OpenDocumentFile(const std::string& path, std::string& error) {
    // Checked before the frame is made, so a bad path on the first request creates no window.
    error = ReasonNotOpenable(path);
    if (!error.empty()) return false;
    if (!CreateDocumentFrame(error)) return false;
    if (!m_pDocument->OnOpenDocument(path, error)) return false;
    AfterNameChange();
    return true;
}

bool CSingleDocTemplate::SaveDocument(const std::string& path, std::string& error) {
    if (!m_pDocument) {
        error = "There is no document to save.";
        return false;
    }
    // Keeps is_directory from throwing. A path that does not exist yet gives false and goes on to
    // be saved.
    std::error_code unreadable;
    if (std::filesystem::is_directory(path, unreadable)) {
        error = path + " is a folder, not a file.";
        return false;
    }
    if (!m_pDocument->OnSaveDocument(path, error)) return false;
    AfterNameChange();
    return true;
}
