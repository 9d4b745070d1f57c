/*
 * Compares two drawings of the same scene pixel by pixel: one painted by the view itself, the
 * other made by handing the view's OnDraw a ReferenceCanvas. SetUp fills the document with a
 * pattern, each test then changes view state, scroll, zoom or document, and the comparison helpers
 * render both sides afresh. The number and order of comparisons matter where layers are kept
 * between paints, because repeating an unchanged scene is what brings a kept layer into use. The
 * test of the numbers leaves the view out and gives both canvases the same calls directly.
 */
#include <QPainter>
#include <set>

#include "PictureFiles.h"
#include "ReferenceCanvas.h"
#include "ViewFixture.h"
#include "resources/CommandIds.h"
#include "view/CachingCanvas.h"

namespace {

// The view's canvas takes shortcuts (a cached grid layer, disc and text
// images, rectangles for one-pixel lines, skipping what lies outside); the
// user must see exactly the pixels of the plain drawing.
class CanvasEquivalence : public ViewFixture {
protected:
    // The base fixture has to be ready before points are added to its document. The last point
    // ends up at length 778, so a test that appends one has to go beyond that.
    void SetUp() override
    {
        ViewFixture::SetUp();
        // A satin-like zigzag with every kind of point, past the 497-point limit.
        for (int n = 0; n < 520; ++n) {
            // Odd points get positive widths and even ones negative, 4 to 22 in size: point 0 lies
            // at -4, point 1 at 5, point 18 at -22 and point 19 at 4.
            const int width = (n % 2 ? 1 : -1) * (4 + n % 19);
            int attribute = kNoMarker;
            if (n == 3)
                attribute = kStartMarker;
            else if (n == 40)
                attribute = kLoopMarker;
            else if (n == 300)
                attribute = kEndMarker;
            else if (n == 77)
                attribute = 5;   // not a marker the file knows
            // 3, 40 and 300 are not multiples of 7, so they are named here to get a marker and the
            // highlight bit together. 77 is a multiple, so the unknown marker is highlighted as
            // well.
            if (n % 7 == 0 || n == 3 || n == 40 || n == 300)
                attribute |= kHighlightBit;
            // Integer division makes the steps alternate between 1 and 2: lengths 0, 1, 3, 4, 6
            // and so on.
            Add(n * 3 / 2, width, attribute);
        }
        doc.m_nSpacing = -7;
    }

