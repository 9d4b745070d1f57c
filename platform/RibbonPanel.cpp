/*
 * Lays out a panel's elements and paints its title and lines. Arrange() does both the measuring
 * and the placing: WidthFor() and sizeHint() call it without moving anything, SetForm() and
 * resizeEvent() call it to apply the result. Sharing one calculation keeps the width promised to
 * the page equal to the width used. Painting relies on the separator positions that the last
 * applied run stored.
 */
#include "RibbonPanel.h"

#include <QPainter>

#include "RibbonButton.h"
#include "RibbonStyle.h"

namespace {

constexpr int kSidePad = 4;
constexpr int kSpacing = 2;
constexpr int kSeparatorGap = 4;
constexpr int kTop = 3;

QSize SmallSize(QWidget* widget)
{
    // Asks for the small size whatever form the button is in, so a form can be measured before it
    // is set.
    if (auto* button = qobject_cast<CRibbonButton*>(widget))
        return button->SizeFor(CRibbonButton::Form::Small);
    return widget->sizeHint();
}

}  // namespace

CRibbonPanel::CRibbonPanel(const QString& title, const QString& keyTip, QWidget* parent)
    : QWidget(parent), m_strTitle(title), m_strKeyTip(keyTip)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CRibbonPanel::AddElement(QWidget* element, bool large)
{
    element->setParent(this);
    // Only a CRibbonButton can be large, whatever the caller asks; Arrange() relies on this when
    // it uses the button pointer of a large item unchecked.
    m_items.append({element, large && qobject_cast<CRibbonButton*>(element) != nullptr});
    updateGeometry();
}

void CRibbonPanel::AddSeparator()
{
    m_items.append({nullptr, false});
    updateGeometry();
}

QList<QWidget*> CRibbonPanel::Elements() const
{
    QList<QWidget*> result;
    for (const Item& item : m_items)
        if (item.widget)
            result.append(item.widget);
    return result;
}

void CRibbonPanel::SetForm(Form form)
{
    if (m_form == form)
        return;
    m_form = form;
    Arrange(m_form, true);
    updateGeometry();
    update();
}

int CRibbonPanel::ContentHeight() const
{
    return ribbon_style::LargeButtonHeight(fontMetrics());
}

int CRibbonPanel::TitleHeight() const
{
    return fontMetrics().height() + 5;
}

QRect CRibbonPanel::TitleRect() const
{
    // One pixel narrower than the panel, leaving out the edge line at the right.
    return QRect(0, height() - TitleHeight(), width() - 1, TitleHeight());
}

int CRibbonPanel::WidthFor(Form form) const
{
    return Arrange(form, false);
}

QSize CRibbonPanel::sizeHint() const
{
    return {Arrange(m_form, false), kTop + ContentHeight() + 2 + TitleHeight()};
}

// Lays the elements out from left to right in the given form and returns the
// panel's width; with apply, the elements are moved there.
int CRibbonPanel::Arrange(Form form, bool apply) const
{
    const int contentHeight = ContentHeight();
    const int rowHeight = ribbon_style::SmallRowHeight(fontMetrics());
    // Positions are collected first because the centring shift is known only once the full width
    // is.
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
        // For two rows with contentHeight 66, rowHeight 20 and a row gap of 1, total is 41 and y
        // is 3 + 12 = 15.
        int y = kTop + (count == 3 ? 0 : (contentHeight - total) / 2);
        for (QWidget* widget : column) {
            const QSize size = SmallSize(widget);
            const int height = qMin(size.height(), rowHeight);
            const bool isButton = qobject_cast<CRibbonButton*>(widget) != nullptr;
            // Buttons are stretched to the widest element of the column; other widgets keep their
            // own width. Both are centred in their row.
            placed.append({widget, QRect(x, y + (rowHeight - height) / 2, isButton ? columnWidth : size.width(), height)});
            y += rowHeight + ribbon_style::kRowGap;
        }
        x += columnWidth + kSpacing;
        column.clear();
    };

    for (const Item& item : m_items) {
        if (!item.widget) {
            flushColumn();
            // x already contains kSpacing after the last element, so only the rest of the gap is
            // added. If that element ends at 50, x is 52, the line stands at 54 and the next
            // element starts at 59: four free pixels on either side.
            x += kSeparatorGap - kSpacing;
            separators.append(x);
            x += kSeparatorGap + 1;
            continue;
        }
        auto* button = qobject_cast<CRibbonButton*>(item.widget);
        const bool large = item.large && form == Form::Large;
        // Measuring leaves the button's form alone, so WidthFor() can be asked about a form that
        // is not shown.
        if (button && apply)
            button->SetForm(large ? CRibbonButton::Form::Large : CRibbonButton::Form::Small);
        if (large) {
            flushColumn();
            // Set before SizeFor() in both kinds of run, so that measuring and placing see the
            // button with the same height.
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

    // Takes back the spacing after the last element and adds the right padding; a panel without
    // elements comes to 4 - 2 + 4 = 6.
    const int contentWidth = x - kSpacing + kSidePad;
    const int titleWidth = fontMetrics().horizontalAdvance(m_strTitle) + 2 * kSidePad + 4;
    const int width = qMax(contentWidth, titleWidth) + 1;   // + the right edge line
    if (apply) {
        // When the title is wider than the content, the elements are centred. Content 40 and
        // titleWidth 51 give width 52 and a shift of (52 - 1 - 40) / 2 = 5.
        const int shift = (width - 1 - contentWidth) / 2;
        for (const auto& [widget, rect] : placed)
            widget->setGeometry(rect.translated(shift, 0));
        // Replaced only when applying, so a mere measurement does not disturb the lines being
        // painted. The separators shift with the elements.
        m_separatorX.clear();
        for (int separator : separators)
            m_separatorX.append(separator + shift);
    }
    return width;
}

void CRibbonPanel::resizeEvent(QResizeEvent*)
{
    // The positions come from form, font and elements; the new size itself has no part in them.
    Arrange(m_form, true);
}

void CRibbonPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ribbon_style::PanelSeparator());
    const int bottom = kTop + ContentHeight();
    for (int x : m_separatorX)
        painter.drawLine(x, kTop + 3, x, bottom - 3);
    // The edge line stands in the extra pixel that Arrange() adds to the width.
    painter.drawLine(width() - 1, 4, width() - 1, height() - 5);
    painter.setPen(ribbon_style::PanelTitle());
    painter.drawText(TitleRect().adjusted(0, 0, 0, -3), Qt::AlignHCenter | Qt::AlignBottom, m_strTitle);
}
