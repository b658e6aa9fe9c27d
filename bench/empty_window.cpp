// The start-up baseline: an empty main window with a menu bar and a status bar, ended right
// after its first frame is painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "FirstPaintQuit.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const FirstPaintQuit quit;
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(640, 530);
    window.show();
    return QApplication::exec();
}
