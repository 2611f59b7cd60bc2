/*
 * Checks the rows, buttons and callbacks of the alchemy_detail card, opened either for a recipe or
 * for a herb. DetailRig adds recipes and herbs to the harness's game snapshot, fills in the view's
 * fields, then opens the card over that shared state. The tests read back detail_rows, item and
 * the visible labels, while each brew or placement callback lands in calls as one string. Pressing
 * a button also closes the dialog, which the tests see after settle.
 */
#include "features/cultivation/alchemy_detail.h"
#include "client/state/game_player_state.h"
#include "support/item_card_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

QJsonObject entry(const QString& id, const QString& name, qint64 count)
{
    return {{"id", id}, {"name", name}, {"count", count}};
}

// Three recipe shapes and one element that is no object. The texts of the first are uneven on
// purpose of the checks: the effect has blanks around it, one quality line is blank, one has two
// spaces, and one is joined by a full-width space, which does not count as the break between label
// and value. Its last herb has a name but no id or count.
QJsonArray recipes()
{
    const QJsonObject juqi{
        {"id", "juqi"},
        {"name", "聚气丹"},
        {"product", "juqi_dan"},
        {"product_name", "聚气丹"},
        {"level", 2},
        {"coin", 1200},
        {"effect", "  恢复灵力  "},
        {"quality_effects", QJsonArray{"下品 灵力+50", "  ", "上品　灵力+200", "极品  灵力+500 并回复气血"}},
        {"main", entry("lingcao", "灵草", 2)},
        {"aux", QJsonArray{QJsonObject{{"id", "zhuguo"}, {"name", "朱果"}, {"count", 1}, {"have", 0}},
                           entry("yulu", "玉露", 3), QJsonObject{{"name", "无名"}}}}};
    // The older shape: one materials list in place of main and aux, and no coin.
    const QJsonObject old_form{{"id", "huichun"},
                               {"name", "回春丹"},
                               {"product", "pill-hp-1"},
                               {"level", 1},
                               {"materials", QJsonArray{entry("yulu", "玉露", 4), entry("lingcao", "灵草", 9)}}};
    const QJsonObject locked{{"id", "longxu"}, {"name", "龙须丹"},         {"product", "longxu_dan"},
                             {"locked", true}, {"level_name", "三品丹师"}, {"main", entry("longxu", "龙须草", 1)}};
    // The string has to be passed over when a recipe is looked up by id.
    return {juqi, old_form, locked, "not a record"};
}

// The herbs in the bag: 玉露 held under a template id as well as under its own.
QJsonArray herbs()
{
    return {QJsonObject{{"id", "lingcao"}, {"name", "灵草"}, {"kind", "material"}, {"count", 5}},
            QJsonObject{{"id", "zhuguo"}, {"name", "朱果"}, {"kind", "material"}, {"count", 7}},
            QJsonObject{{"id", "yulu"}, {"name", "玉露"}, {"kind", "material"}, {"count", 2}},
            QJsonObject{{"id", "yulu_bound"}, {"template_id", "yulu"}, {"name", "玉露"}, {"count", 3}},
            QJsonObject{{"id", "mat-iron"}, {"name", "玄铁"}, {"kind", "material"}, {"count", 1}}};
}

struct DetailRig {
    ItemCardHarness cards;
    QStringList calls;

    DetailRig()
    {
        // The herbs are added to the fixture's items, not put in their place, because the tests
        // also need the pills the player already holds.
        QJsonObject game = cards.game();
        QJsonArray items = game.value("items").toArray();
        for (const QJsonValue& herb : herbs()) {
            items.append(herb);
        }
        game.insert("items", items);
        game.insert("alchemy", QJsonObject{{"recipes", recipes()}});
        cards.apply_game(game);
    }

    // Without the action, brew_action stays unset and the button has to be disabled.
    alchemy_detail* open_recipe(const QString& id, bool with_action = true)
    {
        auto* view = new alchemy_detail;
        view->state = cards.state;
        view->recipe_id = id;
        if (with_action) {
            view->brew_action = [this](const QString& recipe) { calls.append("brew " + recipe); };
        }
        cards.open(view, QStringLiteral("丹方详情"));
        return view;
    }

