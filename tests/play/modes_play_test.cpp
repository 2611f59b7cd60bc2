#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QtTest>

namespace {

QWidget* shown(const char* name)
{
    QWidget* found = PlayThrough::find(name);
    return found && found->isVisible() ? found : nullptr;
}

// Where the window draws the control's rect.
QRect window_rect(const QWidget* control, const QRect& rect)
{
    return {PlayThrough::window_point(control, QPointF(rect.topLeft())),
            PlayThrough::window_point(control, QPointF(rect.bottomRight() + QPoint(1, 1)))};
}

// The caption the modal dialog gives to closing it.
QString close_caption()
{
    return PlayThrough::screen()->dialog()->findChild<QAbstractButton*>("AcknowledgeButton")->text();
}

}  // namespace

// The game modes of the real client as the world reports them: the death panel, and the
// trial, dungeon and arena strips with their leave confirmations.
class ModesPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A lost connection shows on the death panel at once and takes its controls away until the
    // world is back; no world frame arrives meanwhile to tell it.
    void a_dropped_connection_shows_on_the_death_panel()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->push(
            {{"update",
              QJsonArray{QJsonObject{
                  {"entity_id", play.self_id()}, {"state", "dead"}, {"health_current", 0}, {"respawn_tick", 400}}}},
             {"revival", QJsonObject{{"cost", 100}}}});
        QVERIFY(play.run_until([] { return shown("DeathPanel"); }));
        auto* revive = PlayThrough::find<QAbstractButton>("ReviveButton");
        auto* automatic = PlayThrough::find<QCheckBox>("AutoReviveBox");
        QVERIFY(revive->isEnabled() && automatic->isEnabled());
        play.world->drop_connections();
        QVERIFY(play.run_until([] { return PlayThrough::find<QLabel>("DeathCountdown")->text() == "连接中断…"; }));
        QVERIFY(!revive->isEnabled());
        QVERIFY(!automatic->isEnabled());
        // The reconnection brings a living character back.
        QVERIFY(play.run_until([] { return PlayThrough::find<QLabel>("MapName")->text() == "青云镇"; }));
        QVERIFY(play.run_until([] { return !shown("DeathPanel"); }));
    }

    // The treasure hunt's panel is drawn whole, its hint line and frame included, at the play
    // size and after the desktop window is resized: the panel's drawn and tapped area is its
    // rows, whatever lines they have grown since they were made.
    void the_treasure_panel_stays_whole_as_the_window_changes_size()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->push_social(
            {{"treasure",
              QJsonObject{
                  {"item", "treasure_map"}, {"map_id", "town"}, {"map_name", "青云镇"}, {"x", 1500}, {"y", 1500}}}});
        QVERIFY(play.run_until([] { return shown("TreasureHint"); }));
        QWidget* panel = PlayThrough::find("TreasureHud");
        QWidget* row = PlayThrough::find("TreasureRow");
        GameMainWindow* window = PlayThrough::window();
        for (const QSize size : {PlayThrough::WINDOW, QSize(720, 1280), QSize(450, 800)}) {
            window->resize(size);
            play.step(4);
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QVERIFY2((QRegion(row->geometry()) - panel->mask()).isEmpty(), qPrintable(at));
            // The row's last lines, drawn over the world, are not the world alone.
            const QRect bottom = window_rect(row, QRect(8, row->height() - 14, row->width() - 16, 10));
            const QImage drawn = window->grab(bottom).toImage();
            QVERIFY(window->grab().save(test_paths::picture("vt_treasure_panel_whole_" + at + ".png")));
            panel->hide();
            play.step(2);
            const QImage bare = window->grab(bottom).toImage();
            panel->show();
            play.step(2);
            QVERIFY2(render_check::mean_difference(drawn, bare) > 20.0, qPrintable(at));
        }
    }

    // Giving up a trial asks first; closing the question carries on ("继续挑战").
    void the_trial_abort_asks_to_carry_on()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->push({{"trial", QJsonObject{{"mode", "foundation"}, {"wave", 1}, {"waves", 3}}}});
        QVERIFY(play.run_until([] { return shown("TrialAbortButton"); }));
        QVERIFY(play.tap(shown("TrialAbortButton")));
        QVERIFY(play.run_until([] { return PlayThrough::dialog_shown(); }));
        QCOMPARE(PlayThrough::dialog_title(), QString("放弃筑基"));
        QCOMPARE(close_caption(), QString("继续挑战"));
        QVERIFY(play.close_dialog());
        QVERIFY(play.world_commands("trial_abort").isEmpty());
        QVERIFY(shown("TrialBar"));
    }

    // Leaving a dungeon asks first ("继续挑战" carries on); confirming sends the exit.
    void the_dungeon_exit_asks_and_leaves()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->push({{"dungeon", QJsonObject{{"id", "qinglan_cavern"}, {"name", "青岚秘窟"}, {"wave", 1}}}});
        QVERIFY(play.run_until([] { return shown("DungeonLeave"); }));
        QVERIFY(play.tap(shown("DungeonLeave")));
        QVERIFY(play.wait_for_dialog("离开副本"));
        QCOMPARE(close_caption(), QString("继续挑战"));
        QVERIFY(play.tap(PlayThrough::button("离开副本", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([&] { return !play.world_commands("dungeon_exit").isEmpty(); }));
        QVERIFY(!PlayThrough::dialog_shown());
    }

    // Conceding a live match asks first ("继续对战" carries on); confirming sends the exit.
    void the_arena_concession_asks_and_leaves()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->push({{"arena", QJsonObject{{"phase", "fighting"}, {"mode", "match"}, {"id", "m1"}}}});
        QVERIFY(play.run_until([] { return shown("ArenaLeave"); }));
        QVERIFY(play.tap(shown("ArenaLeave")));
        QVERIFY(play.wait_for_dialog("离开论剑台"));
        QCOMPARE(close_caption(), QString("继续对战"));
        QVERIFY(play.close_dialog());
        QVERIFY(play.world_commands("arena_exit").isEmpty());
        QVERIFY(play.tap(shown("ArenaLeave")));
        QVERIFY(play.wait_for_dialog("离开论剑台"));
        QVERIFY(play.tap(PlayThrough::button("确认离开", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([&] { return !play.world_commands("arena_exit").isEmpty(); }));
    }
};

QTEST_MAIN(ModesPlayTest)
#include "modes_play_test.moc"
