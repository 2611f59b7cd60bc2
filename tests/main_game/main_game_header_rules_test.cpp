/*
 * Checks the rules that turn raw player data into the texts and counts of the play screen's
 * header: wallet amounts, the mail count, the quest panel and the title. The functions are called
 * directly with numbers, strings or JSON arrays, so no screen or server takes part. Most rules are
 * driven by tables: a slot ending in _data fills the rows and the slot of the same name runs once
 * for each row.
 */
#include "main_game/main_game_header_rules.h"

#include <QtTest>

using rules = main_game_header_rules;

class MainGameHeaderRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_wallet_caption_compacts_large_amounts_data()
    {
        // The column names tie the two slots together: QFETCH and QTEST look values up by these
        // strings, with the same types.
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("caption");
        // The cast is needed because a row's values must have exactly the column's type, and a
        // plain 9999 is an int.
        QTest::newRow("below ten thousand") << qint64(9999) << "9999";
        // The lowest amount that is shortened: 10000 / 10000 = 1.0, while 9999 above keeps all its
        // digits.
        QTest::newRow("ten thousand") << qint64(10000) << "1.0万";
        // The amount lies above 100000000, so it is counted in 亿: 123456789 / 100000000 = 1.23,
        // shown with one decimal as 1.2.
        QTest::newRow("short of a hundred million") << qint64(123456789) << "1.2亿";
        QTest::newRow("a hundred million") << qint64(100000000) << "1.0亿";
        QTest::newRow("zero") << qint64(0) << "0";
        // Negative amounts are written out in full, even when their size is past ten thousand.
        QTest::newRow("negative") << qint64(-25000) << "-25000";
    }
    void the_wallet_caption_compacts_large_amounts()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, caption);
        QCOMPARE(rules::wallet_caption(amount), caption);
    }

    void mail_counts_when_unread_or_carrying_items_data()
    {
        QTest::addColumn<QJsonArray>("mail");
        QTest::addColumn<int>("count");
        const QJsonArray items{QJsonObject{{"id", "jade"}, {"count", 1}}};
        QTest::newRow("no mail") << QJsonArray() << 0;
        QTest::newRow("unread") << QJsonArray{QJsonObject{{"read", false}}} << 1;
        // A missing read flag counts as unread, so a mail is not overlooked for lack of the field.
        QTest::newRow("read flag missing") << QJsonArray{QJsonObject{{"id", "m1"}}} << 1;
        QTest::newRow("read with attachments") << QJsonArray{QJsonObject{{"read", true}, {"items", items}}} << 1;
        QTest::newRow("read without attachments")
            << QJsonArray{QJsonObject{{"read", true}, {"items", QJsonArray()}}} << 0;
        // Both reasons apply to the same mail, which still adds 1 and not 2.
        QTest::newRow("unread with attachments counts once")
            << QJsonArray{QJsonObject{{"read", false}, {"items", items}}} << 1;
        // The first mail is read and has no items key, so it adds 0. The unread one and the read
        // one with items add 1 each, which makes 2.
        QTest::newRow("mixed") << QJsonArray{QJsonObject{{"read", true}}, QJsonObject{{"read", false}},
                                             QJsonObject{{"read", true}, {"items", items}}}
                               << 2;
    }
    void mail_counts_when_unread_or_carrying_items()
    {
        QFETCH(QJsonArray, mail);
        QFETCH(int, count);
        QCOMPARE(rules::unread_mail(mail), count);
    }

    void the_quest_panel_follows_the_current_main_quest_data()
    {
        QTest::addColumn<QJsonArray>("quests");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("button");
        // Builds a quest with the same name and description each time, so that rows differ in id,
        // progress and action. An empty action leaves the key out, which tests a missing field and
        // not an empty one.
        const auto quest = [](const QString& id, int current, int target, const QString& action = {}) {
            QJsonObject made{
                {"id", id}, {"name", "降妖"}, {"description", "击败山魈"}, {"current", current}, {"target", target}};
            if (!action.isEmpty()) {
                made.insert("action", action);
            }
            return made;
        };
        // Finished and already claimed. Alone it leaves no current quest, and in front of another
        // quest it has to be skipped.
        QJsonObject claimed = quest("hunt5", 5, 5);
        claimed.insert("claimed", true);
        QTest::newRow("all claimed") << QJsonArray{claimed} << "主线已完成"
                                     << "可继续参与每日历练与周末除妖。"
                                     << "查看任务";
        QTest::newRow("no quests") << QJsonArray() << "主线已完成"
                                   << "可继续参与每日历练与周末除妖。"
                                   << "查看任务";
        // The id welcome brings a caption of its own while the quest is still at 0 of 1 and has no
        // action.
        QTest::newRow("welcome unfinished") << QJsonArray{quest("welcome", 0, 1)} << "主线 · 降妖"
                                            << "击败山魈\n0 / 1"
                                            << "领取行囊";
        // hunt5 is passed over as claimed, so hunt20 is current. Its 20 of 20 is complete, and the
        // button offers the reward.
        QTest::newRow("finished") << QJsonArray{claimed, quest("hunt20", 20, 20)} << "主线 · 降妖"
                                  << "击败山魈\n20 / 20"
                                  << "领取奖励";
        // Below the target the quest's own action becomes the caption. The row after it shows the
        // general caption used when there is none.
        QTest::newRow("under way with action") << QJsonArray{quest("hunt20", 3, 20, "前往猎杀")} << "主线 · 降妖"
                                               << "击败山魈\n3 / 20"
                                               << "前往猎杀";
        QTest::newRow("under way without action") << QJsonArray{quest("hunt20", 3, 20)} << "主线 · 降妖"
                                                  << "击败山魈\n3 / 20"
                                                  << "查看任务";
        // An id where the caption belongs is never shown: the panel's own caption stands instead.
        for (const char* key : {"achievement", "kill"}) {
            QTest::newRow(key) << QJsonArray{quest("a1", 0, 1, key)} << "主线 · 降妖"
                               << "击败山魈\n0 / 1"
                               << "查看任务";
        }
    }
    void the_quest_panel_follows_the_current_main_quest()
    {
        QFETCH(QJsonArray, quests);
        const rules::QuestPanel panel = rules::quest_panel(quests);
        // QTEST fetches the expected value from the named column and compares it, so these columns
        // need no QFETCH.
        QTEST(panel.title, "title");
        QTEST(panel.description, "description");
        QTEST(panel.button, "button");
    }

    void the_title_shows_its_name_never_its_id_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an owned title's id") << "title_01"
                                             << "初入仙途";
        // An unknown id gives an empty caption, so the player does not see the raw id.
        QTest::newRow("an id the titles lack") << "title_99"
                                               << "";
        // This value is not in the list either, but it is a name already and passes through
        // unchanged.
        QTest::newRow("a name as sent") << "剑心通明"
                                        << "剑心通明";
        QTest::newRow("none") << ""
                              << "";
    }
    void the_title_shows_its_name_never_its_id()
    {
        QFETCH(QString, title);
        // The second entry has no name, so the lookup also runs over an incomplete record on its
        // way to title_99.
        const QJsonArray titles{QJsonObject{{"id", "title_01"}, {"name", "初入仙途"}}, QJsonObject{{"id", "t2"}}};
        QTEST(rules::title_caption(title, titles), "shown");
    }

    // A description that reads like a placeholder stays as the server wrote it.
    void a_quest_text_with_percent_signs_is_kept()
    {
        // The texts contain the markers of QString::arg. If the description were filled in first
        // and the numbers by later arg calls, its own %1 and %2 would be replaced by the progress
        // values.
        const QJsonArray quests{
            QJsonObject{{"id", "q"}, {"name", "%1"}, {"description", "%2 %1"}, {"current", 1}, {"target", 2}}};
        QCOMPARE(rules::quest_panel(quests).description, QString("%2 %1\n1 / 2"));
    }
};

// Runs without an application object, which suffices because the rules touch no widgets and no
// event loop.
QTEST_APPLESS_MAIN(MainGameHeaderRulesTest)
#include "main_game_header_rules_test.moc"
