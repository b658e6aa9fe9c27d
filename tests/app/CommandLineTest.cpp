// The command line: what each form asks for, and the program itself printing a document to a PDF
// file and ending, linked to libxemba.so.1 through a RUNPATH.
#include <QFile>
#include <QProcess>

#include "AppFixture.h"
#include "CommandLineInfo.h"

struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    CCommandLineInfo::ShellCommand command;
    std::string file;
    std::string printer;
};

// Names the case in the test list.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParseTest, NamesTheRequest) {
    CCommandLineInfo info;
    info.ParseArguments(GetParam().arguments);
    EXPECT_EQ(info.m_nShellCommand, GetParam().command);
    EXPECT_EQ(info.m_strFileName, GetParam().file);
    if (GetParam().command == CCommandLineInfo::FilePrintTo) {
        EXPECT_EQ(info.m_strPrinterName, GetParam().printer);
    }
}

using C = CCommandLineInfo;
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineParseTest,
    ::testing::Values(ParseCase{"Nothing", {}, C::FileNew, "", ""},
                      ParseCase{"Path", {"/home/ann/a.dat"}, C::FileOpen, "/home/ann/a.dat", ""},
                      ParseCase{"RelativePath", {"a.dat"}, C::FileOpen, "a.dat", ""},
                      ParseCase{"SlashP", {"/p", "a.dat"}, C::FilePrint, "a.dat", ""},
                      ParseCase{"DashUpperP", {"-P", "a.dat"}, C::FilePrint, "a.dat", ""},
                      ParseCase{"FlagAfterPath", {"a.dat", "/p"}, C::FilePrint, "a.dat", ""},
                      ParseCase{
                          "PrintTo", {"/pt", "a.dat", "Office"}, C::FilePrintTo, "a.dat", "Office"},
                      ParseCase{"PrintToWithDriverAndPort",
                                {"-pt", "a.dat", "Office", "driver", "port"},
                                C::FilePrintTo,
                                "a.dat",
                                "Office"},
                      ParseCase{"PrintWithoutFile", {"/p"}, C::FilePrint, "", ""},
                      ParseCase{"SlashPathIsNoFlag", {"/pdf"}, C::FileOpen, "/pdf", ""},
                      ParseCase{"ExtraArguments", {"a.dat", "b.dat"}, C::FileOpen, "a.dat", ""}),
    [](const ::testing::TestParamInfo<ParseCase>& form) { return std::string(form.param.name); });

class ProgramTest : public AppFixture {
protected:
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", TempPath("config"));
        environment.insert("HOME", TempPath("home"));
        return environment;
    }
};

TEST_F(ProgramTest, PrintsADocumentToAPdfFileAndEnds) {
    QFile document(TempPath("doc.dat"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    const QString pdf = TempPath("out.pdf");

    QProcess program;
    program.setProcessEnvironment(Environment());
    program.start(SWEEPDEMO_PROGRAM, {"/pt", document.fileName(), pdf});
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end after printing";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
}

TEST_F(ProgramTest, NeedsTheInstrumentLibraryThroughARunpath) {
    QProcess readelf;
    readelf.start(READELF, {"-d", SWEEPDEMO_PROGRAM});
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
