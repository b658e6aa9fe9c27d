// Files: bad paths and files that hold no trace are refused with a message and keep the
// measurement fields, save writes the trace, an unchanged document leaves its file alone, the
// recent-file list survives a restart, and what the window writes onto a full disk is all there
// or not there.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <optional>
#include <set>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "FullDisk.h"
#include "NamedRow.h"
#include "QtUserInterface.h"
#include "RecentFileList.h"
#include "SweepDemoDoc.h"
#include "TraceDescription.h"

using rows::PrintTo;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

class FilesTest : public AppFixture {
protected:
    // Puts the document in a state with a trace, so that a change to any field would show.
    void GiveTheDocumentATrace() {
        Doc()->m_strResult = "a result";
        double* trace = Doc()->BeginTrace(3);
        trace[0] = 1;
        trace[1] = 2;
        trace[2] = 3;
        Doc()->CompleteTrace(3);
    }
    void ExpectTheDocumentKept() {
        EXPECT_EQ(Doc()->m_strResult, "a result");
        EXPECT_TRUE(Doc()->m_bTraceValid);
        ASSERT_EQ(Doc()->m_nTracePoints, 3);
        EXPECT_EQ(Doc()->m_pTrace[2], 3.0);
        EXPECT_EQ(Doc()->m_strStatus, "Please select 'Initialize' from the command menu");
    }
    // Answers the next save dialog with this file.
    void SaveAsAnswer(const QString& path) {
        m_modals->Then([path](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            ChooseFile(dialog, path);
        });
    }
};

struct OpenCase {
    const char* name;
    const char* file;     // in the test's folder
    const char* refusal;  // part of the message, or null when the file opens
};

class OpenTest : public FilesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, OpensATraceFileOrRefusesClearly) {
    WriteFile(TempPath("binary.dat"), QByteArray("\x00\xff\x7f\x80garbage\x00", 12));
    WriteFile(TempPath("empty.dat"), QByteArray());
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    ASSERT_EQ(mkfifo(TempPath("pipe").toLocal8Bit().constData(), 0600), 0);
    StartApp();
    GiveTheDocumentATrace();

    const OpenCase& open = GetParam();
    QString message;
    if (open.refusal != nullptr) {
        m_modals->Then([&](QWidget* window) { message = AcceptMessageBox(window); });
    }
    const QString path = TempPath(open.file);
    EXPECT_EQ(m_app->OpenDocumentFile(path.toStdString()), open.refusal == nullptr);

    if (open.refusal == nullptr) {
        // An empty file holds no measurement: the document shows none, its texts kept.
        EXPECT_FALSE(Doc()->m_bTraceValid);
        EXPECT_EQ(Doc()->m_strResult, "a result");
        EXPECT_EQ(Frame()->windowTitle(), QString(open.file) + " - SweepDemo");
        EXPECT_EQ(Doc()->GetPathName(), path.toStdString());
    } else {
        ExpectTheDocumentKept();
        EXPECT_TRUE(message.contains(open.refusal)) << message.toStdString();
        EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
        EXPECT_TRUE(Doc()->GetPathName().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenTest,
    ::testing::Values(OpenCase{"Binary", "binary.dat", "binary.dat: line 1: this is not text"},
                      OpenCase{"Empty", "empty.dat", nullptr},
                      OpenCase{"Missing", "missing.dat", "does not exist"},
                      OpenCase{"Folder", "folder", "is a folder"},
                      OpenCase{"Pipe", "pipe", "is not a regular file"},
                      OpenCase{"BelowAFile", "empty.dat/inside", "does not exist"}),
    [](const ::testing::TestParamInfo<OpenCase>& open) { return std::string(open.param.name); });

// A log of two sweeps of two points each opens at its last sweep, and the message pane says so.
TEST_F(FilesTest, ALogOpensAtItsLastSweepAndTheStatusBarSaysSo) {
    TraceColumns columns{"slow",
                         "instrument library libxemba.so.1",
                         "center-mhz=315",
                         "r",
                         "frequency_hz",
                         "level_dbm",
                         TraceAxis::Steps(1e6, 5e5),
                         false};
    std::string log =
        CommentLines(columns, 2) + "# sweeps: 2\ntimestamp_utc,elapsed_s,frequency_hz,level_dbm\n";
    const double levels[2][2] = {{-90.25, -80.5}, {-70.125, -60.0625}};
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int k = 0; k < 2; ++k) {
            log += "2027-01-03T10:00:0" + std::to_string(sweep) + ".000Z," + std::to_string(sweep) +
                   ".000,";
            AppendNumber(log, columns.x.At(k));
            log += ',';
            AppendNumber(log, levels[sweep][k]);
            log += '\n';
        }
    }
    WriteFile(TempPath("log.csv"), QByteArray::fromStdString(log));
    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(TempPath("log.csv").toStdString()));
    ASSERT_TRUE(Doc()->m_bTraceValid);
    ASSERT_EQ(Doc()->m_nTracePoints, 2);
    EXPECT_EQ(Doc()->m_pTrace[0], levels[1][0]);
    EXPECT_EQ(Doc()->m_pTrace[1], levels[1][1]);
    EXPECT_EQ(Pane(0)->text(), "The log holds 2 sweeps: the last is shown.");
}

