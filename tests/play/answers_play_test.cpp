#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/game_server_fixture.h"
#include "support/play_through.h"
#include "support/player_fixture.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/targeting/world_targeting.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QtTest>

namespace {

QJsonObject herbs_receipt()
{
    return {{"id", "acq-herbs-1"},
            {"title", "采集所得："},
            {"items", QJsonArray{QJsonObject{{"name", "灵草"}, {"count", 3}}}}};
}

qsizetype lines_with(const QString& text)
{
    const QStringList lines = PlayThrough::screen()->state()->get_system_messages();
    return std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); });
}

bool reward_toast_shows(const QString& text)
{
    GameFloatingTip* tips = PlayThrough::screen()->reward_tips();
    for (GameFloatingTipItem* item : tips->visible_tips()) {
        if (item->message().contains(text)) {
            return true;
        }
    }
    return tips->pending_texts().join('\n').contains(text);
}

}  // namespace

// What the client answers, and when, against the real servers' replies.
class AnswersPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A reward paid outside any action (herbs picked, an achievement reached) comes with the next
    // read of the game snapshot: it is told then, and not again, nor against the next action.
    void a_reward_is_told_with_the_reply_that_brought_it()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.step(30);
        QCOMPARE(lines_with("灵草"), 0);
        QJsonObject paid = play.game->game();
        paid.insert("acquisition", herbs_receipt());
        paid.insert("revision", json::integer(paid, "revision") + 1);
        play.game->set_game(paid);
        // The world says the wallet changed: a read follows.
        play.world->push_social({{"wallet_changed", true}});
        QVERIFY(play.run_until([] { return lines_with("采集所得：获得 灵草 ×3") == 1; }, 5000));
        QVERIFY(reward_toast_shows("灵草 ×3"));
        // The next action's reply still carries the receipt: it is not told again.
        QVERIFY(play.tap(PlayThrough::find("QuestButton")));
        QVERIFY(play.run_until([&] { return !play.intents("quest").isEmpty(); }));
        play.step(60);
        QCOMPARE(lines_with("灵草"), 1);
    }

    // A main quest whose goal lies in the world: its texts are the record's, and the guide does
    // not hold the screen on the quest button (which would only send the player to the quest
    // dialog and back): a tap on the field walks.
    void a_quest_to_defeat_monsters()
    {
        PlayThrough::Options options;
        options.guide = true;
        PlayThrough play(options);
        QJsonArray quests = PlayerFixture::game().value("quests").toArray();
        QJsonObject first = quests.at(0).toObject();
        first.insert("claimed", true);
        quests.replace(0, first);
        quests.replace(1, QJsonObject{{"id", "kill_wolves"},
                                      {"name", "除妖"},
                                      {"description", "击败10只山林野狼"},
                                      {"action", "前往指定地点完成任务"},
                                      {"current", 3},
                                      {"target", 10},
                                      {"claimed", false},
                                      {"locked", false},
                                      {"coins", 200},
                                      {"reward", ""}});
        play.set_game({{"quests", quests}, {"tutorial_protected", true}});
        QVERIFY(play.enter());
        QVERIFY(play.run_until([] { return PlayThrough::find<QLabel>("QuestTitle")->text() == "主线 · 除妖"; }));
        QCOMPARE(PlayThrough::find<QLabel>("QuestDescription")->text(), QStringLiteral("击败10只山林野狼\n3 / 10"));
        QCOMPARE(PlayThrough::find<QAbstractButton>("QuestButton")->text(), QStringLiteral("前往指定地点完成任务"));
        play.step(30);
        QWidget* spotlight = PlayThrough::find("GuideOverlay");
        QVERIFY(!spotlight || !spotlight->isVisible());
        QWidget* field = PlayThrough::find("BattleInput");
        const qsizetype walks = play.world_commands("move").size();
        play.tap_at(PlayThrough::window_point(field, QPointF(field->width() * 0.15, field->height() * 0.3)));
        QVERIFY(play.run_until([&] { return play.world_commands("move").size() > walks; }, 3000));
        // The quest dialog tells the record, and its button says what to do rather than
        // opening the dialog again.
        QVERIFY(play.tap(PlayThrough::find("QuestButton")));
        QVERIFY(play.wait_for_dialog("任务"));
        QVERIFY(PlayThrough::button("前往指定地点完成任务", PlayThrough::dialog_content()));
        QVERIFY(play.tap(PlayThrough::button("前往指定地点完成任务", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([] { return !PlayThrough::dialog_shown(); }));
        play.step(30);
        QVERIFY(!PlayThrough::dialog_shown());
        QVERIFY(!spotlight || !spotlight->isVisible());
    }

    // A townsperson the server streams (an entity of kind "npc"), tapped: the character walks
    // over and talks, as with the map's own NPCs; no attack goes out and nothing is targeted.
    void a_tap_on_a_townsperson_talks()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        const QJsonObject keeper{{"id", "npc:herbalist"},
                                 {"kind", "npc"},
                                 {"name", "药铺掌柜"},
                                 {"title", "杏林"},
                                 {"line", "今日新到的灵草，道友看看？"},
                                 {"health_current", 1},
                                 {"attributes", QJsonObject{{"health", 1}}},
                                 {"position", QJsonObject{{"x", 1330}, {"y", 1060}}}};
        play.world->push({{"enter", QJsonArray{keeper}}});
        GameWorldPresenter* view = PlayThrough::screen()->presenter();
        QVERIFY(play.run_until([&] { return view->actors().contains("npc:herbalist"); }));
        play.step(20);
        const GameWorldActor* actor = view->actors().value("npc:herbalist");
        const QPoint drawn = view->mapFromScene(actor->pos() - QPointF(0, WorldTargeting::BODY_HEIGHT));
        play.tap_at(PlayThrough::window_point(view->viewport(), QPointF(drawn)));
        QVERIFY(play.wait_for_dialog("药铺掌柜"));
        QVERIFY(play.world_commands("attack").isEmpty());
        QVERIFY(view->selected().isEmpty());
        QVERIFY(PlayThrough::dialog_content()->findChild<QLabel*>("Title")->text() == QStringLiteral("杏林"));
        QVERIFY(play.close_dialog());
    }
};

QTEST_MAIN(AnswersPlayTest)
#include "answers_play_test.moc"
