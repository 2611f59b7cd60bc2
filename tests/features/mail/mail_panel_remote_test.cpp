/*
 * Tests the mailbox while it reads from a server, with a scripted mail API that records each
 * request and holds it until the test answers. A load reads the list first and then, if a mail is
 * open, that mail's detail, so a test has to answer in that order. Entry, buttons and new snapshot
 * revisions start loads; a press during a load is held until the answer comes. The last test
 * replaces the script with a real session against a fixture server.
 */
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "features/mail/mail_panel.h"
#include "features/mail/mail_row.h"
#include "support/api_harness.h"
#include "support/page_harness.h"
#include "support/scripted_mail_api.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A list row carries only item_count, not the items themselves; the count of 2 is what the row
// shows as "附件 2种".
QJsonObject row(const QString& id, bool read = false)
{
    return {{"id", id},     {"title", "来信 " + id}, {"sender", "系统"}, {"created", 1700000000},
            {"read", read}, {"item_count", 2}};
}

// The totals are fixed and do not follow the rows, so a test can tell the server's counts from
// anything counted on screen: one row may come with a total of 12. With clearable at 0 there is
// nothing to clean up.
QJsonObject list_view(int page, int pages, const QJsonArray& rows = {row("m1")})
{
    return {{"mail", rows}, {"page", page},   {"pages", pages},   {"total", 12},
            {"unread", 4},  {"clearable", 0}, {"attachments", 1}, {"revision", 7}};
}

// Here page and pages count pages of attachments, not of mails. Sixty items at 24 a page make the
// default three pages. The created time of 0 gives a date that is easy to check.
QJsonObject detail_view(int page = 0, int pages = 3)
{
    return {{"title", "来信"},
            {"sender", "系统"},
            {"created", 0},
            {"body", "附件请收好"},
            {"page", page},
            {"pages", pages},
            {"item_count", 60},
            {"items", QJsonArray{QJsonObject{{"id", "herb"}, {"name", "灵草"}, {"kind", "material"}, {"count", 1}}}}};
}

}  // namespace

class MailPanelRemoteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<PageHarness> _harness;
    std::unique_ptr<ScriptedMailApi> _api;
    std::shared_ptr<GamePlayerState> _state;
    QPointer<GameNoticeDialog> _dialog;
    // Closing the dialog destroys the panel, and QPointer then turns null, which the closing test
    // relies on.
    QPointer<mail_panel> _panel;

    // As the play screen's mailbox part opens it.
    void open_with(GameMailApi* session)
    {
        // State and session are set before open_content(), because entry settles whether the
        // mailbox is remote and starts the first load.
        _panel = new mail_panel;
        _panel->state = _state;
        _panel->session = session;
        _dialog->open_content(mail_panel::TITLE, _panel, {}, true);
    }
    void open_mailbox()
    {
        open_with(_api.get());
        _harness->step_frames(4);
    }
    // The snapshot has no mail section. A remote mailbox gets its rows from the API and takes the
    // revision only as a sign that something changed.
    void change_revision(qint64 revision)
    {
        _state->apply_game_snapshot(GameSnapshot::from_json(
            {{"revision", revision}, {"coins", revision}, {"capacity", 100}, {"items", QJsonArray()}}));
    }
    // Writes a call as mail id, page and filter. An empty id means the list, so ":1:0" is list
    // page 1 without a filter, and "m1:1:0" is attachment page 1 of mail m1.
    QString call_text(int index) const
    {
        const ScriptedMailApi::Call& call = _api->calls().at(index);
        return QStringLiteral("%1:%2:%3").arg(call.mail_id).arg(call.page).arg(call.filter);
    }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<SteppedClock>();
        _harness = std::make_unique<PageHarness>();
        _harness->use_clock(_clock.get());
        _api = std::make_unique<ScriptedMailApi>();
        _state = std::make_shared<GamePlayerState>(QJsonObject{{"id", "me"}});
        _harness->show();
        _dialog = new GameNoticeDialog(_harness->host());
    }

    void cleanup()
    {
        // The harness goes first and takes the dialog and panel with it, since the panel holds a
        // plain pointer to the scripted API. The clock goes last because the harness uses it.
        _harness.reset();
        _api.reset();
        _state.reset();
        _clock.reset();
    }

    void first_load_reads_the_list_and_shows_the_servers_counts()
    {
        open_mailbox();
        QVERIFY(_panel->remote());
        QCOMPARE(_api->calls().size(), 1);
        QCOMPARE(call_text(0), QStringLiteral(":0:0"));
        QCOMPARE(_panel->hint_text(), QString::fromUtf8(mail_panel::LOADING));
        QVERIFY(_api->answer_data(list_view(0, 3, {row("m1"), row("m2", true)})));
        QCOMPARE(_panel->rows().size(), 2);
        QCOMPARE(_panel->summary_text(), QStringLiteral("共 12 封 · 未读 4 封"));
        QCOMPARE(_panel->page_text(), QStringLiteral("1 / 3"));
        QCOMPARE(_panel->rows().first()->attachment_text(), QStringLiteral("附件 2种"));
        // The answer said that nothing is clearable, so the press only changes the hint.
        _harness->tap(_panel->_delete);
        QCOMPARE(_panel->hint_text(), QString::fromUtf8(mail_panel::NOTHING_TO_CLEAN));
    }

    // A page of ten thousand mails opens with a view's worth of rows, which follow the scroll.
    void a_long_page_makes_only_the_rows_near_the_view()
    {
        open_mailbox();
        QJsonArray rows;
        for (int index = 0; index < 10000; ++index) {
            // Padding to five digits makes the order of the ids as text the same as their order as
            // numbers. The rows are otherwise equal, so the greater id comes first: m09999 opens
            // the list and m00000 ends it, the reverse of the order sent.
            rows.append(row(QStringLiteral("m%1").arg(index, 5, 10, QChar('0'))));
        }
        QVERIFY(_api->answer_data(list_view(0, 1, rows)));
        _harness->step_frames(4);
        QVERIFY(!_panel->rows().isEmpty());
        QVERIFY(_panel->findChildren<mail_row*>().size() < 60);
        QCOMPARE(_panel->rows().first()->mail_id(), QStringLiteral("m09999"));
        auto* scroll = _panel->findChild<QScrollArea*>();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        _harness->step_frames(4);
        QVERIFY(_panel->findChildren<mail_row*>().size() < 60);
        QCOMPARE(_panel->rows().last()->mail_id(), QStringLiteral("m00000"));
    }

    void without_a_character_the_mailbox_is_local()
    {
        // The API reports no character, and the panel then falls back to local mode although it
        // has a session.
        _api->character = false;
        open_mailbox();
        QVERIFY(!_panel->remote());
        QVERIFY(_api->calls().isEmpty());
    }

    // Before it is on screen the mailbox has no mode and no frame: a load asked for then reads
    // nothing, and the choice made meanwhile is what the first load on entry reads.
    void a_load_before_the_mailbox_is_shown_waits_for_its_entry()
    {
        _panel = new mail_panel;
        _panel->state = _state;
        _panel->session = _api.get();
        // Three calls on a panel that has not been entered: a load, the choice of a mail and a
        // turn to its second attachment page. None may send anything, but the choice must last:
        // after entry the detail request is "m1:1:0".
        _panel->_load_remote();
        _panel->_open(QStringLiteral("m1"), true);
        _panel->_turn_attachment_page(1);
        QVERIFY(_api->calls().isEmpty());
        _dialog->open_content(mail_panel::TITLE, _panel, {}, true);
        _harness->step_frames(4);
        QCOMPARE(_api->calls().size(), 1);
        QVERIFY(_api->answer_data(list_view(0, 1)));
        QCOMPARE(call_text(1), QStringLiteral("m1:1:0"));
    }

    void opening_reads_the_list_then_the_mail()
    {
        open_mailbox();
        _api->answer_data(list_view(0, 1));
        // Made after the first load so that it counts only the tap. The row is unread, and opening
        // it sends one intent to mark it as read.
        QSignalSpy intents(_state.get(), &GamePlayerState::game_requested);
        _harness->step_frames(2);
        _harness->tap(_panel->rows().first());
        QCOMPARE(intents.size(), 1);
        QCOMPARE(call_text(1), QStringLiteral(":0:0"));
        QVERIFY(_panel->rows().size() == 1);  // the list stays until the detail arrives
        _api->answer_data(list_view(0, 1));
        QCOMPARE(call_text(2), QStringLiteral("m1:0:0"));
        _api->answer_data(detail_view(0, 3));
        QCOMPARE(_panel->summary_text(), QStringLiteral("邮件详情"));
        QCOMPARE(_panel->attachment_page_text(), QStringLiteral("附件 1 / 3"));
        _harness->step_frames(2);
        // Second 0 of Unix time is midnight in UTC and eight in the morning in Beijing.
        QVERIFY(_panel->detail_texts().contains(QStringLiteral("系统 · 1970-01-01 08:00:00（北京时间）")));
        // Turning an attachment page is a full load too: call 3 reads the list again and call 4
        // the detail with page 1.
        _harness->tap(_panel->attachment_next());
        _api->answer_data(list_view(0, 1));
        QCOMPARE(call_text(4), QStringLiteral("m1:1:0"));
        _api->answer_data(detail_view(1, 3));
        QCOMPARE(_panel->attachment_page_text(), QStringLiteral("附件 2 / 3"));
    }

    void mail_not_found_returns_to_the_list_and_reads_it_again()
    {
        open_mailbox();
        _api->answer_data(list_view(0, 1));
        _panel->_open("m1", true);
        _api->answer_data(list_view(0, 1));
        // The list still held the mail, but its detail is gone. The panel drops the choice and
        // reads the list once more, with an empty mail id.
        _api->answer(ApiResult::failure(mail_panel::NOT_FOUND, "邮件不存在"));
        QVERIFY(_panel->selected.isEmpty());
        QCOMPARE(_api->waiting(), 1);
        QCOMPARE(_api->next().mail_id, QString());
        _api->answer_data(list_view(0, 1));
        // Nothing may be waiting now. If the lost mail were still chosen, each list answer would
        // ask for its detail again and the loads would never end.
        QCOMPARE(_api->waiting(), 0);
        QCOMPARE(_panel->summary_text(), QStringLiteral("共 12 封 · 未读 4 封"));
    }

    void failures_show_their_message_and_keep_the_views_data()
    {
        QTest::addColumn<QJsonObject>("failure");
        QTest::addColumn<QString>("hint");
        QTest::newRow("with message") << ApiResult::failure("STALE_SESSION", "角色已切换")
                                      << QStringLiteral("角色已切换");
        // A failure that carries no message shows the panel's own text instead of an empty hint.
        QTest::newRow("without message") << QJsonObject{{"ok", false}, {"code", "SERVER_ERROR"}}
                                         << QString::fromUtf8(mail_panel::LOAD_FAILED);
    }

    void failures_show_their_message_and_keep_the_views()
    {
        QFETCH(QJsonObject, failure);
        QFETCH(QString, hint);
        open_mailbox();
        _api->answer_data(list_view(0, 2));
        _harness->tap(_panel->refresh_button());
        // The refresh fails after a good load, so the rows and page already on screen must stay
        // under the error hint.
        _api->answer(failure);
        QCOMPARE(_panel->hint_text(), hint);
        QCOMPARE(_panel->rows().size(), 1);
        QCOMPARE(_panel->page_text(), QStringLiteral("1 / 2"));
    }

    void a_burst_of_next_presses_ends_in_one_more_load()
    {
        open_mailbox();
        _api->answer_data(list_view(0, 5));
        // The first press asks for page 1. The second comes during that load, so it only moves the
        // wanted page to 2; the answer for page 1 is then dropped and one request for page 2
        // follows. However many presses come during a load, one request makes up for them.
        _harness->tap(_panel->next_button());
        _harness->tap(_panel->next_button());
        QCOMPARE(_api->calls().size(), 2);
        QCOMPARE(call_text(1), QStringLiteral(":1:0"));
        _api->answer_data(list_view(1, 5));
        QCOMPARE(_api->calls().size(), 3);
        QCOMPARE(call_text(2), QStringLiteral(":2:0"));
        QCOMPARE(_panel->page_text(), QStringLiteral("1 / 5"));  // the dropped answer drew nothing
        _api->answer_data(list_view(1, 2));                      // the server clamps; the mailbox adopts its page
        QCOMPARE(_api->calls().size(), 3);
        QCOMPARE(_panel->page, 1);
        QCOMPARE(_panel->page_text(), QStringLiteral("2 / 2"));
        QVERIFY(!_panel->next_button()->isEnabled());
    }

    void only_a_new_revision_reads_again()
    {
        open_mailbox();
        _api->answer_data(list_view(0, 1));
        change_revision(0);  // the first change after opening always counts
        QCOMPARE(_api->calls().size(), 2);
        // Ends the load before the next change. A change during a load might only be held back,
        // and the unchanged count below would then prove nothing.
        _api->answer_data(list_view(0, 1));
        change_revision(0);
        QCOMPARE(_api->calls().size(), 2);
        change_revision(8);
        QCOMPARE(_api->calls().size(), 3);
    }

    void an_equal_answer_draws_nothing_new()
    {
        open_mailbox();
        _api->answer_data(list_view(0, 1));
        mail_row* first = _panel->rows().first();
        _harness->tap(_panel->refresh_button());
        QJsonObject same = list_view(0, 1);
        // Only the revision differs from the first answer, and it must not count as a difference.
        // Finding the same row widget afterwards shows that the list was not rebuilt.
        same.insert("revision", 99);
        _api->answer_data(same);
        QCOMPARE(_panel->rows().first(), first);
        QCOMPARE(_panel->hint_text(), QString());
    }

    void deleting_the_open_mail_returns_to_the_list_at_the_next_revision()
    {
        open_mailbox();
        _api->answer_data(list_view(0, 1));
        _panel->_open("m1", true);
        _api->answer_data(list_view(0, 1));
        // Delete is off for a mail that still has attachments, so the detail is emptied before the
        // press.
        QJsonObject bare = detail_view();
        bare.insert("items", QJsonArray());
        bare.insert("item_count", 0);
        _api->answer_data(bare);
        QSignalSpy intents(_state.get(), &GamePlayerState::game_requested);
        _harness->tap(_panel->_delete);
        QCOMPARE(intents.first().at(0).toJsonObject().value("kind").toString(), QStringLiteral("mail_delete"));
        // The press itself only sends the intent. The new revision stands for the finished
        // deletion, after which the panel leaves the mail and reads the list.
        change_revision(9);
        QVERIFY(_panel->selected.isEmpty());
        QCOMPARE(_api->next().mail_id, QString());
    }

    void answers_for_a_closed_mailbox_change_nothing()
    {
        open_mailbox();
        QSignalSpy intents(_state.get(), &GamePlayerState::game_requested);
        _dialog->close_notice();
        _harness->step_frames(2);
        QVERIFY(!_panel);
        // The request outlives the panel, so answering it still succeeds; the answer must find
        // nobody to act on it and cause no further call or intent.
        QVERIFY(_api->answer_data(list_view(0, 1)));
        QCOMPARE(_api->calls().size(), 1);
        QCOMPARE(intents.size(), 0);
    }

    // Against the fixture API: the mail id travels as one encoded path segment, and ids that
    // would climb the path are refused before anything is sent.
    void a_hostile_mail_id_stays_one_path_segment()
    {
        ApiHarness api;
        api.enter_character("s1", {{"id", "c1"}});
        QStringList paths;
        api.server.route("GET", "/api/v1/characters/*", [&paths](const QHttpServerRequest& request) {
            // Fully encoded, so the escapes stay visible. A decoded path would show the slashes of
            // the id and hide whether it travelled as one segment.
            paths << request.url().path(QUrl::FullyEncoded);
            return FixtureApi::data_reply(list_view(0, 1, {row("a/../b?c#d")}));
        });
        open_with(api.session.get());
        _harness->step_frames(2);
        QTRY_COMPARE_WITH_TIMEOUT(_panel->rows().size(), 1, 20000);
        _panel->_open(_panel->rows().first()->mail_id(), false);
        // Three requests are expected: the first list, the list read again on opening, and the
        // detail. They travel over HTTP, so the checks wait for them instead of stepping a fixed
        // number of frames.
        QTRY_COMPARE_WITH_TIMEOUT(paths.size(), 3, 20000);
        // The slash becomes %2F, the question mark %3F and the hash %23. Dots are left as they
        // are, harmless within a longer segment.
        QCOMPARE(paths.last(), QStringLiteral("/api/v1/characters/c1/mail/a%2F..%2Fb%3Fc%23d"));
        // An id of just two dots has nothing to escape and would still mean the parent path, so
        // the session refuses it itself and the server sees no fourth request.
        const QJsonObject refused = ApiHarness::wait(api.session->mail_request(".."));
        QCOMPARE(ApiResult::code(refused), QStringLiteral("CLIENT_ERROR"));
        QCOMPARE(paths.size(), 3);
    }
};

QTEST_MAIN(MailPanelRemoteTest)
#include "mail_panel_remote_test.moc"
