/*
 * Drives a ribbon from the keyboard through lettered badges drawn over its elements. An
 * application-wide event filter picks out the events of the watched windows, lets Alt show or hide
 * the tips, and hands other keys to HandleKey, which goes back a level on Escape and passes
 * letters to Type. Two parallel stacks hold the levels and their leave callbacks, and only the top
 * level is drawn and matched. Type and LeaveLevel use that top level unchecked, so they may run
 * only while tips show. Assign keeps no state and just works out letters.
 */
#include "RibbonKeyTips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <QWidget>

#include "RibbonDescription.h"
#include "RibbonStyle.h"

namespace {

// Checks both directions: with "A" taken "AB" could never be reached, and with "AB" taken "A"
// would fire too early.
bool IsFree(const QSet<QString>& taken, const QString& tip)
{
    for (const QString& other : taken)
        if (other.startsWith(tip) || tip.startsWith(other))
            return false;
    return true;
}

// The label's letters and digits that can be typed, upper-case, in order.
QString TypeableLetters(const QString& label)
{
    QString letters;
    for (const QChar c : RibbonDisplayText(label).toUpper())
        if (((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) &&
            !letters.contains(c))
            letters += c;
    return letters;
}

// A tip for a label: a free letter of the label, two letters of it, any
// free letter, or a reserved prefix letter with a second character. Single
// letters in reserved are kept as prefixes for two-letter tips.
QString PickTip(const QSet<QString>& taken, const QString& label, const QString& reserved)
{
    const auto usable = [&](const QString& tip) {
        return IsFree(taken, tip) && !(tip.size() == 1 && reserved.contains(tip[0]));
    };
    const QString letters = TypeableLetters(label);
    for (const QChar c : letters)
        if (usable(QString(c)))
            return QString(c);
    // These pairs help when the first letter is reserved or already begins another pair. With "ZA"
    // taken, "Z" is blocked but "ZO" is free; with "Z" itself taken, every pair here fails.
    for (qsizetype i = 1; i < letters.size(); ++i) {
        const QString tip = QString(letters[0]) + letters[i];
        if (usable(tip))
            return tip;
    }
    for (char first = 'A'; first <= 'Z'; ++first)
        if (usable(QString(QLatin1Char(first))))
            return QString(QLatin1Char(first));
    // 35 second characters, the same number ReservedPrefixes counts with, so the two must change
    // together.
    const QString seconds = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
    for (const QChar first : reserved + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        for (const QChar second : seconds) {
            const QString tip = QString(first) + second;
            if (usable(tip))
                return tip;
        }
    // Empty when every combination is used up; ShowBadges draws no badge for such a target.
    return {};
}

// Prefix letters to keep free when there are more tips than single letters:
// Z, then Y and so on, as many as the two-letter tips need.
QString ReservedPrefixes(qsizetype count)
{
    QString reserved;
    // Each reserved letter gives up one single tip for 35 pairs. For 27 tips, Z alone gives 25 +
    // 35 = 60, which is enough; 61 tips need Y as well.
    while (26 - reserved.size() + reserved.size() * 35 < count && reserved.size() < 26)
        reserved += QChar(char16_t(u'Z' - reserved.size()));
    return count > 26 ? reserved : QString();
}

}  // namespace

CRibbonKeyTips::CRibbonKeyTips(QWidget* anchor, std::function<Targets()> tabRow)
    : QObject(anchor), m_pAnchor(anchor), m_tabRow(std::move(tabRow))
{
    // Installed on the application because key events go to whichever widget has the focus, not to
    // the anchor.
    qApp->installEventFilter(this);
}

CRibbonKeyTips::~CRibbonKeyTips()
{
    // The badges belong to the elements' windows, not to this object, so they would outlive it.
    ClearBadges();
}

QStringList CRibbonKeyTips::Assign(const QStringList& explicitTips, const QStringList& labels)
{
    QStringList result;
    QSet<QString> taken;
    // All explicit tips are taken before any is picked, so a later one still wins: tips {"", "C"}
    // with labels {"Copy", "Cut"} give "O" and "C".
    for (const QString& tip : explicitTips) {
        result.append(tip.toUpper());
        if (!tip.isEmpty())
            taken.insert(tip.toUpper());
    }
    const QString reserved = ReservedPrefixes(result.size());
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (!result[i].isEmpty())
            continue;
        result[i] = PickTip(taken, i < labels.size() ? labels[i] : QString(), reserved);
        taken.insert(result[i]);
    }
    return result;
}

void CRibbonKeyTips::ShowTabRow()
{
    // Drops any open levels first, so the tab row is always the bottom level.
    Hide();
    ShowLevel(m_tabRow());
}

void CRibbonKeyTips::ShowLevel(const Targets& targets, std::function<void()> onLeave)
{
    m_levels.append(targets);
    m_leaves.append(std::move(onLeave));
    m_strTyped.clear();
    ShowBadges();
}

void CRibbonKeyTips::LeaveLevel()
{
    // The level and its callback are both off the stacks before the callback runs, so it sees the
    // outer level as current.
    m_levels.removeLast();
    const std::function<void()> leave = m_leaves.takeLast();
    if (leave)
        leave();
}

// Only Escape leaves a level the way back; hiding the tips leaves the
// element that was run, with its drop-down, as it is.
void CRibbonKeyTips::Hide()
{
    ClearBadges();
    m_levels.clear();
    m_leaves.clear();
    m_strTyped.clear();
}

// The ribbon's window, and the window of the shown level's elements (a
// collapsed panel's drop-down).
bool CRibbonKeyTips::Watches(const QWidget* window) const
{
    if (window == m_pAnchor->window())
        return true;
    if (!m_levels.isEmpty())
        for (const auto& target : m_levels.last())
            if (target.widget && target.widget->window() == window)
                return true;
    return false;
}

QStringList CRibbonKeyTips::ShownTips() const
{
    QStringList tips;
    if (!m_levels.isEmpty())
        for (const auto& target : m_levels.last())
            if (target.widget && target.widget->isVisible())
                tips.append(target.tip);
    return tips;
}

QString CRibbonKeyTips::ShownTipOf(const QWidget* widget) const
{
    if (!m_levels.isEmpty())
        for (const auto& target : m_levels.last())
            if (target.widget == widget)
                return target.tip;
    return {};
}

void CRibbonKeyTips::ClearBadges()
{
    // A badge that went with its window has left a null pointer here, which delete ignores.
    qDeleteAll(m_badges);
    m_badges.clear();
}

void CRibbonKeyTips::ShowBadges()
{
    ClearBadges();
    if (m_levels.isEmpty())
        return;
    for (const auto& target : m_levels.last()) {
        if (!target.widget || !target.widget->isVisible() || target.tip.isEmpty())
            continue;
        QWidget* window = target.widget->window();
        auto* badge = new QLabel(target.tip, window);
        // Clicks go through the badge to the element under it.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = badge->font();
        font.setBold(true);
        badge->setFont(font);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 3px; padding: 0px 3px; }")
                                 .arg(ribbon_style::KeyTipText(target.widget->isEnabled()).name(),
                                      ribbon_style::KeyTipFill().name()));
        badge->adjustSize();
        // At least as wide as high, so a single narrow letter does not get a thin strip.
        badge->resize(qMax(badge->width(), badge->height()), badge->height());
        const QRect rect = target.area.isEmpty() ? target.widget->rect() : target.area;
        // In window coordinates, as the badge is the window's child. Over an icon the centre is 11
        // pixels in, or half the width of an element narrower than 22.
        const QPoint anchor = target.widget->mapTo(
            window, target.onIcon ? QPoint(rect.left() + qMin(11, rect.width() / 2), rect.center().y())
                                  : QPoint(rect.center().x(), rect.bottom()));
        QPoint topLeft(anchor.x() - badge->width() / 2, anchor.y() - (target.onIcon ? badge->height() / 2 : badge->height() / 4));
        // Keeps the badge within the window's sides; the inner qMax keeps the upper bound from
        // going negative when the window is narrower than the badge.
        topLeft.setX(qBound(0, topLeft.x(), qMax(0, window->width() - badge->width())));
        badge->move(topLeft);
        badge->raise();
        badge->show();
        m_badges.append(badge);
    }
}

