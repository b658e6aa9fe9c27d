// A window whose analyzer never answers, ended from outside: by SIGTERM or SIGINT, or by the
// user's Yes to quitting without waiting. It ends soon with status 1, the recent-file list
// written and no temporary file left.
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include "AppFixture.h"
#include "SpawnedProgram.h"

namespace {

constexpr int kStartMs = 30000;
// The normal path has 2 s to end the program after a signal; then it ends without waiting.
constexpr int kEndAfterSignalMs = 3000;
constexpr std::chrono::milliseconds kSecondSignalAfter{1500};
constexpr const char* kQuitNotice =
    "Quit without waiting for the analyzer: the measurement in progress is lost.\n";

class HungCallProgramTest : public AppFixture {
protected:
    // Starts the window on a document of the test's folder; returns once its call hangs.
    bool StartWaiting(QProcess& program, const QString& mode) {
        ReadyDocument();
        program.setWorkingDirectory(m_dir.path());
        program.start(HUNG_CALL_WINDOW, {mode, DocumentPath()});
        QByteArray out;
        while (!out.contains("waiting\n") && program.waitForReadyRead(kStartMs)) {
            out += program.readAllStandardOutput();
        }
        return out.contains("waiting\n");
    }
    QString DocumentPath() const { return TempPath(QStringLiteral("doc.dat")); }
    void ReadyDocument() const {
        std::FILE* file = std::fopen(DocumentPath().toLocal8Bit().constData(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    // Every file in the test's folder, relative to it.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        const std::filesystem::path root = m_dir.path().toStdString();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_directory()) files.insert(entry.path().lexically_relative(root).string());
        }
        return files;
    }
    void ExpectEndedWithTheListWritten(QProcess& program) {
        const std::string err = program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << err;
        EXPECT_NE(err.find(kQuitNotice), std::string::npos) << err;
        ExpectTheListWritten();
    }
    void ExpectTheListWritten() const {
        const std::string settings = "config/Local AppWizard-Generated Applications/SweepDemo.ini";
        EXPECT_EQ(Files(), (std::set<std::string>{"doc.dat", settings}));
        EXPECT_NE(ReadWholeFile(TempPath(QString::fromStdString(settings)).toStdString())
                      .find(DocumentPath().toStdString()),
                  std::string::npos);
    }
};

class HungCallSignalTest : public HungCallProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(HungCallSignalTest, EndsSoonWithStatusOne) {
    QProcess program;
    ASSERT_TRUE(StartWaiting(program, QStringLiteral("signal")));
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam()), 0);
    const bool ended = program.waitForFinished(kEndAfterSignalMs);
    if (!ended) program.kill();
    ASSERT_TRUE(ended) << "still running " << kEndAfterSignalMs << " ms after the signal";
    ExpectEndedWithTheListWritten(program);
}

// The end comes 2 s after the first signal: a second one does not put it off.
TEST_F(HungCallProgramTest, TwoSigtermsApartStillEndItSoonAfterTheFirst) {
    QProcess program;
    ASSERT_TRUE(StartWaiting(program, QStringLiteral("signal")));
    const auto pid = static_cast<pid_t>(program.processId());
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    std::this_thread::sleep_for(kSecondSignalAfter);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const bool ended = program.waitForFinished(
        std::max<int>(1, kEndAfterSignalMs - static_cast<int>(sinceFirst.elapsed())));
    if (!ended) program.kill();
    ASSERT_TRUE(ended) << "still running " << kEndAfterSignalMs << " ms after the first signal";
    ExpectEndedWithTheListWritten(program);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, HungCallSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(signal.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// CUPS and the twenty libraries it pulls in would cost every start-up a quarter of its time; Qt's
// print plugin loads them when printing begins.
TEST_F(HungCallProgramTest, AWindowUpAndMeasuringHasNotLoadedThePrintSystemsLibrary) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    program.setProcessEnvironment(environment);
    ASSERT_TRUE(StartWaiting(program, QStringLiteral("signal")));
    program.kill();
    program.waitForFinished(kStartMs);
    const std::string loaded = program.readAllStandardError().toStdString();
    EXPECT_NE(loaded.find("file=libQt6PrintSupport.so"), std::string::npos);
    EXPECT_EQ(loaded.find("file=libcups.so"), std::string::npos);
}

TEST_F(HungCallProgramTest, YesToQuittingWithoutWaitingEndsWithStatusOne) {
    QProcess program;
    ASSERT_TRUE(StartWaiting(program, QStringLiteral("quit")));
    const bool ended = program.waitForFinished(kStartMs);
    if (!ended) program.kill();
    ASSERT_TRUE(ended);
    ExpectEndedWithTheListWritten(program);
}

// The call returned while the question was open: Yes then loses nothing, and the window closes
// as any close does.
TEST_F(HungCallProgramTest, YesAfterTheCallHasReturnedClosesNormally) {
    QProcess program;
    ASSERT_TRUE(StartWaiting(program, QStringLiteral("late-yes")));
    const bool ended = program.waitForFinished(kStartMs);
    if (!ended) program.kill();
    ASSERT_TRUE(ended);
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << err;
    EXPECT_EQ(err.find(kQuitNotice), std::string::npos) << err;
    ExpectTheListWritten();
}

}  // namespace
