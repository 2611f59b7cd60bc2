#include "main_game/main_game_party.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "hud/combat/combat_unit_frame.h"
#include "hud/exploration/game_party_member_card.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "world/game_world_presenter.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the last party data the HUD was given, so a test can compare it with the party that was
// sent.
class PartyHud : public landscape_hud_shell {
public:
    using landscape_hud_shell::landscape_hud_shell;
    void update_party(const QJsonArray& members) override { others = members; }
    void set_party_status(bool in) override { in_party = in; }
    QJsonArray others;
    bool in_party = false;
};

// The social presenter as far as the party page uses it: what it was asked to open.
class RecordingSocial : public social_presenter_hook {
public:
    using social_presenter_hook::social_presenter_hook;
    // Calls the base first and then keeps the nearby_players callback, so a test can ask for the
    // candidates as the real presenter would.
    void start(const Context& context) override
    {
        social_presenter_hook::start(context);
        nearby = context.nearby_players;
    }
    // Notes tab and member in one text: "0:p2" is tab 0 with member p2 selected, "1:" is tab 1
    // with no member.
    void show_team(int tab, const QString& member_id) override { opened << QString("%1:%2").arg(tab).arg(member_id); }
    QStringList opened;
    std::function<QJsonArray()> nearby;
};

// Collects the topics it is asked to explain instead of showing a guide.
class RecordingGuide : public tutorial_guide_hook {
public:
    using tutorial_guide_hook::tutorial_guide_hook;
    void explain(const QString& topic) override { topics << topic; }
    QStringList topics;
};

// One member as the server sends it, online and with 100 as the highest health. Only the fields
// that the tests vary are parameters.
QJsonObject member(const QString& id, const QString& name, bool leader = false, int hp = 100)
{
    return {{"id", id},      {"name", name},   {"realm", "练气"}, {"hp", hp},
            {"max_hp", 100}, {"online", true}, {"leader", leader}};
}

// Holds one running screen and the pointers a test needs from it. The factories capture this, so a
// bench must stay where it was made and must not be copied.
struct PartyBench {
    PartyBench()
    {
        main_game_parts parts = main_game_parts::standard();
        // The factories have to be in place before enter, which builds the screen from them. They
        // also store the created object, and this is how hud, social and guide get their values.
        parts.landscape_hud = [this](QWidget* parent) { return hud = new PartyHud(parent); };
        parts.social_presenter = [this](QObject* parent) { return social = new RecordingSocial(parent); };
        parts.tutorial_guide = [this](QObject* parent) { return guide = new RecordingGuide(parent); };
        screen = harness.enter({}, parts);
        // The page is shown because some tests ask for isVisible, which is false as long as the
        // window is hidden.
        harness.entry.page.show();
        state = screen->state();
        party = screen->party();
    }

    // Waits for the screen to be ready first and then for the stream; false means that one of the
    // two did not happen in time.
    bool connect_world()
    {
        return harness.wait_until_ready(screen) &&
               harness.run_until([this] { return screen->presenter()->stream->connected(); });
    }

    // The server's party record as a social payload; true once the player model holds it.
    bool receive(const QJsonArray& members, bool recruiting = false, const QJsonObject& follow = {})
    {
        QJsonObject payload{{"party", members}, {"recruiting", recruiting}};
        // Without follow data the payload has no such key at all, and the wait below then leaves
        // the follow state unchecked.
        if (!follow.isEmpty()) {
            payload.insert("follow", follow);
        }
        harness.world->push_social(payload);
        // Turns a party into ids in order, with a star for the leader, for example "p2*".
        // Comparing these lists notices a changed order or leader as well as a changed member.
        const auto ids = [](const QJsonArray& list) {
            QStringList found;
            for (const QJsonValue& entry : list) {
                found << entry.toObject().value("id").toString() +
                             (entry.toObject().value("leader").toBool() ? "*" : "");
            }
            return found;
        };
        // Recruiting is expected only with members, since an empty party drops the flag. Health
        // and names are not part of the wait: a test that changes them has to change ids, order,
        // leader or follow state in the same call, or the wait can end on the old record.
        return harness.run_until([&] {
            return ids(state->get_party_members()) == ids(members) &&
                   state->party_recruiting == (recruiting && !members.isEmpty()) &&
                   (follow.isEmpty() || state->party_following == follow.value("enabled").toBool());
        });
    }

    // The own character id as the state knows it; a party has to contain it for the page to find
    // the own role.
    QString self() const { return state->character_id; }
    // Finds a widget of the screen by its object name. The result is null when the name or the
    // type does not match.
    template <typename T = QWidget>
    T* element(const char* name) const
    {
        return screen->findChild<T*>(name);
    }

