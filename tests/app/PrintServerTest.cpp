// Printing on a real queue, through the program's own printing path: the private print server's
// default queue is a cups-pdf printer, whose pages are rendered back and looked at. Each print puts
// exactly one job on that queue, on no other, and the job completes; a queue that refuses the job
// ends a command-line print with status 1 and the print system's reason, and a page that cannot
// be spooled whole is not printed.
#include <QMessageBox>
#include <QPrintDialog>
#include <filesystem>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "FullDisk.h"
#include "PrintServer.h"
#include "PrintedPage.h"
#include "QtUserInterface.h"
#include "SpawnedProgram.h"
#include "SweepDemoDoc.h"

namespace {

constexpr std::chrono::seconds kJobTime{60};

// The pages in the cups-pdf queue's folder. It names a page after its job's title, so one print
// can replace the page of another: the tests empty the folder first.
std::vector<std::string> PagesPrinted() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(PrivatePrintServer::PageFolder(), error)) {
        names.push_back(entry.path().string());
    }
    return names;
}

}  // namespace

class PrintServerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (!PrivatePrintServer::Named()) {
            GTEST_SKIP() << "no private print server: tools/test.sh starts one";
        }
        if (QString(PDFTOPPM).isEmpty())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        m_jobsBefore = PrivatePrintServer::Jobs();
        for (const std::string& page : PagesPrinted()) std::filesystem::remove(page);
    }

    // The jobs of every queue that came since SetUp.
    std::vector<PrintJob> NewJobs() const {
        std::vector<PrintJob> jobs;
        for (const PrintJob& job : PrivatePrintServer::Jobs()) {
            bool seen = false;
            for (const PrintJob& old : m_jobsBefore) seen = seen || old.id == job.id;
            if (!seen) jobs.push_back(job);
        }
        return jobs;
    }

    // Exactly one new job, on the default queue, has completed; the page it left, as a picture.
    QImage TheOnePrintedPage() {
        const std::vector<PrintJob> jobs = NewJobs();
        EXPECT_EQ(jobs.size(), 1u) << "jobs on the print server's queues";
        if (jobs.size() != 1) return {};
        EXPECT_EQ(jobs[0].queue, PrivatePrintServer::DefaultQueue());
        EXPECT_TRUE(PrivatePrintServer::WaitUntilCompleted(jobs[0].id, kJobTime))
            << "job " << jobs[0].id << " did not complete";
        const std::vector<std::string> pages = PagesPrinted();
        EXPECT_EQ(pages.size(), 1u) << "pages written by the cups-pdf queue";
        if (pages.size() != 1) return {};
        return RenderPdfPage(QString::fromStdString(pages[0]), TempPath("page"));
    }

    ProgramRun Run(const std::vector<std::string>& args) const {
        return RunProgram(SWEEPDEMO_PROGRAM, args, m_dir.path().toStdString());
    }
    std::string Document() const {
        const std::string path = TempPath("doc.dat").toStdString();
        std::fclose(std::fopen(path.c_str(), "w"));
        return path;
    }

    std::vector<PrintJob> m_jobsBefore;
};

TEST_F(PrintServerTest, PrintAndEndPutsOneJobOnTheDefaultPrinter) {
    const ProgramRun run = Run({"/p", Document()});
    EXPECT_EQ(run.status, 0) << run.err;
    const QImage page = TheOnePrintedPage();
    ASSERT_FALSE(page.isNull());
    ExpectTheInstructionsScreen(page);
}

// A saved trace printed with /p: the page shows the trace, and the job is known by the file's name.
TEST_F(PrintServerTest, PrintAndEndPrintsTheTraceOfTheFileUnderItsName) {
    const std::string trace = TempPath("spectrum.csv").toStdString();
    ASSERT_TRUE(SaveTheFourPointSpectrum(trace));

    const ProgramRun run = Run({"/p", trace});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<PrintJob> jobs = NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "spectrum.csv");
    const QImage page = TheOnePrintedPage();
    ASSERT_FALSE(page.isNull());
    ExpectTheFrameBoxAndTheTrace(page);
}

TEST_F(PrintServerTest, TheWindowsPrintWithOkPutsOneJobOnTheDefaultPrinter) {
    StartApp();
    GiveTheFourPointSpectrum(*Doc());
    m_modals->Then([](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->printer()->printerName().toStdString(),
                  PrivatePrintServer::DefaultQueue());
        static_cast<QDialog*>(dialog)->accept();
    });
    Choose("&File", "&Print...\tCtrl+P");
    EXPECT_TRUE(dynamic_cast<QtUserInterface&>(UserInterface::Current()).LastPrintSucceeded());
    const QImage page = TheOnePrintedPage();
    ASSERT_FALSE(page.isNull());
    ExpectTheFrameBoxAndTheTrace(page);
}

TEST_F(PrintServerTest, AQueueThatRefusesTheJobEndsThePrintWithStatus1) {
    const std::string refusing = PrivatePrintServer::RefusingQueue();
    ASSERT_FALSE(refusing.empty()) << "the print server has no queue that refuses jobs";
    const ProgramRun run = Run({"/pt", Document(), refusing});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("sweepdemo: The page could not be printed on " + refusing + ": "),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(NewJobs().empty());
}

TEST_F(PrintServerTest, APageThatCannotBeSpooledWholeIsNotPrinted) {
    StartApp();
    GiveTheFourPointSpectrum(*Doc());
    m_modals->Then([](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        static_cast<QDialog*>(dialog)->accept();
    });
    QString message;
    m_modals->Then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    {
        const FileSizeLimit limit(1000);
        Choose("&File", "&Print...\tCtrl+P");
    }
    EXPECT_FALSE(dynamic_cast<QtUserInterface&>(UserInterface::Current()).LastPrintSucceeded());
    const std::string expected = "The page could not be spooled for " +
                                 PrivatePrintServer::DefaultQueue() + ": Cannot write ";
    EXPECT_EQ(message.toStdString().rfind(expected, 0), 0u) << message.toStdString();
    EXPECT_TRUE(message.endsWith(": File too large")) << message.toStdString();
    EXPECT_TRUE(NewJobs().empty());
}
