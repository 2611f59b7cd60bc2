/*
 * Tests the chat composer, channel buttons, history logs and send cooldown on a real play screen.
 * ChatBench enters the screen with its own landscape HUD and side sheet, which count the chat
 * refreshes they receive, and keeps pointers to the composer widgets and the player state. Tests
 * type or click in the widgets, move time by hand, and compare button captions, log lines and
 * toasts with the requests the state emits. Only the first test waits for the fixture world and a
 * connected stream; the others look at what happens locally.
 */
#include "main_game/chat/main_game_chat.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "features/inventory/owned_item_card.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/item_card_harness.h"
#include "support/play_screen_harness.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/text/chat_presentation.h"
#include "ui/text/chat_text_view.h"
#include "world/game_world_presenter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A landscape HUD that counts the chat strip's refreshes.
class ChatStripHud : public landscape_hud_shell {
public:
    using landscape_hud_shell::landscape_hud_shell;
    void update_chat(const QStringList& lines, const QString& channel) override
    {
        // Counts calls and keeps only the latest arguments, so a test can tell both that the strip
        // was refreshed and what it shows now.
        ++updates;
        last_lines = lines;
        last_channel = channel;
    }
    int updates = 0;
    QStringList last_lines;
    QString last_channel;
};

// A side sheet that shows the chat as soon as it is shown and counts its refreshes.
class ChatSheet : public side_sheet_shell {
public:
    using side_sheet_shell::side_sheet_shell;
    QString kind() const override { return QStringLiteral("chat"); }
    void update_chat(const QStringList& lines, const QString& channel) override
    {
        // The arguments do not matter here; tests compare only how often the sheet was refreshed.
        Q_UNUSED(lines);
        Q_UNUSED(channel);
        ++updates;
    }
    // Returns whatever the test stored in text, so the sheet needs no real input field.
    QString input_text() const override { return text; }
    // Null until a test assigns a button, so most tests run with a sheet that has none.
    QPushButton* send_button() const override { return send; }
    int updates = 0;
    QString text;
    QPushButton* send = nullptr;
};

// Everything a chat test needs around one screen. The constructor hands out lambdas that capture
// this, so a bench has to stay where it was built and must not be copied or moved.
struct ChatBench {
    ChatBench()
    {
        main_game_parts parts = main_game_parts::standard();
        // The factories run while the screen is being built and record the widget they create. The
        // widget gets the screen's parent as its own, so the pointers kept here do not own
        // anything.
        parts.landscape_hud = [this](QWidget* parent) { return hud = new ChatStripHud(parent); };
        parts.side_sheet = [this](QWidget* parent) { return sheet = new ChatSheet(parent); };
        screen = harness.enter({}, parts);
        // The page must be shown, because the composer sends nothing while the chat is not on
        // screen.
        harness.entry.page.show();
        state = screen->state();
        input = screen->findChild<QLineEdit*>("ChatInput");
        send = screen->findChild<QPushButton*>("SendChatButton");
        log = screen->findChild<chat_text_view*>("ChatLog");
    }

    // Emits returnPressed directly, so the text is submitted even while the send button is
    // disabled; the refusal tests rely on this.
    void type_and_send(const QString& text)
    {
        input->setText(text);
        Q_EMIT input->returnPressed();
    }

    // One second of stepped time and a frame of the screen's heartbeat.
    void pass_second()
    {
        // The clock moves before the frame, so the frame already works with the new second when it
        // refreshes the countdown.
        harness.entry.clock.advance_ms(1000);
        harness.frames.step(1.0 / 60.0);
    }

    // Declared first and so destroyed last among the members, after the shared state pointer has
    // been released.
    PlayScreenHarness harness;
    ChatStripHud* hud = nullptr;
    ChatSheet* sheet = nullptr;
    main_game_screen* screen = nullptr;
    std::shared_ptr<GamePlayerState> state;
    QLineEdit* input = nullptr;
    QPushButton* send = nullptr;
    chat_text_view* log = nullptr;
};

// A line from somebody else: the sender id is "other", and only channel and text vary.
QJsonObject line_of(const char* channel, const char* message)
{
    return {{"channel", channel}, {"name", "路人"}, {"message", message}, {"sender_id", "other"}};
}

}  // namespace

class MainGameChatTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    // Sent to the fixture world, echoed as the server's social chat record, shown formatted.
    void a_sent_line_comes_back_formatted_in_the_history()
    {
        // Follows one line through the whole loop: composer, stream, fixture world, echo, player
        // state, log and HUD strip.
        ChatBench bench;
        QVERIFY(bench.harness.wait_until_ready(bench.screen));
        // The line can reach the world only over a connected stream, so sending waits for it.
        QVERIFY(bench.harness.run_until([&] { return bench.screen->presenter()->stream->connected(); }));
        // An empty history shows one placeholder line, which the first real line later replaces
        // rather than joins.
        QCOMPARE(bench.log->lines(), QStringList{"暂无聊天消息"});
        QList<QJsonObject> sent;
        connect(bench.harness.world, &FixtureWorld::command_received, this, [&sent](const QJsonObject& command) {
            // The world receives other commands too; only chat ones count for the size check
            // below.
            if (command.value("type") == "chat") {
                sent << command;
            }
        });
        bench.input->setText("  道友请留步  ");
        bench.send->click();
        // The composer is emptied on sending, before the echo has been waited for.
        QVERIFY(bench.input->text().isEmpty());
        // The history is filled by the world's echo, so the test has to run the loop until it
        // arrives.
        QVERIFY(bench.harness.run_until([&] { return !bench.state->get_chat_entries("world").isEmpty(); }));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("channel").toString(), QString("world"));
        // The surrounding blanks typed above are gone from the message that was sent.
        QCOMPARE(sent.first().value("message").toString(), QString("道友请留步"));
        const QJsonObject entry = bench.state->get_chat_entries("world").last().toObject();
        // The expected line is formatted from the stored record with the current settings, so the
        // test keeps working when the format changes. The checks on plain text below then make
        // sure that name and message are really in it.
        const QString expected = chat_presentation::line(entry, bench.harness.settings.values());
        QCOMPARE(bench.log->lines(), QStringList{expected});
        QVERIFY(bench.log->toPlainText().contains("测试角色"));
        QVERIFY(bench.log->toPlainText().contains("道友请留步"));
        QCOMPARE(bench.hud->last_lines, QStringList{expected});
    }

    // Each caption is read before a second passes, so the four readings fall at 0, 1, 2 and 3
    // seconds after sending: "3s", "2s", "1s", then the normal caption.
    void the_send_button_counts_down_the_world_cooldown()
    {
        ChatBench bench;
        bench.type_and_send("第一句");
        QStringList captions;
        for (int second = 0; second < 4; ++second) {
            captions << bench.send->text();
            QVERIFY(!bench.send->isEnabled());
            bench.pass_second();
        }
        QCOMPARE(captions, (QStringList{"3s", "2s", "1s", "发送"}));
        // The cooldown is over, but sending emptied the composer, and an empty composer keeps the
        // button disabled. Typing enables it at once, without another frame.
        QVERIFY(!bench.send->isEnabled());
        bench.input->setText("第二句");
        QVERIFY(bench.send->isEnabled());
    }

    // No time passes in this test, so the world cooldown is still running when the channel
    // changes; the button must look only at the chosen channel.
    void the_party_channel_has_no_cooldown()
    {
        ChatBench bench;
        bench.type_and_send("世界一句");
        QCOMPARE(bench.send->text(), QString("3s"));
        // The button named Guild selects the channel "party", as the share mark test also shows.
        bench.screen->findChild<QPushButton*>("GuildChannelButton")->click();
        bench.input->setText("队伍一句");
        QCOMPARE(bench.send->text(), QString("发送"));
        QVERIFY(bench.send->isEnabled());
    }

    // Qt Test calls the function with the _data suffix first and then runs the matching test once
    // for each row.
    void an_empty_composer_never_sends_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* button :
             {"AllChannelButton", "WorldChannelButton", "GuildChannelButton", "SectChannelButton"}) {
            QTest::newRow(button) << QString(button);
        }
    }
    void an_empty_composer_never_sends()
    {
        QFETCH(QString, button);
        ChatBench bench;
        bench.screen->findChild<QPushButton*>(button)->click();
        // Blanks count as empty: three spaces leave the button disabled just like no text.
        for (const char* text : {"", "   "}) {
            bench.input->setText(text);
            // Steps a frame so that the per-frame refresh of the button is covered as well.
            bench.harness.frames.step(1.0 / 60.0);
            QCOMPARE(bench.send->text(), QString("发送"));
            QVERIFY(!bench.send->isEnabled());
        }
    }

    // The "first" column is a line to send beforehand. Only the cooldown row uses it, since it
    // needs an accepted line to start the cooldown.
    void refusals_show_the_reason_and_keep_the_text_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("blanks") << "AllChannelButton"
                                << ""
                                << "   "
                                << "请输入消息";
        QTest::newRow("sect without a sect") << "SectChannelButton"
                                             << ""
                                             << "宗门一句"
                                             << "请先加入宗门";
        // No time passes between the two lines, so the reason names the full 3 seconds.
        QTest::newRow("world cooldown") << "WorldChannelButton"
                                        << "先说一句"
                                        << "再说一句"
                                        << "世界频道冷却中，请等待3秒";
    }
    void refusals_show_the_reason_and_keep_the_text()
    {
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        ChatBench bench;
        bench.screen->findChild<QPushButton*>(button)->click();
        if (!first.isEmpty()) {
            bench.type_and_send(first);
            // An emptied composer proves that the first line was accepted.
            QVERIFY(bench.input->text().isEmpty());
        }
        // Created after the first line, so it must stay at zero for the refused one.
        QSignalSpy requests(bench.state.get(), &GamePlayerState::social_requested);
        bench.type_and_send(text);
        QCOMPARE(requests.count(), 0);
        // The reason is kept in the state as well as shown as a toast.
        QCOMPARE(bench.state->chat_error, reason);
        QVERIFY(bench.harness.entry.toasts().contains(reason));
        // The text stays exactly as typed, blanks included, so the player can correct or resend
        // it.
        QCOMPARE(bench.input->text(), text);
    }

    // Nothing goes out while the chat page is not on screen or the gate is closed.
    void hidden_or_gated_chat_sends_nothing()
    {
        ChatBench bench;
        QSignalSpy requests(bench.state.get(), &GamePlayerState::social_requested);
        // Switching to the system tab takes the chat page off the screen while its input widget
        // still exists and can emit.
        bench.screen->findChild<QPushButton*>("SystemTab")->click();
        bench.type_and_send("看不见的一句");
        bench.screen->findChild<QPushButton*>("ChatTab")->click();
        bench.screen->dialog()->open_notice("通知", "内容");
        bench.type_and_send("被挡住的一句");
        // Covers both attempts, the one from the hidden page and the one behind the open notice.
        QCOMPARE(requests.count(), 0);
        QCOMPARE(bench.input->text(), QString("被挡住的一句"));
        bench.screen->dialog()->close_notice();
        // The same text goes out once the notice is closed, so the gate alone had held it back.
        Q_EMIT bench.input->returnPressed();
        QCOMPARE(requests.count(), 1);
    }

    // The composer and the player model both keep 120 characters, counted in code points.
    void long_lines_are_cut_by_code_points_data()
    {
        // U+1F600 lies outside the basic plane and takes two QChars, so counting with
        // QString::size() would give 2 for one character.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("130 characters") << QString(130, 'a') << QString(120, 'a');
        // 119 letters and the emoji make 120 code points but 121 QChars. A cut at 120 QChars would
        // split the pair; the right cut drops only "bc".
        QTest::newRow("pair at the end") << QString(119, 'a') + emoji + "bc" << QString(119, 'a') + emoji;
        // 125 emoji are 250 QChars; 120 of them, 240 QChars, must remain.
        QTest::newRow("pairs only") << QString(emoji).repeated(125) << QString(emoji).repeated(120);
    }
    void long_lines_are_cut_by_code_points()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        ChatBench bench;
        // The party channel has no cooldown, so the second line further down is accepted right
        // after the first.
        bench.screen->findChild<QPushButton*>("GuildChannelButton")->click();
        bench.input->setText(typed);
        // The composer cuts while the text is being set, before anything is sent.
        QCOMPARE(bench.input->text(), sent);
        QSignalSpy requests(bench.state.get(), &GamePlayerState::social_requested);
        Q_EMIT bench.input->returnPressed();
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().first().toJsonObject().value("message").toString(), sent);
        // The player model cuts the same way whatever reaches it.
        QVERIFY(bench.state->append_chat("party", typed + "  "));
        // Here the uncut text with two trailing blanks went straight to the state, past the
        // composer, and still gives the same message.
        QCOMPARE(requests.last().first().toJsonObject().value("message").toString(), sent);
    }

    void the_share_mark_follows_the_chosen_channel()
    {
        ChatBench bench;
        GamePlayerState* state = bench.state.get();
        // The mark stays empty until a channel button is clicked.
        QVERIFY(state->chat_share_channel.isEmpty());
        bench.screen->findChild<QPushButton*>("SectChannelButton")->click();
        QCOMPARE(state->chat_share_channel, QString("sect"));
        // Choosing the sect channel without a sect gives a warning, yet the channel, hint and mark
        // still change to it.
        QVERIFY(bench.harness.entry.toasts().contains("请先加入宗门"));
        QCOMPARE(bench.screen->chat()->channel(), QString("sect"));
        QCOMPARE(bench.input->placeholderText(), chat_presentation::input_hint("sect"));
        // The buttons act as one exclusive group: only the chosen one may be checked.
        for (const char* name : {"AllChannelButton", "WorldChannelButton", "GuildChannelButton", "SectChannelButton"}) {
            QCOMPARE(bench.screen->findChild<QPushButton*>(name)->isChecked(), QString(name) == "SectChannelButton");
        }
        // The mark says "sect", but a player without a sect shares to the world instead. With the
        // party mark below, the share follows the mark.
        QCOMPARE(share_channel(bench), QString("world"));
        bench.screen->findChild<QPushButton*>("GuildChannelButton")->click();
        QCOMPARE(state->chat_share_channel, QString("party"));
        QCOMPARE(share_channel(bench), QString("party"));
        // A closed gate chooses nothing.
        bench.screen->dialog()->open_notice("通知", "内容");
        bench.screen->findChild<QPushButton*>("WorldChannelButton")->click();
        QCOMPARE(state->chat_share_channel, QString("party"));
        // The clicked button must not stay checked either, or it would show a channel that was not
        // chosen.
        QVERIFY(!bench.screen->findChild<QPushButton*>("WorldChannelButton")->isChecked());
        QVERIFY(bench.screen->findChild<QPushButton*>("GuildChannelButton")->isChecked());
    }

    // Which incoming lines rebuild the portrait history (and the HUD strip with it), and
    // which reach the side sheet's chat.
    void incoming_lines_refresh_what_shows_their_channel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("party page, world line") << "GuildChannelButton"
                                                << "world" << false << true;
        QTest::newRow("party page, party line") << "GuildChannelButton"
                                                << "party" << true << true;
        QTest::newRow("all, world line") << "AllChannelButton"
                                         << "world" << true << true;
        QTest::newRow("all, party line") << "AllChannelButton"
                                         << "party" << true << true;
        QTest::newRow("all, sect line") << "AllChannelButton"
                                        << "sect" << true << true;
        // System lines reach neither view, even on the page that shows all channels; they have a
        // log of their own.
        QTest::newRow("all, system line") << "AllChannelButton"
                                          << "system" << false << false;
        // On a single channel's page a line from elsewhere leaves the portrait history alone,
        // while the side sheet still refreshes.
        QTest::newRow("world page, sect line") << "WorldChannelButton"
                                               << "sect" << false << true;
    }
    void incoming_lines_refresh_what_shows_their_channel()
    {
        QFETCH(QString, button);
        QFETCH(QString, channel);
        QFETCH(bool, history);
        QFETCH(bool, sheet);
        ChatBench bench;
        bench.screen->findChild<QPushButton*>(button)->click();
        // Shown before the counters are read, because showing the sheet can itself refresh its
        // chat.
        bench.sheet->show();
        const int hud_before = bench.hud->updates;
        const int sheet_before = bench.sheet->updates;
        const QStringList lines_before = bench.log->lines();
        bench.state->receive_chat(line_of(channel.toUtf8().constData(), "新消息"));
        // Asks only whether the count rose, so several refreshes for one line are accepted.
        QCOMPARE(bench.hud->updates > hud_before, history);
        QCOMPARE(bench.sheet->updates > sheet_before, sheet);
        QCOMPARE(bench.log->lines() != lines_before, history);
    }

    void the_system_page_shows_the_system_lines()
    {
        ChatBench bench;
        auto* system = bench.screen->findChild<chat_text_view*>("SystemLog");
        // The log starts with one line, the hint about moving, and incoming system lines are added
        // to it.
        QCOMPARE(system->lines().size(), 1);
        QVERIFY(system->toPlainText().contains("点击地面移动"));
        bench.state->receive_chat({{"channel", "system"}, {"message", "[天降祥瑞]"}});
        QCOMPARE(system->lines().size(), 2);
        // The square brackets must come out unchanged in the displayed text.
        QVERIFY(system->toPlainText().contains("[天降祥瑞]"));
    }

    // No frame is stepped after the settings change, so the logs have to react to the change
    // itself.
    void chat_settings_take_effect_at_once()
    {
        ChatBench bench;
        bench.harness.settings.set_value("chat_font_size", 24);
        bench.harness.settings.set_value("chat_follow", false);
        QVERIFY(!bench.log->follow());
        QVERIFY(!bench.screen->findChild<chat_text_view*>("SystemLog")->follow());
        QCOMPARE(bench.log->font().pixelSize(), 24);
    }

    void the_side_sheet_send_button_follows_its_own_channel()
    {
        ChatBench bench;
        QPushButton sheet_send;
        // Gives the sheet a real button, which the screen then updates through send_button().
        bench.sheet->send = &sheet_send;
        bench.sheet->show();
        // Starts the world cooldown in the portrait composer, which must not show on the sheet's
        // button.
        bench.type_and_send("世界一句");
        bench.sheet->text = "队伍";
        bench.harness.frames.step(1.0 / 60.0);
        // The sheet stays on the channel it was given: none yet, so no cooldown applies.
        QCOMPARE(sheet_send.text(), QString("发送"));
        QVERIFY(sheet_send.isEnabled());
        // An empty sheet text disables the button after the next frame, so it follows the sheet's
        // own text as well.
        bench.sheet->text.clear();
        bench.harness.frames.step(1.0 / 60.0);
        QVERIFY(!sheet_send.isEnabled());
    }

