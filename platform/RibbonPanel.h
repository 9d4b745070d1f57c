#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// One panel of a ribbon page: its elements in a row, its title below them.
// Large buttons take the full height; small elements (check boxes, labels,
// combo boxes, sliders, and every button in the small form) stand in columns
// of up to three. The page switches a panel to the small form when the
// window is too narrow for all panels at full size.
class CRibbonPanel : public QWidget {
    Q_OBJECT
public:
    enum class Form { Large, Small };

    CRibbonPanel(const QString& title, const QString& keyTip, QWidget* parent = nullptr);

    const QString& Title() const { return m_strTitle; }
    const QString& KeyTip() const { return m_strKeyTip; }

    // The panel takes the element as its child. A large element (a button)
    // takes the full height in the large form; the others stand in columns.
    void AddElement(QWidget* element, bool large);
    void AddSeparator();
    QList<QWidget*> Elements() const;

    void SetForm(Form form);
    Form GetForm() const { return m_form; }
    int WidthFor(Form form) const;
    // The title's rectangle (for tests and key tips).
    QRect TitleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        QWidget* widget = nullptr;   // nullptr: a separator
        bool large = false;
    };

    int Arrange(Form form, bool apply) const;
    int ContentHeight() const;
    int TitleHeight() const;

    QString m_strTitle;
    QString m_strKeyTip;
    QList<Item> m_items;
    Form m_form = Form::Large;
    mutable QList<int> m_separatorX;
};
