/*
 * Implements a ribbon button that shows its command large (icon above a one- or two-line label),
 * small (icon beside the label) or as an icon only. The label is split and measured once in
 * Metrics() and cached until the font changes; SizeFor() and paintEvent() both read that cache, so
 * the space asked for matches what is drawn. When a menu is set, MenuRect() divides the button: a
 * left press inside it opens the menu, while the rest clicks like a plain button. The hover and
 * open-menu flags kept by the event handlers decide which part is highlighted.
 */
#include "RibbonButton.h"

#include <algorithm>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "RibbonStyle.h"

namespace {

// Both the room kept for the arrow and the width of the menu part in the small and icon-only
// forms, so sizing, hit testing and painting have to change together.
constexpr int kArrowWidth = 12;
constexpr int kPad = 4;
constexpr QChar kBreakHint = QChar(0x200B);   // zero-width space

// The ASCII test comes first because isLetterOrNumber() also accepts letters of other scripts.
bool IsWordCharacter(QChar c)
{
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
}

// "High- light": the hyphen and blank say where a large button breaks the
// word; on one line the word is whole again. Only between two ASCII letters,
// digits or underscores, and each letter joins one break at most.
QString JoinBrokenWords(const QString& text)
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        joined += text[i];
        // For "High- light" the match is at the "h": the "l" after the blank is appended directly,
        // giving "Highlight". The index then stands on that "l" and the loop steps past it, so "a-
        // b- c" becomes "ab- c".
        if (i + 3 < text.size() && IsWordCharacter(text[i]) && text[i + 1] == QLatin1Char('-') &&
            text[i + 2] == QLatin1Char(' ') && IsWordCharacter(text[i + 3])) {
            joined += text[i + 3];
            i += 3;
        }
    }
    return joined;
}

}  // namespace

CRibbonButton::CRibbonButton(const QString& label, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent), m_strText(label)
{
    // No setText: an "&" in the label would become a keyboard shortcut.
    setIcon(icon);
    // text() stays empty, so assistive tools need the name set explicitly.
    setAccessibleName(QString(label).remove(kBreakHint));
    setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint on enter and leave, which keeps the underMouse() test in paintEvent()
    // current.
    setAttribute(Qt::WA_Hover);
    m_nLargeHeight = ribbon_style::LargeButtonHeight(fontMetrics());
}

void CRibbonButton::SetForm(Form form)
{
    if (m_form == form)
        return;
    m_form = form;
    updateGeometry();
    update();
}

void CRibbonButton::SetLargeHeight(int height)
{
    if (m_nLargeHeight == height)
        return;
    m_nLargeHeight = height;
    updateGeometry();
}

void CRibbonButton::SetMenu(QMenu* menu)
{
    m_pMenu = menu;
    // Without tracking, move events arrive only while a mouse button is held, and the part under
    // the pointer could not be followed.
    setMouseTracking(menu != nullptr);
    if (menu)
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // Counterpart of ShowMenu(): the open look lasts until the menu hides, however it was
            // closed.
            m_bMenuOpen = false;
            setDown(false);
            update();
        });
    updateGeometry();
}

// The flag creates no menu part: MenuRect() depends on the menu alone, so without one the whole
// button stays clickable.
void CRibbonButton::SetDropDownArrow(bool arrow)
{
    m_bDropDownArrow = arrow;
    updateGeometry();
    update();
}

void CRibbonButton::ShowMenu()
{
    if (!m_pMenu || !isEnabled())
        return;
    // Emitted before popup() so that a receiver can still change the menu before it is laid out
    // and shown. popup() returns at once, so the open flag outlives this call.
    emit MenuAboutToShow();
    m_bMenuOpen = true;
    update();
    m_pMenu->popup(mapToGlobal(QPoint(0, height())));
}

