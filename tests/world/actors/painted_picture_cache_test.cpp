// The captions and code-made bodies are drawn from pixmaps rendered once; drawn that way they
// must land where, and look like, the same figure painted directly, at every zoom.
#include "world/actors/actor_vector_body.h"
#include "world/actors/actor_vector_body_cache.h"
#include "world/actors/outlined_caption.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>
#include <functional>

namespace {

using Painting = std::function<void(QPainter*)>;

// Scaling before translating keeps the origin at the same place in the picture: (120, 110) at
// scale 1 becomes pixel (360, 330) at scale 3. The ground is opaque, so a figure's soft edges
// blend into it as colour and show up in the comparison.
QImage painted(double scale, const Painting& paint)
{
    QImage image(QSize(240, 160) * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(120, 138, 104));
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(120, 110);
    paint(&painter);
    return image;
}

// The mean difference per channel, 0 to 255.
double mean_difference(const QImage& a, const QImage& b)
{
    // Reads both pictures at the same coordinates, so b must be at least as large as a; painting
    // both at one scale ensures that.
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Takes the corner pixel as the ground, so a figure must not reach the top left corner.
int changed_pixels(const QImage& image)
{
    const QRgb ground = image.pixel(0, 0);
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            changed += image.pixel(x, y) != ground;
        }
    }
    return changed;
}

void direct_caption(QPainter* painter, const QString& text)
{
    QFont font;
    font.setPixelSize(18);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    QPainterPath path;
    path.addText(QPointF(-width / 2.0, 0.0), font, text);
    painter->setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the glyph edge, so a width of 8 shows 4 outside it, matching the
    // outline of 4.0 given to the caption under test. The fill has to come second to cover the
    // inner half.
    painter->strokePath(path, QPen(QColor(OutlinedCaption::OUTLINE), 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->fillPath(path, QColor("#e3cd87"));
}

ActorVectorBody::Look look(const QString& appearance, bool player)
{
    // Both ways of painting get this same value, so a difference can come only from the cache.
    return {appearance, player, QColor("#a4cbd8"), 0.0, true, false};
}

}  // namespace

class PaintedPictureCacheTest : public QObject {
    Q_OBJECT

private slots:
    void cached_matches_direct_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("figure");
        // Fractional scales matter most, since there a stored picture may fall between pixels.
        for (const double scale : {1.0, 0.8, 1.7, 3.0}) {
            for (int figure = 0; figure < 3; ++figure) {
                QTest::addRow("figure %d at %.1f", figure, scale) << scale << figure;
            }
        }
    }

    void cached_matches_direct()
    {
        QFETCH(double, scale);
        QFETCH(int, figure);
        const QString text = "青云修士";
        OutlinedCaption caption(18, 4.0);
        caption.set(text, QColor("#e3cd87"));
        const std::array<ActorVectorBody::Look, 2> bodies = {look("male", true), look("wolf", false)};
        // Figure 0 is the caption, and 1 and 2 pick bodies[0] and bodies[1]. The closures refer to
        // locals, which is fine because they run before this function returns.
        const Painting cached =
            figure == 0 ? Painting([&](QPainter* p) { caption.paint(p, {}); })
                        : Painting([&](QPainter* p) { ActorVectorBodyCache::paint(p, bodies[figure - 1]); });
        const Painting direct = figure == 0
                                    ? Painting([&](QPainter* p) { direct_caption(p, text); })
                                    : Painting([&](QPainter* p) { ActorVectorBody::paint(p, bodies[figure - 1]); });
        const QImage from_cache = painted(scale, cached);
        const QImage drawn = painted(scale, direct);
        // Without this, two empty pictures would match perfectly.
        QVERIFY(changed_pixels(drawn) > 100);
        // The mean alone can miss a lost small figure: 100 pixels off by 255 in every channel, out
        // of 38400, average only about 0.66.
        QVERIFY(changed_pixels(from_cache) > changed_pixels(drawn) / 2);
        // A shifted or wrongly scaled copy differs by far more than resampling does.
        QVERIFY2(mean_difference(from_cache, drawn) < 1.0,
                 qPrintable(QString::number(mean_difference(from_cache, drawn))));
    }
};

// Fonts and pixmaps need a GUI application, so the guiless main would not do here.
QTEST_MAIN(PaintedPictureCacheTest)
#include "painted_picture_cache_test.moc"
