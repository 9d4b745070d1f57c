/*
 * Exercises the backdrop picture on its own, without a view: reading files of several formats,
 * refusing or salvaging bad ones, paling the pixels, and caching the stretched copy. The reading
 * tests encode small images in memory, write them into the fixture's temporary folder and read
 * them back through BackdropPicture::Read. The pixel tests build a BackdropPicture straight from
 * an image. Expected colours are exact except where JPEG loss or alpha blending calls for a
 * tolerance.
 */
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "PictureFiles.h"
#include "ViewFixture.h"
#include "view/BackdropPicture.h"

namespace {

using namespace picturefiles;

// A picture of two halves, left and right, in a few colours.
QImage Halves(QSize size, QRgb left, QRgb right)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? left : right);
    return image;
}

QImage Palette(QSize size, const QVector<QRgb>& colours)
{
    // In an Indexed8 image setPixel takes a table index, not a colour, so `colours` needs at least
    // two entries: 0 for the left half and 1 for the right.
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(colours);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? 0 : 1);
    return image;
}

// Compares red, green and blue one by one and ignores alpha; a single channel beyond the tolerance
// is enough to fail.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class BackdropPictureTest : public ::testing::Test {
protected:
    QString File(const QString& name, const QByteArray& bytes) { return Write(folder.path(), name, bytes); }
    // Google Test builds a fresh fixture for each test, so file names cannot clash between tests,
    // and the folder goes away with the fixture.
    QTemporaryDir folder;
    // Sound files of each format, to damage.
    const QImage halves = Halves({64, 48}, qRgb(0, 100, 255), qRgb(250, 20, 10));
    // Members are initialised in the order they are declared, so `halves` has to stay above the
    // encodings made from it.
    const QByteArray png = Encoded(halves, "png");
    const QByteArray jpeg = Encoded(halves, "jpeg");
    const QByteArray bmp = Encoded(halves, "bmp");
    // The colours 1 and 2 are raw QRgb values, both almost black. That is enough here, because
    // tests using this file check only its size and format or that it gives no picture.
    const QByteArray gif = Gif({Palette({64, 48}, {1, 2})}, {1, 2});
};

