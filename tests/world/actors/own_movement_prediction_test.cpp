/*
 * Steps an OwnMovementPrediction by hand and checks what it sends, simulates and draws. Tests
 * steer through predict or predict_dodge, advance time with sim_frame, then answer as the server
 * would: with reconcile_move, which carries a tick and a command number, or with reconcile_legacy,
 * which carries only a position. Ticks count from 1, and an acknowledged position is the one at
 * the start of its tick. A step lasts 0.05 seconds, so the default 160 units a second give the 8
 * units a step behind the expected positions.
 */
#include "world/actors/own_movement_prediction.h"
#include "support/recording_movement_body.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

using Prediction = OwnMovementPrediction;

// Lets a check allow for rounding where headings, exponentials or the projection are involved. A
// NaN coordinate fails a "distance < limit" check instead of slipping through it.
double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// One own prediction over a stand-in actor, standing at start, with a move sender that
// records each command as "kind tick heading speed" and numbers them from 1.
struct Rig {
    // Must stay above own, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    RecordingMovementBody body;
    Prediction own{body};
    QStringList sent;
    // Rises only on an accepted command, so a refused one uses up no number.
    qint64 sequence = 0;
    // Makes the sender return 0, which the prediction takes as "not sent".
    bool refuse = false;

    explicit Rig(QPointF start = {500, 500})
    {
        // The callback captures this, so a Rig has to stay where it was built. The text puts the
        // tick right after the kind, although it is the last argument.
        own.set_move_sender([this](const QString& kind, int heading, int speed, qint64 tick) -> qint64 {
            if (refuse) {
                return 0;
            }
            sent << QString("%1 %2 %3 %4").arg(kind).arg(tick).arg(heading).arg(speed);
            return ++sequence;
        });
        // Placing the simulation first and the drawn position on top of it lets a run start
        // without a visual error.
        own.reconcile_legacy(start);
        body.drawn = Prediction::project(start);
    }

    // Each frame is exactly one step long, so in a fresh rig steps(6) runs ticks 1 to 6 and tick 7
    // comes next.
    void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            own.sim_frame(Prediction::SIM_DT);
        }
    }
};

}  // namespace

class OwnMovementPredictionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Headings split the circle into 32 parts, clockwise on screen because y grows downwards, so a
    // quarter turn is 8. Speed is the length in quarters, rounded and capped at 4: 0.3 makes 1.2
    // and gives 1, 0.375 makes 1.5 and gives 2.
    void quantize_data()
    {
        QTest::addColumn<QPointF>("direction");
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("speed");
        QTest::newRow("standing") << QPointF(0, 0) << 0 << 0;
        QTest::newRow("length 0.04 stands") << QPointF(0.04, 0) << 0 << 0;
        QTest::newRow("right") << QPointF(1, 0) << 0 << 4;
        QTest::newRow("down") << QPointF(0, 1) << 8 << 4;
        QTest::newRow("left") << QPointF(-1, 0) << 16 << 4;
        QTest::newRow("half up") << QPointF(0, -0.5) << 24 << 2;
        QTest::newRow("longer than 1") << QPointF(0, -3) << 24 << 4;
        QTest::newRow("length 0.3") << QPointF(0.3, 0) << 0 << 1;
        QTest::newRow("length 0.375 rounds up") << QPointF(0.375, 0) << 0 << 2;
        // 0.24 quarters would round to 0, but a direction long enough to count as moving gets at
        // least speed 1.
        QTest::newRow("length 0.06") << QPointF(0.06, 0) << 0 << 1;
        // The angle is about -0.6 degrees, so rounding has to wrap round to heading 0 and not
        // yield 32, which is no heading.
        QTest::newRow("just below right") << QPointF(1, -0.01) << 0 << 4;
        QTest::newRow("no number") << QPointF(std::numeric_limits<double>::quiet_NaN(), 1) << 0 << 0;
    }

    void quantize()
    {
        QFETCH(QPointF, direction);
        QFETCH(int, heading);
        QFETCH(int, speed);
        // The parentheses around the expected value keep the macro from splitting it at the comma
        // inside the braces.
        QCOMPARE(Prediction::quantize(direction), (Prediction::Quantized{heading, speed}));
    }

    // The cosine of a quarter turn is not exactly 0 in floating point, hence the tolerances. The
    // projection shortens only y, by the factor 0.65, so a logical y of 100 is drawn at 65.
    void heading_vector()
    {
        QVERIFY(distance(Prediction::heading_vector(8, 2), QPointF(0, 0.5)) < 1e-12);
        QVERIFY(distance(Prediction::heading_vector(16, 4), QPointF(-1, 0)) < 1e-12);
        QCOMPARE(Prediction::project(QPointF(10, 100)), QPointF(10, 65));
        QVERIFY(distance(Prediction::unproject(QPointF(10, 65)), QPointF(10, 100)) < 1e-12);
    }

    void send_cadence_data()
    {
        QTest::addColumn<QList<QPointF>>("inputs");  // the steering of each step, from tick 1
        QTest::addColumn<QStringList>("sent");
        const QPointF right(1, 0), down(0, 1), left(-1, 0), up(0, -1), stand(0, 0);
        QTest::newRow("start and stop on their step")
            << QList<QPointF>{right, right, right, stand, stand} << QStringList{"steer 1 0 4", "steer 4 0 0"};
        // The turn at tick 2 comes one step after a command and waits. By tick 3 the input is
        // left, so down is never sent; up waits at tick 4 and goes out at tick 5.
        QTest::newRow("turns at most every two steps") << QList<QPointF>{right, down, left, up, up, up}
                                                       << QStringList{"steer 1 0 4", "steer 3 16 4", "steer 5 24 4"};
        // The turn at tick 2 is still waiting when the stop comes, and the stop replaces it.
        QTest::newRow("a stop right after a turn")
            << QList<QPointF>{right, down, stand} << QStringList{"steer 1 0 4", "steer 3 0 0"};
        // Starts and stops are exempt from the two-step spacing: here three commands leave on
        // three successive ticks.
        QTest::newRow("a start right after a stop")
            << QList<QPointF>{right, stand, left} << QStringList{"steer 1 0 4", "steer 2 0 0", "steer 3 16 4"};
        QTest::newRow("a slower step is a change")
            << QList<QPointF>{right, right, right * 0.5} << QStringList{"steer 1 0 4", "steer 3 0 2"};
        // The repeat counts from the last command sent, so 25 steps give ticks 1, 11 and 21.
        QTest::newRow("held input again every ten steps")
            << QList<QPointF>(25, right) << QStringList{"steer 1 0 4", "steer 11 0 4", "steer 21 0 4"};
        QTest::newRow("standing sends nothing") << QList<QPointF>(12, stand) << QStringList{};
    }

    void send_cadence()
    {
        QFETCH(QList<QPointF>, inputs);
        QFETCH(QStringList, sent);
        Rig rig;
        for (QPointF input : inputs) {
            rig.own.predict(input);
            rig.steps(1);
        }
        QCOMPARE(rig.sent, sent);
    }

    void the_drawn_position_lags_one_step_and_blends()
    {
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        // The returned motion is that of the drawn position, which has only reached the start of
        // the step just simulated.
        QCOMPARE(rig.own.sim_frame(Prediction::SIM_DT), QPointF(0, 0));  // drawn at the step's start
        QCOMPARE(rig.own.simulated_position(), QPointF(508, 500));       // 160 units a second at full speed
        // Half a step completes no new step; it only moves the drawing halfway from 500 to 508, so
        // the motion is 4.
        const QPointF motion = rig.own.sim_frame(Prediction::SIM_DT / 2);
        QCOMPARE(rig.body.drawn, Prediction::project(QPointF(504, 500)));
        QCOMPARE(motion, QPointF(4, 0));
        QCOMPARE(rig.body.record.value("facing").toDouble(), 0.0);
    }

    void prediction_starts_from_the_drawn_position_data()
    {
        QTest::addColumn<QPointF>("drawn_offset");  // logical, from the server position
        QTest::addColumn<QPointF>("visual_error");
        // The offset becomes a visual error that fades over time: after one step, 10 has shrunk by
        // exp(-0.5) to about 6.07.
        QTest::newRow("glides from a nearby drawn position") << QPointF(10, 0) << QPointF(10 * std::exp(-0.5), 0);
        QTest::newRow("too far to glide") << QPointF(0, 241) << QPointF(0, 0);
    }

    void prediction_starts_from_the_drawn_position()
    {
        QFETCH(QPointF, drawn_offset);
        QFETCH(QPointF, visual_error);
        Rig rig;
        // The drawn position has to be moved before the first step, since prediction takes its
        // starting error from it.
        rig.body.drawn = Prediction::project(QPointF(500, 500) + drawn_offset);
        rig.own.predict(QPointF(-1, 0));
        rig.steps(1);
        QVERIFY(rig.own.predicting());
        QCOMPARE(rig.body.began, 1);
        QVERIFY(distance(rig.own.visual_error(), visual_error) < 1e-9);
    }

    void a_dodge_from_standing_ends_after_a_later_acknowledgement()
    {
        Rig rig;
        rig.body.record.insert("facing", M_PI / 2);  // no direction given: toward the facing
        rig.own.predict_dodge(QPointF(0, 0));
        QVERIFY(rig.own.dodging());
        rig.steps(Prediction::DODGE_TICKS);
        QCOMPARE(rig.sent, QStringList{"dodge 1 8 0"});
        QVERIFY(!rig.own.dodging());
        QVERIFY(distance(rig.own.simulated_position(), QPointF(500, 700)) < 1e-9);
        // The dodge is over but not confirmed, so prediction goes on while standing.
        rig.steps(2);  // tick 8 comes next

        // 660 is where the last dodge step began: four of five steps at 40 units each. Accepting
        // it as the end would hand back 40 units short.
        rig.own.reconcile_move(5, 1, QPointF(500, 660));  // the dodge's last step: not yet
        QVERIFY(rig.own.predicting());
        rig.own.reconcile_move(6, 0, QPointF(500, 700));  // before the dodge's command
        QVERIFY(rig.own.predicting());
        rig.own.reconcile_move(6, 1, QPointF(500, 700));
        QVERIFY(!rig.own.predicting());
        QCOMPARE(rig.body.ended, QList<QPointF>{Prediction::project(QPointF(500, 700))});
        // The end of a dodge sends no stop of its own.
        QVERIFY(rig.sent.size() == 1);
    }

    void a_dodge_that_is_not_sent_does_not_happen()
    {
        Rig rig;
        rig.refuse = true;
        rig.own.predict_dodge(QPointF(1, 0));
        rig.steps(3);
        QVERIFY(!rig.own.dodging());
        QVERIFY(!rig.own.predicting());
        QCOMPARE(rig.own.simulated_position(), QPointF(500, 500));
    }

    // Small errors are ignored, so rounding on the server does not cause constant replays. Larger
    // ones move the simulation while an opposite visual error keeps the picture in place, and very
    // large ones jump without a fade.
    void reconciliation_data()
    {
        QTest::addColumn<double>("error");
        QTest::addColumn<double>("correction");  // of the simulated position
        QTest::addColumn<double>("visual_error");
        QTest::newRow("0.3 is left") << 0.3 << 0.0 << 0.0;
        QTest::newRow("0.4 is replayed and faded") << 0.4 << 0.4 << -0.4;
        QTest::newRow("300 snaps") << 300.0 << 300.0 << 0.0;
    }

    void reconciliation()
    {
        QFETCH(double, error);
        QFETCH(double, correction);
        QFETCH(double, visual_error);
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        rig.steps(6);  // at 8 units a step: tick 3 started at 516, tick 7 starts at 548
        rig.own.reconcile_move(3, 1, QPointF(516 + error, 500));
        // The error found at tick 3 is carried through the replay of ticks 3 to 6, so 0.4 there
        // puts the start of tick 7 at 548.4.
        QVERIFY(distance(rig.own.simulated_position(), QPointF(548 + correction, 500)) < 1e-9);
        QVERIFY(distance(rig.own.visual_error(), QPointF(visual_error, 0)) < 1e-9);
        QCOMPARE(rig.own.server_position(), QPointF(516 + error, 500));
        QVERIFY(rig.own.predicting());
        // The replayed history is what the next acknowledgement compares with.
        rig.own.reconcile_move(5, 1, QPointF(532 + correction, 500));
        // Had the replay left the old 532 in the history, this acknowledgement of 532.4 would be
        // corrected again, to 548.8.
        QVERIFY(distance(rig.own.simulated_position(), QPointF(548 + correction, 500)) < 1e-9);
    }

    void acknowledgements_outside_the_ring_are_ignored_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<qint64>("move_tick");
        QTest::newRow("a future tick") << 6 << qint64(7);
        // With tick 131 next, 127 back is tick 4, one older than the oldest kept.
        QTest::newRow("the tick 127 back") << 130 << qint64(131 - 127);
        QTest::newRow("a tick before prediction's ring") << 6 << qint64(-3);
    }

    void acknowledgements_outside_the_ring_are_ignored()
    {
        QFETCH(int, steps);
        QFETCH(qint64, move_tick);
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        rig.steps(steps);
        const QPointF simulated = rig.own.simulated_position();
        rig.own.reconcile_move(move_tick, 1, QPointF(100, 100));
        QCOMPARE(rig.own.simulated_position(), simulated);
        // The reported position is stored even when its tick cannot be compared.
        QCOMPARE(rig.own.server_position(), QPointF(100, 100));
    }

    void the_oldest_tick_in_the_ring_is_replayed()
    {
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        rig.steps(130);  // tick 131 comes next; 5 is the oldest tick kept
        rig.own.reconcile_move(5, 1, QPointF(532 + 10, 500));
        // Tick 5 began at 532, so the 10 units of error are carried over the 126 replayed steps:
        // 500 + 1040 + 10 = 1550.
        QVERIFY(distance(rig.own.simulated_position(), QPointF(500 + 130 * 8 + 10, 500)) < 1e-9);
    }

    void frames_without_acknowledgement_correct_only_large_errors_data()
    {
        QTest::addColumn<double>("error");
        QTest::addColumn<bool>("moves");
        QTest::newRow("96 is kept") << 96.0 << false;
        QTest::newRow("97 moves the simulation") << 97.0 << true;
    }

    void frames_without_acknowledgement_correct_only_large_errors()
    {
        QFETCH(double, error);
        QFETCH(bool, moves);
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        rig.steps(6);
        // Without a tick the position can only be compared with the present one, which is normally
        // ahead of the server, so a wide difference has to be tolerated.
        rig.own.reconcile_legacy(QPointF(548, 500 + error));
        QCOMPARE(rig.own.simulated_position(), moves ? QPointF(548, 500 + error) : QPointF(548, 500));
        QCOMPARE(rig.own.visual_error(), moves ? QPointF(0, -error) : QPointF(0, 0));
    }

    void a_stop_without_acknowledgement_hands_back_after_40_steps()
    {
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        rig.steps(2);
        rig.own.predict(QPointF(0, 0));
        rig.steps(Prediction::STOP_CONFIRM_LIMIT);  // the stop's own step and 39 more
        QVERIFY(rig.own.predicting());
        rig.steps(1);
        QVERIFY(!rig.own.predicting());
        QCOMPARE(rig.body.ended.size(), 1);
        // Handed back, the simulation follows the server's position again.
        rig.own.reconcile_legacy(QPointF(900, 900));
        rig.steps(1);
        QCOMPARE(rig.own.simulated_position(), QPointF(900, 900));
        // A stop is not repeated while it waits, unlike held steering: 40 standing steps add no
        // command.
        QCOMPARE(rig.sent, (QStringList{"steer 1 0 4", "steer 3 0 0"}));
    }

    void the_stop_acknowledged_ends_prediction()
    {
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        rig.steps(2);
        rig.own.predict(QPointF(0, 0));
        rig.steps(3);  // the stop went out at tick 3 as command 2
        // Tick 3 began at 516 before the stop took effect, so this position cannot yet confirm it.
        rig.own.reconcile_move(3, 2, QPointF(516, 500));
        QVERIFY(rig.own.predicting());  // the stop's own tick is not beyond it
        rig.own.reconcile_move(4, 2, QPointF(516, 500));
        QVERIFY(!rig.own.predicting());
        QCOMPARE(rig.body.ended, QList<QPointF>{Prediction::project(QPointF(516, 500))});
    }

    void an_unsent_start_stands_and_tries_again()
    {
        Rig rig;
        rig.refuse = true;
        rig.own.predict(QPointF(1, 0));
        // Each step tries to send and is refused, so the actor stands at 500. The unconfirmed
        // standing ends prediction after ticks 1 to 41, and the input still held starts it anew at
        // tick 42.
        rig.steps(Prediction::STOP_CONFIRM_LIMIT + 1);
        QVERIFY(!rig.own.predicting());
        QCOMPARE(rig.own.simulated_position(), QPointF(500, 500));
        rig.steps(1);
        QVERIFY(rig.own.predicting());
        QCOMPARE(rig.body.began, 2);
        rig.refuse = false;
        rig.steps(1);
        QCOMPARE(rig.sent, QStringList{"steer 43 0 4"});
    }

    void one_long_frame_runs_at_most_five_steps()
    {
        Rig rig;
        rig.own.predict(QPointF(1, 0));
        // One second holds 20 steps, but five run: 5 * 8 = 40 units, with tick 6 next.
        rig.own.sim_frame(1.0);
        QCOMPARE(rig.own.tick(), 6);
        QCOMPARE(rig.own.simulated_position(), QPointF(540, 500));
        QCOMPARE(rig.sent, QStringList{"steer 1 0 4"});
    }

    void steering_into_a_wall_slides_along_it()
    {
        Rig rig(QPointF(370, 420));
        rig.own.configure_prediction(
            {{"width", 1024},
             {"height", 1024},
             {"obstacles", QJsonArray{QJsonObject{{"kind", "rock"}, {"x", 400}, {"y", 400}, {"w", 100}, {"h", 50}}}}});
        rig.body.record.insert("attributes", QJsonObject{{"move_speed", 200}});
        // At 200 units a second a step covers 10 units, about 7.07 on each axis. Unhindered, four
        // steps would reach x = 398.3; the rock's left edge at 400 stops the actor before 384.
        rig.own.predict(Prediction::heading_vector(4, 4));  // down and to the right
        rig.steps(4);
        const QPointF reached = rig.own.simulated_position();
        QVERIFY2(reached.x() < 384 && reached.x() > 370, qPrintable(QString::number(reached.x())));
        // More than three steps' worth of y proves that the blocked x did not hold up the other
        // axis.
        QVERIFY(reached.y() > 420 + 3 * 10 * std::sqrt(0.5));
        QVERIFY(rig.own.walkable(reached));
    }

    void without_a_sender_every_command_counts_as_sent()
    {
        // A Rig would install a sender, so this test builds the pair itself.
        RecordingMovementBody body;
        Prediction own(body);
        own.predict(QPointF(0, 1));
        own.sim_frame(Prediction::SIM_DT);
        QVERIFY(own.predicting());
        QCOMPARE(own.command_in_force(), (Prediction::Quantized{8, 4}));
    }
};

QTEST_GUILESS_MAIN(OwnMovementPredictionTest)
#include "own_movement_prediction_test.moc"
