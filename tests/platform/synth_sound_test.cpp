#include "platform/synth_sound.h"
#include "platform/game_audio_buses.h"
#include "platform/sound_voice.h"
#include "platform/sound_voice_pool.h"

#include <QtTest>

// Generated sounds: how samples are made from a wave, how pitch variants are resampled, and a
// voice that must stay silent and keep working on a machine without an audio device.
class SynthSoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sample_counts_drop_the_fraction_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("count");
        QTest::newRow("0.10 s") << 0.10 << 2205;
        QTest::newRow("0.16 s") << 0.16 << 3528;
        QTest::newRow("0.45 s") << 0.45 << 9922;
        QTest::newRow("nothing") << 0.0 << 0;
    }
    void sample_counts_drop_the_fraction()
    {
        QFETCH(double, seconds);
        QFETCH(int, count);
        QCOMPARE(synth_sound::sample_count(seconds), count);
    }

    void values_are_held_scaled_and_cut_toward_zero()
    {
        const QList<double> wave{0.0, 0.5, -0.5, 2.0, -3.0, 0.99999, -0.00004};
        const synth_sound sound = synth_sound::from_wave(int(wave.size()), [&](int i) { return wave.at(i); });
        const std::vector<qint16> expected{0, 12000, -12000, 24000, -24000, 23999, 0};
        QCOMPARE(sound.samples(), expected);
        QCOMPARE(sound.bytes().size(), qsizetype(wave.size() * 2));
    }

    void resampling_changes_length_by_the_rate()
    {
        const synth_sound ramp = synth_sound::from_wave(1000, [](int i) { return i / 1000.0; });
        QCOMPARE(ramp.resampled(1.0).samples(), ramp.samples());
        const synth_sound faster = ramp.resampled(1.05);
        QCOMPARE(faster.size(), 952);
        QCOMPARE(ramp.resampled(0.95).size(), 1052);
        // A rising ramp stays a rising ramp, reaching further per sample.
        QVERIFY(faster.samples()[500] > ramp.samples()[500]);
        QVERIFY(std::is_sorted(faster.samples().begin(), faster.samples().end()));
    }

    void checksums_tell_sounds_apart()
    {
        const synth_sound a = synth_sound::from_wave(100, [](int i) { return i * 0.01; });
        const synth_sound b = synth_sound::from_wave(100, [](int i) { return i * 0.01 + (i == 50 ? 0.001 : 0); });
        QCOMPARE(a.checksum(), synth_sound::from_wave(100, [](int i) { return i * 0.01; }).checksum());
        QVERIFY(a.checksum() != b.checksum());
    }

    // Whatever this machine has, asking voices to play never fails; without a device they count.
    void voices_play_in_turn_without_failing()
    {
        sound_voice_pool pool(3, "NoSuchBus", -15.0);
        const synth_sound sound = synth_sound::from_wave(200, [](int i) { return std::sin(i * 0.1); });
        for (int i = 0; i < 4; ++i) {
            pool.play(sound, -20.0);
        }
        QCOMPARE(pool.plays(), 4);
        QCOMPARE(pool.voice(0).plays(), 2);
        QCOMPARE(pool.voice(2).plays(), 1);
        QCOMPARE(pool.next_index(), 1);
        QCOMPARE(pool.voice(0).volume_db(), -20.0);
        QCOMPARE(pool.voice(0).last_sample_count(), 200);
        pool.stop_all();
    }

    void a_voice_follows_the_master_bus_when_its_bus_is_missing()
    {
        GameAudioBus* master = GameAudioBuses::instance().master();
        sound_voice voice("NoSuchBus", -9.0);
        voice.play(synth_sound::from_wave(10, [](int) { return 0.1; }), -9.0);
        master->set_muted(true);  // must reach a playing voice without trouble
        master->set_muted(false);
        QCOMPARE(voice.plays(), 1);
    }
};

QTEST_GUILESS_MAIN(SynthSoundTest)
#include "synth_sound_test.moc"
