// The command line: what each form asks for; the program itself printing a document to a PDF
// file and ending, or failing to and saying why on standard error; without a display; linked to
// libxemba.so.1 through a RUNPATH; help, version and options it does not know.
#include <QProcess>
#include <filesystem>

#include "AppFixture.h"
#include "CommandLineInfo.h"
#include "NamedRow.h"
#include "PrintedPage.h"
#include "SpawnedProgram.h"
#include "SweepDemoDoc.h"

using rows::PrintTo;

struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    CCommandLineInfo::ShellCommand command;
    std::string file;
    std::string printer;
    std::vector<std::string> unknownOptions = {};
};

class CommandLineParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParseTest, NamesTheRequest) {
    CCommandLineInfo info;
    info.ParseArguments(GetParam().arguments);
    EXPECT_EQ(info.m_nShellCommand, GetParam().command);
    EXPECT_EQ(info.m_strFileName, GetParam().file);
    if (GetParam().command == CCommandLineInfo::FilePrintTo) {
        EXPECT_EQ(info.m_strPrinterName, GetParam().printer);
    }
    EXPECT_EQ(info.m_unknownOptions, GetParam().unknownOptions);
}

using C = CCommandLineInfo;
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineParseTest,
    ::testing::Values(
        ParseCase{"Nothing", {}, C::FileNew, "", ""},
        ParseCase{"Path", {"/home/ann/a.dat"}, C::FileOpen, "/home/ann/a.dat", ""},
        ParseCase{"RelativePath", {"a.dat"}, C::FileOpen, "a.dat", ""},
        ParseCase{"SlashP", {"/p", "a.dat"}, C::FilePrint, "a.dat", ""},
        ParseCase{"DashUpperP", {"-P", "a.dat"}, C::FilePrint, "a.dat", ""},
        ParseCase{"FlagAfterPath", {"a.dat", "/p"}, C::FilePrint, "a.dat", ""},
        ParseCase{"PrintTo", {"/pt", "a.dat", "Office"}, C::FilePrintTo, "a.dat", "Office"},
        ParseCase{"PrintToWithDriverAndPort",
                  {"-pt", "a.dat", "Office", "driver", "port"},
                  C::FilePrintTo,
                  "a.dat",
                  "Office"},
        ParseCase{"PrintWithoutFile", {"/p"}, C::FilePrint, "", ""},
        ParseCase{"SlashPathIsNoFlag", {"/pdf"}, C::FileOpen, "/pdf", ""},
        ParseCase{"ExtraArguments", {"a.dat", "b.dat"}, C::FileOpen, "a.dat", ""},
        ParseCase{"UnknownOptionsSetAside",
                  {"-x", "a.dat", "--frob=1", "-pdf"},
                  C::FileOpen,
                  "a.dat",
                  "",
                  {"-x", "--frob=1", "-pdf"}},
        ParseCase{"UnknownOptionAlone", {"--geometry"}, C::FileNew, "", "", {"--geometry"}},
        ParseCase{"DoubleDashEndsOptions", {"--", "-p"}, C::FileOpen, "-p", ""},
        ParseCase{"PrintToDashedNames",
                  {"/pt", "--", "-a.dat", "-Office"},
                  C::FilePrintTo,
                  "-a.dat",
                  "-Office"},
        ParseCase{"LoneDashIsAName", {"-"}, C::FileOpen, "-", ""},
        ParseCase{"NotUtf8", {"m\xe4\xdf-\xff.dat"}, C::FileOpen, "m\xe4\xdf-\xff.dat", ""}),
    [](const ::testing::TestParamInfo<ParseCase>& form) { return std::string(form.param.name); });

// How long a print and end that fails may take. The sanitizers slow the start.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::milliseconds kPrintFailureTime{5000};
#else
constexpr std::chrono::milliseconds kPrintFailureTime{1000};
#endif

