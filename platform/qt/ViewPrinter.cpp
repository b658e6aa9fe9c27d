#include "ViewPrinter.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <optional>

#include "Document.h"
#include "Guarded.h"
#include "PdfPage.h"
#include "PrintInfo.h"
#include "QtDC.h"
#include "View.h"

namespace {

// The picture is one page; page ranges and selections have no meaning here.
constexpr QAbstractPrintDialog::PrintDialogOptions kDialogOptions =
    QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;

// What the print system last answered this thread, when Qt printed through it: Qt's CUPS plugin
// loads the print system's library when it prints, and this asks that same library, without
// loading it at start-up for every run of the program. Nothing when the job was taken, or when
// Qt did not print through CUPS.
std::optional<QString> PrintSystemRefusal() {
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (cups == nullptr) return std::nullopt;
    std::optional<QString> refusal;
    const auto lastError = reinterpret_cast<decltype(&cupsLastError)>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(cups, "cupsLastErrorString"));
    if (lastError != nullptr && lastErrorString != nullptr &&
        lastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        refusal = QString::fromUtf8(lastErrorString());
    }
    dlclose(cups);
    return refusal;
}

void PaintPage(CView& view, CPrintInfo& info, QPainter& painter) {
    QtDC dc(painter);
    view.OnBeginPrinting(&dc, &info);
    view.OnDraw(&dc);
    view.OnEndPrinting(&dc, &info);
}

// The page as the printer lays it out, written whole into the PDF file `file`.
bool WritePageAsPdf(const QPrinter& printer, const QString& file,
                    const std::function<void(QPainter&)>& paint, std::string& reason) {
    return WritePdfPage(QFile::encodeName(file).toStdString(), printer.pageLayout(),
                        printer.resolution(), printer.docName(), paint, reason);
}

// Qt writes the page for the print system into a spool file of its own and hands that over
// without looking whether it was written whole: where the temporary folder has no room, a cut
// page would be printed. So the page is written there once first, every step checked.
bool SpoolHasRoom(const QPrinter& printer, const std::function<void(QPainter&)>& paint,
                  QString& error) {
    QTemporaryFile trial(QDir::tempPath() + QStringLiteral("/sweepdemo-spool-XXXXXX.pdf"));
    std::string reason;
    if (!trial.open()) {
        reason = trial.errorString().toStdString();
    } else if (WritePageAsPdf(printer, trial.fileName(), paint, reason)) {
        return true;
    }
    error = QStringLiteral("The page could not be spooled for %1: %2")
                .arg(printer.printerName(), QString::fromLocal8Bit(reason));
    return false;
}

// Without an installed printer Qt falls back to PDF output, which needs a file to go to.
bool HasDestination(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}

}  // namespace

ViewPrinter::ViewPrinter() = default;

QPrinter& ViewPrinter::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

bool ViewPrinter::ChoosePrinter(QWidget* parent) {
    QPrintDialog dialog(&Printer(), parent);
    dialog.setOptions(kDialogOptions);
    return dialog.exec() == QDialog::Accepted;
}

void ViewPrinter::Setup(QWidget* parent) {
    QPrintDialog dialog(&Printer(), parent);
    dialog.setOptions(kDialogOptions);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Setup only remembers the choice: its button must not promise a print.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                button->setText(QStringLiteral("OK"));
            }
        }
    }
    dialog.exec();
}

bool ViewPrinter::SelectPrinter(const QString& name) {
    if (QPrinterInfo::availablePrinterNames().contains(name)) {
        Printer().setOutputFormat(QPrinter::NativeFormat);
        Printer().setPrinterName(name);
        return true;
    }
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(name);
        return true;
    }
    return false;
}

bool ViewPrinter::Print(CView& view, CPrintInfo& info, QString& error) {
    QPrinter& printer = Printer();
    // The job is known by the document's name: the print system's job-name, a PDF's Title.
    if (const CDocument* document = view.GetDocument()) {
        printer.setDocName(QFile::decodeName(QByteArray::fromStdString(document->GetTitle())));
    }
    if (!HasDestination(printer)) {
        // A direct print comes from the command line and shows no Print dialog to choose in.
        error = info.m_bDirect
                    ? QStringLiteral(
                          "No printer is installed, so nothing was printed. Name a printer with "
                          "/pt FILE PRINTER, or a PDF file to make with /pt FILE OUTPUT.pdf.")
                    : QStringLiteral(
                          "No printer is installed, so nothing was printed. Choose \"Print to "
                          "File (PDF)\" in the Print dialog to make a PDF file instead.");
        return false;
    }
    const auto paint = [&](QPainter& painter) { PaintPage(view, info, painter); };
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        std::string reason;
        const bool written = WritePageAsPdf(printer, printer.outputFileName(), paint, reason);
        if (!written) error = QString::fromLocal8Bit(reason);
        return written;
    }
    if (!SpoolHasRoom(printer, paint, error)) return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("The page could not be printed on %1.").arg(printer.printerName());
        return false;
    }
    paint(painter);
    if (!painter.end()) {
        error = QStringLiteral("The printer did not accept the page.");
        return false;
    }
    // Qt hands the page to the print system as painting ends and does not look at the answer:
    // a queue that refuses the job, or a spool that fails, shows only as the system's last error.
    if (const std::optional<QString> refusal = PrintSystemRefusal()) {
        error = QStringLiteral("The page could not be printed on %1: %2")
                    .arg(printer.printerName(), *refusal);
        return false;
    }
    return true;
}

void ViewPrinter::Preview(CView& view, CPrintInfo& info, QWidget* parent) {
    QPrintPreviewDialog dialog(&Printer(), parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&view, &info](QPrinter* printer) {
                         QPainter painter(printer);
                         RunGuarded([&] { PaintPage(view, info, painter); });
                     });
    dialog.exec();
}
