#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "platform/ResourceModule.h"
#include "view/ViewCursors.h"

namespace {

// A library folder whose cursor id is the image given.
void WriteCursor(const QTemporaryDir& folder, int id, const char* svg)
{
    QFile file(folder.filePath(QStringLiteral("cursors/%1.svg").arg(id)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg);
}

// What the SVG library itself makes of a cursor image: the picture drawn over
// 32 pixels, and the centre of the hot spot element's bounds on the canvas.
QImage ReferencePicture(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QPoint ReferenceHotSpot(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.elementExists(QStringLiteral("hotspot")))
        return {};
    const QPointF centre = renderer.boundsOnElement(QStringLiteral("hotspot")).center();
    const QRectF canvas = renderer.viewBoxF();
    return QPoint(static_cast<int>((centre.x() - canvas.x()) * 32 / canvas.width()),
                  static_cast<int>((centre.y() - canvas.y()) * 32 / canvas.height()));
}

struct CursorCase {
    const char* what;
    int id;              // of the editor's resources when svg is null
    const char* svg;     // written as the cursor image of a library
    QPoint hotSpot;
};

// The editor's two cursors, and images marking the hot spot in the other ways
// the cursor files may: a canvas without a viewBox, one off the origin and of
// another size, a rectangle, no mark at all.
const CursorCase kCursors[] = {
    {"the move cursor", viewcursors::kMoveCursor, nullptr, {5, 5}},
    {"the refused cursor", viewcursors::kRefusedCursor, nullptr, {2, 2}},
    {"a canvas of width and height only", 900,
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
     "<path d=\"M4 4 L60 30 L30 60 Z\" fill=\"#000\"/>"
     "<rect id=\"hotspot\" x=\"10\" y=\"20\" width=\"4\" height=\"6\" fill=\"none\"/></svg>",
     {6, 11}},
    {"a view box off the origin", 901,
     "<?xml version=\"1.0\"?>\n<!-- centred -->\n"
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"-8,-8 16 16\">"
     "<circle cx=\"0\" cy=\"0\" r=\"6\" fill=\"none\" stroke=\"#000\"/>"
     "<g><circle id=\"hotspot\" cx=\"3\" cy=\"-1.5\" r=\"0.5\" fill=\"none\" stroke=\"none\"/></g></svg>",
     {22, 13}},
    {"an image without a hot spot", 902,
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
     "<path d=\"M8 8 L8 28 L22 22 Z\" fill=\"#fff\" stroke=\"#000\"/></svg>",
     {0, 0}},
};

TEST(ViewCursorsTest, PictureAndHotSpotAreThoseOfTheImage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("cursors")));
    const ResourceModule library = ResourceModule::Library(folder.path());
    for (const CursorCase& c : kCursors) {
        SCOPED_TRACE(c.what);
        if (c.svg)
            WriteCursor(folder, c.id, c.svg);
        const QByteArray svg = library.LoadResource(ResourceType::Cursor, c.id);
        ASSERT_FALSE(svg.isEmpty());
        const QCursor cursor = viewcursors::Load(library, c.id);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot) << "the cursor points somewhere else than its image shows";
        EXPECT_EQ(cursor.hotSpot(), ReferenceHotSpot(svg));
        EXPECT_TRUE(cursor.pixmap().toImage() == ReferencePicture(svg)) << "the cursor looks other than its image";
    }
}

TEST(ViewCursorsTest, ImageThatCannotBeReadGivesTheArrow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("cursors")));
    const ResourceModule library = ResourceModule::Library(folder.path());
    WriteCursor(folder, viewcursors::kMoveCursor,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\"><circle id=\"hotspot\" cx=");
    EXPECT_EQ(viewcursors::Load(library, viewcursors::kMoveCursor).shape(), Qt::ArrowCursor)
        << "a broken image would show as an empty cursor";
}

}  // namespace
