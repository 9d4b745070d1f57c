/*
 * Overrides two answers of the style it wraps and passes the rest on. An overflow button's icon
 * goes out as an engine that holds only the style and the icon's id; its first paint or size query
 * fetches the real icon, which it then keeps. Title bar icons are fetched at once and, under
 * Fusion, served from a map afterwards.
 */
#include "EditorStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// A standard icon of a style, asked of the style when it is first needed.
class CDeferredStandardIcon final : public QIconEngine {
public:
    CDeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which) : m_pStyle(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new CDeferredStandardIcon(*this); }

private:
    const QIcon& Icon()
    {
        // Set before the style is asked, so an empty result, or a style already gone, is final
        // too: the icon then stays empty.
        if (!m_bAsked) {
            m_bAsked = true;
            if (m_pStyle)
                m_icon = m_pStyle->standardIcon(m_which);
        }
        return m_icon;
    }

    // An icon may outlive the style it came from; the pointer turns null then.
    QPointer<QStyle> m_pStyle;
    QStyle::StandardPixmap m_which;
    bool m_bAsked = false;
    QIcon m_icon;
};

}  // namespace

int CEditorStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon CEditorStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The engine gets the base style, not this one: asked here again, this method would return
    // another deferred icon, without end.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new CDeferredStandardIcon(baseStyle(), icon));
    if (!KeepsTitleBarIcon(icon))
        return QProxyStyle::standardIcon(icon, option, widget);
    // The first caller's option and widget decide the icon that later callers get.
    auto kept = m_titleBarIcons.find(icon);
    if (kept == m_titleBarIcons.end())
        kept = m_titleBarIcons.emplace(icon, QProxyStyle::standardIcon(icon, option, widget)).first;
    return kept->second;
}

// Fusion draws its title bar buttons from fixed pictures, whatever the widget,
// palette or theme; other styles may not, so theirs are asked for every time.
bool CEditorStyle::KeepsTitleBarIcon(StandardPixmap icon) const
{
    switch (icon) {
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_TitleBarShadeButton:
    case SP_TitleBarUnshadeButton:
        // Checked at every call, so icons kept from Fusion are not served once the base style is
        // another.
        return baseStyle()->name() == QLatin1String("fusion");
    default:
        return false;
    }
}