    // The herb is matched by its own id, so "yulu" hands over the stack of 2 and not the bound
    // stack of 3. The view has to work out the total itself.
    alchemy_detail* open_herb(const QString& id, const QString& current = {})
    {
        auto* view = new alchemy_detail;
        view->mode = alchemy_detail::MODE_MATERIAL;
        view->state = cards.state;
        view->current_recipe_id = current;
        for (const QJsonValue& herb : herbs()) {
            if (herb.toObject().value("id").toString() == id) {
                view->item = herb.toObject();
            }
        }
        // Added so that herb_rows_and_buttons can check that the view drops it.
        view->item.insert("source", "野外");
        view->main_action = [this](const QString& herb) { calls.append("main " + herb); };
        view->aux_action = [this](const QString& herb) { calls.append("aux " + herb); };
        cards.open(view);
        return view;
    }

    // Flattens each row to "label|value"; a row without a value ends in the bar.
    static QStringList rows(const alchemy_detail* view)
    {
        QStringList out;
        for (const QJsonValue& row : view->detail_rows) {
            out.append(row.toObject().value("label").toString() + "|" + row.toObject().value("value").toString());
        }
        return out;
    }

    // The text must match in full, and a label that exists but is hidden does not count.
    bool shows_text(const QString& text) const
    {
        for (const QLabel* label : cards.card()->findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisible()) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

class AlchemyDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recipe_rows()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_recipe("juqi");
        // Held amounts: 灵草 is 5 in the bag, 玉露 is 2 + 3 over two stacks. For 朱果 the recipe's own
        // "have" of 0 wins over the 7 in the bag. The blank quality line and the herb without an
        // id give no row, and the line with the full-width space falls under the general label 效果.
        QCOMPARE(DetailRig::rows(view), (QStringList{"下品|灵力+50", "效果|上品　灵力+200", "极品|灵力+500 并回复气血",
                                                     "主药|灵草 ×2（持有 5）", "辅药·朱果|×1/格（持有 0）",
                                                     "辅药·玉露|×3/格（持有 5）", "银两|每炉 1,200"}));
        QCOMPARE(view->item.value("description").toString(), QStringLiteral("恢复灵力"));
        QCOMPARE(view->item.value("rank").toInt(), 3);  // not held: level 2 + 1
        QCOMPARE(rig.cards.captions(), QStringList{"炼制"});
        QPushButton* brew = view->findChild<QPushButton*>("BrewRecipe");
        QVERIFY(brew->isEnabled());
        QCOMPARE(brew->toolTip(), QStringLiteral("放好主药与各味辅药（每味一格）"));
        QCOMPARE(rig.cards.save("alchemy_recipe_detail.png"), true);
    }

