// Ends the event loop right after the first paint of a main window: the moment a start-up has
// put its first frame on the screen. It watches every event of the application from its
// construction on, so it also sees windows made later.
#ifndef SWEEPDEMO_BENCH_FIRSTPAINTQUIT_H
#define SWEEPDEMO_BENCH_FIRSTPAINTQUIT_H

#include <QObject>

class FirstPaintQuit : public QObject {
public:
    // Needs the application object.
    FirstPaintQuit();
    ~FirstPaintQuit() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_painted = false;
};

#endif
