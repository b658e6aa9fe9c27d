// The user interface on Qt widgets: dialogs from their templates, message boxes, failure reports,
// the print dialogs, the busy cursor and the instrument calls waited for. Constructing one makes it
// the current user interface; destroying it restores the one before. Dialogs and messages are modal
// to the window that is on top: an open dialog, else the main window.
#ifndef SWEEPDEMO_PLATFORM_QT_QTUSERINTERFACE_H
#define SWEEPDEMO_PLATFORM_QT_QTUSERINTERFACE_H

#include <QPointer>
#include <QWidget>

#include "UserInterface.h"
#include "ViewPrinter.h"

class CFrameWnd;

class QtUserInterface : public UserInterface {
public:
    QtUserInterface();
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    void SetMainWindow(CFrameWnd* window);
    // Unattended, a failure report is a line on standard error with the text its box would show,
    // and no box opens: a print from the command line must end by itself.
    void SetUnattended(bool unattended) { m_unattended = unattended; }
    // The window that a new dialog or message belongs to.
    QWidget* DialogParent() const;

    intptr_t RunModal(CDialog& dialog) override;
    // An OK button, or Yes and No; no icon; "\r\n" in the text breaks the line.
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void ReportFailure(const std::string& message) override;
    // In the main window's message pane; nowhere while it prints unattended.
    void SetMessageText(const std::string& text) override;
    bool PreparePrinting(CPrintInfo& info) override;
    void PrintPages(CView& view, CPrintInfo& info) override;
    void PrintPreview(CView& view, CPrintInfo& info) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // Makes the call on the instrument thread while the main window waits, alive.
    void RunBlocking(const std::string& waitingFor, const std::function<void()>& call) override;

    // Print setup: chooses the printer of later jobs.
    void PrintSetup();
    // The printer of later jobs by name (see ViewPrinter::SelectPrinter).
    bool SelectPrinter(const QString& name) { return m_printer.SelectPrinter(name); }
    // Whether the last PrintPages put its page on the printer.
    bool LastPrintSucceeded() const { return m_lastPrintSucceeded; }

private:
    UserInterface* m_previous;
    QPointer<CFrameWnd> m_mainWindow;
    ViewPrinter m_printer;
    bool m_lastPrintSucceeded = false;
    bool m_unattended = false;
};

#endif