TEST_F(BackdropPictureTest, EachFormatIsToldByItsContentAndReadAsTrueColour)
{
    const QRgb left = qRgb(0, 100, 255);
    const QRgb right = qRgb(250, 20, 10);
    const QImage sample = Halves({40, 20}, left, right);
    const QImage palette = Palette({40, 20}, {left, right});
    struct Case {
        const char* name;   // deliberately the wrong extension for most
        QByteArray bytes;
        int tolerance;      // JPEG is lossy
    };
    // Names that disagree with the content make a reader that trusts the extension fail. Only the
    // JPEG gets a tolerance; the other formats have to return the exact colours.
    const std::vector<Case> cases = {
        {"photo.jpg", Encoded(sample, "png"), 0},
        {"photo.png", Encoded(sample, "jpeg", 100), 12},
        {"photo.gif", Encoded(sample, "bmp"), 0},
        {"palette.bmp", Encoded(palette, "bmp"), 0},
        {"palette.png", Encoded(palette, "png"), 0},
        {"palette.bmp.gif", Gif({palette}, {left, right}), 0},
        {"noextension", Gif({palette}, {left, right}), 0},
    };
    for (const Case& c : cases) {
        const QImage read = BackdropPicture::Read(File(c.name, c.bytes));
        ASSERT_FALSE(read.isNull()) << c.name;
        EXPECT_EQ(read.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(read.size(), QSize(40, 20)) << c.name;
        // The halves meet at x = 20, so x = 5 and x = 35 lie far enough from the edge that JPEG
        // blur there cannot disturb the result.
        EXPECT_TRUE(Near(read.pixel(5, 10), left, c.tolerance)) << c.name << ": " << ColorName(read.pixel(5, 10));
        EXPECT_TRUE(Near(read.pixel(35, 10), right, c.tolerance)) << c.name << ": " << ColorName(read.pixel(35, 10));
    }
}

TEST_F(BackdropPictureTest, AnAnimatedGifGivesItsFirstFrame)
{
    const QVector<QRgb> colours = {qRgb(10, 200, 30), qRgb(200, 10, 30)};
    QImage first = Palette({8, 8}, colours);
    // For an indexed image, fill takes a table index. The first frame is entirely index 0 and the
    // second entirely index 1, so one pixel tells which frame was read.
    first.fill(0);
    QImage second = first;
    second.fill(1);
    const QImage read = BackdropPicture::Read(File("moving.gif", Gif({first, second}, colours)));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(ColorName(read.pixel(4, 4)), ColorName(colours[0]));
}

TEST_F(BackdropPictureTest, TransparencyShowsWhite)
{
    // Fully transparent pixels have to lose their hidden colour, whether black or red. The half
    // transparent blue mixes with white: red and green become 255 * 127 / 255 = 127 and blue stays
    // 255, with 1 allowed for rounding.
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    image.setPixel(2, 0, qRgba(255, 0, 0, 0));
    image.setPixel(3, 0, qRgba(0, 0, 255, 128));
    const QImage read = BackdropPicture::Read(File("alpha.png", Encoded(image, "png")));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
    EXPECT_EQ(ColorName(read.pixel(0, 0)), "RGB(255, 255, 255)");
    EXPECT_EQ(ColorName(read.pixel(1, 0)), "RGB(255, 0, 0)");
    EXPECT_EQ(ColorName(read.pixel(2, 0)), "RGB(255, 255, 255)");
    EXPECT_TRUE(Near(read.pixel(3, 0), qRgb(127, 127, 255), 1)) << ColorName(read.pixel(3, 0));
}

// Files from mail, the web or a camera: none of them may crash, hang or take
// unbounded memory, and what cannot be read gives no picture.
TEST_F(BackdropPictureTest, FilesThatAreNotPicturesOrAreDamagedGiveNoPicture)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The list runs from files that hold no supported picture, through files cut right after their
    // headers, to headers declaring huge or negative sizes. The cuts follow the formats: 33 bytes
    // are the PNG signature and header chunk, 54 the two BMP headers. The last file is intact but
    // one pixel wider than the limit, and as a BMP it is refused rather than reduced.
    const std::vector<Case> cases = {
        {"empty.png", QByteArray()},
        {"notes.png", QByteArray("These are not the pixels you are looking for.\n")},
        {"drawing.png", QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>")},
        {"portable.bmp", QByteArray("P3\n1 1\n255\n0 0 0\n")},
        {"png-header-only.png", png.left(33)},
        {"bmp-header-only.bmp", bmp.left(54)},
        {"gif-header-only.gif", gif.left(13 + 768)},
        {"jpeg-magic-only.jpg", jpeg.left(4)},
        {"png-broken-header.png", png.left(16) + QByteArray(png.size() - 16, '\xff')},
        {"png-100000-square.png", PngDeclaring(100000, 100000)},
        {"bmp-100000-square.bmp", BmpDeclaring(100000, 100000)},
        {"bmp-negative.bmp", BmpDeclaring(-5, 8)},
        {"gif-65535-square.gif", GifDeclaring(65535, 65535)},
        {"bmp-over-the-side.bmp", Encoded(QImage(BackdropPicture::kMaxSide + 1, 2, QImage::Format_RGB32), "bmp")},
    };
    for (const Case& c : cases) {
        // The timer starts anew for each file and also covers writing it; the five seconds catch a
        // decoder that hangs or works through the declared size.
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(BackdropPicture::Read(File(c.name, c.bytes)).isNull()) << c.name;
        EXPECT_LT(timer.elapsed(), 5000) << c.name << " took too long";
    }
    EXPECT_TRUE(BackdropPicture::Read(QDir(folder.path()).filePath("gone.png")).isNull());
    EXPECT_TRUE(BackdropPicture::Read(folder.path()).isNull()) << "a folder";
}

// What a decoder salvages of a cut-off or garbled file is shown as far as it
// goes, at the size the file declares; it never reads beyond the file.
TEST_F(BackdropPictureTest, DamagedFilesGiveWhatTheirDecoderSalvagesOrNothing)
{
    // Leaves the first third intact, so the decoder gets started, then alters every seventh byte.
    // XOR with a nonzero value is sure to change the byte it hits.
    auto garbled = [](QByteArray bytes) {
        for (qsizetype i = bytes.size() / 3; i < bytes.size(); i += 7)
            bytes[i] = char(bytes[i] ^ 0x5a);
        return bytes;
    };
    // bad-offset.bmp replaces bytes 10 to 13, where a BMP stores the offset of its pixel data,
    // with a position far beyond the end of the file.
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"half.png", png.left(png.size() / 2)},
        {"half.jpg", jpeg.left(jpeg.size() / 2)},
        {"half.bmp", bmp.left(bmp.size() / 2)},
        {"half.gif", gif.left(gif.size() / 2)},
        {"garbled.png", garbled(png)},
        {"garbled.jpg", garbled(jpeg)},
        {"garbled.bmp", garbled(bmp)},
        {"garbled.gif", garbled(gif)},
        {"bad-offset.bmp", bmp.left(10) + QByteArray("\xff\xff\xff\x7f", 4) + bmp.mid(14)},
    };
    for (const auto& [name, bytes] : files) {
        const QImage read = BackdropPicture::Read(File(name, bytes));
        // No picture is an accepted outcome too. A salvaged one must have the full 64 x 48 size,
        // not just the rows that were decoded.
        if (!read.isNull()) {
            EXPECT_EQ(read.size(), QSize(64, 48)) << name;
            EXPECT_EQ(read.format(), QImage::Format_RGB32) << name;
        }
    }
}

