/*
 * Plays the server's part for a boss report panel: answers go in through the player state's
 * social_received signal, and the panel's asks are recorded from social_requested. init opens the
 * panel in a dialog on a stepped clock, so polling and timeouts happen at known times. The tests
 * cover when the panel asks and gives up, which answers it takes, how it moves between pages and
 * what its rows say. Pages count from 0 in asks and answers but from 1 in the caption.
 */
#include "features/social/boss_report_panel.h"
#include "client/state/game_player_state.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Makes one row of a report. ready set to false stands for rewards that are still being settled,
// which keeps the panel asking.
QJsonObject player(int number, bool ready = true)
{
    return {{"name", QStringLiteral("修士%1").arg(number)},
            {"profession", "sword"},
            {"appearance_id", "male"},
            {"damage", 10000.0 - number},
            {"percent", 12.34},
            {"dps", 99.96},
            {"ready", ready},
            {"rewards", QJsonArray{QJsonObject{{"name", "灵石"}, {"count", 3}}}}};
}

// Rows are numbered on from page to page at ten a page: page 2, index 0 gives 修士21. total stays 23
// whatever count is, so the summary can be told apart from the number of rows.
QJsonObject report_page(int page, int pages, int count = 3, bool ready = true)
{
    QJsonArray rows;
    for (int index = 0; index < count; ++index) rows.append(player(page * 10 + index + 1, ready));
    return {{"id", "r7"},      {"page", page}, {"pages", pages},   {"name", "黑风妖王"},
            {"map", "青云山"}, {"total", 23},  {"seconds", 61.25}, {"rows", rows}};
}

// Gives an empty string both for a missing label and for a hidden one. isHidden looks at the
// label's own state, so a parent that is not on show does not matter.
QString cell(QWidget* row, const QString& name)
{
    const auto* label = row->findChild<QLabel*>(name);
    return label && !label->isHidden() ? label->text() : QString();
}

}  // namespace

class BossReportPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<PageHarness> _harness;
    std::shared_ptr<GamePlayerState> _state;
    std::unique_ptr<QSignalSpy> _asks;
    // Qt owns the dialog and the panel; these pointers turn null when the widgets are deleted.
    QPointer<GameNoticeDialog> _dialog;
    QPointer<boss_report_panel> _panel;

    // Emits the state's signal directly. The panel has taken the answer in by the time this
    // returns, so tests check it without stepping a frame.
    void send(const QJsonObject& report) { Q_EMIT _state->social_received({{"boss_report", report}}); }
    void wait(double seconds) { _harness->step_seconds(seconds); }
    // The slot field of an ask carries the page wanted, so this lists the requested pages in
    // order.
    QList<int> asked_slots() const
    {
        QList<int> asked;
        for (const QList<QVariant>& ask : *_asks) asked << ask.at(0).toJsonObject().value("slot").toInt();
        return asked;
    }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<SteppedClock>();
        _harness = std::make_unique<PageHarness>();
        // Set before the panel is opened, so that its first ask is already timed by the stepped
        // clock.
        _harness->use_clock(_clock.get());
        _state = std::make_shared<GamePlayerState>(QJsonObject{{"id", "me"}});
        // The panel asks as soon as it is opened, so a spy made any later would miss the first
        // ask.
        _asks = std::make_unique<QSignalSpy>(_state.get(), &GamePlayerState::social_requested);
        _harness->show();
        _dialog = new GameNoticeDialog(_harness->host());
        _panel = new boss_report_panel;
        // Both fields must be set before open_content, because the first ask already carries the
        // report id.
        _panel->state = _state;
        _panel->report_id = "r7";
        _dialog->open_content(boss_report_panel::TITLE, _panel, {}, true);
        _harness->step_frames(4);
    }

    void cleanup()
    {
        // The spy goes before the state it watches, and the harness before the clock, to which it
        // was given only a bare pointer.
        _asks.reset();
        _harness.reset();
        _state.reset();
        _clock.reset();
    }

    void asks_five_times_then_times_out()
    {
        QCOMPARE(_asks->size(), 1);
        QCOMPARE(_asks->first().at(0).toJsonObject(),
                 (QJsonObject{{"type", "boss_report"}, {"target_id", "r7"}, {"slot", 0}}));
        // Until an answer gives the number of pages there is nowhere to go, so both buttons are
        // off and the caption is empty.
        QVERIFY(!_panel->previous_button()->isEnabled());
        QVERIFY(!_panel->next_button()->isEnabled());
        QCOMPARE(_panel->caption_text(), QString());
        for (int expected = 1; expected <= 5; ++expected) {
            // Asks are two seconds apart from the opening on, so these checks fall midway between
            // them and do not depend on a single frame.
            wait(expected == 1 ? 1.0 : 2.0);  // at 1, 3, 5, 7, 9 s
            QCOMPARE(_asks->size(), expected);
        }
        QCOMPARE(_panel->summary_text(), QString::fromUtf8(boss_report_panel::LOADING));
        // The clock reaches 11 s. The fifth ask, sent at about 8 s, has had its two seconds as
        // well.
        wait(2.0);
        QCOMPARE(_panel->summary_text(), QString::fromUtf8(boss_report_panel::TIMED_OUT));
        // Long enough for five more asks, so a count still at 5 shows that polling has stopped.
        wait(10.0);
        QCOMPARE(_asks->size(), 5);
        QVERIFY(!_panel->pending());
    }

    // Rewards still settling, the asks go unanswered until the timeout: a page button pressed
    // then keeps the page, so the late answer for it is still taken and the panel goes on.
    void a_page_press_after_the_timeout_keeps_the_page()
    {
        // The answer makes the page count known and turns on the next button, but its unsettled
        // rows keep the panel asking.
        send(report_page(0, 3, 3, false));
        QVERIFY(_panel->next_button()->isEnabled());
        wait(13.0);  // five unanswered asks from 2 s on, the timeout at 12 s
        QCOMPARE(_panel->summary_text(), QString::fromUtf8(boss_report_panel::TIMED_OUT));
        // Counted after the timeout, so the press below must add no ask of its own.
        const qsizetype asked = _asks->size();
        _harness->tap(_panel->next_button());
        QCOMPARE(_panel->page(), 0);
        QCOMPARE(_asks->size(), asked);
        QVERIFY(!_panel->previous_button()->isEnabled());
        QVERIFY(!_panel->next_button()->isEnabled());
        QCOMPARE(_panel->summary_text(), QString::fromUtf8(boss_report_panel::TIMED_OUT));
        // The late answer fits the page that was kept, so it replaces the timeout message and
        // paging works again.
        send(report_page(0, 3));
        // The time is rounded to one decimal, 61.25 to 61.3, and 23 is the report's total, not the
        // three rows sent.
        QCOMPARE(_panel->summary_text(), QStringLiteral("黑风妖王 · 青云山\n23人参战 · 用时 61.3秒"));
        QVERIFY(_panel->next_button()->isEnabled());
        _harness->tap(_panel->next_button());
        QCOMPARE(asked_slots().last(), 1);
    }

    void answers_for_other_reports_or_left_pages_are_ignored()
    {
        // This carries an error, but for another report id, so the panel must go on loading.
        send({{"id", "r8"}, {"page", 0}, {"error", "别的战报"}});
        QCOMPARE(_panel->summary_text(), QString::fromUtf8(boss_report_panel::LOADING));
        send(report_page(0, 3));
        QCOMPARE(_panel->caption_text(), QStringLiteral("1 / 3"));
        QCOMPARE(_panel->summary_text(), QStringLiteral("黑风妖王 · 青云山\n23人参战 · 用时 61.3秒"));
        QVERIFY(!_panel->previous_button()->isEnabled());
        // The press asks for page 1 at once. Until the answer comes the old rows and caption stay
        // and the button is off.
        _harness->tap(_panel->next_button());
        QCOMPARE(asked_slots(), (QList<int>{0, 1}));
        QVERIFY(!_panel->next_button()->isEnabled());
        // Five rows instead of three, so the row count would give it away if this answer for the
        // page just left were taken.
        QJsonObject late = report_page(0, 3, 5);
        send(late);
        QCOMPARE(_panel->rows().size(), 3);
        QCOMPARE(_panel->caption_text(), QStringLiteral("1 / 3"));
        // An error for this report is taken even though it names page 0 while page 1 is awaited.
        // It clears the rows and ends both paging and polling.
        send({{"id", "r7"}, {"page", 0}, {"error", "战报已过期"}});
        QCOMPARE(_panel->summary_text(), QStringLiteral("战报已过期"));
        QCOMPARE(_panel->rows().size(), 0);
        QVERIFY(!_panel->previous_button()->isEnabled());
        QVERIFY(!_panel->next_button()->isEnabled());
        // Polling every two seconds would have sent three more asks in this time.
        wait(6.0);
        QCOMPARE(_asks->size(), 2);
    }

    void third_page_shows_places_21_to_30()
    {
        send(report_page(0, 3));
        _harness->tap(_panel->next_button());
        send(report_page(1, 3));
        QVERIFY(_panel->previous_button()->isEnabled());
        _harness->tap(_panel->next_button());
        // The rows carry no place, so the panel works it out from the page: 2 × 10 + 1 = 21 up to
        // 30.
        send(report_page(2, 3, 10));
        QVERIFY(_panel->caption_text().startsWith("3"));
        // Page 2 is the last of three, so there is no next page to ask for.
        QVERIFY(!_panel->next_button()->isEnabled());
        QStringList places;
        for (QWidget* row : _panel->rows()) places << cell(row, "Place");
        QCOMPARE(places.first(), "21");
        QCOMPARE(places.last(), "30");
        QCOMPARE(places.size(), 10);
        _harness->step_frames(2);
        QVERIFY(_harness->save_checked_png("boss_report_panel.png").isEmpty());
    }

    void settling_rows_poll_without_redrawing()
    {
        const QJsonObject settling = report_page(0, 1, 2, false);
        send(settling);
        QCOMPARE(cell(_panel->rows().first(), "Rewards"), QString::fromUtf8(boss_report_panel::SETTLING));
        // If the panel drew its rows again this would turn null, so it shows whether the same
        // widget is still in use.
        const QPointer<QWidget> first = _panel->rows().first();
        // One ask at the opening and one in each of four beats make five. Each answer starts the
        // count of unanswered asks afresh, so the panel is still pending and does not time out.
        for (int beat = 0; beat < 4; ++beat) {
            wait(2.0);
            send(settling);
        }
        QCOMPARE(_asks->size(), 5);
        QCOMPARE(_panel->rows().first(), first.data());
        QVERIFY(_panel->pending());
        wait(2.0);
        // Same rows, now settled: the reward text replaces the waiting text and polling ends.
        send(report_page(0, 1, 2, true));
        QVERIFY(!_panel->pending());
        QCOMPARE(cell(_panel->rows().first(), "Rewards"), QStringLiteral("灵石×3"));
        const qsizetype asked = _asks->size();
        wait(8.0);
        QCOMPARE(_asks->size(), asked);
    }

    // Each row names the fields to change in the second player, the label to read and its expected
    // text.
    void row_cells_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Rewards stand one to a line, and mailed ones say so. The empty record shows the
        // fallbacks, 物品 for the name and 0 for the count.
        QTest::newRow("mailed reward") << QJsonObject{{"rewards", QJsonArray{QJsonObject{{"name", "首领宝箱"},
                                                                                         {"count", 1},
                                                                                         {"destination", "mail"}},
                                                                             QJsonObject{}}}}
                                       << "Rewards" << QStringLiteral("首领宝箱×1（邮箱）\n物品×0");
        // An empty list must not read as still settling.
        QTest::newRow("no rewards") << QJsonObject{{"rewards", QJsonArray{}}} << "Rewards"
                                    << "";
        // Without a rank the bonus uses the row's place in the report. The changed row is the
        // second, hence 第2名.
        QTest::newRow("bonus names its place") << QJsonObject{{"rank_bonus", true}} << "Bonus"
                                               << "输出第2名加赏";
        // A rank in the record goes before the row's place.
        QTest::newRow("bonus with a rank") << QJsonObject{{"rank_bonus", true}, {"rank", 1}} << "Bonus"
                                           << "输出第1名加赏";
        QTest::newRow("both hits") << QJsonObject{{"first_hit", true}, {"last_hit", true}} << "Marks"
                                   << "首刀 最后一击";
        // Damage is rounded to a whole number, and the percentage and DPS to one decimal: 7.25 to
        // 7.3 and 3.04 to 3.0.
        QTest::newRow("numbers") << QJsonObject{{"damage", 12345.6}, {"percent", 7.25}, {"dps", 3.04}} << "Numbers"
                                 << "12346\n7.3%\n3.0 DPS";
        QTest::newRow("markup stays text") << QJsonObject{{"name", "<b>x</b>"}} << "Name"
                                           << "<b>x</b>";
        // A null value tells row_cells to remove the key, so this tests a player record without a
        // name.
        QTest::newRow("default name") << QJsonObject{{"name", QJsonValue()}} << "Name"
                                      << "道友";
    }

    void row_cells()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QJsonObject page = report_page(0, 1, 2);
        QJsonArray rows = page.value("rows").toArray();
        QJsonObject second = rows[1].toObject();
        for (auto entry = changes.begin(); entry != changes.end(); ++entry) {
            if (entry.value().isNull())
                second.remove(entry.key());
            else
                second.insert(entry.key(), entry.value());
        }
        // The JSON getters return copies, so the changed player has to go back into the array, and
        // the array into the page.
        rows[1] = second;
        page.insert("rows", rows);
        send(page);
        QCOMPARE(cell(_panel->rows().at(1), name), expected);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc include has to follow it.
QTEST_MAIN(BossReportPanelTest)
#include "boss_report_panel_test.moc"
