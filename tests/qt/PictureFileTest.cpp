#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "Breeder/io/WormPicture.h"
#include "tests/GeneBytes.h"
#include "Ui/PictureOptions.h"
#include "Ui/WinControl.h"
#include "Ui/qt/QtPictureFile.h"
#include "Worms/Worm.h"
#include "Worms/WormPanel.h"

namespace {

// A worm 80 pixels square whose figure is a straight line down its left side, at its clearance.
std::unique_ptr<TWorm> StraightWorm() {
    auto worm = CreateUnowned<TWorm>();
    worm->SetBounds(0, 0, 80, 80);
    worm->CopyFrom(GeneOf(Bytes(40, 0)).get());
    return worm;
}

QImage ReadPng(const std::string& aPath) {
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(aPath), "PNG")) << aPath;
    return image;
}

// How many pixels of row y are dark (the line's pixels, its blended edges in part).
double DarkPixels(const QImage& anImage, int y, int aFromX, int aToX) {
    double dark = 0;
    for (int x = aFromX; x < aToX; ++x) {
        const QRgb p = anImage.pixel(x, y);
        if (qAlpha(p) == 0) continue;
        dark += (255.0 - qGray(p)) / 255.0 * qAlpha(p) / 255.0;
    }
    return dark;
}

// An SVG's elements: the root's attributes, and the polylines' point counts and stroke widths
// (a polyline's stroke is set on the group around it).
struct TSvgShapes {
    QString Width, Height, ViewBox;
    std::vector<int> PolylinePoints;
    std::vector<double> PolylineStrokes;
    int Rects = 0;
};

TSvgShapes ParseSvg(const QByteArray& aSvg) {
    TSvgShapes shapes;
    QXmlStreamReader reader(aSvg);
    std::vector<double> strokes{0};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("g")) strokes.pop_back();
        if (!reader.isStartElement()) continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("svg")) {
            shapes.Width = attributes.value("width").toString();
            shapes.Height = attributes.value("height").toString();
            shapes.ViewBox = attributes.value("viewBox").toString();
        } else if (reader.name() == QLatin1String("g")) {
            strokes.push_back(attributes.hasAttribute("stroke-width") ? attributes.value("stroke-width").toDouble()
                                                                        : strokes.back());
        } else if (reader.name() == QLatin1String("polyline")) {
            shapes.PolylinePoints.push_back(
                static_cast<int>(attributes.value("points").toString().split(' ', Qt::SkipEmptyParts).size()));
            shapes.PolylineStrokes.push_back(strokes.back());
        } else if (reader.name() == QLatin1String("rect")) {
            ++shapes.Rects;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return shapes;
}

QByteArray ReadBytes(const std::string& aPath) {
    QFile file(QString::fromStdString(aPath));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aPath;
    return file.readAll();
}

}  // namespace

// PNG pictures of a worm: the line grows with the picture (a worm five times as large has a
// line about five pixels wide, smooth), over the background chosen or, transparent, over
// nothing: the corners outside the frame keep an alpha of 0.
TEST(PictureFile, PngWormPicturesGrowTheirLineAndKeepTheBackgroundChosen) {
    const TempFolder folder;
    const auto worm = StraightWorm();
    const struct {
        const char* Name = nullptr;
        int Side = 0;
        TWormPictureStyle Style;
        double Line = 0;
    } cases[] = {
        {"as on screen", 400, {}, 5},
        {"as on screen, larger", 1200, {}, 15},
        {"transparent", 400, {true, std::nullopt, std::nullopt, true}, 5},
        {"transparent, no frames", 400, {true, std::nullopt, std::nullopt, false}, 5},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("worm.png");
        const TPictureOptions options{TPictureFormat::Png, c.Style.Transparent ? std::nullopt : std::optional<TColor>(clWhite), {}};
        WritePicture(path, {c.Side, c.Side}, options,
                     [&](TCanvas& aCanvas) { TWormPicture::PaintWorm(aCanvas, *worm, c.Side, c.Style); });
        const QImage image = ReadPng(path);
        ASSERT_EQ(image.size(), QSize(c.Side, c.Side)) << c.Name;
        EXPECT_EQ(image.hasAlphaChannel(), c.Style.Transparent) << c.Name;
        const int frame = 4 * c.Side / 80;
        // The line's width across the middle row, inside the frame.
        EXPECT_NEAR(DarkPixels(image, c.Side / 2, frame + 2, c.Side - frame - 2), c.Line, 1.0) << c.Name;
        const QRgb corner = image.pixel(0, 0);
        const QRgb onFrame = image.pixel(c.Side / 2, frame / 2 + 1);
        if (c.Style.Transparent) {
            EXPECT_EQ(qAlpha(corner), 0) << c.Name;
            EXPECT_EQ(qAlpha(image.pixel(c.Side / 4, c.Side / 4)), 0) << c.Name << ": the worm's background";
            EXPECT_EQ(qAlpha(onFrame), c.Style.Frames ? 255 : 0) << c.Name;
        } else {
            EXPECT_EQ(QColor(corner), QColor(Qt::white)) << c.Name;
            EXPECT_EQ(QColor(onFrame), QColor(128, 128, 128)) << c.Name;
        }
    }
}