TEST_F(BackdropPictureTest, APictureOverTheBoundsIsHalvedWhileReadingWhereTheDecoderCan)
{
    // Only the width exceeds the limit, yet both sides are halved to keep the aspect: 64 rows
    // become 32.
    const int side = BackdropPicture::kMaxSide + 2000;
    QImage wide(side, 64, QImage::Format_RGB32);
    wide.fill(qRgb(20, 140, 60));
    // These local images hide the fixture's byte arrays of the same names.
    const QImage jpeg = BackdropPicture::Read(File("panorama.jpg", Encoded(wide, "jpeg")));
    EXPECT_EQ(jpeg.size(), QSize(side / 2, 32));
    EXPECT_TRUE(Near(jpeg.pixel(100, 10), qRgb(20, 140, 60), 8)) << ColorName(jpeg.pixel(100, 10));
    const QImage png = BackdropPicture::Read(File("panorama.png", Encoded(wide, "png")));
    EXPECT_EQ(png.size(), QSize(side / 2, 32));
}

TEST(BackdropPicturePixels, PaleHalvesTheContrastTowardWhiteAndBackLosesTheLowestBit)
{
    // Across the columns red and green take each value from 0 to 255, so the loop below checks the
    // round trip for every possible channel value. Column 0 is then overwritten with a colour
    // whose results are spelled out, which is why that loop starts at 1.
    QImage pixels(256, 1, QImage::Format_RGB32);
    for (int c = 0; c < 256; ++c)
        pixels.setPixel(c, 0, qRgb(c, 255 - c, c / 2));
    pixels.setPixel(0, 0, qRgb(0, 100, 255));
    BackdropPicture picture(pixels);
    const std::uint64_t serial = picture.Serial();
    picture.MakePale();
    EXPECT_NE(picture.Serial(), serial);
    // The numbers follow v / 2 + 128: 0 gives 128, 100 gives 178 and 255 gives 255. Going back is
    // (v - 128) * 2, so 255 returns as 254 and odd values lose 1.
    EXPECT_EQ(ColorName(picture.Image().pixel(0, 0)), "RGB(128, 178, 255)");
    picture.UndoPale();
    EXPECT_EQ(ColorName(picture.Image().pixel(0, 0)), "RGB(0, 100, 254)");
    for (int c = 1; c < 256; ++c) {
        const QRgb back = picture.Image().pixel(c, 0);
        EXPECT_EQ(ColorName(back), ColorName(qRgb(c & 0xfe, (255 - c) & 0xfe, (c / 2) & 0xfe))) << c;
    }
}

