/*
 * Answers the program's requests for dialogs, messages, printing, status text and waiting with Qt
 * widgets. A request that opens a window finds its parent through DialogParent, runs modally, and
 * has Qt's answer turned into the IDOK, IDCANCEL, IDYES or IDNO that callers expect. An unknown
 * dialog number and a failed print both end in ReportFailure, which chooses between a box and
 * standard error. Print jobs, preview and setup share one ViewPrinter, so a printer chosen in one
 * applies to the next.
 */
#include "QtUserInterface.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "ClosingSignals.h"
#include "Dialog.h"
#include "DialogTemplates.h"
#include "FrameWnd.h"
#include "InstrumentWait.h"
#include "PrintInfo.h"
#include "QtResources.h"
#include "TemplateDialog.h"
#include "resource.h"

namespace {

// Keeps a dialog's controls attached exactly while its window exists.
class AttachedControls {
public:
    AttachedControls(CDialog& dialog, DialogControls& controls) : m_dialog(dialog) {
        m_dialog.AttachControls(&controls);
    }
    ~AttachedControls() { m_dialog.AttachControls(nullptr); }
    AttachedControls(const AttachedControls&) = delete;
    AttachedControls& operator=(const AttachedControls&) = delete;

private:
    CDialog& m_dialog;
};

// "sweepdemo: text", as a command-line program says what went wrong.
void WriteToStandardError(const std::string& text) {
    const QByteArray program =
        QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    std::fprintf(stderr, "%s: %s\n", program.constData(), text.c_str());
    std::fflush(stderr);
}

}  // namespace

// Install hands back the interface that was current, kept here for the destructor. Instances must
// end in the reverse order of their making, or the destructor would put back one that is already
// gone.
QtUserInterface::QtUserInterface() : m_previous(UserInterface::Install(this)) {}

QtUserInterface::~QtUserInterface() {
    UserInterface::Install(m_previous);
}

QWidget* QtUserInterface::DialogParent() const {
    // An open modal dialog comes first, so that a message raised from inside it belongs to it and
    // not to the blocked window below. The main window may be null: before SetMainWindow, or once
    // the window is destroyed and the QPointer has cleared itself.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return m_mainWindow.data();
}

intptr_t QtUserInterface::RunModal(CDialog& dialog) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(dialog.GetTemplateId());
    // A missing template reads as a cancelled dialog, so callers need no third result.
    if (dialogTemplate == nullptr) {
        ReportFailure("The program has no dialog number " + std::to_string(dialog.GetTemplateId()) +
                      ".");
        return IDCANCEL;
    }
    TemplateDialog window(dialog, *dialogTemplate, DialogParent());
    // Declared after the window and so destroyed before it: the dialog loses its pointer to the
    // controls while they still exist. It also has to precede OnInitDialog, which runs with the
    // controls attached.
    AttachedControls attached(dialog, window);
    dialog.OnInitDialog();
    return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

int QtUserInterface::MessageBox(const std::string& text, const std::string& caption,
                                unsigned type) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The type is compared as a whole, not as a bit mask: whatever is not exactly MB_YESNO gets a
    // single OK button and returns IDOK.
    const bool yesNo = type == MB_YESNO;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), shown,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, DialogParent());
    box.exec();
    if (!yesNo) return IDOK;
    // Closing the box with Escape counts as No, since only the Yes button gives IDYES.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? IDYES : IDNO;
}

void QtUserInterface::ReportFailure(const std::string& message) {
    // After SIGTERM or SIGINT the window is closing, and nobody may be there to click.
    if (m_unattended || ClosingSignals::Received()) {
        WriteToStandardError(message);
        return;
    }
    QMessageBox::warning(DialogParent(), ApplicationTitle(), QString::fromStdString(message));
}

void QtUserInterface::SetMainWindow(CFrameWnd* window) {
    m_mainWindow = window;
}

void QtUserInterface::SetMessageText(const std::string& text) {
    // The file named on the command line opens before the frame becomes the main window.
    CFrameWnd* frame = m_mainWindow.data();
    if (frame == nullptr) {
        // The first top-level window that is a frame stands in. If none is found, the failed cast
        // leaves the pointer null and the text is dropped.
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if ((frame = dynamic_cast<CFrameWnd*>(topLevel)) != nullptr) break;
        }
    }
    if (frame != nullptr) frame->SetMessageText(QString::fromStdString(text));
}

bool QtUserInterface::PreparePrinting(CPrintInfo& info) {
    // Quick print and preview take the current printer without asking.
    if (info.m_bDirect || info.m_bPreview) return true;
    return m_printer.ChoosePrinter(DialogParent());
}

void QtUserInterface::PrintPages(CView& view, CPrintInfo& info) {
    QString error;
    // PrintPages returns nothing, so the outcome is kept for LastPrintSucceeded, and set before
    // the report can open a box.
    m_lastPrintSucceeded = m_printer.Print(view, info, error);
    if (!m_lastPrintSucceeded) ReportFailure(error.toStdString());
}

void QtUserInterface::PrintPreview(CView& view, CPrintInfo& info) {
    m_printer.Preview(view, info, DialogParent());
}

void QtUserInterface::PrintSetup() {
    m_printer.Setup(DialogParent());
}

void QtUserInterface::BeginWaitCursor() {
    // Qt stacks override cursors, so each call needs its own EndWaitCursor; nested pairs keep the
    // busy cursor until the outermost one ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUserInterface::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void QtUserInterface::RunBlocking(const std::string& waitingFor,
                                  const std::function<void()>& call) {
    InstrumentWait wait(m_mainWindow.data(), QString::fromStdString(waitingFor));
    wait.Run(call);
}