private:
    // What an item shared now goes to, as the item card decides from the share mark.
    static QString share_channel(ChatBench& bench)
    {
        // Returns a channel name, or a short phrase such as "no bag" or "no share" when a step
        // fails, so the caller's QCOMPARE prints where the path stopped.
        QSignalSpy intents(bench.state.get(), &GamePlayerState::game_requested);
        GameMenuPage* bag = nullptr;
        if (bench.screen->open_page("inventory")) {
            bag = bench.screen->menu_page("inventory");
        }
        if (!bag) {
            return "no bag";
        }
        owned_item_card::show(*bag, ItemCardHarness::fixture_item("mat-iron"));
        // The card builds its actions once it is shown.
        for (int frame = 0; frame < 4; ++frame) {
            bench.harness.frames.step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
        QPushButton* share = nullptr;
        for (QPushButton* button : bench.screen->dialog()->findChildren<QPushButton*>()) {
            // Buttons hidden inside the dialog are skipped, and the last visible match is the one
            // clicked.
            if (button->text() == "展示" && button->isVisibleTo(bench.screen->dialog())) {
                share = button;
            }
        }
        if (!share) {
            return "no share";
        }
        share->click();
        // Closing the card opens the gate again and going back to "world" leaves the bag, so the
        // caller can click channel buttons afterwards.
        bench.screen->dialog()->close_notice();
        bench.screen->open_page("world");
        // Reads the last intent, since opening the bag may have requested something before the
        // share did.
        return intents.isEmpty() ? QString("nothing")
                                 : intents.last().first().toJsonObject().value("channel").toString();
    }
};

QTEST_MAIN(MainGameChatTest)
#include "main_game_chat_test.moc"
