#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "SheetFixture.h"

namespace {

// A printable area of 200 x 287 mm at 254 dots per inch: one pixel per sheet
// unit, so sheet (x, y) is pixel (x, -y). O = -123, T = -243.
constexpr int T = -243;

class SheetPixelsTest : public SheetFixture {
protected:
    QImage Render(int page)
    {
        QImage image(2000, 2870, QImage::Format_RGB32);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        image.fill(Qt::white);
        QPainter painter(&image);
        sheet.Prepare(doc);
        sheet.PrintPage(painter, doc, page);
        return image;
    }
    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, -y) & 0xffffff; }
};

TEST_F(SheetPixelsTest, GridStartSquareAndLastPoint)
{
    Add(0, 0, kStartMarker);
    Add(30, -10);
    Add(60, 0);
    const QImage page = Render(1);
    EXPECT_EQ(At(page, 610, T - 1260), 0x000000u);    // the centre line
    EXPECT_EQ(At(page, 630, T - 1260), 0xc0c0c0u);    // one width step right of it
    EXPECT_EQ(At(page, 300, T - 100), 0x000000u);     // the black line of 1 mm
    EXPECT_EQ(At(page, 300, T - 116), 0xc0c0c0u);     // 7 steps: trunc(7 x 500 / 30) below T
    EXPECT_EQ(At(page, 610, T), 0xffff00u);           // inside the Start square
    EXPECT_EQ(At(page, 602, T + 4), 0x008000u);       // its dark green edge
    EXPECT_EQ(At(page, 610, T - 1000), 0xff0000u);    // the last point, red
    EXPECT_EQ(At(page, 620, T - 1000), 0xffffffu);    // the white margin around it
    EXPECT_EQ(At(page, 405, T - 500 - 1), 0x0000ffu); // the wide segment between, half way
}

TEST_F(SheetPixelsTest, MasksHideTheGridAboveTheBand)
{
    Add(0, 0);
    Add(300, 0);
    const QImage page = Render(2);
    EXPECT_EQ(At(page, 500, T + 33), 0xffffffu);    // length line -2, under the mask
    EXPECT_EQ(At(page, 500, T), 0x000000u);         // length line 0
    EXPECT_EQ(At(page, 95, T - 300), 0xffffffu);    // left of the band: nothing
    EXPECT_EQ(At(page, 97, -123 - 220), 0x808080u); // the grey tick at the band's top
}

}  // namespace
