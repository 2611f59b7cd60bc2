#include "world/device_scale.h"

#include <QImage>
#include <QPainter>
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

    void a_turning_painter_always_scales()
    {
        QImage target(8, 8, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        painter.rotate(10);
        QVERIFY(device_scale::needs_smoothing(&painter, device_scale::stepped(device_scale::of(&painter)), 10));
    }
};

QTEST_MAIN(DeviceScaleTest)
#include "device_scale_test.moc"
