// Both programs check the instrument library before they call it: one that lacks an operation,
// or a libxemba.so.1 on LD_LIBRARY_PATH that the loader passed over, is refused at start, with
// its path and why, and nothing is measured on another library in its place.
#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NamedRow.h"
#include "ScratchFolder.h"
#include "SpawnedProgram.h"

namespace {

using rows::PrintTo;

namespace fs = std::filesystem;

const char* const kOperations[] = {
    "XEMBA_Initialize",        "XEMBA_SetTGFreqAtten", "XEMBA_Configure",
    "XEMBA_GetSlowSweepCount", "XEMBA_GetSlowSweep",   "XEMBA_GetFastSweepCount",
    "XEMBA_GetFastSweep",      "XEMBA_Reset",          "XEMBA_GetIQDataPacket",
    "XEMBA_ProcTGSweep",
};

// The simulator's file as the programs name it: its folder resolved, the soname kept.
std::string SimulatorLibrary() {
    return (fs::canonical(SIMULATOR_LIBRARY_DIR) / "libxemba.so.1").string();
}

struct Program {
    const char* name;
    const char* path;
    // The arguments of one measurement (the runner) or one print (the window), with its output
    // in `dir`.
    std::vector<std::string> (*arguments)(const fs::path& dir);
};

const Program kRunner{"Runner", SWEEPDEMO_CLI_PATH, [](const fs::path& dir) {
                          return std::vector<std::string>{"slow", "--csv", (dir / "out").string()};
                      }};
const Program kWindow{"Window", SWEEPDEMO_PROGRAM, [](const fs::path& dir) {
                          std::ofstream(dir / "doc.dat").flush();
                          return std::vector<std::string>{"/pt", (dir / "doc.dat").string(),
                                                          (dir / "out.pdf").string()};
                      }};

class LibraryCheck : public ScratchFolderTest {
protected:
    LibraryCheck() : ScratchFolderTest("instrument-library") {}

    // Runs the program with these folders as LD_LIBRARY_PATH, its settings in the test's folder
    // and the simulator logging every call it takes.
    ProgramRun Run(const Program& program, const std::string& libraryPath,
                   std::vector<std::string> args = {}) const {
        if (args.empty()) args = program.arguments(m_dir);
        const EnvironmentChanges environment{
            {"LD_LIBRARY_PATH", libraryPath},
            {"QT_QPA_PLATFORM", "offscreen"},
            {"HOME", m_dir.string()},
            {"XDG_CONFIG_HOME", (m_dir / "config").string()},
            {"XEMBA_SIM_LOG", CallLog().string()},
            {"XEMBA_SIM_INIT_TIME_S", "0"},
        };
        return RunProgram(program.path, args, m_dir, environment);
    }
    fs::path CallLog() const { return m_dir / "calls.log"; }
    // A measurement's or a print's output.
    bool WroteOutput() const { return fs::exists(m_dir / "out") || fs::exists(m_dir / "out.pdf"); }

    // A copy of the simulator in a folder of its own, its ELF header changed at `offset`.
    std::string PatchedSimulator(size_t offset, std::vector<unsigned char> bytes) const {
        const fs::path folder = m_dir / "patched";
        fs::create_directories(folder);
        const fs::path library = folder / "libxemba.so.1";
        fs::copy_file(fs::path(SIMULATOR_LIBRARY_DIR) / "libxemba.so.1", library);
        std::fstream file(library, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(offset));
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(file.good()) << library;
        return folder.string();
    }
};

// What the program prints before its message.
std::string Prefix(const Program& program) {
    return std::string(program.path == kRunner.path ? "sweepdemo-cli" : "sweepdemo") + ": ";
}

class LackingAnOperation : public LibraryCheck,
                           public ::testing::WithParamInterface<std::tuple<Program, const char*>> {
};

TEST_P(LackingAnOperation, IsRefusedAtStartByName) {
    const auto& [program, missing] = GetParam();
    const fs::path folder = fs::path(INCOMPLETE_XEMBA_DIR) / missing;
    const ProgramRun run = Run(program, folder.string());
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string message = Prefix(program) + "The instrument library " +
                                (fs::canonical(folder) / "libxemba.so.1").string() +
                                " cannot be used: it lacks " + missing + ".\n";
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(WroteOutput());
}

INSTANTIATE_TEST_SUITE_P(Operations, LackingAnOperation,
                         ::testing::Combine(::testing::Values(kRunner, kWindow),
                                            ::testing::ValuesIn(kOperations)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param);
                         });

struct ForeignRow {
    const char* name;
    size_t offset;  // into the ELF header
    std::vector<unsigned char> bytes;
    const char* reason;
};

// Names the case in the test list.
const ForeignRow kForeignRows[] = {
    // AArch64, little-endian as this machine.
    {"AnotherMachine", offsetof(Elf64_Ehdr, e_machine), {EM_AARCH64, 0}, "built for AArch64"},
    {"ThirtyTwoBit", EI_CLASS, {ELFCLASS32}, "a 32-bit library, for a 64-bit program"},
};