    // Reads the cards from the layout, so the result is the order on the screen. Items that are
    // not cards, such as spacers, are skipped.
    QList<GamePartyMemberCard*> cards_in_order() const
    {
        QList<GamePartyMemberCard*> cards;
        QLayout* rows = element("PartyMembers")->layout();
        for (int index = 0; index < rows->count(); ++index) {
            if (auto* card = qobject_cast<GamePartyMemberCard*>(rows->itemAt(index)->widget())) {
                cards << card;
            }
        }
        return cards;
    }

    // Declared first, so it exists before the constructor body uses it and is destroyed after the
    // other members.
    PlayScreenHarness harness;
    // Not owned here: the factories fill these pointers while the screen is built.
    PartyHud* hud = nullptr;
    RecordingSocial* social = nullptr;
    RecordingGuide* guide = nullptr;
    main_game_screen* screen = nullptr;
    // Shares ownership of the player state with the screen, which keeps it valid for the bench.
    std::shared_ptr<GamePlayerState> state;
    main_game_party* party = nullptr;
};

}  // namespace

class MainGamePartyTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    // The row column tells whether the travel buttons are shown. Follow is open to anyone who does
    // not lead, while summon needs the lead and at least one other member.
    void the_party_page_follows_the_server_party_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("recruiting");
        QTest::addColumn<QJsonObject>("follow");
        QTest::addColumn<bool>("row");
        QTest::addColumn<bool>("follow_enabled");
        QTest::addColumn<QString>("follow_caption");
        QTest::addColumn<QString>("follow_hover");
        QTest::addColumn<bool>("summon_enabled");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tab");
        const QString follow_hover = "跟随队长并协助攻击队长目标，断线重连后自动恢复";
        // Alone, the follow button counts as enabled, but its row is hidden, so it cannot be used.
        QTest::newRow("alone") << "" << false << QJsonObject() << false << true << "跟随" << follow_hover << false
                               << "结伴同行"
                               << "队伍";
        QTest::newRow("led by me, pair") << "L-" << false << QJsonObject() << true << false << "跟随" << follow_hover
                                         << true << "2 / 5 · 同行"
                                         << "队伍(2)";
        // The leader of a party of one has nobody to summon, so the button stays off in spite of
        // the role.
        QTest::newRow("led by me, alone")
            << "L" << false << QJsonObject() << true << false << "跟随" << follow_hover << false << "1 / 5 · 同行"
            << "队伍(1)";
        QTest::newRow("led by the other")
            << "-L" << false << QJsonObject() << true << true << "跟随" << follow_hover << false << "2 / 5 · 同行"
            << "队伍(2)";
        // The reason for waiting comes from the server and is shown word for word in the hover
        // text.
        QTest::newRow("following, waiting")
            << "-L" << false << QJsonObject{{"enabled", true}, {"leader", "p2"}, {"waiting", "队长在别的地图"}} << true
            << true << "停止"
            << "跟随等待中：队长在别的地图；点击停止跟随" << false << "2 / 5 · 同行"
            << "队伍(2)";
        QTest::newRow("following") << "-L" << false << QJsonObject{{"enabled", true}, {"leader", "p2"}} << true << true
                                   << "停止"
                                   << "停止跟随和协助战斗" << false << "2 / 5 · 同行"
                                   << "队伍(2)";
        QTest::newRow("five, recruiting")
            << "L----" << true << QJsonObject() << true << false << "跟随" << follow_hover << true << "5 / 5 · 招募中"
            << "队伍(5)";
    }
    // shape: one letter per member, the own character first; "L" leads, "-" follows.
    void the_party_page_follows_the_server_party()
    {
        QFETCH(QString, shape);
        QFETCH(bool, recruiting);
        QFETCH(QJsonObject, follow);
        QFETCH(bool, row);
        QFETCH(bool, follow_enabled);
        QFETCH(QString, follow_caption);
        QFETCH(QString, follow_hover);
        QFETCH(bool, summon_enabled);
        QFETCH(QString, status);
        QFETCH(QString, tab);
        PartyBench bench;
        QVERIFY(bench.connect_world());
        QJsonArray members;
        // For "-L" this gives the own character as a plain member and p2 as the leader. The ids
        // start at p2 because the first place belongs to the own character.
        for (int index = 0; index < shape.size(); ++index) {
            const QString id = index == 0 ? bench.self() : QString("p%1").arg(index + 1);
            members.append(member(id, QString("成员%1").arg(index + 1), shape.at(index) == 'L'));
        }
        QVERIFY(bench.receive(members, recruiting, follow));
        main_game_party* party = bench.party;
        // isHidden asks about the widget alone and not about its parents, so these checks do not
        // depend on which progress tab is open.
        QCOMPARE(!party->travel_row()->isHidden(), row);
        QCOMPARE(party->follow_button()->isEnabled(), follow_enabled);
        QCOMPARE(party->follow_button()->text(), follow_caption);
        QCOMPARE(party->follow_button()->toolTip(), follow_hover);
        QCOMPARE(party->summon_button()->isEnabled(), summon_enabled);
        QCOMPARE(party->summon_button()->toolTip(), QString("仅队长可召集，同意后传送"));
        QCOMPARE(bench.element<QLabel>("TeamStatus")->text(), status);
        QCOMPARE(bench.element<QPushButton>("TeamTab")->text(), tab);
        QCOMPARE(bench.cards_in_order().size(), members.size());
        const bool in_party = !members.isEmpty();
        QCOMPARE(!bench.element("TeamEmpty")->isHidden(), !in_party);
        QCOMPARE(!bench.element("MembersPadding")->isHidden(), in_party);
        QVERIFY(!bench.element("TeamManageButton")->isHidden());
        QCOMPARE(bench.hud->in_party, in_party);
        // The HUD is given the party without the own character, so five members give four. The
        // lower bound covers the empty party, where the subtraction would give -1.
        QCOMPARE(bench.hud->others.size(), std::max<qsizetype>(0, members.size() - 1));
        QCOMPARE(bench.screen->combat_hud()->own_frame()->party_member, in_party);
        // The presenter, unlike the HUD, gets the ids of all members including the own one.
        QCOMPARE(bench.screen->presenter()->party_ids().size(), members.size());
    }

    // A card stays and is refilled while its member stays; it follows the server's order and
    // goes with its member.
    void cards_are_kept_while_their_member_stays()
    {
        PartyBench bench;
        QVERIFY(bench.connect_world());
        const QString self = bench.self();
        QVERIFY(bench.receive({member(self, "自己", true), member("p2", "同伴", false, 100)}));
        // QPointer turns null when the card is deleted, which lets the test tell a kept card from
        // a new one at the same place.
        QPointer<GamePartyMemberCard> partner = bench.party->card("p2");
        QVERIFY(partner);
        QCOMPARE(partner->health_value(), 100);
        // Order, health and membership change in one record. The card of p2 must be the same
        // object with new health, moved to the front.
        QVERIFY(bench.receive({member("p2", "同伴", false, 40), member(self, "自己", true), member("p3", "新人")}));
        QCOMPARE(bench.party->card("p2"), partner.data());
        QCOMPARE(partner->health_value(), 40);
        QCOMPARE(bench.cards_in_order(),
                 (QList<GamePartyMemberCard*>{partner, bench.party->card(self), bench.party->card("p3")}));
        // p2 and p3 leave together. The card of p2 has to be really deleted, not just taken out of
        // the layout.
        QVERIFY(bench.receive({member(self, "自己", true)}));
        QVERIFY(partner.isNull());
        QCOMPARE(bench.cards_in_order().size(), 1);
        QVERIFY(!bench.party->summon_button()->isEnabled());
        // An empty party puts the page back into the state it has without a party.
        QVERIFY(bench.receive({}));
        QVERIFY(bench.party->travel_row()->isHidden());
        QCOMPARE(bench.element<QLabel>("TeamStatus")->text(), QString("结伴同行"));
        QCOMPARE(bench.element<QPushButton>("TeamTab")->text(), QString("队伍"));
        QVERIFY(bench.cards_in_order().isEmpty());
    }

    void travel_actions_send_what_the_own_role_allows()
    {
        PartyBench bench;
        QVERIFY(bench.connect_world());
        const QString self = bench.self();
        QList<QJsonObject> sent;
        // The screen sends other commands too, so only types that begin with party_ are kept for
        // counting.
        connect(bench.harness.world, &FixtureWorld::command_received, this, [&sent](const QJsonObject& command) {
            if (command.value("type").toString().startsWith("party_")) {
                sent << command;
            }
        });
        QVERIFY(bench.receive({member(self, "自己"), member("p2", "队长", true)}));
        bench.party->follow_button()->click();
        // The own character does not lead, so this button is disabled and click does nothing.
        bench.party->summon_button()->click();
        // The members are the same as before; the wait is for the follow state, which makes the
        // next click on the same button a stop.
        QVERIFY(bench.receive({member(self, "自己"), member("p2", "队长", true)}, false,
                              {{"enabled", true}, {"leader", "p2"}}));
        bench.party->follow_button()->click();
        QVERIFY(bench.receive({member(self, "自己", true), member("p2", "队员")}));
        bench.party->summon_button()->click();
        // Called directly, because the disabled button would not let the click through. The role
        // has to be checked in the action itself as well.
        bench.party->party_travel_action("party_follow");
        QVERIFY(bench.harness.run_until([&] { return sent.size() >= 3; }));
        // Of five requests three are allowed: start following, stop following and summon. A summon
        // sent by the plain member would stand second and break the checks below.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(0).value("type").toString(), QString("party_follow"));
        QCOMPARE(sent.at(0).value("enabled").toBool(), true);
        QCOMPARE(sent.at(1).value("enabled").toBool(), false);
        QCOMPARE(sent.at(2).value("type").toString(), QString("party_summon"));
    }

    void the_team_buttons_open_the_party_dialog()
    {
        PartyBench bench;
        QVERIFY(bench.connect_world());
        // Create does not only open the dialog, it also sends a request through the player state.
        // The spy shows that the other two buttons send none.
        QSignalSpy requests(bench.state.get(), &GamePlayerState::social_requested);
        bench.element<QPushButton>("TeamManageButton")->click();
        QCOMPARE(bench.guide->topics.count("team"), 1);
        bench.element<QPushButton>("FindTeamButton")->click();
        bench.element<QPushButton>("CreateTeamButton")->click();
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().first().toJsonObject(), (QJsonObject{{"type", "party_create"}}));
        QVERIFY(bench.receive({member(bench.self(), "自己", true), member("p2", "同伴")}));
        bench.party->card("p2")->click();
        // In order: manage, find, create and the click on the card. Only find opens tab 1, and
        // only the card passes a member.
        QCOMPARE(bench.social->opened, (QStringList{"0:", "1:", "0:", "0:p2"}));
    }

    void the_progress_tabs_switch_pages_behind_the_gate()
    {
        PartyBench bench;
        auto* quest = bench.element("QuestPage");
        auto* team = bench.element("TeamPage");
        bench.element<QPushButton>("TeamTab")->click();
        QVERIFY(team->isVisible() && !quest->isVisible());
        QVERIFY(bench.element<QPushButton>("TeamTab")->isChecked());
        bench.screen->dialog()->open_notice("通知", "内容");
        // The click comes while the gate is closed. The page must stay, and the checked state that
        // the click may have changed has to return to the team tab.
        bench.element<QPushButton>("QuestTab")->click();
        QVERIFY(team->isVisible());
        QVERIFY(bench.element<QPushButton>("TeamTab")->isChecked());
        QVERIFY(!bench.element<QPushButton>("QuestTab")->isChecked());
        bench.screen->dialog()->close_notice();
        bench.element<QPushButton>("QuestTab")->click();
        QVERIFY(quest->isVisible() && !team->isVisible());
    }

    // The social presenter's invitation candidates: the other players in the world, by name.
    void nearby_players_are_the_other_players_by_name()
    {
        PartyBench bench;
        QVERIFY(bench.connect_world());
        // The second player has no realm and the third has neither name nor realm, to bring out
        // the default texts.
        bench.harness.world->push(
            {{"enter", QJsonArray{QJsonObject{{"id", "player:x1"},
                                              {"kind", "player"},
                                              {"name", "甲修"},
                                              {"realm", "筑基"},
                                              {"position", QJsonObject{{"x", 900}, {"y", 900}}}},
                                  QJsonObject{{"id", "player:x2"},
                                              {"kind", "player"},
                                              {"name", "乙修"},
                                              {"position", QJsonObject{{"x", 910}, {"y", 900}}}},
                                  QJsonObject{{"id", "player:x3"},
                                              {"kind", "player"},
                                              {"position", QJsonObject{{"x", 920}, {"y", 900}}}}}}});
        GameWorldStream* stream = bench.screen->presenter()->stream;
        // The three players come in one frame, so once the last is known the others are there too.
        QVERIFY(bench.harness.run_until([&] { return stream->entities().contains("player:x3"); }));
        QVERIFY(bench.social->nearby);
        // Asked only now, after the players entered; the callback reads the world at the time of
        // the call.
        const QJsonArray nearby = bench.social->nearby();
        QStringList names;
        for (const QJsonValue& player : nearby) {
            names << player.toObject().value("name").toString();
            // The own character is in the world as well but must not be offered as someone to
            // invite.
            QVERIFY(player.toObject().value("id").toString() != stream->self_id());
        }
        // The order is by code point, not by pinyin: 乙 4E59, 玩 73A9, 甲 7532. The nameless player
        // is sorted by the default text 玩家.
        QCOMPARE(names, (QStringList{"乙修", "玩家", "甲修"}));
        QCOMPARE(nearby.at(2).toObject().value("realm").toString(), QString("筑基"));
        QCOMPARE(nearby.at(0).toObject().value("realm").toString(), QString("凡人"));
    }
};

QTEST_MAIN(MainGamePartyTest)
#include "main_game_party_test.moc"
