// A file is written whole or not at all: a failed write leaves no part of the new content and
// no temporary file behind, a file already there byte for byte as it was, and a message with
// the system's reason. What lies at the path (a link, a folder, a device) is respected.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "Archive.h"
#include "Document.h"
#include "FullDisk.h"
#include "SpawnedProgram.h"
#include "WholeFile.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "the old file\n";
const std::string kNew(64 * 1024, 'n');  // more than any limit below allows

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

mode_t Mode(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("whole-file-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// ---- A write that fails part way ----

struct FailureRow {
    const char* name;
    bool existing;   // a file is already at the path
    bool fullTmpfs;  // the disk is full; else a file may not grow beyond 1000 bytes
};

void PrintTo(const FailureRow& row, std::ostream* os) {
    *os << row.name;
}

class Failures : public WholeFile, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(Failures, LeaveNothingButTheOldFileAndSayWhy) {
    const FailureRow& row = GetParam();
    const fs::path path = dir_ / "out.dat";
    std::optional<FullTmpfs> tmpfs;
    if (row.fullTmpfs) {
        tmpfs.emplace(dir_.string());
        if (!tmpfs->Problem().empty()) GTEST_SKIP() << tmpfs->Problem();
    }
    if (row.existing) Write(path, kOld);
    if (tmpfs) tmpfs->Fill(false);
    const std::set<std::string> before = NamesIn(dir_);

    std::string error;
    {
        const FileSizeLimit limit(row.fullTmpfs ? RLIM_INFINITY : 1000);
        EXPECT_FALSE(WriteWholeFile(path, kNew, error));
    }
    EXPECT_EQ(error, "Cannot write " + path.string() + ": " +
                         (row.fullTmpfs ? "No space left on device" : "File too large"));
    EXPECT_EQ(NamesIn(dir_), before);
    if (row.existing) {
        EXPECT_EQ(ReadWholeFile(path), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeFile, Failures,
                         ::testing::Values(FailureRow{"fresh_past_a_size_limit", false, false},
                                           FailureRow{"existing_past_a_size_limit", true, false},
                                           FailureRow{"fresh_on_a_full_disk", false, true},
                                           FailureRow{"existing_on_a_full_disk", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WholeFile, AStreamedWriteThatFailsIsCaughtThoughTheWriterIgnoresIt) {
    Write(dir_ / "out.csv", kOld);
    std::string error;
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(WriteWholeFile(
            dir_ / "out.csv",
            [](std::FILE* out) {
                for (int i = 0; i < 1000; ++i) std::fprintf(out, "%d,%d\n", i, -i);
            },
            error));
    }
    EXPECT_NE(error.find(": File too large"), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(dir_ / "out.csv"), kOld);
    EXPECT_EQ(NamesIn(dir_), std::set<std::string>{"out.csv"});
}

// ---- What lies at the path ----

TEST_F(WholeFile, ANewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
    std::string error;
    ASSERT_TRUE(WriteWholeFile(dir_ / "new.dat", std::string_view("new"), error)) << error;
    Write(dir_ / "plain.dat", "");  // as any program makes a file
    EXPECT_EQ(Mode(dir_ / "new.dat"), Mode(dir_ / "plain.dat"));
    EXPECT_EQ(ReadWholeFile(dir_ / "new.dat"), "new");

    ASSERT_EQ(chmod((dir_ / "plain.dat").c_str(), 0604), 0);
    ASSERT_TRUE(WriteWholeFile(dir_ / "plain.dat", std::string_view("replaced"), error)) << error;
    EXPECT_EQ(Mode(dir_ / "plain.dat"), 0604u);
    EXPECT_EQ(ReadWholeFile(dir_ / "plain.dat"), "replaced");
    EXPECT_EQ(NamesIn(dir_), (std::set<std::string>{"new.dat", "plain.dat"}));
}

TEST_F(WholeFile, ALinkStaysALinkToTheReplacedFile) {
    fs::create_directory(dir_ / "real");
    Write(dir_ / "real" / "file.dat", kOld);
    fs::create_symlink("real/file.dat", dir_ / "link.dat");
    std::string error;
    ASSERT_TRUE(WriteWholeFile(dir_ / "link.dat", std::string_view("through"), error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.dat"));
    EXPECT_EQ(ReadWholeFile(dir_ / "real" / "file.dat"), "through");
    EXPECT_EQ(NamesIn(dir_ / "real"), std::set<std::string>{"file.dat"});
}

struct PlaceRow {
    const char* name;
    std::string path;    // relative to the test's folder, or absolute
    const char* reason;  // null when the write succeeds
};

void PrintTo(const PlaceRow& row, std::ostream* os) {
    *os << row.name;
}

class Places : public WholeFile, public ::testing::WithParamInterface<PlaceRow> {};

TEST_P(Places, AreWrittenOrRefusedWithTheSystemsReason) {
    const PlaceRow& row = GetParam();
    fs::create_directory(dir_ / "folder");
    Write(dir_ / "file", kOld);
    const fs::path path = dir_ / row.path;
    std::set<std::string> expected = NamesIn(dir_);
    if (row.reason == nullptr && path.parent_path() == dir_) expected.insert(path.filename());
    std::string error;
    EXPECT_EQ(WriteWholeFile(path, kNew, error), row.reason == nullptr) << error;
    if (row.reason != nullptr) {
        EXPECT_EQ(error, "Cannot write " + path.string() + ": " + row.reason);
    }
    EXPECT_EQ(NamesIn(dir_), expected);
    EXPECT_EQ(ReadWholeFile(dir_ / "file"), kOld);
}

INSTANTIATE_TEST_SUITE_P(
    WholeFile, Places,
    ::testing::Values(PlaceRow{"a_folder", "folder", "Is a directory"},
                      PlaceRow{"in_a_missing_folder", "missing/out.dat",
                               "No such file or directory"},
                      PlaceRow{"below_a_file", "file/out.dat", "Not a directory"},
                      // A device has no content to keep: it is written to as it is.
                      PlaceRow{"a_device", "/dev/null", nullptr},
                      PlaceRow{"a_name_as_long_as_allowed", std::string(255, 'n'), nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WholeFile, AReadOnlyFileIsRefusedAsItWouldBeInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes every file";
    Write(dir_ / "locked.dat", kOld);
    ASSERT_EQ(chmod((dir_ / "locked.dat").c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(WriteWholeFile(dir_ / "locked.dat", kNew, error));
    EXPECT_EQ(error, "Cannot write " + (dir_ / "locked.dat").string() + ": Permission denied");
    EXPECT_EQ(ReadWholeFile(dir_ / "locked.dat"), kOld);
}

// ---- A document's Save goes through it ----

class WritingDocument : public CDocument {
public:
    void Serialize(CArchive& ar) override { *ar.GetOutput() << kNew; }
};

TEST_F(WholeFile, AFailedSaveKeepsTheFileAndTheDocumentAsTheyWere) {
    const fs::path path = dir_ / "doc.dat";
    Write(path, kOld);
    WritingDocument doc;
    doc.SetPathName("elsewhere.dat");
    doc.SetModifiedFlag();
    std::string error;
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(doc.OnSaveDocument(path, error));
    }
    EXPECT_EQ(error, "Cannot write " + path.string() + ": File too large");
    EXPECT_EQ(ReadWholeFile(path), kOld);
    EXPECT_EQ(doc.GetPathName(), "elsewhere.dat");
    EXPECT_TRUE(doc.IsModified());

    ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error;
    EXPECT_EQ(ReadWholeFile(path), kNew);
    EXPECT_EQ(doc.GetPathName(), path.string());
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
