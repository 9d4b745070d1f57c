#include "RibbonPanel.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <array>

#include "RibbonButton.h"
#include "RibbonStyle.h"

namespace {

constexpr int kSidePad = 4;
constexpr int kSpacing = 2;
constexpr int kSeparatorGap = 4;
constexpr int kTop = 3;

QSize SmallSize(QWidget* widget)
{
    if (auto* button = qobject_cast<CRibbonButton*>(widget))
        return button->SizeFor(CRibbonButton::Form::Small);
    return widget->sizeHint();
}

int ContentHeight(const QWidget* widget)
{
    return ribbon_style::LargeButtonHeight(widget->fontMetrics());
}

int TitleHeight(const QWidget* widget)
{
    return widget->fontMetrics().height() + 5;
}

int PanelHeight(const QWidget* widget)
{
    return kTop + ContentHeight(widget) + 2 + TitleHeight(widget);
}

}  // namespace

// The elements and the title, laid out in the large or the small form. It
// stands in the panel, or in the drop-down of a collapsed panel.
class CRibbonPanel::Body : public QWidget {
public:
    Body(const QString& title, QWidget* parent) : QWidget(parent), m_strTitle(title) {}

    struct Item {
        QWidget* widget = nullptr;   // nullptr: a separator
        bool large = false;
    };
    QList<Item> m_items;

    void SetForm(Form form)
    {
        m_form = form;
        Arrange(m_form, true);
        update();
    }
    // The layouts above ask for the widths many times in every pass (the
    // ribbon's own width is its widest page's), so each form's width is
    // worked out once, until the elements, their sizes or the font change.
    int WidthFor(Form form) const
    {
        if (form != Form::Large && form != Form::Small)
            return Arrange(form, false);
        int& width = m_widths[form == Form::Large ? 0 : 1];
        if (width < 0)
            width = Arrange(form, false);
        return width;
    }
    void ForgetWidths() { m_widths = {-1, -1}; }
    QSize sizeHint() const override { return {WidthFor(m_form), PanelHeight(this)}; }

protected:
    bool event(QEvent* event) override
    {
        // An element whose size changed asks for a new layout here.
        if (event->type() == QEvent::LayoutRequest)
            ForgetWidths();
        return QWidget::event(event);
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_nTitleWidth = -1;
            ForgetWidths();
        }
        QWidget::changeEvent(event);
    }
    // Elements may change size while the panel is hidden, and then ask no one.
    void showEvent(QShowEvent*) override { ForgetWidths(); }
    void resizeEvent(QResizeEvent*) override { Arrange(m_form, true); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(ribbon_style::PanelSeparator(palette()));
        const int bottom = kTop + ContentHeight(this);
        for (int x : m_separatorX)
            painter.drawLine(x, kTop + 3, x, bottom - 3);
        painter.drawLine(width() - 1, 4, width() - 1, height() - 5);
        painter.setPen(ribbon_style::PanelTitle(palette()));
        const QRect title(0, height() - TitleHeight(this), width() - 1, TitleHeight(this) - 3);
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignBottom, m_strTitle);
    }

private:
    // Lays the elements out from left to right in the given form and returns
    // the width; with apply, the elements are moved there.
    int Arrange(Form form, bool apply) const;

    // The title's width is asked for at every layout pass and shaping it is
    // dear, so it is measured once per font.
    int TitleWidth() const
    {
        if (m_nTitleWidth < 0)
            m_nTitleWidth = fontMetrics().horizontalAdvance(m_strTitle);
        return m_nTitleWidth;
    }

    QString m_strTitle;
    mutable int m_nTitleWidth = -1;
    mutable std::array<int, 2> m_widths{-1, -1};   // the large and the small form
    Form m_form = Form::Large;
    mutable QList<int> m_separatorX;
};

int CRibbonPanel::Body::Arrange(Form form, bool apply) const
{
    const int contentHeight = ContentHeight(this);
    const int rowHeight = ribbon_style::SmallRowHeight(fontMetrics());
    QList<QPair<QWidget*, QRect>> placed;
    QList<int> separators;
    QList<QWidget*> column;
    int x = kSidePad;

    const auto flushColumn = [&] {
        if (column.isEmpty())
            return;
        int columnWidth = 0;
        for (QWidget* widget : column)
            columnWidth = qMax(columnWidth, SmallSize(widget).width());
        // A full column starts at the top; a shorter one is centred.
        const int count = int(column.size());
        const int total = count * rowHeight + (count - 1) * ribbon_style::kRowGap;
        int y = kTop + (count == 3 ? 0 : (contentHeight - total) / 2);
        for (QWidget* widget : column) {
            const QSize size = SmallSize(widget);
            const int height = qMin(size.height(), rowHeight);
            const bool isButton = qobject_cast<CRibbonButton*>(widget) != nullptr;
            placed.append({widget, QRect(x, y + (rowHeight - height) / 2, isButton ? columnWidth : size.width(), height)});
            y += rowHeight + ribbon_style::kRowGap;
        }
        x += columnWidth + kSpacing;
        column.clear();
    };

    for (const Item& item : m_items) {
        if (!item.widget) {
            flushColumn();
            x += kSeparatorGap - kSpacing;
            separators.append(x);
            x += kSeparatorGap + 1;
            continue;
        }
        auto* button = qobject_cast<CRibbonButton*>(item.widget);
        const bool large = item.large && form == Form::Large;
        if (button && apply)
            button->SetForm(large ? CRibbonButton::Form::Large : CRibbonButton::Form::Small);
        if (large) {
            flushColumn();
            if (apply)
                button->SetLargeHeight(contentHeight);
            const int width = button->SizeFor(CRibbonButton::Form::Large).width();
            placed.append({button, QRect(x, kTop, width, contentHeight)});
            x += width + kSpacing;
            continue;
        }
        column.append(item.widget);
        if (column.size() == 3)
            flushColumn();
    }
    flushColumn();

    const int contentWidth = x - kSpacing + kSidePad;
    const int titleWidth = TitleWidth() + 2 * kSidePad + 4;
    const int width = qMax(contentWidth, titleWidth) + 1;   // + the right edge line
    if (apply) {
        const int shift = (width - 1 - contentWidth) / 2;
        for (const auto& [widget, rect] : placed)
            widget->setGeometry(rect.translated(shift, 0));
        m_separatorX.clear();
        for (int separator : separators)
            m_separatorX.append(separator + shift);
    }
    return width;
}

