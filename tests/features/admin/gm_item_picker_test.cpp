/*
 * Checks how the item picker narrows its list by chip and search, which item stays chosen, and how
 * its hint reads. A new source or filter recomputes the matches, and the choice and the hint
 * follow from them.
 */
#include "features/admin/gm_item_picker.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Quality and count are the same for each item, which is why the hints below read 良品 and 持有3.
QJsonObject item(const QString& id, const QString& name, int category, bool bound = false)
{
    return {{"id", id}, {"name", name}, {"quality", "良"}, {"category", category}, {"bound", bound}, {"count", 3}};
}

}  // namespace

class gm_item_picker_test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chips_search_and_the_kept_choice();
    void shows_the_first_42_and_says_so();
    void deduct_grid_hint_shows_held_counts();
};

void gm_item_picker_test::chips_search_and_the_kept_choice()
{
    gm_item_picker picker(true, false, "正在读取道具列表…");
    QCOMPARE(picker.hint()->text(), QString("正在读取道具列表…"));
    QSignalSpy picked(&picker, &gm_item_picker::picked);
    picker.set_source(
        {item("sword", "铁剑", 1), item("herb", "灵草", 2), item("box", "宝箱", 0, true), item("pill", "回灵丹", 3)},
        "正在读取道具列表…");
    // Setting a source chooses its first item without a press.
    QCOMPARE(picker.chosen_id(), QString("sword"));
    picker.slots_shown()[2]->click();
    QCOMPARE(picker.chosen_id(), QString("box"));
    QCOMPARE(picker.hint()->text(), QString("已选：宝箱（良品 · 绑定）\u3000共 4 件"));
    picker.chips()[3]->click();
    // This chip leaves the box (category 0) and the pill (category 3). The box is still among
    // them, so it stays chosen.
    QCOMPARE(picker.matches().size(), 2);
    QCOMPARE(picker.chosen_id(), QString("box"));
    // The search trims, ignores case and also looks at the id, since the item's name has no "pill"
    // in it. The box drops out, so the choice moves.
    picker.search()->setText("  PILL ");
    QCOMPARE(picker.chosen_id(), QString("pill"));
    picker.search()->setText("无此物");
    QVERIFY(picker.chosen().isEmpty());
    QCOMPARE(picker.hint()->text(), QString("没有找到匹配的道具"));
    // One signal per change of choice: sword, box, pill, none. The chip press kept the box and
    // adds nothing.
    QCOMPARE(picked.count(), 4);
}

void gm_item_picker_test::shows_the_first_42_and_says_so()
{
    gm_item_picker picker(false, false, {});
    QJsonArray items;
    for (int index = 0; index < 50; ++index) {
        items.append(item(QString("m%1").arg(index), QString("材料%1").arg(index), 2));
    }
    picker.set_source(items, {});
    // The limit applies to the slots drawn; the hint still gives the full 50.
    QCOMPARE(picker.slots_shown().size(), gm_item_picker::SHOWN_LIMIT);
    QVERIFY(picker.hint()->text().endsWith("共 50 件，仅显示前 42 件，可继续输入筛选"));
    QVERIFY(picker.chips().isEmpty());
}

void gm_item_picker_test::deduct_grid_hint_shows_held_counts()
{
    gm_item_picker picker(false, true, "先在上方选中目标，显示其背包道具");
    picker.set_source({item("herb", "灵草", 2)}, "目标背包没有可扣除的叠加道具");
    QCOMPARE(picker.hint()->text(), QString("已选：灵草（良品 · 持有3）\u3000共 1 件"));
    QCOMPARE(picker.slots_shown().first()->toolTip(), QString("灵草 · 良品 · 持有3"));
    picker.set_source({}, "目标背包没有可扣除的叠加道具");
    // An empty source shows the text passed along with it.
    QCOMPARE(picker.hint()->text(), QString("目标背包没有可扣除的叠加道具"));
}

QTEST_MAIN(gm_item_picker_test)
#include "gm_item_picker_test.moc"
