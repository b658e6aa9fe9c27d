// The picture module's entry: Qt's GUI started offscreen (fonts and painters, never a display),
// and the writers handed to the runner.
#include <QGuiApplication>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "Pictures.h"
#include "RuntimeFolderNotice.h"
#include "TracePicture.h"
#include "Waterfall.h"

extern "C" __attribute__((visibility("default"))) const PictureWriters*
sweepdemo_cli_picture_writers() {
    static int argc = 1;
    static char name[] = "sweepdemo-cli";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const QuietRuntimeFolderNotice quiet;
        auto started = std::make_unique<QGuiApplication>(argc, argv);
        // Qt takes the user's locale for numbers; the runner's own text stays in C notation.
        std::setlocale(LC_NUMERIC, "C");
        return started;
    }();
    static const PictureWriters writers{WritePng, WritePdf, WriteWaterfall};
    return &writers;
}