// An SVG picture of a grid is shapes: its view box is the picture's size in pixels, each worm is one
// polyline through all its points with a stroke grown as the worm is, and a transparent one has
// no rectangle under it. Read back by Qt's SVG renderer, it shows what the PNG shows.
TEST(PictureFile, SvgGridPicturesAreShapesThatReadBackAsThePngLooks) {
    const TempFolder folder;
    auto form = CreateUnowned<TWinControl>();
    auto* panel = Create<TWormPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetRowCount(2);
    panel->SetColCount(3);
    const int cell = 150;
    const TSize size = TWormPicture::GridSize(*panel, cell);
    const double scale = static_cast<double>(cell) / panel->WormWidth();
    for (const bool transparent : {false, true}) {
        const TWormPictureStyle style{transparent, std::nullopt, std::nullopt, true};
        const auto paint = [&](TCanvas& aCanvas) { TWormPicture::PaintGrid(aCanvas, *panel, cell, style); };
        const std::optional<TColor> background = transparent ? std::nullopt : std::optional<TColor>(clWhite);
        const std::string svgPath = folder.File("grid.svg");
        const std::string pngPath = folder.File("grid.png");
        // The picture's own title, or the file's name without one; nothing of the generator's.
        const std::string title = transparent ? "grid" : "A grid of worms - Breeder";
        WritePicture(svgPath, size, {TPictureFormat::Svg, background, transparent ? "" : title}, paint);
        WritePicture(pngPath, size, {TPictureFormat::Png, background, {}}, paint);

        const QByteArray svg = ReadBytes(svgPath);
        EXPECT_TRUE(svg.contains(QByteArray::fromStdString("<title>" + title + "</title>"))) << svg.left(400).toStdString();
        EXPECT_FALSE(svg.contains("Qt SVG Document")) << transparent;
        EXPECT_FALSE(svg.contains("Generated with Qt")) << transparent;
        const TSvgShapes shapes = ParseSvg(svg);
        // Its size on paper at 96 pixels an inch, as a browser shows pixels.
        ASSERT_TRUE(shapes.Width.endsWith("mm")) << shapes.Width.toStdString();
        EXPECT_NEAR(shapes.Width.chopped(2).toDouble(), size.Width * 25.4 / 96, 0.01);
        EXPECT_NEAR(shapes.Height.chopped(2).toDouble(), size.Height * 25.4 / 96, 0.01);
        EXPECT_EQ(shapes.ViewBox.toStdString(), "0 0 " + std::to_string(size.Width) + " " + std::to_string(size.Height));
        ASSERT_EQ(static_cast<int>(shapes.PolylinePoints.size()), panel->WormCount()) << transparent;
        for (size_t i = 0; i < shapes.PolylinePoints.size(); ++i) {
            EXPECT_EQ(shapes.PolylinePoints[i], panel->Worm(static_cast<int32_t>(i))->Size() + 1) << i;
            EXPECT_NEAR(shapes.PolylineStrokes[i], scale, 0.01) << i;
        }
        if (transparent) {
            EXPECT_EQ(shapes.Rects, 0) << "nothing filled under a transparent grid";
        }

        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid()) << transparent;
        QImage rendered(size.Width, size.Height, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        {
            QPainter painter(&rendered);
            renderer.render(&painter);
        }
        const QImage png = ReadPng(pngPath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int differing = 0;
        for (int y = 0; y < size.Height; ++y)
            for (int x = 0; x < size.Width; ++x) {
                const QRgb a = rendered.pixel(x, y);
                const QRgb b = png.pixel(x, y);
                differing += std::abs(qGray(a) - qGray(b)) + std::abs(qAlpha(a) - qAlpha(b)) > 96;
            }
        EXPECT_LT(differing, size.Width * size.Height / 200) << transparent;
    }
}
