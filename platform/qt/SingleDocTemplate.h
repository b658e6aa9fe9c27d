// The single-document template: it makes the one document, its frame and its view from their
// classes on first use, connects them, and keeps them until it is destroyed. Later "new" and
// "open" requests reuse the same three objects.
#ifndef SWEEPDEMO_PLATFORM_QT_SINGLEDOCTEMPLATE_H
#define SWEEPDEMO_PLATFORM_QT_SINGLEDOCTEMPLATE_H

#include <memory>
#include <string>

class CCmdTarget;
class CDocument;
class CFrameWnd;
class CView;

// How the template makes an object of a class it was given.
template <class Base>
using CreateObjectFn = std::unique_ptr<Base> (*)();

template <class T, class Base>
std::unique_ptr<Base> CreateObject() {
    return std::make_unique<T>();
}

class CSingleDocTemplate {
public:
    CSingleDocTemplate(unsigned nIDResource, CreateObjectFn<CDocument> createDocument,
                       CreateObjectFn<CFrameWnd> createFrame, CreateObjectFn<CView> createView);
    // Destroys the frame, then the view, then the document.
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    unsigned GetResourceId() const { return m_nIDResource; }
    // Commands the frame, view and document do not handle go to the application.
    void SetApplication(CCmdTarget* app) { m_pApp = app; }

    CDocument* GetDocument() const { return m_pDocument.get(); }
    CFrameWnd* GetFrame() const { return m_pFrame.get(); }
    CView* GetView() const { return m_pView.get(); }

    // A new, untitled document (made with its frame and view the first time). False, with the
    // reason in `error`, when the frame could not be made or the document refused.
    bool OpenNewDocument(std::string& error);
    // The document takes the name of this file. The file must be a readable regular file;
    // otherwise the document stays as it was and `error` says why.
    bool OpenDocumentFile(const std::string& path, std::string& error);
    // Writes the document to this file and takes its name; false, with the reason, when not.
    bool SaveDocument(const std::string& path, std::string& error);

private:
    bool CreateDocumentFrame(std::string& error);
    void AfterNameChange();

    unsigned m_nIDResource;
    CreateObjectFn<CDocument> m_createDocument;
    CreateObjectFn<CFrameWnd> m_createFrame;
    CreateObjectFn<CView> m_createView;
    CCmdTarget* m_pApp = nullptr;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CView> m_pView;
    std::unique_ptr<CFrameWnd> m_pFrame;
};

#endif
