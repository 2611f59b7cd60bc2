/*
 * Drives alchemy_brewing with hand-written status objects and times given as plain numbers, so no
 * clock or widget takes part. Every test starts with a fresh machine, feeds it through take_status
 * and checks the returned Update beside the machine's own queries. The bool passed to take_status
 * is false for a panel without views; the number after it is the present time, on the same scale
 * as lock_start and result_shown.
 */
#include "features/cultivation/alchemy_brewing.h"

#include <QtTest>

namespace {

// Recipe and start together mark a run: the same pair again is the same run, a later start a new
// one.
QJsonObject run(const QString& recipe, qint64 started, bool with_result = false)
{
    QJsonObject status{{"recipe", recipe}, {"started", started}};
    if (with_result) {
        status.insert("result", QJsonObject{{"count", 1}});
    }
    return status;
}

}  // namespace

// The start lock and a dismissed run's result, which the panel's own tests reach only through
// its widgets: each transition read from the state machine itself.
class AlchemyBrewingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_run_arriving_lifts_the_start_lock()
    {
        alchemy_brewing brewing;
        brewing.lock_start(0.0);
        QVERIFY(brewing.start_locked());
        const alchemy_brewing::Update update = brewing.take_status(run("juqi", 5), true, 100.0);
        QCOMPARE(update.kind, alchemy_brewing::Update::running);
        QVERIFY(update.new_run);
        QVERIFY(!brewing.start_locked());
        // The lock was set at 0, so this is the very moment it would have run out; once lifted it
        // must not report that.
        QVERIFY(!brewing.lock_expired(alchemy_brewing::START_LOCK_MS));
    }

    void the_lock_runs_out_once()
    {
        alchemy_brewing brewing;
        brewing.lock_start(1000.0);
        QVERIFY(!brewing.lock_expired(1000.0 + alchemy_brewing::START_LOCK_MS - 1));
        QVERIFY(brewing.lock_expired(1000.0 + alchemy_brewing::START_LOCK_MS));
        // The call above that returned true used up the expiry.
        QVERIFY(!brewing.lock_expired(1000.0 + alchemy_brewing::START_LOCK_MS + 1));
    }

    void a_cleared_status_lifts_the_lock_and_the_result_window_holds_the_view()
    {
        alchemy_brewing brewing;
        QVERIFY(brewing.take_status(run("juqi", 5), true, 0.0).new_run);
        QVERIFY(brewing.set_view(true));
        const alchemy_brewing::Update done = brewing.take_status(run("juqi", 5, true), true, 10.0);
        QVERIFY(done.new_result && !done.new_run);
        brewing.result_shown(10.0);
        brewing.lock_start(20.0);
        const alchemy_brewing::Update ended = brewing.take_status({}, true, 20.0);
        QCOMPARE(ended.kind, alchemy_brewing::Update::ended);
        // Shown at 10, the result still holds the view at 20, though the status is already empty.
        QVERIFY(!ended.leave);
        QVERIFY(!brewing.start_locked());
        QVERIFY(brewing.take_status({}, true, 10.0 + alchemy_brewing::RESULT_MSEC).leave);
    }

    void a_dismissed_result_stays_dismissed_until_another_run()
    {
        alchemy_brewing brewing;
        brewing.take_status(run("juqi", 5, true), true, 0.0);
        brewing.set_view(true);
        QVERIFY(brewing.accept_result());
        brewing.set_view(false);
        // Same start, 5: still the dismissed run. Start 6 below is another one.
        const alchemy_brewing::Update again = brewing.take_status(run("juqi", 5, true), true, 50.0);
        QCOMPARE(again.kind, alchemy_brewing::Update::dismissed);
        const alchemy_brewing::Update next = brewing.take_status(run("juqi", 6), true, 60.0);
        QCOMPARE(next.kind, alchemy_brewing::Update::running);
        QVERIFY(next.new_run);
        QVERIFY(brewing.running());
    }

    void nothing_moves_before_the_views_exist()
    {
        alchemy_brewing brewing;
        const alchemy_brewing::Update update = brewing.take_status(run("juqi", 5), false, 0.0);
        QCOMPARE(update.kind, alchemy_brewing::Update::none);
        QVERIFY(!update.leave);
        QVERIFY(brewing.running());
        // The earlier status was taken in without views, yet the run must still be announced as
        // new once they exist.
        QVERIFY(brewing.take_status(run("juqi", 5), true, 0.0).new_run);
    }
};

QTEST_GUILESS_MAIN(AlchemyBrewingTest)
#include "alchemy_brewing_test.moc"
