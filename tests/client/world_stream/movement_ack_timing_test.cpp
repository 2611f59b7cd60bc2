/*
 * Checks the timing of movement commands from send to acknowledgement, with plain millisecond
 * values as the clock so that nothing waits for real time. Each case resets the connection,
 * records sends and then acknowledges them through accepted frames. Results are read in two
 * places: the running lag values, and the summary that a frame ten seconds or more into the window
 * returns if there are samples.
 */
#include "client/world_stream/movement_ack_timing.h"

#include <QtTest>

class MovementAckTimingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A wait beyond the cap counts as the cap in the lag fields but as itself in the window.
    void long_wait_is_capped_for_the_lag_only()
    {
        MovementAckTiming timing;
        timing.reset_connection(0);
        QCOMPARE(timing.movement_ack_ms(), 150.0);
        QCOMPARE(timing.movement_ack_min_ms(), -1.0);
        timing.record_send(1, 100);
        QVERIFY(!timing.frame_accepted(1, 1000, 60).has_value());
        // The wait is 1000 - 100 = 900 ms, held to 600, and it moves the starting 150 by 15
        // percent of the difference: 150 + 450 * 0.15 = 217.5.
        QCOMPARE(timing.movement_ack_ms(), 150.0 + (600.0 - 150.0) * 0.15);
        QCOMPARE(timing.movement_ack_min_ms(), 600.0);
        // Acknowledging 0 completes no command, so this frame only closes the window.
        const std::optional<QJsonObject> line = timing.frame_accepted(0, 10000, 58.5);
        QVERIFY(line.has_value());
        QCOMPARE(line->value("samples").toInt(), 1);
        QCOMPARE(line->value("ack_p50_ms").toDouble(), 900.0);
        QCOMPARE(line->value("ack_p95_ms").toDouble(), 900.0);
        QCOMPARE(line->value("frame_gap_max_ms").toDouble(), 9000.0);
        QCOMPARE(line->value("fps").toDouble(), 58.5);
    }

    void only_acknowledged_commands_are_timed()
    {
        MovementAckTiming timing;
        timing.reset_connection(0);
        timing.record_send(1, 0);
        timing.record_send(2, 10);
        timing.record_send(3, 20);
        timing.frame_accepted(2, 50, 60);
        // One acknowledgement covers both earlier commands: the waits are 50 - 0 = 50 and 50 - 10
        // = 40, and the smaller one is kept.
        QCOMPARE(timing.movement_ack_min_ms(), 40.0);
        timing.frame_accepted(2, 500, 60);  // nothing new acknowledged
        QCOMPARE(timing.movement_ack_min_ms(), 40.0);
        timing.frame_accepted(3, 60, 60);
        QCOMPARE(timing.movement_ack_min_ms(), 40.0);
        const QJsonObject line = timing.frame_accepted(3, 10000, 60).value_or(QJsonObject());
        QCOMPARE(line.value("samples").toInt(), 3);
    }

    void percentiles_of_a_window()
    {
        MovementAckTiming timing;
        timing.reset_connection(0);
        // Twenty samples 10, 20, ... 200 ms, sent out of order.
        for (int i = 20; i >= 1; --i) {
            // Command 20 is sent first, at 800, and command 1 last, at 990, so at 1000 command i
            // has waited 10 * i ms.
            timing.record_send(i, 1000 - 10.0 * i);
        }
        timing.frame_accepted(20, 1000, 60);
        const QJsonObject line = timing.frame_accepted(0, 10000, 60).value_or(QJsonObject());
        QCOMPARE(line.value("samples").toInt(), 20);
        QCOMPARE(line.value("ack_p50_ms").toDouble(), 110.0);  // position 10
        QCOMPARE(line.value("ack_p95_ms").toDouble(), 190.0);  // position ceil(19) - 1 = 18
        // The next window starts empty and reports nothing.
        QVERIFY(!timing.frame_accepted(0, 20000, 60).has_value());
    }

    void stores_are_bounded()
    {
        MovementAckTiming timing;
        timing.reset_connection(0);
        for (int i = 1; i <= 300; ++i) {
            timing.record_send(i, i);
        }
        timing.frame_accepted(300, 1000, 60);  // only the newest 128 records remain
        QCOMPARE(timing.frame_accepted(0, 10000, 60).value_or(QJsonObject()).value("samples").toInt(), 128);
        for (int round = 0; round < 3; ++round) {
            for (int i = 1; i <= 128; ++i) {
                // Each round is acknowledged before the next begins, so no round pushes out
                // another's records; together they exceed the 256 samples a window holds.
                timing.record_send(round * 1000 + i, 10000);
            }
            timing.frame_accepted(round * 1000 + 128, 10001, 60);
        }
        QCOMPARE(timing.frame_accepted(0, 20001, 60).value_or(QJsonObject()).value("samples").toInt(), 256);
    }

    void a_reconnect_clears_records_but_keeps_the_lag()
    {
        MovementAckTiming timing;
        timing.reset_connection(0);
        timing.record_send(1, 0);
        timing.frame_accepted(1, 80, 60);
        timing.record_send(2, 100);
        timing.reset_connection(200);
        timing.frame_accepted(2, 300, 60);  // command 2 belonged to the old connection
        QCOMPARE(timing.movement_ack_min_ms(), 80.0);
        // The reset at 200 is more than ten seconds back, so no summary means no samples: neither
        // the 80 ms wait nor one of 200 ms for command 2 is carried over.
        QVERIFY(!timing.frame_accepted(0, 10300, 60).has_value());
    }
};

QTEST_GUILESS_MAIN(MovementAckTimingTest)
#include "movement_ack_timing_test.moc"
