/*
 * Keeps the watched labels in step with the keyboard by filtering the events of the whole
 * application. Watch, a lock key's release and activation all lead to Refresh, which asks for
 * every lock anew, so no on/off state is kept here that could drift.
 */
#include "LockIndicators.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include "KeyboardLocks.h"
#include "resource.h"

bool LockIndicators::IsLockKey(int key) {
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

LockIndicators::LockIndicators(QObject* parent) : QObject(parent) {
    if (qApp != nullptr) qApp->installEventFilter(this);
}

bool LockIndicators::Watch(unsigned indicatorId, QLabel* pane) {
    const char* lockName = indicatorId == ID_INDICATOR_CAPS   ? "Caps Lock"
                           : indicatorId == ID_INDICATOR_NUM  ? "Num Lock"
                           : indicatorId == ID_INDICATOR_SCRL ? "Scroll Lock"
                                                              : nullptr;
    if (lockName == nullptr) return false;
    m_panes.push_back({lockName, pane});
    Refresh();
    return true;
}

void LockIndicators::Refresh() {
    for (const Pane& pane : m_panes) {
        // The guarded pointer turns null once its label is destroyed, and the entry is then
        // skipped.
        if (pane.label) pane.label->setEnabled(LockIsOn(pane.lockName).value_or(false));
    }
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && IsLockKey(static_cast<QKeyEvent*>(event)->key())) {
        Refresh();
    } else if (event->type() == QEvent::ApplicationActivate) {
        // A lock may have been switched while another program had the keyboard, with no key event
        // arriving here.
        Refresh();
    }
    // The base class returns false, so the events still reach their targets.
    return QObject::eventFilter(watched, event);
}
