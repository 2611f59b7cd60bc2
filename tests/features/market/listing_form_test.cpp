/*
 * Drives the form that puts bag items up for sale, by building a live catalog from hand-made JSON,
 * showing the form in a test window and reading its named child widgets and signals. Small
 * builders make the bag items and listings, and a fixture turns them into a catalog and a game
 * snapshot before the window shows. Tests then act through widgets or form calls and compare
 * texts, cells and emitted arguments. Enhanced equipment takes a longer route: the form emits a
 * confirmation widget, which the test owns and clicks before a listing request goes out.
 */
#include "features/market/listing_form.h"
#include "data/game_menu_catalog.h"
#include "features/market/listing_reset_confirm.h"
#include "support/page_harness.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/text/game_outlined_label.h"

#include <QComboBox>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace {

QJsonObject stack(const QString& id, qint64 count, const QJsonObject& extra = {})
{
    QJsonObject item{{"id", id}, {"name", QStringLiteral("物品") + id}, {"kind", "material"}, {"count", count}};
    // Inserting replaces a key that is already there, so extra can override a default as well as
    // add a field: {"count", 0} turns a stack of 1 into an empty one.
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        item.insert(field.key(), field.value());
    }
    return item;
}

// The refund map travels inside the item as listing_refund, next to the upgrade level that makes
// the form ask before listing.
QJsonObject sword(const QString& id, int upgrade, const QJsonObject& refund = {})
{
    return stack(id, 1, {{"kind", "equipment"}, {"slot", "weapon"}, {"upgrade", upgrade}, {"listing_refund", refund}});
}

// The listing's own count is separate from the count inside its item: on_sale(stack("jade", 1), 4)
// means four on sale, whatever the item says.
QJsonObject on_sale(const QJsonObject& item, qint64 count, const QString& status = QStringLiteral("出售中"))
{
    return {{"id", "listing-" + item.value("id").toString()},
            {"item", item},
            {"count", count},
            {"price", 10},
            {"status", status},
            {"own", true}};
}

// A form over a live catalog holding these bag items and listings, shown in a phone window.
struct Form {
    PageHarness window;
    listing_form* form = nullptr;
    std::shared_ptr<GameMenuCatalog> catalog;

    explicit Form(const QJsonArray& items, const QJsonArray& listings = {}, const QJsonObject& rules = {})
    {
        // Bag items go in through the catalog copy while listings go in through the game snapshot,
        // so a test can put an item on sale that the bag does not hold.
        catalog = std::make_shared<GameMenuCatalog>(
            GameMenuCatalog::shared().live_copy({{"items", items}, {"capacity", 100}}, {}));
        QJsonObject game{{"listings", listings}};
        // The key is left out, not inserted empty, when no rules are given, so the fee tests run
        // on a snapshot without market_rules.
        if (!rules.isEmpty()) {
            game.insert("market_rules", rules);
        }
        catalog->game = GameSnapshot::from_json(game);
        form = window.set_page(new listing_form);
        // The catalog is in place before the window shows, and the frames stepped afterwards let
        // layout finish before a test reads sizes or visibility.
        form->catalog = catalog;
        window.show();
        window.step_frames(3);
    }

    template <typename T>
    T* find(const char* name) const
    {
        return form->findChild<T*>(name);
    }
    QString text(const char* name) const { return find<QLabel>(name)->text(); }
    QPushButton* submit() const { return find<QPushButton>("ListingSubmit"); }
    void choose_filter(int index) { find<QComboBox>("ListingChoice")->setCurrentIndex(index); }
    // Searches only the cells on show, so null means the current filter, search or page leaves the
    // item out. Tests use that null as proof that an item is hidden.
    GameMenuItemSlot* slot_of(const QString& id) const
    {
        for (GameMenuItemSlot* slot : form->cells()) {
            if (slot->item_id() == id) {
                return slot;
            }
        }
        return nullptr;
    }
};

// Ids run from "0" to count - 1 and never repeat, so no two stacks merge and the number of entries
// equals count.
QJsonArray many(int count)
{
    QJsonArray items;
    for (int index = 0; index < count; ++index) {
        items.append(stack(QString::number(index), 1));
    }
    return items;
}

}  // namespace

