/*
 * Checks the texts, buttons and signals of the quest dialog. Each test puts a quest list straight
 * into the player state, calls open() on the presenter and reads the labels and buttons back from
 * the dialog's content. The presenter does not carry out a quest itself: its buttons close the
 * dialog and emit a signal, or switch between the current quest and the history. Opening asks for
 * a refresh, which no server answers here, so the state stays as the test set it.
 */
#include "features/guide/quest_presenter.h"
#include "client/state/game_player_state.h"
#include "support/page_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// By default there are no coins, no reward text and no action. A row adds what it needs through
// more, which is inserted last and so overrides the defaults.
QJsonObject quest(const QString& id, int current, int target, const QJsonObject& more = {})
{
    QJsonObject record{{"id", id},           {"name", "初入仙途"}, {"description", "走进金色光圈。"},
                       {"current", current}, {"target", target},   {"coins", 0},
                       {"reward", ""}};
    for (auto it = more.begin(); it != more.end(); ++it) record.insert(it.key(), it.value());
    return record;
}

// Flattens the content into one list, with button texts in brackets so that they cannot be
// mistaken for labels. The order is that of findChildren, and the tests compare it along with the
// texts.
QStringList texts(QWidget* content)
{
    QStringList found;
    for (QWidget* child : content->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child)) found << label->text();
        if (auto* button = qobject_cast<QPushButton*>(child)) found << "[" + button->text() + "]";
    }
    return found;
}

// The text must match in full, without the brackets that texts() adds. The result is null when no
// button carries it.
QPushButton* button(QWidget* content, const QString& text)
{
    for (QPushButton* found : content->findChildren<QPushButton*>()) {
        if (found->text() == text) return found;
    }
    return nullptr;
}

}  // namespace

// The quest dialog "任务": the current main quest, the guide's way back, and the history.
class QuestPresenterTest : public QObject {
    Q_OBJECT

    PageHarness _window;
    std::shared_ptr<GamePlayerState> _state;
    GameNoticeDialog* _dialog = nullptr;
    quest_presenter* _presenter = nullptr;

    // Replaces the whole game, leaving nothing but the quests. It emits no signal, so a test calls
    // open() afterwards to have the dialog show the new list.
    void _set_quests(const QJsonArray& quests) { _state->game = GameSnapshot::from_json({{"quests", quests}}); }

    // Asked for anew at each use, because switching to the history or reopening changes what the
    // dialog holds.
    QWidget* _content() const { return _dialog->custom_content(); }

private Q_SLOTS:
    // Each test gets its own state, dialog and presenter, while the window is shared. start()
    // comes before any open(), as it hands the presenter the state and dialog it works on.
    void init()
    {
        _state = std::make_shared<GamePlayerState>();
        _dialog = new GameNoticeDialog(_window.host());
        _presenter = new quest_presenter(_window.host());
        _presenter->start(_state, _dialog);
        _window.show();
    }

    // The presenter goes first, since it was given the dialog and should not outlive it.
    void cleanup()
    {
        delete _presenter;
        delete _dialog;
    }