    void older_recipes_take_their_first_material()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_recipe("huichun");
        // The first material becomes the main herb; the second, 灵草, is not taken for an aux herb.
        // A missing coin reads as 0.
        QCOMPARE(DetailRig::rows(view), (QStringList{"主药|玉露 ×4（持有 5）", "辅药|此丹方没有辅药", "银两|每炉 0"}));
        // Held: the rank comes from the bag's own record.
        QCOMPARE(view->item.value("rank").toInt(), ItemCardHarness::fixture_item("pill-hp-1").value("rank").toInt());
        QCOMPARE(view->item.value("count").toInt(), 12);
    }

    void locked_recipes_name_the_level()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_recipe("longxu");
        QVERIFY(rig.shows_text("需三品丹师解锁"));
        QPushButton* brew = view->findChild<QPushButton*>("BrewRecipe");
        QCOMPARE(brew->text(), QStringLiteral("需三品丹师"));
        QVERIFY(!brew->isEnabled());
        QCOMPARE(brew->toolTip(), QStringLiteral("未解锁：丹师等级达到三品丹师后可炼制"));
        // Qt ignores click() on a disabled button, so the callback must stay silent.
        brew->click();
        QVERIFY(rig.calls.isEmpty());
    }

    void a_recipe_without_callback_cannot_brew()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_recipe("juqi", false);
        QVERIFY(!view->findChild<QPushButton*>("BrewRecipe")->isEnabled());
    }

    void a_missing_recipe_shows_the_removed_line()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_recipe("gone");
        // An unknown id leaves the item empty, and the card then offers no button at all.
        QVERIFY(view->item.isEmpty());
        QVERIFY(rig.shows_text("该物品已移出当前列表。"));
        QVERIFY(rig.cards.captions().isEmpty());
    }

    void brewing_calls_back_once_then_closes()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_recipe("juqi");
        QSignalSpy closes(view, &alchemy_detail::dialog_close_requested);
        view->findChild<QPushButton*>("BrewRecipe")->click();
        QCOMPARE(rig.calls, QStringList{"brew juqi"});
        // The request comes out during the click itself; the dialog is gone only after settle.
        QCOMPARE(closes.count(), 1);
        rig.cards.settle();
        QVERIFY(!rig.cards.dialog->shown());
    }

    void rows_follow_the_game_snapshot()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_recipe("juqi");
        QJsonObject game = rig.cards.game();
        QJsonArray items = game.value("items").toArray();
        // A new stack that is tied to 灵草 by template_id alone: 5 + 1000 gives 1,005 in the card
        // that is already open.
        items.append(QJsonObject{{"id", "lingcao_bound"}, {"template_id", "lingcao"}, {"count", 1000}});
        game.insert("items", items);
        rig.cards.apply_game(game);
        QCOMPARE(DetailRig::rows(view).value(3), QStringLiteral("主药|灵草 ×2（持有 1,005）"));
    }

    void herb_rows_and_buttons_data()
    {
        QTest::addColumn<QString>("herb");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("buttons");
        // 玉露 is the first material of 回春丹 (4) and an aux herb of the current 聚气丹 (3), so it gets
        // both rows and both buttons. The main row comes up whichever recipe is current, the aux
        // row speaks of the current one.
        QTest::newRow("main of one recipe, aux of the current one")
            << "yulu"
            << "juqi" << QStringList{"主药|炼制回春丹（每炉 4 份）", "辅药|聚气丹每格 3 份"}
            << QStringList{"放入主药", "放入辅药"};
        // 灵草 is also the second material of 回春丹, which earns it no row.
        QTest::newRow("main herb only") << "lingcao"
                                        << "" << QStringList{"主药|炼制聚气丹（每炉 2 份）"} << QStringList{"放入主药"};
        QTest::newRow("aux herb only") << "zhuguo"
                                       << "juqi" << QStringList{"辅药|聚气丹每格 1 份"} << QStringList{"放入辅药"};
        QTest::newRow("neither") << "mat-iron"
                                 << "juqi" << QStringList{"当前丹方用不到此物|"} << QStringList{};
    }
    void herb_rows_and_buttons()
    {
        QFETCH(QString, herb);
        QFETCH(QString, current);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, buttons);
        DetailRig rig;
        alchemy_detail* view = rig.open_herb(herb, current);
        QCOMPARE(DetailRig::rows(view), rows);
        QCOMPARE(rig.cards.captions(), buttons);
        QVERIFY(!view->item.contains("source"));
    }

    void herb_count_is_the_bag_total()
    {
        DetailRig rig;
        alchemy_detail* view = rig.open_herb("yulu", "juqi");
        // The record handed in says 2; the view replaces that with the sum over both stacks, 2 +
        // 3.
        QCOMPARE(view->item.value("count").toInt(), 5);
        QVERIFY(rig.shows_text("持有 5"));
        view->findChild<QPushButton*>("PlaceAux")->click();
        // The callback gets the herb's own id, and the main action stays untouched.
        QCOMPARE(rig.calls, QStringList{"aux yulu"});
        rig.cards.settle();
        QVERIFY(!rig.cards.dialog->shown());
    }
};

QTEST_MAIN(AlchemyDetailTest)
#include "alchemy_detail_test.moc"
