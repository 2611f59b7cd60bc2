/*
 * Checks the load benchmark from its parts upwards: synthetic entities and update frames,
 * percentile arithmetic, then whole runs that end in records, a failed map or a rejected view. A
 * whole run needs the performance_benchmark feature set before the widget is constructed, then its
 * schedule fields set, then the screen shown. After that run() moves the stepped clock and the
 * FrameClock forward together and processes Qt events until run_ended fires. Its boolean argument
 * tells success from failure, and the tests hold it against the label, the printed records and the
 * results file.
 */
#include "diagnostics/mobile_load_benchmark.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "diagnostics/load_samples.h"
#include "diagnostics/synthetic_frames.h"
#include "platform/platform_info.h"
#include "support/map_art_fixture.h"
#include "support/stdout_capture.h"
#include "support/stepped_clock.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The complete set of fields in a record. The short run compares the count as well as each name,
// so an added field fails just like a missing one.
const QStringList RECORD_KEYS{"actors",     "seconds",        "fps",         "p50_ms",   "p95_ms",  "p99_ms",
                              "cpu_p95_ms", "draw_calls_max", "texture_mib", "viewport", "renderer"};

// Gives 1 to count already sorted, so the value at index n is n + 1 and an expected percentile
// shows directly which index was picked.
QList<double> ascending(int count)
{
    QList<double> values;
    for (int i = 1; i <= count; ++i) values << double(i);
    return values;
}

}  // namespace

class MobileLoadBenchmarkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserData::set_dir(_dir.path()); }
    // Removes the file an earlier test wrote; the failing runs check that none exists, and a
    // leftover would spoil that.
    void init() { QFile::remove(mobile_load_benchmark::results_path()); }
    // Turns the feature off after every test, also a failed one, so the test without the tag does
    // not depend on the order of the tests.
    void cleanup() { PlatformInfo::set_feature("performance_benchmark", false); }

    void synthetic_entities_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("profession");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QPointF>("position");
        QTest::newRow("own player") << 0 << "player"
                                    << "tiangang"
                                    << "male" << QPointF(400, 400);
        QTest::newRow("odd player") << 1 << "player"
                                    << "sword"
                                    << "female" << QPointF(418, 400);
        QTest::newRow("monster") << 3 << "monster"
                                 << "lingzhu"
                                 << "boar" << QPointF(454, 400);
        QTest::newRow("second row") << 20 << "player"
                                    << "tiangang"
                                    << "male" << QPointF(400, 418);
        // The grid has 20 columns, 18 units apart, starting at 400, 400. Index 599 is column 19 of
        // row 29: x = 400 + 19 * 18 = 742 and y = 400 + 29 * 18 = 922.
        QTest::newRow("last of 600") << 599 << "monster"
                                     << "lingzhu"
                                     << "boar" << QPointF(742, 922);
    }

    void synthetic_entities()
    {
        QFETCH(int, index);
        QFETCH(QString, kind);
        QFETCH(QString, profession);
        QFETCH(QString, appearance);
        QFETCH(QPointF, position);
        const QJsonObject entity = synthetic_frames::entity("bench", index);
        QCOMPARE(entity.value("id").toString(), QStringLiteral("bench_%1").arg(index));
        QCOMPARE(entity.value("kind").toString(), kind);
        QCOMPARE(entity.value("profession").toString(), profession);
        QCOMPARE(entity.value("appearance").toString(), appearance);
        QCOMPARE(entity.value("name").toString(), QStringLiteral("测试%1").arg(index));
        const QJsonObject at = entity.value("position").toObject();
        QCOMPARE(QPointF(at.value("x").toDouble(), at.value("y").toDouble()), position);
    }

    void synthetic_events_data()
    {
        QTest::addColumn<int>("actors");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("last_source");
        QTest::addColumn<QString>("last_target");
        // Actor i targets actor i + 1, wrapping at the actor count. With one actor the target is
        // (0 + 1) % 1 = 0, the caster itself.
        QTest::newRow("one actor casts at itself") << 1 << 1 << "bench_0"
                                                   << "bench_0";
        QTest::newRow("twenty in a ring") << 20 << 20 << "bench_19"
                                          << "bench_0";
        // Events stop at 24 however many actors there are, so the last runs from 23 to 24 and the
        // ring does not close.
        QTest::newRow("six hundred, 24 events") << 600 << 24 << "bench_23"
                                                << "bench_24";
    }

    void synthetic_events()
    {
        QFETCH(int, actors);
        QFETCH(int, events);
        QFETCH(QString, last_source);
        QFETCH(QString, last_target);
        QList<QPointF> entered;
        for (int i = 0; i < actors; ++i) entered << synthetic_frames::entry_position(i);
        const QJsonObject frame = synthetic_frames::update_frame("bench", entered, 7, 0.0);
        // The frame is only the body of an update: the envelope fields are not part of it.
        QVERIFY(!frame.contains("type") && !frame.contains("tick") && !frame.contains("sequence"));
        const QJsonArray list = frame.value("events").toArray();
        QCOMPARE(list.size(), events);
        QCOMPARE(list.first()["kind"].toString(), QString("cast"));
        QCOMPARE(list.first()["ability"].toString(), QString("tf_fire"));
        // The frame number 7 leads to a first event id of 700, a block of 100 ids per frame, which
        // leaves ample room for 24 events.
        QCOMPARE(list.first()["id"].toInteger(), 700);
        QCOMPARE(list.last()["source"].toString(), last_source);
        QCOMPARE(list.last()["target"].toString(), last_target);
        // The limit applies to events alone; every actor still gets its own update.
        QCOMPARE(frame.value("update").toArray().size(), actors);
    }

    void update_motion_and_ready_ticks()
    {
        QList<QPointF> entered;
        for (int i = 0; i < 30; ++i) entered << synthetic_frames::entry_position(i);
        const QJsonArray updates = synthetic_frames::update_frame("bench", entered, 13, 0.5).value("update").toArray();
        for (int i = 0; i < 30; ++i) {
            const QJsonObject update = updates.at(i).toObject();
            // Of the thirty actors, 3, 13 and 23 carry a ready tick; the others report 0.
            QCOMPARE(update["attack_ready_tick"].toInteger(), i % 10 == 3 ? 26 : 0);
            const QJsonObject at = update["position"].toObject();
            const QPointF offset = QPointF(at["x"].toDouble(), at["y"].toDouble()) - entered.at(i);
            // Each actor stays on a circle around its own entry position, so positions do not
            // drift from frame to frame. The tolerance absorbs the rounding of the trigonometry.
            QVERIFY(qAbs(std::hypot(offset.x(), offset.y()) - synthetic_frames::RADIUS) < 1e-9);
            // The facing is the phase plus the index and is not wrapped: actor 29 faces 29.5.
            QCOMPARE(update["facing"].toDouble(), 0.5 + i);
            QCOMPARE(update["state"].toString(), QString("attack"));
        }
    }

    // All rows fit the sorted index floor(count * p), without interpolation. For 21 samples, 21 *
    // 0.95 = 19.95 picks index 19, which holds 20, while for 20 samples 19.0 also picks index 19,
    // there the largest value. A median of an even count is therefore the upper of the two middle
    // values: 4 * 0.5 = 2 picks 3.
    void percentiles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("p50");
        QTest::addColumn<double>("p95");
        QTest::addColumn<double>("p99");
        QTest::newRow("even count takes the upper middle") << 4 << 3.0 << 4.0 << 4.0;
        QTest::newRow("twenty: p95 is the largest") << 20 << 11.0 << 20.0 << 20.0;
        QTest::newRow("twenty-one") << 21 << 11.0 << 20.0 << 21.0;
        QTest::newRow("hundred: p99 is the largest") << 100 << 51.0 << 96.0 << 100.0;
        QTest::newRow("one sample") << 1 << 1.0 << 1.0 << 1.0;
    }

    void percentiles()
    {
        QFETCH(int, count);
        QFETCH(double, p50);
        QFETCH(double, p95);
        QFETCH(double, p99);
        load_samples samples;
        // Added in descending order: the record sorts them.
        for (int i = count; i >= 1; --i) samples.add(i / 1000.0, i, i);
        // The texture size is passed in bytes: 2 * 1048576 must come back as 2.0 MiB.
        const QJsonObject record = samples.record(5, 2 * 1048576, "720x1280", "test");
        QCOMPARE(record["p50_ms"].toDouble(), p50);
        QCOMPARE(record["p95_ms"].toDouble(), p95);
        QCOMPARE(record["p99_ms"].toDouble(), p99);
        QCOMPARE(record["cpu_p95_ms"].toDouble(), p95);
        QCOMPARE(record["draw_calls_max"].toInt(), count);
        QCOMPARE(record["texture_mib"].toDouble(), 2.0);
        QCOMPARE(load_samples::percentile(ascending(count), 0.95), p95);
        // With no samples there is no index to pick, and the result is 0.
        QCOMPARE(load_samples::percentile({}, 0.95), 0.0);
    }

    void short_schedule_records_every_count()
    {
        // Must come before the benchmark is constructed, since without the feature the widget
        // deletes itself.
        PlatformInfo::set_feature("performance_benchmark", true);
        StdoutCapture capture;
        QWidget screen;
        screen.resize(720, 1280);
        auto* bench = new mobile_load_benchmark(&screen);
        // A small schedule in place of the full one: two tiers, half a second of samples each and
        // a brief settling time.
        bench->actor_counts = {1, 20};
        bench->sample_seconds = 0.5;
        bench->settle_ms = 100;
        bench->ready_timeout_us = WAIT_FOR_ART;
        screen.show();
        QSignalSpy ended(bench, &mobile_load_benchmark::run_ended);
        _bench = bench;
        run(ended);
        QCOMPARE(ended.first().first().toBool(), true);
        QCOMPARE(bench->label->text(), QString::fromUtf8(mobile_load_benchmark::DONE_TEXT));
        const QList<QJsonObject> lines = capture.lines(mobile_load_benchmark::MARKER);
        QCOMPARE(lines.size(), 2);
        for (const QJsonObject& line : lines) {
            QCOMPARE(line.keys().size(), RECORD_KEYS.size());
            for (const QString& key : RECORD_KEYS) QVERIFY2(line.contains(key), qPrintable(key));
            QVERIFY(line["seconds"].toDouble() >= 0.5);
            // Sampling ends with the first frame that reaches the half second. A frame lasts about
            // 0.0167 seconds, so the overshoot stays below 0.02.
            QVERIFY(line["seconds"].toDouble() < 0.5 + 0.02);
            QVERIFY(line["fps"].toDouble() > 50.0);
            QVERIFY(line["draw_calls_max"].toInt() > 0);
            QCOMPARE(line["viewport"].toString(), QString("720x1280"));
        }
        QCOMPARE(lines.at(1)["actors"].toInt(), 20);
        QFile file(mobile_load_benchmark::results_path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Two spaces of indentation, where QJsonDocument's own indented form uses four. The text
        // is limited to 80 bytes to keep a failure message readable.
        QVERIFY2(text.contains("\n  {\n    \"actors\""), text.left(80).constData());
        QCOMPARE(QJsonDocument::fromJson(text).array().size(), 2);
        // The second tier leaves 20 entities and not 21: tiers do not add up.
        QCOMPARE(bench->world->stream->entities().size(), 20);
        // Fed by hand: the stream never connects anywhere.
        QVERIFY(!bench->world->stream->connected());
    }

    void map_failure_ends_the_run_without_a_record()
    {
        PlatformInfo::set_feature("performance_benchmark", true);
        MapArtFixture art;
        // A field of no size never builds, so the view never becomes ready.
        QVERIFY(art.write_manifest({{"maps", QJsonObject{{"qingyun", QJsonObject{{"logical_size", QJsonArray{0, 0}},
                                                                                 {"obstacles", QJsonArray()}}}}}}));
        StdoutCapture capture;
        QWidget screen;
        screen.resize(720, 1280);
        auto* bench = new mobile_load_benchmark(&screen);
        // One second on the stepped clock, about 60 frames. The timeout is the expected outcome
        // here, so it is short.
        bench->ready_timeout_us = 1'000'000;
        screen.show();
        QSignalSpy ended(bench, &mobile_load_benchmark::run_ended);
        _bench = bench;
        run(ended);
        QCOMPARE(ended.first().first().toBool(), false);
        QCOMPARE(bench->label->text(), QString::fromUtf8(mobile_load_benchmark::MAP_FAILED));
        QVERIFY(capture.lines(mobile_load_benchmark::MARKER).isEmpty());
        // A run that fails leaves no results file, so a reader cannot mistake it for a
        // measurement.
        QVERIFY(!QFile::exists(mobile_load_benchmark::results_path()));
        // The catalog read from this test's manifest is kept beyond the fixture; forgetting it
        // makes the next test load its own.
        map_art::forget_catalog();
    }

    void narrow_view_is_rejected()
    {
        PlatformInfo::set_feature("performance_benchmark", true);
        StdoutCapture capture;
        QWidget screen;
        // The view is 600 wide, narrower than the 720 of the successful run.
        auto* bench = new mobile_load_benchmark(&screen, QSize(600, 1066));
        bench->settle_ms = 50;
        bench->ready_timeout_us = WAIT_FOR_ART;
        screen.show();
        QSignalSpy ended(bench, &mobile_load_benchmark::run_ended);
        // Has to be registered before the run that logs it. It also turns the message into a
        // requirement: QtTest fails the test if it never appears.
        QTest::ignoreMessage(QtCriticalMsg, mobile_load_benchmark::TOO_SMALL);
        _bench = bench;
        run(ended);
        QCOMPARE(ended.first().first().toBool(), false);
        QVERIFY(capture.lines(mobile_load_benchmark::MARKER).isEmpty());
        QVERIFY(!QFile::exists(mobile_load_benchmark::results_path()));
    }

    void build_without_the_tag_shows_nothing()
    {
        QWidget screen;
        QPointer<mobile_load_benchmark> bench = new mobile_load_benchmark(&screen);
        // The widget removes itself with a deferred delete, which needs an event loop to run. None
        // is running here, so the pending deletions are delivered by hand and the QPointer turns
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(bench.isNull());
        QVERIFY(!QFile::exists(mobile_load_benchmark::results_path()));
    }

private:
    // Map art decodes on worker threads in real time while the stepped clock may race ahead:
    // runs that must get past loading wait for it however many frames it takes.
    static constexpr double WAIT_FOR_ART = 1e15;

    // Frames at 60 a second on the stepped clock until the run ends.
    void run(QSignalSpy& ended)
    {
        QElapsedTimer real;
        real.start();
        // The limit is real time, because the stepped clock would pass any simulated one while the
        // workers are still decoding.
        while (ended.isEmpty() && real.elapsed() < 120000) {
            // Both clocks move by the same sixtieth of a second, one in milliseconds and the other
            // in seconds. Moving just one would set frame times against elapsed time.
            _clock.advance_ms(1000.0 / 60.0);
            FrameClock::instance().step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
        QCOMPARE(ended.size(), 1);
    }

    QTemporaryDir _dir;
    // Shared by all tests and not reset between them, so time runs on from one run to the next.
    SteppedClock _clock;
    mobile_load_benchmark* _bench = nullptr;
};

QTEST_MAIN(MobileLoadBenchmarkTest)
#include "mobile_load_benchmark_test.moc"
