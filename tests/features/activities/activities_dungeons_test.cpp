/*
 * Drives the dungeon list of the activities page with QtTest. Each test builds its own
 * ArenaHubBench, writes the "dungeons" section (and sometimes "tower") into the host, lets the
 * host settle, and only then looks up the cards under ActivityList by object name. Results are
 * read from widget state and from what the bench recorded: notices for the text buttons, commands
 * for the entry buttons. No bench is shared between tests or data rows, so "last" always refers to
 * the current row's own clicks.
 */
#include "client/state/game_player_state.h"
#include "features/activities/activities_page.h"
#include "support/arena_fixture.h"
#include "support/arena_hub_bench.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using FIX = ArenaFixture;

// Only direct children count, so one entry is one card and the widgets nested inside a card are
// not mistaken for cards. A placeholder label put straight into the list counts as an entry too.
QList<QWidget*> cards(const ArenaHubBench& bench)
{
    return bench.find("ActivityList")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

QPushButton* card_button(QWidget* card, const QString& name)
{
    // Gives null when the card has no button of that name. The BossMechanics check relies on this,
    // while the other callers use the result at once and so need the button to exist.
    return card->findChild<QPushButton*>(name);
}

// Ids run from mat-0 to mat-(count-1), so the entries stay distinct although all the other fields
// are equal. A count of 0 gives an empty array.
QJsonArray rewards(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(
            QJsonObject{{"id", QStringLiteral("mat-%1").arg(i)}, {"name", "玄铁"}, {"kind", "material"}, {"rank", 2}});
    }
    return items;
}

}  // namespace

class ActivitiesDungeonsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before the test of the same name and calls that test once per row. The rows
    // with a third fixture argument of 0 expect the no-reward or assist captions while entry stays
    // enabled. Raising the fourth argument from 1 to 4 is what disables entry in the locked row.
    void cards_follow_the_entry_table_data()
    {
        QTest::addColumn<QJsonObject>("dungeon");
        QTest::addColumn<QString>("solo_caption");
        QTest::addColumn<bool>("party_shown");
        QTest::addColumn<QString>("party_caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("boss_button");
        QTest::addColumn<QString>("rules_title");
        QTest::newRow("solo") << FIX::dungeon("solo", 1, 2, 1) << "进入挑战" << false << "组队进入" << true << false
                              << "青云秘境 · 规则";
        QTest::newRow("solo, none left") << FIX::dungeon("solo", 1, 0, 1) << "进入（无奖励）" << false << "组队助战"
                                         << true << false << "青云秘境 · 规则";
        QTest::newRow("party") << FIX::dungeon("party", 3, 2, 1) << "单人进入" << true << "组队进入" << true << true
                               << "副本规则";
        QTest::newRow("party, none left")
            << FIX::dungeon("party", 3, 0, 1) << "单人助战" << true << "组队助战" << true << true << "副本规则";
        QTest::newRow("party, locked") << FIX::dungeon("party", 3, 2, 4) << "单人进入" << true << "组队进入" << false
                                       << true << "副本规则";
        // The extra object overrides a single field of the fixture: with an empty mechanics text
        // the party card is expected to have no BossMechanics button at all.
        QTest::newRow("party without mechanics") << FIX::dungeon("party", 3, 2, 1, {{"mechanics", ""}}) << "单人进入"
                                                 << true << "组队进入" << true << false << "副本规则";
    }
    void cards_follow_the_entry_table()
    {
        QFETCH(QJsonObject, dungeon);
        QFETCH(bool, enabled);
        QFETCH(bool, party_shown);
        ArenaHubBench bench;
        bench.host.set_section("dungeons", QJsonArray{dungeon});
        bench.host.settle();
        QCOMPARE(cards(bench).size(), 1);
        QWidget* card = cards(bench).first();
        QPushButton* alone = card_button(card, "SoloEnter");
        QPushButton* party = card_button(card, "PartyEnter");
        // QTEST compares with the named column of the current row, which is why the caption, boss
        // and rules columns are never fetched into variables.
        QTEST(alone->text(), "solo_caption");
        // The party button exists on solo cards too and is merely invisible, so its caption can be
        // checked in every row.
        QCOMPARE(party->isVisible(), party_shown);
        QTEST(party->text(), "party_caption");
        QCOMPARE(alone->isEnabled(), enabled);
        QCOMPARE(party->isEnabled(), enabled);
        // The solo button carries a tooltip exactly when the party button is shown beside it.
        QCOMPARE(alone->toolTip().isEmpty(), !party_shown);
        QTEST(card_button(card, "BossMechanics") != nullptr, "boss_button");
        QCOMPARE(card->findChild<QLabel*>("LockedNote") != nullptr, !enabled);
        if (!enabled) {
            QCOMPARE(card->findChild<QLabel*>("LockedNote")->text(), QString("达到筑基一层后开放"));
        }
        // Clicked before the enabled check on purpose: the rules must open for a locked dungeon as
        // well.
        card_button(card, "DungeonRules")->click();
        QTEST(bench.notices.last().first, "rules_title");
        if (enabled) {
            alone->click();
            // Both buttons send the same command type and map id. The "enabled" flag alone tells
            // them apart: false for entering alone, true for entering as a party.
            QCOMPARE(bench.commands.last(),
                     (QJsonObject{{"type", "dungeon_enter"}, {"map_id", dungeon.value("id")}, {"enabled", false}}));
            if (party_shown) {
                party->click();
                QCOMPARE(bench.commands.last(),
                         (QJsonObject{{"type", "dungeon_enter"}, {"map_id", dungeon.value("id")}, {"enabled", true}}));
            }
        }
    }

    void party_rules_and_mechanics_carry_their_texts()
    {
        ArenaHubBench bench;
        bench.host.set_section("dungeons", QJsonArray{FIX::dungeon("party", 3, 2, 1, {{"daily_limit", 4}})});
        bench.host.settle();
        QWidget* card = cards(bench).first();
        card_button(card, "BossMechanics")->click();
        QCOMPARE(bench.notices.last(), (QPair<QString, QString>{"青云秘境 · 首领机制", "首领每30秒召唤分身。"}));
        card_button(card, "DungeonRules")->click();
        // The 4 comes from the daily_limit override above, which shows that the text is built from
        // the record.
        QVERIFY(bench.notices.last().second.startsWith("每日4次奖励机会"));
        // The newline is part of the expected text, so the sentence must end its line instead of
        // running into the next one.
        QVERIFY(bench.notices.last().second.contains("通关获得10助战积分，每周最多1000点。\n"));
    }

    void the_card_shows_tiles_clear_reward_and_tower_progress()
    {
        ArenaHubBench bench;
        bench.host.set_section("tower", QJsonObject{{"best", 12}, {"today", 3}});
        // The clear reward joins its parts with " · " in a fixed order, whatever the order of the
        // fields: 50 spirit stones first, then 2 pieces of equipment, then the note.
        bench.host.set_section(
            "dungeons",
            QJsonArray{FIX::dungeon("zhenyao_tower", 1, 1, 0,
                                    {{"clear_equipment", 2}, {"clear_spirit", 50}, {"clear_note", "首通额外奖励"}})});
        bench.host.settle();
        QStringList texts;
        for (QLabel* label : cards(bench).first()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        QVERIFY(texts.contains("通关奖励：50灵石 · 随机2件副本对应等级装备 · 首通额外奖励"));
        // The expected text comes from the page's own function, so this only proves that the
        // section reaches the card. The wording itself is pinned by the rows of the next test.
        QVERIFY(texts.contains(activities_page::tower_progress_text(QJsonObject{{"best", 12}, {"today", 3}})));
        QVERIFY(texts.contains("单人"));
        QVERIFY(texts.contains("筑基一层"));
    }

    // A tower never climbed has no section: it reads as an empty record, not as a broken one.
    void the_tower_card_reads_the_tower_section_data()
    {
        // A QJsonValue column can hold Undefined and a bare number as well as an object. A missing
        // section shows both parts with zeros, while a value that is not an object drops the part
        // about today.
        QTest::addColumn<QJsonValue>("tower");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "历史最高第 0 层 · 今日已首通 0 层";
        QTest::newRow("not a record") << QJsonValue(5) << "历史最高第 0 层";
        QTest::newRow("a record") << QJsonValue(QJsonObject{{"best", 12}, {"today", 3}})
                                  << "历史最高第 12 层 · 今日已首通 3 层";
    }

    void the_tower_card_reads_the_tower_section()
    {
        QFETCH(QJsonValue, tower);
        QFETCH(QString, text);
        ArenaHubBench bench;
        // The "missing" row leaves the section unset instead of writing an undefined value. The
        // check after settling confirms that the state really has no "tower" key in that row.
        if (!tower.isUndefined()) {
            bench.host.set_section("tower", tower);
        }
        bench.host.set_section("dungeons", QJsonArray{FIX::dungeon("zhenyao_tower", 1, 1, 0)});
        bench.host.settle();
        QVERIFY(!bench.host.state->game.contains("tower") || !tower.isUndefined());
        QStringList texts;
        for (QLabel* label : cards(bench).first()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        QVERIFY2(texts.contains(text), qPrintable(texts.join(" | ")));
    }

    void an_empty_section_says_it_is_syncing()
    {
        ArenaHubBench bench;
        bench.host.set_section("dungeons", QJsonArray());
        bench.host.settle();
        QCOMPARE(cards(bench).size(), 1);
        // The placeholder is itself the single entry of the list, so the cast must yield a label;
        // the count alone would also accept a card.
        QCOMPARE(qobject_cast<QLabel*>(cards(bench).first())->text(), QString("正在同步副本数据…"));
        QCOMPARE(bench.find<QLabel>("PreviewLabel")->text(), QString("单人 / 组队挑战 · 每日零点恢复次数"));
    }

    // Four rewards keep the 80 pixel slot width and start at the left edge. Five are stretched
    // beyond 80 until they fill the row.
    void few_rewards_keep_their_width_and_many_share_the_row()
    {
        ArenaHubBench bench;
        bench.host.set_section("dungeons", QJsonArray{FIX::dungeon("four", 3, 1, 0, {{"rewards", rewards(4)}}),
                                                      FIX::dungeon("six", 3, 1, 0, {{"rewards", rewards(5)}})});
        bench.host.settle();
        const QList<GameMenuItemSlot*> four = cards(bench)[0]->findChildren<GameMenuItemSlot*>();
        const QList<GameMenuItemSlot*> five = cards(bench)[1]->findChildren<GameMenuItemSlot*>();
        QCOMPARE(four.size(), 4);
        QCOMPARE(five.size(), 5);
        QCOMPARE(four.first()->width(), 80);
        QCOMPARE(four.first()->x(), 0);
        QVERIFY(five.first()->width() > 80);
        QWidget* row = five.first()->parentWidget();
        // QRect::right() is x + width - 1, so a slot flush with a row of 400 ends at 399. The
        // bound of 398 leaves one pixel for rounding.
        QVERIFY(five.last()->geometry().right() >= row->width() - 2);
        four.first()->click();
        bench.host.settle();
        QCOMPARE(bench.host.titles.last(), QString("可能获得"));
    }

    void the_dungeons_render()
    {
        ArenaHubBench bench;
        bench.host.set_section(
            "dungeons", QJsonArray{FIX::dungeon("party", 3, 2, 1, {{"clear_equipment", 1}, {"clear_spirit", 30}}),
                                   FIX::dungeon("solo", 1, 0, 9, {{"name", "镇妖塔"}})});
        bench.host.settle();
        // The call returns the problems it found along with saving the picture, so an empty list
        // is the pass condition and the joined list is the failure message.
        const QStringList problems = bench.host.window.save_checked_png("dungeons_hub.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(ActivitiesDungeonsTest)
#include "activities_dungeons_test.moc"
