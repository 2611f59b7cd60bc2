/*
 * Opens the item detail card in a live dialog and checks what it shows for worn gear, unworn gear
 * and other items, and how it follows the player's state. Most tests build an ItemCardHarness,
 * open a card on a fixture record, then read labels, buttons and intents back from the widgets.
 * Tests that expect an open card to follow a changed record call settle before they look. A few
 * tests call the layout and text helpers directly with small records.
 */
#include "features/inventory/item_detail_view.h"
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "features/inventory/item_card_sheet.h"
#include "support/item_card_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// Skips labels that are hidden themselves. isHidden() does not look at the ancestors, so a label
// inside a hidden parent is still listed. The order is that of the child widgets, which the row
// checks depend on when they join caption and value with "=".
QStringList texts_of(const QWidget* root)
{
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isHidden()) {
            out.append(label->text());
        }
    }
    return out;
}

// Returns null when no such label exists; the tests use that to prove that a mark is absent.
QLabel* named_label(const QWidget* root, const QString& name)
{
    return root->findChild<QLabel*>(name);
}

// A candidate with the affixes, effect, set and score the fixture lacks.
QJsonObject rich_candidate()
{
    QJsonObject item = ItemCardHarness::fixture_item("eq-weapon-2");
    item.insert("score", 96.5);
    item.insert("profession", "sword");
    item.insert("named", true);
    item.insert("upgrade", 10);
    item.insert("locked", true);
    // The affixes are listed from the lowest score to the highest (4, 9.5, 12), the reverse of the
    // order the card shows, so a card that skipped sorting would fail. They also cover a labelled
    // grade, a plain grade and a "greater" affix.
    item.insert(
        "affixes",
        QJsonArray{
            QJsonObject{{"stat", "crit_rate"}, {"value", 2}, {"label", "锋锐"}, {"grade", 1}, {"score", 4}},
            QJsonObject{{"stat", "health"}, {"value", 40}, {"grade", 3}, {"score", 9.5}},
            QJsonObject{{"stat", "attack"}, {"op", "increased"}, {"value", 3}, {"greater", true}, {"score", 12}}});
    item.insert("effect_view",
                QJsonObject{{"name", "青锋回响"}, {"profession", "sword"}, {"description", "暴击后剑气回旋。"}});
    // One piece is worn and the tier needs two, so the tier is inactive but its text still has to
    // appear.
    item.insert(
        "set_view",
        QJsonObject{{"name", "青锋"},
                    {"equipped", 1},
                    {"tiers", QJsonArray{QJsonObject{{"pieces", 2}, {"text", "攻击 +5%"}, {"active", false}}}}});
    item.insert("source", "野外首领");
    return item;
}

}  // namespace

class ItemDetailViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With nothing worn in the slot there is no piece to compare with: one sheet, the narrow width
    // of 550, and no list of changes.
    void unworn_gear_with_an_empty_slot_stands_alone()
    {
        ItemCardHarness harness;
        QJsonObject game = harness.game();
        // QJsonObject is a value type, so this is a copy. The edited section has to be inserted
        // back into the game, or the weapon would stay worn.
        QJsonObject equipment = game.value("equipment").toObject();
        equipment.remove("weapon");
        game.insert("equipment", equipment);
        harness.apply_game(game);
        item_detail_view* card = harness.open_owned(ItemCardHarness::fixture_item("eq-weapon-2"));
        QVERIFY(card->started());
        QCOMPARE(card->sheets().size(), 1);
        QCOMPARE(card->dialog_preferred_width(), std::optional<int>(550));
        QVERIFY(card->comparison.isEmpty());
        QVERIFY(!texts_of(card).contains(QStringLiteral("替换变化")));
        QVERIFY(named_label(card, "WornMark") == nullptr);
    }

    // The worn piece of the same slot is found by the card itself and stands first, with the
    // candidate last. Two sheets widen the dialog from 550 to 920.
    void unworn_gear_stands_beside_the_worn_piece()
    {
        ItemCardHarness harness;
        // Built by hand because detail_rows has to be set before the card is opened. Those extra
        // rows describe the candidate only and must not show on the worn sheet.
        auto* card = new item_detail_view;
        card->item = ItemCardHarness::fixture_item("eq-weapon-2");
        card->state = harness.state;
        card->catalog = harness.menu->shared_catalog();
        card->detail_rows = QJsonArray{QJsonObject{{"label", "售价"}, {"value", "120 银两"}}};
        harness.open(card);
        QCOMPARE(card->sheets().size(), 2);
        QCOMPARE(card->dialog_preferred_width(), std::optional<int>(920));
        QCOMPARE(json::text(card->comparison, "id"), QStringLiteral("eq-weapon-1"));
        item_card_sheet* worn = card->sheets().first();
        item_card_sheet* candidate = card->sheets().last();
        QVERIFY(named_label(worn, "WornMark") != nullptr);
        QVERIFY(!texts_of(worn).contains(QStringLiteral("售价")));
        QVERIFY(texts_of(worn).contains(QStringLiteral("已穿戴")));
        QVERIFY(named_label(candidate, "WornMark") == nullptr);
        QVERIFY(texts_of(candidate).contains(QStringLiteral("售价")));
        QVERIFY(texts_of(candidate).contains(QStringLiteral("未穿戴")));
        // Only what differs: attack 12 -> 16 and the new health affix; crit rate is equal.
        QStringList changes;
        for (const QWidget* row : candidate->findChildren<QWidget*>("ChangeRow")) {
            changes.append(texts_of(row).join('='));
        }
        QCOMPARE(changes, (QStringList{"生命=+40", "物攻=+4"}));
        // The list of changes belongs to the candidate alone.
        QVERIFY(worn->findChildren<QWidget*>("ChangeRow").isEmpty());
    }

    void the_worn_piece_itself_is_one_card()
    {
        ItemCardHarness harness;
        QJsonObject record = ItemCardHarness::fixture_item("eq-weapon-1");
        // The flag is taken off the record passed in, so the card has to learn from the player's
        // state that this piece is worn. Without that it would be compared with itself and lack
        // the take-off button.
        record.remove("equipped");
        item_detail_view* card = harness.open_owned(record);
        QCOMPARE(card->sheets().size(), 1);
        QVERIFY(card->comparison.isEmpty());
        QVERIFY(json::boolean(card->item, "equipped"));
        QVERIFY(named_label(card, "WornMark") != nullptr);
        QVERIFY(texts_of(card).contains(QStringLiteral("已穿戴")));
        QCOMPARE(harness.captions(), (QStringList{"展示", "锁定", "卸下", "入库", "强化", "分解"}));
    }

    // The bracket shows the score minus the worn score: 50.5 against 50 gives +0.5, and 38 against
    // 50 gives a loss of 12. A difference of 0.04 rounds away, so the bracket is left out and the
    // neutral colour is kept. A "gain" field replaces the subtraction, but it counts only when
    // there is a worn piece.
    void score_brackets_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QJsonObject>("worn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QJsonObject worn{{"score", 50}};
        QTest::newRow("tiny change") << QJsonObject{{"score", 50.04}} << worn << "评分 50" << QColor(0xceb889);
        QTest::newRow("gain") << QJsonObject{{"score", 50.5}} << worn << "评分 50.5（+0.5）" << QColor(0x8fd6a8);
        QTest::newRow("loss") << QJsonObject{{"score", 38}} << worn << "评分 38（\u221212）" << QColor(0xe79a8f);
        QTest::newRow("gain field wins") << QJsonObject{{"score", 38}, {"gain", 3}} << worn << "评分 38（+3）"
                                         << QColor(0x8fd6a8);
        // A worn record without a score must not be read as 0, which would show a false gain of
        // 38.
        QTest::newRow("worn without score")
            << QJsonObject{{"score", 38}} << QJsonObject{{"id", "x"}} << "评分 38" << QColor(0xceb889);
        QTest::newRow("no comparison") << QJsonObject{{"score", 38}, {"gain", 3}} << QJsonObject{} << "评分 38"
                                       << QColor(0xceb889);
    }

    void score_brackets()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QJsonObject, worn);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const auto [shown, shown_colour] = item_card_sheet::score_line(record, worn);
        QCOMPARE(shown, text);
        QCOMPARE(shown_colour, colour);
    }

    // The bonus grows in steps and not with each level: 5% at +9, 10% at +10 and 15% at +15, still
    // 15% at +20. At +4 there is no line, nor is there one at +12 when the record has no affixes
    // to strengthen.
    void affix_bonus_data()
    {
        QTest::addColumn<int>("upgrade");
        QTest::addColumn<bool>("affixes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("4") << 4 << true << "";
        QTest::newRow("9") << 9 << true << "强化+9：全部词条效果 +5%";
        QTest::newRow("10") << 10 << true << "强化+10：全部词条效果 +10%";
        QTest::newRow("15") << 15 << true << "强化+15：全部词条效果 +15%";
        QTest::newRow("20") << 20 << true << "强化+20：全部词条效果 +15%";
        QTest::newRow("no affixes") << 12 << false << "";
    }

    void affix_bonus()
    {
        QFETCH(int, upgrade);
        QFETCH(bool, affixes);
        QFETCH(QString, expected);
        QJsonObject record{{"kind", "equipment"}, {"upgrade", upgrade}};
        if (affixes) {
            // One affix is enough to make the line appear; its stat and value do not show in the
            // text.
            record.insert("affixes", QJsonArray{QJsonObject{{"stat", "attack"}, {"value", 1}}});
        }
        QCOMPARE(item_card_sheet::affix_bonus_text(record), expected);
    }

    void gear_sections_in_order()
    {
        ItemCardHarness harness;
        // The state gets the same record that is opened, so following the state does not take away
        // the fields added to the fixture.
        harness.put_item(rich_candidate());
        item_detail_view* card = harness.open_owned(rich_candidate());
        item_card_sheet* sheet = card->sheets().last();
        const QStringList texts = texts_of(sheet);
        // These texts are checked for presence only; the exact order is checked for the affix rows
        // below. The failure message lists all the texts found, since a bare "false" would not
        // tell which section is missing.
        for (const QString& expected :
             {QStringLiteral("上品青锋剑 +10"), QStringLiteral("装备 · 武器 · 剑修专用 · 首领具名"),
              QStringLiteral("基础属性"), QStringLiteral("词条 · 按本职业价值排序"),
              QStringLiteral("强化+10：全部词条效果 +10%"), QStringLiteral("特效 · 青锋回响（剑修）"),
              QStringLiteral("套装 · 青锋（已穿戴 1 件）"), QStringLiteral("2件：攻击 +5%"), QStringLiteral("获取途径"),
              QStringLiteral("野外首领"), QStringLiteral("锁定状态"), QStringLiteral("已锁定（不可出售、分解）"),
              QStringLiteral("练气三层")}) {
            QVERIFY2(texts.contains(expected), qPrintable(expected + " in " + texts.join('|')));
        }
        QStringList affixes;
        for (const QWidget* row : sheet->findChildren<QWidget*>("AffixRow")) {
            affixes.append(texts_of(row).join('='));
        }
        // Highest score first: 12, 9.5, 4. Percentages keep their decimal ("+3.0%"), while the
        // flat health value prints as "+40".
        QCOMPARE(affixes, (QStringList{"极 物攻加成=+3.0%", "T3 生命=+40", "T1 锋锐·暴击率=+2.0%"}));
        const QWidget* first = sheet->findChildren<QWidget*>("AffixRow").first();
        // Qt tooltips detect rich text on their own, so the plain text is converted first; markup
        // in a label sent by the server is then escaped and not rendered.
        QCOMPARE(first->toolTip(), Qt::convertFromPlainText(QStringLiteral("极 物攻加成 · 本职业评分 +12")));
    }

    // The server may name an affix by a stat the client has no caption for: the card shows the
    // affix's own label, never the raw id after it.
    void an_affix_on_an_unnamed_stat_shows_its_label()
    {
        ItemCardHarness harness;
        QJsonObject record = rich_candidate();
        record.insert("affixes",
                      QJsonArray{QJsonObject{{"stat", "hit"}, {"value", 5}, {"label", "命中"}, {"grade", 1}}});
        harness.put_item(record);
        harness.open_owned(record);
        harness.settle(4);
        QVERIFY(harness.save("item_card_unnamed_stat.png"));
        QStringList affixes;
        for (const QWidget* row : harness.card()->findChildren<QWidget*>("AffixRow")) {
            affixes.append(texts_of(row).join('='));
        }
        QVERIFY2(affixes.contains(QStringLiteral("T1 命中=+5")), qPrintable(affixes.join('|')));
        // Scans the labels of the whole card and not just the affix rows, because the same stat is
        // also listed among the changes against the worn weapon.
        for (const QString& text : texts_of(harness.card())) {
            QVERIFY2(!text.contains("hit"), qPrintable(text));
        }
    }

    // Items that are not gear show the number held in the band where gear shows whether it is
    // worn, and have no footer.
    void non_gear_records_show_their_count()
    {
        ItemCardHarness harness;
        item_detail_view* card = harness.open_owned(ItemCardHarness::fixture_item("pill-hp-1"));
        QCOMPARE(card->sheets().size(), 1);
        QCOMPARE(named_label(card, "BandCaption")->text(), QStringLiteral("持有 12"));
        QCOMPARE(named_label(card, "SlotLine")->text(), QStringLiteral("消耗品"));
        QVERIFY(card->findChild<QWidget*>("ItemCardFooter") == nullptr);
        QCOMPARE(harness.captions(), (QStringList{"展示", "锁定", "入库"}));
    }

    // Names and descriptions come from data, and a QLabel left on its default format would render
    // anything that looks like markup. Showing the tags as typed proves that the text is not
    // interpreted.
    void a_hostile_name_is_shown_literally()
    {
        ItemCardHarness harness;
        QJsonObject record = ItemCardHarness::fixture_item("mat-iron");
        record.insert("name", "<img src=x><b>玄铁</b>");
        record.insert("description", "<a href='x'>链接</a>");
        harness.put_item(record);
        item_detail_view* card = harness.open_owned(record);
        QCOMPARE(named_label(card, "ItemName")->text(), QStringLiteral("<img src=x><b>玄铁</b>"));
        // Goes through hidden labels too, unlike texts_of, so a label that is shown later is
        // covered as well.
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QVERIFY(texts_of(card).contains(QStringLiteral("<a href='x'>链接</a>")));
    }

    // An update has three levels of effect: keys the card does not show cause no work, a new count
    // redraws the sheets only, and a new lock state also rebuilds the buttons. Keeping the buttons
    // matters because an armed confirmation lives in the button itself.
    void unshown_keys_rebuild_nothing()
    {
        ItemCardHarness harness;
        QJsonObject record = ItemCardHarness::fixture_item("eq-weapon-2");
        item_detail_view* card = harness.open_owned(record);
        harness.settle();
        // Attached after settling, so that the layout signals caused by opening the card are not
        // counted.
        QSignalSpy layout(card, &item_detail_view::dialog_layout_changed);
        const int renders = card->render_count();
        QPushButton* salvage = harness.button("分解");
        for (const QString& key : item_detail_view::UNRENDERED_KEYS) {
            // Each key gets a value naming itself, so the record really differs and the card can't
            // skip the update just because nothing changed.
            record.insert(key, QJsonObject{{"changed", key}});
        }
        harness.put_item(record);
        harness.settle();
        QCOMPARE(card->render_count(), renders);
        QCOMPARE(layout.count(), 0);

        // A new count redraws the cards but keeps the buttons and an armed salvage.
        harness.window.tap(salvage);
        // The first tap only arms the button and changes its caption. No intent goes out, as the
        // last check of this test confirms.
        QCOMPARE(salvage->text(), QStringLiteral("确认分解"));
        record.insert("count", 2);
        harness.put_item(record);
        harness.settle();
        QCOMPARE(card->render_count(), renders + 1);
        QVERIFY(layout.count() >= 1);
        // Compares pointers: it must be the same button object, not a new one with the same
        // caption.
        QCOMPARE(harness.button("确认分解"), salvage);

        // A new lock state rebuilds them, which disarms the salvage.
        record.insert("locked", true);
        harness.put_item(record);
        harness.settle();
        // The buttons are looked up again by caption, since the pointer taken earlier belongs to a
        // button that has been replaced. A locked piece offers unlocking, and its salvage button
        // is present but disabled.
        QVERIFY(harness.button("确认分解") == nullptr);
        QVERIFY(harness.button("分解") != nullptr);
        QVERIFY(!harness.button("分解")->isEnabled());
        QVERIFY(harness.button("解锁") != nullptr);
        QVERIFY(harness.intents.isEmpty());
    }

    // When the record leaves the bag, the open card drops its sheets and buttons but stays on
    // screen with one line of explanation.
    void a_record_that_leaves_shows_the_removed_line()
    {
        ItemCardHarness harness;
        item_detail_view* card = harness.open_owned(ItemCardHarness::fixture_item("pill-hp-1"));
        harness.remove_item("pill-hp-1");
        harness.settle();
        QVERIFY(card->item.isEmpty());
        QVERIFY(card->sheets().isEmpty());
        QVERIFY(texts_of(card).contains(QStringLiteral("该物品已移出当前列表。")));
        QVERIFY(harness.captions().isEmpty());
        const QLabel* line = named_label(card, "RemovedLine");
        // The point is given in window coordinates, hence mapTo. The line has to count as part of
        // the dialog although no sheet is left, or a tap on it would be taken as a tap outside,
        // which closes the dialog.
        QCOMPARE(card->dialog_contains_point(line->mapTo(line->window(), line->rect().center())),
                 std::optional<bool>(true));
    }

    // The dialog closing takes the card off the screen before it frees it: a change arriving
    // meanwhile no longer reaches the card.
    void a_closed_card_lets_go_of_the_model()
    {
        ItemCardHarness harness;
        // QPointer turns null once the card is deleted, which lets the test tell "closed but
        // alive" from "freed".
        QPointer<item_detail_view> card = harness.open_owned(ItemCardHarness::fixture_item("pill-hp-1"));
        harness.dialog->close_notice();
        QVERIFY(card && card->isHidden());
        harness.remove_item("pill-hp-1");
        // The hidden card still holds the old record and its sheet. If it still followed the model
        // here, it would have cleared both.
        QCOMPARE(json::text(card->item, "id"), QStringLiteral("pill-hp-1"));
        QCOMPARE(card->sheets().size(), 1);
        // Deletion waits for the event loop, so the card is gone only after settling.
        harness.settle();
        QVERIFY(!card);
    }

    // Two separate reasons make a card inert: the read_only flag, and a catalog that is not the
    // one in use by the menu. The second row leaves the flag off, so the catalog alone has to be
    // enough.
    void read_only_and_sample_cards_offer_nothing_data()
    {
        QTest::addColumn<bool>("read_only");
        QTest::newRow("read only") << true;
        QTest::newRow("sample catalog") << false;
    }

    void read_only_and_sample_cards_offer_nothing()
    {
        QFETCH(bool, read_only);
        ItemCardHarness harness;
        auto* card = new item_detail_view;
        card->item = ItemCardHarness::fixture_item("pill-hp-1");
        card->state = harness.state;
        card->read_only = read_only;
        card->catalog = read_only ? harness.menu->shared_catalog()
                                  : std::make_shared<const GameMenuCatalog>(GameMenuCatalog::shared());
        harness.open(card);
        QVERIFY(card->actions_column()->isHidden());
        // Called directly because the buttons are hidden. The methods themselves have to refuse,
        // so hiding the column is not the only barrier.
        card->_send("use");
        card->_request_action("use");
        QVERIFY(harness.sub_dialog() == nullptr);
        // The record leaving the bag changes nothing: the card does not follow.
        harness.remove_item("pill-hp-1");
        harness.settle();
        QCOMPARE(json::text(card->item, "id"), QStringLiteral("pill-hp-1"));
        QCOMPARE(card->sheets().size(), 1);
        QVERIFY(harness.intents.isEmpty());
    }

    // Without a catalog the slot line falls back to the general word for equipment, and removing
    // the record from the state leaves the sheet in place. The enhance button still works, as it
    // needs only the record's id.
    void a_card_without_a_catalog_never_syncs()
    {
        ItemCardHarness harness;
        auto* card = new item_detail_view;
        card->item = ItemCardHarness::fixture_item("eq-weapon-1");
        card->state = harness.state;
        harness.open(card, QStringLiteral("武器强化"));
        QCOMPARE(named_label(card, "SlotLine")->text(), QStringLiteral("装备"));
        QCOMPARE(card->sheets().size(), 1);
        harness.remove_item("eq-weapon-1");
        harness.settle();
        QCOMPARE(card->sheets().size(), 1);
        // The spies are attached before the tap. One tap has to emit both signals once each: the
        // request to close and the enhancement request carrying the item id.
        QSignalSpy enhance(card, &item_detail_view::enhancement_requested);
        QSignalSpy close(card, &item_detail_view::dialog_close_requested);
        harness.window.tap(harness.button("强化"));
        QCOMPARE(close.count(), 1);
        QCOMPARE(enhance.count(), 1);
        QCOMPARE(enhance.first().first().toString(), QStringLiteral("eq-weapon-1"));
        QVERIFY(!harness.dialog->shown());
    }

    // The expected heights are 84% of the viewport height: 900 gives 756, 720 gives 604.8 and 1000
    // gives 840. At 1280 that would be 1075.2, so the limit of 990 applies.
    void heights_data()
    {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<double>("height");
        QTest::newRow("portrait") << QSize(720, 1280) << 990.0;
        QTest::newRow("landscape canvas") << QSize(1600, 900) << 756.0;
        QTest::newRow("small landscape") << QSize(1280, 720) << 604.8;
        QTest::newRow("short portrait") << QSize(720, 1000) << 840.0;
    }

    void heights()
    {
        QFETCH(QSize, viewport);
        QFETCH(double, height);
        // 604.8 has no exact binary form, so the doubles are compared with a relative tolerance.
        QVERIFY(qFuzzyCompare(item_detail_view::preferred_height(viewport), height));
    }

    // The dialog sizes itself from this measurement, so it has to cover the tallest sheet and the
    // column of buttons; anything smaller would cut content off.
    void measured_height_covers_the_content()
    {
        ItemCardHarness harness;
        item_detail_view* card = harness.open_owned(rich_candidate());
        const int measured = card->dialog_measure_height().value();
        QVERIFY(measured >= item_detail_view::MINIMUM_MEASURE);
        for (const item_card_sheet* sheet : card->sheets()) {
            QVERIFY(measured >= sheet->measure_height());
            QVERIFY(sheet->measure_height() > 180);
        }
        QVERIFY(measured >= card->actions_column()->minimumSizeHint().height());
        // A card that was never given an item still returns a height, a fixed 80, and not an empty
        // optional.
        item_detail_view empty;
        QCOMPARE(empty.dialog_measure_height(), std::optional<int>(80));
        // The panel never outgrows the window.
        QVERIFY(harness.dialog->panel()->height() <= 1280 - 64);
        QVERIFY(harness.dialog->panel()->height() <= 990);
    }

    void the_gap_between_cards_is_outside()
    {
        ItemCardHarness harness;
        item_detail_view* card = harness.open_owned(ItemCardHarness::fixture_item("eq-weapon-2"));
        QCOMPARE(card->sheets().size(), 2);
        const QWidget* left = card->sheets().first();
        const QWidget* right = card->sheets().last();
        // Takes the point just past the right side of the left sheet and, below, the first column
        // of the right one, both in window coordinates so that they can be compared.
        const QPoint left_edge = left->mapTo(left->window(), QPoint(left->width(), left->height() / 2));
        const QPoint right_edge = right->mapTo(right->window(), QPoint(0, right->height() / 2));
        // The gap has to be a few pixels wide, or its midpoint could fall on a sheet and the test
        // would prove nothing.
        QVERIFY(right_edge.x() - left_edge.x() >= 4);
        const QPoint gap((left_edge.x() + right_edge.x()) / 2, left_edge.y());
        QCOMPARE(card->dialog_contains_point(gap), std::optional<bool>(false));
        QCOMPARE(card->dialog_contains_point(left->mapTo(left->window(), left->rect().center())),
                 std::optional<bool>(true));
        QPushButton* store = harness.button("入库");
        QCOMPARE(card->dialog_contains_point(store->mapTo(store->window(), store->rect().center())),
                 std::optional<bool>(true));
        // Tapping between the sheets counts as tapping outside, so it closes the dialog although
        // the point lies between its two cards.
        harness.window.tap(gap);
        QVERIFY(!harness.dialog->shown());
    }

    void scroll_offsets_survive_a_rebuild()
    {
        // A window only 700 high makes the body taller than its viewport; without a scroll range
        // there would be no offset to keep.
        ItemCardHarness harness(QSize(720, 700));
        QJsonObject record = rich_candidate();
        harness.put_item(record);
        item_detail_view* card = harness.open_owned(record);
        harness.settle(6);
        QScrollArea* scroll = card->sheets().last()->scroll();
        // setValue clamps to the maximum, so the range has to reach past 40 before the offset is
        // set.
        QVERIFY2(scroll->verticalScrollBar()->maximum() > 40, "the body must scroll in a short window");
        scroll->verticalScrollBar()->setValue(40);
        record.insert("count", 3);
        harness.put_item(record);
        harness.settle(2);
        QScrollArea* rebuilt = card->sheets().last()->scroll();
        // The redraw makes a new scroll area, so the offset has to be carried over on purpose. The
        // old pointer is only compared here, never followed.
        QVERIFY(rebuilt != scroll);
        QCOMPARE(rebuilt->verticalScrollBar()->value(), 40);
    }

    void renders_a_comparison()
    {
        ItemCardHarness harness;
        harness.put_item(rich_candidate());
        harness.open_owned(rich_candidate());
        harness.settle(4);
        QVERIFY(harness.save("item_card_comparison.png"));
        const QRect panel = harness.dialog->panel()->geometry();
        // The panel has to lie fully inside the window, and below each button has to be at least
        // as wide as its caption, or the text would be clipped.
        QVERIFY(QRect(QPoint(0, 0), harness.window.host()->size()).contains(panel));
        for (const QPushButton* button : harness.card()->actions_column()->findChildren<QPushButton*>()) {
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width());
        }
    }

    void renders_a_comparison_in_landscape()
    {
        ItemCardHarness harness(PageHarness::LANDSCAPE);
        harness.put_item(rich_candidate());
        item_detail_view* card = harness.open_owned(rich_candidate());
        harness.settle(4);
        QVERIFY(harness.save("item_card_comparison_landscape.png"));
        // The width is that of two sheets side by side, and 756 is the height that the heights
        // test expects for a 1600 by 900 viewport. The two sheets share the width equally.
        QCOMPARE(harness.dialog->panel()->width(), 920);
        QVERIFY(harness.dialog->panel()->height() <= 756);
        QCOMPARE(card->sheets().first()->width(), card->sheets().last()->width());
    }

    void renders_a_non_gear_item()
    {
        ItemCardHarness harness;
        harness.open_owned(ItemCardHarness::fixture_item("chest-1"));
        harness.settle(4);
        QVERIFY(harness.save("item_card_chest.png"));
        // A chest also offers an open action, placed between locking and storing.
        QCOMPARE(harness.captions(), (QStringList{"展示", "锁定", "打开", "入库"}));
    }
};

// Starts a full QApplication, which the widgets in these tests need.
QTEST_MAIN(ItemDetailViewTest)
#include "item_detail_view_test.moc"