void CRibbonKeyTips::Type(const QString& letter)
{
    const QString typed = m_strTyped + letter;
    // A copy, because Hide clears the levels and run may add one while target is still in use.
    const Targets targets = m_levels.last();
    bool anyStarts = false;
    for (const auto& target : targets) {
        if (!target.widget || !target.widget->isVisible())
            continue;
        if (target.tip == typed) {
            m_strTyped.clear();
            // Hidden before run, so whatever run opens starts without tips. A disabled element
            // also ends the tips here, but is not run.
            if (!target.opensLevel)
                Hide();
            if (target.run && target.widget->isEnabled())
                target.run();
            return;
        }
        anyStarts = anyStarts || target.tip.startsWith(typed);
    }
    // With only "ZA" on offer, Z is kept as typed; a following Q matches nothing and clears it,
    // and is not tried again on its own.
    m_strTyped = anyStarts ? typed : QString();
}

bool CRibbonKeyTips::HandleKey(int key, const QString& text)
{
    if (key == Qt::Key_Escape) {
        // Leaving the bottom level empties the stack, so ShowBadges then only clears and the tips
        // are off.
        LeaveLevel();
        m_strTyped.clear();
        ShowBadges();
        return true;
    }
    const QString letter = text.toUpper();
    if (letter.size() == 1 && letter[0].isLetterOrNumber())
        Type(letter);
    // Keys that mean nothing here are swallowed too, so they do not reach the focused widget while
    // tips show.
    return true;
}

