/*
 * Swaps in a Qt message handler that filters one warning, and puts the earlier handler back.
 */
#include "RuntimeFolderNotice.h"

#include <QString>
#include <QtGlobal>

namespace {

// One slot for the whole program: lifetimes must not overlap, or the filter would pass messages to
// itself.
QtMessageHandler passOn = nullptr;

void DropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    if (type == QtWarningMsg && text.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set")) {
        return;
    }
    passOn(type, context, text);
}

}  // namespace

QuietRuntimeFolderNotice::QuietRuntimeFolderNotice() {
    passOn = qInstallMessageHandler(DropRuntimeFolderNotice);
}

QuietRuntimeFolderNotice::~QuietRuntimeFolderNotice() {
    qInstallMessageHandler(passOn);
}
