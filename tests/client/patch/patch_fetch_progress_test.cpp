/*
 * Checks the smoothed download speed and the captions shown to the player, handing in byte counts
 * and millisecond times directly so that nothing has to wait.
 */
#include "client/patch/patch_fetch_progress.h"

#include <QtTest>

class PatchFetchProgressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void speed_is_smoothed_once_a_second()
    {
        PatchFetchProgress progress;
        progress.restart(1000, 0.0);
        // 900 ms after the restart is under a second, so the speed stays 0 and the baseline stays
        // at 1000 bytes: the next sample gives (1001000 - 1000) / 1 s.
        progress.sample(500000, 900.0);
        QCOMPARE(progress.speed(), 0.0);
        // The first sample is taken as it is.
        progress.sample(1001000, 1000.0);
        QCOMPARE(progress.speed(), 1000000.0);
        // Then 0.4 of the way to each new sample.
        progress.sample(1001000 + 4000000, 3000.0);
        QCOMPARE(progress.speed(), 1000000.0 + 0.4 * (2000000.0 - 1000000.0));
        // Only 500 ms after the last accepted sample, so the speed stays put.
        progress.sample(1001000 + 4000000, 3500.0);
        QCOMPARE(progress.speed(), 1400000.0);
    }

    void captions_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("expected");
        // 1 MB is 1048576 bytes here: 1572864 gives 1.5 and 629145.6 gives 0.6.
        QTest::newRow("with speed") << qint64(1572864) << qint64(8388608) << 629145.6
                                    << QString("正在下载更新 1.5 / 8.0 MB · 0.6 MB/s");
        QTest::newRow("speed at 1024 is not shown")
            << qint64(0) << qint64(4194305) << 1024.0 << QString("正在下载更新 0.0 / 4.0 MB");
        QTest::newRow("speed above 1024")
            << qint64(0) << qint64(1048576) << 1025.0 << QString("正在下载更新 0.0 / 1.0 MB · 0.0 MB/s");
    }

    void captions()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, total);
        QFETCH(double, speed);
        QFETCH(QString, expected);
        QCOMPARE(PatchFetchProgress::download_caption(bytes, total, speed), expected);
    }

    void queue_caption_rounds_up()
    {
        // Rounding up keeps the countdown from reading 0 while a wait remains: 1 ms still shows 1
        // second.
        QCOMPARE(PatchFetchProgress::queue_caption(4001.0), QString("下载人数较多，排队中（5 秒后继续）"));
        QCOMPARE(PatchFetchProgress::queue_caption(60000.0), QString("下载人数较多，排队中（60 秒后继续）"));
        QCOMPARE(PatchFetchProgress::queue_caption(1.0), QString("下载人数较多，排队中（1 秒后继续）"));
    }
};

QTEST_GUILESS_MAIN(PatchFetchProgressTest)
#include "patch_fetch_progress_test.moc"
