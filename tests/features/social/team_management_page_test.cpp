/*
 * Runs the team_management_page inside a notice dialog and checks what it shows and sends for a
 * player without a party, a plain member and a leader. Cases fill a GamePlayerState, open() mounts
 * the page on a chosen tab, and taps come out as commands in a signal spy that sent() reduces to
 * short strings. The page shows the state's values, so a tap by itself changes little until the
 * state is updated. Tab 0 holds the members, 1 the public directory and 2 the invitations, and a
 * SteppedClock drives the countdowns.
 */
#include "features/social/team_management_page.h"
#include "client/state/game_player_state.h"
#include "hud/exploration/game_party_member_card.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// By default the member is online, not a leader, and has 80 of 100 life, the figures the hint text
// is compared with.
QJsonObject member(const QString& id, bool leader = false, bool online = true)
{
    return {{"id", id}, {"name", "道友" + id}, {"realm", "筑基"},  {"profession", "sword"},
            {"hp", 80}, {"max_hp", 100},       {"online", online}, {"leader", leader}};
}

// "me" takes the first slot whoever leads, followed by p1, p2 and so on. party(3, "p1") gives me,
// p1 as leader, and p2. Even a size of 0 returns one member, so a case without a party must not
// call this.
QJsonArray party(int size, const QString& leader_id = "me")
{
    QJsonArray members{member("me", leader_id == "me")};
    for (int index = 1; index < size; ++index) {
        const QString id = QStringLiteral("p%1").arg(index);
        members.append(member(id, leader_id == id));
    }
    return members;
}

}  // namespace

class TeamManagementPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<PageHarness> _harness;
    std::shared_ptr<GamePlayerState> _state;
    std::unique_ptr<QSignalSpy> _commands;
    QPointer<GameNoticeDialog> _dialog;
    QPointer<team_management_page> _page;
    // The page's provider returns the current value, so changing this list during a case has an
    // effect the next time the page asks for it.
    QJsonArray _nearby;

    // The state, provider and tab are set before the dialog mounts the page, so its first build
    // already has them.
    void open(int tab = 0, QSize size = PageHarness::PORTRAIT)
    {
        _harness->resize(size);
        _page = new team_management_page;
        _page->state = _state;
        _page->nearby_provider = [this] { return _nearby; };
        _page->initial_tab = tab;
        _dialog->open_content(team_management_page::TITLE, _page, {}, true);
        _harness->step_frames(4);
    }
    // Joins type and target, as in "party_kick:p2", and gives the bare type when a command has no
    // target_id. Other fields, such as enabled, are dropped, so cases that need them read the spy
    // directly.
    QStringList sent() const
    {
        QStringList types;
        for (const QList<QVariant>& command : *_commands) {
            const QJsonObject value = command.at(0).toJsonObject();
            types << value.value("type").toString() +
                         (value.contains("target_id") ? ":" + value.value("target_id").toString() : "");
        }
        return types;
    }
    // Uses isHidden(), which tells whether the button itself was hidden, so a hidden parent does
    // not change the count.
    int shown_vacancies(bool enabled) const
    {
        int count = 0;
        for (QPushButton* vacancy : _page->vacancies())
            count += !vacancy->isHidden() && vacancy->isEnabled() == enabled;
        return count;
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
        _nearby = {};
    }

    // The spy goes before the state it listens to, and the clock outlives the harness that uses
    // it.
    void cleanup()
    {
        _commands.reset();
        _harness.reset();
        _state.reset();
        _clock.reset();
    }

    // Each row fixes a role and the controls it gets. The vacancies add up to five less the party
    // size: a lone leader has 4 he can use, a member of a party of three sees 2 he cannot, and
    // without a party all 5 are shown disabled.
    void role_states_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("follow_shown");
        QTest::addColumn<bool>("follow_enabled");
        QTest::addColumn<bool>("summon_shown");
        QTest::addColumn<bool>("summon_enabled");
        QTest::addColumn<bool>("follow_all_shown");
        QTest::addColumn<int>("vacancies_enabled");
        QTest::addColumn<int>("vacancies_disabled");
        QTest::addColumn<QString>("main_caption");
        QTest::newRow("no party") << 0 << ""
                                  << "尚未结伴 · 创建队伍或前往招募大厅" << false << true << false << false << false
                                  << 0 << 5 << "创建队伍";
        QTest::newRow("leader alone") << 1 << "me"
                                      << "我的队伍  1 / 5 · 招募关闭" << true << false << true << false << false << 4
                                      << 0 << "离开队伍";
        QTest::newRow("member") << 3 << "p1"
                                << "我的队伍  3 / 5 · 招募关闭" << true << true << true << false << false << 0 << 2
                                << "离开队伍";
        // A leader with company can summon and call everyone to follow. The lone leader above sees
        // the summon button disabled, with nobody to call, and does not see the follow-all button.
        QTest::newRow("party of five") << 5 << "me"
                                       << "我的队伍  5 / 5 · 招募关闭" << true << false << true << true << true << 0
                                       << 0 << "离开队伍";
    }

    void role_states()
    {
        QFETCH(int, size);
        QFETCH(QString, leader);
        QFETCH(QString, summary);
        QFETCH(bool, follow_shown);
        QFETCH(bool, follow_enabled);
        QFETCH(bool, summon_shown);
        QFETCH(bool, summon_enabled);
        QFETCH(bool, follow_all_shown);
        QFETCH(int, vacancies_enabled);
        QFETCH(int, vacancies_disabled);
        QFETCH(QString, main_caption);
        // For size 0 the state is left untouched, which is how having no party is expressed.
        if (size > 0) _state->set_party_members(party(size, leader));
        _nearby = {QJsonObject{{"id", "stranger"}, {"name", "路人"}, {"realm", "练气"}}};
        open();
        QCOMPARE(_page->summary_text(), summary);
        QCOMPARE(!_page->follow_button()->isHidden(), follow_shown);
        if (follow_shown) QCOMPARE(_page->follow_button()->isEnabled(), follow_enabled);
        QCOMPARE(!_page->summon_button()->isHidden(), summon_shown);
        QCOMPARE(_page->summon_button()->isEnabled(), summon_enabled);
        QCOMPARE(!_page->follow_all_button()->isHidden(), follow_all_shown);
        QCOMPARE(shown_vacancies(true), vacancies_enabled);
        QCOMPARE(shown_vacancies(false), vacancies_disabled);
        QCOMPARE(_page->_main_action->text(), main_caption);
        QCOMPARE(!_page->recruit_toggle()->isHidden(), leader == "me");
        // Recruiting is closed in every row, so calling for recruits is disabled even for a
        // leader.
        QVERIFY(!_page->recruit_call_button()->isEnabled());
        QVERIFY(!_page->auto_follow_switch()->isHidden());
        // A full party has no vacancy to read a caption from, so neither branch applies to it.
        if (size == 0) {
            QCOMPARE(_page->vacancies().first()->text(), QStringLiteral("空席 · 等待结伴"));
        } else if (vacancies_enabled + vacancies_disabled > 0) {
            QCOMPARE(_page->vacancies().last()->text(), QStringLiteral("＋ 邀请同伴"));
        }
        _page->select_tab(2);
        // Not leading is tested first, which also covers having no party. A leader then gets the
        // full-party message at five members or the request to choose a player.
        const QString status = leader != "me" ? "创建队伍并成为队长后，可以邀请玩家。"
                               : size == 5    ? "队伍已满。"
                                              : "请选择下方玩家发送邀请。";
        QCOMPARE(_page->nearby_status_text(), status);
        QCOMPARE(_page->invite_buttons().size(), 1);
        // The one stranger nearby is listed for every role, but inviting needs both the lead and a
        // free place.
        QCOMPARE(_page->invite_buttons().first()->isEnabled(), leader == "me" && size < 5);
        if (size > 1) {
            _page->select_tab(0);
            // Slot 1 is p1, someone other than the player, so the kick button depends here on
            // leading alone. It is skipped for smaller parties, where that slot is empty.
            _page->_select_slot(1);
            QCOMPARE(!_page->kick_button()->isHidden(), leader == "me");
        }
    }

    // For a leader a free place is a shortcut to the invitation tab, and both the summary and the
    // hint switch to that tab's wording.
    void vacancy_opens_the_invite_tab()
    {
        _state->set_party_members(party(1));
        open();
        _harness->tap(_page->vacancies().at(2));
        QCOMPARE(_page->tab(), 2);
        QCOMPARE(_page->summary_text(), QStringLiteral("邀请玩家 · 当前地图可见玩家"));
        QCOMPARE(_page->hint_text(), QStringLiteral("邀请有效期30秒，由对方确认后入队。"));
    }

    void leader_choosing_members()
    {
        QJsonArray members = party(3);
        // p2 is offline, which matters for the choice below: such a member can be removed but not
        // be given the lead.
        members[2] = member("p2", false, false);
        _state->set_party_members(members);
        open();
        // Slot 0 is the player, who can neither remove himself nor hand the lead to himself.
        _page->_select_slot(0);
        QVERIFY(_page->kick_button()->isHidden());
        QVERIFY(_page->leader_button()->isHidden());
        QCOMPARE(_page->hint_text(), QStringLiteral("道友me · 队长 · 生命 80/100"));
        _page->_select_slot(2);
        QVERIFY(!_page->kick_button()->isHidden());
        QVERIFY(_page->kick_button()->isEnabled());
        QVERIFY(!_page->leader_button()->isEnabled());
        QVERIFY(_page->cards().at(2)->isChecked());
        QVERIFY(!_page->cards().at(0)->isChecked());
        _page->_select_slot(4);  // beyond the members: nothing
        QCOMPARE(_page->selected_member, QStringLiteral("p2"));
    }

    // The first tap arms the confirmation for p1. Choosing p2 disarms it, so the next tap on the
    // button arms again instead of removing p2 unasked, and the one after that sends the command.
    // Without the reset, a confirmation meant for one member could remove another.
    void kick_needs_two_taps_on_the_same_member()
    {
        _state->set_party_members(party(3));
        open();
        _page->_select_slot(1);
        _harness->tap(_page->kick_button());
        QCOMPARE(_page->kick_button()->text(), QStringLiteral("确认移出"));
        QVERIFY(!_page->cancel_button()->isHidden());
        QCOMPARE(_page->hint_text(), QStringLiteral("再次点击确认，将移出选中的队员。"));
        _harness->tap(_page->cards().at(2));
        QCOMPARE(_page->kick_button()->text(), QStringLiteral("移出队伍"));
        _harness->tap(_page->kick_button());
        QVERIFY(sent().isEmpty());
        _harness->tap(_page->kick_button());
        QCOMPARE(sent(), QStringList{"party_kick:p2"});
        QCOMPARE(_page->confirming(), QString());
    }

    void a_departed_member_drops_the_confirmation()
    {
        _state->set_party_members(party(3));
        open();
        _page->_select_slot(1);
        _page->_confirm_action("party_leader");
        QCOMPARE(_page->leader_button()->text(), QStringLiteral("确认转交"));
        // With p1 gone, both the selection and the armed transfer must be dropped on the state
        // change itself, since no frame is stepped before the checks.
        _state->set_party_members(party(1));
        QCOMPARE(_page->confirming(), QString());
        QCOMPARE(_page->selected_member, QString());
        QVERIFY(_page->leader_button()->isHidden());
    }

    void leaving_needs_a_second_tap()
    {
        _state->set_party_members(party(2, "p1"));
        open();
        // The same main button creates a party or leaves one. Leaving is armed by the first tap
        // and sent by the second, while creating goes out at the first, as the next case shows.
        _harness->tap(_page->_main_action);
        QCOMPARE(_page->_main_action->text(), QStringLiteral("确认离队"));
        QCOMPARE(_page->hint_text(), QStringLiteral("确认离开当前队伍？队长离开后将自动转交。"));
        QVERIFY(sent().isEmpty());
        _harness->tap(_page->_main_action);
        QCOMPARE(sent(), QStringList{"party_leave"});
    }

    void commands_without_a_party()
    {
        open();
        _harness->tap(_page->_main_action);
        // Opening the directory tab requests the list by itself, without a further tap.
        _page->select_tab(1);
        QCOMPARE(sent(), (QStringList{"party_create", "party_list"}));
    }

    void recruit_toggle_asks_for_the_opposite()
    {
        // The second argument opens recruiting, which turns the toggle on and makes the recruit
        // call available to the leader.
        _state->set_party_members(party(2), true);
        open();
        QCOMPARE(_page->recruit_toggle()->text(), QStringLiteral("公开招募 · 开"));
        QVERIFY(_page->recruit_call_button()->isEnabled());
        _harness->tap(_page->recruit_toggle());
        QCOMPARE(_commands->last().at(0).toJsonObject(), (QJsonObject{{"type", "party_open"}, {"enabled", false}}));
        QVERIFY(_page->recruit_toggle()->isChecked());  // the model's state until the server answers
        // The tap above changed nothing in the state, so recruiting still counts as open and the
        // call still works.
        _harness->tap(_page->recruit_call_button());
        QCOMPARE(sent().last(), QStringLiteral("party_recruit"));
    }

    void invitation_counts_down_and_hides()
    {
        // Given before the dialog opens, so the invitation and the dialog's second beat start together.
        _state->set_party_invitation({{"id", "boss"}, {"name", "掌门"}, {"seconds", 120}});
        open();
        QVERIFY(!_page->invitation_box()->isHidden());
        // The 120 seconds given are cut to 30. After 10.5 seconds 19.5 remain, shown as 20, and
        // after 31.5 in all the box is hidden.
        QCOMPARE(_page->invitation_text(), QStringLiteral("掌门 邀请你加入队伍 · 30秒"));
        _harness->step_seconds(10.5);
        QCOMPARE(_page->invitation_text(), QStringLiteral("掌门 邀请你加入队伍 · 20秒"));
        _harness->step_seconds(21.0);
        QVERIFY(_page->invitation_box()->isHidden());
        // An answer after the time has run out must not be sent, even when it is called directly
        // and not through the hidden button.
        _page->_answer_invite(true);
        QVERIFY(sent().isEmpty());
        // Declining clears the invitation locally as well: the remaining time drops to 0 and the
        // box hides without waiting for a reply.
        _state->set_party_invitation({{"id", "boss"}, {"name", "掌门"}});
        _harness->tap(_page->decline_button());
        QCOMPARE(sent(), QStringList{"party_decline:boss"});
        QVERIFY(_page->invitation_box()->isHidden());
        QCOMPARE(_state->party_invitation_seconds(), 0);
        // With neither name nor seconds, the text falls back to 玩家 and to the full 30 seconds.
        _state->set_party_invitation({{"id", "boss"}});
        QCOMPARE(_page->invitation_text(), QStringLiteral("玩家 邀请你加入队伍 · 30秒"));
        // Joining a party makes the open invitation pointless. The step of 1.1 seconds lets a
        // second beat pass, after which the box must be gone.
        _state->set_party_members(party(2, "p1"));
        _harness->step_seconds(1.1);
        QVERIFY(_page->invitation_box()->isHidden());
    }

    // Unlike declining, accepting leaves the box up.
    void accepting_sends_the_invitation_id()
    {
        open();
        _state->set_party_invitation({{"id", "boss"}, {"name", "掌门"}, {"seconds", 5}});
        _harness->tap(_page->accept_button());
        QCOMPARE(sent(), QStringList{"party_accept:boss"});
        QVERIFY(!_page->invitation_box()->isHidden());  // until the party payload comes
    }

    void directory_search_ignores_case_and_blanks()
    {
        // t2 has no count and t3 neither name nor count, so the last is listed as 队长的队伍 with 0 /
        // 5.
        _state->set_party_directory({QJsonObject{{"id", "t1"}, {"name", "xABCy"}, {"count", 3}},
                                     QJsonObject{{"id", "t2"}, {"name", "ab"}}, QJsonObject{{"id", "t3"}}});
        open(1);
        QCOMPARE(_page->join_buttons().size(), 3);
        QVERIFY(_page->directory_texts().contains(QStringLiteral("队长的队伍\n0 / 5 · 公开招募")));
        // The blanks are trimmed and case is ignored, so "  abc " becomes a search for abc inside
        // the name. It matches xABCy, but not ab, which is too short, nor the unnamed party.
        _page->search_field()->setText(QStringLiteral("  abc "));
        // QLineEdit emits textEdited for typing but not for setText(), so the signal is raised by
        // hand.
        Q_EMIT _page->search_field()->textEdited(_page->search_field()->text());
        QCOMPARE(_page->directory_texts(), QStringList{"xABCy的队伍\n3 / 5 · 公开招募"});
        _harness->tap(_page->join_buttons().first());
        QCOMPARE(sent().last(), QStringLiteral("party_join:t1"));
        _page->search_field()->setText(QStringLiteral("zzz"));
        Q_EMIT _page->search_field()->textEdited(_page->search_field()->text());
        // The notice for an empty result is returned through directory_texts() as its one entry.
        QCOMPARE(_page->directory_texts(), QStringList{"暂无符合条件的公开队伍。\n你也可以创建队伍，等待同伴加入。"});
    }

    void nearby_players_skip_members_and_mark_later_joiners()
    {
        _state->set_party_members(party(2));
        // The player and p1 are already in the party and are left out of the list. n1 has no name
        // and is shown as 玩家.
        _nearby = {QJsonObject{{"id", "me"}, {"name", "我"}}, QJsonObject{{"id", "p1"}, {"name", "队友"}},
                   QJsonObject{{"id", "n1"}, {"realm", "金丹"}},
                   QJsonObject{{"id", "n2"}, {"name", "乙"}, {"realm", "练气"}}};
        open(2);
        QCOMPARE(_page->nearby_texts(), (QStringList{"玩家  金丹", "乙  练气"}));
        _harness->tap(_page->invite_buttons().first());
        QCOMPARE(sent().last(), QStringLiteral("party_invite:n1"));
        QJsonArray joined = party(2);
        joined.append(member("n1"));
        // Someone who joins after the list was built keeps the row, now marked and disabled, so
        // the other rows do not move under the finger. The row for n2 can still be used.
        _state->set_party_members(joined);
        QCOMPARE(_page->invite_buttons().first()->text(), QStringLiteral("已入队"));
        QVERIFY(!_page->invite_buttons().first()->isEnabled());
        QVERIFY(_page->invite_buttons().last()->isEnabled());
        // Emptying the list has to be followed by a tap on refresh, which asks the provider again.
        _nearby = {};
        _harness->tap(_page->findChild<QPushButton*>("TeamNearbyRefresh"));
        QCOMPARE(_page->nearby_texts(), QStringList{"附近暂无可邀请玩家。\n也可开启公开招募，让本服玩家加入。"});
    }

    // The switch follows the automation record in the snapshot. A click sends an intent with
    // "off", and a newer snapshot that still says true puts the switch back on.
    void auto_follow_switch_sends_an_intent_and_shows_the_record()
    {
        _state->apply_game_snapshot(GameSnapshot::from_json({{"automation", QJsonObject{{"auto_follow", true}}},
                                                             {"revision", 1},
                                                             {"coins", 0},
                                                             {"capacity", 100},
                                                             {"items", QJsonArray()}}));
        QSignalSpy intents(_state.get(), &GamePlayerState::game_requested);
        open();
        QVERIFY(_page->auto_follow_switch()->isChecked());
        // Setting the switch from the record while the page is built must not look like a click,
        // or opening the page would send an intent. The count at the end checks the same for a
        // later snapshot.
        QCOMPARE(intents.size(), 0);
        _page->auto_follow_switch()->click();
        QCOMPARE(intents.last().at(0).toJsonObject(), (QJsonObject{{"kind", "auto_follow"}, {"id", "off"}}));
        _state->apply_game_snapshot(GameSnapshot::from_json({{"automation", QJsonObject{{"auto_follow", true}}},
                                                             {"revision", 2},
                                                             {"coins", 1},
                                                             {"capacity", 100},
                                                             {"items", QJsonArray()}}));
        QVERIFY(_page->auto_follow_switch()->isChecked());
        QCOMPARE(intents.size(), 1);
    }

    void follow_waits_show_in_the_hint()
    {
        _state->set_party_members(party(2, "p1"));
        // While following is on, the same button stops it and sends enabled as false, and the
        // reason for waiting takes over the hint line.
        _state->set_party_follow({{"enabled", true}, {"leader", "p1"}, {"waiting", "队长切换地图"}});
        open();
        QCOMPARE(_page->follow_button()->text(), QStringLiteral("停止"));
        QCOMPARE(_page->hint_text(), QStringLiteral("跟随等待中：队长切换地图"));
        _harness->tap(_page->follow_button());
        QCOMPARE(_commands->last().at(0).toJsonObject(), (QJsonObject{{"type", "party_follow"}, {"enabled", false}}));
    }

    // The two heights sit on either side of the limit: 599 is compact and 600 is not.
    void compact_layout_below_600_data()
    {
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("compact");
        QTest::newRow("599") << 599 << true;
        QTest::newRow("600") << 600 << false;
    }

    void compact_layout_below_600()
    {
        QFETCH(int, body);
        QFETCH(bool, compact);
        _state->set_party_members(party(3));
        open();
        // The height is handed over directly, so the exact limit is tested whatever the window's
        // own measurements are.
        _page->set_dialog_body_height(body);
        QCOMPARE(_page->compact(), compact);
        QCOMPARE(_page->member_grid()->columnCount(), compact ? 2 : 1);
        QCOMPARE(_page->member_grid()->spacing(), compact ? 6 : 12);
        // A button that has not been laid out yields 0 and fails against 32 or 44, so its maximum
        // height counts only once it has a real one.
        QCOMPARE(_page->_main_action->height() > 0 ? _page->_main_action->maximumHeight() : 0, compact ? 32 : 44);
        // Vacancies and the follow button keep the same maximum height in both layouts.
        QCOMPARE(_page->vacancies().last()->maximumHeight(), 62);
        QCOMPARE(_page->follow_button()->maximumHeight(), 32);
    }

    // Puts an offline member, open recruiting, a pending invitation and a selected member on one
    // picture, so the layout is checked with most of the optional parts showing at once.
    void renders_the_team_dialog()
    {
        QJsonArray members = party(3);
        members[2] = member("p2", false, false);
        _state->set_party_members(members, true);
        _state->set_party_invitation({{"id", "boss"}, {"name", "掌门"}});
        open();
        _page->_select_slot(1);
        _harness->step_frames(4);
        const QStringList faults = _harness->save_checked_png("team_management_page.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(TeamManagementPageTest)
#include "team_management_page_test.moc"
