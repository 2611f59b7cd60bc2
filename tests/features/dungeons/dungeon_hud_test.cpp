/*
 * Checks the dungeon status strip, from the text it builds out of a status object to its place and
 * its leave button in a window. One pure function turns the status into text, so a table of rows
 * covers the wording without a window. The other tests feed statuses to a real strip, where an
 * empty object hides it and the next filled one shows it again. Leaving is only signalled, and the
 * host has to act on it.
 */
#include "features/dungeons/dungeon_hud.h"
#include "support/page_harness.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class DungeonHudTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_text_follows_the_status_table_data()
    {
        QTest::addColumn<QJsonObject>("status");
        QTest::addColumn<QString>("text");
        // The tower reads its floor from the total, and 0 is shown as floor 1. The clock splits 75
        // seconds into 01:15.
        QTest::newRow("tower, floor 0") << QJsonObject{{"id", "zhenyao_tower"}, {"total", 0}, {"seconds", 75}}
                                        << "第1层 · 01:15";
        // A cleared tower keeps its floor text, unlike the other dungeons, and an absent clock
        // reads as 00:00.
        QTest::newRow("tower, cleared") << QJsonObject{{"id", "zhenyao_tower"}, {"total", 7}, {"cleared", true}}
                                        << "第7层 · 00:00";
        // The parts are joined in a fixed order: 3 of 11 alive, 600 seconds as 10:00, then the
        // phase, with the mechanic on a line of its own.
        QTest::newRow("boss phase") << QJsonObject{{"id", "d1"},     {"remaining", 3}, {"total", 11},
                                                   {"seconds", 600}, {"phase", 2},     {"mechanic", "M"}}
                                    << "存活 3/11 · 10:00 · 阶段2\nM";
        // Cleared replaces the count of the living and suppresses the phase, even though the
        // status still carries phase 2.
        QTest::newRow("cleared drops the phase") << QJsonObject{{"id", "d1"},    {"remaining", 0}, {"total", 11},
                                                                {"seconds", 61}, {"phase", 2},     {"cleared", true}}
                                                 << "已通关 · 01:01";
        QTest::newRow("missing clock") << QJsonObject{{"id", "d1"}, {"remaining", 5}, {"total", 5}}
                                       << "存活 5/5 · 00:00";
    }
    void the_text_follows_the_status_table()
    {
        QFETCH(QJsonObject, status);
        QTEST(dungeon_hud::text_for(status), "text");
    }

    void an_empty_status_hides_and_the_next_shows_again()
    {
        PageHarness window;
        auto* hud = new dungeon_hud(window.host());
        window.show();
        // Still hidden after its window is shown, because no status has arrived yet.
        QVERIFY(!hud->isVisible());
        hud->update_status({{"id", "d1"}, {"remaining", 2}, {"total", 4}, {"seconds", 5}});
        QVERIFY(hud->isVisible());
        QCOMPARE(hud->text(), QString("存活 2/4 · 00:05"));
        hud->update_status({});
        QVERIFY(!hud->isVisible());
        hud->update_status({{"id", "zhenyao_tower"}, {"total", 3}});
        QVERIFY(hud->isVisible());
        QCOMPARE(hud->text(), QString("第3层 · 00:00"));
    }

    void leaving_is_asked_of_the_host()
    {
        PageHarness window;
        auto* hud = new dungeon_hud(window.host());
        window.show();
        QSignalSpy exits(hud, &dungeon_hud::exit_requested);
        hud->update_status({{"id", "d1"}, {"total", 1}});
        hud->leave_button()->click();
        QCOMPARE(exits.size(), 1);
        // Without a focus policy the button cannot take the keyboard from the game when it is
        // clicked.
        QVERIFY(hud->leave_button()->focusPolicy() == Qt::NoFocus);
    }

    void the_strip_renders_with_its_buttons_pressable()
    {
        PageHarness window;
        window.host()->setStyleSheet("background: #3a4a3c;");
        auto* hud = new dungeon_hud(window.host());
        window.show();
        hud->update_status({{"id", "d1"},
                            {"remaining", 3},
                            {"total", 11},
                            {"seconds", 600},
                            {"phase", 2},
                            {"mechanic", "首领召唤分身，优先击破"}});
        window.step_frames(2);
        QCOMPARE(hud->pos(), dungeon_hud::START);
        QVERIFY(window.host()->rect().contains(hud->geometry()));
        QVERIFY(hud->height() >= hud->leave_button()->height());
        // Guards against a layout that squeezes the text down to a sliver beside the buttons.
        QVERIFY(hud->findChild<QWidget*>("DungeonHudText")->width() > 150);
        // Asks the window which widget lies at the button's centre, so anything covering the
        // button fails here. geometry() is relative to the button's parent, so mapping from the
        // strip needs the button to be its direct child.
        QCOMPARE(window.widget_at(hud->mapTo(window.host(), hud->leave_button()->geometry().center())),
                 hud->leave_button());
        const QStringList problems = window.save_checked_png("dungeon_hud.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(DungeonHudTest)
#include "dungeon_hud_test.moc"
