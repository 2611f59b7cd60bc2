/*
 * Tests the notice panel against an update_notices store that fetches from a local fixture server.
 * The store holds the entries, the loading and failure flags and the unread mark; the panel draws
 * from it and marks the newest notice as seen once the list is shown. A fetch starts in three ways
 * here: by the first clock step, by a direct call or by the refresh button. Tests that need a
 * filled list wait for the fetch before they build the panel.
 */
#include "features/notices/notice_panel.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "features/notices/update_notices.h"
#include "support/fixture_server.h"
#include "support/page_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString NOTICES_PATH = "/client-updates/latest/notices.json";

// Newest first, with one edge case or more in each record: markup in the title and an item, a
// blank item, a blank resource text, and a record with neither date nor body.
QJsonObject sample_record()
{
    return {{"notices",
             QJsonArray{QJsonObject{{"id", "2026-12-30"},
                                    {"date", "2026-12-30"},
                                    {"title", "<b>冬至版本</b> 更新"},
                                    {"items", QJsonArray{"新增宗门秘境「寒潭」", "  ", "修复丹炉 <i>卡死</i> 的问题"}}},
                        QJsonObject{{"id", "2026-12-20"},
                                    {"date", "2026-12-20"},
                                    {"title", "服务器维护"},
                                    {"server", "调整了竞技场匹配规则。"},
                                    {"resource", "   "}},
                        QJsonObject{{"id", "2026-12-01"}, {"title", "只有标题"}}}}};
}

// Collects label texts at any depth below the card, so an unwanted empty label would show up as an
// extra entry.
QStringList texts(QWidget* card)
{
    QStringList result;
    for (QLabel* label : card->findChildren<QLabel*>()) {
        result << label->text();
    }
    return result;
}

}  // namespace

class NoticePanelTest : public QObject {
    Q_OBJECT

private:
    // The order follows dependency: the store is given the clock's address, and the panel inside
    // the harness is given the store's.
    std::unique_ptr<QTemporaryDir> _user;
    std::unique_ptr<FixtureServer> _server;
    std::unique_ptr<FrameClock> _clock;
    std::unique_ptr<update_notices> _notices;
    std::unique_ptr<PageHarness> _harness;

    // The panel borrows the store through a raw pointer, so _notices must outlive _harness. Each
    // call replaces the harness and with it the window of an earlier call.
    notice_panel* show_panel(QSize size = PageHarness::PORTRAIT)
    {
        _harness = std::make_unique<PageHarness>(size);
        auto* panel = new notice_panel;
        panel->set_notices(_notices.get());
        _harness->set_page(panel);
        _harness->show();
        return panel;
    }

    // Looks at direct children of the list alone, so nothing nested inside a card can be counted
    // as a card.
    QList<QWidget*> cards(notice_panel* panel) const
    {
        return panel->list()->findChildren<QWidget*>("NoticeCard", Qt::FindDirectChildrenOnly);
    }

private Q_SLOTS:
    // Runs before each test, data rows included. The temporary user directory is set before any
    // configuration is written, and the server has to be started before its base URL can be
    // stored. The store comes last, when the address and the route are both in place.
    void init()
    {
        _user = std::make_unique<QTemporaryDir>();
        UserData::set_dir(_user->path());
        ClientConfig::reset();
        _server = std::make_unique<FixtureServer>();
        QVERIFY(_server->start());
        ClientConfig::set_value("game/update_base_url", _server->base_url());
        _server->route_json("GET", NOTICES_PATH, sample_record());
        _clock = std::make_unique<FrameClock>();
        _notices = std::make_unique<update_notices>(nullptr, _clock.get());
    }

    void cleanup()
    {
        // The window goes first, because its panel still points at the store; the store then goes
        // before the clock it was given.
        _harness.reset();
        _notices.reset();
        _clock.reset();
        _server.reset();
        ClientConfig::reset();
        _user.reset();
    }

    void fills_itself_when_the_first_fetch_ends()
    {
        // The store starts its first fetch on a clock step. The reply cannot be handled until the
        // event loop runs, so the panel can be seen in its loading state.
        _clock->step(0.016);
        QVERIFY(_notices->loading());
        notice_panel* panel = show_panel();
        QCOMPARE(panel->status_line()->text(), QString("正在读取更新公告…"));
        QVERIFY(cards(panel).isEmpty());
        QVERIFY(_notices->unread() || _notices->entries().isEmpty());
        // The macro keeps the event loop running until the reply arrives, and the panel fills
        // without a call from the test.
        QTRY_COMPARE(cards(panel).size(), 3);
        QCOMPARE(panel->status_line()->text(), QString("共 3 条更新记录"));
        // Showing the list marked the newest notice as seen.
        QVERIFY(!_notices->unread());
        QCOMPARE(update_notices::seen_id(), QString("2026-12-30"));
        QCOMPARE(panel->list()->objectName(), QString("Notices"));
    }

