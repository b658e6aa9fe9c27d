#include "FirstPaintQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

FirstPaintQuit::FirstPaintQuit() {
    QCoreApplication::instance()->installEventFilter(this);
}

FirstPaintQuit::~FirstPaintQuit() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstPaintQuit::eventFilter(QObject* watched, QEvent* event) {
    if (!m_painted && event->type() == QEvent::Paint) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && qobject_cast<QMainWindow*>(widget->window()) != nullptr) {
            m_painted = true;
            // Queued: the paint in progress finishes first, and a paint made before the event
            // loop runs ends the loop as soon as it starts.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
