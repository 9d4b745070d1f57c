#pragma once

#include <QAbstractButton>

class QMenu;

// The coloured button at the left end of the tab row that opens the
// application menu.
class CRibbonApplicationButton : public QAbstractButton {
    Q_OBJECT
public:
    CRibbonApplicationButton(const QString& label, QMenu* menu, QWidget* parent = nullptr);

    QMenu* Menu() const { return m_pMenu; }
    void ShowMenu();

    QSize sizeHint() const override;

signals:
    void MenuAboutToShow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strLabel;
    QMenu* m_pMenu = nullptr;
};
