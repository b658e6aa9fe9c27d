#include "ViewWidget.h"

#include <QPainter>

#include "Guarded.h"
#include "QtDC.h"
#include "View.h"

namespace {

constexpr QSize kPictureSize(640, 480);

}  // namespace

ViewWidget::ViewWidget(CView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    m_view.SetInvalidateHandler([this] { update(); });
}

ViewWidget::~ViewWidget() {
    m_view.SetInvalidateHandler({});
}

QSize ViewWidget::sizeHint() const {
    return kPictureSize;
}

void ViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    RunGuarded([&] {
        QtDC dc(painter);
        m_view.OnDraw(&dc);
    });
}