CRibbonPanel::CRibbonPanel(const QString& title, const QString& keyTip, const QIcon& icon, QWidget* parent)
    : QWidget(parent), m_strTitle(title), m_strKeyTip(keyTip), m_pBody(new Body(title, this)),
      m_pCollapsed(new CRibbonButton(title, icon, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pCollapsed->SetDropDownArrow(true);
    m_pCollapsed->hide();
    connect(m_pCollapsed, &QAbstractButton::clicked, this, &CRibbonPanel::ShowPopup);
}

CRibbonPanel::~CRibbonPanel() = default;

void CRibbonPanel::AddElement(QWidget* element, bool large)
{
    element->setParent(m_pBody);
    auto* button = qobject_cast<CRibbonButton*>(element);
    m_pBody->m_items.append({element, large && button});
    m_pBody->ForgetWidths();
    // A command chosen in the drop-down closes it, as a menu closes.
    if (button)
        connect(button, &QAbstractButton::clicked, this, &CRibbonPanel::HidePopup);
    updateGeometry();
}

void CRibbonPanel::AddSeparator()
{
    m_pBody->m_items.append({nullptr, false});
    m_pBody->ForgetWidths();
    updateGeometry();
}

QList<QWidget*> CRibbonPanel::Elements() const
{
    QList<QWidget*> result;
    for (const Body::Item& item : m_pBody->m_items)
        if (item.widget)
            result.append(item.widget);
    return result;
}

int CRibbonPanel::WidthFor(Form form) const
{
    if (form == Form::Collapsed)
        return m_pCollapsed->SizeFor(CRibbonButton::Form::Large).width() + 2 * kSidePad + 1;
    return m_pBody->WidthFor(form);
}

QSize CRibbonPanel::sizeHint() const
{
    return {WidthFor(m_form), PanelHeight(this)};
}

void CRibbonPanel::SetForm(Form form)
{
    if (m_form == form)
        return;
    HidePopup();
    m_form = form;
    m_pCollapsed->setVisible(form == Form::Collapsed);
    m_pBody->setVisible(form != Form::Collapsed);
    m_pBody->SetForm(form == Form::Collapsed ? Form::Large : form);
    PlaceChildren();
    updateGeometry();
    update();
}

void CRibbonPanel::PlaceChildren()
{
    if (m_pBody->parentWidget() == this)
        m_pBody->setGeometry(rect());
    m_pCollapsed->SetLargeHeight(ContentHeight(this));
    m_pCollapsed->setGeometry(kSidePad, kTop, m_pCollapsed->SizeFor(CRibbonButton::Form::Large).width(),
                              ContentHeight(this));
}

void CRibbonPanel::resizeEvent(QResizeEvent*)
{
    PlaceChildren();
}

void CRibbonPanel::paintEvent(QPaintEvent*)
{
    if (m_form != Form::Collapsed)
        return;
    QPainter painter(this);
    painter.setPen(ribbon_style::PanelSeparator(palette()));
    painter.drawLine(width() - 1, 4, width() - 1, height() - 5);
}

void CRibbonPanel::ShowPopup()
{
    if (m_form != Form::Collapsed || IsPopupOpen())
        return;
    emit PopupAboutToShow();
    if (!m_pPopup) {
        m_pPopup = new QFrame(this, Qt::Popup);
        m_pPopup->setObjectName(QStringLiteral("RibbonPanelPopup"));
        m_pPopup->installEventFilter(this);
    }
    // In the colours of the palette as it is now.
    m_pPopup->setStyleSheet(QStringLiteral("QFrame#RibbonPanelPopup { background: %1; border: 1px solid %2; }")
                                .arg(ribbon_style::PageBackground(palette()).name(), ribbon_style::Border(palette()).name()));
    m_pBody->setParent(m_pPopup);
    m_pBody->SetForm(Form::Large);
    const QSize size = m_pBody->sizeHint();
    m_pBody->setGeometry(1, 1, size.width(), size.height());
    m_pBody->show();
    m_pPopup->resize(size + QSize(2, 2));
    m_pPopup->move(mapToGlobal(QPoint(0, height())));
    m_pPopup->show();
}

void CRibbonPanel::HidePopup()
{
    if (IsPopupOpen())
        m_pPopup->hide();
}

bool CRibbonPanel::IsPopupOpen() const
{
    return m_pPopup && m_pPopup->isVisible();
}

bool CRibbonPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPopup && event->type() == QEvent::Hide) {
        // The elements come home, hidden while the panel stays collapsed.
        m_pBody->setParent(this);
        m_pBody->setVisible(m_form != Form::Collapsed);
        PlaceChildren();
        m_pCollapsed->setDown(false);
    }
    return QWidget::eventFilter(watched, event);
}