// The program as a shell starts it: arguments byte for byte, settings in the test's folder.
class ProgramTest : public AppFixture {
protected:
    ProgramRun Run(const std::vector<std::string>& args, EnvironmentChanges environment = {},
                   std::chrono::milliseconds limit = std::chrono::minutes(1)) const {
        environment.emplace("QT_QPA_PLATFORM", "offscreen");
        return RunProgram(SWEEPDEMO_PROGRAM, args, m_dir.path().toStdString(), environment, limit);
    }
    // A file in the test's folder, by the bytes of its name; its path.
    std::string Document(const std::string& name, const char* content = "") const {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "w");
        EXPECT_NE(file, nullptr) << path;
        if (file != nullptr) {
            std::fputs(content, file);
            std::fclose(file);
        }
        return path;
    }
};

// Without a display a window could not even start: the answers come before Qt does.
TEST_F(ProgramTest, HelpAndVersionAnswerWithoutAWindow) {
    const EnvironmentChanges noDisplay{{"QT_QPA_PLATFORM", std::nullopt},
                                       {"DISPLAY", std::nullopt},
                                       {"WAYLAND_DISPLAY", std::nullopt}};
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun help = Run({"-x", option, "--version"}, noDisplay);
        EXPECT_EQ(help.status, 0) << help.err;
        EXPECT_EQ(help.out.rfind("Usage: sweepdemo [FILE]\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("/pt FILE PRINTER"), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
    const ProgramRun version = Run({"--version"}, noDisplay);
    EXPECT_EQ(version.status, 0) << version.err;
    const std::filesystem::path library = std::filesystem::canonical(SIMULATOR_LIBRARY_DIR);
    EXPECT_EQ(version.out, "sweepdemo 1.0.0.1, instrument library " +
                               (library / "libxemba.so.1").string() + " (simulated analyzer)\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(ProgramTest, AnUnknownOptionIsWarnedAboutOnceAndTheProgramGoesOn) {
    const std::string pdf = TempPath("out.pdf").toStdString();
    const ProgramRun run = Run({"-x", "/pt", Document("doc.dat"), "--frob=1", pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF", 0), 0u);
    for (const char* option : {"'-x'", "'--frob=1'"}) {
        const std::string warning =
            std::string("sweepdemo: unknown option ") + option + " ignored\n";
        const auto first = run.err.find(warning);
        EXPECT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(warning, first + 1), std::string::npos) << run.err;
    }
}

TEST_F(ProgramTest, AnUnknownOptionStillOpensTheWindow) {
    // The window stays until closed: still running after seconds, it is stopped.
    const ProgramRun run = Run({"-x", Document("doc.dat")}, {}, std::chrono::seconds(3));
    EXPECT_TRUE(run.stopped) << "ended with " << run.status << ": " << run.err;
    EXPECT_NE(run.err.find("sweepdemo: unknown option '-x' ignored\n"), std::string::npos)
        << run.err;
}

TEST_F(ProgramTest, OpensADocumentWhoseNameIsNotValidUtf8) {
    const std::string pdf = TempPath("out.pdf").toStdString();
    const ProgramRun run = Run({"/pt", Document("m\xe4\xdf-\xff.dat"), pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF", 0), 0u);
}

// The trace of a saved file printed to a PDF page: the page shows the trace, and the PDF carries
// the document's name as its Title.
TEST_F(ProgramTest, PrintsTheTraceOfASavedFileUnderTheDocumentsName) {
    const std::string trace = TempPath("spectrum.csv").toStdString();
    ASSERT_TRUE(SaveTheFourPointSpectrum(trace));

    const QString pdf = TempPath("page.pdf");
    const ProgramRun run = Run({"/pt", trace, pdf.toStdString()});
    ASSERT_EQ(run.status, 0) << run.err;
    if (QString(PDFTOPPM).isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ExpectTheFrameBoxAndTheTrace(RenderPdfPage(pdf, TempPath("page")));
    EXPECT_EQ(PdfTitle(pdf), "spectrum.csv");
}

// Saving an unchanged document leaves its file alone, also when the name is not valid UTF-8.
TEST_F(ProgramTest, ADocumentNamedInAnyEncodingKeepsItsFileOnSave) {
    const std::string path = Document("m\xe4\xdf-\xff.dat", "");
    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    Doc()->SetModifiedFlag();
    Choose("&File", "&Save\tCtrl+S");
    // Written under its own name: the file holds the comment lines and header of no trace.
    EXPECT_EQ(ReadWholeFile(path).substr(0, 16), "# sweepdemo-cli ");
}

// Print and end runs where nobody can click: each failure ends the program at once with status 1
// and the message a box would show on standard error. A box would wait for ever on the offscreen
// platform, so the run's time limit catches one.
struct PrintFailureCase {
    const char* name;
    // "DOC" stands for an empty document, "TEXT" for a file of text that holds no trace
    std::vector<std::string> arguments;
    std::string message;
};

// "DIR" in a row stands for the test's folder.
std::string InFolder(std::string text, const std::string& folder) {
    for (size_t at = text.find("DIR"); at != std::string::npos;
         at = text.find("DIR", at + folder.size())) {
        text.replace(at, 3, folder);
    }
    return text;
}

class PrintAndEndFailure : public ProgramTest,
                           public ::testing::WithParamInterface<PrintFailureCase> {};

TEST_P(PrintAndEndFailure, EndsAtOnceWithTheMessageOnStandardError) {
    const PrintFailureCase& row = GetParam();
    const std::string dir = m_dir.path().toStdString();
    std::vector<std::string> arguments;
    for (const std::string& argument : row.arguments) {
        arguments.push_back(argument == "DOC"    ? Document("doc.dat")
                            : argument == "TEXT" ? Document("notes.txt", "no trace here\n")
                                                 : InFolder(argument, dir));
    }
    const std::string message = InFolder(row.message, dir);
    const ProgramRun run = Run(arguments, {}, kPrintFailureTime);
    EXPECT_FALSE(run.stopped) << "still running after " << kPrintFailureTime.count() << " ms";
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("sweepdemo: " + message + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PrintAndEndFailure,
    ::testing::Values(
        PrintFailureCase{"p_without_a_printer",
                         {"/p", "DOC"},
                         "No printer is installed, so nothing was printed. Name a printer with "
                         "/pt FILE PRINTER, or a PDF file to make with /pt FILE OUTPUT.pdf."},
        PrintFailureCase{"p_without_a_file", {"/p"}, "No file name was given."},
        PrintFailureCase{"pt_a_file_that_holds_no_trace",
                         {"/pt", "TEXT", "DIR/page.pdf"},
                         "Cannot open DIR/notes.txt: line 1: expected the command line "
                         "(\"# sweepdemo-cli ...\")"},
        PrintFailureCase{"pt_a_missing_file",
                         {"/pt", "DIR/missing.dat", "DIR/page.pdf"},
                         "The file DIR/missing.dat does not exist."},
        PrintFailureCase{"pt_an_unknown_printer",
                         {"/pt", "DOC", "Office"},
                         "There is no printer called \"Office\"."},
        PrintFailureCase{
            "pt_no_printer_given", {"/pt", "DOC"}, "No printer was given to print on."},
        PrintFailureCase{"pt_an_unwritable_pdf",
                         {"/pt", "DOC", "DIR/no folder/page.pdf"},
                         "Cannot write DIR/no folder/page.pdf: No such file or directory"}),
    [](const auto& c) { return std::string(c.param.name); });

// An instrument library the program cannot use is refused as the print's other failures are:
// on standard error, with status 1, and no box waits for a click.
TEST_F(ProgramTest, PrintAndEndRefusesAnUnusableLibraryOnStandardError) {
    const std::filesystem::path folder = std::filesystem::canonical(
        std::filesystem::path(INCOMPLETE_XEMBA_DIR) / "XEMBA_GetFastSweep");
    const ProgramRun run =
        Run({"/p", Document("doc.dat")}, {{"LD_LIBRARY_PATH", folder.string()}}, kPrintFailureTime);
    EXPECT_FALSE(run.stopped) << "still running after " << kPrintFailureTime.count() << " ms";
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("sweepdemo: The instrument library " + (folder / "libxemba.so.1").string() +
                     " cannot be used: it lacks XEMBA_GetFastSweep.\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

// Without a display the window cannot open: one line says so and what to do instead, and the
// program ends with status 1, not with Qt's abort. Printing needs no display.
struct NoDisplayCase {
    const char* name;
    std::optional<std::string> display;  // DISPLAY, none or one where no server listens
};

class WithoutADisplay : public ProgramTest, public ::testing::WithParamInterface<NoDisplayCase> {
protected:
    EnvironmentChanges Environment() const {
        return {{"QT_QPA_PLATFORM", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"DISPLAY", GetParam().display}};
    }
    ProgramRun RunWithoutPlatform(const std::vector<std::string>& args) const {
        return RunProgram(SWEEPDEMO_PROGRAM, args, m_dir.path().toStdString(), Environment());
    }
};

TEST_P(WithoutADisplay, TheWindowSaysSoInOneLine) {
    const ProgramRun run = RunWithoutPlatform({Document("doc.dat")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "sweepdemo: no display was found. Run it on a virtual one with xvfb-run sweepdemo, "
              "or print a document to a PDF file without one with sweepdemo /pt FILE page.pdf\n");
}

TEST_P(WithoutADisplay, PrintingToAPdfFileWorks) {
    const std::string pdf = TempPath("out.pdf").toStdString();
    const ProgramRun run = RunWithoutPlatform({"/pt", Document("doc.dat"), pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, WithoutADisplay,
                         ::testing::Values(NoDisplayCase{"none", std::nullopt},
                                           NoDisplayCase{"nobody_listening", ":7391"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Under su, ssh or a CI job the user has no runtime folder; printing needs none and says nothing
// of it. Qt's own folder for the case goes into the test's.
TEST_F(ProgramTest, PrintingWithoutARuntimeFolderLeavesStandardErrorEmpty) {
    const std::string pdf = TempPath("out.pdf").toStdString();
    const ProgramRun run =
        Run({"/pt", Document("doc.dat"), pdf},
            {{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", m_dir.path().toStdString()}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF", 0), 0u);
}

TEST_F(ProgramTest, PrintsADocumentToAPdfFileAndEnds) {
    const std::string pdf = TempPath("out.pdf").toStdString();
    const ProgramRun run = Run({"/pt", Document("doc.dat"), pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(pdf).rfind("%PDF", 0), 0u);
}

// The window loads no instrument library of its own: its host does, by the runpath.
TEST_F(ProgramTest, NeedsTheInstrumentLibraryThroughARunpath) {
    QProcess program;
    program.start(READELF, {"-d", SWEEPDEMO_PROGRAM});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_FALSE(QString::fromLocal8Bit(program.readAllStandardOutput()).contains("libxemba"));
    QProcess readelf;
    readelf.start(READELF, {"-d", SWEEPDEMO_INSTRUMENT_HOST});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    EXPECT_TRUE(dynamic.contains("(NEEDED)             Shared library: [libxemba.so.1]"))
        << dynamic.toStdString();
    EXPECT_TRUE(dynamic.contains("(RUNPATH)            Library runpath: [$ORIGIN/../lib"))
        << dynamic.toStdString();
    // An RPATH would outrank LD_LIBRARY_PATH; an empty entry would search the working folder.
    EXPECT_FALSE(dynamic.contains("(RPATH)"));
    EXPECT_FALSE(dynamic.contains("::")) << dynamic.toStdString();
    EXPECT_FALSE(dynamic.contains(":]")) << dynamic.toStdString();
}
