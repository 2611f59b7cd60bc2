/*
 * Checks how named audio buses are found, how their volume combines with the master's, and when
 * they announce a change. Each test builds its own GameAudioBuses, so volumes and mutes do not
 * leak between tests. A bus must report master changes as its own, which lets a player listen to
 * one bus only.
 */
#include "platform/game_audio_buses.h"

#include <QSignalSpy>
#include <QtTest>

class GameAudioBusesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void master_exists_and_other_buses_are_added_once()
    {
        GameAudioBuses buses;
        QVERIFY(buses.bus("Master"));
        QCOMPARE(buses.bus("Master"), buses.master());
        // Looking up a name must not create the bus; only add_bus does, and repeating it returns
        // the same pointer.
        QVERIFY(!buses.bus("Music"));
        GameAudioBus* music = buses.add_bus("Music");
        QCOMPARE(music->name(), QString("Music"));
        QCOMPARE(buses.add_bus("Music"), music);
        QCOMPARE(buses.bus("Music"), music);
        QCOMPARE(buses.add_bus("Master"), buses.master());
    }

    void effective_volume_data()
    {
        QTest::addColumn<double>("master_db");
        QTest::addColumn<bool>("master_muted");
        QTest::addColumn<double>("music_db");
        QTest::addColumn<bool>("music_muted");
        QTest::addColumn<float>("expected");
        QTest::newRow("both full") << 0.0 << false << 0.0 << false << 1.0F;
        // Gain is 10^(dB/20): -20 dB gives 0.1 and -6.0206 dB gives 0.5, so the product is 0.05.
        QTest::newRow("gains multiply") << -20.0 << false << -6.0206 << false << 0.05F;
        // A gain of exactly 0 would miss by 0.0001, which is not below the 1e-4F limit, so this
        // row tells very quiet from silent.
        QTest::newRow("bottom of the scale") << 0.0 << false << -80.0 << false << 0.0001F;
        QTest::newRow("master muted") << 0.0 << true << 0.0 << false << 0.0F;
        QTest::newRow("own mute") << 0.0 << false << 0.0 << true << 0.0F;
    }

    void effective_volume()
    {
        QFETCH(double, master_db);
        QFETCH(bool, master_muted);
        QFETCH(double, music_db);
        QFETCH(bool, music_muted);
        QFETCH(float, expected);
        GameAudioBuses buses;
        GameAudioBus* music = buses.add_bus("Music");
        buses.master()->set_volume_db(master_db);
        buses.master()->set_muted(master_muted);
        music->set_volume_db(music_db);
        music->set_muted(music_muted);
        QVERIFY2(std::abs(music->effective_volume() - expected) < 1e-4F,
                 qPrintable(QString::number(music->effective_volume())));
    }

    void players_hear_of_master_changes_through_their_bus()
    {
        GameAudioBuses buses;
        GameAudioBus* effects = buses.add_bus("Effects");
        QSignalSpy changed(effects, &GameAudioBus::changed);
        buses.master()->set_muted(true);
        buses.master()->set_muted(true);
        buses.master()->set_volume_db(-10.0);
        effects->set_volume_db(-10.0);
        effects->set_volume_db(qQNaN());
        // Three signals: the first mute, the master volume and the bus's own volume. The repeated
        // mute changes nothing, and NaN is refused, leaving -10.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(effects->volume_db(), -10.0);
    }
};

QTEST_GUILESS_MAIN(GameAudioBusesTest)
#include "game_audio_buses_test.moc"