// Qt Test runs the private slots as tests and calls name_data() before name(). A data slot
// therefore has to keep the exact name of its test plus the suffix.
class ListingFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stacks_of_one_id_merge_and_items_only_on_sale_follow()
    {
        // The two herb stacks add up to 2 + 3 = 5 in the first stack's place, and jade, known only
        // from a listing, comes last with a bag count of 0. That makes three entries from three
        // stacks and two listings.
        Form f({stack("herb", 2), stack("iron", 5), stack("herb", 3)},
               {on_sale(stack("iron", 3), 3), on_sale(stack("jade", 1), 4)});
        QCOMPARE(f.form->entries().size(), 3);
        QCOMPARE(f.form->entries()[0].value("count").toInteger(), 5);
        QCOMPARE(f.form->entries()[2].value("id").toString(), QString("jade"));
        QCOMPARE(f.form->entries()[2].value("count").toInteger(), 0);
        // Jade has nothing left in the bag to list, so the full filter is chosen before its slot
        // is looked up; slot_of() would return null for a filtered item and the next lines would
        // dereference it.
        f.choose_filter(listing_form::ALL);
        QCOMPARE(f.slot_of("iron")->mark()->text(), QString("在售3"));
        QCOMPARE(f.slot_of("jade")->mark()->text(), QString("已上架"));
        f.form->choose("iron");
        QCOMPARE(f.text("ListingStatus"), QString("背包持有 5 · 正在出售 3"));
        QCOMPARE(f.text("ListingSummary"), QString("背包选物 · 正在出售 2 种物品"));
        f.form->choose("jade");
        QCOMPARE(f.text("ListingStatus"), QString("背包持有 0 · 正在出售 4\n背包中已无此物品"));
        QCOMPARE(f.submit()->text(), QString("已上架"));
        QVERIFY(!f.submit()->isEnabled());
    }

    // With an empty bag there is nothing to list, so the form has to select the item on sale and
    // move the filter by itself. No choose() call comes before the checks.
    void an_item_only_on_sale_switches_the_choice_list_to_on_sale()
    {
        Form f({}, {on_sale(stack("jade", 1), 4)});
        QCOMPARE(f.form->selected(), QString("jade"));
        QCOMPARE(f.find<QComboBox>("ListingChoice")->currentIndex(), int(listing_form::ON_SALE));
    }

    // Rows with two obstacles fix the precedence: equipped is reported before bound, bound before
    // locked, and an empty stack before locked. Reordering the form's checks would change the
    // message in those rows.
    void unlistable_items_give_the_first_reason_in_order_data()
    {
        QTest::addColumn<QJsonObject>("flags");
        QTest::addColumn<QString>("reason");
        QTest::newRow("equipped wins over bound")
            << QJsonObject{{"equipped", true}, {"bound", true}} << "已穿戴装备需先卸下";
        QTest::newRow("bound") << QJsonObject{{"bound", true}, {"locked", true}} << "绑定物品不可上架";
        QTest::newRow("locked") << QJsonObject{{"locked", true}} << "已锁定物品不可上架，请先在道具详情解锁";
        QTest::newRow("pending reforge") << QJsonObject{{"reforge",
                                                         QJsonObject{{"pending", QJsonObject{{"attack", 3}}}}}}
                                         << "待确认洗练的装备不可上架，请先确认或放弃洗练结果";
        QTest::newRow("empty stack") << QJsonObject{{"count", 0}, {"locked", true}} << "背包中已无此物品";
    }

    void unlistable_items_give_the_first_reason_in_order()
    {
        QFETCH(QJsonObject, flags);
        QFETCH(QString, reason);
        // The listable "ok" stack serves as the control: its slot must stay undimmed while the
        // slot of "odd" carries a graphics effect.
        Form f({stack("ok", 1), stack("odd", 1, flags)});
        QVERIFY(!f.slot_of("odd"));  // 可上架 hides it
        f.choose_filter(listing_form::ALL);
        GameMenuItemSlot* odd = f.slot_of("odd");
        QVERIFY(odd);
        QCOMPARE(odd->mark()->text(), QString("不可上架"));
        QVERIFY(odd->graphicsEffect());
        QVERIFY(!f.slot_of("ok")->graphicsEffect());
        f.form->choose("odd");
        // The reason is the last line of the status, after the held and on-sale counts, so only
        // the ending is compared.
        QVERIFY(f.text("ListingStatus").endsWith("\n" + reason));
        QVERIFY(!f.submit()->isEnabled());
        QVERIFY(!f.find<QSpinBox>("ListingPrice")->isEnabled());
        QCOMPARE(f.text("ListingProceeds"), QString("—"));
        QCOMPARE(f.text("ListingFee"), QString("成交后自动扣费并到账"));
    }

    // The two rows sit on either side of the page limit. With 61 items the first page still shows
    // 60 cells and one item moves to the second.
    void the_grid_pages_sixty_items_at_a_time_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("paged");
        QTest::newRow("60 fit one page") << 60 << false;
        QTest::newRow("61 make two") << 61 << true;
    }

    void the_grid_pages_sixty_items_at_a_time()
    {
        QFETCH(int, count);
        QFETCH(bool, paged);
        Form f(many(count));
        QCOMPARE(f.find<QWidget>("ListingPaging")->isVisible(), paged);
        QCOMPARE(f.form->cells().size(), 60);
        if (paged) {
            QCOMPARE(f.text("ListingPageCaption"), QString("1 / 2"));
            // Turning by 5 from page 0 is held at the last page. page() counts from 0, so 1 is the
            // second page, while the caption counts from 1.
            f.form->_turn_page(5);
            QCOMPARE(f.form->page(), 1);
            // The last page holds one item, padded with empty cells.
            QCOMPARE(f.form->cells().size(), listing_form::PADDED_CELLS);
            // stack() puts this text in front of each name, so all 61 items still match and two
            // pages remain. The return to page 0 therefore comes from the changed search, not from
            // a shorter list.
            f.find<QLineEdit>("ListingSearch")->setText("物品");
            QCOMPARE(f.form->page(), 0);
        }
    }

    void searches_show_exactly_the_matches()
    {
        Form f({stack("a", 1, {{"name", "Spirit Herb"}}), stack("b", 1, {{"name", "Iron"}})});
        // Without a search the two items are padded with empty cells; once a search is typed the
        // grid holds the matches alone, down to no cells at all.
        QCOMPARE(f.form->cells().size(), listing_form::PADDED_CELLS);
        // Surrounding blanks and letter case must not matter: "  herb " finds "Spirit Herb".
        f.find<QLineEdit>("ListingSearch")->setText("  herb ");
        QCOMPARE(f.form->cells().size(), 1);
        f.find<QLineEdit>("ListingSearch")->setText("nothing");
        QVERIFY(f.form->cells().isEmpty());
        QCOMPARE(f.text("ListingEmpty"), QString("暂无可上架物品，可切换全部物品查看"));
        f.choose_filter(listing_form::ALL);
        QCOMPARE(f.text("ListingEmpty"), QString("没有匹配的物品"));
        QVERIFY(f.find<QLabel>("ListingEmpty")->isVisible());
    }

    // The fee is five percent of the unit price, rounded up per piece and then multiplied. For 3
    // pieces at 101, 5.05 becomes 6 and 3 × 6 = 18, leaving 303 - 18 = 285; rounding the total of
    // 303 once would give 16. At a price of 2 the fee is 1.
    void proceeds_follow_the_fee_rules_data()
    {
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("proceeds");
        QTest::addColumn<QString>("fee");
        QTest::newRow("minimum fee") << 2 << 1 << "1 灵石"
                                     << "成交总额 2 · 手续费 1 灵石";
        QTest::newRow("five percent") << 100 << 1 << "95 灵石"
                                      << "成交总额 100 · 手续费 5 灵石";
        QTest::newRow("rounded up") << 101 << 1 << "95 灵石"
                                    << "成交总额 101 · 手续费 6 灵石";
        QTest::newRow("three pieces") << 101 << 3 << "285 灵石"
                                      << "成交总额 303 · 手续费 18 灵石";
    }

    void proceeds_follow_the_fee_rules()
    {
        QFETCH(int, price);
        QFETCH(int, quantity);
        QFETCH(QString, proceeds);
        QFETCH(QString, fee);
        Form f({stack("herb", 10)});
        f.find<QSpinBox>("ListingQuantity")->setValue(quantity);
        f.find<QSpinBox>("ListingPrice")->setValue(price);
        QCOMPARE(f.text("ListingProceeds"), proceeds);
        QCOMPARE(f.text("ListingFee"), fee);
        // At a price of 1 the rounded-up fee would also be 1 and leave nothing, so 2 is the lowest
        // price that pays out.
        QCOMPARE(f.find<QSpinBox>("ListingPrice")->minimum(), 2);
        QSignalSpy listed(f.form, &listing_form::listing_requested);
        f.form->_confirm();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0], (QVariantList{"herb", qint64(quantity), qint64(price)}));
    }

    // The upper limit is the smaller of the bag count and 999: 50 becomes 5 for the small stack
    // and 5000 becomes 999 for the large one. Choosing another item also puts the quantity back to
    // 1.
    void the_quantity_is_held_at_the_bag_count_and_999()
    {
        Form f({stack("few", 5), stack("lots", 5000)});
        auto* quantity = f.find<QSpinBox>("ListingQuantity");
        f.form->choose("few");
        quantity->setValue(50);
        QCOMPARE(quantity->value(), 5);
        f.form->choose("lots");
        QCOMPARE(quantity->value(), 1);
        quantity->setValue(5000);
        QCOMPARE(quantity->value(), 999);
    }

    void refund_texts_data()
    {
        QTest::addColumn<QJsonValue>("refund");
        QTest::addColumn<QString>("text");
        QTest::newRow("named in order") << QJsonValue(QJsonObject{{"heaven_stone", 1}, {"dust", 3}})
                                        << "灵砂×3、天元石×1";
        QTest::newRow("missing") << QJsonValue() << "无";
        QTest::newRow("not a map") << QJsonValue(5) << "无";
        QTest::newRow("only zeros") << QJsonValue(QJsonObject{{"dust", 0}}) << "无";
        // Known materials come first under their display names, then unknown ids in text order,
        // and zero counts drop out. QJsonObject keeps its keys sorted, so xuan_crystal would come
        // after amber if the text simply followed the map.
        QTest::newRow("unknown ids follow by text")
            << QJsonValue(QJsonObject{{"zinc", 2}, {"amber", 1}, {"xuan_crystal", 4}, {"earth_marrow", 0}})
            << "玄晶×4、amber×1、zinc×2";
    }

    void refund_texts()
    {
        QFETCH(QJsonValue, refund);
        QFETCH(QString, text);
        QCOMPARE(listing_reset_confirm::refund_text(refund), text);
    }

    void enhanced_equipment_is_listed_only_after_the_confirmation()
    {
        Form f({sword("blade", 3, {{"dust", 3}, {"heaven_stone", 1}})});
        QVERIFY(f.text("ListingResetWarning").endsWith("并返还60%强化材料：灵砂×3、天元石×1"));
        QCOMPARE(f.submit()->text(), QString("重置并上架"));
        f.find<QSpinBox>("ListingPrice")->setValue(500);
        QSignalSpy asked(f.form, &listing_form::content_requested);
        QSignalSpy reset(f.form, &listing_form::reset_listing_requested);
        QSignalSpy listed(f.form, &listing_form::listing_requested);
        f.form->_confirm();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toString(), QString("确认上架强化装备"));
        // The form hands the widget out through its signal and no page host takes it here, so the
        // test owns it. Declared after f, it is destroyed before the form.
        std::unique_ptr<listing_reset_confirm> confirm(
            qobject_cast<listing_reset_confirm*>(asked[0][1].value<QWidget*>()));
        QCOMPARE(confirm->price, 500);
        confirm->show();
        QSignalSpy closed(confirm.get(), &listing_reset_confirm::dialog_close_requested);
        confirm->confirm_button()->click();
        // The first click disables the button, and click() does nothing on a disabled button, so a
        // double click sends one request and closes once.
        confirm->confirm_button()->click();
        QVERIFY(!confirm->confirm_button()->isEnabled());
        QCOMPARE(reset.size(), 1);
        // The reset request carries only the id and price, unlike listing_requested, which has a
        // quantity between them.
        QCOMPARE(reset[0], (QVariantList{"blade", qint64(500)}));
        QCOMPARE(closed.size(), 1);
        QVERIFY(listed.isEmpty());
    }

    void an_item_changed_under_the_confirmation_sends_nothing()
    {
        Form f({sword("blade", 3)});
        QSignalSpy asked(f.form, &listing_form::content_requested);
        f.form->_confirm();
        std::unique_ptr<listing_reset_confirm> confirm(
            qobject_cast<listing_reset_confirm*>(asked[0][1].value<QWidget*>()));
        // The item becomes locked while the confirmation is already open. The confirm click must
        // be judged against the refreshed catalog, not against the item as it was when the dialog
        // was made.
        QJsonObject locked = sword("blade", 3);
        locked.insert("locked", true);
        f.catalog->set_player_snapshot({{"items", QJsonArray{locked}}}, {});
        f.form->refresh();
        QSignalSpy reset(f.form, &listing_form::reset_listing_requested);
        confirm->show();
        confirm->confirm_button()->click();
        QVERIFY(reset.isEmpty());
    }

    // The grid fills the scroll area's width less its bar, and the bar only counts while it
    // shows: hidden as the touch layer hides it, hidden for a short list, shown for a long one.
    void the_grid_fits_the_room_beside_a_shown_bar_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("bar_off");
        QTest::addColumn<bool>("bar_shown");
        QTest::newRow("bar switched off") << 60 << true << false;
        QTest::newRow("short list") << 3 << false << false;
        QTest::newRow("long list") << 60 << false << true;
    }

    void the_grid_fits_the_room_beside_a_shown_bar()
    {
        QFETCH(int, items);
        QFETCH(bool, bar_off);
        QFETCH(bool, bar_shown);
        Form f(many(items));
        auto* scroll = f.find<QScrollArea>("ListingScroll");
        if (bar_off) {
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        f.window.step_frames(3);
        QCOMPARE(scroll->verticalScrollBar()->isVisibleTo(scroll), bar_shown);
        const int room = bar_shown ? scroll->width() - scroll->verticalScrollBar()->width() : scroll->width();
        QCOMPARE(scroll->viewport()->width(), room);
        // A column takes at least 104 pixels plus a gap of 8, and the last one needs no gap, hence
        // the added 8. A room of 360 gives 368 / 112 = 3 columns, each (360 - 16) / 3 = 114 wide.
        const int columns = std::clamp((room + 8) / 112, 1, 5);
        const int side = (room - 8 * (columns - 1)) / columns;
        QCOMPARE(f.form->cells().first()->width(), side);
        // The last cell of the first row shares the first cell's y and the next one lies lower,
        // which proves the column count. In the short list, cells past the third are padding.
        QCOMPARE(f.form->cells().at(columns - 1)->y(), f.form->cells().first()->y());
        QVERIFY(f.form->cells().at(columns)->y() > f.form->cells().first()->y());
    }

    void the_form_renders_inside_the_window()
    {
        Form f({sword("blade", 3, {{"dust", 3}}), stack("herb", 12), stack("iron", 5)}, {on_sale(stack("iron", 3), 3)});
        f.form->choose("blade");
        f.window.step_frames(3);
        QCOMPARE(f.window.save_checked_png("listing_form.png"), QStringList());
        // Both rectangles must be in the form's coordinates, so the button's origin is mapped
        // first; contains() then fails if any edge of it sticks out.
        const QRect submit(f.submit()->mapTo(f.form, QPoint(0, 0)), f.submit()->size());
        QVERIFY(f.form->rect().contains(submit));
    }
};

QTEST_MAIN(ListingFormTest)
#include "listing_form_test.moc"