    // Draws with a margin around the client area and cuts the margin off afterwards, so whatever
    // crosses the edge is drawn whole first. The cut is made in device pixels, hence the ratio on
    // the rectangle: a client of 640 by 470 at ratio 2 needs an image of 1536 by 1196, from which
    // 1280 by 940 are taken at (128, 128).
    QImage Reference(qreal ratio = 1)
    {
        const QSize client = view->viewport()->size();
        const int margin = 64;
        QImage image((client + QSize(2 * margin, 2 * margin)) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage has undefined pixels; without the fill, a spot that nobody paints would
        // differ at random.
        image.fill(Qt::black);
        QPainter painter(&image);
        ReferenceCanvas canvas(painter, QPoint(margin, margin));
        view->OnDraw(canvas, client);
        painter.end();
        QImage cropped = image.copy(QRect(QPoint(margin, margin) * ratio, client * ratio));
        cropped.setDevicePixelRatio(ratio);
        return cropped;
    }

    // The view's own paint event, onto an image of a pixel format or
    // resolution that the canvas does not write itself: all through QPainter.
    QImage PaintedThroughQPainter(QImage::Format format, qreal ratio)
    {
        QImage image(view->viewport()->size() * ratio, format);
        image.setDevicePixelRatio(ratio);
        view->viewport()->render(&image);
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // Renders again on each call, so calling it repeatedly without touching the state is a test of
    // its own: later passes may use what earlier ones kept.
    void ExpectSamePixels(const std::string& scene)
    {
        ExpectSame(Render(), Reference(), scene);
    }

    // Compares whole images in one common format first, and walks the pixels only after a
    // mismatch, to give the count and the place of the first difference.
    void ExpectSame(const QImage& fast, const QImage& plain, const std::string& scene)
    {
        // The walk below uses the bounds of one image to read both, so the sizes must agree. A
        // failed ASSERT leaves only this method, and the calling test goes on.
        ASSERT_EQ(fast.size(), plain.size()) << scene;
        if (fast.convertToFormat(QImage::Format_ARGB32_Premultiplied) == plain.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            return;
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < fast.height(); ++y) {
            for (int x = 0; x < fast.width(); ++x) {
                if (fast.pixel(x, y) != plain.pixel(x, y)) {
                    // The old count is tested before it goes up, so only the topmost, then
                    // leftmost difference is remembered.
                    if (differing++ == 0)
                        first = QPoint(x, y);
                }
            }
        }
        EXPECT_EQ(differing, 0) << scene << ": first difference at (" << first.x() << ", " << first.y()
                                << "): " << (differing ? PixelName(fast, first) + " instead of " + PixelName(plain, first) : "");
    }
};

TEST_F(CanvasEquivalence, EveryZoomOfTheLadderAndOffIt)
{
    State().m_bHighlight = true;
    State().m_bSpaceLine = true;
    for (double zoom : {0.7, 0.8, 1.0, 1.4, 2.5, 3.0, 4.2, 5.0}) {
        SetZoom(zoom);
        for (int scroll : {0, 333, 1500, 4000}) {
            // The scroll bar limits a value to its range, so at a small zoom the larger values may
            // all end at the right edge.
            view->horizontalScrollBar()->setValue(scroll);
            ExpectSamePixels("zoom " + std::to_string(zoom) + " scroll " + std::to_string(scroll));
        }
    }
}

TEST_F(CanvasEquivalence, EveryModeOfTheDrawing)
{
    struct Scene {
        const char* name;
        bool moveMode, numbers, grid, highlight, spaceLine, insert, dragging;
    };
    const Scene scenes[] = {
        {"plain", false, false, false, false, false, false, false},
        {"move mode", true, true, true, false, false, false, false},
        {"numbers and highlight", false, true, true, true, false, false, false},
        {"space line", false, false, true, false, true, false, false},
        {"insert mode", false, true, true, true, true, true, false},
        {"moving a point", true, true, true, true, true, false, true},
    };
    for (double zoom : {1.0, 5.0}) {
        SetZoom(zoom);
        for (const Scene& scene : scenes) {
            // Each scene assigns all the switches, so nothing is left over from the scene before.
            State().m_bMoveMode = scene.moveMode;
            State().m_bShowNumbers = scene.numbers;
            State().m_bShowGrid = scene.grid;
            State().m_bHighlight = scene.highlight;
            State().m_bSpaceLine = scene.spaceLine;
            State().m_bInsertMode = scene.insert;
            // Position 30 lies well inside the 520 points, so a canvas or view that ignored insert
            // mode would show many points too many.
            State().m_nInsertPos = scene.insert ? 30 : 0;
            State().m_bDragging = scene.dragging;
            State().m_nDragIndex = scene.dragging ? 12 : 0;
            ExpectSamePixels(std::string(scene.name) + " at zoom " + std::to_string(zoom));
        }
    }
}

// Changes one thing after another that a kept grid depends on, without a fresh view in between: a
// layer that outlives its scroll position, size or zoom shows up as a difference.
TEST_F(CanvasEquivalence, TheKeptGridFollowsScrollResizeAndSwitches)
{
    ExpectSamePixels("first pass");
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 7);
    ExpectSamePixels("scrolled");
    view->resize(640, 470);
    // Lets pending resize events reach the view, so that both drawings use the new viewport size.
    QApplication::processEvents();
    ExpectSamePixels("resized");
    view->OnCheckGrid();
    ExpectSamePixels("grid off");
    // The second call switches the grid on again; otherwise the zoomed comparison would have no
    // grid to check.
    view->OnCheckGrid();
    view->OnViewZoomIn();
    ExpectSamePixels("zoomed in");
    view->SetDocument(nullptr);
    ExpectSamePixels("no document");
}

// The grid goes straight onto the window the first time, into the kept layer
// the second time the same grid is painted, and is copied from it after that.
TEST_F(CanvasEquivalence, TheGridDrawnStraightKeptAndCopiedLooksTheSame)
{
    for (const char* pass : {"first pass", "second pass", "third pass"})
        ExpectSamePixels(pass);
    // 790 is 12 past the last point of SetUp. The grid itself is unchanged, so only the pattern
    // over it may look different.
    Add(790, 3, kNoMarker);
    ExpectSamePixels("a point added over the kept grid");
    QScrollBar* bar = view->horizontalScrollBar();
    bar->setValue(bar->value() + 7);
    ExpectSamePixels("scrolled, first pass");
    bar->setValue(bar->value() - 7);
    ExpectSamePixels("scrolled back, first pass again");
    ExpectSamePixels("scrolled back, kept");
    ExpectSamePixels("scrolled back, copied");
}

TEST_F(CanvasEquivalence, PaintingThroughQPainterGivesTheSamePixels)
{
    State().m_bHighlight = true;
    State().m_bSpaceLine = true;
    for (double zoom : {0.7, 1.0, 5.0}) {
        SetZoom(zoom);
        // Both sides reach ExpectSame in the premultiplied format: the painted image is converted
        // after painting, the reference is drawn in it.
        ExpectSame(PaintedThroughQPainter(QImage::Format_ARGB32, 1), Reference(), "zoom " + std::to_string(zoom));
    }
}

TEST_F(CanvasEquivalence, HighDpiScreensGetThePlainDrawing)
{
    State().m_bHighlight = true;
    for (double zoom : {1.0, 2.5}) {
        SetZoom(zoom);
        // Both images have twice the viewport's width and height in device pixels, so details
        // finer than one logical pixel are compared too.
        ExpectSame(PaintedThroughQPainter(QImage::Format_ARGB32_Premultiplied, 2), Reference(2),
                   "twice the pixels at zoom " + std::to_string(zoom));
    }
}

TEST_F(CanvasEquivalence, ABackdropUnderThePatternLooksTheSame)
{
    QImage gradient(300, 200, QImage::Format_RGB32);
    // Blue changes by one step from each pixel to the next along a row or column, so a picture
    // shifted by one pixel is noticed. Pixel (200, 100) has blue 300 % 256 = 44.
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x * 255 / 300, y * 255 / 200, (x + y) % 256));
    QTemporaryDir pictures;
    // The path must be with the host before the open command runs, since the command gets its file
    // from there.
    host.picturePaths.push_back(
        picturefiles::Write(pictures.path(), "gradient.png", picturefiles::Encoded(gradient, "png")).toStdString());
    view->OnCommand(ids::ID_ILLUST_OPEN);
    State().m_bHighlight = true;
    for (double zoom : {1.0, 5.0}) {
        SetZoom(zoom);
        for (int scroll : {644, 500}) {
            view->horizontalScrollBar()->setValue(scroll);
            const std::string at = " at zoom " + std::to_string(zoom) + " scroll " + std::to_string(scroll);
            State().m_bFixIllust = false;
            ExpectSamePixels("unlocked" + at);
            State().m_bFixIllust = true;
            ExpectSamePixels("locked" + at);
            // Same state as the line before, on purpose: the repeats take the locked picture from
            // the first drawing to the kept layer and then to copying it.
            ExpectSamePixels("locked, the layer kept" + at);
            ExpectSamePixels("locked, the layer copied" + at);
            State().m_bScrollOutline = true;
            ExpectSamePixels("scrolling" + at);
            // Back to the locked state, to see that scrolling left no outdated layer behind.
            State().m_bScrollOutline = false;
            ExpectSamePixels("locked again" + at);
        }
    }
    SetZoom(1.0);
    State().m_bFixIllust = false;
    ExpectSame(PaintedThroughQPainter(QImage::Format_ARGB32, 1), Reference(), "through QPainter");
}