// The returned reference points into the cache and is valid only until a font change resets it.
const CRibbonButton::TextMetrics& CRibbonButton::Metrics() const
{
    if (m_metrics)
        return *m_metrics;
    const QFontMetrics metrics = fontMetrics();
    TextMetrics measured;
    // A large button breaks its label at the blank that gives the narrowest
    // two lines. A label in a script written without blanks (Japanese) marks
    // where it may break with a zero-width space.
    const QString text = m_strText.simplified();
    const QString whole = QString(text).remove(kBreakHint);
    const int wholeWidth = metrics.horizontalAdvance(whole);
    measured.largeLines = {whole};
    measured.largeLineWidths = {wholeWidth};
    int bestWidth = wholeWidth;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' ') && text[i] != kBreakHint)
            continue;
        const QString first = text.left(i).remove(kBreakHint);
        const QString second = text.mid(i + 1).remove(kBreakHint);
        const QList<int> widths{metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)};
        const int width = qMax(widths[0], widths[1]);
        // The first break found is always taken, so a label that can break does; later ones must
        // be strictly narrower. At 6 pixels a character, "Select All Text" gives 48 for "Select" /
        // "All Text" and 60 for "Select All" / "Text", so the first stays.
        if (measured.largeLines.size() == 1 || width < bestWidth) {
            measured.largeLines = {first, second};
            measured.largeLineWidths = widths;
            bestWidth = width;
        }
    }
    measured.smallText = JoinBrokenWords(m_strText).remove(kBreakHint);
    // Most labels read on one line as they do whole: measured once.
    measured.smallWidth = measured.smallText == whole ? wholeWidth : metrics.horizontalAdvance(measured.smallText);
    return m_metrics.emplace(std::move(measured));
}

QStringList CRibbonButton::LargeLines() const
{
    return Metrics().largeLines;
}

QString CRibbonButton::SmallText() const
{
    return Metrics().smallText;
}

int CRibbonButton::IconExtent() const
{
    return m_form == Form::Large ? ribbon_style::kLargeIcon : ribbon_style::kSmallIcon;
}

QSize CRibbonButton::SizeFor(Form form) const
{
    const QFontMetrics metrics = fontMetrics();
    const int rowHeight = ribbon_style::SmallRowHeight(metrics);
    switch (form) {
    case Form::Large: {
        int textWidth = 0;
        const QList<int>& lineWidths = Metrics().largeLineWidths;
        for (qsizetype i = 0; i < lineWidths.size(); ++i) {
            int width = lineWidths[i];
            // With two lines the arrow follows the second, so only that line grows. Below a single
            // line it has a row of its own and needs no extra width.
            if (HasArrow() && i == lineWidths.size() - 1 && lineWidths.size() == 2)
                width += kArrowWidth;
            textWidth = qMax(textWidth, width);
        }
        // Lines of 30 and 40 with an arrow need 40 + 12 = 52, plus 10 of margin: 62, unless the
        // icon needs more.
        return {std::max({ribbon_style::kLargeIcon + 2 * kPad + 4, textWidth + 2 * kPad + 2, 40}), m_nLargeHeight};
    }
    case Form::Small:
        // The leading 3, icon and 4 are the offsets at which IconRect() and paintEvent() place the
        // icon and the text.
        return {3 + ribbon_style::kSmallIcon + 4 + Metrics().smallWidth + 6 + (HasArrow() ? kArrowWidth : 0),
                rowHeight};
    case Form::IconOnly:
        return {rowHeight + (HasArrow() ? kArrowWidth - 2 : 0), rowHeight};
    }
    return {};
}

QRect CRibbonButton::MenuRect() const
{
    // A null rectangle contains no point, so hitButton() then accepts the whole button.
    if (!m_pMenu)
        return {};
    if (m_form == Form::Large) {
        const int top = kPad + ribbon_style::kLargeIcon + 2;
        return QRect(0, top, width(), height() - top);
    }
    return QRect(width() - kArrowWidth, 0, kArrowWidth, height());
}

QRect CRibbonButton::IconRect() const
{
    const int extent = IconExtent();
    switch (m_form) {
    case Form::Large: return QRect((width() - extent) / 2, kPad, extent, extent);
    case Form::Small: return QRect(3, (height() - extent) / 2, extent, extent);
    case Form::IconOnly: {
        const int room = width() - (HasArrow() ? kArrowWidth - 2 : 0);
        return QRect((room - extent) / 2, (height() - extent) / 2, extent, extent);
    }
    }
    return {};
}

// The base class asks this before treating a press or release as a click, so the menu part never
// triggers the command.
bool CRibbonButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos) && !MenuRect().contains(pos);
}

void CRibbonButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && MenuRect().contains(event->position().toPoint())) {
        ShowMenu();
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void CRibbonButton::mouseMoveEvent(QMouseEvent* event)
{
    const bool overMenu = MenuRect().contains(event->position().toPoint());
    // Repaints only when the pointer crosses between the parts, not on every move.
    if (overMenu != m_bHoverMenuPart) {
        m_bHoverMenuPart = overMenu;
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CRibbonButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // The widths belong to the old font and must go before the layout asks for a new size.
        m_metrics.reset();
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

void CRibbonButton::leaveEvent(QEvent* event)
{
    m_bHoverMenuPart = false;
    QAbstractButton::leaveEvent(event);
}

void CRibbonButton::PaintBackground(QPainter& painter, const QRect& rect, bool hovered) const
{
    QColor fill;
    QColor border;
    // Being down marks whichever part is painted; an open menu marks the menu part alone. Pressed
    // wins over checked, and checked over hovered.
    const bool pressed = isDown() || (m_bMenuOpen && rect == MenuRect());
    if (pressed) {
        fill = ribbon_style::PressedFill(palette());
        border = ribbon_style::PressedBorder(palette());
    } else if (isChecked()) {
        fill = hovered ? ribbon_style::PressedFill(palette()) : ribbon_style::CheckedFill(palette());
        border = ribbon_style::PressedBorder(palette());
    } else if (hovered) {
        fill = ribbon_style::HoverFill(palette());
        border = ribbon_style::HoverBorder(palette());
    } else {
        return;
    }
    painter.setPen(border);
    painter.setBrush(fill);
    // The half-pixel inset centres the one-pixel border on whole pixels, keeping it sharp and
    // inside the rectangle.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void CRibbonButton::PaintArrow(QPainter& painter, const QPoint& centre) const
{
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 3, centre.y() - 1);
    arrow.lineTo(centre.x() + 4, centre.y() - 1);
    arrow.lineTo(centre.x() + 0.5, centre.y() + 2.5);
    arrow.closeSubpath();
    painter.fillPath(arrow, ribbon_style::Text(palette(), isEnabled()));
}

void CRibbonButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An open menu counts as hovering, since the pointer is then usually over the popup.
    const bool hovered = isEnabled() && (underMouse() || m_bMenuOpen);
    const QRect menuRect = MenuRect();
    if (menuRect.isEmpty()) {
        PaintBackground(painter, rect(), hovered);
    } else if (hovered || isDown() || isChecked()) {
        // A split button shows both parts, the one under the pointer filled.
        QRect commandRect = rect();
        // QRect edges are inclusive, hence the -1: in a small button 60 wide the menu part starts
        // at 48 and the command part ends at 47.
        if (m_form == Form::Large)
            commandRect.setBottom(menuRect.top() - 1);
        else
            commandRect.setRight(menuRect.left() - 1);
        PaintBackground(painter, commandRect, hovered && !m_bHoverMenuPart && !m_bMenuOpen);
        PaintBackground(painter, menuRect, hovered && (m_bHoverMenuPart || m_bMenuOpen));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // The checked state shows in the background only; the icon is always its Off image.
    icon().paint(&painter, IconRect(), Qt::AlignCenter, mode, QIcon::Off);

    if (m_form == Form::IconOnly) {
        if (HasArrow())
            PaintArrow(painter, QPoint(width() - kArrowWidth / 2 - 1, height() / 2));
        return;
    }
    painter.setPen(ribbon_style::Text(palette(), isEnabled()));
    const QFontMetrics metrics = fontMetrics();
    if (m_form == Form::Small) {
        const QRect textRect(3 + ribbon_style::kSmallIcon + 4, 0, width(), height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, Metrics().smallText);
        if (HasArrow())
            PaintArrow(painter, QPoint(width() - kArrowWidth / 2, height() / 2));
        return;
    }
    const QStringList& lines = Metrics().largeLines;
    int y = kPad + ribbon_style::kLargeIcon + 3;
    for (qsizetype i = 0; i < lines.size(); ++i, y += metrics.height()) {
        const bool arrowHere = HasArrow() && i == 1;
        // The arrow counts as part of its line, so text and arrow are centred together.
        const int textWidth = Metrics().largeLineWidths[i] + (arrowHere ? kArrowWidth : 0);
        const int x = (width() - textWidth) / 2;
        painter.drawText(QRect(x, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        if (arrowHere)
            PaintArrow(painter, QPoint(x + textWidth - kArrowWidth / 2, y + metrics.height() / 2));
    }
    // The loop has already moved y past the only line, so the arrow lands where a second line
    // would be.
    if (HasArrow() && lines.size() == 1)
        PaintArrow(painter, QPoint(width() / 2, y + metrics.height() / 2));
}
