/*
 * Feeds JSON statuses to an arena_hud inside a PageHarness window and checks what the player would
 * see and press. A table covers the phases one by one: visibility, text, the ready button, and the
 * leave button's caption and action. The other tests send several statuses to one strip, or look
 * at its placement and picture. Button clicks are observed through a QSignalSpy on
 * action_requested.
 */
#include "features/arena/arena_hud.h"
#include "support/page_harness.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class ArenaHudTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_strip_follows_the_phase_table_data()
    {
        QTest::addColumn<QJsonObject>("status");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("action");
        // Twelve characters long, so that the ready row can show the opponent's name cut to its
        // first eight.
        const QString twelve = QStringLiteral("一二三四五六七八九十壹贰");
        // In the three hidden rows the empty texts are fillers: the test returns before comparing
        // them.
        QTest::newRow("none") << QJsonObject() << false << "" << false << ""
                              << "";
        QTest::newRow("cooldown") << QJsonObject{{"phase", "cooldown"}, {"seconds", 40}} << false << "" << false << ""
                                  << "";
        QTest::newRow("result") << QJsonObject{{"phase", "result"}} << false << "" << false << ""
                                << "";
        QTest::newRow("queued") << QJsonObject{{"phase", "queued"}, {"seconds", 12}} << true << "论道匹配 · 12秒"
                                << false << "取消"
                                << "arena_cancel";
        QTest::newRow("ready") << QJsonObject{{"phase", "ready"}, {"seconds", 15}, {"opponent", twelve}} << true
                               << "对手 一二三四五六七八 · 确认 15秒" << true << "认输"
                               << "arena_exit";
        // Same phase as the row above, but in challenge mode the ready button stays hidden while
        // the text keeps the ready wording.
        QTest::newRow("ready in a challenge")
            << QJsonObject{{"phase", "ready"}, {"seconds", 15}, {"opponent", "甲"}, {"mode", "challenge"}} << true
            << "对手 甲 · 确认 15秒" << false << "认输"
            << "arena_exit";
        QTest::newRow("countdown") << QJsonObject{{"phase", "countdown"}, {"seconds", 3}, {"opponent", "甲"}} << true
                                   << "对手 甲 · 3 秒后开战" << false << "认输"
                                   << "arena_exit";
        // 125 seconds is 2 minutes 5 seconds, shown as 02:05. The healing part appears for a
        // dampening of 70, but not for 100 or when the field is absent, as the next two rows show.
        QTest::newRow("fighting, dampened")
            << QJsonObject{{"phase", "fighting"}, {"seconds", 125}, {"opponent", "甲"}, {"dampening", 70}} << true
            << "对战 甲 · 剩余 02:05 · 治疗70%" << false << "认输"
            << "arena_exit";
        QTest::newRow("fighting, full healing")
            << QJsonObject{{"phase", "fighting"}, {"seconds", 125}, {"opponent", "甲"}, {"dampening", 100}} << true
            << "对战 甲 · 剩余 02:05" << false << "认输"
            << "arena_exit";
        QTest::newRow("fighting, no dampening")
            << QJsonObject{{"phase", "fighting"}, {"seconds", 59}, {"opponent", "甲"}} << true << "对战 甲 · 剩余 00:59"
            << false << "认输"
            << "arena_exit";
        // Sent without seconds; the 10 in the expected text is part of the wording, not a value
        // from the status.
        QTest::newRow("settling") << QJsonObject{{"phase", "settling"}} << true
                                  << "正在结算排名与积分…（10秒后可先返回）" << false << "返回"
                                  << "arena_exit";
        QTest::newRow("finished") << QJsonObject{{"phase", "finished"}, {"seconds", 8}, {"result", "胜利"}} << true
                                  << "胜利 · 8秒后返回竞技" << false << "返回"
                                  << "arena_exit";
    }
    void the_strip_follows_the_phase_table()
    {
        QFETCH(QJsonObject, status);
        QFETCH(bool, shown);
        PageHarness window;
        auto* hud = new arena_hud(window.host());
        window.show();
        // Attached before the click, since a spy records only the signals emitted after it is
        // made.
        QSignalSpy actions(hud, &arena_hud::action_requested);
        hud->update_status(status);
        // Visibility is checked before the early return, so the hidden rows still test something.
        QCOMPARE(hud->isVisible(), shown);
        if (!shown) {
            return;
        }
        QTEST(hud->text(), "text");
        QTEST(hud->ready_button()->isVisible(), "ready");
        QTEST(hud->leave_button()->text(), "leave");
        QVERIFY(hud->leave_button()->isEnabled());
        hud->leave_button()->click();
        QCOMPARE(actions.size(), 1);
        // Takes the first argument of the first emission, which is the action name. The size check
        // above makes sure the click sent exactly one.
        QTEST(actions.first().first().toString(), "action");
    }

    void the_ready_button_locks_once_ready()
    {
        PageHarness window;
        auto* hud = new arena_hud(window.host());
        window.show();
        QSignalSpy actions(hud, &arena_hud::action_requested);
        // No ready field here, which must read as not ready yet: the button is labelled 准备 and can
        // be clicked.
        hud->update_status({{"phase", "ready"}, {"seconds", 9}});
        QCOMPARE(hud->ready_button()->text(), QString("准备"));
        hud->ready_button()->click();
        QCOMPARE(actions.first().first().toString(), QString("arena_ready"));
        // The lock follows the status that reports ready as true; the test sends that update
        // itself after the click.
        hud->update_status({{"phase", "ready"}, {"seconds", 8}, {"ready", true}});
        QCOMPARE(hud->ready_button()->text(), QString("已准备"));
        QVERIFY(!hud->ready_button()->isEnabled());
    }

    void a_hidden_strip_keeps_the_last_phase_for_its_leave_button()
    {
        PageHarness window;
        auto* hud = new arena_hud(window.host());
        window.show();
        hud->update_status({{"phase", "queued"}});
        hud->update_status({{"phase", "cooldown"}});
        QVERIFY(!hud->isVisible());
        // Hiding does not stop the strip from taking the new phase: phase() already reads cooldown
        // while nothing is shown, and a later queued status brings the same widget back.
        QCOMPARE(hud->phase(), QString("cooldown"));
        hud->update_status({{"phase", "queued"}, {"seconds", 1}});
        QVERIFY(hud->isVisible());
    }

    void the_strip_renders_with_its_buttons_pressable()
    {
        PageHarness window;
        window.host()->setStyleSheet("background: #3a4a3c;");
        auto* hud = new arena_hud(window.host());
        window.show();
        hud->update_status({{"phase", "ready"}, {"seconds", 15}, {"opponent", "云中客"}});
        window.step_frames(2);
        QCOMPARE(hud->pos(), arena_hud::START);
        QVERIFY(window.host()->rect().contains(hud->geometry()));
        // Mouse events pass through the text to whatever lies under it, so the label cannot
        // swallow clicks meant for something else.
        QVERIFY(hud->findChild<QWidget*>("ArenaHudText")->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(hud->findChild<QWidget*>("ArenaHudText")->width() > 200);
        // Asks the window which widget lies at the button's centre, which fails if another widget
        // covers it. geometry() is relative to the button's parent, so mapping from hud relies on
        // the button sitting directly in the strip.
        QCOMPARE(window.widget_at(hud->mapTo(window.host(), hud->ready_button()->geometry().center())),
                 hud->ready_button());
        // The harness returns the problems it found as a list; an empty list passes, otherwise
        // they are joined into the failure message.
        const QStringList problems = window.save_checked_png("arena_hud.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(ArenaHudTest)
#include "arena_hud_test.moc"
