// The window of a view: paints the view through a QtDC and repaints when the view is
// invalidated. The view's picture lies at the top left, unscaled; the rest shows the background.
// While frozen, it repaints the picture it showed when it froze instead: the document may be
// half-way through a measurement then.
#ifndef SWEEPDEMO_PLATFORM_QT_VIEWWIDGET_H
#define SWEEPDEMO_PLATFORM_QT_VIEWWIDGET_H

#include <QPixmap>
#include <QWidget>

class CView;
class QPainter;

class ViewWidget : public QWidget {
public:
    explicit ViewWidget(CView& view, QWidget* parent = nullptr);
    ~ViewWidget() override;

    CView& View() const { return m_view; }
    // The size of the view's picture: its drawing's extent.
    QSize sizeHint() const override;

    // Keeps the picture of the view as it stands; no-op when already frozen.
    void Freeze();
    // Paints from the view again; the document's views are invalidated and thawed by every
    // update of the document, and the frame thaws them at the end of each command.
    void Thaw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Paint(QPainter& painter);

    CView& m_view;
    QPixmap m_frozen;
};

#endif
