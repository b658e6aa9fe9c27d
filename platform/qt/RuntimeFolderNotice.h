// Qt looks into the user's runtime folder as it starts, only to learn whether it runs in a
// Flatpak sandbox. Where XDG_RUNTIME_DIR is not set (under su, ssh or a CI job) there is no such
// sandbox, yet Qt says on standard error that it takes a folder of its own instead. While a
// QuietRuntimeFolderNotice lives (around the making of the application object), that one notice
// is dropped; every other message goes on as before.
#ifndef SWEEPDEMO_PLATFORM_QT_RUNTIMEFOLDERNOTICE_H
#define SWEEPDEMO_PLATFORM_QT_RUNTIMEFOLDERNOTICE_H

class QuietRuntimeFolderNotice {
public:
    QuietRuntimeFolderNotice();
    ~QuietRuntimeFolderNotice();
    QuietRuntimeFolderNotice(const QuietRuntimeFolderNotice&) = delete;
    QuietRuntimeFolderNotice& operator=(const QuietRuntimeFolderNotice&) = delete;
};

#endif
