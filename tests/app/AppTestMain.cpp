// The tests' entry: GoogleTest takes its options first, so the application's command line, as
// Qt passes it on, is the program's name alone. The print system is chosen before Qt loads it:
// none at all, or for the tests of a real queue the private print server.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "PrintServer.h"

namespace {

// The offscreen platform cannot raise windows or grab the keyboard for popups, and says so on
// every menu the tests open.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no window system.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
#ifdef SWEEPDEMO_ON_THE_PRIVATE_PRINT_SERVER
    UsePrivatePrintServer();
#else
    UseNoPrintServer();
#endif
    qInstallMessageHandler(QuietOffscreenNotes);
    // Offscreen unless told otherwise: ctest can give a test one variable of its own only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
