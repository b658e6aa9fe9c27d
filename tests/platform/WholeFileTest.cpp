// A file is written whole or not at all: a failed write leaves no part of the new content and
// no temporary file behind, a file already there byte for byte as it was, and a message with
// the system's reason. What lies at the path (a link, a folder, a device) is respected.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

#include "Archive.h"
#include "Document.h"
#include "FullDisk.h"
#include "NamedRow.h"
#include "ScratchFolder.h"
#include "SpawnedProgram.h"
#include "WholeFile.h"

namespace {

using rows::PrintTo;

namespace fs = std::filesystem;

const std::string kOld = "the old file\n";
const std::string kNew(64 * 1024, 'n');  // more than any limit below allows

// The stream is a temporary, so it is flushed and closed before the function returns and the bytes
// can be read back at once. An existing file is emptied first. A failure to open or write is not
// reported, so the folder must already exist.
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives only the nine permission bits, without file type or setuid bits. stat follows links, so a
// link yields its target's mode. If stat fails, the test is marked failed but goes on, and the
// zeroed struct makes the result 0.
mode_t Mode(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

class WholeFile : public ScratchFolderTest {
protected:
    WholeFile() : ScratchFolderTest("whole-file") {}
};

// ---- A write that fails part way ----

struct FailureRow {
    // Becomes the last part of the test's name through the lambda given to the suite, so it must
    // be unique among the rows and hold only letters, digits and underscores.
    const char* name;
    bool existing;   // a file is already at the path
    bool fullTmpfs;  // the disk is full; else a file may not grow beyond 1000 bytes
};

class Failures : public WholeFile, public ::testing::WithParamInterface<FailureRow> {};

// Both causes of failure share one course: put the old file in place, note the folder's names,
// attempt the write, then compare message, names and old content with what was there before.
TEST_P(Failures, LeaveNothingButTheOldFileAndSayWhy) {
    const FailureRow& row = GetParam();
    const fs::path path = m_dir / "out.dat";
    std::optional<FullTmpfs> tmpfs;
    // The order matters: the tmpfs is set up before the old file is written, and filled only
    // afterwards, so that the old file still finds room. The optional lives to the end of the
    // test, so the checks below run while the tmpfs object still exists.
    if (row.fullTmpfs) {
        tmpfs.emplace(m_dir.string());
        if (!tmpfs->Problem().empty()) GTEST_SKIP() << tmpfs->Problem();
    }
    if (row.existing) Write(path, kOld);
    if (tmpfs) tmpfs->Fill(false);
    // Taken after the filling step, so anything that step leaves in the folder counts as already
    // there and is not mistaken for a leftover of the write.
    const std::set<std::string> before = NamesIn(m_dir);

    std::string error;
    {
        // For the full-disk rows the limit is infinite, so the disk alone can be the reason. For
        // the others, 65536 bytes meet a limit of 1000. The braces end the limit before the checks
        // run.
        const FileSizeLimit limit(row.fullTmpfs ? RLIM_INFINITY : 1000);
        EXPECT_FALSE(WriteWholeFile(path, kNew, error));
    }
    // The whole message is compared, so the path must be the one the caller gave, not the
    // temporary file's, and the reason must be the one belonging to the call that failed.
    EXPECT_EQ(error, "Cannot write " + path.string() + ": " +
                         (row.fullTmpfs ? "No space left on device" : "File too large"));
    EXPECT_EQ(NamesIn(m_dir), before);
    if (row.existing) {
        EXPECT_EQ(ReadWholeFile(path), kOld);
    }
}

// The four rows are every combination of a fresh or existing file with a size limit or a full
// disk.
INSTANTIATE_TEST_SUITE_P(WholeFile, Failures,
                         ::testing::Values(FailureRow{"fresh_past_a_size_limit", false, false},
                                           FailureRow{"existing_past_a_size_limit", true, false},
                                           FailureRow{"fresh_on_a_full_disk", false, true},
                                           FailureRow{"existing_on_a_full_disk", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The writer callback drops fprintf's result, so the failure can only be noticed by WriteWholeFile
// itself, from the stream's state or when it flushes and closes the stream.
TEST_F(WholeFile, AStreamedWriteThatFailsIsCaughtThoughTheWriterIgnoresIt) {
    Write(m_dir / "out.csv", kOld);
    std::string error;
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(WriteWholeFile(
            m_dir / "out.csv",
            [](std::FILE* out) {
                // The rows come to 8779 bytes: 4 for i = 0, 45 for the one-digit numbers, 630 for
                // the two-digit ones and 8100 for the rest. That is well past the limit of 1000,
                // whatever part of it stdio still holds in its buffer.
                for (int i = 0; i < 1000; ++i) std::fprintf(out, "%d,%d\n", i, -i);
            },
            error));
    }
    EXPECT_NE(error.find(": File too large"), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(m_dir / "out.csv"), kOld);
    EXPECT_EQ(NamesIn(m_dir), std::set<std::string>{"out.csv"});
}

// ---- The last steps of a write failing ----

// Sets an environment variable for the object's lifetime: SystemCallFaults.cpp reads it.
class ScopedVariable {
public:
    // setenv copies the value, so a temporary string will do. Of the name only the pointer is
    // kept, and it is used again on destruction, so it must outlive the object; the callers here
    // pass string literals.
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        setenv(name, value.c_str(), 1);
    }
    // The variable is removed, not set back to an earlier value, so two objects for the same name
    // must not be nested.
    ~ScopedVariable() { unsetenv(m_name); }
    // A copy would unset the variable when it was destroyed, while the first object still counted
    // on it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
};

struct FaultRow {
    const char* name;
    const char* variable;  // which call fails
    int code;              // with which error
};

class Faults : public WholeFile, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(Faults, LeaveTheOldFileAndNoTemporaryAndGiveTheSystemsReason) {
    const FaultRow& row = GetParam();
    const fs::path path = m_dir / "out.dat";
    Write(path, kOld);
    std::string error;
    {
        // The error number travels as decimal text. The braces limit the fault to this one write,
        // so it is gone before the old content is read back and the folder listed.
        const ScopedVariable fault(row.variable, std::to_string(row.code));
        EXPECT_FALSE(WriteWholeFile(path, kNew, error));
    }
    EXPECT_EQ(error, "Cannot write " + path.string() + ": " + std::strerror(row.code));
    EXPECT_EQ(ReadWholeFile(path), kOld);
    EXPECT_EQ(NamesIn(m_dir), std::set<std::string>{"out.dat"});
}

// Each call fails with two different errors, so a fixed text, or a reason left over from some
// other call, could not satisfy both rows.
INSTANTIATE_TEST_SUITE_P(
    WholeFile, Faults,
    ::testing::Values(FaultRow{"sync_fails_with_EIO", "SWEEPDEMO_FAIL_FSYNC", EIO},
                      FaultRow{"sync_fails_with_EACCES", "SWEEPDEMO_FAIL_FSYNC", EACCES},
                      FaultRow{"rename_fails_with_EIO", "SWEEPDEMO_FAIL_RENAMEAT", EIO},
                      FaultRow{"rename_fails_with_EACCES", "SWEEPDEMO_FAIL_RENAMEAT", EACCES}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Files replaced together ----

TEST_F(WholeFile, FilesThatBelongTogetherAreAllReplaced) {
    // Only the first file exists beforehand, so one call has to replace one file and create
    // another.
    Write(m_dir / "a.dat", kOld);
    std::string error;
    ASSERT_TRUE(WriteWholeFiles(
        {{(m_dir / "a.dat").string(), kNew}, {(m_dir / "b.meta").string(), "{}"}}, error))
        << error;
    EXPECT_EQ(ReadWholeFile(m_dir / "a.dat"), kNew);
    EXPECT_EQ(ReadWholeFile(m_dir / "b.meta"), "{}");
    EXPECT_EQ(NamesIn(m_dir), (std::set<std::string>{"a.dat", "b.meta"}));
}

struct PairRow {
    const char* name;
    const char* second;  // the second file's name, in the scratch folder
    const char* reason;
};

class PairFailures : public WholeFile, public ::testing::WithParamInterface<PairRow> {};

// The second file cannot be written: the first, whose new content was whole, stays old too.
TEST_P(PairFailures, LeaveEveryFileAsItWas) {
    Write(m_dir / "a.dat", kOld);
    // Made for both rows, though only one uses it as the target, so that the expected list of
    // names is the same for each.
    fs::create_directories(m_dir / "folder");
    const std::string second = (m_dir / GetParam().second).string();
    std::string error;
    // The failing file stands second in the list. The error must name it and not a.dat, and a.dat
    // must still hold its old content even though nothing was wrong with its own write.
    EXPECT_FALSE(WriteWholeFiles({{(m_dir / "a.dat").string(), kNew}, {second, "{}"}}, error));
    EXPECT_EQ(error, "Cannot write " + second + ": " + GetParam().reason);
    EXPECT_EQ(ReadWholeFile(m_dir / "a.dat"), kOld);
    EXPECT_EQ(NamesIn(m_dir), (std::set<std::string>{"a.dat", "folder"}));
}

INSTANTIATE_TEST_SUITE_P(WholeFile, PairFailures,
                         ::testing::Values(PairRow{"folder_missing", "missing/b.meta",
                                                   "No such file or directory"},
                                           PairRow{"a_folder", "folder", "Is a directory"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct RenameRow {
    const char* name;
    // With 0 the rename of a.dat fails. With 1 that rename succeeds and the one of b.meta fails,
    // so a.dat has to be undone.
    int renamedFirst;  // renames that succeed before one fails
    bool oldFiles;     // both files were there before
};

class RenameFailures : public WholeFile, public ::testing::WithParamInterface<RenameRow> {};

// A rename that fails, the second's too, leaves both files as they were and nothing beside them.
TEST_P(RenameFailures, OfFilesTogetherLeaveBothAsTheyWere) {
    // Also the expected end state. Where no files were there before, the set is empty, so an a.dat
    // already renamed into place must be taken away again rather than given back old content.
    const std::set<std::string> before =
        GetParam().oldFiles ? std::set<std::string>{"a.dat", "b.meta"} : std::set<std::string>{};
    if (GetParam().oldFiles) {
        Write(m_dir / "a.dat", kOld);
        Write(m_dir / "b.meta", kOld);
    }
    std::string error;
    {
        // Both variables are needed: the first chooses the error, the second how many renames go
        // through before it strikes. They are set for this call only.
        const ScopedVariable fault("SWEEPDEMO_FAIL_RENAMEAT", std::to_string(EIO));
        const ScopedVariable after("SWEEPDEMO_FAIL_RENAMEAT_AFTER",
                                   std::to_string(GetParam().renamedFirst));
        EXPECT_FALSE(WriteWholeFiles(
            {{(m_dir / "a.dat").string(), kNew}, {(m_dir / "b.meta").string(), "{}"}}, error));
    }
    // The message must name the file whose rename failed: a.dat when none succeeded before, b.meta
    // when one did.
    const char* failed = GetParam().renamedFirst == 0 ? "a.dat" : "b.meta";
    EXPECT_EQ(error, "Cannot write " + (m_dir / failed).string() + ": " + std::strerror(EIO));
    EXPECT_EQ(NamesIn(m_dir), before);
    if (GetParam().oldFiles) {
        EXPECT_EQ(ReadWholeFile(m_dir / "a.dat"), kOld);
        EXPECT_EQ(ReadWholeFile(m_dir / "b.meta"), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeFile, RenameFailures,
                         ::testing::Values(RenameRow{"first_over_old_files", 0, true},
                                           RenameRow{"second_over_old_files", 1, true},
                                           RenameRow{"second_of_new_files", 1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Earlier runs with the same process id (a container's process 1 always has it) that were
// killed left their temporary files behind.
TEST_F(WholeFile, NoNumberOfFilesLeftBehindStandsInTheWay) {
    // Takes the names numbered 0 to 999 under this process's own id, so a writer that built names
    // from the id and a counter, and gave up after fewer tries, would fail here.
    for (int n = 0; n < 1000; ++n) {
        Write(m_dir / (".sweepdemo-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".tmp"),
              "");
    }
    std::string error;
    ASSERT_TRUE(WriteWholeFile(m_dir / "out.dat", kNew, error)) << error;
    EXPECT_EQ(ReadWholeFile(m_dir / "out.dat"), kNew);
    // The 1000 files left behind and out.dat: none of the old ones was removed and no new
    // temporary file remains.
    EXPECT_EQ(NamesIn(m_dir).size(), 1001u);
}

// The temporary file lies beside the target under a name no other program takes: a dot, the
// program's name, 16 hex digits of a random number and ".tmp".
TEST_F(WholeFile, TheTemporaryFileIsNamedWithSixteenHexDigits) {
    std::set<std::string> during;
    // The callback runs while the temporary file is open, which is the only moment its name can be
    // seen from outside. It holds `during` by reference, so each write replaces the list from the
    // one before.
    const auto fill = [&](std::FILE* out) {
        during = NamesIn(m_dir);
        std::fputs("new", out);
    };
    std::string error;
    {
        const ScopedVariable fixed("SWEEPDEMO_FIXED_RANDOM", "a1b2c3d4e5f60789");
        // With the random number fixed, the whole name can be foretold. At this point out.dat is
        // not yet there, so the temporary file is alone in the folder.
        ASSERT_TRUE(WriteWholeFile(m_dir / "out.dat", fill, error)) << error;
    }
    EXPECT_EQ(during, std::set<std::string>{".sweepdemo-a1b2c3d4e5f60789.tmp"});
    // The second write runs without the fixed number, so only the form of the name can be checked.
    // out.dat now exists from the first write, hence two names during the callback; erasing it
    // leaves the temporary one.
    ASSERT_TRUE(WriteWholeFile(m_dir / "out.dat", fill, error)) << error;
    ASSERT_EQ(during.size(), 2u);
    during.erase("out.dat");
    EXPECT_TRUE(std::regex_match(*during.begin(), std::regex(R"(\.sweepdemo-[0-9a-f]{16}\.tmp)")))
        << *during.begin();
    EXPECT_EQ(NamesIn(m_dir), std::set<std::string>{"out.dat"});
}

// A file of that name left by another writer (or a killed one) is not ours to replace or remove.
TEST_F(WholeFile, ATemporaryNameAlreadyTakenIsLeftAloneAndAnotherTaken) {
    // The name the writer arrives at first when the random number is fixed to "ab": the value
    // filled up with zeros to 16 digits. The write must get past this collision and still succeed.
    const std::string taken = ".sweepdemo-00000000000000ab.tmp";
    Write(m_dir / taken, kOld);
    std::string error;
    {
        const ScopedVariable fixed("SWEEPDEMO_FIXED_RANDOM", "ab");
        ASSERT_TRUE(WriteWholeFile(m_dir / "out.dat", kNew, error)) << error;
    }
    EXPECT_EQ(ReadWholeFile(m_dir / "out.dat"), kNew);
    // Had the writer opened the taken name without demanding a new file, this content would have
    // been overwritten, or renamed away to out.dat.
    EXPECT_EQ(ReadWholeFile(m_dir / taken), kOld);
    EXPECT_EQ(NamesIn(m_dir), (std::set<std::string>{taken, "out.dat"}));
}

// ---- What lies at the path ----

TEST_F(WholeFile, ANewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
    std::string error;
    ASSERT_TRUE(WriteWholeFile(m_dir / "new.dat", std::string_view("new"), error)) << error;
    Write(m_dir / "plain.dat", "");  // as any program makes a file
    // Compared with a file made the ordinary way instead of a fixed mode, so the test holds under
    // any umask.
    EXPECT_EQ(Mode(m_dir / "new.dat"), Mode(m_dir / "plain.dat"));
    EXPECT_EQ(ReadWholeFile(m_dir / "new.dat"), "new");

    // chmod ignores the umask, and 0604 is not what common umasks such as 022 (giving 0644)
    // produce. Finding it again after the write therefore shows that the mode was carried over
    // from the old file.
    ASSERT_EQ(chmod((m_dir / "plain.dat").c_str(), 0604), 0);
    ASSERT_TRUE(WriteWholeFile(m_dir / "plain.dat", std::string_view("replaced"), error)) << error;
    EXPECT_EQ(Mode(m_dir / "plain.dat"), 0604u);
    EXPECT_EQ(ReadWholeFile(m_dir / "plain.dat"), "replaced");
    EXPECT_EQ(NamesIn(m_dir), (std::set<std::string>{"new.dat", "plain.dat"}));
}

// The user nobody, where the test runs as root and may give files to it; else why not.
std::optional<passwd> Nobody(const fs::path& probe, std::string& why) {
    if (geteuid() != 0) {
        why = "only root may give a file to another user";
        return std::nullopt;
    }
    // getpwnam returns a pointer to storage it may reuse. The struct is copied on return, but its
    // string members still point there, so callers should use only the ids.
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        why = "there is no user nobody";
        return std::nullopt;
    }
    // Being root is not enough everywhere, for instance in a container with restricted rights, so
    // giving a file away is actually tried. The probe is then removed, which leaves the path free
    // for the caller's own file.
    Write(probe, "");
    if (chown(probe.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
        why = std::string("files cannot be given to nobody here: ") + std::strerror(errno);
        return std::nullopt;
    }
    fs::remove(probe);
    return *nobody;
}

TEST_F(WholeFile, ReplacingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
    const fs::path path = m_dir / "out.csv";
    std::string why;
    const std::optional<passwd> nobody = Nobody(path, why);
    if (!nobody) GTEST_SKIP() << why;
    Write(path, kOld);
    ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string error;
    // Written as root, so the new file starts out as root's. The checks below hold only if owner,
    // group and mode are all carried over to it.
    ASSERT_TRUE(WriteWholeFile(path, kNew, error)) << error;
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadWholeFile(path), kNew);
}

// A user who may write another's file, but not give a file away, makes it their own, as before.
TEST_F(WholeFile, AFileThatCannotBeGivenBackBecomesTheWritersOwn) {
    const fs::path path = m_dir / "shared.csv";
    std::string why;
    const std::optional<passwd> nobody = Nobody(path, why);
    if (!nobody) GTEST_SKIP() << why;
    Write(path, kOld);
    // The file stays root's but becomes writable for all. The folder is opened up as well, since
    // making a temporary file there and renaming it need write permission on the folder, not on
    // the file.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(m_dir.c_str(), 0777), 0);
    // The statement runs in a child process, so giving up root does not affect the tests that
    // follow. The user id goes last, because after it the process may no longer change its groups.
    // Exit code 2 means the switch to nobody failed, 1 that the write failed; only 0 passes.
    EXPECT_EXIT(
        {
            std::string error;
            const bool asNobody = setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
                                  setuid(nobody->pw_uid) == 0;
            _exit(!asNobody ? 2 : (WriteWholeFile(path, kNew, error) ? 0 : 1));
        },
        ::testing::ExitedWithCode(0), "");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // nobody cannot give the new file back to root, so it keeps its maker as owner. The mode is
    // still carried over: 0666 would not survive a usual umask unless it was set explicitly.
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
    EXPECT_EQ(ReadWholeFile(path), kNew);
}

TEST_F(WholeFile, ALinkStaysALinkToTheReplacedFile) {
    fs::create_directory(m_dir / "real");
    Write(m_dir / "real" / "file.dat", kOld);
    // The target is relative and so counts from the link's own folder, m_dir, not from the working
    // folder.
    fs::create_symlink("real/file.dat", m_dir / "link.dat");
    std::string error;
    ASSERT_TRUE(WriteWholeFile(m_dir / "link.dat", std::string_view("through"), error)) << error;
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.dat"));
    EXPECT_EQ(ReadWholeFile(m_dir / "real" / "file.dat"), "through");
    EXPECT_EQ(NamesIn(m_dir / "real"), std::set<std::string>{"file.dat"});
}

// The system follows 40 links in one path and no more; so does the writer.
struct LinkChainRow {
    const char* name;
    int links;
    const char* reason;  // null when the write succeeds
};

class LinkChains : public WholeFile, public ::testing::WithParamInterface<LinkChainRow> {};

TEST_P(LinkChains, AreFollowedAsTheSystemFollowsThem) {
    const LinkChainRow& row = GetParam();
    std::set<std::string> links;
    for (int k = 0; k < row.links; ++k) {
        // Builds link-0 to link-1 and so on, with the last pointing at end.dat, which does not
        // exist yet. With 40 links, link-39 is the one that names it.
        const std::string next = k + 1 < row.links ? "link-" + std::to_string(k + 1) : "end.dat";
        fs::create_symlink(next, m_dir / ("link-" + std::to_string(k)));
        links.insert("link-" + std::to_string(k));
    }
    std::string error;
    EXPECT_EQ(WriteWholeFile(m_dir / "link-0", std::string_view("end"), error),
              row.reason == nullptr)
        << error;
    // A refused chain must leave just the links; a successful one adds end.dat and turns none of
    // the links into a file.
    std::set<std::string> expected = links;
    if (row.reason == nullptr) {
        expected.insert("end.dat");
        EXPECT_EQ(ReadWholeFile(m_dir / "end.dat"), "end");
    } else {
        EXPECT_EQ(error, "Cannot write " + (m_dir / "link-0").string() + ": " + row.reason);
    }
    EXPECT_EQ(NamesIn(m_dir), expected);
    for (const std::string& link : links) EXPECT_TRUE(fs::is_symlink(m_dir / link)) << link;
}

INSTANTIATE_TEST_SUITE_P(WholeFile, LinkChains,
                         ::testing::Values(LinkChainRow{"forty", 40, nullptr},
                                           LinkChainRow{"forty_one", 41,
                                                        "Too many levels of symbolic links"}),
                         [](const auto& row) { return std::string(row.param.name); });

// A link's target is read whole, however long: "./" as often as it takes, then the file's name.
class LongLinkTargets : public WholeFile, public ::testing::WithParamInterface<size_t> {};

TEST_P(LongLinkTargets, AreWrittenAtTheirWholeTarget) {
    const size_t length = GetParam();
    // Each "./" adds two bytes, so the name must be odd or even as the length is. For 255 the name
    // has 21 letters and 117 steps add 234; for 256 it has 20 letters and 118 steps add 236.
    const std::string name = std::string(20 + length % 2, 't');
    std::string target;
    while (target.size() + name.size() < length) target += "./";
    target += name;
    ASSERT_EQ(target.size(), length);
    fs::create_symlink(target, m_dir / "link.dat");
    std::string error;
    ASSERT_TRUE(WriteWholeFile(m_dir / "link.dat", std::string_view("through"), error)) << error;
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.dat"));
    // A target cut short would end in fewer letters and name a different file, so finding the
    // content under the full name proves it was read whole.
    EXPECT_EQ(ReadWholeFile(m_dir / name), "through");
    EXPECT_EQ(NamesIn(m_dir), (std::set<std::string>{"link.dat", name}));
}

INSTANTIATE_TEST_SUITE_P(WholeFile, LongLinkTargets, ::testing::Values(255, 256, 257, 300, 1000),
                         [](const auto& row) { return std::to_string(row.param) + "_bytes"; });

TEST_F(WholeFile, AChainOfLinksToAFileNotThereYetMakesThatFile) {
    fs::create_directory(m_dir / "real");
    // Counts from the folder real, where this link lies. Resolved from the folder of first.dat
    // instead, it would lead outside m_dir, so each link of the chain must be resolved from its
    // own place.
    fs::create_symlink("../real/new.dat", m_dir / "real" / "second.dat");
    fs::create_symlink(m_dir / "real" / "second.dat", m_dir / "first.dat");
    std::string error;
    ASSERT_TRUE(WriteWholeFile(m_dir / "first.dat", std::string_view("made"), error)) << error;
    EXPECT_TRUE(fs::is_symlink(m_dir / "first.dat"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "real" / "second.dat"));
    EXPECT_EQ(ReadWholeFile(m_dir / "real" / "new.dat"), "made");
    EXPECT_EQ(NamesIn(m_dir / "real"), (std::set<std::string>{"new.dat", "second.dat"}));
}

// A link of /proc/self/fd names the file as it was named when opened.
TEST_F(WholeFile, TheNameOfAnOpenFileWhoseNameHasGoneWritesThatFile) {
    const int fd = open((m_dir / "gone.dat").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // The open descriptor keeps the file alive without a name. Writing a temporary file and
    // renaming it could not reach this file; the bytes have to go through the descriptor's link,
    // and the folder must stay empty.
    ASSERT_EQ(unlink((m_dir / "gone.dat").c_str()), 0);
    std::string error;
    EXPECT_TRUE(
        WriteWholeFile("/proc/self/fd/" + std::to_string(fd), std::string_view("through"), error))
        << error;
    char written[16] = {};
    // pread reads from offset 0 wherever the descriptor stands. One byte less than the array is
    // asked for, so the zeroed last byte ends the string; 7 is the length of "through".
    EXPECT_EQ(pread(fd, written, sizeof written - 1, 0), 7);
    EXPECT_STREQ(written, "through");
    EXPECT_TRUE(NamesIn(m_dir).empty());
    close(fd);
}

// A chain of folders deeper than the longest path the system takes, made and removed one step
// at a time, as no path can name its last folder.
class DeepFolder {
public:
    explicit DeepFolder(const fs::path& base) {
        m_levels.push_back(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // m_levels also counts the base, and each step weighs 201 bytes, its name and a slash.
        // With a PATH_MAX of 4096 the last step is taken at a count of 20 (4020), which leaves 21
        // descriptors. Every folder is made and opened relative to the one before, so no long path
        // is ever passed.
        while (m_levels.size() * (kStep.size() + 1) <= PATH_MAX) {
            EXPECT_EQ(mkdirat(m_levels.back(), kStep.c_str(), 0755), 0) << std::strerror(errno);
            m_levels.push_back(openat(m_levels.back(), kStep.c_str(), O_RDONLY | O_DIRECTORY));
        }
    }
    ~DeepFolder() {
        for (const std::string& name : Names()) unlinkat(Get(), name.c_str(), 0);
        for (size_t level = m_levels.size() - 1; level > 0; --level) {
            close(m_levels[level]);
            unlinkat(m_levels[level - 1], kStep.c_str(), AT_REMOVEDIR);
        }
        close(m_levels[0]);
    }
    // A copy would close the same descriptors a second time.
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // The descriptor stays the object's own: callers must not close it or use it after the object
    // is gone.
    int Get() const { return m_levels.back(); }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        DIR* folder = fdopendir(dup(Get()));
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        closedir(folder);
        return names;
    }
    // A file that cannot be opened gives an empty string, the same as an empty file, and a read
    // error ends the loop with the bytes gathered so far.
    std::string Read(const char* name) const {
        std::string bytes;
        const int fd = openat(Get(), name, O_RDONLY | O_CLOEXEC);
        char buffer[4096];
        for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<size_t>(n));
        }
        if (fd >= 0) close(fd);
        return bytes;
    }

private:
    inline static const std::string kStep = std::string(200, 'd');
    std::vector<int> m_levels;
};

// The working folder moved to `folder` for the object's lifetime.
class WorkingFolder {
public:
    // The old folder is opened in the initializer, before fchdir, while "." still means it.
    // Holding a descriptor instead of a path allows the return without having to name the folder.
    // The change affects the whole process, so relative paths elsewhere move with it.
    explicit WorkingFolder(int folder) : m_previous(open(".", O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(fchdir(folder), 0) << std::strerror(errno);
    }
    ~WorkingFolder() {
        EXPECT_EQ(fchdir(m_previous), 0);
        close(m_previous);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    int m_previous;
};

TEST_F(WholeFile, ALinkInAFolderDeeperThanAnyPathIsFollowedToItsTarget) {
    const DeepFolder deep(m_dir);
    const int target = openat(deep.Get(), "target.csv", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(target, 0) << std::strerror(errno);
    ASSERT_EQ(write(target, kOld.data(), kOld.size()), static_cast<ssize_t>(kOld.size()));
    close(target);
    ASSERT_EQ(symlinkat("target.csv", deep.Get(), "out.csv"), 0);
    std::string error;
    {
        // Inside this block the link can be named by its bare file name. The working folder is
        // moved back before the checks, which go through the descriptor.
        const WorkingFolder inside(deep.Get());
        ASSERT_TRUE(WriteWholeFile("out.csv", kNew, error)) << error;
    }
    char link[64] = {};
    // readlinkat returns the length, 10 for "target.csv", and adds no terminator; the zeroed array
    // supplies it. On a regular file it would return -1.
    EXPECT_EQ(readlinkat(deep.Get(), "out.csv", link, sizeof link - 1), 10) << "no longer a link";
    EXPECT_STREQ(link, "target.csv");
    EXPECT_EQ(deep.Read("target.csv"), kNew);
    EXPECT_EQ(deep.Names(), (std::set<std::string>{"out.csv", "target.csv"}));
}

struct PlaceRow {
    const char* name;
    std::string path;    // relative to the test's folder, or absolute
    const char* reason;  // null when the write succeeds
};

class Places : public WholeFile, public ::testing::WithParamInterface<PlaceRow> {};

TEST_P(Places, AreWrittenOrRefusedWithTheSystemsReason) {
    const PlaceRow& row = GetParam();
    fs::create_directory(m_dir / "folder");
    Write(m_dir / "file", kOld);
    // Joining with an absolute path discards the left side, so "/dev/null" stays as it is while
    // the other rows land in the test's folder.
    const fs::path path = m_dir / row.path;
    std::set<std::string> expected = NamesIn(m_dir);
    // Only a successful write directly in the folder adds a name. For /dev/null the parent is
    // /dev, so nothing new may appear here, not even a temporary file.
    if (row.reason == nullptr && path.parent_path() == m_dir) expected.insert(path.filename());
    std::string error;
    EXPECT_EQ(WriteWholeFile(path, kNew, error), row.reason == nullptr) << error;
    if (row.reason != nullptr) {
        EXPECT_EQ(error, "Cannot write " + path.string() + ": " + row.reason);
    }
    EXPECT_EQ(NamesIn(m_dir), expected);
    EXPECT_EQ(ReadWholeFile(m_dir / "file"), kOld);
}

// The 255-letter name is the most a file name may usually hold, so a temporary name made by adding
// to the target's would be refused.
INSTANTIATE_TEST_SUITE_P(
    WholeFile, Places,
    ::testing::Values(PlaceRow{"a_folder", "folder", "Is a directory"},
                      PlaceRow{"a_folder_with_its_slash", "folder/", "Is a directory"},
                      PlaceRow{"in_a_missing_folder", "missing/out.dat",
                               "No such file or directory"},
                      PlaceRow{"below_a_file", "file/out.dat", "Not a directory"},
                      // A device has no content to keep: it is written to as it is.
                      PlaceRow{"a_device", "/dev/null", nullptr},
                      PlaceRow{"a_name_as_long_as_allowed", std::string(255, 'n'), nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WholeFile, AReadOnlyFileIsRefusedAsItWouldBeInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes every file";
    Write(m_dir / "locked.dat", kOld);
    // Replacing by rename asks only for write permission on the folder, which the test has. The
    // refusal therefore shows that the writer heeds the old file's own permission too.
    ASSERT_EQ(chmod((m_dir / "locked.dat").c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(WriteWholeFile(m_dir / "locked.dat", kNew, error));
    EXPECT_EQ(error, "Cannot write " + (m_dir / "locked.dat").string() + ": Permission denied");
    EXPECT_EQ(ReadWholeFile(m_dir / "locked.dat"), kOld);
}

// ---- A document's Save goes through it ----

class WritingDocument : public CDocument {
public:
    // Sends content far beyond the limit used below and does not look at whether the output took
    // it, so a failure has to be found by the save itself.
    void Serialize(CArchive& ar) override { *ar.GetOutput() << kNew; }
};

TEST_F(WholeFile, AFailedSaveKeepsTheFileAndTheDocumentAsTheyWere) {
    const fs::path path = m_dir / "doc.dat";
    Write(path, kOld);
    WritingDocument doc;
    // Differs from the path being saved to, so a failed save that had already taken over the new
    // path would be seen.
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

    // The same document saved again without the limit: the path and the modified flag change only
    // now, which shows the failed attempt left it fit for another try.
    ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error;
    EXPECT_EQ(ReadWholeFile(path), kNew);
    EXPECT_EQ(doc.GetPathName(), path.string());
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