TEST_F(FilesTest, AnUnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteFile(TempPath("locked.dat"), "x");
    ASSERT_EQ(chmod(TempPath("locked.dat").toLocal8Bit().constData(), 0), 0);
    StartApp();
    QString message;
    m_modals->Then([&](QWidget* window) { message = AcceptMessageBox(window); });
    EXPECT_FALSE(m_app->OpenDocumentFile(TempPath("locked.dat").toStdString()));
    EXPECT_TRUE(message.contains("Cannot open")) << message.toStdString();
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
}

TEST_F(FilesTest, NewKeepsEveryMeasurementField) {
    StartApp();
    GiveTheDocumentATrace();
    Choose("&File", "&New\tCtrl+N");
    ExpectTheDocumentKept();
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
}

TEST_F(FilesTest, SavingAnUntitledDocumentAsksForANameAndWritesTheTrace) {
    StartApp();
    GiveTheDocumentATrace();
    const QString path = TempPath("saved.dat");
    SaveAsAnswer(path);
    Choose("&File", "&Save\tCtrl+S");
    ASSERT_TRUE(QFile::exists(path));
    const std::string trace = TraceCsv(DescribeTrace(*Doc()), Doc()->m_pTrace.get(), 3);
    EXPECT_EQ(ReadFile(path).toStdString(), trace);
    EXPECT_EQ(Frame()->windowTitle(), "saved.dat - SweepDemo");
    ExpectTheDocumentKept();
}

// Nothing was measured since the file was opened, so nothing is written: a file of the runner's
// with Windows line breaks stays byte for byte as it came.
TEST_F(FilesTest, SaveKeepsTheContentOfTheFileTheDocumentCameFrom) {
    CSweepDemoDoc empty;
    QByteArray content = QByteArray::fromStdString(TraceCsv(DescribeTrace(empty), nullptr, 0));
    content.replace("\n", "\r\n");
    WriteFile(TempPath("notes.csv"), content);
    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(TempPath("notes.csv").toStdString()));
    Choose("&File", "&Save\tCtrl+S");
    EXPECT_EQ(ReadFile(TempPath("notes.csv")), content);
}

TEST_F(FilesTest, AFailedWriteIsReported) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("gone"));
    WriteFile(TempPath("gone/a.dat"), "");
    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(TempPath("gone/a.dat").toStdString()));
    ASSERT_TRUE(QDir(TempPath("gone")).removeRecursively());
    QString message;
    m_modals->Then([&](QWidget* window) { message = AcceptMessageBox(window); });
    Choose("&File", "&Save\tCtrl+S");
    EXPECT_TRUE(message.contains("Cannot write")) << message.toStdString();
    EXPECT_TRUE(message.contains("a.dat")) << message.toStdString();
}

TEST_F(FilesTest, TheRecentFileListSurvivesARestart) {
    WriteFile(TempPath("first.dat"), "");
    WriteFile(TempPath("second.dat"), "");
    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(TempPath("first.dat").toStdString()));
    const QString saved = TempPath("second.dat");
    m_modals->Then([saved](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        ChooseFile(dialog, saved);
    });
    // Saving over an existing file asks first.
    m_modals->Then([](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    Choose("&File", "Save &As...");
    StopApp();
    EXPECT_TRUE(QFile::exists(SettingsFile()));

    StartApp();
    const QString second = "&1 " + TempPath("second.dat");
    const QString first = "&2 " + TempPath("first.dat");
    EXPECT_TRUE(IsEnabled("&File", second));
    EXPECT_TRUE(IsEnabled("&File", first));
    EXPECT_EQ(Item("&File", "Recent File"), nullptr);

    Choose("&File", first);
    EXPECT_EQ(Frame()->windowTitle(), "first.dat - SweepDemo");
    EXPECT_NE(Item("&File", "&1 " + TempPath("first.dat")), nullptr);
}

TEST_F(FilesTest, ARecentFileThatHasGoneIsReportedAndDropped) {
    WriteFile(TempPath("gone.dat"), "");
    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(TempPath("gone.dat").toStdString()));
    StopApp();
    ASSERT_TRUE(QFile::remove(TempPath("gone.dat")));

    StartApp();
    QString message;
    m_modals->Then([&](QWidget* window) { message = AcceptMessageBox(window); });
    Choose("&File", "&1 " + TempPath("gone.dat"));
    EXPECT_TRUE(message.contains("does not exist")) << message.toStdString();
    EXPECT_FALSE(IsEnabled("&File", "Recent File"));
    StopApp();

    StartApp();
    EXPECT_TRUE(m_app->GetRecentFileList()->Paths().empty());
}

