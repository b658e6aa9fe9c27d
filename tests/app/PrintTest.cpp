// Printing: the page carries the view's picture in the printer's device units; with no printer
// installed, printing to a PDF file works; print preview and a cancelled print dialog.
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "PrintedPage.h"
#include "QtUserInterface.h"
#include "SweepDemoDoc.h"

class PrintTest : public AppFixture {
protected:
    void GiveTheDocumentATrace() { GiveTheFourPointSpectrum(*Doc()); }
    QtUserInterface& Interface() {
        auto* ui = dynamic_cast<QtUserInterface*>(&UserInterface::Current());
        EXPECT_NE(ui, nullptr);
        return *ui;
    }
};

// The machine's printers, and any on the network, stay out of the tests: every print test
// prints to a file, and the no-printer paths are taken on every machine.
TEST_F(PrintTest, TheTestsSeeNoPrinter) {
    EXPECT_EQ(QPrinterInfo::availablePrinterNames(), QStringList());
    EXPECT_TRUE(QPrinterInfo::defaultPrinter().isNull());
}

TEST_F(PrintTest, ThePrintedPageCarriesTheFrameBoxAndTheTrace) {
    StartApp();
    GiveTheDocumentATrace();
    const QString pdf = TempPath("page.pdf");
    ASSERT_TRUE(Interface().SelectPrinter(pdf));
    m_modals->Then([](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        static_cast<QDialog*>(dialog)->accept();
    });
    Choose("&File", "&Print...\tCtrl+P");
    EXPECT_TRUE(Interface().LastPrintSucceeded());

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);

    if (QString(PDFTOPPM).isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ExpectTheFrameBoxAndTheTrace(RenderPdfPage(pdf, TempPath("page")));
}

TEST_F(PrintTest, ACancelledPrintDialogPrintsNothing) {
    StartApp();
    const QString pdf = TempPath("never.pdf");
    ASSERT_TRUE(Interface().SelectPrinter(pdf));
    m_modals->Then([](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    Choose("&File", "&Print...\tCtrl+P");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintTest, PrintPreviewShowsThePageUntilClosed) {
    StartApp();
    GiveTheDocumentATrace();
    ASSERT_TRUE(Interface().SelectPrinter(TempPath("preview.pdf")));
    bool previewed = false;
    m_modals->Then([&](QWidget* window) {
        previewed = qobject_cast<QPrintPreviewDialog*>(window) != nullptr;
        window->close();
    });
    Choose("&File", "Print Pre&view");
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(QFile::exists(TempPath("preview.pdf")));
}

TEST_F(PrintTest, AnUnknownPrinterIsNotSelected) {
    StartApp();
    EXPECT_FALSE(Interface().SelectPrinter("no such printer"));
}
