/*
 * Steps a breakthrough_aura through chosen moments of its two seconds and checks its fade, rings,
 * motes, signals and painted pixels. Each case gets its own FrameClock and an aura built on it,
 * and time moves by stepping that clock, so no case waits for real time. Because at() steps by the
 * difference from the aura's present time, a case has to ask for its times in rising order and
 * while the aura still exists.
 */
#include "world/actors/breakthrough_aura.h"
#include "core/frame_clock.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

class BreakthroughAuraTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FrameClock> _clock;
    // The aura can delete itself during a case; the QPointer then turns null instead of dangling.
    QPointer<breakthrough_aura> _aura;

    // Moves the aura to a time in one step, so the time is exact.
    void at(double seconds) { _clock->step(seconds - _aura->time()); }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<FrameClock>();
        _aura = new breakthrough_aura(*_clock);
    }
    void cleanup()
    {
        // The aura goes before the clock it was built on. If it has already removed itself this
        // deletes null, which does nothing.
        delete _aura.data();
        _clock.reset();
    }

    void fades_in_and_out_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("fade");
        // The rows describe a rise over 0.2 seconds, a level stretch up to 1.5 and a fall over the
        // last 0.5: at 1.75 half of the fall is done, giving 0.5.
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("halfway in") << 0.1 << 0.5;
        QTest::newRow("fully in") << 0.2 << 1.0;
        QTest::newRow("middle") << 1.0 << 1.0;
        QTest::newRow("out begins") << 1.5 << 1.0;
        QTest::newRow("halfway out") << 1.75 << 0.5;
    }
    void fades_in_and_out()
    {
        QFETCH(double, time);
        QFETCH(double, fade);
        if (time > 0) {
            at(time);
        }
        // QCOMPARE allows doubles a relative error, which leaves no room beside an expected zero.
        // Adding one to both sides gives the zero row the same small tolerance.
        QCOMPARE(_aura->fade() + 1.0, fade + 1.0);
        QCOMPARE(_aura->progress(), time / breakthrough_aura::LIFE);
    }

    void rings_widen_and_fade()
    {
        // The second ring runs half a cycle ahead of the first. By progress 0.5 both have gained
        // 0.8 of a cycle, so the first stands at 0.8 and the second at 0.5 + 0.8 = 1.3, which
        // wraps to 0.3.
        QCOMPARE(_aura->ring(0).radius, 18.0);
        QCOMPARE(_aura->ring(1).radius, 18.0 + 46.0 * 0.5);
        QCOMPARE(_aura->ring(0).centre, QPointF(0, 4));
        at(1.0);
        // Progress 0.5: the first ring is 0.8 of the way out, the second has started again.
        QCOMPARE(_aura->ring(0).radius, 18.0 + 46.0 * 0.8);
        QCOMPARE(_aura->ring(0).alpha, 0.2 * 0.65);
        QCOMPARE(_aura->ring(1).radius, 18.0 + 46.0 * 0.3);
    }

    void motes_are_the_same_for_every_aura()
    {
        // Drawn from the fixed seed: the pattern players see never changes between runs.
        const auto& motes = breakthrough_aura::motes();
        QCOMPARE(motes[0].offset, 7.3886267642413728);
        QCOMPARE(motes[0].delay, 0.16737367452569263);
        QCOMPARE(motes[0].radius, 3.0657156118826943);
        // A later mote is pinned as well, so a change in how many random numbers each mote takes
        // would show here even if the first mote stayed the same.
        QCOMPARE(motes[13].delay, 0.60543670377456882);
        for (const auto& mote : motes) {
            QVERIFY(mote.offset >= -34 && mote.offset <= 34);
            // A mote lasts 1.2 seconds, so the largest delay, 0.8, still lets it end within the
            // aura's two seconds.
            QVERIFY(mote.delay >= 0 && mote.delay <= 0.8);
            QVERIFY(mote.radius >= 2 && mote.radius <= 4);
        }
    }

    void a_mote_rises_after_its_delay()
    {
        const auto mote = breakthrough_aura::motes()[3];
        at(mote.delay - 0.01);
        QVERIFY(!_aura->mote(3));
        // Halfway through the mote's 1.2 seconds, where the shape values below hold.
        at(mote.delay + 0.6);
        const auto shape = _aura->mote(3);
        QVERIFY(shape);
        QCOMPARE(shape->centre, QPointF(mote.offset * 0.8, -8 - 55));
        QCOMPARE(shape->radius, mote.radius * 0.75);
        QCOMPARE(shape->alpha, 0.5 * _aura->fade());
        at(mote.delay + 1.2);
        QVERIFY(!_aura->mote(3));
    }

    void removes_itself_after_two_seconds()
    {
        QSignalSpy finished(_aura.data(), &breakthrough_aura::finished);
        QSignalSpy changed(_aura.data(), &breakthrough_aura::changed);
        // 119 frames come to about 1.983 seconds, just short of the end. The double step that
        // follows reaches about 2.017, so rounding in the sum cannot decide the result.
        for (int frame = 0; frame < 119; ++frame) {
            _clock->step(1.0 / 60);
        }
        QCOMPARE(finished.count(), 0);
        QCOMPARE(changed.count(), 119);
        _clock->step(1.0 / 30);
        QCOMPARE(finished.count(), 1);
        // No event loop runs inside the case, so the pending deletion has to be delivered by hand
        // before the pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(_aura.isNull());
    }

    void two_auras_overlap()
    {
        at(1.0);
        QPointer<breakthrough_aura> second = new breakthrough_aura(*_clock);
        // Brings the first aura to 2.1 seconds, past its end, while the second is at 1.1.
        _clock->step(1.1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(_aura.isNull());
        QVERIFY(!second.isNull());
        QCOMPARE(second->time(), 1.1);
        // cleanup() knows only the first aura, so this one has to be deleted here, while the clock
        // still exists.
        delete second.data();
    }

    void draws_inside_its_bounds()
    {
        at(0.9);
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(200, 250);
        _aura->paint(&painter);
        painter.end();
        // Rounds outwards, so pixels that the bounds cover only in part count as inside.
        const QRect bounds = _aura->bounds().translated(200, 250).toAlignedRect();
        int inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0) {
                    continue;
                }
                QVERIFY2(bounds.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
                ++inside;
            }
        }
        // Without a minimum, an aura that painted nothing would pass the loop above.
        QVERIFY(inside > 500);
    }
};

QTEST_MAIN(BreakthroughAuraTest)
#include "breakthrough_aura_test.moc"