TEST_F(FilesTest, ACorruptSettingsFileDoesNotStopTheProgram) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    static const char garbage[] = "\x00\xff[Recent File List\nFile1=\x01\x02\n[[[";
    WriteFile(SettingsFile(), QByteArray(garbage, sizeof garbage - 1));
    StartApp();
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
    EXPECT_LE(m_app->GetRecentFileList()->Paths().size(), 4u);
    StopApp();
}

TEST_F(FilesTest, UnwritableSettingsDoNotStopTheProgram) {
    // The settings folder cannot be made: a file has its name.
    ASSERT_TRUE(QDir().mkpath(TempPath("config")));
    WriteFile(TempPath("config/Local AppWizard-Generated Applications"), "in the way");
    WriteFile(TempPath("a.dat"), "");
    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(TempPath("a.dat").toStdString()));
    EXPECT_EQ(m_app->ExitInstance(), 0);
    m_app.reset();
}

// The files the window writes, onto a full disk, fresh and over a file: no part of the new one
// is left, the old one stays byte for byte, the message gives the system's reason and the
// document is kept. The document's file is a few hundred bytes, so only a disk without room for
// one more file refuses it, and a limit on file size of 1000 bytes never does.
struct FullDiskCase {
    const char* name;
    bool print;      // the page printed to a PDF file; else the document saved
    bool existing;   // a file is already there
    bool fullTmpfs;  // the disk is full; else no file may grow beyond 1000 bytes
};

class OntoAFullDisk : public FilesTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(OntoAFullDisk, LeavesNothingButTheOldFileAndSaysWhy) {
    const FullDiskCase& row = GetParam();
    const QString folder = TempPath("disk");
    ASSERT_TRUE(QDir().mkpath(folder));
    std::optional<FullTmpfs> tmpfs;
    if (row.fullTmpfs) {
        tmpfs.emplace(folder.toStdString());
        if (!tmpfs->Problem().empty()) GTEST_SKIP() << tmpfs->Problem();
    }
    const QString path = folder + "/out.pdf";
    // The old file is one the document opens: one without a trace.
    const QByteArray old =
        "# sweepdemo-cli \n# the old file\n# settings: \n# result: \n# points: 0\n"
        "frequency_hz,level_dbm\n";
    if (row.existing) WriteFile(path, old);
    StartApp();
    if (!row.print && row.existing) {
        ASSERT_TRUE(m_app->OpenDocumentFile(path.toStdString()));
    }
    GiveTheDocumentATrace();
    Doc()->SetModifiedFlag();  // a measurement since, so that Save writes
    if (tmpfs) tmpfs->Fill(!row.print);
    const std::set<std::string> before = NamesIn(folder.toStdString());

    QString message;
    {
        const FileSizeLimit limit(row.fullTmpfs ? RLIM_INFINITY : 1000);
        if (row.print) {
            auto& ui = dynamic_cast<QtUserInterface&>(UserInterface::Current());
            ASSERT_TRUE(ui.SelectPrinter(path));
            m_modals->Then([](QWidget* window) {
                auto* dialog = qobject_cast<QPrintDialog*>(window);
                ASSERT_NE(dialog, nullptr);
                static_cast<QDialog*>(dialog)->accept();
            });
        } else if (!row.existing) {
            SaveAsAnswer(path);
        }
        m_modals->Then([&](QWidget* window) { message = AcceptMessageBox(window); });
        Choose("&File", row.print ? "&Print...\tCtrl+P" : "&Save\tCtrl+S");
    }
    EXPECT_TRUE(m_modals->Finished());
    const QString reason = row.fullTmpfs ? "No space left on device" : "File too large";
    EXPECT_EQ(message, "Cannot write " + path + ": " + reason);
    EXPECT_EQ(NamesIn(folder.toStdString()), before);
    if (row.existing) {
        EXPECT_EQ(ReadFile(path), old);
    }
    EXPECT_EQ(Doc()->m_strResult, "a result");
    EXPECT_EQ(Doc()->m_nTracePoints, 3);
    const bool opened = row.existing && !row.print;
    EXPECT_EQ(Frame()->windowTitle(), QString(opened ? "out.pdf" : "Untitled") + " - SweepDemo");
    if (opened) {
        EXPECT_TRUE(Doc()->IsModified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OntoAFullDisk,
    ::testing::Values(FullDiskCase{"printed_fresh_past_a_size_limit", true, false, false},
                      FullDiskCase{"printed_over_a_file_past_a_size_limit", true, true, false},
                      FullDiskCase{"printed_fresh_on_a_full_tmpfs", true, false, true},
                      FullDiskCase{"printed_over_a_file_on_a_full_tmpfs", true, true, true},
                      FullDiskCase{"saved_fresh_on_a_full_tmpfs", false, false, true},
                      FullDiskCase{"saved_over_a_file_on_a_full_tmpfs", false, true, true}),
    [](const auto& c) { return std::string(c.param.name); });
