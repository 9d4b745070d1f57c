#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QTabBar>

// The ribbon's row of category tabs, drawn in the ribbon's look: a tab is
// its label on the tab row, the hovered one on the hover fill, and the
// selected one a box of the page's colour that opens into the page below.
// Drawn here rather than by a style sheet, which would bring Qt's style sheet
// machinery into every start just to colour the tabs.
class CRibbonTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit CRibbonTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize LabelSize(const QString& text) const;
    void PaintTab(QPainter& painter, int index) const;

    // A layout of the row asks for every tab's size several times, and each
    // measure lays the label out anew: each label is measured once per font.
    mutable QHash<QString, QSize> m_labelSizes;
};
