#pragma once

#include <QList>
#include <QWidget>

class CRibbonPanel;

// The page of one ribbon category: its panels from left to right. When the
// page is narrower than its panels at full size, panels change to the small
// form one by one from the right, and then collapse, until they fit.
class CRibbonCategoryPage : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonCategoryPage(QWidget* parent = nullptr);

    void AddPanel(CRibbonPanel* panel);
    const QList<CRibbonPanel*>& Panels() const { return m_panels; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    QList<CRibbonPanel*> m_panels;
};
