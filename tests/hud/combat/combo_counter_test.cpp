/*
 * Checks the kill-streak counter by feeding it streaks through sync and stepping a clock by hand.
 * sync sets the texts, the pulse and the chime from the change since the last streak; the clock
 * then lets the pulse fall and, once the streak is over, fades the counter out. Whether a chime
 * plays also depends on the global GameSettings instance, which init clears before each test. The
 * clock is shared by the tests, but each one makes its own counter.
 */
#include "hud/combat/combo_counter.h"
#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "platform/sound_voice.h"
#include "support/render_check.h"

#include <QtTest>

// The kill-streak counter: texts, pulse and chime through a sequence of streaks, the fade-out,
// and the bonus tiers.
class ComboCounterTest : public QObject {
    Q_OBJECT

    FrameClock _clock;

    void step(double seconds)
    {
        // Adding up 0.05 is not exact, so the small margin prevents one step too many when the sum
        // ends just below the target. A time that is no multiple of 0.05 is rounded up to the next
        // step.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            _clock.step(0.05);
        }
    }

private Q_SLOTS:
    // QtTest calls this before each test and each data row, so a settings object set by one test
    // cannot reach the next.
    void init() { GameSettings::set_instance(nullptr); }

    void bonus_tiers_data()
    {
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("bonus");
        // 9 and 29 are the last streaks below a tier; 10 and 30 already have the higher bonus.
        QTest::newRow("9") << 9 << 0;
        QTest::newRow("10") << 10 << 5;
        QTest::newRow("29") << 29 << 5;
        QTest::newRow("30") << 30 << 10;
        QTest::newRow("50") << 50 << 15;
        QTest::newRow("100") << 100 << 20;
        // The bonus stops growing at 20.
        QTest::newRow("1000") << 1000 << 20;
    }
    void bonus_tiers()
    {
        QFETCH(int, streak);
        QFETCH(int, bonus);
        QCOMPARE(combo_counter::bonus_percent(streak), bonus);
    }

    // Each step: from the previous streak to this one, then what shows.
    void a_streak_sequence_data()
    {
        QTest::addColumn<QList<int>>("streaks");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<double>("pulse");
        QTest::addColumn<int>("chimes");
        QTest::addColumn<QString>("colour");
        // A single kill is not a streak yet: nothing shows, and the colour in this row is not
        // checked.
        QTest::newRow("0 -> 1") << QList<int>{1} << false << ""
                                << "" << 0.0 << 0 << "#000000";
        // A kill that reaches no new tier gives the small pulse and no chime.
        QTest::newRow("1 -> 2") << QList<int>{1, 2} << true << "2 连斩"
                                << "" << 0.35 << 0 << "#fff5e6";
        QTest::newRow("9 -> 10") << QList<int>{9, 10} << true << "10 连斩"
                                 << "修为 +5%" << 1.0 << 1 << "#fff5e6";
        // The jump from 0 to 29 already enters the first tier and chimes; 30 enters the next one,
        // so there are two chimes. From 30 the number turns gold.
        QTest::newRow("29 -> 30") << QList<int>{29, 30} << true << "30 连斩"
                                  << "修为 +10%" << 1.0 << 2 << "#ffd45a";
        // Tier 10 is passed without being hit exactly and still counts.
        QTest::newRow("0 -> 12") << QList<int>{12} << true << "12 连斩"
                                 << "修为 +5%" << 1.0 << 1 << "#fff5e6";
        // The jump to 35 passes two tiers but chimes once, and the drop to 33 adds no chime.
        QTest::newRow("35 -> 33") << QList<int>{35, 33} << true << "33 连斩"
                                  << "修为 +10%" << 1.0 << 1 << "#ffd45a";
    }
    void a_streak_sequence()
    {
        QFETCH(QList<int>, streaks);
        QFETCH(bool, visible);
        QFETCH(QString, number);
        QFETCH(QString, bonus);
        QFETCH(double, pulse);
        QFETCH(int, chimes);
        QFETCH(QString, colour);
        QWidget host;
        combo_counter counter(&host, &_clock);
        host.show();
        for (const int streak : streaks) {
            counter.sync(streak);
        }
        QCOMPARE(counter.isVisible(), visible);
        QCOMPARE(counter.number_text(), number);
        QCOMPARE(counter.bonus_text(), bonus);
        QCOMPARE(counter.pulse(), pulse);  // 35 -> 33 keeps the pulse of the jump to 35
        // The voice can be null when nothing has been played, which counts as no chimes.
        QCOMPARE(counter.voice() ? counter.voice()->plays() : 0, chimes);
        if (visible) {
            QCOMPARE(counter.number_colour().name(), colour);
        }
    }

    void the_pulse_falls_and_an_ended_streak_fades_out()
    {
        QWidget host;
        combo_counter counter(&host, &_clock);
        host.show();
        counter.sync(40);
        step(0.2);
        // The pulse falls by 3 a second: 1 - 0.2 * 3 = 0.4. The next 0.2 s would take it to -0.2,
        // but it stops at 0.
        QVERIFY(std::abs(counter.pulse() - 0.4) < 1e-9);
        step(0.2);
        QCOMPARE(counter.pulse(), 0.0);
        counter.sync(0);
        QCOMPARE(counter.number_text(), "40 连斩");  // keeps its last texts while fading
        step(0.3);
        // Half gone after 0.3 s, so the whole fade takes 0.6 s; the 0.35 s that follow go past its
        // end.
        QVERIFY(std::abs(counter.fade() - 0.5) < 1e-9);
        QVERIFY(counter.isVisible());
        step(0.35);
        QVERIFY(!counter.isVisible());
        QVERIFY(!counter.running());
    }

    void silent_at_zero_volume_but_still_pulses()
    {
        GameSettings settings;
        settings.set_value("effects_volume", 0.0);
        GameSettings::set_instance(&settings);
        QWidget host;
        combo_counter counter(&host, &_clock);
        host.show();
        counter.sync(10);
        // Cleared before the checks, because a failing QCOMPARE returns at once and would leave
        // the global pointer on a local object.
        GameSettings::set_instance(nullptr);
        QCOMPARE(counter.pulse(), 1.0);
        // At zero volume the voice is not even created.
        QVERIFY(counter.voice() == nullptr);
    }

    void the_chime_is_fixed()
    {
        const synth_sound chime = combo_counter::chime();
        QCOMPARE(chime.size(), 9922);
        // The checksum covers the generated sound, so a change in its synthesis shows up here even
        // when the size stays the same.
        QCOMPARE(chime.checksum(), quint32(3646031406));
        QCOMPARE(chime.samples().front(), qint16(0));
    }

    void renders_its_texts()
    {
        QWidget host;
        host.setObjectName("Battle");
        // Selecting by object name keeps the background on the host and off the counter inside it.
        host.setStyleSheet("#Battle { background: #2d4a3a; }");
        host.setAttribute(Qt::WA_StyledBackground);
        host.resize(400, 200);
        combo_counter counter(&host, &_clock);
        counter.setGeometry(110, 50, 180, 90);
        host.show();
        counter.sync(31);
        // At 3 a second the pulse is over after about 0.34 s, so the picture shows the counter at
        // rest.
        step(0.5);
        const QStringList problems = render_check::save_and_check(&host, "combo_counter.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // The count and the bonus line show inside the counter's place and nowhere else.
        const QImage picture = host.grab().toImage();
        const double ratio = picture.width() / double(host.width());
        const QRect place(counter.geometry().topLeft() * ratio, counter.size() * ratio);
        const double inside = render_check::light_share(picture.copy(place), 170);
        QVERIFY2(inside > 0.01, qPrintable(QString::number(inside)));
        // The full width of the host, from its top edge down to where the counter begins.
        const QRect above(0, 0, picture.width(), place.top());
        QCOMPARE(render_check::light_share(picture.copy(above), 170), 0.0);
    }
};

QTEST_MAIN(ComboCounterTest)
#include "combo_counter_test.moc"
