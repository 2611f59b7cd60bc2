/*
 * Runs the player's own movement prediction against a fixture server over a real websocket and
 * checks that both reach the same place without a correction. Steering goes into the prediction,
 * which sends its commands through the stream; the frames that come back are reconciled with it.
 * One frame clock is shared by the fixture world, the stream and the prediction, and short waits
 * between frames let the messages pass. The commands the server received are checked at the end.
 */
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/recording_movement_body.h"
#include "support/stepped_clock.h"
#include "world/actors/own_movement_prediction.h"
#include "world/actors/own_movement_rules.h"

#include <QtTest>
#include <cmath>

namespace {

QPointF point_of(const QJsonValue& value)
{
    return {json::number(value.toObject(), "x"), json::number(value.toObject(), "y")};
}

}  // namespace

class OwnMovementLiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The own prediction steers through a real stream against the fixture world, which
    // applies the commands at their client ticks with the same movement rules; once the
    // player lets go and the server confirms the stop, both stand at the same place.
    void steering_ends_where_the_server_puts_the_character()
    {
        SteppedClock time;
        FrameClock frames;
        FixtureServer server;
        QVERIFY(server.start());
        new FixtureWorld(server, &frames);
        QList<QJsonObject> commands;
        // Connected before the stream starts so that the first command is recorded too. Commands
        // are taken on the server's side, which shows what really went over the connection.
        connect(&server, &FixtureServer::websocket_connected, this, [&](QWebSocket* peer) {
            connect(peer, &QWebSocket::textMessageReceived, peer,
                    [&](const QString& text) { commands << json::parse_object(text.toUtf8()); });
        });
        FixtureWorldSession session;
        session.base = server.base_url();
        GameWorldStream stream(nullptr, &frames);
        RecordingMovementBody body;
        OwnMovementPrediction own(body);
        own.set_move_sender([&](const QString& kind, int heading, int speed, qint64 tick) {
            return stream.send_move(kind, heading, speed, tick);
        });
        QPointF last_predicted;
        int corrections = 0;  // acknowledgements that moved the prediction
        const auto server_position = [&] {
            return point_of(stream.entities().value(stream.self_id()).value("position"));
        };
        connect(&stream, &GameWorldStream::frame_received, this, [&](const WorldFrame& frame) {
            // A snapshot sets the starting state: the body's record, its drawn place and the map.
            // This comes before the reconciling below, which works on the prediction configured
            // here.
            if (frame.type == "snapshot") {
                body.record = stream.entities().value(stream.self_id()).to_json();
                body.drawn = OwnMovementPrediction::project(server_position());
                own.configure_prediction(stream.map_data());
            }
            const QPointF before = own.simulated_position();
            OwnMovementRules::reconcile(stream, own, frame.others);
            // The comparison is exact, so even a tiny shift counts. Shifts while no prediction
            // runs are left out, as they correct nothing.
            corrections += own.predicting() && own.simulated_position() != before ? 1 : 0;
        });
        connect(&frames, &FrameClock::frame, this, [&](double seconds) {
            own.sim_frame(seconds);
            if (own.predicting()) {
                // Updated only while predicting, so after the end it still holds the place where
                // the prediction last stood.
                last_predicted = own.simulated_position();
            }
        });
        const auto run_frames = [&](int count) {
            // Game time comes from the step size and not from the wait: 60 rounds make one second.
            for (int i = 0; i < count; ++i) {
                frames.step(1.0 / 60);
                QTest::qWait(1);  // lets the commands and their acknowledgements travel
            }
        };

        stream.start(&session);
        QVERIFY(step_frames_until(frames, [&] { return stream.connected(); }));
        const QPointF start = server_position();
        // Steering goes through the world view's rules, as the play screen's does.
        const auto steer = [&](QPointF direction) { OwnMovementRules::predict_own(&stream, &own, direction); };
        steer(QPointF(0, 1));  // down, onto the rock's top edge
        run_frames(60);
        steer(OwnMovementPrediction::heading_vector(4, 4));  // down and right: along the rock, then past it
        run_frames(90);
        OwnMovementRules::predict_dodge(&stream, &own, QPointF(1, 0));
        run_frames(30);
        steer(QPointF(0, 0));
        // The prediction goes on after the stop is requested until the server confirms it, so its
        // end is awaited instead of counted in frames.
        QVERIFY(step_frames_until(
            frames, [&] { return !own.predicting(); }, 20000));

        // One end means that the prediction ran through both steers and the dodge without breaking
        // off in between.
        QCOMPARE(body.ended.size(), 1);
        QVERIFY2(
            std::hypot(last_predicted.x() - server_position().x(), last_predicted.y() - server_position().y()) < 1e-6,
            qPrintable(QString("predicted %1, %2; server %3, %4")
                           .arg(last_predicted.x())
                           .arg(last_predicted.y())
                           .arg(server_position().x())
                           .arg(server_position().y())));
        // Both ends move by the same rules, so no acknowledgement ever corrected the prediction.
        QCOMPARE(corrections, 0);
        QVERIFY(server_position().x() > start.x() + 30);  // it got past the rock ...
        QVERIFY(server_position().y() > 1176);            // ... and below it

        QList<QJsonObject> movement;
        for (const QJsonObject& command : commands) {
            const QString type = command.value("type").toString();
            if (type == "steer" || type == "dodge") {
                movement << command;
            }
        }
        // Two steers, the dodge and the stop make four; more are allowed.
        QVERIFY(movement.size() >= 4);
        qint64 previous_tick = 0;
        for (const QJsonObject& command : movement) {
            for (const char* key : {"client_tick", "heading", "speed", "direction", "instance", "sequence"}) {
                QVERIFY2(command.contains(key), key);
            }
            // Equal ticks pass, since two commands may fall on the same one; a tick that goes back
            // fails.
            QVERIFY(json::integer(command, "client_tick") >= previous_tick);
            previous_tick = json::integer(command, "client_tick");
        }
        const auto dodge = std::find_if(movement.begin(), movement.end(),
                                        [](const QJsonObject& c) { return c.value("type").toString() == "dodge"; });
        QVERIFY(dodge != movement.end());
        // A dodge carries its aim in direction, so heading and speed are 0 and the (1, 0) given
        // above must arrive as x = 1.
        QCOMPARE(dodge->value("heading").toInt(), 0);
        QCOMPARE(dodge->value("speed").toInt(), 0);
        QVERIFY(std::abs(point_of(dodge->value("direction")).x() - 1.0) < 1e-9);
        QCOMPARE(movement.last().value("speed").toInt(), 0);  // the stop
    }
};

QTEST_GUILESS_MAIN(OwnMovementLiveTest)
#include "own_movement_live_test.moc"
