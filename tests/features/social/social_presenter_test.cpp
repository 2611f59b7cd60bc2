/*
 * Feeds server payloads to a social_presenter and checks what it turns them into: toasts, an offer
 * popup with a countdown, the team dialog, or commands sent back. receive() plays the server side
 * by updating the state and raising social_received, while a signal spy on social_requested
 * collects the commands. Time comes from a SteppedClock shared with the harness, so countdowns run
 * without real waiting. The presenter gets its state, dialog, toast sink, gate and nearby list
 * through start().
 */
#include "features/social/social_presenter.h"
#include "client/state/game_player_state.h"
#include "features/social/social_offer_popup.h"
#include "features/social/team_management_page.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class SocialPresenterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<PageHarness> _harness;
    std::shared_ptr<GamePlayerState> _state;
    std::unique_ptr<QSignalSpy> _commands;
    QPointer<GameNoticeDialog> _dialog;
    QPointer<social_presenter> _presenter;
    QStringList _toasts;
    // The presenter's callback reads this on every call, so a case can shut the gate after
    // start().
    bool _gate = true;

    // As the action sender does: store what the model keeps, then raise the payload.
    void receive(const QJsonObject& payload)
    {
        // The summon has to be in the state before the signal, because an open summon popup closes
        // when the state no longer holds one.
        if (payload.value("summon").isObject()) _state->set_party_summon(payload.value("summon").toObject());
        Q_EMIT _state->social_received(payload);
        _harness->step_frames(2);
    }
    social_offer_popup* popup() const { return _presenter->popup_content(); }
    QString popup_text() const { return popup() ? popup()->text()->text() : QString(); }
    // Gives an empty object when nothing was sent, so a comparison fails cleanly instead of
    // reading from an empty spy.
    QJsonObject last_command() const
    {
        return _commands->isEmpty() ? QJsonObject() : _commands->last().at(0).toJsonObject();
    }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<SteppedClock>();
        _harness = std::make_unique<PageHarness>();
        _harness->use_clock(_clock.get());
        _state = std::make_shared<GamePlayerState>(QJsonObject{{"id", "me"}});
        _commands = std::make_unique<QSignalSpy>(_state.get(), &GamePlayerState::social_requested);
        _harness->show();
        _dialog = new GameNoticeDialog(_harness->host());
        _toasts.clear();
        _gate = true;
        _presenter = new social_presenter(_harness->host());
        _presenter->start({_state, _dialog, [this](const QString& text) { _toasts << text; }, [this] { return _gate; },
                           [] {
                               return QJsonArray{QJsonObject{{"id", "n1"}, {"name", "乙"}}};
                           }});
    }

    // The presenter is stopped while everything it was given still exists. The spy goes before the
    // state it watches, and the clock goes last because the harness holds a raw pointer to it.
    void cleanup()
    {
        if (_presenter) _presenter->dispose();
        _commands.reset();
        _harness.reset();
        _state.reset();
        _clock.reset();
    }

    void follow_request_counts_down_from_thirty()
    {
        // The 45 seconds offered are cut to 30. After 10.6 seconds 19.4 remain, shown as 20, and
        // the count stands in the text while the button caption stays the same. Running out closes
        // the popup without sending a refusal.
        receive({{"follow_request", QJsonObject{{"id", "f1"}, {"name", "甲"}, {"seconds", 45}}}});
        QCOMPARE(_toasts, QStringList{"队长甲发起全队跟随，请确认是否跟随"});
        QVERIFY(_presenter->summon_open());
        QCOMPARE(_presenter->popup_dialog()->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("全队跟随"));
        QCOMPARE(popup_text(), QStringLiteral("队长甲邀请你跟随（30秒）\n同意后跟随队长并协助攻击队长目标。"));
        QCOMPARE(popup()->decline_button()->text(), QStringLiteral("拒绝"));
        _harness->step_seconds(10.6);
        QCOMPARE(popup_text(), QStringLiteral("队长甲邀请你跟随（20秒）\n同意后跟随队长并协助攻击队长目标。"));
        QCOMPARE(popup()->decline_button()->text(), QStringLiteral("拒绝"));
        _harness->step_seconds(21.0);
        QVERIFY(!_presenter->summon_open());
        QVERIFY(_commands->isEmpty());
    }

    // An explicit 0 seconds means there is nothing left to answer, so not even the popup's dialog
    // is created. A request with no seconds key does open one, as the next case shows.
    void follow_request_without_seconds_is_a_toast_only()
    {
        receive({{"follow_request", QJsonObject{{"id", "f1"}, {"seconds", 0}}}});
        QCOMPARE(_toasts, QStringList{"队长发起全队跟随，请确认是否跟随"});
        QVERIFY(!_presenter->summon_open());
        QVERIFY(!_presenter->popup_dialog());
    }

    void follow_request_end_closes_only_its_own_popup()
    {
        receive({{"follow_request", QJsonObject{{"id", "f1"}, {"name", "甲"}}}});
        // An end notice for another id, such as a late one for an older request, must leave the
        // current popup alone.
        receive({{"follow_request_end", "f0"}});
        QVERIFY(_presenter->summon_open());
        receive({{"follow_request_end", "f1"}});
        QVERIFY(!_presenter->summon_open());
        QVERIFY(_presenter->follow_offer().isEmpty());
    }

    void accepting_the_follow_sends_one_command()
    {
        receive({{"follow_request", QJsonObject{{"id", 42}, {"name", "甲"}}}});
        _harness->tap(popup()->accept_button());
        QCOMPARE(_commands->size(), 1);
        // The id came in as the number 42 and goes out as text.
        QCOMPARE(last_command(), (QJsonObject{{"type", "party_follow_accept"}, {"ability", "42"}}));
        QVERIFY(!_presenter->summon_open());
    }

    void summon_replaces_the_follow_popup()
    {
        receive({{"follow_request", QJsonObject{{"id", "f1"}, {"name", "甲"}}}});
        // Held as a guarded pointer to see that the replaced content is destroyed and not just
        // hidden.
        QPointer<social_offer_popup> follow = popup();
        receive({{"summon", QJsonObject{{"id", "s1"}, {"name", "甲"}, {"map_name", "青云山"}, {"seconds", 20}}}});
        QCOMPARE(_toasts.last(), QStringLiteral("甲 发起队伍召集，请确认是否传送"));
        QVERIFY(!follow);
        QCOMPARE(_presenter->popup_dialog()->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("队长召集"));
        QCOMPARE(popup_text(), QStringLiteral("甲 邀请你前往 青云山\n同意后传送到队长身边。"));
        QCOMPARE(popup()->decline_button()->text(), QStringLiteral("拒绝（20秒）"));
        // After 5.1 of 20 seconds 14.9 remain, shown as 15. For a summon the count is on the
        // decline button, not in the text.
        _harness->step_seconds(5.1);
        QCOMPARE(popup()->decline_button()->text(), QStringLiteral("拒绝（15秒）"));
        _harness->tap(popup()->accept_button());
        QCOMPARE(_commands->size(), 1);
        QCOMPARE(last_command(), (QJsonObject{{"type", "party_summon_accept"}, {"ability", "s1"}}));
        QVERIFY(_state->party_summon.isEmpty());
        QVERIFY(!_presenter->summon_open());
        // Another second lets further ticks run. With the stored summon cleared by accepting, they
        // must not send a second command.
        _harness->step_seconds(1.0);
        QCOMPARE(_commands->size(), 1);
    }

    // A summon with neither name nor map is shown with general wording. Clearing it in the state
    // closes the popup without any signal being raised here, so the presenter must look at the
    // state on its own tick.
    void a_summon_the_server_ends_closes_at_the_next_tick()
    {
        receive({{"summon", QJsonObject{{"id", "s1"}}}});
        QCOMPARE(popup_text(), QStringLiteral("队长 邀请你前往 队长所在地图\n同意后传送到队长身边。"));
        _state->set_party_summon({});
        _harness->step_seconds(0.6);
        QVERIFY(!_presenter->summon_open());
        QVERIFY(_commands->isEmpty());
    }

    void closing_the_popup_sends_nothing_and_a_late_press_is_dropped()
    {
        receive({{"summon", QJsonObject{{"id", "s1"}, {"seconds", 1}}}});
        QPointer<social_offer_popup> content = popup();
        // The clock moves past the one-second limit without a frame being stepped, so the popup is
        // still there when the button is pressed. The expired offer is dropped: no command, just
        // the popup closing.
        _clock->advance_ms(1500);
        content->decline_button()->click();
        QVERIFY(_commands->isEmpty());
        QVERIFY(!_presenter->summon_open());
    }

    void invitation_is_a_toast_even_over_a_dialog()
    {
        _dialog->open_notice("公告", "正文");
        // With no name given the toast says 玩家. The open dialog neither holds the toast back nor
        // gets a popup on top.
        receive({{"invite", QJsonObject{{"id", "p1"}}}});
        QCOMPARE(_toasts, QStringList{"玩家 邀请组队，请在队伍管理中处理（30秒）"});
        QVERIFY(!_presenter->summon_open());
    }

    void show_team_opens_the_team_dialog_when_the_gate_allows()
    {
        _state->set_party_members({QJsonObject{{"id", "me"}, {"leader", true}}, QJsonObject{{"id", "p1"}}});
        // Naming a member opens the first tab with that member selected, whereas the search action
        // opens the second tab. The page is fetched from the dialog again after the second call,
        // since its content may have been replaced.
        _presenter->show_party_member("p1");
        auto* page = qobject_cast<team_management_page*>(_dialog->custom_content());
        QVERIFY(page);
        QCOMPARE(page->selected_member, QStringLiteral("p1"));
        QCOMPARE(page->initial_tab, 0);
        QVERIFY(page->nearby_provider);
        QCOMPARE(_dialog->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("队伍管理"));
        _presenter->show_team_action(QStringLiteral("查找队伍"));
        page = qobject_cast<team_management_page*>(_dialog->custom_content());
        QVERIFY(page && page->initial_tab == 1);
    }

    // Creating a team needs no dialog, so the gate that guards opening one does not apply to it.
    void create_team_is_sent_even_when_the_gate_is_shut()
    {
        _gate = false;
        _presenter->show_team_action(QStringLiteral("创建队伍"));
        QVERIFY(!_dialog->shown());
        QCOMPARE(last_command(), (QJsonObject{{"type", "party_create"}}));
    }

    void social_action_sends_and_closes_the_dialog()
    {
        _dialog->open_notice("玩家", "乙");
        _presenter->social_action({{"type", "party_invite"}, {"target_id", "n1"}});
        QCOMPARE(last_command(), (QJsonObject{{"type", "party_invite"}, {"target_id", "n1"}}));
        QVERIFY(!_dialog->shown());
    }

    void dispose_frees_the_popup_and_stops_listening()
    {
        receive({{"summon", QJsonObject{{"id", "s1"}}}});
        // Checked with no frame in between, so dispose() must delete the popup's dialog at once.
        QPointer<GameNoticeDialog> popup_dialog = _presenter->popup_dialog();
        _presenter->dispose();
        QVERIFY(!popup_dialog);
        receive({{"invite", QJsonObject{{"name", "甲"}}}});
        // The one toast is from the summon. The invitation raised after dispose() adds none.
        QVERIFY(_toasts.size() == 1);
        QVERIFY(!_presenter->summon_open());
    }

    // The summon popup has to appear above an open notice, and the picture is checked with both on
    // screen.
    void renders_a_summon_popup_over_the_dialog()
    {
        _dialog->open_notice("公告", "正文");
        receive({{"summon", QJsonObject{{"id", "s1"}, {"name", "掌门甲"}, {"map_name", "青云山"}}}});
        _harness->step_frames(6);
        const QStringList faults = _harness->save_checked_png("social_summon_popup.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(SocialPresenterTest)
#include "social_presenter_test.moc"