TEST(BackdropPicturePixels, TheStretchedCopyIsKeptUntilItsSizeOrThePixelsChange)
{
    BackdropPicture picture(Halves({4, 2}, qRgb(0, 0, 200), qRgb(200, 0, 0)));
    const QSize client(800, 480);
    BackdropPicture::Placed placed = picture.Stretched(QRect(10, 20, 400, 200), client);
    ASSERT_TRUE(placed.image);
    EXPECT_EQ(placed.image->size(), QSize(400, 200));
    EXPECT_EQ(placed.topLeft, QPoint(10, 20));
    EXPECT_EQ(ColorName(placed.image->pixel(50, 100)), "RGB(0, 0, 200)");
    EXPECT_EQ(ColorName(placed.image->pixel(350, 100)), "RGB(200, 0, 0)");
    // QImage's cacheKey identifies the pixel data, so an equal key later means the same copy was
    // handed out and nothing was stretched again. It is saved as a number because `placed` is
    // overwritten below.
    const qint64 key = placed.image->cacheKey();

    placed = picture.Stretched(QRect(-100, 300, 400, 200), client);   // moved, partly outside
    EXPECT_EQ(placed.image->cacheKey(), key);
    EXPECT_EQ(placed.topLeft, QPoint(-100, 300));
    placed = picture.Stretched(QRect(-100, 300, 402, 200), client);
    EXPECT_NE(placed.image->cacheKey(), key);
    const qint64 wider = placed.image->cacheKey();
    picture.MakePale();
    // The rectangle is the same as before, so only the changed pixels can force a new copy; 0
    // pales to 128 and 200 to 228.
    placed = picture.Stretched(QRect(-100, 300, 402, 200), client);
    EXPECT_NE(placed.image->cacheKey(), wider);
    EXPECT_EQ(ColorName(placed.image->pixel(50, 100)), "RGB(128, 128, 228)");

    // The left edge at 900 lies beyond the 800 pixel width, so there is nothing to show and no
    // image is given.
    EXPECT_FALSE(picture.Stretched(QRect(900, 20, 400, 200), client).image) << "off the client area";
}

TEST(BackdropPicturePixels, APictureStretchedFarBeyondTheScreenIsMadeOnlyWhereItShows)
{
    BackdropPicture picture(Halves({200, 1}, qRgb(0, 0, 200), qRgb(200, 0, 0)));
    const QSize client(800, 480);
    // A full copy of 40000 x 20000 pixels at 4 bytes each would take 3.2 GB. Each source pixel is
    // 200 client pixels wide, and the halves meet at -19700 + 20000 = 300, so x = 10 shows the
    // left colour and x = 790 the right one.
    const BackdropPicture::Placed placed = picture.Stretched(QRect(-19700, -5000, 40000, 20000), client);
    ASSERT_TRUE(placed.image);
    EXPECT_EQ(placed.image->size(), client);
    EXPECT_EQ(placed.topLeft, QPoint(0, 0));
    EXPECT_EQ(ColorName(placed.image->pixel(10, 10)), "RGB(0, 0, 200)");   // the middle is at 300
    EXPECT_EQ(ColorName(placed.image->pixel(790, 10)), "RGB(200, 0, 0)");
}

}  // namespace
