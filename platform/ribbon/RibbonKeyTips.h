#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QLabel;
class QWidget;

// One place a key tip can take the user: its letters, the element it stands
// under, and what typing the letters does.
struct RibbonKeyTipTarget {
    QString tip;
    QPointer<QWidget> widget;
    QRect area;                  // the part of widget it stands under; empty: all of it
    std::function<void()> run;
    // run shows the next level of key tips itself (a category's page), so
    // the tips stay on.
    bool opensLevel = false;
    // Where the badge stands: hanging below the middle of the element, or
    // over the icon at the left end of a small one (so that it does not
    // cover the element in the row below).
    bool onIcon = false;
};

// Key tips: pressing and releasing Alt alone shows a badge with the letters
// of every element of the tab row; typing them runs the element (a
// category shows the key tips of its page, Escape goes back one level).
// The badges of disabled elements show pale.
// Alt with a letter goes straight to that letter. Watches the key events of
// the window the anchor widget (the ribbon) is in.
class CRibbonKeyTips : public QObject {
    Q_OBJECT
public:
    using Targets = QList<RibbonKeyTipTarget>;

    CRibbonKeyTips(QWidget* anchor, std::function<Targets()> tabRow);
    ~CRibbonKeyTips() override;

    // Letters for elements without their own: explicit tips stay; the
    // others take a free letter of their label, then two letters, so no tip
    // is the beginning of another.
    static QStringList Assign(const QStringList& explicitTips, const QStringList& labels);

    void ShowTabRow();
    // A further level; onLeave runs when Escape leaves it, e.g. to close the
    // drop-down its elements stand in.
    void ShowLevel(const Targets& targets, std::function<void()> onLeave = {});
    void Hide();

    bool IsShown() const { return !m_levels.isEmpty(); }
    int Level() const { return int(m_levels.size()); }
    // The tips now on screen, in the order of their targets.
    QStringList ShownTips() const;
    QString ShownTipOf(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(int key, const QString& text);
    bool Watches(const QWidget* window) const;
    void LeaveLevel();
    void Type(const QString& letter);
    void ShowBadges();
    void ClearBadges();

    QWidget* m_pAnchor;
    std::function<Targets()> m_tabRow;
    QList<Targets> m_levels;
    QList<std::function<void()>> m_leaves;
    // Each badge is a child of its element's window, which may go first (a
    // collapsed panel's drop-down goes with its panel).
    QList<QPointer<QLabel>> m_badges;
    QString m_strTyped;
    bool m_bAltAlone = false;
};
