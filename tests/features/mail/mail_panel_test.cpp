/*
 * Tests the mailbox when it takes its mail from game snapshots instead of a server. A test applies
 * a snapshot to the player state, opens the panel in a notice dialog, acts by taps or direct
 * calls, and reads back rows, texts and the intents sent as game_requested. Nothing carries those
 * intents out, so a test that needs their effect applies the next snapshot itself, with a higher
 * revision. Frames move only when the harness steps them.
 */
#include "features/mail/mail_panel.h"
#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "features/inventory/item_detail_view.h"
#include "features/mail/mail_row.h"
#include "features/social/social_presenter.h"
#include "main_game/main_game_parts.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The ids differ while the names are alike, so a mail can hold as many separate attachments as a
// test needs.
QJsonArray items(int count)
{
    QJsonArray list;
    for (int index = 0; index < count; ++index) {
        list.append(QJsonObject{{"id", QStringLiteral("herb-%1").arg(index)},
                                {"name", "灵草"},
                                {"kind", "material"},
                                {"count", 2},
                                {"rank", 1}});
    }
    return list;
}

// The read flag, then the updated time, then the id decide the place in the list. The created time
// is the same for each mail and gives only the date shown.
QJsonObject mail(const QString& id, bool read, qint64 updated, int attachments = 0)
{
    return {{"id", id},
            {"title", "宗门来信 " + id},
            {"sender", "系统"},
            {"body", "道友请查收。"},
            {"created", 1700000000},
            {"updated", updated},
            {"read", read},
            {"items", items(attachments)}};
}

// A game snapshot the player model takes: the sections it insists on, and the mail.
GameSnapshot snapshot(const QJsonArray& mail, qint64 revision)
{
    return GameSnapshot::from_json(
        {{"revision", revision}, {"coins", 0}, {"capacity", 100}, {"items", QJsonArray()}, {"mail", mail}});
}

// The updated time rises with the index, so the list shows these mails in reverse: with three of
// them, m2 comes first and m0 last.
QJsonArray mails(int count, bool read = false)
{
    QJsonArray list;
    for (int index = 0; index < count; ++index) list.append(mail(QStringLiteral("m%1").arg(index), read, 100 + index));
    return list;
}

}  // namespace

class MailPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<PageHarness> _harness;
    std::shared_ptr<GamePlayerState> _state;
    std::unique_ptr<QSignalSpy> _intents;
    QPointer<GameNoticeDialog> _dialog;
    QPointer<mail_panel> _panel;
    // The revision of the snapshot applied last. One test object serves all tests, so cleanup()
    // has to put it back to 1.
    qint64 _revision = 1;

    void set_mail(const QJsonArray& list)
    {
        // The revision is raised first, so the state always gets a snapshot newer than the one
        // before. A failed QVERIFY leaves only this helper; the calling test runs on.
        QVERIFY(_state->apply_game_snapshot(snapshot(list, ++_revision)));
        _harness->step_frames(1);
    }
    void open_mailbox(const QJsonArray& list)
    {
        // Applied before the panel opens, so the mail is there for the first drawing. No session
        // is set on the panel, which keeps it local.
        _state->apply_game_snapshot(snapshot(list, _revision));
        _panel = new mail_panel;
        _panel->state = _state;
        _dialog->open_content(mail_panel::TITLE, _panel, {}, true);
        _harness->step_frames(4);
    }
    // Writes each intent as kind and id, in the order sent. Intents for the whole mailbox have no
    // id and end in the colon, as in "mail_claim_all:".
    QStringList kinds() const
    {
        QStringList seen;
        for (const QList<QVariant>& intent : *_intents) {
            const QJsonObject action = intent.at(0).toJsonObject();
            seen << action.value("kind").toString() + ":" + action.value("id").toString();
        }
        return seen;
    }
    // Ids in the order the rows appear, which makes it the check for sorting.
    QStringList row_ids() const
    {
        QStringList ids;
        for (mail_row* row : _panel->rows()) ids << row->mail_id();
        return ids;
    }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<SteppedClock>();
        _harness = std::make_unique<PageHarness>();
        _harness->use_clock(_clock.get());
        _state = std::make_shared<GamePlayerState>(QJsonObject{{"id", "me"}});
        // Connected before the mailbox opens, so an intent sent during entry would be counted as
        // well.
        _intents = std::make_unique<QSignalSpy>(_state.get(), &GamePlayerState::game_requested);
        _harness->show();
        _dialog = new GameNoticeDialog(_harness->host());
    }

    void cleanup()
    {
        // The spy goes before the state it listens to, and the harness before the clock it uses.
        // The panel shares ownership of the state, so the state can end only after the harness has
        // taken the panel down.
        _intents.reset();
        _harness.reset();
        _state.reset();
        _clock.reset();
        _revision = 1;
    }

    void opens_local_with_marker()
    {
        open_mailbox({});
        QVERIFY(_panel->entered());
        QVERIFY(!_panel->remote());
        // This answer is what keeps the mailbox open when an action completes, as the last check
        // shows.
        QCOMPARE(_panel->dialog_keep_open_after_action(), std::optional<bool>(true));
        // An empty mailbox has the claim button off, so the test switches it on by hand.
        _panel->_claim->setEnabled(true);
        _dialog->complete_game_action();
        QVERIFY(_dialog->shown());
    }

    // The play screen's parts: the mailbox opener and the social presenter.
    void standard_parts_open_the_mailbox()
    {
        _state->apply_game_snapshot(snapshot(mails(2), _revision));
        const main_game_parts parts = main_game_parts::standard();
        _dialog->open_content(mail_panel::TITLE, parts.mailbox(_state), {}, true);
        _harness->step_frames(4);
        auto* panel = qobject_cast<mail_panel*>(_dialog->custom_content());
        QVERIFY(panel);
        // The opener hands over the shared client session, yet the two rows below come from the
        // snapshot.
        QCOMPARE(panel->session, static_cast<GameMailApi*>(GameClientSession::instance()));
        QCOMPARE(panel->rows().size(), 2);
        std::unique_ptr<QObject> owner = std::make_unique<QObject>();
        QVERIFY(qobject_cast<social_presenter*>(parts.social_presenter(owner.get())));
    }

    void empty_texts_by_filter_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << 0 << QStringLiteral("暂无邮件\n\n背包满时，奖励会自动寄到这里。");
        QTest::newRow("unread") << 1 << QStringLiteral("暂无未读邮件");
        QTest::newRow("attachments") << 2 << QStringLiteral("暂无待领取附件");
    }

    void empty_texts_by_filter()
    {
        QFETCH(int, filter);
        QFETCH(QString, text);
        // The first filter needs a mailbox that is really empty. The other two get two read mails
        // without attachments, so the list has mail but the filter leaves none of it.
        open_mailbox(filter == 0 ? QJsonArray() : mails(2, true));
        _harness->tap(_panel->filter_buttons().at(filter));
        QCOMPARE(_panel->empty_text(), text);
        QVERIFY(_panel->filter_buttons().at(filter)->isChecked());
        // No mail still counts as one page, never as "1 / 0".
        QCOMPARE(_panel->page_text(), QStringLiteral("1 / 1"));
        QVERIFY(!_panel->previous_button()->isEnabled());
        QVERIFY(!_panel->next_button()->isEnabled());
        if (filter == 0) {
            QVERIFY(!_panel->_claim->isEnabled());
            QVERIFY(!_panel->_delete->isEnabled());
            QCOMPARE(_panel->summary_text(), QStringLiteral("共 0 封 · 未读 0 封"));
        }
    }

    void eleven_mails_make_three_pages()
    {
        open_mailbox(mails(11));
        // Eleven mails at five a page make 5, 5 and 1, so the third page holds a single row.
        QCOMPARE(_panel->page_text(), QStringLiteral("1 / 3"));
        QCOMPARE(_panel->rows().size(), mail_panel::PAGE_SIZE);
        _harness->tap(_panel->next_button());
        _harness->tap(_panel->next_button());
        QCOMPARE(_panel->page_text(), QStringLiteral("3 / 3"));
        QCOMPARE(_panel->rows().size(), 1);
        QVERIFY(!_panel->next_button()->isEnabled());
        QVERIFY(_panel->previous_button()->isEnabled());
        QCOMPARE(_panel->summary_text(), QStringLiteral("共 11 封 · 未读 11 封"));
    }

    void sorting_puts_unread_first_then_newer_then_greater_ids()
    {
        open_mailbox({mail("m10", false, 5), mail("read-new", true, 900), mail("m9", false, 5), mail("old", false, 1)});
        // Read mail goes last even when it is the newest, as read-new is at 900. The two mails
        // updated at 5 tie, and the greater id as text wins: "m9" comes before "m10" because 9 is
        // greater than 1.
        QCOMPARE(row_ids(), (QStringList{"m9", "m10", "old", "read-new"}));
        // The dot in front of the title marks unread mail.
        QVERIFY(_panel->rows().first()->title_text().startsWith(QStringLiteral("● ")));
        QVERIFY(!_panel->rows().last()->title_text().startsWith(QStringLiteral("● ")));
    }

    void only_unread_rows_send_mail_read()
    {
        open_mailbox({mail("unread", false, 9), mail("done", true, 1)});
        _harness->tap(_panel->rows().at(0));
        QCOMPARE(kinds(), QStringList{"mail_read:unread"});
        QCOMPARE(_panel->selected, QStringLiteral("unread"));
        _harness->tap(_panel->back_button());
        _harness->step_frames(2);
        _harness->tap(_panel->rows().at(1));
        // Opening the read mail added nothing; the list still holds only the intent from the first
        // tap.
        QCOMPARE(kinds(), QStringList{"mail_read:unread"});
        QCOMPARE(_panel->selected, QStringLiteral("done"));
    }

    void attachment_pages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("last_page_slots");
        // 1000 attachments at 24 a page fill 41 pages with 984 and leave 16 for the 42nd. Exactly
        // 24 must not open an empty second page.
        QTest::newRow("a thousand") << 1000 << 42 << 16;
        QTest::newRow("exactly one page") << 24 << 1 << 24;
    }

    void attachment_pages()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(int, last_page_slots);
        open_mailbox({mail("rich", true, 1, count)});
        _panel->_open("rich", true);
        QCOMPARE(_panel->attachment_slots().size(), std::min(count, mail_panel::ATTACHMENT_PAGE_SIZE));
        if (pages == 1) {
            // With a single page there are no page buttons at all, so the accessor gives null and
            // the caption is empty. The rest of the test would use those buttons, hence the early
            // return.
            QCOMPARE(_panel->attachment_next(), nullptr);
            QCOMPARE(_panel->attachment_page_text(), QString());
            return;
        }
        QCOMPARE(_panel->attachment_page_text(), QStringLiteral("附件 1 / %1").arg(pages));
        QVERIFY(!_panel->attachment_previous()->isEnabled());
        // Goes well past the end on purpose: the panel must stop at the last page instead of
        // showing an empty one.
        _panel->_turn_attachment_page(pages + 5);
        // One arg() call fills both places marked %1, which gives "42 / 42".
        QCOMPARE(_panel->attachment_page_text(), QStringLiteral("附件 %1 / %1").arg(pages));
        QCOMPARE(_panel->attachment_slots().size(), last_page_slots);
        QVERIFY(!_panel->attachment_next()->isEnabled());
    }

    void detail_buttons_follow_the_attachments()
    {
        open_mailbox({mail("empty", true, 2), mail("full", true, 1, 3)});
        // The second argument says that the mail is already read, so opening it this way sends no
        // mail_read and leaves the list of intents clean for the check at the end.
        _panel->_open("empty", true);
        QVERIFY(_panel->detail_texts().contains(QStringLiteral("附件已领取")));
        QCOMPARE(_panel->_claim->text(), QStringLiteral("领取附件"));
        QVERIFY(!_panel->_claim->isEnabled());
        QCOMPARE(_panel->_delete->text(), QStringLiteral("删除邮件"));
        QVERIFY(_panel->_delete->isEnabled());
        QCOMPARE(_panel->summary_text(), QStringLiteral("邮件详情"));
        QVERIFY(_panel->previous_button()->isHidden() || !_panel->previous_button()->isVisible());
        // Opens the second mail straight from the first one's detail. The two buttons swap: claim
        // comes on, and delete stays off while there is something left to claim.
        _panel->_open("full", true);
        QVERIFY(_panel->detail_texts().contains(QStringLiteral("邮件附件")));
        QVERIFY(_panel->_claim->isEnabled());
        QVERIFY(!_panel->_delete->isEnabled());
        _harness->tap(_panel->_claim);
        QCOMPARE(kinds(), QStringList{"mail_claim:full"});
    }

    void delete_and_claim_in_list_mode()
    {
        open_mailbox({mail("a", false, 3), mail("b", true, 2, 1)});
        // Neither mail may be cleaned up: a is unread, and b is read but still has an attachment.
        // The press therefore sends nothing and only sets the hint.
        _harness->tap(_panel->_delete);
        QCOMPARE(_panel->hint_text(), QString::fromUtf8(mail_panel::NOTHING_TO_CLEAN));
        QVERIFY(kinds().isEmpty());
        _harness->tap(_panel->_claim);
        QCOMPARE(kinds(), QStringList{"mail_claim_all:"});
    }

    void claim_all_stays_enabled_for_unread_mail_without_attachments()
    {
        open_mailbox({mail("a", false, 3), mail("b", false, 2)});
        // Neither mail has an attachment, so it is the unread mail alone that keeps the button on.
        QVERIFY(_panel->_claim->isEnabled());
        QCOMPARE(_panel->_delete->toolTip(), QStringLiteral("仅清理已读且没有附件的邮件"));
    }

    void clean_read_reports_how_many_left()
    {
        QJsonArray list = mails(4);
        // Three read mails without attachments, the only kind that the clean-up takes, beside four
        // unread ones that it must leave.
        for (int index = 0; index < 3; ++index) list.append(mail(QStringLiteral("r%1").arg(index), true, 1));
        open_mailbox(list);
        _harness->tap(_panel->_delete);
        QCOMPARE(kinds(), QStringList{"mail_delete_read:"});
        // Plays the result of the clean-up. Seven mails before and four after give the 3 in the
        // hint.
        set_mail(mails(4));
        QCOMPARE(_panel->hint_text(), QStringLiteral("已清理 3 封；未读邮件及未领附件已保留。"));
        // One more mail goes, but no clean-up was asked for this time, so the hint returns to its
        // usual text instead of reporting another count.
        set_mail(mails(3));
        QCOMPARE(_panel->hint_text(), QStringLiteral("未领取附件永久保留；仅清理已读且无附件邮件。"));
    }

    void a_mail_that_leaves_the_section_returns_to_the_list()
    {
        open_mailbox({mail("gone", true, 1), mail("stay", true, 0)});
        _panel->_open("gone", true);
        _harness->tap(_panel->_delete);
        QCOMPARE(kinds(), QStringList{"mail_delete:gone"});
        // The open mail is missing from the new snapshot, so the panel has nothing left to show in
        // detail and must go back to the list.
        set_mail({mail("stay", true, 0)});
        QVERIFY(_panel->selected.isEmpty());
        QCOMPARE(row_ids(), QStringList{"stay"});
    }

    void dates_are_beijing_time()
    {
        QJsonObject epoch = mail("epoch", true, 0);
        // Replaces the created time with second 0 of Unix time. Beijing is eight hours ahead of
        // UTC, so the row ends in 01-01 08:00, and the detail adds the year and the seconds.
        epoch.insert("created", 0);
        open_mailbox({epoch});
        QVERIFY(_panel->rows().first()->meta_text().endsWith(QStringLiteral("01-01 08:00")));
        QCOMPARE(_panel->rows().first()->attachment_text(), QStringLiteral("无附件"));
        _panel->_open("epoch", true);
        QVERIFY(_panel->detail_texts().contains(QStringLiteral("系统 · 1970-01-01 08:00:00（北京时间）")));
    }

    void attachment_card_blocks_the_mailbox_until_closed_data()
    {
        QTest::addColumn<bool>("by_key");
        QTest::newRow("tap outside") << false;
        QTest::newRow("back key") << true;
    }

    // The card is a second dialog above the mailbox. While it is up the mailbox must take no
    // input, and a tap outside or the back key must close the card alone.
    void attachment_card_blocks_the_mailbox_until_closed()
    {
        QFETCH(bool, by_key);
        open_mailbox({mail("gift", true, 1, 2)});
        _panel->_open("gift", true);
        _harness->step_frames(2);
        _harness->tap(_panel->attachment_slots().first());
        _harness->step_frames(4);
        GameNoticeDialog* card = _panel->attachment_dialog();
        QVERIFY(card && card->shown());
        QVERIFY(qobject_cast<item_detail_view*>(card->custom_content()));
        // The card only shows the item: it still belongs to the mail and is not in the player's
        // bag.
        QVERIFY(qobject_cast<item_detail_view*>(card->custom_content())->read_only);
        QCOMPARE(_panel->dialog_input_blocked(), std::optional<bool>(true));
        if (by_key) {
            _harness->key(Qt::Key_Escape);
        } else {
            // A point close to the corner of the window, outside the card.
            _harness->tap(QPoint(6, 6));
        }
        _harness->step_frames(2);
        QVERIFY(!_panel->attachment_dialog());
        QCOMPARE(_panel->dialog_input_blocked(), std::optional<bool>(false));
        // The same tap or key must not reach the mailbox below and close that too.
        QVERIFY(_dialog->shown());
    }

    void closing_the_mailbox_closes_the_card_first()
    {
        open_mailbox({mail("gift", true, 1, 2)});
        _panel->_open("gift", true);
        // Opens the card directly from an item object, so this test does not depend on tapping a
        // slot.
        _panel->_show_attachment(items(1).first().toObject());
        _harness->step_frames(2);
        // Held as a QPointer so that it turns null on deletion; a plain pointer could not show
        // that the card is gone.
        QPointer<GameNoticeDialog> card = _panel->attachment_dialog();
        QVERIFY(card);
        _dialog->close_notice();
        _harness->step_frames(2);
        QVERIFY(!card);
        QVERIFY(!_panel);
    }

    void renders_the_mailbox_and_an_attachment_card()
    {
        QJsonArray list = mails(3);
        // Thirty attachments make two pages, 24 and 6, so the detail picture includes the page
        // buttons.
        list.append(mail("gift", true, 1, 30));
        open_mailbox(list);
        // Each save returns the faults found in the picture, and an empty list is a pass. The
        // faults are joined into the failure message so that the log names them.
        QStringList faults = _harness->save_checked_png("mail_panel_list.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        _panel->_open("gift", true);
        _harness->step_frames(4);
        faults = _harness->save_checked_png("mail_panel_detail.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        _panel->_show_attachment(items(1).first().toObject());
        _harness->step_frames(6);
        faults = _harness->save_checked_png("mail_attachment_card.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(MailPanelTest)
#include "mail_panel_test.moc"
