#include "PaneToolBar.h"

#include <QProxyStyle>

namespace {

// The buttons lie directly on the pane, as no frame takes room around them.
class CFramelessToolBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ToolBarFrameWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

CPaneToolBar::CPaneToolBar(QWidget* parent) : QToolBar(parent)
{
    auto* frameless = new CFramelessToolBarStyle;
    frameless->setParent(this);
    setStyle(frameless);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void CPaneToolBar::paintEvent(QPaintEvent*) {}
