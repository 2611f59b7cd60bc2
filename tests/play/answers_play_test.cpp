#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/game_server_fixture.h"
#include "support/play_through.h"
#include "support/player_fixture.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"

#include <QAbstractButton>
#include <QJsonArray>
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
};

QTEST_MAIN(AnswersPlayTest)
#include "answers_play_test.moc"
