#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class CRibbonButton;
class QFrame;

// One panel of a ribbon page: its elements in a row, its title below them.
// Large buttons take the full height; small elements (check boxes, labels,
// combo boxes, sliders, and every button in the small form) stand in columns
// of up to three. When the window is too narrow, the page changes panels to
// the small form, and then collapses them to one button that opens the
// panel's elements in a drop-down.
class CRibbonPanel : public QWidget {
    Q_OBJECT
public:
    enum class Form { Large, Small, Collapsed };

    CRibbonPanel(const QString& title, const QString& keyTip, const QIcon& icon, QWidget* parent = nullptr);
    ~CRibbonPanel() override;

    const QString& Title() const { return m_strTitle; }
    const QString& KeyTip() const { return m_strKeyTip; }

    // The panel takes the element. A large element (a button) takes the
    // full height in the large form; the others stand in columns.
    void AddElement(QWidget* element, bool large);
    void AddSeparator();
    QList<QWidget*> Elements() const;

    void SetForm(Form form);
    Form GetForm() const { return m_form; }
    int WidthFor(Form form) const;

    // The collapsed panel's button and its drop-down.
    CRibbonButton* CollapsedButton() const { return m_pCollapsed; }
    void ShowPopup();
    void HidePopup();
    bool IsPopupOpen() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void PopupAboutToShow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Body;

    void PlaceChildren();

    QString m_strTitle;
    QString m_strKeyTip;
    Form m_form = Form::Large;
    Body* m_pBody;
    CRibbonButton* m_pCollapsed;
    QFrame* m_pPopup = nullptr;
};