bool CRibbonKeyTips::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Every event of the application passes here, so the other types are let go before any further
    // work.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride &&
        type != QEvent::MouseButtonPress && type != QEvent::WindowDeactivate && type != QEvent::Resize)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !Watches(widget->window()))
        return false;

    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate ||
        (type == QEvent::Resize && widget == m_pAnchor->window())) {
        // Alt followed by a click or a window switch is no longer Alt alone, so its release must
        // not show the tips.
        m_bAltAlone = false;
        if (IsShown())
            Hide();
        return false;
    }
    if (type == QEvent::Resize)
        return false;

    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (type == QEvent::ShortcutOverride) {
        // While the tips show, every key belongs to them.
        if (IsShown())
            keyEvent->accept();
        return false;
    }
    if (type == QEvent::KeyRelease) {
        // After Alt+H the flag is already cleared, so letting go of Alt leaves the level H opened
        // on screen.
        if (key == Qt::Key_Alt && !keyEvent->isAutoRepeat() && m_bAltAlone) {
            m_bAltAlone = false;
            if (IsShown())
                Hide();
            else
                ShowTabRow();
            return true;
        }
        return IsShown();
    }
    // Key press.
    if (key == Qt::Key_Alt) {
        // A repeat from holding Alt down must not set the flag again after another key has cleared
        // it.
        if (!keyEvent->isAutoRepeat())
            m_bAltAlone = true;
        return IsShown();
    }
    // Read before the flag is cleared on the next line.
    const bool altHeld = m_bAltAlone || (keyEvent->modifiers() & Qt::AltModifier);
    m_bAltAlone = false;
    if (!IsShown()) {
        // The key's name rather than the event's text, which Alt can change or empty. Names such
        // as "F1" are longer than one character and fall through to the window.
        const QString letter = QKeySequence(key).toString();
        if (!altHeld || (keyEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || letter.size() != 1 ||
            !letter[0].isLetterOrNumber())
            return false;
        ShowTabRow();
        return HandleKey(key, letter);
    }
    return HandleKey(key, keyEvent->text().isEmpty() ? QKeySequence(key).toString() : keyEvent->text());
}