// Far past the limit, with a fifth of the points in view at zoom 1 and each
// number on many others: more numbers than the canvas keeps whole.
TEST_F(CanvasEquivalence, AGrownPatternPackedIntoTheView)
{
    doc.DeleteContents();
    // Four points share each length, so 6000 points reach only to 1499. Points 0 to 3 all lie at
    // length 0, with widths -3, 4, -5 and 6.
    for (int n = 0; n < 6000; ++n)
        Add(n / 4, (n % 2 ? 1 : -1) * (3 + n % 17), n % 5 == 0 ? kHighlightBit : kNoMarker);
    State().m_bHighlight = true;
    for (int scroll : {0, 333})
        for (const char* pass : {"first pass", "second pass"}) {
            view->horizontalScrollBar()->setValue(scroll);
            ExpectSamePixels(std::string(pass) + " at scroll " + std::to_string(scroll));
        }
}

// Numbers are put together from pieces of their digits; at every font size,
// every digit and every pair of neighbouring digits at every place must look
// as the text does, over a background that shows any pixel out of place.
TEST_F(CanvasEquivalence, NumbersShowEveryPairOfDigitsAtEveryPlaceAndFontSize)
{
    // Different places and pairs often give the same number; the set keeps each once.
    std::set<int> chosen;
    for (int digits = 1; digits <= 5; ++digits) {
        // The max gives one-digit numbers a single round, with place 0; longer ones get a round
        // for each pair of neighbours, four for five digits.
        for (int place = 0; place + 1 < std::max(digits, 2); ++place)
            for (int pair = 0; pair < 100; ++pair) {
                int number = 0;
                // The pair goes to place and the one after it, fixed digits fill the rest. With 4
                // digits, place 1 and pair 57 this gives 1, 5, 7, 0, so 1570.
                for (int k = 0; k < digits; ++k)
                    number = number * 10 + (k == place ? pair / 10 : k == place + 1 ? pair % 10 : (3 * k + 1) % 10);
                // Pair 07 at the front of three digits gives 077, which is 77 and too short, so it
                // is dropped. A single 0 has the right length and stays.
                if (QString::number(number).size() == digits)   // no leading zero
                    chosen.insert(number);
            }
    }
    const std::vector<int> numbers(chosen.begin(), chosen.end());
    constexpr int kBatch = 60;   // numbers per image: 6 across, 10 down
    const QSize size(640, 480);
    // Takes the canvas by its base type, so both canvases get exactly the same calls. It also
    // paints the whole background, as the images start out undefined.
    auto draw = [&](ViewCanvas& canvas, size_t first, const CanvasFont& font) {
        canvas.Fill(QRect(QPoint(0, 0), size), 0xff000000);
        for (int y = 0; y < size.height(); y += 3)
            canvas.Fill(QRect(0, y, size.width(), 1), 0xff30a030);
        for (size_t i = first; i < std::min(first + kBatch, numbers.size()); ++i) {
            const int at = static_cast<int>(i - first);
            // Entry 13 of a batch stands in column 1 and row 2, at (110, 100).
            canvas.Number(QPoint(4 + at % 6 * size.width() / 6, 4 + at / 6 * size.height() / 10), numbers[i], font);
        }
    };
    for (int cell = 9; cell <= 48; ++cell) {
        const CanvasFont font{cell, false, 0xff4040ff};
        // One canvas serves all batches of a font size, so later batches are drawn with the pieces
        // kept from earlier ones.
        CachingCanvas caching;
        for (size_t first = 0; first < numbers.size(); first += kBatch) {
            QImage plain(size, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&plain);
            ReferenceCanvas reference(painter, QPoint(0, 0));
            draw(reference, first, font);
            painter.end();
            QImage fast(size, QImage::Format_ARGB32_Premultiplied);
            QPainter fastPainter(&fast);
            caching.Begin(fastPainter, size);
            draw(caching, first, font);
            // The canvas is ended while its painter is still active, and both are done before the
            // image is compared.
            caching.End();
            fastPainter.end();
            ExpectSame(fast, plain, "numbers from " + std::to_string(numbers[first]) + " at " + std::to_string(cell) + " pixels");
            // Stops at the first failing batch; the remaining sizes would mostly repeat the same
            // message.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(CanvasEquivalence, EmptyPatternShowsTheGridOnly)
{
    doc.DeleteContents();
    ExpectSamePixels("empty pattern");
}

}  // namespace
