#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <map>

// The application's style: the platform's own, but without the theme icons
// on dialog buttons (looking them up in the icon theme costs more than a whole
// message box), with the tool bars' overflow icons read only when an
// overflow button is drawn (asking for them loads every image format plugin),
// and with Fusion's title bar icons made once: its docks' layout asks for
// them again at every step to size their buttons, and each time Fusion reads
// the same built-in picture anew.
class CEditorStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    bool KeepsTitleBarIcon(StandardPixmap icon) const;

    mutable std::map<StandardPixmap, QIcon> m_titleBarIcons;
};
