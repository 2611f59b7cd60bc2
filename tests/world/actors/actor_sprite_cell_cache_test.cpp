/*
 * Paints the same sprite cell through ActorSpriteCellCache and straight through QPainter, compares
 * the two images, and counts what the cache holds afterwards. Both ways run through drawn(), which
 * sets up one transform for either, so a difference between the images comes from the cached path.
 * The cache is static and outlives a single case, so init() empties it before each one and the
 * expected counts start from zero.
 */
#include "world/actors/actor_sprite_cell_cache.h"

#include "support/disc_sheet.h"
#include "support/render_check.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

// A sheet of four distinct 32 x 32 cells with soft edges, so scaling shows.
QPixmap sheet()
{
    return disc_sheet(32, QRectF(4, 2, 24, 28));
}

// A body far smaller than its cell, off its centre, as the walking sheets draw them.
QPixmap sparse_sheet()
{
    return disc_sheet(32, QRectF(17, 19, 9, 11));
}

// The tint reaches the cached path only. A comparison of the two paths therefore has to pass 1, 1,
// 1, or the images would differ by colour.
QImage drawn(double scale, bool cached, const QPixmap& picture, const double tint[3], bool mirrored = false,
             double lean_degrees = 0.0)
{
    QImage target(128, 128, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels; without the fill they would count as
    // differences.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    // An actor facing the other way is mirrored about its own place; a leaning one turned.
    painter.translate(64, 0);
    // Points pass through these calls from the last to the first: scaled, moved left by 64,
    // mirrored, turned, moved back. The mirror axis thus stays at x = 64 whatever the scale: at
    // scale 2 the cell covers x 16 to 80 and lands mirrored on 48 to 112.
    painter.rotate(lean_degrees);
    if (mirrored) painter.scale(-1, 1);
    painter.translate(-64, 0);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF region(32, 0, 32, 32);
    if (cached) {
        ActorSpriteCellCache::paint(&painter, QTransform(), picture, region, QPointF(8, 8), tint, true);
    } else {
        painter.drawPixmap(QRectF(QPointF(8, 8), region.size()), picture, region);
    }
    return target;
}

}  // namespace

class ActorSpriteCellCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { ActorSpriteCellCache::clear(); }

    void actors_share_one_picture_per_cell_tint_and_scale()
    {
        const QPixmap picture = sheet();
        const double plain[3] = {1, 1, 1};
        const double hit[3] = {1.6, 0.6, 0.6};
        drawn(1.0, true, picture, plain);
        drawn(1.0, true, picture, plain);
        QCOMPARE(ActorSpriteCellCache::size(), 1);
        drawn(1.0, true, picture, hit);
        QCOMPARE(ActorSpriteCellCache::size(), 2);
        drawn(1.7, true, picture, plain);
        QCOMPARE(ActorSpriteCellCache::size(), 3);
    }

    // Only the inked part of a cell and a clear margin of two pixels are kept and copied.
    void a_cell_keeps_only_its_inked_part()
    {
        const double plain[3] = {1, 1, 1};
        drawn(1.0, true, sparse_sheet(), plain);
        QCOMPARE(ActorSpriteCellCache::size(), 1);
        // The limit is 15 * 17 = 255 pixels, against 1024 for the whole 32 x 32 cell.
        QVERIFY2(ActorSpriteCellCache::held_pixels() <= (9 + 2 + 4) * (11 + 2 + 4),
                 qPrintable(QString::number(ActorSpriteCellCache::held_pixels())));
        drawn(0.75, true, sparse_sheet(), plain, true, 1.4);
        // Nothing is cleared between the two draws, so the limit doubles to 510 for both together.
        QVERIFY(ActorSpriteCellCache::held_pixels() <= 2 * (9 + 2 + 4) * (11 + 2 + 4));
    }

    void cached_cells_look_like_cells_drawn_directly_data()
    {
        QTest::addColumn<bool>("sparse");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<double>("lean");
        for (const bool sparse : {false, true}) {
            // Fills the first column and hands back the row, so each use must stream the other
            // four values in column order. The prefix keeps row names distinct between the two
            // passes.
            const auto row = [sparse](const char* name) {
                return &(QTest::newRow(qPrintable(QString(sparse ? "small body, " : "") + name)) << sparse);
            };
            *row("at its size, exactly") << 1.0 << 0.0 << false << 0.0;
            *row("zoomed in") << 2.0 << 3.0 << false << 0.0;
            *row("between steps") << 1.37 << 4.0 << false << 0.0;
            *row("zoomed out") << 0.6 << 4.0 << false << 0.0;
            *row("portrait camera") << 0.75 << 4.0 << false << 0.0;
            *row("mirrored at its size") << 1.0 << 0.1 << true << 0.0;
            *row("mirrored, portrait camera") << 0.75 << 4.0 << true << 0.0;
            *row("leaning") << 0.75 << 5.0 << false << 1.4;
            *row("mirrored and leaning") << 0.75 << 5.0 << true << -1.4;
            *row("fallen") << 1.0 << 5.0 << false << 70.0;
        }
    }

    void cached_cells_look_like_cells_drawn_directly()
    {
        QFETCH(bool, sparse);
        QFETCH(double, scale);
        QFETCH(double, tolerance);
        QFETCH(bool, mirrored);
        QFETCH(double, lean);
        const QPixmap picture = sparse ? sparse_sheet() : sheet();
        const double plain[3] = {1, 1, 1};
        const double difference = render_check::mean_difference(drawn(scale, true, picture, plain, mirrored, lean),
                                                                drawn(scale, false, picture, plain, mirrored, lean));
        // With a tolerance of 0.0 the images must match completely; scaled, mirrored or turned
        // rows allow some resampling error.
        QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
    }
};

QTEST_MAIN(ActorSpriteCellCacheTest)
#include "actor_sprite_cell_cache_test.moc"
