#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, but without the theme icons
// on dialog buttons (looking them up in the icon theme costs more than a whole
// message box) and with the tool bars' overflow icons read only when an
// overflow button is drawn (asking for them loads every image format plugin).
class CEditorStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
