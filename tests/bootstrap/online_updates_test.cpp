/*
 * Drives the update banner against a patch client that has already found revision 3 on a local
 * server, and checks where the banner stands, when it shows and when it polls again. init() builds
 * the clock, server, client and scripted loading flow; make() then puts a banner on a page host,
 * and frames are run by hand. Results are read from the banner or from the number of manifest
 * requests the server has counted. Polling runs on stepped time, while the requests are real and
 * are waited for with finish_poll().
 */
#include "bootstrap/online_updates.h"
#include "client/patch/patch_client.h"
#include "core/json_helpers.h"
#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "support/page_harness.h"
#include "support/patch_origin_fixture.h"
#include "support/scripted_loading_flow.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_main_window.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QString FOUND = "发现资源更新 · 点击查看";
const QString PENDING = "更新已下载 · 点击重启";

}  // namespace

class OnlineUpdatesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PatchOriginFixture> _fixture;
    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<PageHarness> _harness;
    std::unique_ptr<ScriptedLoadingFlow> _loading;
    std::unique_ptr<PatchClient> _client;
    online_updates* _banner = nullptr;

    // The harness gets the clock before the banner is constructed, because the banner plans its
    // first poll from the time of its making. `dismissed` is the revision already put off; the
    // default 0 is below the published 3, so the banner shows.
    void make(QSize size = PageHarness::PORTRAIT, qint64 dismissed = 0)
    {
        _harness = std::make_unique<PageHarness>(size);
        _harness->use_clock(_clock.get());
        _banner = new online_updates(_client.get(), _harness->host(), _loading.get(), dismissed);
        _harness->show();
    }

    // The client's check in init() already counts as one, so a test that expects no poll from the
    // banner compares with 1, not 0.
    int manifest_requests() { return _fixture->server().requests_to(_fixture->origin().manifest_path()).size(); }
    // One frame after the clock moved by `ms`.
    void frame_after(double ms)
    {
        // The clock moves first, so the frame sees the new time, and the frame adds no time of its
        // own. Tests can therefore land exactly on a planned poll.
        _clock->advance_ms(ms);
        _harness->step_frames(1, 0.0);
    }
    // Waits in real time for the network answer while the stepped clock stands still, so
    // next_check() and last_check() can be compared exactly afterwards.
    void finish_poll() { QTRY_VERIFY(!_banner->polling() && !_client->busy()); }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<SteppedClock>(500000.0);
        _fixture = std::make_unique<PatchOriginFixture>();
        QVERIFY(_fixture->ready());
        _fixture->publish(3);
        _client = _fixture->checked_client();
        QCOMPARE(json::integer(_client->candidate(), "revision"), qint64(3));
        _loading = std::make_unique<ScriptedLoadingFlow>();
    }

    void cleanup()
    {
        // The harness goes first because the banner on it was given raw pointers to the client and
        // the loading flow; the clock goes last because the harness was using it.
        _harness.reset();
        _banner = nullptr;
        _client.reset();
        _loading.reset();
        _fixture.reset();
        _clock.reset();
        // The Android test sets both of these overrides; undoing them here works even when that
        // test stops early on a failed check.
        safe_area::set_report(std::nullopt);
        PlatformInfo::reset();
    }

    void fit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("png");
        QTest::newRow("portrait") << QSize(720, 1280) << 1.0 << 48 << 18 << 116 << 360 << "update_banner_portrait.png";
        // Landscape sizes follow the height over 720: 900 / 720 = 1.25 turns the base values 48,
        // 18, 72 and 360 into 60, 22.5 rounded to 23, 90 and 450. Portrait starts from a top of
        // 116 instead of 72.
        QTest::newRow("landscape canvas")
            << QSize(1600, 900) << 1.25 << 60 << 23 << 90 << 450 << "update_banner_landscape.png";
        QTest::newRow("1080 high") << QSize(1920, 1080) << 1.5 << 72 << 27 << 108 << 540 << "update_banner_1080.png";
        // 1400 / 720 would be about 1.94, but the scale stops at 1.8: 86.4, 32.4 and 129.6 round
        // to 86, 32 and 130.
        QTest::newRow("scale capped") << QSize(3000, 1400) << 1.8 << 86 << 32 << 130 << 648 << QString();
        QTest::newRow("low landscape") << QSize(1280, 600) << 1.0 << 48 << 18 << 72 << 360 << QString();
        // The base width of 360 does not fit into 220, so the banner shrinks to 200, which leaves
        // 10 pixels on either side.
        QTest::newRow("narrow portrait") << QSize(220, 400) << 1.0 << 48 << 18 << 116 << 200 << QString();
    }

    void fit()
    {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        QFETCH(int, button);
        QFETCH(int, font);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(QString, png);
        make(size);
        PageHarness::deliver_posted_events();
        QVERIFY(_banner->isVisible());
        QCOMPARE(_banner->scale(), scale);
        QCOMPARE(_banner->update_button()->height(), button);
        QCOMPARE(_banner->update_button()->font().pixelSize(), font);
        QCOMPARE(_banner->dismiss_button()->size(), QSize(button, button));
        QCOMPARE(_banner->geometry().top(), top);
        QCOMPARE(_banner->width(), width);
        QCOMPARE(_banner->geometry().left(), (size.width() - width) / 2);
        QCOMPARE(GameOverlayStack::of(_harness->host()).layer_of(_banner), GameMainWindow::UPDATE_BANNER_LAYER);
        QCOMPARE(_banner->dismiss_button()->toolTip(), QString("稍后更新，可在设置中再次打开"));
        QCOMPARE(_banner->update_button()->focusPolicy(), Qt::NoFocus);
        if (!png.isEmpty()) {
            QCOMPARE(_harness->save_checked_png(png), QStringList());
        }
    }

    void refits_when_the_view_turns()
    {
        make(PageHarness::PORTRAIT);
        _harness->resize(QSize(1920, 1080));
        QCOMPARE(_banner->geometry().top(), 108);
        QCOMPARE(_banner->update_button()->height(), 72);
    }

    void stands_below_the_android_inset()
    {
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        // A 2160-pixel-high window with a 120-pixel status bar, laid out at 1280 high.
        safe_area::set_report(safe_area::Report{QRect(0, 120, 1080, 2040), QRect(0, 0, 1080, 2160)});
        make(PageHarness::PORTRAIT);
        // The 120-pixel inset is scaled by 1280 / 2160 to 71.1, rounded to 71, and added to the
        // usual portrait top of 116.
        QCOMPARE(_banner->geometry().top(), 116 + 71);
    }

    void shown_state_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("patch_busy");
        QTest::addColumn<bool>("loading_busy");
        QTest::addColumn<bool>("background");
        QTest::addColumn<qint64>("dismissed");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("found") << false << false << false << false << qint64(0) << true << FOUND << true;
        QTest::newRow("pending") << true << false << false << false << qint64(0) << true << PENDING << true;
        QTest::newRow("patch busy") << false << true << false << false << qint64(0) << true << FOUND << false;
        // A running loading flow or a paused banner hides it but leaves caption and button state
        // alone, whereas a busy patch client keeps it visible with the button disabled.
        QTest::newRow("loading busy") << false << false << true << false << qint64(0) << false << FOUND << true;
        QTest::newRow("in background") << false << false << false << true << qint64(0) << false << FOUND << true;
        // The candidate is revision 3: a dismissed value of 3 hides it, while 2 is lower and does
        // not.
        QTest::newRow("asked at start") << false << false << false << false << qint64(3) << false << FOUND << true;
        QTest::newRow("lower one put off") << false << false << false << false << qint64(2) << true << FOUND << true;
    }

    void shown_state()
    {
        QFETCH(bool, pending);
        QFETCH(bool, patch_busy);
        QFETCH(bool, loading_busy);
        QFETCH(bool, background);
        QFETCH(qint64, dismissed);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        make(PageHarness::PORTRAIT, dismissed);
        _client->set_pending(pending);
        _client->set_busy(patch_busy);
        _loading->is_busy = loading_busy;
        if (background) {
            _banner->pause();
        }
        _harness->step_frames(1);
        QCOMPARE(_banner->isVisible(), visible);
        QCOMPARE(_banner->update_button()->text(), caption);
        QCOMPARE(_banner->update_button()->isEnabled(), enabled);
        _client->set_busy(false);
    }

    void dismiss_holds_until_a_higher_revision()
    {
        make();
        _banner->dismiss_button()->click();
        QVERIFY(!_banner->isVisible());
        QCOMPARE(_banner->dismissed_revision(), qint64(3));
        // A repeated check that finds revision 3 again must not bring the banner back. No frame is
        // stepped here, so the banner has to react to the check itself.
        QCoro::waitFor(_client->check_update());
        QVERIFY(!_banner->isVisible());
        _fixture->publish(4);
        QCoro::waitFor(_client->check_update());
        QVERIFY(_banner->isVisible());
    }

    void polls_spread_45_to_75_seconds()
    {
        const double start = _clock->now_ms();
        make();
        const double first = _banner->next_check();
        QVERIFY(first >= start + 45000 && first <= start + 75000);
        // Stops 1 ms short of the planned time, where the count must still be 1, then takes the
        // last millisecond and expects the poll to begin.
        frame_after(first - _clock->now_ms() - 1);
        QCOMPARE(manifest_requests(), 1);
        frame_after(1);
        QCOMPARE(_banner->last_check(), first);
        QVERIFY(_banner->polling());
        QVERIFY(!_banner->update_button()->isEnabled());
        finish_poll();
        QCOMPARE(manifest_requests(), 2);
        QSet<double> spreads;
        for (int i = 0; i < 6; ++i) {
            const double spread = _banner->next_check() - _banner->last_check();
            QVERIFY2(spread >= 45000 && spread <= 75000, qPrintable(QString::number(spread)));
            spreads.insert(spread);
            frame_after(spread);
            finish_poll();
        }
        // One check from init(), the first poll and six from the loop make 8. The set must hold at
        // least two values, which a fixed interval would not give.
        QCOMPARE(manifest_requests(), 8);
        QVERIFY(spreads.size() > 1);
    }

    void poll_waits_while_blocked_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("pending") << "pending";
        QTest::newRow("patch busy") << "patch busy";
        QTest::newRow("loading busy") << "loading busy";
        QTest::newRow("background") << "background";
        QTest::newRow("flow open") << "flow open";
    }

    void poll_waits_while_blocked()
    {
        QFETCH(QString, blocker);
        make();
        if (blocker == "pending") {
            _client->set_pending(true);
        } else if (blocker == "patch busy") {
            _client->set_busy(true);
        } else if (blocker == "loading busy") {
            _loading->is_busy = true;
        } else if (blocker == "background") {
            _banner->pause();
        } else {
            _banner->update_button()->click();
            QVERIFY(_banner->opening());
        }
        const double planned = _banner->next_check();
        // Goes 100 s past the planned time with the blocker in place: nothing may be requested,
        // and the plan keeps its old time, so the poll is overdue once the blocker lifts.
        frame_after(planned - _clock->now_ms() + 100000);
        _harness->step_frames(3);
        QCOMPARE(manifest_requests(), 1);
        QCOMPARE(_banner->next_check(), planned);
        _client->set_busy(false);
        _client->set_pending(false);
        _loading->is_busy = false;
        _loading->answer();
        _banner->foreground();
        _harness->step_frames(1);
        QVERIFY(_banner->polling() || blocker == "flow open");
        finish_poll();
    }

    void foreground_brings_the_poll_forward_data()
    {
        QTest::addColumn<double>("return_after");
        QTest::addColumn<double>("expected_after");
        // The poll moves to 1 s after the return but not before 10 s after the last poll began: 3
        // + 1 = 4 gives 10, 9.5 + 1 gives 10.5 and 40 + 1 gives 41.
        QTest::newRow("3 s after the poll") << 3000.0 << 10000.0;
        QTest::newRow("9.5 s after the poll") << 9500.0 << 10500.0;
        QTest::newRow("40 s after the poll") << 40000.0 << 41000.0;
    }

    void foreground_brings_the_poll_forward()
    {
        QFETCH(double, return_after);
        QFETCH(double, expected_after);
        make();
        frame_after(_banner->next_check() - _clock->now_ms());
        finish_poll();
        const double poll_start = _banner->last_check();
        _clock->advance_ms(poll_start + 1000 - _clock->now_ms());
        _banner->pause();
        QVERIFY(!_banner->isVisible());
        _clock->advance_ms(poll_start + return_after - _clock->now_ms());
        _banner->foreground();
        QVERIFY(_banner->isVisible());
        // Never later than already planned (at least 45 s after the poll began).
        QCOMPARE(_banner->next_check(), poll_start + expected_after);
    }

    void foreground_never_delays_a_due_poll()
    {
        make();
        frame_after(_banner->next_check() - _clock->now_ms());
        finish_poll();
        const double planned = _banner->next_check();
        // 60 s lies inside the 45 to 75 s spread, so either side of std::min can win: a plan at 50
        // s stays although it is already due, one at 70 s moves up to 61 s.
        _clock->advance_ms(60000 + _banner->last_check() - _clock->now_ms());
        _banner->pause();
        _banner->foreground();
        QCOMPARE(_banner->next_check(), std::min(planned, _clock->now_ms() + 1000));
    }

    void first_return_polls_a_second_later()
    {
        make();
        // The banner has not polled yet, so the 10 s spacing does not apply and the return sets
        // the poll 1 s ahead.
        _clock->advance_ms(2000);
        _banner->pause();
        _banner->foreground();
        QCOMPARE(_banner->next_check(), _clock->now_ms() + 1000);
        frame_after(1000);
        QVERIFY(_banner->polling());
        finish_poll();
    }

    void tap_runs_the_update_flow_once()
    {
        make();
        _harness->tap(_banner->update_button());
        QCOMPARE(_loading->flows, 1);
        QVERIFY(!_banner->isVisible());
        // Taps the spot where the button was and then calls open_update() directly; neither may
        // start a second flow while the first is open.
        _harness->tap(_harness->host()->mapFromGlobal(_banner->update_button()->mapToGlobal(QPoint(5, 5))));
        _banner->open_update();
        QCOMPARE(_loading->flows, 1);
        _loading->answer();
        QTRY_COMPARE(_banner->dismissed_revision(), qint64(3));
        QVERIFY(!_banner->opening());
        QVERIFY(!_banner->isVisible());
    }

    void repair_hides_the_banner()
    {
        make();
        QVERIFY(_banner->isVisible());
        // A repair leaves the client pending, but unlike in the "pending" row of shown_state() the
        // banner must be hidden.
        _client->repair();
        QVERIFY(!_banner->isVisible());
        QVERIFY(_client->pending());
    }

    void patch_client_makes_the_banner_at_online_checks()
    {
        _harness = std::make_unique<PageHarness>();
        // make() is not used here: install() receives the host and the flow, and the banner is
        // looked up after start_online_checks(). A second start must not add another one.
        online_updates::install(_harness->host(), _loading.get());
        _client->start_online_checks();
        auto* banner = _harness->host()->findChild<online_updates*>();
        QVERIFY(banner);
        // The candidate asked about at start stays put off.
        QCOMPARE(banner->dismissed_revision(), qint64(3));
        QVERIFY(!banner->isVisible());
        _client->start_online_checks();
        QCOMPARE(_harness->host()->findChildren<online_updates*>().size(), 1);
    }
};

QTEST_MAIN(OnlineUpdatesTest)
#include "online_updates_test.moc"
