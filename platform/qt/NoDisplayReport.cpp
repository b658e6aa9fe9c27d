/*
 * Puts its own Qt message handler in place for the lifetime of one object, storing messages until
 * the destructor replays them in order. The handler is a plain function, so its state is global
 * and two of these objects must not overlap.
 */
#include "NoDisplayReport.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::string programName;
std::vector<HeldMessage> heldMessages;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QStringLiteral("platform plugin"))) {
        // Not to the offscreen platform: its window opens where nobody can see or close it.
        std::fprintf(stderr,
                     "%s: no display was found. Run it on a virtual one with xvfb-run %s, "
                     "or print a document to a PDF file without one with %s /pt FILE page.pdf\n",
                     programName.c_str(), programName.c_str(), programName.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Other fatal messages cannot be held: Qt aborts once the handler returns, and the destructor
    // would not run to replay them.
    if (type == QtFatalMsg) {
        previousHandler(type, context, text);
        return;
    }
    // The category is copied because the context's pointer is borrowed for this call.
    heldMessages.push_back({type, QByteArray(context.category), text});
}

}  // namespace

NoDisplayReport::NoDisplayReport(const std::string& program) {
    const size_t slash = program.rfind('/');
    // "/usr/bin/demo" becomes "demo".
    programName = slash == std::string::npos ? program : program.substr(slash + 1);
    previousHandler = qInstallMessageHandler(HoldOrEnd);
}

NoDisplayReport::~NoDisplayReport() {
    // Restored before the replay, so that a message logged during it does not grow the vector
    // being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}