    void unread_until_the_panel_shows()
    {
        // Blocks until the fetch coroutine has ended while still handling events, so the entries
        // are in place on the next line.
        QCoro::waitFor(_notices->fetch());
        QVERIFY(_notices->unread());
        // The spy is attached after the fetch, so the changes raised by the fetch are not counted.
        QSignalSpy changed(_notices.get(), &update_notices::changed);
        notice_panel* panel = show_panel();
        QCOMPARE(cards(panel).size(), 3);
        QVERIFY(!_notices->unread());
        // The store raised one change, which rendered once more and stored nothing.
        QCOMPARE(changed.count(), 1);
        // Drawing again must not raise another change. If it did, each change would draw the panel
        // and each drawing would raise a change, without end.
        panel->render();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cards(panel).size(), 3);
    }

    void cards_show_server_text_plainly()
    {
        QCoro::waitFor(_notices->fetch());
        notice_panel* panel = show_panel();
        const QList<QWidget*> shown = cards(panel);
        // The tags stay visible as text, each item gets a leading dot, and the item made of two
        // spaces is dropped without leaving an empty line.
        QCOMPARE(texts(shown.at(0)), (QStringList{"<b>冬至版本</b> 更新", "2026-12-30", "· 新增宗门秘境「寒潭」",
                                                  "· 修复丹炉 <i>卡死</i> 的问题"}));
        // A server text is one paragraph and gets no dot; the blank resource text adds no label.
        QCOMPARE(texts(shown.at(1)), (QStringList{"服务器维护", "2026-12-20", "调整了竞技场匹配规则。"}));
        // Without a date there is no date label, and the id is not used in its place even though
        // it looks like one.
        QCOMPARE(texts(shown.at(2)), QStringList{"只有标题"});
        for (QLabel* label : panel->list()->findChildren<QLabel*>()) {
            // Plain text has to be set explicitly, because a QLabel's default format detects
            // markup and would render the tags.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->wordWrap());
            // Labels let mouse events through to the widget behind them, so text does not swallow
            // a press or a drag on the list.
            QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
        QCOMPARE(panel->scroll_area()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(_harness->save_checked_png("notice_panel_portrait.png"), QStringList());
    }

    void status_without_entries_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // An error reply and a valid but empty list both leave no cards, so the status line is
        // what tells them apart.
        QTest::newRow("failed") << 500 << QByteArray() << "公告读取失败，请稍后刷新";
        QTest::newRow("empty list") << 200 << QByteArray("{\"notices\":[]}") << "暂无更新公告";
    }

    void status_without_entries()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // Set before the fetch, so this reply takes the place of the sample from init.
        _server->route_body("GET", NOTICES_PATH, body, status);
        QCoro::waitFor(_notices->fetch());
        notice_panel* panel = show_panel();
        QCOMPARE(panel->status_line()->text(), expected);
        QVERIFY(cards(panel).isEmpty());
    }

    void failed_refresh_keeps_the_list()
    {
        QCoro::waitFor(_notices->fetch());
        notice_panel* panel = show_panel();
        // The reply is valid JSON with status 200, but notices is a string instead of an array,
        // and the store must treat that as a failure.
        _server->route_json("GET", NOTICES_PATH, QJsonObject{{"notices", "broken"}});
        _harness->tap(panel->refresh_button());
        QVERIFY(_notices->loading());
        QTRY_VERIFY(!_notices->loading());
        QVERIFY(_notices->failed());
        // The three earlier entries survive the failure, and the status line still gives their
        // count instead of the error text.
        QCOMPARE(cards(panel).size(), 3);
        QCOMPARE(panel->status_line()->text(), QString("共 3 条更新记录"));
        // One request came from the direct fetch and one from the tap.
        QCOMPARE(_server->requests_to(NOTICES_PATH).size(), 2);
        QCOMPARE(panel->refresh_button()->size(), QSize(88, 44));
        QCOMPARE(panel->refresh_button()->focusPolicy(), Qt::NoFocus);
    }

    void fills_the_dialog_body()
    {
        QCoro::waitFor(_notices->fetch());
        // Does not use show_panel, because here the panel becomes the body of a dialog and not the
        // page itself.
        _harness = std::make_unique<PageHarness>(PageHarness::LANDSCAPE);
        _harness->show();
        auto* dialog = new GameNoticeDialog(_harness->host());
        auto* panel = new notice_panel;
        panel->set_notices(_notices.get());
        dialog->open_content("更新公告", panel, QString(), true);
        // The dialog settles its size during its first layout, so the panel's height is checked
        // after that and a few more frames.
        QTRY_VERIFY(!dialog->awaiting_first_layout());
        _harness->step_frames(3);
        QVERIFY(!_notices->unread());
        QVERIFY(panel->minimumHeight() > 0);
        QCOMPARE(_harness->save_checked_png("notice_panel_dialog.png"), QStringList());
        // A height given by the dialog becomes the panel's minimum height unchanged.
        panel->set_dialog_body_height(321);
        QCOMPARE(panel->minimumHeight(), 321);
    }
};

QTEST_MAIN(NoticePanelTest)
#include "notice_panel_test.moc"
