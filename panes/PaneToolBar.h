#pragma once

#include <QToolBar>

// A pane's tool bar: the pane's own background, with no frame and no panel
// of the style's, in any style. Drawn so rather than by a style sheet, which
// would bring Qt's style sheet machinery into every start for one tool bar.
class CPaneToolBar : public QToolBar {
public:
    explicit CPaneToolBar(QWidget* parent = nullptr);

protected:
    // Nothing of its own: the background fill is the whole look.
    void paintEvent(QPaintEvent* event) override;
};