    void the_current_quest_shows_its_progress_rewards_and_action_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("rewards");
        QTest::addColumn<QString>("action");
        QTest::newRow("nothing to reward, no action") << quest("q", 0, 1) << "奖励："
                                                      << "前往完成";
        QTest::newRow("coins then the reward text")
            << quest("q", 0, 1, {{"coins", 200}, {"reward", "新手武器礼包"}, {"action", "前往光圈"}})
            << "奖励：200银两、新手武器礼包"
            << "前往光圈";
        // The silver comes both as 200 coins and inside the text. The line names it once, from the
        // coins, and keeps the rest: "银两×200、灵砂×5" becomes "200银两、灵砂×5".
        QTest::newRow("the silver named twice")
            << quest("q", 0, 1, {{"coins", 200}, {"reward", "银两×200、灵砂×5"}}) << "奖励：200银两、灵砂×5"
            << "前往完成";
        // With coins at 0 there is no second mention, so the text stays as it came.
        QTest::newRow("silver in the text alone") << quest("q", 0, 1, {{"reward", "银两×200"}}) << "奖励：银两×200"
                                                  << "前往完成";
        // At 3 of 3 and unclaimed the button offers the reward instead of the way to the quest.
        QTest::newRow("done but not claimed") << quest("q", 3, 3, {{"reward", "灵砂 x5"}}) << "奖励：灵砂 x5"
                                              << "领取奖励";
        // An action that is an internal word and not a text for the player gives way to the
        // default label.
        QTest::newRow("an id for an action") << quest("q", 0, 1, {{"action", "achievement"}}) << "奖励："
                                             << "前往完成";
    }
    void the_current_quest_shows_its_progress_rewards_and_action()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, rewards);
        QFETCH(QString, action);
        QJsonObject claimed = quest("done", 1, 1, {{"claimed", true}});
        // The record under test stands between a claimed and a locked quest, so the presenter has
        // to pass over the first and must not pick the last.
        _set_quests({claimed, record, quest("later", 0, 1, {{"locked", true}})});
        _presenter->open();
        QCOMPARE(_dialog->shown(), true);
        QCOMPARE(_dialog->findChild<QLabel*>("NoticeTitle")->text(), QString(quest_presenter::TITLE));
        const QStringList shown = texts(_content());
        const QString summary = QString("主线 · 初入仙途  %1/%2\n走进金色光圈。")
                                    .arg(record.value("current").toInt())
                                    .arg(record.value("target").toInt());
        QCOMPARE(shown, QStringList({summary, rewards, "[" + action + "]", "[恢复操作引导]", "[查看主线进度]"}));
    }

    void the_action_button_closes_then_asks_to_go()
    {
        _set_quests({quest("guide_move", 0, 1)});
        QSignalSpy go(_presenter, &quest_presenter::go_requested);
        _presenter->open();
        // Looks at the dialog at the moment the signal is emitted. This pins the order: whoever
        // answers the request may open the same dialog again, and a close coming later would shut
        // it.
        connect(_presenter, &quest_presenter::go_requested, this, [this] { QVERIFY(!_dialog->shown()); });
        button(_content(), "前往完成")->click();
        QCOMPARE(go.count(), 1);
        QCOMPARE(go.first().first().toString(), QString("guide_move"));
    }

    void resuming_the_guide_closes_and_asks()
    {
        _set_quests({quest("guide_move", 0, 1)});
        QSignalSpy resume(_presenter, &quest_presenter::guidance_requested);
        _presenter->open();
        button(_content(), "恢复操作引导")->click();
        QCOMPARE(resume.count(), 1);
        QVERIFY(!_dialog->shown());
    }

    // Two reasons are told apart. A state that has received no game yet is still syncing; a game
    // whose quests are all claimed, or that has no quest list at all, counts as completed.
    void without_a_current_quest_it_says_why()
    {
        _presenter->open();
        QCOMPARE(texts(_content()).first(), QString(quest_presenter::SYNCING_TEXT));
        _set_quests({quest("done", 1, 1, {{"claimed", true}})});
        _presenter->open();
        QCOMPARE(texts(_content()).first(), QString(quest_presenter::COMPLETED_TEXT));
        // The game holds data but no quests field, so the missing list alone does not mean
        // syncing.
        _state->game = GameSnapshot::from_json({{"title", "散修"}});
        _presenter->open();
        QCOMPARE(texts(_content()).first(), QString(quest_presenter::COMPLETED_TEXT));
    }

    void the_history_lists_every_quest_with_its_state_and_goes_back()
    {
        // The first quest is both claimed and locked, and claimed wins: it reads as completed. The
        // second is open and shows 2/5, the third is only locked.
        _set_quests({quest("a", 1, 1, {{"claimed", true}, {"locked", true}, {"name", "甲"}}),
                     quest("b", 2, 5, {{"name", "乙"}}), quest("c", 0, 1, {{"locked", true}, {"name", "丙"}})});
        _presenter->open();
        button(_content(), "查看主线进度")->click();
        QCOMPARE(_dialog->findChild<QLabel*>("NoticeTitle")->text(), QString(quest_presenter::HISTORY_TITLE));
        QCOMPARE(texts(_content()), QStringList({"甲 · 已完成\n走进金色光圈。", "乙 · 2/5\n走进金色光圈。",
                                                 "丙 · 未解锁\n走进金色光圈。", "[返回当前任务]"}));
        // Created after the first open(), so the count of one belongs to the way back alone.
        QSignalSpy refreshes(_state.get(), &GamePlayerState::refresh_requested);
        button(_content(), "返回当前任务")->click();
        QCOMPARE(refreshes.count(), 1);
        QVERIFY(texts(_content()).contains("[查看主线进度]"));
    }

    void texts_from_the_server_are_never_read_as_placeholders()
    {
        // Filling a template by chained QString::arg calls would replace the "%1" inside the name
        // with the next value. The expected text keeps all four markers and puts 1/2 where the
        // progress belongs.
        const QJsonObject odd = quest("q", 1, 2, {{"name", "%2甲%1"}, {"description", "%3%4"}});
        QCOMPARE(quest_presenter::summary(odd), QString("主线 · %2甲%1  1/2\n%3%4"));
        QCOMPARE(quest_presenter::history_line(odd), QString("%2甲%1 · 1/2\n%3%4"));
    }

    // The second open() comes while the dialog is still showing, and it asks again all the same.
    void every_opening_asks_for_a_fresh_snapshot()
    {
        QSignalSpy refreshes(_state.get(), &GamePlayerState::refresh_requested);
        _presenter->open();
        _presenter->open();
        QCOMPARE(refreshes.count(), 2);
    }
};

QTEST_MAIN(QuestPresenterTest)
#include "quest_presenter_test.moc"
