// The CAP, NUM and SCRL panes: lit (enabled) while the keyboard's lock is on, grey while it is
// off or while the window system does not tell (only X11 does; Wayland and the offscreen
// platform keep them grey). They are read again whenever a lock key is released and whenever
// the program becomes active.
#ifndef SWEEPDEMO_PLATFORM_QT_LOCKINDICATORS_H
#define SWEEPDEMO_PLATFORM_QT_LOCKINDICATORS_H

#include <QObject>
#include <QPointer>
#include <vector>

class QLabel;

class LockIndicators : public QObject {
public:
    explicit LockIndicators(QObject* parent);

    // Shows the lock of indicator id 59137 (caps), 59138 (num) or 59139 (scroll) on `pane`;
    // false for another id.
    bool Watch(unsigned indicatorId, QLabel* pane);
    void Refresh();
    // Caps Lock, Num Lock and Scroll Lock.
    static bool IsLockKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pane {
        const char* lockName;  // the indicator's name in the keyboard description
        QPointer<QLabel> label;
    };
    std::vector<Pane> m_panes;
};

#endif
