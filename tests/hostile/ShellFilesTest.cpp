// Files and settings the user or the system may hand the program: each is opened without being
// read or refused with a message; a failed save is reported and the document kept; a broken
// settings file or a recent-file entry that points nowhere never stops the program.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <fstream>
#include <functional>
#include <string>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "NamedRow.h"
#include "RecentFileList.h"
#include "SweepDemoDoc.h"

namespace {

using rows::PrintTo;

// Prepares awkward files, folders and settings in the test's folder, starts the real program on
// them and checks the message box, the document and the window title. Four tables drive the tests:
// files to open, places to save to, settings files and recent-file entries, each row with a
// function that sets up its case. ShellFiles holds the steps they share, such as giving the
// document a known trace and checking that it is still there. Settings and recent entries are
// written before StartApp, while a save case spoils its place only after the document was opened
// from it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Bytes this process has read through system calls so far.
long long BytesRead() {
    // Linux lists the process's I/O counters here as a name and a number on each line. The rchar
    // counter includes reads served from the page cache, so a read counts even if no disk was
    // touched.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // Extraction splits at white space, so the key keeps its colon.
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    // Reached when the file cannot be opened or has no rchar line.
    return -1;
}

class ShellFiles : public AppFixture {
protected:
    // Leaves a known text and one known level, at the last of the three points, for
    // ExpectTheTraceKept to find. It needs a running program, so StartApp comes first.
    void GiveTheDocumentATrace() {
        Doc()->m_strResult = "a result";
        double* trace = Doc()->BeginTrace(3);
        trace[2] = 3.0;
        Doc()->CompleteTrace(3);
    }
    void ExpectTheTraceKept() {
        EXPECT_EQ(Doc()->m_strResult, "a result");
        EXPECT_TRUE(Doc()->m_bTraceValid);
        // Fatal on a mismatch, so that index 2 is read only from a trace of three points.
        ASSERT_EQ(Doc()->m_nTracePoints, 3);
        EXPECT_EQ(Doc()->m_pTrace[2], 3.0);
    }
    // The text of the next message box, once it has been closed.
    std::function<QString()> ExpectMessageBox() {
        // Shared by the handler, which runs later, and the returned function, so the text outlives
        // this call.
        auto text = std::make_shared<QString>();
        m_modals->Then([text](QWidget* window) { *text = AcceptMessageBox(window); });
        // Reads the text when called, not now; until the box has been closed it is empty.
        return [text] { return *text; };
    }
};

// ---- Open ----

struct OpenRow {
    const char* name;
    // Null in the row whose name is too long; the test then builds the name itself.
    const char* file;  // in the test's folder
    std::function<void(ShellFiles&, const QString& path)> make;
    const char* refusal;  // part of the message; null when the file opens
    bool needsNonRoot;    // permission bits do not stop root
};

// Each make prepares the path before the program starts, and an empty one leaves nothing there.
// The name with control characters is the one row that opens, because its file is empty and only
// the name is odd.
const OpenRow kOpenRows[] = {
    {"missing", "missing.dat", [](ShellFiles&, const QString&) {}, "does not exist", false},
    {"folder", "folder", [](ShellFiles&, const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
     "is a folder", false},
    {"unreadable", "locked.dat",
     [](ShellFiles&, const QString& p) {
         WriteFile(p, "x");
         // Mode 0 takes the right to read from the owner too.
         ASSERT_EQ(chmod(p.toLocal8Bit().constData(), 0), 0);
     },
     "Cannot open", true},
    {"huge_sparse", "huge.dat",
     [](ShellFiles&, const QString& p) {
         WriteFile(p, "");
         ASSERT_EQ(truncate(p.toLocal8Bit().constData(), 2LL << 30), 0);
     },
     "huge.dat: line 1: this is not text", false},
    {"binary", "binary.dat",
     [](ShellFiles&, const QString& p) { WriteFile(p, QByteArray("\x00\xff\xfe\x7f\x80", 5)); },
     "binary.dat: line 1: this is not text", false},
    {"control_characters_in_name",
     "a\x01"
     "b\nc.dat",
     [](ShellFiles&, const QString& p) { WriteFile(p, ""); }, nullptr, false},
    {"dangling_link", "dangling.dat",
     [](ShellFiles&, const QString& p) {
         // The link exists but its target does not, and the user is told the same as for a missing
         // file.
         ASSERT_EQ(symlink("/nonexistent/sweepdemo", p.toLocal8Bit().constData()), 0);
     },
     "does not exist", false},
    {"name_too_long", nullptr, [](ShellFiles&, const QString&) {}, "does not exist", false},
};

class OpenRows : public ShellFiles, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(OpenRows, OpenOrAreRefusedClearly) {
    const OpenRow& row = GetParam();
    if (row.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root reads every file";
    // 300 characters are more than the 255 bytes that common file systems allow for one name.
    const QString path = TempPath(row.file != nullptr ? row.file : QString(300, 'n'));
    row.make(*this, path);
    StartApp();
    GiveTheDocumentATrace();
    std::function<QString()> message;
    // Stays empty for the row that opens, so it may be called only in the refusal branch below;
    // calling an empty std::function throws.
    if (row.refusal != nullptr) message = ExpectMessageBox();

    // Taken after StartApp, so that what the program reads while starting is not counted.
    const long long readBefore = BytesRead();
    EXPECT_EQ(m_app->OpenDocumentFile(path.toStdString()), row.refusal == nullptr);
    // A file that is not a trace is refused at its first bad line: a 2 GB one is not read through.
    EXPECT_LT(BytesRead() - readBefore, 1 << 20);

    if (row.refusal == nullptr) {
        EXPECT_EQ(Doc()->GetPathName(), path.toStdString());
        EXPECT_FALSE(Doc()->m_bTraceValid);  // an empty file holds none
    } else {
        ExpectTheTraceKept();
        EXPECT_TRUE(message().contains(row.refusal)) << message().toStdString();
        // A refused file must not lend its name to the document.
        EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OpenRows, ::testing::ValuesIn(kOpenRows),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Save ----

struct SaveRow {
    const char* name;
    // Breaks the place of "place/a.dat" after the document came from it.
    std::function<void(const QString& place)> spoil;
    const char* refusal;
    bool needsNonRoot;
};

// Each function gets the folder and breaks it, or the a.dat in it, in a different way, so that the
// path the document remembers can no longer be written.
const SaveRow kSaveRows[] = {
    {"folder_removed", [](const QString& place) { ASSERT_TRUE(QDir(place).removeRecursively()); },
     "Cannot write", false},
    {"file_replaced_by_a_folder",
     [](const QString& place) {
         ASSERT_TRUE(QFile::remove(place + "/a.dat"));
         ASSERT_TRUE(QDir().mkpath(place + "/a.dat"));
     },
     "is a folder", false},
    {"folder_replaced_by_a_file",
     [](const QString& place) {
         // The folder's name now belongs to a plain file, so place/a.dat has no folder to lie in.
         ASSERT_TRUE(QDir(place).removeRecursively());
         WriteFile(place, "in the way");
     },
     "Cannot write", false},
    {"read_only_file",
     [](const QString& place) {
         // The folder itself stays writable, so a save that moved a new file over the old one
         // would succeed. The row expects the file's own read-only mode to be respected.
         ASSERT_EQ(chmod((place + "/a.dat").toLocal8Bit().constData(), 0444), 0);
     },
     "Cannot write", true},
};

class SaveRows : public ShellFiles, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SaveRows, AreReportedAndKeepTheDocument) {
    const SaveRow& row = GetParam();
    if (row.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root writes every file";
    const QString place = TempPath("place");
    ASSERT_TRUE(QDir().mkpath(place));
    WriteFile(place + "/a.dat", "");
    StartApp();
    // Opened while the place is still whole. The document then has a path, and Save goes straight
    // to it.
    ASSERT_TRUE(m_app->OpenDocumentFile((place + "/a.dat").toStdString()));
    GiveTheDocumentATrace();
    // Changed, so that Save writes rather than leave the file it came from as it is.
    Doc()->SetModifiedFlag();
    // Has to come after the open and before Save: the file vanishes or changes under a document
    // that is already loaded.
    row.spoil(place);

    const auto message = ExpectMessageBox();
    // The item is found by its full menu text, with the mnemonic's ampersand and the shortcut
    // after the tab.
    Choose("&File", "&Save\tCtrl+S");
    EXPECT_TRUE(message().contains(row.refusal)) << message().toStdString();
    ExpectTheTraceKept();
    // The failed save leaves the document under the name it had.
    EXPECT_EQ(Frame()->windowTitle(), "a.dat - SweepDemo");
    EXPECT_TRUE(Frame()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Files, SaveRows, ::testing::ValuesIn(kSaveRows),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Settings ----

struct SettingsRow {
    const char* name;
    std::function<void(const QString& file)> make;
};

const SettingsRow kSettingsRows[] = {
    {"garbage",
     [](const QString& f) {
         static const char garbage[] = "\x00\xff[[[\n=\x01\x02\n]]";
         // The explicit length is needed because the data starts with a NUL, at which a plain
         // string would end. The 1 taken off is the terminator the compiler adds.
         WriteFile(f, QByteArray(garbage, sizeof garbage - 1));
     }},
    {"truncated_in_a_value",
     [](const QString& f) { WriteFile(f, "[Recent File List]\nFile1=/tm"); }},
    {"truncated_in_a_section", [](const QString& f) { WriteFile(f, "[Recent Fi"); }},
    {"huge_value",
     [](const QString& f) {
         // The entry is 1 << 20 = 1,048,576 characters long, far beyond the 4096 bytes Linux
         // allows for a path.
         WriteFile(f, "[Recent File List]\nFile1=" + QByteArray(1 << 20, 'x') + "\n");
     }},
    {"a_folder_in_its_place", [](const QString& f) { ASSERT_TRUE(QDir().mkpath(f)); }},
    {"unwritable_folder",
     [](const QString& f) {
         // The settings folder cannot be made: a file has its name.
         ASSERT_TRUE(QDir().mkpath(QFileInfo(QFileInfo(f).path()).path()));
         // The file takes the name of the settings folder itself, one level above the settings
         // file.
         WriteFile(QFileInfo(f).path(), "in the way");
     }},
};

class SettingsRows : public ShellFiles, public ::testing::WithParamInterface<SettingsRow> {};

TEST_P(SettingsRows, NeverStopTheProgram) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QFileInfo(SettingsFile()).path()).path()));
    // The outer folder is made for each row, the inner one only where the row does not want a file
    // in its place. If it were made for unwritable_folder as well, WriteFile could not open a file
    // of that name.
    if (std::string(GetParam().name) != "unwritable_folder") {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    }
    GetParam().make(SettingsFile());
    StartApp();
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
    // How much of a broken file can be read depends on the row, so only the list's limit of four
    // is checked.
    EXPECT_LE(m_app->GetRecentFileList()->Paths().size(), 4u);
    WriteFile(TempPath("a.dat"), "");
    // Opening a file adds work for the recent-file list, which must not fail because of the broken
    // settings.
    EXPECT_TRUE(m_app->OpenDocumentFile(TempPath("a.dat").toStdString()));
    EXPECT_EQ(m_app->ExitInstance(), 0);
    // The first program object is destroyed before the second start, which then reads whatever the
    // first run left in the settings.
    m_app.reset();
    StartApp();
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsRows, ::testing::ValuesIn(kSettingsRows),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Recent files that point nowhere ----

struct RecentRow {
    const char* name;
    const char* entry;  // in the test's folder
    std::function<void(const QString& path)> make;
    const char* refusal;
};

// In the row below_a_file, make writes a plain file at the parent path, so the entry leads through
// something that is no folder. Opening a pipe to read waits until someone writes to it, so the
// program has to see what kind of file it is before opening it, or this row would hang.
const RecentRow kRecentRows[] = {
    {"gone", "gone.dat", [](const QString&) {}, "does not exist"},
    {"a_folder", "folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, "is a folder"},
    {"below_a_file", "file.dat/inside.dat",
     [](const QString& p) { WriteFile(QFileInfo(p).path(), "x"); }, "does not exist"},
    {"a_pipe", "pipe",
     [](const QString& p) { ASSERT_EQ(mkfifo(p.toLocal8Bit().constData(), 0600), 0); },
     "is not a regular file"},
};

class RecentRows : public ShellFiles, public ::testing::WithParamInterface<RecentRow> {};

TEST_P(RecentRows, AreReportedAndDropped) {
    const RecentRow& row = GetParam();
    const QString path = TempPath(row.entry);
    row.make(path);
    {
        // The braces end this object before StartApp. Its destructor writes pending changes to
        // disk, so the program finds the entry when it starts.
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        // The slash separates the group, Recent File List, from the key File1.
        settings.setValue("Recent File List/File1", path);
    }
    StartApp();
    // An entry that points nowhere is still listed after the start; it is dropped only once it has
    // been chosen and refused.
    ASSERT_EQ(m_app->GetRecentFileList()->Paths().size(), 1u);
    GiveTheDocumentATrace();
    const auto message = ExpectMessageBox();
    // A recent file's menu text is its number with a mnemonic, followed by the path.
    Choose("&File", "&1 " + path);
    EXPECT_TRUE(message().contains(row.refusal)) << message().toStdString();
    ExpectTheTraceKept();
    EXPECT_TRUE(m_app->GetRecentFileList()->Paths().empty());
    // With the last entry gone, the menu is back to its Recent File item, which must be disabled.
    EXPECT_FALSE(IsEnabled("&File", "Recent File"));
}

INSTANTIATE_TEST_SUITE_P(Settings, RecentRows, ::testing::ValuesIn(kRecentRows),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
