// Printing: the page carries the view's picture in the printer's device units; with no printer
// installed, printing to a PDF file works; print preview and a cancelled print dialog.
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "QtUserInterface.h"
#include "SweepDemoDoc.h"

namespace {

bool IsDark(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           image.pixelColor(x, y).value() < 128;
}

// Some dark pixel within `radius` of (x, y).
bool DarkNear(const QImage& image, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (IsDark(image, x + dx, y + dy)) return true;
        }
    }
    return false;
}

}  // namespace

class PrintTest : public AppFixture {
protected:
    // The four-point spectrum -100, -50, -75, -100: its polyline runs through (10, 479),
    // (167, 80), (324, 279) and (481, 479).
    void GiveTheDocumentATrace() {
        double* trace = Doc()->BeginTrace(4);
        const double values[] = {-100, -50, -75, -100};
        std::copy(std::begin(values), std::end(values), trace);
        Doc()->CompleteTrace(4);
        Doc()->m_nTraceKind = TRACE_SPECTRUM;
    }
    QtUserInterface& Interface() {
        auto* ui = dynamic_cast<QtUserInterface*>(&UserInterface::Current());
        EXPECT_NE(ui, nullptr);
        return *ui;
    }
};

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
    // The printer draws at 96 device units an inch: one unit is one pixel of the rendering.
    QProcess render;
    render.start(PDFTOPPM, {"-r", "96", "-png", "-singlefile", pdf, TempPath("page")});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(TempPath("page.png"));
    ASSERT_FALSE(page.isNull());

    // The box's top edge: the first row with a dark run over 600 pixels long.
    int boxLeft = -1, boxTop = -1, run = 0;
    for (int y = 0; y < page.height() && boxTop < 0; ++y) {
        run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = IsDark(page, x, y) ? run + 1 : 0;
            if (run > 600) {
                boxTop = y;
                boxLeft = x - run + 1;
                break;
            }
        }
    }
    ASSERT_GE(boxTop, 0) << "no frame box on the page";
    int width = 0;
    while (IsDark(page, boxLeft + width, boxTop)) ++width;
    int height = 0;
    while (IsDark(page, boxLeft, boxTop + height)) ++height;
    EXPECT_NEAR(width, 632, 2);   // x from 9 to 640
    EXPECT_NEAR(height, 402, 2);  // y from 79 to 480

    // The picture's origin lies 9 units left of and 79 above the box's corner.
    const int x0 = boxLeft - 9, y0 = boxTop - 79;
    EXPECT_TRUE(DarkNear(page, x0 + 88, y0 + 280, 2)) << "first segment";
    EXPECT_TRUE(DarkNear(page, x0 + 245, y0 + 179, 2)) << "second segment";
    EXPECT_TRUE(DarkNear(page, x0 + 402, y0 + 379, 2)) << "third segment";
    EXPECT_FALSE(DarkNear(page, x0 + 560, y0 + 200, 5)) << "nothing right of the trace";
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
