/*
 * Checks what the recipe card and the herb bag beside it say and allow for a given section, purse,
 * room and brewing run. CardRig applies snapshots to a GamePlayerState, puts the player in a room
 * through a world stream, and attaches both to one panel. Tests then choose a recipe or herbs on
 * the panel and read back the card's texts in display order, the start hint, the bag cells and the
 * commands leaving through the state. Snapshots can be applied again mid-test, each with a higher
 * revision than the last.
 */
#include "features/cultivation/alchemy_recipe_card.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "data/game_snapshot.h"
#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_detail.h"
#include "features/cultivation/alchemy_herb_bag.h"
#include "features/cultivation/alchemy_panel.h"
#include "features/cultivation/alchemy_recipe_texts.h"
#include "support/alchemy_fixture.h"
#include "support/decoded_frame.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "support/stepped_clock.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using alchemy_fixture::herb;

// The first-grade recipe with its experience, yields and three aids.
QJsonObject juqi()
{
    // Starts from the shared fixture and replaces its aux list. 灵草, the main herb, is also one of
    // the aids, which lets a test sum two needs for the same herb.
    QJsonObject recipe = alchemy_fixture::juqi();
    recipe.insert("xp", 12);
    recipe.insert("difficulty_name", "简单");
    recipe.insert("yields", QJsonArray{1, 2, 3, 4});
    recipe.insert("top_product_name", "极品聚气丹");
    recipe.insert("aux", QJsonArray{herb("zhuguo", "朱果", 1), herb("yulu", "玉露", 1), herb("lingcao", "灵草", 1)});
    return recipe;
}