class PassedOverByTheLoader
    : public LibraryCheck,
      public ::testing::WithParamInterface<std::tuple<Program, ForeignRow>> {};

TEST_P(PassedOverByTheLoader, IsReportedAndNothingIsMeasuredOnTheSimulator) {
    const auto& [program, row] = GetParam();
    const std::string folder = PatchedSimulator(row.offset, row.bytes);
    const ProgramRun run = Run(program, folder);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string message = Prefix(program) + "The instrument library " + folder +
                                "/libxemba.so.1 cannot be loaded: " + row.reason;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_NE(
        run.err.find("The program does not go on with " + SimulatorLibrary() + " in its place.\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(WroteOutput());
    EXPECT_EQ(ReadWholeFile(CallLog()), "");
}

INSTANTIATE_TEST_SUITE_P(Libraries, PassedOverByTheLoader,
                         ::testing::Combine(::testing::Values(kRunner, kWindow),
                                            ::testing::ValuesIn(kForeignRows)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

// --version still answers, naming the library the loader took, and says why it would refuse.
TEST_F(LibraryCheck, VersionNamesWhatTheLoaderTookAndTheRefusal) {
    const std::string folder = PatchedSimulator(offsetof(Elf64_Ehdr, e_machine), {EM_AARCH64, 0});
    for (const Program& program : {kRunner, kWindow}) {
        const ProgramRun run = Run(program, folder, {"--version"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(
            run.out.find(", instrument library " + SimulatorLibrary() + " (simulated analyzer)\n"),
            std::string::npos)
            << run.out;
        EXPECT_EQ(run.err.rfind(Prefix(program) + "The instrument library " + folder +
                                    "/libxemba.so.1 cannot be loaded: built for AArch64",
                                0),
                  0u)
            << run.err;
    }
}

// Folders without a libxemba.so.1, and whatever lies after the one the loader took, are no
// reason to refuse: the measurement runs.
TEST_F(LibraryCheck, OnlyALibraryAheadOfTheOneTakenCounts) {
    const std::string foreign = PatchedSimulator(offsetof(Elf64_Ehdr, e_machine), {EM_AARCH64, 0});
    fs::create_directories(m_dir / "empty");
    const ProgramRun run =
        Run(kRunner, (m_dir / "empty").string() + "::" + SIMULATOR_LIBRARY_DIR + ":" + foreign);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(WroteOutput());
    EXPECT_NE(ReadWholeFile(CallLog()).find("XEMBA_GetSlowSweep"), std::string::npos);
}

// A file that is no library at all stops the loader itself, before the program runs.
TEST_F(LibraryCheck, NoLibraryAtAllIsRefusedByTheLoader) {
    fs::create_directories(m_dir / "junk");
    std::ofstream(m_dir / "junk" / "libxemba.so.1") << "not a library\n";
    const ProgramRun run = Run(kRunner, (m_dir / "junk").string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find((m_dir / "junk" / "libxemba.so.1").string()), std::string::npos)
        << run.err;
    EXPECT_FALSE(WroteOutput());
    EXPECT_EQ(ReadWholeFile(CallLog()), "");
}

// The places on LD_LIBRARY_PATH where the loader passes over a libxemba.so.1 without a word: a
// link to nothing, a folder it may not search, a glibc-hwcaps subfolder. Each is reported, by
// both programs, and nothing is measured on the simulator in its place.
struct SkippedRow {
    const char* name;
    const char* entry;  // the LD_LIBRARY_PATH entry, a folder of the test's
    const char* noun;   // what the message calls it, after "The instrument library "
    const char* reason;
};

class SkippedLibrary : public LibraryCheck,
                       public ::testing::WithParamInterface<std::tuple<Program, SkippedRow>> {
public:
    // Puts the simulator, another machine's, at `where` (a folder below the test's).
    void ForeignAt(const fs::path& where) const {
        const fs::path patched = PatchedSimulator(offsetof(Elf64_Ehdr, e_machine), {EM_AARCH64, 0});
        fs::create_directories(m_dir / where);
        fs::rename(patched / "libxemba.so.1", m_dir / where / "libxemba.so.1");
    }
    const fs::path& Dir() const { return m_dir; }
};

const SkippedRow kSkippedRows[] = {
    {"DanglingLink", "dangling", "",
     "/libxemba.so.1 cannot be loaded: a link to gone.so.1, which does not exist."},
    {"FolderNotSearchable", "locked", "folder ", " cannot be searched: Permission denied."},
    {"InAHardwareCapabilityFolder", "hwcaps", "",
     "/glibc-hwcaps/x86-64-v2/libxemba.so.1 cannot be loaded: built for AArch64"},
};

TEST_P(SkippedLibrary, IsReportedWithItsPathAndReason) {
    const auto& [program, row] = GetParam();
    fs::create_directories(Dir() / "dangling");
    fs::create_symlink("gone.so.1", Dir() / "dangling" / "libxemba.so.1");
    fs::create_directories(Dir() / "locked");
    fs::copy_file(fs::path(SIMULATOR_LIBRARY_DIR) / "libxemba.so.1",
                  Dir() / "locked" / "libxemba.so.1");
    fs::permissions(Dir() / "locked", fs::perms::none);
    ForeignAt("hwcaps/glibc-hwcaps/x86-64-v2");
    // Root searches any folder: the program runs without that power.
    std::vector<std::string> line = program.arguments(Dir());
    line.insert(line.begin(), program.path);
    if (geteuid() == 0) {
        line.insert(line.begin(), {"--bounding-set", "-dac_override,-dac_read_search", "--"});
    }
    const std::string launcher = geteuid() == 0 ? "/usr/bin/setpriv" : line.front();
    if (geteuid() != 0) line.erase(line.begin());
    const fs::path entry = Dir() / row.entry;
    const ProgramRun run = RunProgram(launcher, line, Dir(),
                                      {{"LD_LIBRARY_PATH", entry.string()},
                                       {"QT_QPA_PLATFORM", "offscreen"},
                                       {"HOME", Dir().string()},
                                       {"XDG_CONFIG_HOME", (Dir() / "config").string()},
                                       {"XEMBA_SIM_LOG", CallLog().string()},
                                       {"XEMBA_SIM_INIT_TIME_S", "0"}});
    fs::permissions(Dir() / "locked", fs::perms::owner_all);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(Prefix(program) + "The instrument library " + row.noun + entry.string() +
                           row.reason),
              std::string::npos)
        << run.err;
    EXPECT_NE(
        run.err.find("The program does not go on with " + SimulatorLibrary() + " in its place.\n"),
        std::string::npos)
        << run.err;
    EXPECT_FALSE(WroteOutput());
    EXPECT_EQ(ReadWholeFile(CallLog()), "");
}

INSTANTIATE_TEST_SUITE_P(Places, SkippedLibrary,
                         ::testing::Combine(::testing::Values(kRunner, kWindow),
                                            ::testing::ValuesIn(kSkippedRows)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

// Folders are taken in order: an empty one says nothing, the first library the loader could not
// load is the one reported, and one in a glibc-hwcaps subfolder that the loader took is no
// library passed over, whatever its folder holds itself.
TEST_F(LibraryCheck, ReportsTheFirstLibraryPassedOverInOrder) {
    const std::string foreign = PatchedSimulator(offsetof(Elf64_Ehdr, e_machine), {EM_AARCH64, 0});
    fs::create_directories(m_dir / "empty");
    const ProgramRun run =
        Run(kRunner, (m_dir / "empty").string() + ":" + foreign + ":" + SIMULATOR_LIBRARY_DIR);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The instrument library " + foreign + "/libxemba.so.1 cannot be loaded"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadWholeFile(CallLog()), "");
}

TEST_F(LibraryCheck, ALibraryTakenFromAHardwareCapabilityFolderPasses) {
    const std::string foreign = PatchedSimulator(offsetof(Elf64_Ehdr, e_machine), {EM_AARCH64, 0});
    const fs::path level = fs::path(foreign) / "glibc-hwcaps" / "x86-64-v2";
    fs::create_directories(level);
    fs::copy_file(fs::path(SIMULATOR_LIBRARY_DIR) / "libxemba.so.1", level / "libxemba.so.1");
    const ProgramRun run = Run(kRunner, foreign);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(WroteOutput());
    EXPECT_NE(ReadWholeFile(CallLog()).find("XEMBA_GetSlowSweep"), std::string::npos);
}

// What the loader cannot read at all stops the host before it answers: the programs refuse to
// start, and the loader's words name the file.
TEST_F(LibraryCheck, AFolderOrATruncatedLibraryInItsPlaceStopsTheLoader) {
    fs::create_directories(m_dir / "folder" / "libxemba.so.1");
    fs::create_directories(m_dir / "truncated");
    {
        std::ifstream simulator(fs::path(SIMULATOR_LIBRARY_DIR) / "libxemba.so.1",
                                std::ios::binary);
        std::vector<char> header(100);
        simulator.read(header.data(), static_cast<std::streamsize>(header.size()));
        std::ofstream(m_dir / "truncated" / "libxemba.so.1", std::ios::binary)
            .write(header.data(), static_cast<std::streamsize>(header.size()));
    }
    for (const char* folder : {"folder", "truncated"}) {
        const ProgramRun run = Run(kRunner, (m_dir / folder).string());
        EXPECT_EQ(run.status, 1) << folder;
        EXPECT_NE(run.err.find((m_dir / folder / "libxemba.so.1").string()), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("sweepdemo-cli: The instrument host could not load the instrument "
                               "library; the loader's message is above.\n"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(WroteOutput());
    }
}

}  // namespace
