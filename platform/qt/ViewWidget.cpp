/*
 * Each picture goes through Paint, either straight to the window or into a pixmap that later paint
 * events copy. A null m_frozen is the only mark of the unfrozen state.
 */
#include "ViewWidget.h"

#include <QPainter>

#include "Guarded.h"
#include "QtDC.h"
#include "View.h"

ViewWidget::ViewWidget(CView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    m_view.SetInvalidateHandler([this] { Thaw(); });
}

ViewWidget::~ViewWidget() {
    // The handler holds this widget's address, so the view must drop it before the widget is gone.
    m_view.SetInvalidateHandler({});
}

QSize ViewWidget::sizeHint() const {
    const CView::Extent extent = m_view.DrawingExtent();
    return QSize(extent.width, extent.height);
}

void ViewWidget::Freeze() {
    if (!m_frozen.isNull()) return;
    // The whole picture, however small the window is now: it may grow while frozen.
    const QSize size = this->size().expandedTo(sizeHint());
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: 400 by 300 at ratio 1.5 gives 600 by 450. Setting the ratio before
    // painting keeps the painter in logical coordinates.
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
