/*
 * Drives the battle view of a real game screen with made-up mouse events, safe-area reports and
 * window sizes, then checks the moves and the layout that result. A press on BattleInput is kept
 * as pending, and a fitting release turns it into one call of the set_move callback, with the
 * point given as fractions of the input's size. A dialog, a menu page, an open drawer or a long
 * drag breaks that chain. Safe-area insets go to the layout in portrait and to the HUD in
 * landscape. The last test also renders the window and compares rectangles for overlap.
 */
#include "main_game/main_game_scene_view.h"
#include "hud/combat/combat_buff_strip.h"
#include "hud/combat/combat_unit_frame.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "platform/platform_info.h"
#include "platform/safe_area.h"
#include "support/play_input_bench.h"
#include "support/render_check.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"

#include <QLabel>

#include <QLayout>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sends one primary-button event to BattleInput at a point of its own; true when it was taken.
bool pointer(QWidget* input, QEvent::Type type, QPointF at)
{
    // Qt lists the buttons still held after the event, so a press includes the left button and a
    // release of it has none.
    QMouseEvent event(type, at, input->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // The event goes straight to the widget without a hit test, which lets a release outside its
    // bounds still arrive. It is handled before the call returns, so callers can check the effect
    // at once.
    return QCoreApplication::sendEvent(input, &event);
}

// Gives the widget's rectangle in root's coordinates, so that widgets with different parents can
// be compared. The widget has to be a descendant of root, as mapTo requires.
QRect rect_in(const QWidget* root, const QWidget* widget)
{
    return QRect(widget->mapTo(root, QPoint()), widget->size());
}

}  // namespace

class MainGameSceneViewTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    // A tap moves or attacks: press and release within 14 units, inside the battle input, with
    // nothing opened in between.
    void a_tap_moves_and_a_drag_does_not_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<bool>("dialog_between");
        QTest::addColumn<bool>("moves");
        QTest::newRow("in place") << QPointF(360, 200) << QPointF(360, 200) << false << true;
        QTest::newRow("13 units") << QPointF(100, 100) << QPointF(113, 100) << false << true;
        // The limit itself is already a drag: 13 units still make a tap, 14 do not.
        QTest::newRow("14 units") << QPointF(100, 100) << QPointF(114, 100) << false << false;
        QTest::newRow("13 units down") << QPointF(100, 100) << QPointF(100, 113) << false << true;
        // The points are only 7 units apart, so the distance would pass. The tap fails because x =
        // 722 lies beyond the input's width of 720.
        QTest::newRow("release outside") << QPointF(715, 100) << QPointF(722, 100) << false << false;
        QTest::newRow("a dialog in between") << QPointF(100, 100) << QPointF(100, 100) << true << false;
    }
    void a_tap_moves_and_a_drag_does_not()
    {
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        QFETCH(bool, dialog_between);
        QFETCH(bool, moves);
        PlayInputBench bench;
        QList<QPointF> moved;
        bench.screen->dialogs()->view()->set_move([&moved](QPointF fraction) { moved << fraction; });
        auto* input = bench.screen->findChild<QWidget*>("BattleInput");
        // The expected fractions divide by 720 and 405, so the size is pinned down first.
        QCOMPARE(input->size(), QSize(720, 405));
        QVERIFY(pointer(input, QEvent::MouseButtonPress, press));
        if (dialog_between) {
            bench.screen->dialog()->open_notice("提示", "打断");
            // The notice is closed again before the release, so no dialog is in the way by then.
            // Having opened one is enough to drop the press.
            bench.screen->dialog()->close_notice();
        }
        // The release is taken in each row, also when it makes no move, so being taken does not
        // mean that the tap counted.
        QVERIFY(pointer(input, QEvent::MouseButtonRelease, release));
        QCOMPARE(moved.size(), moves ? 1 : 0);
        if (moves) {
            // The point of the release counts, not that of the press: for "13 units" it is 113 /
            // 720, about 0.157, and 100 / 405, about 0.247.
            QCOMPARE(moved.first(), QPointF(release.x() / 720.0, release.y() / 405.0));
        }
        // Whatever the outcome, no press may stay behind, or a later release could complete it.
        QVERIFY(!bench.screen->dialogs()->view()->press_pending());
    }

    // While a dialog shows or a menu page replaces the battle view, the press is not taken.
    void taps_pass_while_the_gate_is_shut_or_off_the_world_page()
    {
        PlayInputBench bench;
        QList<QPointF> moved;
        main_game_scene_view* view = bench.screen->dialogs()->view();
        view->set_move([&moved](QPointF fraction) { moved << fraction; });
        auto* input = bench.screen->findChild<QWidget*>("BattleInput");
        bench.screen->dialog()->open_notice("提示", "挡住");
        pointer(input, QEvent::MouseButtonPress, {50, 50});
        QVERIFY(!view->press_pending());
        // With the notice gone, the open page is the only thing left that can stop the next tap.
        bench.screen->dialog()->close_notice();
        QVERIFY(bench.screen->open_page("inventory"));
        pointer(input, QEvent::MouseButtonPress, {50, 50});
        pointer(input, QEvent::MouseButtonRelease, {50, 50});
        QVERIFY(moved.isEmpty());
    }

    // With the landscape feature drawer open, the first tap only closes it.
    void the_first_tap_closes_the_feature_drawer()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        bench.screen->input()->enter_fullscreen();
        QVERIFY(bench.screen->landscape());
        QList<QPointF> moved;
        bench.screen->dialogs()->view()->set_move([&moved](QPointF fraction) { moved << fraction; });
        auto* input = bench.screen->findChild<QWidget*>("BattleInput");
        bench.hud->drawer_open = true;
        QVERIFY(pointer(input, QEvent::MouseButtonPress, {200, 200}));
        QVERIFY(!bench.hud->drawer_open);
        // The press that closed the drawer was used up by that, so its release must not move the
        // player. The next full tap at the same point gives exactly one move.
        QVERIFY(pointer(input, QEvent::MouseButtonRelease, {200, 200}));
        QVERIFY(moved.isEmpty());
        pointer(input, QEvent::MouseButtonPress, {200, 200});
        pointer(input, QEvent::MouseButtonRelease, {200, 200});
        QCOMPARE(moved.size(), 1);
    }

    // A phone whose safe area starts 40 units below the top: the portrait layout moves down
    // by 40; landscape gives the layout the whole window and the HUD 40 less the 6 given back.
    void the_safe_area_keeps_clear_of_the_cut_out()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        // The report is built from the screen's size at the time of the call, so it is made anew
        // after each change between portrait and landscape.
        const auto cut_out_at_top = [screen] {
            const QRect window(QPoint(), screen->size());
            safe_area::set_report(safe_area::Report{window.adjusted(0, 40, 0, 0), window});
            screen->dialogs()->view()->update_safe_area();
        };
        QLayout* margins = screen->findChild<QWidget*>("SafeArea")->layout();
        cut_out_at_top();
        QCOMPARE(margins->contentsMargins(), QMargins(0, 40, 0, 0));
        // In portrait the layout has already moved clear of the cut-out, and insets on the HUD as
        // well would count the 40 units twice.
        QCOMPARE(bench.hud->insets, QMargins());
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        cut_out_at_top();
        QCOMPARE(margins->contentsMargins(), QMargins());
        // The other three sides had no inset to give back from and stay at 0 instead of turning
        // negative.
        QCOMPARE(bench.hud->insets, QMargins(0, 34, 0, 0));
        screen->input()->leave_fullscreen();
        cut_out_at_top();
        // Going back has to undo both halves: the layout gets its margin again and the HUD loses
        // the 34 it had in landscape.
        QCOMPARE(margins->contentsMargins(), QMargins(0, 40, 0, 0));
        QCOMPARE(bench.hud->insets, QMargins());
    }

    void the_hud_gives_back_ten_at_the_sides_and_six_at_the_edges_data()
    {
        QTest::addColumn<QMarginsF>("insets");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QMargins>("layout");
        QTest::addColumn<QMargins>("hud");
        // Fractions are rounded to the nearest unit: 12.4 becomes 12 and 12.6 becomes 13.
        QTest::newRow("portrait") << QMarginsF(12.4, 40, 12.6, 20) << false << QMargins(12, 40, 13, 20) << QMargins();
        // The sides lose 10: 44 gives 34, and 30.4 gives 20.4, rounded to 20. Top and bottom lose
        // 6: 21 gives 15, while 5 would give -1 and is held at 0.
        QTest::newRow("landscape") << QMarginsF(44, 5, 30.4, 21) << true << QMargins() << QMargins(34, 0, 20, 15);
    }
    void the_hud_gives_back_ten_at_the_sides_and_six_at_the_edges()
    {
        QFETCH(QMarginsF, insets);
        QFETCH(bool, landscape);
        QTEST(main_game_scene_view::layout_insets(insets, landscape), "layout");
        QTEST(main_game_scene_view::hud_insets(insets, landscape), "hud");
    }

    // 16:9 of the width, but never more than 48 % of a short view.
    void the_battle_view_keeps_its_height_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("height");
        // 720 * 9 / 16 is 405, well under 48 % of 1280, which is about 614, so the width decides.
        QTest::newRow("phone") << QSize(720, 1280) << 405;
        // 48 % of 700 is 336, less than the 405 that the width asks for, so the view's height
        // decides.
        QTest::newRow("short window") << QSize(720, 700) << 336;
    }
    void the_battle_view_keeps_its_height()
    {
        QFETCH(QSize, view);
        QFETCH(int, height);
        PlayInputBench bench;
        bench.harness.entry.page.resize(view);
        // The new size has to pass down to the nested widgets before they are measured, which
        // takes some frames.
        bench.step_frames(3);
        QCOMPARE(bench.screen->findChild<QWidget*>("BattleAspect")->height(), height);
        // The input has to be as high as the picture, since taps are turned into fractions of the
        // input's own size.
        QCOMPARE(bench.screen->findChild<QWidget*>("BattleInput")->height(), height);
    }

    // The portrait battle view in a phone's window and in a smaller one: the combat HUD's frames
    // keep clear of the map name, the corner buttons, the skill row and the auto-battle button.
    void renders_the_battle_view_uncrowded_data()
    {
        QTest::addColumn<QSize>("window_size");
        QTest::newRow("720x1280") << QSize(720, 1280);
        QTest::newRow("450x800") << QSize(450, 800);
    }
    void renders_the_battle_view_uncrowded()
    {
        QFETCH(QSize, window_size);
        GameMainWindow window;
        window.resize(window_size);
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        window.change_screen(screen);
        window.show();
        QVERIFY(harness.wait_until_ready(screen));
        // The map name must have its real text before anything is measured, because the overlap
        // checks below include that label.
        QVERIFY(harness.run_until([&] { return screen->findChild<QLabel*>("MapName")->text() == "青云镇"; }));
        harness.entry.page.step_frames(30);
        // The size is part of the name, so the two rows do not overwrite each other's picture.
        const QString name =
            QString("main_game_battle_view_%1x%2.png").arg(window_size.width()).arg(window_size.height());
        const QStringList problems = render_check::save_and_check(&window, name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The screen keeps its 720 by 1280 units even in the 450 by 800 window, which is 0.625 of
        // that each way. The rectangles below are therefore in the same units for both rows.
        QCOMPARE(screen->size(), QSize(720, 1280));
        const combat_hud_layer* hud = screen->combat_hud();
        const QRect aspect = rect_in(screen, screen->findChild<QWidget*>("BattleAspect"));
        const QRect target = rect_in(screen, hud->target_frame());
        const QRect own = rect_in(screen, hud->own_frame());
        const QRect buffs = rect_in(screen, hud->buff_strip());
        const auto element = [screen](const char* element_name) {
            return rect_in(screen, screen->findChild<QWidget*>(element_name));
        };
        for (const QRect& piece : {target, own, buffs}) {
            QVERIFY(aspect.contains(piece));
        }
        // Each of the three HUD pieces is held against each of these five controls, and the
        // control's name is the failure message, so a clash tells which one was hit.
        for (const char* control : {"MapName", "MapButton", "FullscreenButton", "SkillBar", "IdleButton"}) {
            for (const QRect& piece : {target, own, buffs}) {
                QVERIFY2(!piece.intersects(element(control)), control);
            }
        }
        QVERIFY(!own.intersects(buffs));
    }
};

QTEST_MAIN(MainGameSceneViewTest)
#include "main_game_scene_view_test.moc"
