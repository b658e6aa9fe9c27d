/*
 * Turns a dialog template into live Qt widgets and serves as the control access of the CDialog it
 * shows. The constructor measures the font, derives the base units from it, then creates and
 * places the controls and links their tab order. Afterwards the dialog reads and writes the
 * controls by id through the text and selection methods, which find them in m_controls. A press of
 * OK reaches accept, which lets the dialog's OnOK decide whether the window closes.
 */
#include "TemplateDialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "Guarded.h"
#include "QtResources.h"
#include "resource.h"

namespace {

// The system's icon size, in pixels.
constexpr int kIconSide = 32;

// The template names a Windows face; the nearest sans-serif face installed stands in for it.
QFont DialogFont(const DialogTemplate& dialogTemplate) {
    QFont font(QString::fromUtf8(dialogTemplate.fontFace));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialogTemplate.fontPoints);
    return font;
}

// Dialog base units as Windows derives them: the average width of the 52 letters, rounded,
// and the height of the font.
int AverageCharWidth(const QFontMetrics& metrics) {
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after adding one rounds to the nearest pixel. A width of 390 gives 15, then 16 / 2 =
    // 8 for a true average of 7.5; a width of 364 gives 14, then 15 / 2 = 7.
    return (width / 26 + 1) / 2;
}

// Adding half the divisor rounds to the nearest pixel instead of down. For 50 units across with a
// base unit of 7, (350 + 2) / 4 = 88, where the exact value is 87.5.
int Scale(int units, int baseUnit, int divisor) {
    return (units * baseUnit + divisor / 2) / divisor;
}

}  // namespace

TemplateDialog::TemplateDialog(CDialog& dialog, const DialogTemplate& dialogTemplate,
                               QWidget* parent)
    : QDialog(parent), m_dialog(dialog) {
    setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    setFont(DialogFont(dialogTemplate));
    // The font must be set before it is measured, and both base units before the first conversion:
    // while they are 0, every distance converts to 0 pixels.
    const QFontMetrics metrics(font());
    m_baseUnitX = AverageCharWidth(metrics);
    m_baseUnitY = metrics.height();
    setFixedSize(UnitsToPixelsX(dialogTemplate.cx), UnitsToPixelsY(dialogTemplate.cy));

    QWidget* previousInTabOrder = nullptr;
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control);
        // A control that takes no focus stays out of both the tab chain and m_controls, so it
        // cannot be found by its id later.
        if (!TakesFocus(control.kind)) {
            widget->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        m_controls[control.id] = widget;
        // Each control is linked to the one before it, which makes the tab order that of the
        // template.
        if (previousInTabOrder != nullptr) setTabOrder(previousInTabOrder, widget);
        previousInTabOrder = widget;
    }
    // As on Windows, the first control of the tab order has the focus when the dialog opens.
    for (const DialogControl& control : dialogTemplate.controls) {
        if (TakesFocus(control.kind)) {
            m_controls[control.id]->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

int TemplateDialog::UnitsToPixelsX(int units) const {
    return Scale(units, m_baseUnitX, 4);
}

int TemplateDialog::UnitsToPixelsY(int units) const {
    return Scale(units, m_baseUnitY, 8);
}

QWidget* TemplateDialog::CreateControl(const DialogControl& control) {
    const QString text = QString::fromUtf8(control.text);
    const QRect area(UnitsToPixelsX(control.x), UnitsToPixelsY(control.y),
                     UnitsToPixelsX(control.cx), UnitsToPixelsY(control.cy));
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::DefPushButton:
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, this);
            button->setDefault(control.kind == ControlKind::DefPushButton);
            // The click arrives at the override of accept below, since the slot is virtual. Cancel
            // goes straight to reject and never calls OnOK.
            if (control.id == IDOK) connect(button, &QPushButton::clicked, this, &QDialog::accept);
            if (control.id == IDCANCEL) {
                connect(button, &QPushButton::clicked, this, &QDialog::reject);
            }
            widget = button;
            break;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(text, this);
            label->setTextFormat(Qt::PlainText);
            widget = label;
            break;
        }
        case ControlKind::Edit:
            widget = new QLineEdit(this);
            break;
        case ControlKind::DropList: {
            // The template's height is the dropped-down list's; the closed box is one line high.
            auto* list = new QComboBox(this);
            list->setEditable(false);
            for (const ListItem& item : control.items) list->addItem(QString::fromUtf8(item.text));
            widget = list;
            widget->setGeometry(area.x(), area.y(), area.width(), list->sizeHint().height());
            // Returns early, because the shared setGeometry below would stretch the closed box to
            // the template's height.
            return widget;
        }
        case ControlKind::Icon: {
            // As a native icon control does, the label shows the icon's standard-size image
            // unscaled and takes its size, whatever the template's.
            auto* label = new QLabel(this);
            label->setPixmap(LoadIconImage(control.iconId, kIconSide));
            label->setGeometry(area.x(), area.y(), kIconSide, kIconSide);
            return label;
        }
    }
    widget->setGeometry(area);
    return widget;
}

QWidget* TemplateDialog::Control(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

std::string TemplateDialog::GetWindowText(int id) const {
    // An unknown id gives null, which every qobject_cast passes on as null, so the result is an
    // empty string.
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(control)) return button->text().toStdString();
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText().toStdString();
    return {};
}

// Edit fields and buttons take the text. A list is set through SetCurSel instead, and for it or an
// unknown id nothing happens here.
void TemplateDialog::SetWindowText(int id, const std::string& text) {
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::fromStdString(text));
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->setText(QString::fromStdString(text));
    }
}

int TemplateDialog::GetCurSel(int id) const {
    auto* list = qobject_cast<QComboBox*>(Control(id));
    // -1 stands both for a list with nothing selected and for an id that is no list.
    return list != nullptr ? list->currentIndex() : -1;
}

void TemplateDialog::SetCurSel(int id, int index) {
    // An index outside the list leaves nothing selected, as the list control does.
    if (auto* list = qobject_cast<QComboBox*>(Control(id))) {
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
}

void TemplateDialog::Refuse(int id, const std::string& message) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), QString::fromStdString(message),
                    QMessageBox::Ok, this);
    box.exec();
    // Looked up only after the box has closed, so the message is shown even for an id without a
    // control, and the focus is set once the dialog is active again.
    QWidget* control = Control(id);
    if (control == nullptr) return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

void TemplateDialog::accept() {
    // Stays false unless OnOK returns true, so a call that ends in an exception does not accept
    // the dialog.
    bool confirmed = false;
    RunGuarded([&] { confirmed = m_dialog.OnOK(); });
    // The base class is named because a plain accept() would call this method again.
    if (confirmed) QDialog::accept();
}
