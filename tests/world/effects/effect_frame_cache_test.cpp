/*
 * Draws one cell of a sheet through effect_frame_cache and directly, and checks that the two look
 * alike, that nearly equal sizes share a stored picture and that a rotated painter is refused. The
 * helper drawn takes either path with the same painter settings. The cache is shared by the whole
 * process, so it is emptied before each test to make its size countable.
 */
#include "world/effects/effect_frame_cache.h"

#include "support/disc_sheet.h"
#include "support/render_check.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

// A 2 x 2 sheet of soft discs, one colour a cell, so misplacement and scaling both show.
QPixmap sheet()
{
    return disc_sheet(64, QRectF(6, 10, 52, 44));
}

// The top right cell and not the first one, so an ignored source offset would show as a wrong
// colour.
const QRectF CELL(64, 0, 64, 64);

// One frame drawn the way the effects drew it before: a smoothly scaled square of the cell.
void direct(QPainter& painter, const QPixmap& picture, QPointF centre, double side)
{
    painter.drawPixmap(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), picture, CELL);
}

// A false result from the cache means that nothing was painted and the caller has to draw the
// frame itself, as is done here.
QImage drawn(const QTransform& world, bool cached, const QPixmap& picture, double side)
{
    QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(world);
    // Partly transparent, so the cached path has to respect the painter's opacity to match.
    painter.setOpacity(0.7);
    const QPointF centre(40, 36);
    if (!cached || !effect_frame_cache::paint(&painter, picture, CELL, centre, side)) {
        direct(painter, picture, centre, side);
    }
    return target;
}

}  // namespace

class EffectFrameCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { effect_frame_cache::clear(); }

    void frames_of_nearly_equal_size_share_one_picture()
    {
        const QPixmap picture = sheet();
        const QTransform zoom = QTransform::fromScale(1.3, 1.3);
        // On screen the sides are 124.8 and 125.45, less than a pixel apart, and share one entry;
        // 110 becomes 143 and needs another.
        drawn(zoom, true, picture, 96.0);
        drawn(zoom, true, picture, 96.5);
        QCOMPARE(effect_frame_cache::size(), 1);
        drawn(zoom, true, picture, 110.0);
        QCOMPARE(effect_frame_cache::size(), 2);
    }

    void cached_frames_look_like_frames_drawn_directly_data()
    {
        QTest::addColumn<QTransform>("world");
        QTest::addColumn<double>("side");
        QTest::newRow("at the cell's size") << QTransform() << 64.0;
        QTest::newRow("zoomed out") << QTransform::fromScale(0.77, 0.77) << 96.0;
        QTest::newRow("zoomed in") << QTransform::fromScale(1.6, 1.6) << 70.0;
        // The centre (40, 36) lands on (49.4, 40.1), between whole pixels.
        QTest::newRow("moved by a fraction") << QTransform(0.9, 0, 0, 0.9, 13.4, 7.7) << 90.0;
    }

    void cached_frames_look_like_frames_drawn_directly()
    {
        QFETCH(QTransform, world);
        QFETCH(double, side);
        const QPixmap picture = sheet();
        const double difference =
            render_check::mean_difference(drawn(world, true, picture, side), drawn(world, false, picture, side));
        // Scaling may round differently on the two paths, so a small mean difference is allowed
        // instead of equal pixels.
        QVERIFY2(difference <= 3.0, qPrintable(QString::number(difference)));
    }

    void a_turning_painter_is_left_to_the_caller()
    {
        QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        painter.rotate(30);
        // The refusal must also leave the cache empty: no picture is stored for a painter it
        // cannot serve.
        QVERIFY(!effect_frame_cache::paint(&painter, sheet(), CELL, QPointF(32, 32), 40));
        QCOMPARE(effect_frame_cache::size(), 0);
    }
};

// QPixmap needs a GUI application to exist.
QTEST_MAIN(EffectFrameCacheTest)
#include "effect_frame_cache_test.moc"
