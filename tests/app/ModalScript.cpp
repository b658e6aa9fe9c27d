#include "ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <memory>

ModalScript::ModalScript() {
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

void ModalScript::Then(Step step) {
    m_steps.push_back(std::move(step));
}

void ModalScript::Poll() {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || !top->isVisible() || m_busy.count(top) != 0) return;
    if (m_steps.empty()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        m_unexpected.push_back(box != nullptr ? box->text() : top->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(top)) {
            dialog->reject();
        } else {
            top->close();
        }
        return;
    }
    // The step runs from the event queue rather than inside this timer's signal, so that the
    // timer goes on firing in the modal loops that the step opens.
    auto step = std::make_shared<Step>(std::move(m_steps.front()));
    m_steps.pop_front();
    m_busy.insert(top);
    QMetaObject::invokeMethod(
        &m_timer,
        [this, step, top] {
            (*step)(top);
            m_busy.erase(top);
        },
        Qt::QueuedConnection);
}

QString AcceptMessageBox(QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (box == nullptr) return QStringLiteral("(not a message box: %1)").arg(window->windowTitle());
    const QString text = box->text();
    box->accept();
    return text;
}

void ChooseFile(QFileDialog* dialog, const QString& path) {
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Without its name field the dialog chooses nothing, and the file the test looks for is
    // missing.
    if (name == nullptr) {
        static_cast<QDialog*>(dialog)->reject();
        return;
    }
    name->setText(file.fileName());
    static_cast<QDialog*>(dialog)->accept();
}