// Carries no aux_slots, so the tests rely on the default of four aux positions. Entries in extra
// replace whole top-level values: passing "recipes" swaps the entire list.
QJsonObject section(const QJsonObject& extra = {})
{
    // Written with a flat "materials" list instead of main and aux. The first entry, 玉露, acts as
    // the main herb, and the recipe counts as having no aux herbs.
    const QJsonObject old_form{{"id", "huichun"},
                               {"name", "回春丹"},
                               {"product", "huichun_dan"},
                               {"coin", 50},
                               {"materials", QJsonArray{herb("yulu", "玉露", 5), herb("xuecan", "雪蚕", 5)}}};
    const QJsonObject locked{{"id", "longxu"}, {"name", "龙须丹"},     {"product", "longxu_dan"},
                             {"locked", true}, {"level_name", "三品"}, {"main", herb("longxu", "龙须草", 1)}};
    QJsonObject out{{"level", 3},        {"title", "丹师"}, {"xp", 1500},
                    {"level_xp", 1000},  {"next_xp", 2500}, {"max_batch", 3},
                    {"peiyuan_left", 2}, {"brewed", 7},     {"recipes", QJsonArray{juqi(), old_form, locked}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

// 玉露 is held under the id "yulu_b" and is tied to the recipes' "yulu" only by its template id. Its
// count of 2 is below the 5 that huichun needs. There is no 雪蚕 or 龙须草 at all.
QJsonArray bag()
{
    return {QJsonObject{{"id", "lingcao"}, {"name", "灵草"}, {"kind", "material"}, {"count", 3}},
            QJsonObject{{"id", "zhuguo"}, {"name", "朱果"}, {"kind", "material"}, {"count", 4}},
            QJsonObject{{"id", "yulu_b"}, {"template_id", "yulu"}, {"name", "玉露"}, {"count", 2}}};
}

// Builds a first snapshot frame that matters only for its map id; nobody enters the room. The
// start hint depends on that id.
WorldFrame room(const QString& map_id)
{
    return decoded_frame({{"type", "snapshot"},
                          {"instance", "i1"},
                          {"sequence", 1},
                          {"tick", 5},
                          {"self", "p1"},
                          {"map", QJsonObject{{"id", map_id}}},
                          {"enter", QJsonArray()}});
}

struct CardRig {
    SteppedClock clock;
    PageHarness harness;
    std::shared_ptr<GamePlayerState> state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    GameWorldStream stream;
    alchemy_panel* panel = nullptr;
    QList<QJsonObject> commands;
    QStringList tips;
    // apply() raises this before use, so the first snapshot carries 501 and each later one is
    // newer than the one before.
    qint64 revision = 500;

    // The section, the purse and the room are in place before the panel is created, so its first
    // texts already reflect all three. The default room is the one where brewing is allowed.
    explicit CardRig(const QJsonValue& alchemy = section(), qint64 coins = 1000, QSize size = PageHarness::PORTRAIT)
        : harness(size)
    {
        harness.use_clock(&clock);
        apply(alchemy, coins);
        stream.world_state().apply(room("qingzhou_alchemy"));
        // Start commands leave through the state and not through a panel signal, so this is where
        // they are recorded.
        QObject::connect(state.get(), &GamePlayerState::social_requested, state.get(),
                         [this](const QJsonObject& command) { commands.append(command); });
        panel = harness.set_page(new alchemy_panel);
        panel->setup(state);
        panel->attach_world(&stream);
        QObject::connect(panel, &alchemy_panel::tip_requested, panel, [this](const QString& tip) { tips.append(tip); });
        harness.show();
        harness.step_frames(2);
    }

    // Builds the whole snapshot anew each time: coins and items not passed in go back to the
    // defaults, whatever an earlier call had set.
    void apply(const QJsonValue& alchemy, qint64 coins = 1000, const QJsonArray& items = bag())
    {
        QJsonObject game = PlayerFixture::game();
        game.insert("alchemy", alchemy);
        game.insert("items", items);
        game.insert("coins", coins);
        game.insert("revision", ++revision);
        state->apply_game_snapshot(GameSnapshot::from_json(game));
    }

    QStringList lines() const { return panel->recipe_card()->shown_texts(); }
    QString hint() const { return panel->recipe_card()->hint(); }
    QPushButton* start() const { return panel->recipe_card()->start_button(); }
};

}  // namespace

// Tests that index into lines() depend on the order in which the card shows its texts and on which
// of them are left out, so a text added to the card shifts the later indices.
class AlchemyRecipeCardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void header_and_empty_selection()
    {
        CardRig rig;
        // With nothing chosen, the card shows guidance where a recipe's name and figures would
        // stand. The batch counter, the hint and the last-brew line come after the rules text.
        QCOMPARE(rig.lines(), (QStringList{"丹师 · 丹师3级 · 经验 1,500 / 2,500",
                                           "可同时炼 3 炉 · 培元丹/凝元丹今日还可服用 2 颗", "放入主药以确定丹方",
                                           "点左侧主药卡从灵草里选一味主药；或在下方「丹方」页点丹方，一键放好药材。",
                                           alchemy_recipe_texts::RULES_TEXT + "\n当前丹炉：青铜丹炉（无额外加成）",
                                           "1 / 3 炉", "请先放入主药", "上次炼丹：暂无 · 累计开炉 7 次"}));
        QVERIFY(!rig.start()->isEnabled());
    }

    // The header speaks of the section whenever there is one, even an empty record, so it
    // always matches the body under it; only a missing section reads "炼丹".
    void header_follows_the_section_data()
    {
        QTest::addColumn<QJsonValue>("section");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("loading");
        QTest::newRow("missing") << QJsonValue() << "炼丹"
                                 << "" << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "炼丹"
                              << "" << true;
        // An empty record falls back to level 1, one furnace and no doses left. Its experience
        // reads as topped out because the missing next_xp gives no goal above 0.
        QTest::newRow("empty record") << QJsonValue(QJsonObject()) << "丹徒 · 丹师1级 · 经验 0（已满级）"
                                      << "可同时炼 1 炉 · 培元丹/凝元丹今日还可服用 0 颗" << false;
        QTest::newRow("a record") << QJsonValue(QJsonObject{{"title", "丹童"}, {"level", 2}, {"xp", 5}, {"next_xp", 9}})
                                  << "丹童 · 丹师2级 · 经验 5 / 9"
                                  << "可同时炼 1 炉 · 培元丹/凝元丹今日还可服用 0 颗" << false;
    }

    void header_follows_the_section()
    {
        QFETCH(QJsonValue, section);
        QFETCH(QString, title);
        QFETCH(QString, info);
        QFETCH(bool, loading);
        alchemy_recipe_texts::Input input;
        // The texts are built straight from a lookup with no bag items, so no panel or window
        // takes part and only the section decides the result.
        input.book = alchemy_lookup(section, {}, 0);
        const alchemy_recipe_texts texts(input);
        QCOMPARE(texts.header_title, title);
        QCOMPARE(texts.header_info, info);
        QCOMPARE(texts.loading, loading);
    }

    void loading_and_top_level()
    {
        // A null section reduces the card to four texts, two of them blank. Applying a real
        // section afterwards must fill it without the panel being rebuilt.
        CardRig rig(QJsonValue::Null);
        QCOMPARE(rig.lines(), (QStringList{"炼丹", "正在读取丹师信息…", "", ""}));
        rig.apply(
            section({{"next_xp", 900}, {"last", QJsonObject{{"count", 0}, {"product_name", "聚气丹"}, {"xp", 4}}}}));
        QCOMPARE(rig.lines().first(), QStringLiteral("丹师 · 丹师3级 · 经验 1,500（已满级）"));
        QCOMPARE(rig.lines().last(), QStringLiteral("上次炼丹：聚气丹 · 废丹 · 经验 +4 · 累计开炉 7 次"));
    }

    // One aux herb of four gives "1/4" and a start progress of +5%. 灵草 then serves twice: the main
    // herb's need plus 1 for the aux card makes 3, exactly the 3 held, so the furnace may still
    // start.
    void a_chosen_recipe_lists_quality_yield_rules_and_needs()
    {
        CardRig rig;
        QVERIFY(rig.panel->place_main("lingcao"));
        QVERIFY(rig.panel->place_aux("lingcao"));  // the main herb again, as an aux herb
        QStringList lines = rig.lines();
        QCOMPARE(lines[2], QStringLiteral("聚气丹"));
        QCOMPARE(lines[3], QStringLiteral("难度 简单 · 每炉 30 秒 · 需一品 · 每炉经验 12"));
        QCOMPARE(lines[4], QStringLiteral("辅药 1/4 · 品质上限 极品 · 辅药起始进度 +5%"));
        QCOMPARE(lines[5], QStringLiteral("出丹（1炉）：下品 1 · 中品 2 · 上品 3 · 极品 4"));
        QCOMPARE(lines[6], QStringLiteral("可选辅药（每格用量）：朱果×1、玉露×1、灵草×1 · 每味起始进度 +5%\n") +
                               alchemy_recipe_texts::RULES_TEXT +
                               "\n当前丹炉：青铜丹炉（无额外加成）\n极品出：极品聚气丹");
        QCOMPARE(lines[7], QStringLiteral("主药·灵草 3/3"));  // one row, the needs summed
        QCOMPARE(lines[8], QStringLiteral("银两 1,000/100"));
        QCOMPARE(lines[10], QStringLiteral("可开炉：开炉后拖动滑杆，跟住药力指标"));
        QCOMPARE(lines.size(), 11);  // no last-brew line in portrait with a recipe
        QCOMPARE(rig.start()->text(), QStringLiteral("开炉 · 聚气丹×1炉"));
        QVERIFY(rig.start()->isEnabled());
    }

    void quality_lines_without_aux()
    {
        // The quality cap depends on the aux herbs: with the same first argument of 100, no aux
        // herb previews as 上品 and one as 极品. The card therefore offers the extra herb as a way up,
        // even for a recipe that lists none.
        CardRig rig;
        rig.panel->select_recipe("huichun");
        QCOMPARE(rig.lines()[4], QStringLiteral("不放辅药最多上品\n再添一味辅药，品质上限升至极品"));
        QVERIFY(rig.lines()[5].startsWith("此丹方没有辅药\n"));
        QCOMPARE(rig.panel->quality_preview(100, 0), QStringLiteral("上品"));
        QCOMPARE(rig.panel->quality_preview(100, 1), QStringLiteral("极品"));
    }

    // The rows run from the strongest reason to the weakest. Most of them also meet weaker
    // conditions, such as the wrong room or an empty purse, so a row fails if the order of the
    // checks changes. "silver" holds 40 of the 100 needed and so lacks 60.
    void start_hint_precedence_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QJsonObject>("live");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("map");
        QTest::addColumn<qint64>("coins");
        QTest::addColumn<QString>("hint");
        const QJsonObject running{{"recipe", "juqi"}, {"started", 5}};
        QJsonObject settling = running;
        settling.insert("settling", true);
        // This local string hides the function room() inside this data function; the test function
        // below still calls the function.
        const QString room = "qingzhou_alchemy";
        QTest::newRow("locked") << "longxu" << QJsonObject() << true << "town" << qint64(0) << "需要三品才能炼制";
        QTest::newRow("settling") << "juqi" << settling << true << "town" << qint64(0) << "上一炉正在结算，请稍候";
        QTest::newRow("running") << "juqi" << running << true << "town" << qint64(0) << "正在炼丹中，请先收丹或停炉";
        // The section says a brew is active although no live run has arrived, and the card then
        // words it as still settling.
        QTest::newRow("server still busy")
            << "juqi" << QJsonObject() << true << "town" << qint64(0) << "上一炉正在结算，请稍候";
        QTest::newRow("the room comes before lacks")
            << "huichun" << QJsonObject() << false << "town" << qint64(0) << "请前往青州城·炼丹公会开炉";
        // Both herbs of the recipe are short, and the hint names the first, 玉露. It says nothing of
        // taking it off, because it is the main herb.
        QTest::newRow("herbs before silver")
            << "huichun" << QJsonObject() << false << room << qint64(0) << "药材不足：玉露（需5，持有2）";
        QTest::newRow("silver") << "juqi" << QJsonObject() << false << room << qint64(40) << "银两不足（还差 60）";
        QTest::newRow("ready without aux")
            << "juqi" << QJsonObject() << false << room << qint64(1000) << "可开炉；放入辅药可提高起始进度与品质上限";
    }
    void start_hint_precedence()
    {
        QFETCH(QString, recipe);
        QFETCH(QJsonObject, live);
        QFETCH(bool, active);
        QFETCH(QString, map);
        QFETCH(qint64, coins);
        QFETCH(QString, hint);
        CardRig rig(section({{"active", active}}), coins);
        rig.stream.world_state().apply(room(map));
        // select_recipe accepts the locked recipe too, so that its hint can be shown; the disabled
        // button is what stops the start.
        rig.panel->select_recipe(recipe);
        if (!live.isEmpty()) {
            rig.panel->update_brewing(live, 5);
            // Refreshes at once so that the hint reflects the run just handed in, without stepping
            // any frames.
            rig.panel->_refresh();
        }
        QCOMPARE(rig.hint(), hint);
        // The button and the hint must agree: a start is possible exactly when the hint opens with
        // 可开炉.
        QCOMPARE(rig.start()->isEnabled(), hint.startsWith("可开炉"));
    }

    // Three cards of 玉露 need 3 against 2 held. Because the shortage comes from aux cards, the hint
    // adds that a card can be pressed to remove the herb, advice a lacking main herb does not get.
    void a_lacking_aux_herb_can_be_taken_off()
    {
        CardRig rig(section(), 1000);
        rig.panel->select_recipe("juqi");
        rig.panel->place_aux("yulu");
        rig.panel->place_aux("yulu");
        rig.panel->place_aux("yulu");
        QCOMPARE(rig.hint(), QStringLiteral("药材不足：玉露（需3，持有2），可点击格子取下"));
    }

    // Server names are shown as sent ("%1" markers used to take the next number) and counts
    // times the batch stick at the top of the range.
    void hostile_names_and_counts_on_the_card()
    {
        QJsonObject recipe = juqi();
        recipe.insert("difficulty_name", "A%2B");
        recipe.insert("level_name", "%1品");
        // 5e18 fits a signed 64-bit integer, but two batches make 1e19, above the maximum of
        // 9223372036854775807. Without the limit the product would wrap and a huge need could look
        // affordable.
        recipe.insert("coin", 5e18);
        recipe.insert("main", herb("lingcao", "灵%3草", 5000000000000000000));
        recipe.insert("yields", QJsonArray{5e18, 2});
        QJsonObject last{{"count", 2}, {"product_name", "A%2B"}, {"quality_name", "%1"}, {"xp", 4}, {"batch", 2}};
        CardRig rig(section({{"title", "丹%1徒"}, {"recipes", QJsonArray{recipe}}, {"last", last}}));
        QCOMPARE(rig.lines().first(), QStringLiteral("丹%1徒 · 丹师3级 · 经验 1,500 / 2,500"));
        QCOMPARE(rig.lines().last(), QStringLiteral("上次炼丹：%1 · A%2B×2（2炉）· 经验 +4 · 累计开炉 7 次"));
        rig.panel->select_recipe("juqi");
        // One press raises the batch to 2, which is what pushes the yield, the herb need and the
        // price over the top. The second yield shows the normal case: 2 × 2 = 4.
        rig.panel->recipe_card()->findChild<QPushButton*>("BatchPlus")->click();
        const QString top = QStringLiteral("9,223,372,036,854,775,807");
        const QStringList lines = rig.lines();
        QVERIFY2(lines.contains(QStringLiteral("难度 A%2B · 每炉 30 秒 · 需%1品 · 每炉经验 12")),
                 qPrintable(lines.join('|')));
        QVERIFY2(lines.contains(QStringLiteral("出丹（2炉）：下品 9223372036854775807 · 中品 4")),
                 qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("主药·灵%3草 3/" + top), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("银两 1,000/" + top), qPrintable(lines.join('|')));
        QVERIFY(!rig.start()->isEnabled());
    }

    // The batch starts at 1, so two presses reach the section's limit of 3 and the button goes
    // dead. A later section allowing only 2 pulls the chosen batch down with it, and choosing
    // another recipe starts again at 1.
    void batch_is_clamped_to_the_section()
    {
        CardRig rig;
        rig.panel->select_recipe("juqi");
        auto* plus = rig.panel->recipe_card()->findChild<QPushButton*>("BatchPlus");
        plus->click();
        plus->click();
        QCOMPARE(rig.panel->batch(), 3);
        QVERIFY(!plus->isEnabled());
        QVERIFY(rig.lines().contains("3 / 3 炉"));
        rig.apply(section({{"max_batch", 2}}));
        QCOMPARE(rig.panel->batch(), 2);
        QVERIFY(rig.lines().contains("2 / 2 炉"));
        QCOMPARE(rig.start()->text(), QStringLiteral("开炉 · 聚气丹×2炉"));
        rig.panel->select_recipe("huichun");
        QCOMPARE(rig.panel->batch(), 1);
    }

    // Neither a second click nor a direct call to _begin() may send another command or emit
    // started again. The lock lasts through 2.9 seconds and is gone at 3.1, and since no run
    // arrives meanwhile, time alone releases it.
    void one_start_within_three_seconds()
    {
        CardRig rig;
        QVERIFY(rig.panel->brew_recipe("juqi"));
        QSignalSpy started(rig.panel, &alchemy_panel::started);
        rig.start()->click();
        rig.start()->click();
        rig.panel->_begin();
        QCOMPARE(rig.commands.size(), 1);
        // "slot" carries the batch count here, and the materials list only the aux herbs in card
        // order; the main herb is implied by the recipe.
        QCOMPARE(rig.commands[0], (QJsonObject{{"type", "alchemy_start"},
                                               {"ability", "juqi"},
                                               {"slot", 1},
                                               {"materials", QJsonArray{"zhuguo", "yulu", "lingcao"}}}));
        QCOMPARE(started.count(), 1);
        QVERIFY(!rig.start()->isEnabled());
        rig.harness.step_seconds(2.9);
        QVERIFY(!rig.start()->isEnabled());
        QCOMPARE(rig.hint(), QStringLiteral("开炉中…"));
        rig.harness.step_seconds(0.2);
        QVERIFY(rig.start()->isEnabled());
    }

    // The recipe that can be brewed now is highlighted, one short of herbs is dimmed, and a locked
    // one shows the grade it needs. The search narrows the list by part of a name, so 龙 leaves
    // only 龙须丹.
    void recipe_bag_cells()
    {
        CardRig rig;
        QCOMPARE(rig.panel->bag_recipes(), (QStringList{"juqi", "huichun", "longxu"}));
        QVERIFY(rig.panel->bag_cell_highlighted(0));
        QVERIFY(!rig.panel->bag_cell_dimmed(0));
        QVERIFY(rig.panel->bag_cell_dimmed(1));  // five 玉露 needed, two held
        QCOMPARE(rig.panel->bag_cell_lock(2), QStringLiteral("需三品"));
        QCOMPARE(rig.panel->bag_items()[0].value("name").toString(), QStringLiteral("聚气丹"));
        rig.panel->herb_bag()->search_field()->setText("龙");
        QCOMPARE(rig.panel->bag_recipes(), QStringList{"longxu"});
        rig.panel->herb_bag()->search_field()->setText("无此物");
        QVERIFY(rig.panel->bag_items().isEmpty());
        auto* empty = rig.panel->herb_bag()->findChild<QLabel*>("BagEmpty");
        QCOMPARE(empty->text(), QStringLiteral("没有匹配的丹方"));
    }

    // The herb bag lists the herbs that recipes use even when none is held, which is why 龙须草
    // appears with 0. Restricting it to placeable herbs drops those and keeps what fits the target
    // card.
    void herb_bag_cells_and_placing_only()
    {
        CardRig rig;
        rig.panel->set_bag_filter(1);
        QStringList ids;
        for (const QJsonObject& item : rig.panel->bag_items()) {
            ids << item.value("id").toString() + "=" + QString::number(item.value("count").toInt());
        }
        // Held first, each group in the order the recipes name them; 玉露 through its template id.
        QCOMPARE(ids, (QStringList{"lingcao=3", "zhuguo=4", "yulu_b=2", "longxu=0"}));
        rig.panel->card(1)->click();  // an aux card before the main herb: the main card becomes the target
        QVERIFY(rig.panel->placeable_only());
        ids.clear();
        for (const QJsonObject& item : rig.panel->bag_items()) {
            ids << item.value("id").toString();
        }
        QCOMPARE(ids, (QStringList{"lingcao", "yulu_b"}));  // held main herbs only
        rig.panel->place_main("lingcao");
        rig.panel->remove_slot(1);
        rig.panel->target_slot(1);
        QCOMPARE(rig.panel->bag_items().size(), 3);  // 朱果, 玉露, 灵草 fit an aux card of 聚气丹
        // huichun takes no aux herbs, so nothing can go on card 1 and the empty text names that
        // card. Choosing the filter by hand lifts the restriction, and from then on an empty list
        // is blamed on the search instead.
        rig.panel->select_recipe("huichun");
        rig.panel->target_slot(1);
        QVERIFY(rig.panel->bag_items().isEmpty());
        auto* empty = rig.panel->herb_bag()->findChild<QLabel*>("BagEmpty");
        QCOMPARE(empty->text(), QStringLiteral("药囊里没有能放进左上辅药的药材"));
        rig.panel->set_bag_filter(1);
        rig.panel->herb_bag()->search_field()->setText("Xx");
        QCOMPARE(empty->text(), QStringLiteral("没有匹配的药材"));
    }

    // The number of columns grows with the width while the cells stay about the same size: 3 × 95
    // = 285 leaves 15 for gaps in 300, and 6 × 94 = 564 leaves 36 in 600.
    void grid_fits_the_width()
    {
        CardRig rig;
        alchemy_herb_bag* bag = rig.panel->herb_bag();
        bag->fit(300);
        QCOMPARE(bag->columns(), 3);
        QCOMPARE(bag->side(), 95);
        bag->fit(600);
        QCOMPARE(bag->columns(), 6);
        QCOMPARE(bag->side(), 94);
    }

    void bag_cells_open_detail_views()
    {
        CardRig rig;
        QStringList titles;
        // The signal hands over a finished view, and the receiver has to dispose of it; here only
        // the title is of interest, so the view is deleted at once.
        QObject::connect(rig.panel, &alchemy_panel::detail_view_requested, rig.panel,
                         [&titles](const QString& title, QWidget* view) {
                             titles << title;
                             delete view;
                         });
        rig.panel->herb_bag()->cell(0)->findChild<QPushButton*>()->click();
        rig.panel->set_bag_filter(1);
        rig.panel->herb_bag()->cell(0)->findChild<QPushButton*>()->click();
        QCOMPARE(titles, (QStringList{"丹方详情", "物品详情"}));
        // A run with just a recipe and a start is enough to count as brewing, and open_recipe()
        // then returns null instead of a view.
        rig.panel->update_brewing({{"recipe", "juqi"}, {"started", 9}}, 9);
        QVERIFY(rig.panel->open_recipe("juqi") == nullptr);
    }

    void renders_the_page_with_a_recipe()
    {
        CardRig rig;
        QVERIFY(rig.panel->brew_recipe("juqi"));
        rig.harness.step_frames(3);
        // The saved image is checked as it is written, and an empty list means nothing was
        // reported.
        QCOMPARE(rig.harness.save_checked_png("alchemy_page_recipe.png"), QStringList());
    }
};

QTEST_MAIN(AlchemyRecipeCardTest)
#include "alchemy_recipe_card_test.moc"
