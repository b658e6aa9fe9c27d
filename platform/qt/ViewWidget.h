// The window of a view: paints the view through a QtDC and repaints when the view is
// invalidated. The view's picture lies at the top left, unscaled; the rest shows the background.
#ifndef SWEEPDEMO_PLATFORM_QT_VIEWWIDGET_H
#define SWEEPDEMO_PLATFORM_QT_VIEWWIDGET_H

#include <QWidget>

class CView;

class ViewWidget : public QWidget {
public:
    explicit ViewWidget(CView& view, QWidget* parent = nullptr);
    ~ViewWidget() override;

    CView& View() const { return m_view; }
    // The size of the view's picture.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CView& m_view;
};

#endif
