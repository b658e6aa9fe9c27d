#include "ViewWidget.h"

#include <QPainter>

#include "Guarded.h"
#include "QtDC.h"
#include "View.h"

namespace {

// The 640 x 480 picture and the frame box, whose right and bottom edges lie on x = 640 and
// y = 480, just beyond the picture's white fill: the window opens showing both whole.
constexpr QSize kPictureSize(641, 481);

}  // namespace

ViewWidget::ViewWidget(CView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    m_view.SetInvalidateHandler([this] { Thaw(); });
}

ViewWidget::~ViewWidget() {
    m_view.SetInvalidateHandler({});
}

QSize ViewWidget::sizeHint() const {
    return kPictureSize;
}

void ViewWidget::Freeze() {
    if (!m_frozen.isNull()) return;
    // The whole picture, however small the window is now: it may grow while frozen.
    const QSize size = this->size().expandedTo(kPictureSize);
    const qreal ratio = devicePixelRatioF();
    m_frozen = QPixmap((QSizeF(size) * ratio).toSize());
    m_frozen.setDevicePixelRatio(ratio);
    m_frozen.fill(palette().color(backgroundRole()));
    QPainter painter(&m_frozen);
    Paint(painter);
}

void ViewWidget::Thaw() {
    m_frozen = QPixmap();
    update();
}

void ViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_frozen.isNull()) {
        Paint(painter);
    } else {
        painter.drawPixmap(0, 0, m_frozen);
    }
}

void ViewWidget::Paint(QPainter& painter) {
    RunGuarded([&] {
        QtDC dc(painter);
        m_view.OnDraw(&dc);
    });
}
