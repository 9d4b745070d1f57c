#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <memory>

#include "platform/EditorStyle.h"

namespace {

// Dialog buttons carry no icons, whatever the platform's theme would give.
TEST(EditorStyle, DialogButtonsHaveNoIcons)
{
    CEditorStyle style;
    EXPECT_EQ(style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    QMessageBox box(QMessageBox::Warning, "Fabrino", "Text", QMessageBox::Ok | QMessageBox::Cancel);
    box.setStyle(&style);
    for (QAbstractButton* button : box.buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
}

// The tool bars' overflow icons are read only when drawn, and then look as the
// platform's style draws them.
TEST(EditorStyle, OverflowIconsLookAsThePlatformDrawsThem)
{
    CEditorStyle style;
    QStyle* platform = style.baseStyle();
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon deferred = style.standardIcon(which);
        EXPECT_FALSE(deferred.isNull());
        for (int size : {10, 16, 32}) {
            const QImage expected = platform->standardIcon(which).pixmap(size).toImage();
            EXPECT_EQ(deferred.pixmap(size).toImage(), expected) << which << " at " << size;
        }
    }
    EXPECT_EQ(style.standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage(),
              platform->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage());
}

// Fusion's title bar icons are made once and each stays the picture of its
// own button.
TEST(EditorStyle, FusionsTitleBarIconsAreMadeOnceAndStayTheirOwn)
{
    CEditorStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QStyle::StandardPixmap which :
         {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarCloseButton,
          QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarShadeButton, QStyle::SP_TitleBarUnshadeButton}) {
        const QIcon first = style.standardIcon(which);
        EXPECT_EQ(style.standardIcon(which).cacheKey(), first.cacheKey()) << which;
        for (int size : {16, 32})
            EXPECT_EQ(first.pixmap(size).toImage(), fusion->standardIcon(which).pixmap(size).toImage())
                << which << " at " << size;
    }
    EXPECT_NE(style.standardIcon(QStyle::SP_DialogOkButton).cacheKey(),
              style.standardIcon(QStyle::SP_DialogOkButton).cacheKey())
        << "other icons are the style's own at every call";
}

}  // namespace
