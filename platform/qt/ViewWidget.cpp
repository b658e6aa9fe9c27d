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
    if (m_frozen.isNull()) m_frozen = grab();
}

void ViewWidget::Thaw() {
    m_frozen = QPixmap();
    update();
}

void ViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_frozen.isNull()) {
        painter.drawPixmap(0, 0, m_frozen);
        return;
    }
    RunGuarded([&] {
        QtDC dc(painter);
        m_view.OnDraw(&dc);
    });
}
