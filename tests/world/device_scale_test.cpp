#include "world/device_scale.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

class DeviceScaleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pictures made in code are rendered at the stepped scale of the painter that draws them;
    // at every camera zoom they must then be copied, not scaled through Qt's smoothing (which
    // splits large pictures across its thread pool every draw).
    void pictures_made_at_the_step_are_copied_at_any_zoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("logical_extent");
        QTest::newRow("portrait camera at 720 wide") << 0.75 << 256;
        QTest::newRow("landscape camera at 1280 wide") << 1.0667 << 256;
        QTest::newRow("small window") << 0.4271 << 128;
        QTest::newRow("large caption") << 1.37 << 600;
        QTest::newRow("high density screen") << 2.25 << 300;
    }

    void pictures_made_at_the_step_are_copied_at_any_zoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, logical_extent);
        QImage target(8, 8, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        painter.scale(zoom, zoom);
        const double step = device_scale::stepped(device_scale::of(&painter));
        const int extent = int(logical_extent * step);
        QVERIFY2(!device_scale::needs_smoothing(&painter, step, extent), qPrintable(QString::number(step)));
        QCOMPARE(device_scale::step_of(zoom), device_scale::step_of(step));
    }

    // A turn is drawn scaled once it would move a corner of the picture by half a pixel; a
    // body swaying by a hair is still copied.
    void a_turning_painter_scales_past_half_a_pixel_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("extent");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("a lean of ten degrees") << 10.0 << 10 << true;
        QTest::newRow("a lean of a degree on a tall body") << 1.0 << 120 << true;
        QTest::newRow("a sway of a tenth of a degree") << 0.1 << 120 << false;
    }
    void a_turning_painter_scales_past_half_a_pixel()
    {
        QFETCH(double, degrees);
        QFETCH(int, extent);
        QFETCH(bool, scaled);
        QImage target(8, 8, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        painter.rotate(degrees);
        QCOMPARE(device_scale::needs_smoothing(&painter, device_scale::stepped(device_scale::of(&painter)), extent),
                 scaled);
    }

    // A stretched, turned or mirrored picture is drawn in bands of device rows (each fill stays
    // on the painting thread): the bands meet without a seam, pixel for pixel as one smooth draw.
    void a_transformed_picture_is_drawn_as_one_draw_data()
    {
        QTest::addColumn<QTransform>("transform");
        QTest::newRow("stretched") << QTransform::fromTranslate(10.3, 7.6).scale(1.2, 2.65);
        QTest::newRow("turned") << QTransform::fromTranslate(90.3, 17.6).rotate(13.0).scale(1.1, 2.2);
        QTest::newRow("mirrored and turned") << QTransform::fromTranslate(140.5, 27.2).rotate(-7.5).scale(-1.3, 2.4);
        QTest::newRow("upside down") << QTransform::fromTranslate(20.5, 400.2).scale(1.4, -2.5);
    }
    void a_transformed_picture_is_drawn_as_one_draw()
    {
        QFETCH(QTransform, transform);
        QImage source(90, 140, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                source.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x * y) % 256, 120 + (x + y) % 136));
            }
        }
        const QPixmap picture = QPixmap::fromImage(source);
        const auto drawn = [&](bool banded) {
            QImage target(200, 440, QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::transparent);
            QPainter painter(&target);
            painter.setTransform(transform);
            if (banded) {
                // As another item of the world may leave it: the picture is drawn the same.
                painter.setRenderHint(QPainter::Antialiasing);
                device_scale::draw(&painter, QPointF(1.5, 2.25), picture);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawPixmap(QPointF(1.5, 2.25), picture);
            }
            return target;
        };
        const QImage one = drawn(false);
        QImage blank(one.size(), one.format());
        blank.fill(Qt::transparent);
        QVERIFY(one != blank);
        QVERIFY(drawn(true) == one);
    }
};

QTEST_MAIN(DeviceScaleTest)
#include "device_scale_test.moc"
