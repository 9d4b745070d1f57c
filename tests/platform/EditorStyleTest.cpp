#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

}  // namespace
