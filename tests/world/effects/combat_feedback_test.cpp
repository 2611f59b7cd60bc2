/*
 * Feeds hand-made combat events to a combat_feedback object and checks the camera offset and the
 * sound that come out. A test calls on_event with an event, the own character's id and a
 * direction, then advance, which moves the object's time on and returns the shake offset at the
 * new age. Sounds are read back through voices(), sound() and last_sound(). Tests build their own
 * objects but share the preferences in the temporary user folder, so the tests of the starting
 * flags remove a file first.
 */
#include "world/effects/combat_feedback.h"
#include "client/state/game_settings.h"
#include "core/user_data.h"
#include "platform/sound_voice_pool.h"
#include "world/effects/combat_sounds.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr const char* OWN = "player:own";

// Events built without an id get 0, which is the lowest pitch step (lane -2), and are neither
// critical nor blocked.
QJsonObject blow(const QString& kind, const QString& source, const QString& target, qint64 id = 0,
                 bool critical = false, bool blocked = false)
{
    return {{"id", id},         {"kind", kind},         {"source", source},
            {"target", target}, {"critical", critical}, {"blocked", blocked}};
}

}  // namespace

// Camera shake and combat sounds: what starts them, their golden values and the fixed sounds.
class CombatFeedbackTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private Q_SLOTS:
    // Has to run before a combat_feedback is built, because a new object takes its flags from the
    // user folder.
    void initTestCase() { UserData::set_dir(_dir.path()); }

    // The preferences file `configure` writes: the next combat feedback starts with its flags,
    // and a settings store without a file of its own imports them.
    void configured_flags_outlast_the_object_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("shake");
        // The first two rows set the flags to opposite values, so mixing up sound and shake on
        // writing or reading would show.
        QTest::newRow("silent") << false << true;
        QTest::newRow("still") << true << false;
        QTest::newRow("neither") << false << false;
        QTest::newRow("both") << true << true;
    }

    void configured_flags_outlast_the_object()
    {
        QFETCH(bool, sound);
        QFETCH(bool, shake);
        // The store may not have a file of its own in any row, or the values compared below could
        // come from that file instead of the flags just configured.
        QFile::remove(UserData::path(GameSettings::FILE_NAME));
        combat_feedback().configure(sound, shake);
        // A second object, so the flags can reach it only through what configure stored.
        const combat_feedback next;
        QCOMPARE(next.sound_enabled, sound);
        QCOMPARE(next.shake_enabled, shake);
        const GameSettings settings;
        QCOMPARE(settings.values().value("shake").toBool(), shake);
        // The sound flag arrives as a volume: off becomes 0, on becomes some volume above 0.
        QCOMPARE(settings.values().value("effects_volume").toDouble() > 0, sound);
    }

    void without_the_file_both_are_on()
    {
        // The rows above leave their preferences behind, the last one with both flags on. Without
        // this removal the test could pass on those stored flags and say nothing about the
        // defaults.
        QFile::remove(UserData::path(GameSettings::LEGACY_FILE_NAME));
        const combat_feedback fresh;
        QVERIFY(fresh.sound_enabled);
        QVERIFY(fresh.shake_enabled);
    }
    void the_shake_is_a_damped_jolt_along_the_blow_data()
    {
        QTest::addColumn<bool>("critical");
        QTest::addColumn<double>("at");
        QTest::addColumn<double>("offset");
        // direction x sin(125 age) x strength x (1 - age / 0.16)^2
        QTest::newRow("hit, 10 ms") << false << 0.01 << std::sin(1.25) * 1.4 * std::pow(1 - 0.01 / 0.16, 2);
        // Traced: 125 x 0.05 = 6.25, just short of a full turn, so the sine is about -0.033; times
        // 1.4 and 0.6875 squared this gives about -0.022, a small swing to the other side. A
        // critical blow has twice the strength, 2.8.
        QTest::newRow("hit, 50 ms") << false << 0.05 << std::sin(6.25) * 1.4 * std::pow(1 - 0.05 / 0.16, 2);
        QTest::newRow("critical, 20 ms") << true << 0.02 << std::sin(2.5) * 2.8 * std::pow(1 - 0.02 / 0.16, 2);
        QTest::newRow("over at 0.16 s") << false << 0.16 << 0.0;
    }
    void the_shake_is_a_damped_jolt_along_the_blow()
    {
        QFETCH(bool, critical);
        QFETCH(double, at);
        QFETCH(double, offset);
        combat_feedback feedback;
        // The direction has length 2, yet the expected offsets hold no factor 2: it is normalised
        // before use, so distance does not strengthen the shake.
        feedback.on_event(blow("hit", "monster:1", OWN, 1, critical), OWN, QPointF(0, 2));
        const QPointF shake = feedback.advance(at);
        QCOMPARE(shake.x(), 0.0);
        // An absolute tolerance, because the last row expects 0 and a relative comparison has no
        // room there.
        QVERIFY2(std::abs(shake.y() - offset) < 1e-9, qPrintable(QString::number(shake.y())));
    }

    void what_shakes_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<bool>("shakes");
        QTest::newRow("hit taken") << blow("hit", "monster:1", OWN) << true;
        // Dealing a blow shakes only when it is critical, while a plain hit taken is enough; a
        // miss does nothing, nor does a critical between others.
        QTest::newRow("own critical") << blow("hit", OWN, "monster:1", 0, true) << true;
        QTest::newRow("own plain hit") << blow("hit", OWN, "monster:1") << false;
        QTest::newRow("miss taken") << blow("miss", "monster:1", OWN) << false;
        QTest::newRow("others' critical") << blow("hit", "player:2", "monster:1", 0, true) << false;
    }
    void what_shakes()
    {
        QFETCH(QJsonObject, event);
        QFETCH(bool, shakes);
        combat_feedback feedback;
        feedback.on_event(event, OWN, QPointF(1, 0));
        // Some time has to pass before looking: at age 0 the sine is 0, so a running shake would
        // return the same null point as none.
        QCOMPARE(feedback.advance(0.01) != QPointF(), shakes);
    }

    void a_shake_without_a_direction_goes_right()
    {
        combat_feedback feedback;
        // This vector is about 0.07 long, too short to count as a direction, so the shake falls
        // back to the unit vector to the right.
        feedback.on_event(blow("hit", "monster:1", OWN), OWN, QPointF(0.05, 0.05));
        QCOMPARE(feedback.shake_direction(), QPointF(1, 0));
        QVERIFY(feedback.advance(0.01).x() > 0);
    }

    void shake_off_and_clear_stop_it()
    {
        combat_feedback feedback;
        feedback.shake_enabled = false;
        feedback.on_event(blow("hit", "monster:1", OWN), OWN, QPointF(1, 0));
        QCOMPARE(feedback.advance(0.01), QPointF());
        feedback.shake_enabled = true;
        // Starts a real shake for clear to end; the event before it was dropped while the flag was
        // off.
        feedback.on_event(blow("hit", "monster:1", OWN), OWN, QPointF(1, 0));
        feedback.clear();
        QCOMPARE(feedback.advance(0.01), QPointF());
    }

    void two_hits_30_ms_apart_give_one_sound_and_two_shakes()
    {
        combat_feedback feedback;
        feedback.on_event(blow("hit", "monster:1", OWN, 1), OWN, QPointF(1, 0));
        feedback.advance(0.03);
        // At 30 ms the hit is too close to the first for another sound, but the shake has no such
        // gap and takes the new direction.
        feedback.on_event(blow("hit", "monster:1", OWN, 2), OWN, QPointF(0, 1));
        QCOMPARE(feedback.voices().plays(), 1);
        QCOMPARE(feedback.shake_age(), 0.0);  // the second restarted the shake
        QCOMPARE(feedback.shake_direction(), QPointF(0, 1));
        // Now 51 ms have passed since the first sound but only 21 ms since the silent second hit.
        // The third one sounds, so the gap is counted from the last sound played, not from the
        // last hit.
        feedback.advance(0.021);
        feedback.on_event(blow("hit", "monster:1", OWN, 3), OWN, QPointF(1, 0));
        QCOMPARE(feedback.voices().plays(), 2);
    }

    void sound_choice_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<int>("sound");
        QTest::addColumn<double>("db");
        // The value one past the real sounds is what last_sound gives when nothing was played.
        const int none = combat_feedback::SOUND_COUNT;
        QTest::newRow("swing") << blow("swing", OWN, "monster:1") << int(combat_feedback::SWING) << -20.0;
        QTest::newRow("hit") << blow("hit", "monster:1", OWN) << int(combat_feedback::HIT) << -15.0;
        QTest::newRow("critical") << blow("hit", OWN, "monster:1", 0, true) << int(combat_feedback::HEAVY) << -15.0;
        QTest::newRow("blocked") << blow("hit", "monster:1", OWN, 0, false, true) << int(combat_feedback::BLOCK)
                                 << -15.0;
        // A block wins over a critical: the event carries both flags and gets the block sound.
        QTest::newRow("critical and blocked")
            << blow("hit", OWN, "monster:1", 0, true, true) << int(combat_feedback::BLOCK) << -15.0;
        // With nothing played, the -15 in this row and the next is the volume of a voice that has
        // not been used.
        QTest::newRow("heal") << blow("heal", OWN, OWN) << none << -15.0;
        QTest::newRow("others") << blow("hit", "player:2", "monster:1") << none << -15.0;
    }
    void sound_choice()
    {
        QFETCH(QJsonObject, event);
        QFETCH(int, sound);
        QFETCH(double, db);
        combat_feedback feedback;
        feedback.on_event(event, OWN, QPointF(1, 0));
        QCOMPARE(int(feedback.last_sound()), sound);
        QCOMPARE(feedback.voices().plays(), sound == combat_feedback::SOUND_COUNT ? 0 : 1);
        QCOMPARE(feedback.voices().voice(0).volume_db(), db);
    }

    void sound_off_plays_nothing_and_voices_rotate()
    {
        combat_feedback feedback;
        feedback.sound_enabled = false;
        feedback.on_event(blow("hit", "monster:1", OWN), OWN, QPointF(1, 0));
        QCOMPARE(feedback.voices().plays(), 0);
        // The muted hit may neither take a voice nor start the gap between sounds: the first hit
        // of the loop comes at the same moment and still has to play on voice 0.
        feedback.sound_enabled = true;
        for (int i = 0; i < combat_feedback::VOICES + 1; ++i) {
            feedback.on_event(blow("hit", "monster:1", OWN, i), OWN, QPointF(1, 0));
            // Long enough for the next hit to sound; at 30 ms it would be dropped and the counts
            // below would fall short.
            feedback.advance(0.05);
        }
        QCOMPARE(feedback.voices().voice(0).plays(), 2);
        QCOMPARE(feedback.voices().voice(combat_feedback::VOICES - 1).plays(), 1);
    }

    // The pitch steps repeat every five ids; a negative or huge id still lands on one of them.
    void lanes_and_rates_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("lane");
        QTest::newRow("0") << qint64(0) << -2;
        QTest::newRow("4") << qint64(4) << 2;
        QTest::newRow("7") << qint64(7) << 0;
        // The lane is the id modulo 5, brought into 0 to 4 also for negative ids, minus 2. For -1
        // the remainder is -1, which becomes 4 and so lane 2; for -7 it is -2, then 3, then lane
        // 1.
        QTest::newRow("-1") << qint64(-1) << 2;
        QTest::newRow("-7") << qint64(-7) << 1;
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 0;
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 0;
        QTest::newRow("-2") << qint64(-2) << 1;
    }
    void lanes_and_rates()
    {
        QFETCH(qint64, id);
        QFETCH(int, lane);
        QCOMPARE(combat_feedback::lane(id), lane);
        // Lanes -2 to 2 give rates from 0.95 to 1.05 in steps of 0.025.
        QCOMPARE(combat_feedback::playback_rate(id), 1.0 + lane * 0.025);
    }

    void the_played_variant_follows_the_id()
    {
        combat_feedback feedback;
        feedback.on_event(blow("hit", "monster:1", OWN, 4), OWN, QPointF(1, 0));
        QCOMPARE(feedback.voices().voice(0).last_sample_count(), feedback.sound(combat_feedback::HIT, 4).size());
        // A higher rate makes a shorter sound: id 4 is lane 2 and rate 1.05, about 3360 samples,
        // while id 0 is lane -2 and rate 0.95, 3713 samples after the fraction is cut.
        QCOMPARE(feedback.sound(combat_feedback::HIT, 4).size(), int(3528 / 1.05));
        QCOMPARE(feedback.sound(combat_feedback::HIT, 0).size(), int(3528 / 0.95));
    }

    // Fixed on every run and every machine: the noise generator is seeded for each sound.
    void generated_sounds_are_fixed_data()
    {
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("samples");
        QTest::addColumn<quint32>("checksum");
        QTest::newRow("swing") << int(combat_feedback::SWING) << 2205 << quint32(SWING_SUM);
        QTest::newRow("hit") << int(combat_feedback::HIT) << 3528 << quint32(HIT_SUM);
        QTest::newRow("heavy") << int(combat_feedback::HEAVY) << 3528 << quint32(HEAVY_SUM);
        QTest::newRow("block") << int(combat_feedback::BLOCK) << 3528 << quint32(BLOCK_SUM);
    }
    void generated_sounds_are_fixed()
    {
        QFETCH(int, sound);
        QFETCH(int, samples);
        QFETCH(quint32, checksum);
        const combat_feedback feedback;
        // Asked for without an id, the sound has its unshifted length, the 3528 that the pitched
        // variants are divided from.
        const synth_sound& made = feedback.sound(combat_feedback::Sound(sound));
        QCOMPARE(made.size(), samples);
        QCOMPARE(made.checksum(), checksum);
        QCOMPARE(made.samples().front(), qint16(0));  // the envelope rises from silence
        // Compared by absolute value, since the peak may be a negative sample. It has to be
        // clearly audible and stay under 24000, well inside the 16-bit limit of 32767.
        const auto loudest = std::max_element(made.samples().begin(), made.samples().end(),
                                              [](qint16 a, qint16 b) { return std::abs(a) < std::abs(b); });
        QVERIFY(std::abs(*loudest) > 1000 && std::abs(*loudest) <= 24000);
    }

private:
    // Any change to the synthesis or its seeds changes these sums, so an intended change of a
    // sound needs a new value here.
    static constexpr quint32 SWING_SUM = 2601813707U;
    static constexpr quint32 HIT_SUM = 4180741384U;
    static constexpr quint32 HEAVY_SUM = 267798326U;
    static constexpr quint32 BLOCK_SUM = 1917090465U;
};

QTEST_GUILESS_MAIN(CombatFeedbackTest)
#include "combat_feedback_test.moc"
