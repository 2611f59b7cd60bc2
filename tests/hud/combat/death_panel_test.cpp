/*
 * Drives a death_panel with made-up server JSON and compares its texts, control states, signals
 * and geometry with expected values. The two text functions are static and are checked from tables
 * of rows, without a widget. The widget tests first pass a dead entity to update_status, since
 * that call shows the panel and sets its controls, and then click or resize. Times are ticks
 * counted from one fixed NOW, so no result depends on a real clock.
 */
#include "hud/combat/death_panel.h"
#include "support/render_check.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Current tick handed to the panel; rows give their ticks as offsets from it.
constexpr qint64 NOW = 1000;

// Dead entity that respawns respawn_in ticks after NOW: dead(61) carries a respawn_tick of 1061.
QJsonObject dead(qint64 respawn_in = 200)
{
    return {{"state", "dead"}, {"respawn_tick", NOW + respawn_in}};
}

}  // namespace

// The death panel: its countdown and captions, which controls work when, what it reports, and
// how it sits in the battle view.
class DeathPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countdown_texts_data()
    {
        QTest::addColumn<QJsonObject>("entity");
        QTest::addColumn<QJsonObject>("revival");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("text");
        // The rows fit 20 ticks to a second, rounded up: 200 / 20 gives 10, 61 / 20 is 3.05 and
        // shows 4, and 60 / 20 is exactly 3.
        QTest::newRow("town in 200 ticks") << dead() << QJsonObject{} << true << "10秒后回城复活";
        QTest::newRow("town in 61 ticks") << dead(61) << QJsonObject{} << true << "4秒后回城复活";
        QTest::newRow("town in 60 ticks") << dead(60) << QJsonObject{} << true << "3秒后回城复活";
        // Without a respawn_tick the count reads 0 and does not go negative.
        QTest::newRow("no respawn tick") << QJsonObject{{"state", "dead"}} << QJsonObject{} << true << "0秒后回城复活";
        QTest::newRow("automatic ahead") << dead() << QJsonObject{{"automatic", true}, {"ready_tick", NOW + 61}} << true
                                         << "4秒后原地复活";
        // A ready_tick already behind NOW no longer counts, so the text falls back to the return
        // to town, 10 seconds away.
        QTest::newRow("automatic passed")
            << dead() << QJsonObject{{"automatic", true}, {"ready_tick", NOW - 5}} << true << "10秒后回城复活";
        // Pending wins over a countdown that would otherwise read 4, and in the last row a lost
        // connection wins over pending.
        QTest::newRow("pending") << dead()
                                 << QJsonObject{{"automatic", true}, {"ready_tick", NOW + 61}, {"pending", true}}
                                 << true << "复活中…";
        QTest::newRow("disconnected") << dead() << QJsonObject{{"pending", true}} << false << "连接中断…";
    }
    void countdown_texts()
    {
        QFETCH(QJsonObject, entity);
        QFETCH(QJsonObject, revival);
        QFETCH(bool, connected);
        QFETCH(QString, text);
        QCOMPARE(death_panel::countdown_text(entity, revival, NOW, connected), text);
    }

    void revive_captions_data()
    {
        QTest::addColumn<QJsonObject>("revival");
        QTest::addColumn<QString>("caption");
        // A missing cost reads as 1, while an explicit 0 or a negative cost gives the free
        // caption, so absent and zero must stay distinct.
        QTest::newRow("no cost") << QJsonObject{} << "原地复活 · 1银两";
        QTest::newRow("free") << QJsonObject{{"cost", 0}} << "免费复活 · 新手护体";
        QTest::newRow("below zero") << QJsonObject{{"cost", -3}} << "免费复活 · 新手护体";
        QTest::newRow("50") << QJsonObject{{"cost", 50}} << "原地复活 · 50银两";
    }
    void revive_captions()
    {
        QFETCH(QJsonObject, revival);
        QFETCH(QString, caption);
        QCOMPARE(death_panel::revive_caption(revival), caption);
    }

    void shows_while_dead_with_controls_by_state_data()
    {
        QTest::addColumn<QJsonObject>("revival");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("usable");
        QTest::newRow("ready") << QJsonObject{} << true << true;
        QTest::newRow("pending") << QJsonObject{{"pending", true}} << true << false;
        QTest::newRow("disconnected") << QJsonObject{} << false << false;
    }
    void shows_while_dead_with_controls_by_state()
    {
        QFETCH(QJsonObject, revival);
        QFETCH(bool, connected);
        QFETCH(bool, usable);
        QWidget battle;
        battle.resize(720, 900);
        death_panel panel(&battle);
        // isHidden reads the panel's own flag. isVisible would be false throughout, because battle
        // itself is not shown here.
        QVERIFY(panel.isHidden());
        panel.update_status(dead(), revival, NOW, connected);
        QVERIFY(!panel.isHidden());
        QCOMPARE(panel.revive_button()->isEnabled(), usable);
        QCOMPARE(panel.automatic_box()->isEnabled(), usable);
        panel.update_status({{"state", "alive"}}, revival, NOW, connected);
        QVERIFY(panel.isHidden());
    }

    void the_server_ticking_automatic_sends_nothing_back()
    {
        death_panel panel;
        QSignalSpy changed(&panel, &death_panel::automatic_changed);
        panel.update_status(dead(), {{"automatic", true}}, NOW, true);
        QVERIFY(panel.automatic_box()->isChecked());
        // The update ticked the box, not the player, so a signal here would echo the server's own
        // setting back to it. The click below unticks the box and therefore reports false.
        QCOMPARE(changed.count(), 0);
        panel.automatic_box()->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
    }

    void a_revive_press_disables_the_button_until_the_next_update()
    {
        death_panel panel;
        QSignalSpy revive(&panel, &death_panel::revive_requested);
        panel.update_status(dead(), {}, NOW, true);
        panel.revive_button()->click();
        QCOMPARE(revive.count(), 1);
        QVERIFY(!panel.revive_button()->isEnabled());
        // click() does nothing on a disabled button, so the count stays at 1 until an update
        // enables the button again.
        panel.revive_button()->click();
        QCOMPARE(revive.count(), 1);
        panel.update_status(dead(), {}, NOW, true);
        QVERIFY(panel.revive_button()->isEnabled());
    }

    void sits_centred_and_follows_its_parent()
    {
        QWidget battle;
        battle.resize(720, 900);
        death_panel panel(&battle);
        // Shown before the later resize, because Qt holds back the resize event of a hidden widget
        // and the panel would have nothing to follow.
        battle.show();
        panel.update_status(dead(), {{"cost", 50}}, NOW, true);
        QCOMPARE(panel.width(), death_panel::WIDTH);
        QCOMPARE(panel.geometry().center().x(), battle.rect().center().x());
        battle.resize(1000, 600);
        QCOMPARE(panel.geometry().center().x(), battle.rect().center().x());
        // Half of 600 is 300, but the centre of rows 0 to 599 comes out as 299 in whole numbers,
        // so one pixel either way is accepted.
        QVERIFY(std::abs(panel.geometry().center().y() - 300) <= 1);
    }

    void renders_inside_the_battle_view()
    {
        QWidget battle;
        battle.setObjectName("Battle");
        // The #Battle selector keeps this background to the one widget; a bare rule would reach
        // the panel and its children too.
        battle.setStyleSheet("#Battle { background: #2d4a3a; }");
        battle.setAttribute(Qt::WA_StyledBackground);
        battle.resize(720, 600);
        death_panel panel(&battle);
        panel.update_status(dead(), {{"cost", 50}, {"automatic", true}, {"ready_tick", NOW + 61}}, NOW, true);
        battle.show();
        // Lets pending show and layout events run before the geometry is measured.
        QCoreApplication::processEvents();
        QVERIFY(battle.rect().contains(panel.geometry()));
        QVERIFY(panel.revive_button()->width() >=
                panel.revive_button()->fontMetrics().horizontalAdvance(panel.revive_button()->text()));
        const QStringList problems = render_check::save_and_check(&battle, "death_panel.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(DeathPanelTest)
#include "death_panel_test.moc"
