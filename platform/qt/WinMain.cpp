#include "WinMain.h"

#include <QApplication>
#include <algorithm>
#include <clocale>
#include <memory>

#include "CommandLineInfo.h"
#include "NoDisplayReport.h"
#include "RuntimeFolderNotice.h"
#include "VersionRecord.h"
#include "WinApp.h"

namespace {

QString VersionText(const VersionRecord& record) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(record.productVersion[0])
        .arg(record.productVersion[1])
        .arg(record.productVersion[2])
        .arg(record.productVersion[3]);
}

// Print and end shows no window, so it needs no display: unless a platform is named, it runs on
// the offscreen one, with a display or without.
void PrintOffscreen(int argc, char** argv) {
    CCommandLineInfo request;
    request.ParseArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (request.PrintsAndEnds() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
    PrintOffscreen(argc, argv);
    auto noDisplay = std::make_unique<NoDisplayReport>(argc > 0 ? argv[0] : "sweepdemo");
    auto quiet = std::make_unique<QuietRuntimeFolderNotice>();
    QApplication qtApplication(argc, argv);
    quiet.reset();
    noDisplay.reset();
    // QApplication has just set every locale category from the environment. Numbers must stay
    // in C notation wherever the C library formats or parses them, in our code and in the
    // instrument library: "315.000000", never "315,000000" in a German session.
    std::setlocale(LC_NUMERIC, "C");

    CWinApp* app = CWinApp::GetApp();
    if (app == nullptr) return 1;
    // QApplication has taken its own options out of argv; the rest keep their bytes.
    app->m_arguments.assign(argv + std::min(argc, 1), argv + argc);
    QApplication::setApplicationName(QString::fromUtf8(app->m_pszAppName));
    QApplication::setApplicationVersion(VersionText(GetVersionRecord()));
    QGuiApplication::setDesktopFileName(QStringLiteral("sweepdemo"));

    if (app->InitInstance()) app->Run();
    return app->ExitInstance();
}
