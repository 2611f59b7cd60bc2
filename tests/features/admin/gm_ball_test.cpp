/*
 * Drives the floating ball that opens the administrator's panel: where it starts, what counts as a
 * tap or a drag, how it is kept inside its host and when it is visible. The pointer tests send
 * events straight to the ball through mouse(), and positions are in the host's coordinates because
 * the ball is its child. The visibility test goes through gm_tools, which ties the ball to the
 * admin rights and the dialog.
 */
#include "features/admin/gm_ball.h"
#include "client/state/game_player_state.h"
#include "features/admin/gm_panel.h"
#include "features/admin/gm_tools.h"
#include "support/page_harness.h"
#include "support/scripted_admin_api.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

class gm_ball_test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void starts_near_the_right_edge();
    void tap_against_drag_data();
    void tap_against_drag();
    void synthesised_mouse_events_are_ignored();
    void clamped_after_a_resize();
    void shows_only_for_an_administrator_without_a_dialog();
    void renders();

private:
    static void mouse(QWidget* target, QEvent::Type type, QPoint local,
                      Qt::MouseEventSource source = Qt::MouseEventNotSynthesized);
};

// Follows Qt's rules for mouse events: a move names no button but keeps the left one held, and a
// release names the button but no longer holds it. sendEvent() delivers at once and does not take
// the event, so it can live on the stack and the caller can check the result on the next line.
void gm_ball_test::mouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseEventSource source)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent event(type, local, global, global, button, held, Qt::NoModifier, source);
    QApplication::sendEvent(target, &event);
}

void gm_ball_test::starts_near_the_right_edge()
{
    PageHarness harness;
    gm_ball ball(harness.host());
    // The host is 720 wide. At x 632 a ball of 68 ends at 700, leaving 20 to the edge.
    QCOMPARE(ball.pos(), QPoint(720 - 88, 180));
    QCOMPARE(ball.size(), QSize(68, 68));
}

void gm_ball_test::tap_against_drag_data()
{
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("still") << QPoint(0, 0) << 1 << QPoint(632, 180);
    QTest::newRow("nine units") << QPoint(9, 0) << 1 << QPoint(632, 180);
    // The straight distance is about 8.5, still a tap; adding the two axes would give 12 and make
    // it a drag.
    QTest::newRow("diagonal within nine") << QPoint(6, 6) << 1 << QPoint(632, 180);
    // Ten units is a drag: no tap is reported and the ball follows from 632 to 622.
    QTest::newRow("ten units drags") << QPoint(-10, 0) << 0 << QPoint(622, 180);
    // The drag ends at the margins, 12 on the left and 32 at the bottom, so y stops at 1180.
    QTest::newRow("far drag is clamped") << QPoint(-900, 2000) << 0 << QPoint(12, 1280 - 68 - 32);
}

void gm_ball_test::tap_against_drag()
{
    QFETCH(QPoint, travel);
    PageHarness harness;
    gm_ball ball(harness.host());
    QSignalSpy taps(&ball, &gm_ball::activated);
    const QPoint start(30, 30);
    mouse(&ball, QEvent::MouseButtonPress, start);
    // The pointer moves in the parent's frame; the ball's own frame moves with it.
    const QPoint origin = ball.pos();
    mouse(&ball, QEvent::MouseMove, start + travel + origin - ball.pos());
    // After a drag of -10 the ball has moved by the same -10, so the local point of the release is
    // back at the start; the pointer itself has not moved since the last event.
    mouse(&ball, QEvent::MouseButtonRelease, start + travel + origin - ball.pos());
    QTEST(int(taps.count()), "taps");
    QTEST(ball.pos(), "position");
}

// The same press and release count as a tap in the "still" row; here the source alone makes the
// ball ignore them.
void gm_ball_test::synthesised_mouse_events_are_ignored()
{
    PageHarness harness;
    gm_ball ball(harness.host());
    QSignalSpy taps(&ball, &gm_ball::activated);
    mouse(&ball, QEvent::MouseButtonPress, {30, 30}, Qt::MouseEventSynthesizedBySystem);
    mouse(&ball, QEvent::MouseButtonRelease, {30, 30}, Qt::MouseEventSynthesizedBySystem);
    QCOMPARE(taps.count(), 0);
}

void gm_ball_test::clamped_after_a_resize()
{
    PageHarness harness;
    gm_ball ball(harness.host());
    harness.show();
    ball.move(600, 1100);
    harness.resize({400, 700});
    // The ball stood at (600, 1100), outside the smaller host, and is pulled back to (320, 600).
    QCOMPARE(ball.pos(), QPoint(400 - 68 - 12, 700 - 68 - 32));
    harness.resize({60, 60});
    // In a host of 60 by 60 the far limits would be negative (60 - 68 - 12 = -20), so the near
    // limits of 12 and 48 win.
    QCOMPARE(ball.pos(), QPoint(12, 48));
}

void gm_ball_test::shows_only_for_an_administrator_without_a_dialog()
{
    QVERIFY(gm_tools::should_show(true, true, false));
    // Switching off either of the first two conditions, or switching on the third, is enough to
    // hide the ball.
    QVERIFY(!gm_tools::should_show(false, true, false));
    QVERIFY(!gm_tools::should_show(true, false, false));
    QVERIFY(!gm_tools::should_show(true, true, true));

    PageHarness harness;
    harness.show();
    ScriptedAdminApi api;
    GamePlayerState state;
    GameNoticeDialog dialog(harness.host());
    // Declared last and so destroyed first, while the dialog, API and state it was given still
    // exist.
    gm_tools tools(harness.host(), &dialog, &api, &state, nullptr);
    QVERIFY(tools.ball()->isVisible());
    api.admin = false;
    tools.refresh();
    QVERIFY(!tools.ball()->isVisible());
    // Opening is refused without the rights even when called directly, not just by hiding the
    // ball.
    tools.open_panel();
    QVERIFY(!dialog.shown());

    api.admin = true;
    tools.refresh();
    Q_EMIT tools.ball()->activated();
    QVERIFY(dialog.shown());
    QVERIFY(qobject_cast<gm_panel*>(dialog.custom_content()));
    QVERIFY(!tools.ball()->isVisible());
    dialog.close_notice();
    // The ball comes back when the dialog closes, without a call to refresh().
    QVERIFY(tools.ball()->isVisible());
}

void gm_ball_test::renders()
{
    PageHarness harness;
    harness.host()->setStyleSheet("background: #6d7f73;");
    gm_ball ball(harness.host());
    harness.show();
    harness.step_frames(1);
    const QStringList problems = harness.save_checked_png("gm_ball.png");
    // The returned list names what is wrong with the picture; empty means it passed.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    const QImage picture = ball.grab().toImage();
    // x 34 is the middle of the 68 wide ball, and y 20 lies above its centre.
    QCOMPARE(QColor(picture.pixel(34, 20)), QColor(0x333c44));
}

QTEST_MAIN(gm_ball_test)
#include "gm_ball_test.moc"
