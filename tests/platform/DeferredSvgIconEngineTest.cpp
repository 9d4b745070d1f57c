/*
 * Compares icons made by DeferredSvgIconEngine::Icon with other drawings of the same SVG file and
 * expects the same pixels and sizes. The references are a plain QIcon on the same path, a copy of
 * a resource drawing in a temporary folder, and a picture made directly with QSvgRenderer. The
 * fixture writes two good drawings and a malformed one before each test. Images are compared
 * exactly, so a difference in a single pixel fails. The resource tests need the icons under
 * :/fabrino built into the test program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "platform/DeferredSvgIconEngine.h"

namespace {

// A round icon with a gradient and a stroke (antialiased edges show any
// difference in size or placement), a wide one and a file that is no
// picture at all.
constexpr char kRound[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#2f6db5\"/>"
    "<stop offset=\"1\" stop-color=\"#e0a030\"/></linearGradient></defs>"
    "<circle cx=\"16\" cy=\"16\" r=\"13\" fill=\"url(#g)\" stroke=\"#23477a\" stroke-width=\"2\"/></svg>";
// At 40 by 24 this drawing never fills a square request, so it shows errors in keeping the
// proportions or in alignment that the square one would hide.
constexpr char kWide[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"24\" viewBox=\"0 0 40 24\">"
    "<rect x=\"3\" y=\"3\" width=\"34\" height=\"18\" rx=\"4\" fill=\"#c03030\" stroke=\"#000\"/></svg>";

// GoogleTest makes a new fixture for each test, so each has its own folder, which QTemporaryDir
// deletes with the fixture.
class DeferredSvgIconEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Write("round.svg", kRound);
        Write("wide.svg", kWide);
        // An opening tag that never ends is not well-formed XML: the file exists but cannot be
        // parsed, unlike missing.svg, which is never written.
        Write("broken.svg", "<svg this is not");
    }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The QFile closes
    // when it goes out of scope, so the text is on disk before a test reads it.
    void Write(const char* name, const char* text) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir folder;
};

// The icon drawn on a white image, of one or two device pixels per pixel.
QImage Painted(const QIcon& icon, const QRect& rect, Qt::Alignment alignment, QIcon::Mode mode, QIcon::State state,
               int ratio)
{
    // The 48 by 40 area holds every rectangle the tests pass, so nothing is clipped. At ratio 2
    // the image has 96 by 80 pixels, while the painter still works in 48 by 40 units.
    QImage image(48 * ratio, 40 * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, rect, alignment, mode, state);
    painter.end();
    return image;
}

TEST_F(DeferredSvgIconEngineTest, DrawsAndMeasuresAsTheIconReadAtOnce)
{
    const QRect rects[] = {{0, 0, 32, 32}, {3, 5, 16, 16}, {1, 2, 40, 20}, {0, 0, 20, 36}, {7, 7, 25, 25}};
    const Qt::Alignment alignments[] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom};
    const QSize sizes[] = {{32, 32}, {16, 16}, {24, 24}, {40, 16}, {13, 30}};
    for (const char* name : {"round.svg", "wide.svg"}) {
        // Both icons live through all modes and states of a file, so the later rounds also compare
        // icons that have already drawn at other sizes.
        const QIcon plain(Path(name));
        const QIcon deferred = DeferredSvgIconEngine::Icon(Path(name));
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                for (const QRect& rect : rects)
                    for (Qt::Alignment alignment : alignments)
                        for (int ratio : {1, 2})
                            EXPECT_TRUE(Painted(deferred, rect, alignment, mode, state, ratio) ==
                                        Painted(plain, rect, alignment, mode, state, ratio))
                                << name << " drawn in " << rect.width() << "x" << rect.height() << " mode " << mode
                                << " ratio " << ratio;
                for (const QSize& size : sizes) {
                    EXPECT_EQ(deferred.actualSize(size, mode, state), plain.actualSize(size, mode, state)) << name;
                    for (qreal ratio : {1.0, 2.0})
                        EXPECT_TRUE(deferred.pixmap(size, ratio, mode, state).toImage() ==
                                    plain.pixmap(size, ratio, mode, state).toImage())
                            << name << " at " << size.width() << "x" << size.height() << " mode " << mode << " ratio "
                            << ratio;
                }
                EXPECT_EQ(deferred.availableSizes(mode, state), plain.availableSizes(mode, state)) << name;
            }
        }
        EXPECT_FALSE(deferred.isNull()) << name;
    }
}

TEST_F(DeferredSvgIconEngineTest, FileThatIsNoPictureGivesANullIcon)
{
    for (const char* name : {"broken.svg", "missing.svg"}) {
        const QIcon deferred = DeferredSvgIconEngine::Icon(Path(name));
        // Compared with what a plain QIcon says of the same path, not with a fixed value. The
        // pixmap and the size below do have fixed answers: a null pixmap and the invalid size
        // QSize(), which is -1 by -1 and not 0 by 0.
        EXPECT_EQ(deferred.isNull(), QIcon(Path(name)).isNull()) << name;
        EXPECT_TRUE(deferred.pixmap(16, 16).isNull()) << name;
        EXPECT_EQ(deferred.actualSize(QSize(16, 16)), QSize()) << name;
    }
}

// The pictures drawn at build time are the drawings' own pixels, at every
// size and in every mode; other sizes are drawn from the file.
TEST_F(DeferredSvgIconEngineTest, PicturesDrawnAtBuildTimeAreTheDrawings)
{
    // Counts the drawings so that an empty or absent resource folder fails at the end instead of
    // passing with no comparison made.
    int icons = 0;
    for (const char* folderName : {":/fabrino/icons", ":/fabrino/bitmaps"}) {
        for (const QFileInfo& drawing : QDir(QString::fromLatin1(folderName)).entryInfoList({"*.svg"}, QDir::Files)) {
            ++icons;
            const QString copy = folder.filePath(drawing.fileName());
            // QFile::copy does not overwrite, and a drawing of the same name may stand in both
            // resource folders. The result is ignored because usually there is nothing to remove.
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(drawing.filePath(), copy));
            const QIcon read = DeferredSvgIconEngine::Icon(drawing.filePath());
            const QIcon drawn = DeferredSvgIconEngine::Icon(copy);
            // The copy has no pictures beside it, while the resource has one folder per size next
            // to the drawing. For a size of 16, a.svg goes with 16/a.argb, which must hold 16 * 16
            // * 4 = 1024 bytes.
            EXPECT_EQ(read.availableSizes().size(), std::size(DeferredSvgIconEngine::kPrerenderedSizes));
            // Four bytes a pixel: a picture of any other length is drawn from the file instead.
            for (int size : DeferredSvgIconEngine::kPrerenderedSizes)
                EXPECT_EQ(QResource(QStringLiteral("%1/%2/%3.argb").arg(drawing.path()).arg(size).arg(drawing.completeBaseName()))
                              .uncompressedSize(),
                          qint64(size) * size * 4)
                    << drawing.filePath().toStdString() << " has no picture at " << size;
            for (int size : {16, 32, 64, 24})
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                    EXPECT_TRUE(read.pixmap(size, mode).toImage() == drawn.pixmap(size, mode).toImage())
                        << drawing.filePath().toStdString() << " at " << size << " mode " << mode;
        }
    }
    EXPECT_GT(icons, 0) << "the editor's icons were not found";
}

// What the SVG library itself draws of a file at the size that fits.
QImage Rendered(const QString& path, const QSize& size)
{
    QSvgRenderer svg(path);
    // Whole-number scaling inside the requested box: 40 by 24 asked for at 48 by 48 gives 48 by 28
    // (28.8 cut off), and at 48 by 20 gives 33 by 20.
    QImage image(svg.defaultSize().scaled(size, Qt::KeepAspectRatio), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised memory, and the drawing does not cover all of it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

// The sizes not drawn at build time are drawn from the file, by the image
// plugin, as the SVG library draws them.
TEST_F(DeferredSvgIconEngineTest, OtherSizesAreTheSvgLibrarysDrawing)
{
    QStringList paths = {Path("round.svg"), Path("wide.svg")};
    for (const QFileInfo& drawing : QDir(QStringLiteral(":/fabrino/icons")).entryInfoList({"*.svg"}, QDir::Files))
        paths.push_back(drawing.filePath());
    // The two files of the fixture are already in the list, so more than two means that resource
    // icons were found as well.
    ASSERT_GT(paths.size(), 2) << "the editor's icons were not found";
    for (const QString& path : paths) {
        const QIcon icon = DeferredSvgIconEngine::Icon(path);
        for (const QSize& size : {QSize(20, 20), QSize(48, 48), QSize(48, 20)}) {
            const QImage expected = Rendered(path, size);
            EXPECT_EQ(icon.actualSize(size), expected.size()) << path.toStdString();
            EXPECT_TRUE(icon.pixmap(size).toImage() == expected)
                << path.toStdString() << " at " << size.width() << "x" << size.height();
        }
    }
}

TEST_F(DeferredSvgIconEngineTest, CopiesDrawTheSame)
{
    QIcon deferred = DeferredSvgIconEngine::Icon(Path("round.svg"));
    // Drawn before the copy is made, so that the engine already holds something when it is cloned.
    const QImage first = deferred.pixmap(32, 32, QIcon::Disabled).toImage();
    const QIcon copy = deferred;
    // Detaching the copy clones the engine, with what it has read so far.
    deferred.detach();
    // After the detach the copy keeps the first engine and the detached icon has the clone. The
    // copy repeats a picture drawn earlier; the clone is asked for a size not drawn before.
    EXPECT_TRUE(copy.pixmap(32, 32, QIcon::Disabled).toImage() == first);
    EXPECT_TRUE(deferred.pixmap(24, 24).toImage() == QIcon(Path("round.svg")).pixmap(24, 24).toImage());
}

}  // namespace
