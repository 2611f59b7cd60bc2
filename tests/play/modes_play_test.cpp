#include "client/world_stream/game_world_stream.h"
#include "features/cultivation/alchemy_brew_rules.h"
#include "features/cultivation/alchemy_hud.h"
#include "features/cultivation/alchemy_hud_slider.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"
#include "world/game_world_presenter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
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

// Drags the brewing strip's handle from one share of its width to another, through the window.
void drag_handle(PlayThrough& play, const QWidget* slider, double from, double to)
{
    const double y = slider->height() / 2.0;
    QWindow* window = PlayThrough::window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier,
                      PlayThrough::window_point(slider, QPointF(slider->width() * from, y)));
    play.step(2);
    for (int part = 1; part <= 4; ++part) {
        const double at = from + (to - from) * part / 4.0;
        QTest::mouseMove(window, PlayThrough::window_point(slider, QPointF(slider->width() * at, y)));
        play.step(2);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                        PlayThrough::window_point(slider, QPointF(slider->width() * to, y)));
    play.step(2);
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
        QVERIFY(play.die());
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

    // A running brew on the real road to the world: the handle's slot reaches the world; a
    // slot moved while the link is down is dropped and goes out once the world is back (its
    // snapshot still tells of the brew); giving up asks, and "确认放弃" sends the abort.
    void brewing_commands_reach_the_world()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        const QJsonObject run{{"recipe", "juqi"}, {"started", 4},   {"ends", 60000},
                              {"name", "聚气丹"}, {"progress", 30}, {"slider", 50}};
        play.world->set_snapshot_states({{"alchemy", run}});
        play.world->push({{"alchemy", run}});
        QVERIFY(play.run_until([] { return shown("BrewSlider"); }));
        auto* strip = PlayThrough::find<alchemy_hud>("BrewingStrip");
        QVERIFY(play.run_until([&] { return strip->running(); }));
        const QWidget* slider = strip->slider_control();
        const auto slot_shown = [&] { return alchemy_brew_rules::slot_of(strip->handle_value()); };

        drag_handle(play, slider, 0.5, 0.8);
        QVERIFY(play.run_until([&] {
            const QList<QJsonObject> slides = play.world_commands("alchemy_slide");
            return !slides.isEmpty() && slides.last().value("slot").toInt() == slot_shown();
        }));
        QVERIFY(slot_shown() > 500);

        play.world->drop_connections();
        GameWorldStream* stream = PlayThrough::screen()->presenter()->stream;
        QVERIFY(play.run_until([&] { return !stream->connected(); }));
        const qsizetype sent = play.world_commands("alchemy_slide").size();
        drag_handle(play, slider, 0.8, 0.3);
        QVERIFY(!stream->connected());
        QVERIFY(slot_shown() < 500);
        QVERIFY(play.run_until([&] { return play.world_commands("alchemy_slide").size() > sent; }));
        play.step(20);
        QCOMPARE(play.world_commands("alchemy_slide").size(), sent + 1);
        QCOMPARE(play.world_commands("alchemy_slide").last().value("slot").toInt(), slot_shown());

        QVERIFY(play.tap(strip->abort_button()));
        QVERIFY(play.wait_for_dialog("放弃炼丹"));
        QVERIFY(play.world_commands("alchemy_abort").isEmpty());
        QVERIFY(play.tap(PlayThrough::button("确认放弃", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([&] { return !play.world_commands("alchemy_abort").isEmpty(); }));
        QVERIFY(!PlayThrough::dialog_shown());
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
