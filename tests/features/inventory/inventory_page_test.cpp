/*
 * Drives the inventory page inside a host window, both as the bag and as the warehouse. A test
 * calls open(), feeds records through set_bag or a host section, works the page's controls, and
 * then reads back the filtered list, the slots, the labels or what the host recorded as intents,
 * pages and dialog titles. The list is narrowed by category, filters and search, then ordered and
 * cut into pages of slots. The host and page are rebuilt by open() and dropped by cleanup(), so no
 * state passes from one test to the next.
 */
#include "features/inventory/inventory_page.h"
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/equipment/salvage_panel.h"
#include "features/inventory/inventory_filter_panel.h"
#include "features/inventory/item_detail_view.h"
#include "support/menu_page_host.h"
#include "support/render_check.h"
#include "ui/kit/equipment_upgrade_hint.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The record is taken by value, so the caller's object stays as it was; on a shared key the value
// from extra wins.
QJsonObject merged(QJsonObject record, const QJsonObject& extra)
{
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        record.insert(field.key(), field.value());
    }
    return record;
}

// The index goes into both id and name, so pieces can be told apart while the shared prefix 护符
// lets one keyword match the whole set. Category 1 and rank 1 matter too: tests choose category 2
// or 天品 to be sure nothing matches.
QJsonObject gear(int index, const QJsonObject& extra = {})
{
    return merged({{"id", QStringLiteral("eq-%1").arg(index)},
                   {"name", QStringLiteral("护符%1").arg(index)},
                   {"kind", "equipment"},
                   {"slot", "amulet"},
                   {"category", 1},
                   {"rank", 1},
                   {"quality", "凡"},
                   {"count", 1}},
                  extra);
}

QJsonObject stack(const QString& id, const QString& name, const QJsonObject& extra = {})
{
    return merged({{"id", id}, {"name", name}, {"kind", "material"}, {"category", 3}, {"rank", 2}, {"count", 5}},
                  extra);
}

// The first `worn` records are equipped and the rest are not, so the position among unworn records
// is the index minus worn.
QJsonArray gear_list(int count, int worn = 0)
{
    QJsonArray out;
    for (int index = 0; index < count; ++index) {
        out.append(gear(index, {{"equipped", index < worn}}));
    }
    return out;
}

QJsonArray appended(QJsonArray records, const QJsonObject& record)
{
    records.append(record);
    return records;
}

QStringList names(const QJsonArray& records)
{
    QStringList out;
    for (const QJsonValue& entry : records) {
        out.append(json::text(entry.toObject(), "name"));
    }
    return out;
}

}  // namespace

class InventoryPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MenuPageHost> _host;
    // Points at the page belonging to the current _host, so it is set again by open() and cleared
    // together with the host.
    inventory_page* _page = nullptr;

    // A second call in the same test replaces the host, and with it the page and its state, so any
    // pointer taken from the earlier page is stale.
    void open(bool warehouse)
    {
        _host = std::make_unique<MenuPageHost>();
        _page = _host->host(inventory_page::for_page_id(warehouse ? "warehouse" : "inventory"));
    }

    // Starts from the host's current snapshot so that the other sections keep their values, and
    // sends items and capacity in one go. The page therefore never sees new items with an old
    // capacity.
    void set_bag(const QJsonArray& items, int capacity)
    {
        QJsonObject snapshot = _host->game();
        snapshot.insert("items", items);
        snapshot.insert("capacity", capacity);
        _host->apply_game(snapshot);
        _host->settle();
    }

    // A missing label yields a marker text with its name, so the comparison fails with a readable
    // message and not on a null pointer.
    QString text_of(const QString& name) const
    {
        auto* label = _page->findChild<QLabel*>(name);
        return label != nullptr ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

    // Returns null when the page has no such button; the control test uses that to tell which
    // buttons exist in each mode.
    QPushButton* button(const QString& name) const { return _page->findChild<QPushButton*>(name); }

    // Slots are built once for a full page and hidden when not needed, so a slot counts when it is
    // not hidden and also carries an item id.
    int filled_slots() const
    {
        int count = 0;
        for (const GameMenuItemSlot* slot : _page->item_slots()) {
            count += !slot->isHidden() && !slot->item_id().isEmpty() ? 1 : 0;
        }
        return count;
    }

    void choose(const QString& key, const QString& caption)
    {
        QComboBox* list = _page->filter_panel()->list(key);
        // findText gives -1 for a caption that is not in the list, which would clear the list's
        // selection, so the caption must match exactly.
        list->setCurrentIndex(list->findText(caption));
    }

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, including those that stopped
    // at a failed check.
    void cleanup()
    {
        _host.reset();
        _page = nullptr;
    }

    void every_named_control_is_there_data()
    {
        QTest::addColumn<bool>("warehouse");
        QTest::newRow("bag") << false;
        QTest::newRow("warehouse") << true;
    }

    void every_named_control_is_there()
    {
        QFETCH(bool, warehouse);
        open(warehouse);
        const QStringList controls{
            "InventoryCategories", "InventoryOrder", "InventorySearch",   "BagCapacity",    "BagUsage",
            "InventoryScroll",     "Padding",        "ItemGrid",          "InventoryEmpty", "PageNumber",
            "PreviousPageButton",  "NextPageButton", "SortBagButton",     "StorageButton",  "RecycleButton",
            "FilterButton",        "FilterPanel",    "ResetFilters",      "Filter_slot",    "Filter_quality",
            "Filter_realm",        "Filter_upgrade", "Filter_profession", "Filter_feature", "Filter_score"};
        for (const QString& name : controls) {
            QVERIFY2(_page->findChild<QWidget*>(name) != nullptr, qPrintable(name));
        }
        QCOMPARE(_page->_category_buttons.size(), 5);
        QCOMPARE(_page->item_slots().size(), inventory_page::PAGE_SIZE);
        QVERIFY(_page->filter_panel()->isHidden());
        // These three buttons are created for one mode only, so the check is for existence. The
        // recycle button exists in both modes and is merely hidden in the bag.
        QCOMPARE(button("ReturnToBagButton") != nullptr, warehouse);
        QCOMPARE(button("EnhanceButton") != nullptr, !warehouse);
        QCOMPARE(button("BatchSalvageButton") != nullptr, !warehouse);
        QCOMPARE(button("RecycleButton")->isHidden(), !warehouse);
    }

    void sort_orders_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        // The expected lists follow from the records in sort_orders: 乙 has rank 3 and score 50, 甲
        // rank 2 and score 80, 丙 rank 4 and 丁 rank 1, the last two without a score.
        QTest::newRow("stored") << 0 << QStringList{"乙", "甲", "丙", "丁"};
        QTest::newRow("rank") << 1 << QStringList{"丙", "乙", "甲", "丁"};
        // The order is that of the character codes (丁 4E01, 丙 4E19, 乙 4E59, 甲 7532), not of
        // pronunciation.
        QTest::newRow("name") << 2 << QStringList{"丁", "丙", "乙", "甲"};
        // Records without a score go after those with one, here in their stored order.
        QTest::newRow("score") << 3 << QStringList{"甲", "乙", "丙", "丁"};
    }

    void sort_orders()
    {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        const QJsonArray items{gear(1, {{"name", "乙"}, {"rank", 3}, {"score", 50}}),
                               gear(2, {{"name", "甲"}, {"rank", 2}, {"score", 80}}), stack("m1", "丙", {{"rank", 4}}),
                               stack("m2", "丁", {{"rank", 1}})};
        // Both modes must order the same records alike, although the records arrive through
        // different sections.
        for (const bool warehouse : {false, true}) {
            open(warehouse);
            if (warehouse) {
                _host->set_section("warehouse", items);
            } else {
                set_bag(items, 100);
            }
            _page->controls().order->setCurrentIndex(order);
            QCOMPARE(names(_page->filtered_items()), expected);
        }
    }

    void capacity_and_paging_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("worn");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("shown");   // slots shown on each page
        QTest::addColumn<QList<int>>("filled");  // slots holding a record on each page

        // Worn pieces count towards the 30 in the label but are not drawn, so 20 slots are filled.
        // The grid still offers 100 cells, split into 60 and 40.
        QTest::newRow("worn pieces keep their cells") << 30 << 10 << 100 << ""
                                                      << "30 / 100" << 2 << QList<int>{60, 40} << QList<int>{20, 0};
        // The grid grows past the capacity so that no record is lost: 120 records give two full
        // pages.
        QTest::newRow("more than capacity") << 120 << 0 << 100 << ""
                                            << "120 / 100" << 2 << QList<int>{60, 60} << QList<int>{60, 60};
        // Once the list is narrowed, empty cells are no longer drawn. No match means no slots, yet
        // there is still one page.
        QTest::newRow("keyword without match") << 30 << 0 << 100 << "不存在"
                                               << "30 / 100" << 1 << QList<int>{0} << QList<int>{0};
        // All 70 names contain the keyword, but the search still counts as narrowing, so the
        // second page shows 10 slots and not the 40 cells of an unnarrowed bag.
        QTest::newRow("narrowed to matches") << 70 << 0 << 100 << "护符"
                                             << "70 / 100" << 2 << QList<int>{60, 10} << QList<int>{60, 10};
    }

    void capacity_and_paging()
    {
        QFETCH(int, records);
        QFETCH(int, worn);
        QFETCH(int, capacity);
        QFETCH(QString, keyword);
        QFETCH(QString, label);
        QFETCH(int, pages);
        QFETCH(QList<int>, shown);
        QFETCH(QList<int>, filled);
        open(false);
        set_bag(gear_list(records, worn), capacity);
        _page->controls().search->setText(keyword);
        QCOMPARE(text_of("BagCapacity"), label);
        QCOMPARE(_page->page_count(), pages);
        auto* bar = _page->findChild<QProgressBar*>("BagUsage");
        QCOMPARE(bar->maximum(), capacity);
        // The bar stops at its maximum: 120 records against a capacity of 100 give 100, while the
        // label keeps the true number.
        QCOMPARE(bar->value(), std::min(records, capacity));
        for (int page = 0; page < pages; ++page) {
            // Pages count from 0 in the code and from 1 in the label.
            QCOMPARE(text_of("PageNumber"), QStringLiteral("第 %1 / %2 页").arg(page + 1).arg(pages));
            QCOMPARE(_page->shown_slots(), shown.at(page));
            QCOMPARE(filled_slots(), filled.at(page));
            QCOMPARE(button("PreviousPageButton")->isEnabled(), page > 0);
            QCOMPARE(button("NextPageButton")->isEnabled(), page < pages - 1);
            // On the final round this asks for a page past the end, which the page ignores.
            _page->_change_page(1);
        }
    }

    void empty_warehouse()
    {
        open(true);
        QCOMPARE(text_of("BagCapacity"), QStringLiteral("0 / 60"));  // the fixture's capacity
        _host->set_section("warehouse_capacity", QJsonValue());
        QJsonObject snapshot = _host->game();
        // With the key gone from the snapshot, the page falls back to a capacity of 100, and the
        // checks below expect that in place of the fixture's 60.
        snapshot.remove("warehouse_capacity");
        _host->apply_game(snapshot);
        QCOMPARE(text_of("BagCapacity"), QStringLiteral("0 / 100"));
        // 100 empty cells need two pages, 60 and 40, even though there is no item at all. The
        // empty text is shown along with those cells.
        QCOMPARE(_page->page_count(), 2);
        QCOMPARE(_page->shown_slots(), 60);
        QVERIFY(!_page->controls().empty->isHidden());
        QCOMPARE(text_of("InventoryEmpty"), QStringLiteral("仓库暂无物品，可在背包物品详情中点击入库。"));
    }

    // When several causes apply, the text names the first of filter, keyword, category and plain
    // emptiness. The first row sets three of them at once and the later rows take one away at a
    // time.
    void empty_text_precedence_data()
    {
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("text");
        const QString filtered = QStringLiteral("没有符合筛选条件的物品，可调整条件或点“重置筛选”。");
        const QString searched = QStringLiteral("未找到匹配的道具，可修改关键词或清空搜索。");
        QTest::newRow("filter and keyword") << true << "不存在" << 2 << filtered;
        QTest::newRow("keyword and category") << false << "不存在" << 2 << searched;
        QTest::newRow("category") << false << "" << 2 << "当前分类暂无道具。";
        QTest::newRow("nothing narrowed") << false << "" << 0 << "背包暂无道具。";
    }

    void empty_text_precedence()
    {
        QFETCH(bool, filter);
        QFETCH(QString, keyword);
        QFETCH(int, category);
        QFETCH(QString, text);
        open(false);
        // The bag is really empty only when nothing narrows it. In the other rows it holds three
        // pieces, so the empty list comes from the narrowing under test.
        set_bag(category == 0 && keyword.isEmpty() && !filter ? QJsonArray() : gear_list(3), 100);
        _page->_category_buttons.at(category)->click();
        _page->controls().search->setText(keyword);
        if (filter) {
            choose("quality", "天品");
        }
        QCOMPARE(_page->filtered_items().size(), 0);
        QVERIFY(!_page->controls().empty->isHidden());
        QCOMPARE(text_of("InventoryEmpty"), text);
    }

    void filter_button_and_summary()
    {
        open(false);
        // Six records: five amulets that the slot filter keeps and one stack that it drops.
        set_bag(appended(gear_list(5), stack("m1", "灵草")), 100);
        QCOMPARE(_page->filter_button()->text(), QStringLiteral("筛选"));
        QCOMPARE(_page->filter_panel()->summary()->text(), QStringLiteral("未设置筛选条件，可组合多项"));
        _page->filter_button()->click();
        QVERIFY(!_page->filter_panel()->isHidden());
        QVERIFY(!button("ResetFilters")->isEnabled());  // nothing to reset, and it says so
        QVERIFY(!button("ResetFilters")->toolTip().isEmpty());
        choose("slot", "护符");
        QVERIFY(button("ResetFilters")->isEnabled());
        // None of the gear is bound, so this second condition raises the count of active filters
        // to 2 and leaves the five matches alone.
        choose("feature", "可交易");
        QCOMPARE(_page->filter_button()->text(), QStringLiteral("筛选(2)"));
        QCOMPARE(_page->filter_panel()->summary()->text(), QStringLiteral("已启用 2 项筛选 · 匹配 5 件"));
        // Without narrowing, a capacity of 100 would give two pages.
        QCOMPARE(_page->page_count(), 1);  // narrowed: only the five matches
        _page->controls().search->setText("护符");
        button("ResetFilters")->click();
        QCOMPARE(_page->filter_button()->text(), QStringLiteral("筛选"));
        QCOMPARE(_page->controls().search->text(), QStringLiteral("护符"));  // the search stays
        // Still five, now because of the search: 灵草 does not contain the keyword.
        QCOMPARE(_page->filtered_items().size(), 5);
        QVERIFY(!button("ResetFilters")->isEnabled());
    }

    void realm_row_survives_while_offered()
    {
        open(false);
        // A record without a required realm is read as realm 0 by realm_values, so here the stages
        // are 0, 3 and 13.
        set_bag({gear(1, {{"required_realm", 3}}), gear(2, {{"required_realm", 13}}), stack("m1", "灵草")}, 100);
        choose("realm", "筑基前期可穿");
        QCOMPARE(_page->filter_panel()->active_count(), 1);
        QCOMPARE(_page->filtered_items().size(), 1);
        // The stages become 5 and 13, so the chosen stage moves up a row. The check compares text
        // and not the index, since the choice has to follow the stage.
        set_bag({gear(1, {{"required_realm", 5}}), gear(2, {{"required_realm", 13}})}, 100);
        QCOMPARE(_page->filter_panel()->list("realm")->currentText(), QStringLiteral("筑基前期可穿"));
        // The stage's last record leaves the category: the list falls back and the count drops.
        _page->_category_buttons.at(3)->click();
        // Category 3 holds none of the gear, so stage 13 is no longer offered. A choice left on it
        // would keep filtering by a row the player cannot see.
        QCOMPARE(_page->filter_panel()->list("realm")->currentIndex(), 0);
        QCOMPARE(_page->filter_button()->text(), QStringLiteral("筛选"));
    }

    void turning_past_the_last_page_does_nothing()
    {
        open(false);
        // Ten records in 100 cells make two pages, so one step forward is possible and a second is
        // not.
        set_bag(gear_list(10), 100);
        QSignalSpy redraws(_page, &GameMenuPage::navigation_changed);
        _page->_change_page(1);
        QCOMPARE(redraws.count(), 1);
        _page->_change_page(1);
        _page->_change_page(5);
        // The signal is counted as well as the index, because a refused turn must not redraw the
        // page.
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(_page->page_index(), 1);
    }

    void guide_weapon_turns_to_the_weapon()
    {
        open(false);
        QJsonArray items = gear_list(80, 3);
        // Three worn records come before it in the list, so record 77 stands at position 74 among
        // those drawn. This replacement carries no equipped flag, so it is drawn too.
        items[77] = gear(77, {{"slot", "weapon"}, {"name", "青锋剑"}});  // the 75th unworn record
        set_bag(items, 100);
        _page->controls().order->setCurrentIndex(2);
        // The order is changed and put back to stored, because the position worked out above holds
        // only in that order.
        _page->controls().order->setCurrentIndex(0);
        // Category, quality and keyword are all set so that guide_weapon has to clear them. The
        // keyword alone would hide the sword, whose name does not contain it.
        _page->_category_buttons.at(1)->click();
        choose("quality", "凡品");
        _page->controls().search->setText("护符");
        _page->guide_weapon();
        QCOMPARE(_page->controls().search->text(), QString());
        QCOMPARE(_page->filter_panel()->active_count(), 0);
        QCOMPARE(_page->category(), 0);
        QCOMPARE(_page->page_index(), 1);
        // Position 74 is on page 1 (74 / 60), in slot 14 (74 - 60).
        GameMenuItemSlot* slot = _page->item_slots().at(74 - 60);
        QCOMPARE(slot->item_id(), QStringLiteral("eq-77"));
        QCOMPARE(slot->property(inventory_page::GUIDE_GROUP).toString(), QStringLiteral("weapon"));
        // The mark belongs to the weapon's slot alone; an ordinary slot must read as empty.
        QCOMPARE(_page->item_slots().at(0)->property(inventory_page::GUIDE_GROUP).toString(), QString());
    }

    void search_reads_the_box()
    {
        open(false);
        set_bag(appended(gear_list(3), stack("m1", "Lingcao")), 100);
        // Surrounding spaces and letter case must not matter to the match.
        _page->controls().search->setText("  lingCAO ");
        QCOMPARE(names(_page->filtered_items()), QStringList{"Lingcao"});
        // The handler's argument differs from the box on purpose: the box decides, so the result
        // stays the same.
        _page->_on_search_changed("护符");
        QCOMPARE(names(_page->filtered_items()), QStringList{"Lingcao"});
    }

    void unrelated_sections_do_not_redraw()
    {
        open(false);
        set_bag(gear_list(3), 100);
        // Created after set_bag, so that the redraws of the setup are not counted.
        QSignalSpy redraws(_page, &GameMenuPage::navigation_changed);
        _host->set_section("mail", QJsonArray{QJsonObject{{"id", "m"}}});
        _host->set_section("coins", 999);
        QCOMPARE(redraws.count(), 0);
        _page->deactivate();
        // Coming back without a change in between must not redraw.
        _page->activate();
        QCOMPARE(redraws.count(), 0);
        // The warehouse's capacity counts as relevant even though the page is open as the bag.
        _host->set_section("warehouse_capacity", 80);
        QCOMPARE(redraws.count(), 1);
        _page->deactivate();
        // A change that arrives while the page is inactive is held back and drawn once by the next
        // activate().
        _host->set_section("capacity", 150);
        QCOMPARE(redraws.count(), 1);
        _page->activate();
        QCOMPARE(redraws.count(), 2);
        QCOMPARE(text_of("BagCapacity"), QStringLiteral("3 / 150"));
    }

    void warehouse_intents_and_pages()
    {
        open(true);
        button("StorageButton")->click();
        _host->settle();
        button("RecycleButton")->click();
        button("ReturnToBagButton")->click();
        // The third press goes to another page and sends no intent, so there are two intents and
        // one page entry.
        QCOMPARE(_host->intents.size(), 2);
        // These actions concern the whole bag or warehouse, so the id is empty while quantity and
        // price keep their default values.
        QCOMPARE(_host->intents.at(0),
                 (QJsonObject{{"kind", "store_matching"}, {"id", ""}, {"quantity", 1}, {"price", 0}}));
        QCOMPARE(_host->intents.at(1),
                 (QJsonObject{{"kind", "withdraw_all"}, {"id", ""}, {"quantity", 1}, {"price", 0}}));
        QCOMPARE(_host->pages, QStringList{"inventory"});
        QCOMPARE(button("StorageButton")->text(), QStringLiteral("同物品入库"));
        QCOMPARE(button("RecycleButton")->text(), QStringLiteral("一键取出"));
        QCOMPARE(_page->controls().search->placeholderText(), QStringLiteral("搜索仓库物品"));
        // A second press waits for the reply.
        QVERIFY(!button("StorageButton")->isEnabled());
        // Emitted by hand in place of a server reply; it is what makes the button usable again.
        Q_EMIT _host->state->game_completed();
        QVERIFY(button("StorageButton")->isEnabled());
    }

    void bag_actions()
    {
        open(false);
        button("StorageButton")->click();
        button("EnhanceButton")->click();
        QCOMPARE(_host->pages, (QStringList{"warehouse", "enhancement"}));
        // In the bag, storage and enhance only move to another page. The same StorageButton sends
        // an intent when the page is the warehouse.
        QVERIFY(_host->intents.isEmpty());
        button("BatchSalvageButton")->click();
        _host->settle();
        QCOMPARE(_host->titles, QStringList{"批量分解"});
        auto* panel = qobject_cast<salvage_panel*>(_host->content());
        QVERIFY(panel != nullptr);
        // The panel must work on the page's own state and catalog, not on copies, so the pointers
        // themselves are compared.
        QCOMPARE(panel->state, _host->state);
        QCOMPARE(panel->catalog, _page->shared_catalog());
        // Order of the action row: sort, storage, 强化, 分解 and the hidden recycle button.
        const auto* row = _page->controls().actions->layout();
        QCOMPARE(row->indexOf(button("EnhanceButton")), 2);
        QCOMPARE(row->indexOf(button("BatchSalvageButton")), 3);
        // A hidden widget keeps its place in the layout, which is why this button still has index
        // 4.
        QCOMPARE(row->indexOf(button("RecycleButton")), 4);
    }

    void a_press_opens_the_card_data()
    {
        QTest::addColumn<bool>("warehouse");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("bag gear") << false << 0 << "装备详情";
        QTest::newRow("bag stack") << false << 1 << "物品详情";
        QTest::newRow("warehouse gear") << true << 0 << "装备详情";
    }

    void a_press_opens_the_card()
    {
        QFETCH(bool, warehouse);
        QFETCH(int, index);
        QFETCH(QString, title);
        open(warehouse);
        const QJsonArray items{gear(1, {{"recommended", true}}), stack("m1", "灵草")};
        if (warehouse) {
            _host->set_section("warehouse", items);
        } else {
            set_bag(items, 100);
        }
        // The recommended piece shows its upgrade hint in the bag, but the warehouse hides it.
        QCOMPARE(_page->item_slots().at(0)->upgrade_hint()->isHidden(), warehouse);
        _page->item_slots().at(2)->click();  // an empty cell opens nothing
        _page->item_slots().at(index)->click();
        _host->settle();
        // Exactly one title also proves that the press on the empty slot opened nothing.
        QCOMPARE(_host->titles, QStringList{title});
        auto* card = qobject_cast<item_detail_view*>(_host->content());
        QVERIFY(card != nullptr);
        QCOMPARE(card->in_warehouse, warehouse);
        QCOMPARE(card->item, items.at(index).toObject());
    }

    void grid_fits_the_width()
    {
        open(false);
        _host->settle();
        const int gap = inventory_page_layout::GRID_GAP;
        const int width = _page->controls().scroll->width() - 2 * inventory_page_layout::PADDING;
        // Six columns have five gaps between them. The division rounds down: with 647 usable
        // pixels and a gap of 8, for example, (647 - 40) / 6 gives 101, so the row never gets
        // wider than the space.
        const int side = (width - 5 * gap) / 6;
        QCOMPARE(_page->slot_side(), side);
        QCOMPARE(_page->item_slots().at(0)->size(), QSize(side, side));
        _host->window.resize(QSize(600, 1000));
        _host->settle();
        // Only a smaller side is required here, as the exact formula was checked above.
        QVERIFY(_page->slot_side() < side);
    }

    void pictures()
    {
        open(false);
        QJsonArray items = gear_list(24, 4);
        for (int index = 0; index < items.size(); index += 3) {
            // Every third piece gets rank 1 + index % 5, so indexes 3, 9, 12 and 18 reach rank 3
            // or more. Index 3 is among the four worn pieces and is not drawn, which leaves three.
            items[index] = merged(items[index].toObject(), {{"rank", 1 + index % 5}, {"recommended", index % 2 == 0}});
        }
        items.append(stack("m1", "灵草", {{"count", 25}}));
        set_bag(items, 100);
        _page->filter_button()->click();
        choose("quality", "玄品及以上");
        _host->settle();
        // The call returns a list of complaints about the saved picture, and it has to be empty.
        QCOMPARE(_host->window.save_checked_png("inventory_bag_filters.png"), QStringList());
        // The three 玄品 and better pieces show, each drawing its picture on its slot.
        QCOMPARE(filled_slots(3), 3);

        open(true);
        _host->set_section("warehouse", appended(gear_list(9), stack("m2", "玄铁", {{"count", 40}})));
        _host->settle();
        QCOMPARE(_host->window.save_checked_png("inventory_warehouse.png"), QStringList());
        // Nine pieces and one stack; a minimum rank of 1 lets them all through, so the ink check
        // is what matters here.
        QCOMPARE(filled_slots(1), 10);
    }

private:
    // The shown slots holding an item, each of at least `rank` and drawn with light ink.
    int filled_slots(int rank) const
    {
        int filled = 0;
        for (GameMenuItemSlot* slot : _page->item_slots()) {
            if (slot->isHidden() || slot->item_id().isEmpty()) continue;
            ++filled;
            // grab() renders the slot as it would appear, so a slot that has an id but draws
            // almost nothing is caught.
            const double ink = render_check::light_share(slot->grab().toImage(), 150);
            if (slot->rank() < rank || ink < 0.03) {
                qWarning() << slot->item_id() << "rank" << slot->rank() << "ink" << ink;
                // No count can be -1, so the caller's comparison fails, and the warning above
                // tells which slot was at fault.
                return -1;
            }
        }
        return filled;
    }
};

QTEST_MAIN(InventoryPageTest)
#include "inventory_page_test.moc"
