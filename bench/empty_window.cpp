// The start-up baselines, ended right after the first frame is painted:
// - by default, a main window with the program's menu (from the same menu table, as plain
//   actions) and a status bar with the idle message and the three lock panes;
// - with --bare, an empty QMainWindow and nothing else.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <cstring>

#include "FirstPaintQuit.h"
#include "MenuResource.h"
#include "resource.h"

namespace {

void AddMenuAndStatusBar(QMainWindow& window) {
    for (const MenuPopup& popup : FindMenu(IDR_MAINFRAME)->popups) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(popup.text));
        for (const MenuItem& item : popup.items) {
            if (item.flags & MF_SEPARATOR) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            action->setEnabled(!(item.flags & MF_GRAYED));
        }
    }
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    for (const char* lock : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(QString::fromUtf8(lock), window.statusBar());
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        window.statusBar()->addPermanentWidget(pane);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool bare = argc > 1 && std::strcmp(argv[argc - 1], "--bare") == 0;
    const FirstPaintQuit quit;
    QMainWindow window;
    if (!bare) AddMenuAndStatusBar(window);
    window.resize(640, 530);
    window.show();
    return QApplication::exec();
}
