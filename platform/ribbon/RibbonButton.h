#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QStringList>

#include <optional>

class QMenu;

// A ribbon button, painted in the ribbon's own look. Large: a 32-pixel icon
// over a label of up to two lines. Small: a 16-pixel icon with the label
// beside it. Icon only: the quick access toolbar's form. With a drop-down
// menu the button is split: the icon part (large) or the label part (small)
// runs the button's command, the rest opens the menu.
class CRibbonButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Form { Large, Small, IconOnly };

    CRibbonButton(const QString& label, const QIcon& icon, QWidget* parent = nullptr);

    const QString& Label() const { return m_strText; }

    void SetForm(Form form);
    Form GetForm() const { return m_form; }
    // Height of a large button; the panel gives all of them the same.
    void SetLargeHeight(int height);

    void SetMenu(QMenu* menu);
    // The drop-down arrow on a button without a menu (a collapsed panel's).
    void SetDropDownArrow(bool arrow);
    QMenu* Menu() const { return m_pMenu; }
    void ShowMenu();
    // The part that opens the menu (empty without a menu).
    QRect MenuRect() const;

    // The label split into the lines of a large button.
    QStringList LargeLines() const;
    // The label on one line, as a small button shows it.
    QString SmallText() const;

    QSize SizeFor(Form form) const;
    QSize sizeHint() const override { return SizeFor(m_form); }
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The menu is about to open (so its commands can be brought up to date).
    void MenuAboutToShow();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // What the label measures in the button's font. Shaping text is the
    // costliest part of a layout pass, and the ribbon asks every button for
    // its size many times while the window is laid out.
    struct TextMetrics {
        QStringList largeLines;
        QList<int> largeLineWidths;
        QString smallText;
        int smallWidth = 0;
    };
    const TextMetrics& Metrics() const;

    QRect IconRect() const;
    void PaintBackground(QPainter& painter, const QRect& rect, bool hovered) const;
    void PaintArrow(QPainter& painter, const QPoint& centre) const;
    int IconExtent() const;
    bool HasArrow() const { return m_pMenu || m_bDropDownArrow; }

    Form m_form = Form::Large;
    int m_nLargeHeight = 68;
    QString m_strText;
    QMenu* m_pMenu = nullptr;
    bool m_bMenuOpen = false;
    bool m_bDropDownArrow = false;
    bool m_bHoverMenuPart = false;
    mutable std::optional<TextMetrics> m_metrics;   // reset when the font changes
};
