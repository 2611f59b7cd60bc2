/*
 * Drives the item card through simulated taps and checks what comes out of it: item intents,
 * social messages, skill commands, page navigation and the dialogs stacked on the card. Each test
 * builds its own ItemCardHarness, so recorded lists and game state start fresh. The usual path is
 * to put a record into the game state, open its card, tap a button, let the window settle, then
 * compare the harness's recorded lists with the exact messages expected. State has to be applied
 * before the card opens, except where a test changes it on purpose to see an open dialog react.
 */
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/inventory/item_detail_view.h"
#include "support/item_card_harness.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// The name is the same for all stacks, and the quantity prompt quotes it, so changing it breaks
// the comparison of that prompt's text.
QJsonObject stack(const QString& id, const QString& kind, qint64 count)
{
    return {{"id", id}, {"name", "测试物品"}, {"kind", kind}, {"count", count}, {"rank", 2}};
}

// Builds the full object an item action is expected to send. The extras go in first, so a fixed
// key of the same name would replace an extra one. The price is 0 for all of them, and the
// comparison is on whole objects, so a missing or additional key in the sent intent fails the
// test.
QJsonObject intent(const QString& kind, const QString& id, qint64 quantity, const QJsonObject& extras = {})
{
    QJsonObject expected = extras;
    expected.insert("kind", kind);
    expected.insert("id", id);
    expected.insert("quantity", quantity);
    expected.insert("price", 0);
    return expected;
}

// Walks a slash-separated path of object names, each looked up below the widget found before it.
// This tells apart buttons that share a name: "Options/Option_female/Pick" reaches the Pick inside
// Option_female, while a plain search for Pick could return the one in Option_male. The lookups
// are recursive, so a step may skip levels in between. A step that finds nothing ends the walk and
// gives null.
QPushButton* child_button(const QWidget* root, const QString& path)
{
    const QWidget* at = root;
    const QStringList names = path.split('/');
    // Stops before the last name, which is looked up below as a QPushButton instead of a plain
    // widget.
    for (int index = 0; index + 1 < names.size() && at != nullptr; ++index) {
        at = at->findChild<QWidget*>(names[index]);
    }
    return at == nullptr ? nullptr : at->findChild<QPushButton*>(names.last());
}

// A missing label gives an empty string, so comparing with a non-empty text fails cleanly instead
// of crashing. The root itself must not be null.
QString shown_text(const QWidget* root, const QString& name)
{
    const QLabel* label = root->findChild<QLabel*>(name);
    return label == nullptr ? QString() : label->text();
}

// The player is on a map: the world stream reported carried items.
void enter_map(GamePlayerState& state, const QJsonObject& counts)
{
    QJsonObject data{{"counts", counts}};
    // If the plain counts are not accepted, the same counts are given again with the pending flag
    // set.
    if (!state.set_carried_items(data)) {
        data.insert("pending", true);
        state.set_carried_items(data);
    }
}

}  // namespace

// Qt Test runs the private slots by name. A slot ending in _data fills a table first, and the slot
// without the suffix then runs once per row, fetching the columns by the names given there.
class ItemActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // These are the cases that must send quantity 1 straight from the card, without a quantity
    // dialog.
    void single_presses_send_their_intents_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("in_warehouse");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QJsonObject>("sent");
        const QJsonObject gear = ItemCardHarness::fixture_item("eq-weapon-2");
        QTest::newRow("equip") << gear << false << "装备" << intent("equip", "eq-weapon-2", 1);
        QTest::newRow("lock") << gear << false << "锁定" << intent("item_lock", "eq-weapon-2", 1);
        QTest::newRow("unequip") << ItemCardHarness::fixture_item("eq-weapon-1") << false << "卸下"
                                 << intent("unequip", "eq-weapon-1", 1);
        QTest::newRow("store one") << gear << false << "入库" << intent("store", "eq-weapon-2", 1);
        QTest::newRow("open one chest") << ItemCardHarness::fixture_item("chest-1") << false << "打开"
                                        << intent("open", "chest-1", 1);
        // A count of 5 does not bring up the quantity dialog for an elixir or a furnace: one press
        // uses one. A consumable stack of 7 does ask, as the stack tests below show.
        QTest::newRow("five elixirs use one")
            << stack("elixir-1", "elixir", 5) << false << "使用" << intent("use", "elixir-1", 1);
        QTest::newRow("five furnaces use one")
            << stack("furnace_taiyi", "furnace", 5) << false << "使用" << intent("use", "furnace_taiyi", 1);
        QTest::newRow("withdraw one") << stack("mat-gold", "material", 1) << true << "取出"
                                      << intent("withdraw", "mat-gold", 1);
    }

    void single_presses_send_their_intents()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, in_warehouse);
        QFETCH(QString, caption);
        QFETCH(QJsonObject, sent);
        ItemCardHarness harness;
        // A warehouse record replaces the whole warehouse section, so it is the only thing stored
        // there. The same flag goes to open_owned, which is how the card comes to offer taking out
        // instead of storing.
        if (in_warehouse) {
            QJsonObject game = harness.game();
            game.insert("warehouse", QJsonArray{record});
            harness.apply_game(game);
        } else {
            harness.put_item(record);
        }
        harness.open_owned(record, in_warehouse);
        QPushButton* button = harness.button(caption);
        // On failure the message lists the captions the card did show, which tells a renamed
        // button from a missing one.
        QVERIFY2(button != nullptr, qPrintable(harness.captions().join('|')));
        harness.window.tap(button);
        // Comparing the whole list also catches an intent sent twice or an unexpected second one.
        QCOMPARE(harness.intents, (QList<QJsonObject>{sent}));
        QVERIFY(harness.sub_dialog() == nullptr);
    }

    // The start column is both the first value and the upper bound of the quantity field, so each
    // row states the largest amount that may be chosen for its stack.
    void stacks_ask_how_many_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QJsonObject>("sections");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("title");
        QTest::newRow("stack of 7") << stack("coin_pouch", "consumable", 7) << QJsonObject{} << "使用" << 7
                                    << "批量使用";
        // A stack larger than 999 is offered at 999, so 1500 held still gives a field that ends at
        // 999.
        QTest::newRow("stack of 1500") << stack("herb", "material", 1500) << QJsonObject{} << "回收" << 999
                                       << "批量回收";
        QTest::newRow("store a stack") << stack("mat-iron", "material", 40) << QJsonObject{} << "入库" << 40
                                       << "批量存入";
        // Here the capacity sets the bound and not the stack: with 3 held and a capacity of 495,
        // just 1 can be used.
        QTest::newRow("expansion near the limit")
            << stack("bag_expansion", "consumable", 3) << QJsonObject{{"capacity", 495}} << "使用" << 1 << "批量使用";
        // The remaining allowance wins over the stack when it is smaller: 5 held and 2 left gives
        // a bound of 2.
        QTest::newRow("pill allowance") << stack("pill_peiyuan", "consumable", 5)
                                        << QJsonObject{{"alchemy", QJsonObject{{"peiyuan_left", 2}}}} << "使用" << 2
                                        << "批量使用";
    }

    void stacks_ask_how_many()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QJsonObject, sections);
        QFETCH(QString, caption);
        QFETCH(int, start);
        QFETCH(QString, title);
        ItemCardHarness harness;
        QJsonObject game = harness.game();
        // Each section is inserted at the top level of the game object and replaces any section of
        // that name as a whole.
        for (auto section = sections.begin(); section != sections.end(); ++section) {
            game.insert(section.key(), section.value());
        }
        // The array taken out is a copy, so it has to be inserted again after the record is
        // appended. Limits and record then arrive in one apply_game call, before the card reads
        // them.
        QJsonArray items = game.value("items").toArray();
        items.append(record);
        game.insert("items", items);
        harness.apply_game(game);
        item_detail_view* card = harness.open_owned(record);
        harness.window.tap(harness.button(caption));
        harness.settle();
        GameNoticeDialog* quantity = harness.sub_dialog();
        QVERIFY(quantity != nullptr);
        // The first tap may only ask; nothing is sent until a button in the dialog is pressed.
        QVERIFY(harness.intents.isEmpty());
        QCOMPARE(quantity->findChild<QLabel*>("NoticeTitle")->text(), title);
        auto* field = quantity->findChild<QSpinBox*>("QuantityField");
        QCOMPARE(field->value(), start);
        QCOMPARE(field->maximum(), start);
        QCOMPARE(field->minimum(), 1);
        // While the quantity dialog is up, the card must report its own input as blocked.
        QCOMPARE(card->dialog_input_blocked(), std::optional<bool>(true));
    }

    // Covers both ways out of the dialog: the confirm button sends the number in the field, the
    // single button sends 1 whatever the field holds.
    void the_quantity_dialog_sends_what_was_chosen()
    {
        ItemCardHarness harness;
        const QJsonObject record = stack("coin_pouch", "consumable", 7);
        harness.put_item(record);
        harness.open_owned(record);
        harness.window.tap(harness.button("使用"));
        harness.settle();
        GameNoticeDialog* quantity = harness.sub_dialog();
        QCOMPARE(shown_text(quantity, "QuantityPrompt"), QStringLiteral("持有 7 个测试物品，是否批量使用？"));
        auto* field = quantity->findChild<QSpinBox*>("QuantityField");
        auto* confirm = quantity->findChild<QPushButton*>("QuantityConfirm");
        QCOMPARE(confirm->text(), QStringLiteral("使用7个"));
        QCOMPARE(quantity->findChild<QPushButton*>("QuantitySingle")->text(), QStringLiteral("仅使用1个"));
        // The confirm caption has to follow the field at once, from 7 to 4, since it tells the
        // player what will be sent.
        field->setValue(4);
        QCOMPARE(confirm->text(), QStringLiteral("使用4个"));
        QVERIFY(harness.save("item_quantity_dialog.png"));
        harness.window.tap(confirm);
        harness.settle();
        QCOMPARE(harness.intents, (QList<QJsonObject>{intent("use", "coin_pouch", 4)}));
        QVERIFY(harness.sub_dialog() == nullptr);
        // Confirming closes the quantity dialog alone; the card stays open, which the second round
        // below relies on.
        QVERIFY(harness.dialog->shown());

        harness.window.tap(harness.button("使用"));
        harness.settle();
        harness.window.tap(harness.sub_dialog()->findChild<QPushButton*>("QuantitySingle"));
        // The intent from the first round is still in the list, so only the last entry is
        // compared.
        QCOMPARE(harness.intents.last(), intent("use", "coin_pouch", 1));
    }

    // The game state changes twice while the dialog is open, and the dialog must follow. The field
    // and the confirm button are fetched once and kept, so the dialog has to update these same
    // widgets and not build new ones.
    void the_quantity_dialog_follows_the_limit()
    {
        ItemCardHarness harness;
        const QJsonObject record = stack("pill_peiyuan", "consumable", 5);
        QJsonObject game = harness.game();
        game.insert("alchemy", QJsonObject{{"peiyuan_left", 4}});
        QJsonArray items = game.value("items").toArray();
        items.append(record);
        game.insert("items", items);
        harness.apply_game(game);
        harness.open_owned(record);
        harness.window.tap(harness.button("使用"));
        harness.settle();
        auto* field = harness.sub_dialog()->findChild<QSpinBox*>("QuantityField");
        auto* confirm = harness.sub_dialog()->findChild<QPushButton*>("QuantityConfirm");
        QCOMPARE(field->maximum(), 4);

        game.insert("alchemy", QJsonObject{{"peiyuan_left", 2}});
        harness.apply_game(game);
        // Lowering the maximum from 4 to 2 also pulls the chosen value down to 2, and the caption
        // with it, so the player cannot confirm more than is now allowed.
        QCOMPARE(field->maximum(), 2);
        QCOMPARE(field->value(), 2);
        QCOMPARE(confirm->text(), QStringLiteral("使用2个"));
        QVERIFY(confirm->isEnabled());

        // With nothing left to use the dialog stays open, but confirming is disabled.
        game.insert("alchemy", QJsonObject{{"peiyuan_left", 0}});
        harness.apply_game(game);
        QVERIFY(!confirm->isEnabled());
        // The single button now sends nothing either, and closes the dialog.
        harness.window.tap(harness.sub_dialog()->findChild<QPushButton*>("QuantitySingle"));
        harness.settle();
        QVERIFY(harness.intents.isEmpty());
        QVERIFY(harness.sub_dialog() == nullptr);
    }

    void a_sub_dialog_blocks_the_card()
    {
        ItemCardHarness harness;
        const QJsonObject record = stack("coin_pouch", "consumable", 7);
        harness.put_item(record);
        item_detail_view* card = harness.open_owned(record);
        // Fetched before the sub-dialog covers the card. The pointer is used twice: for a tap that
        // the cover catches, and later for a click signal that goes around it.
        QPushButton* lock = harness.button("锁定");
        harness.window.tap(harness.button("使用"));
        harness.settle();
        QVERIFY(harness.sub_dialog() != nullptr);
        QCOMPARE(card->dialog_input_blocked(), std::optional<bool>(true));
        // A tap on the card's lock button lands on the sub-dialog's scrim and closes it only.
        harness.window.tap(lock);
        harness.settle();
        QVERIFY(harness.sub_dialog() == nullptr);
        QVERIFY(harness.dialog->shown());
        QVERIFY(harness.intents.isEmpty());
        // Pressed while blocked, a card button does nothing.
        harness.window.tap(harness.button("使用"));
        harness.settle();
        // Emitting the signal and calling the action directly both bypass the covering layer, so
        // this shows that the card itself refuses actions while blocked, not just that taps cannot
        // reach it.
        Q_EMIT lock->clicked();
        card->_request_action("store");
        QVERIFY(harness.intents.isEmpty());
        // Back closes the sub-dialog, not the card.
        harness.window.key(Qt::Key_Escape);
        harness.settle();
        QVERIFY(harness.sub_dialog() == nullptr);
        QVERIFY(harness.dialog->shown());
        QCOMPARE(card->dialog_input_blocked(), std::optional<bool>(false));
    }

    // One row for each kind of sub-dialog: the quantity question and the choice with options.
    void the_record_leaving_closes_the_sub_dialogs_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("caption");
        QTest::newRow("quantity") << stack("coin_pouch", "consumable", 7) << "使用";
        QTest::newRow("choice") << stack("pill_bianxing", "transform", 1) << "使用";
    }

    // When the item disappears from the game state, a sub-dialog about it must not stay behind,
    // since confirming it would act on something no longer held.
    void the_record_leaving_closes_the_sub_dialogs()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, caption);
        ItemCardHarness harness;
        harness.put_item(record);
        item_detail_view* card = harness.open_owned(record);
        harness.window.tap(harness.button(caption));
        harness.settle();
        GameNoticeDialog* sub = harness.sub_dialog();
        QVERIFY(sub != nullptr);
        QList<QPushButton*> buttons = sub->findChildren<QPushButton*>();
        harness.remove_item(json::text(record, "id"));
        harness.settle();
        QVERIFY(harness.sub_dialog() == nullptr);
        QVERIFY(harness.intents.isEmpty());
        // The block has to be lifted along with the sub-dialog, and the card must offer no buttons
        // for the vanished item.
        QCOMPARE(card->dialog_input_blocked(), std::optional<bool>(false));
        QVERIFY(harness.captions().isEmpty());
        Q_UNUSED(buttons);
    }

    // The sub-dialog lives in its own layer, so closing the card has to take that layer down
    // explicitly.
    void closing_the_card_closes_its_sub_dialog()
    {
        ItemCardHarness harness;
        const QJsonObject record = stack("coin_pouch", "consumable", 7);
        harness.put_item(record);
        harness.open_owned(record);
        harness.window.tap(harness.button("使用"));
        harness.settle();
        QVERIFY(harness.sub_dialog() != nullptr);
        harness.dialog->close_notice();
        harness.settle();
        QVERIFY(harness.sub_dialog() == nullptr);
        // Looks for the layer widget as well, because a leftover one could keep covering the
        // window after the dialog is gone.
        QVERIFY(harness.window.host()->findChildren<QWidget*>("ItemSubDialogLayer").isEmpty());
    }

    // Two presses on the same button are needed: the first only changes its caption to a
    // confirmation, the second sends the intent and restores the caption.
    void salvage_asks_twice()
    {
        ItemCardHarness harness;
        harness.open_owned(ItemCardHarness::fixture_item("eq-weapon-2"));
        // The pointer is kept because the caption changes after the first tap, so finding the
        // button by its old caption would no longer work.
        QPushButton* salvage = harness.button("分解");
        // The tooltip is held as rich text, so the expected plain text goes through the same
        // conversion before comparing.
        QCOMPARE(salvage->toolTip(), Qt::convertFromPlainText(QStringLiteral("获得灵砂×12；再次确认后分解，不可恢复")));
        harness.window.tap(salvage);
        QCOMPARE(salvage->text(), QStringLiteral("确认分解"));
        QVERIFY(harness.intents.isEmpty());
        harness.window.tap(salvage);
        QCOMPARE(harness.intents, (QList<QJsonObject>{intent("salvage", "eq-weapon-2", 1)}));
        QCOMPARE(salvage->text(), QStringLiteral("分解"));
    }

    // Only the party mark is kept as the share channel. The marks all and sect, and a mark never
    // set, share to world.
    void share_goes_to_the_chosen_channel_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("channel");
        QTest::newRow("never chosen") << QString() << "world";
        QTest::newRow("all") << "all"
                             << "world";
        QTest::newRow("world") << "world"
                               << "world";
        QTest::newRow("sect") << "sect"
                              << "world";
        QTest::newRow("party") << "party"
                               << "party";
    }

    void share_goes_to_the_chosen_channel()
    {
        QFETCH(QString, mark);
        QFETCH(QString, channel);
        ItemCardHarness harness;
        harness.state->chat_share_channel = mark;
        harness.open_owned(ItemCardHarness::fixture_item("mat-iron"));
        harness.window.tap(harness.button("展示"));
        // Written out by hand because a share carries a channel and has no quantity or price,
        // which the intent helper would add.
        QCOMPARE(harness.intents,
                 (QList<QJsonObject>{{{"kind", "share_item"}, {"id", "mat-iron"}, {"channel", channel}}}));
    }

    // The ability sent is a base name with the _bound ending removed. The rows show where it comes
    // from: treasure_map_rare_bound as template gives treasure_map_rare; without a template the id
    // treasure_map_bound gives treasure_map; with the template old_map the id is used again, so
    // tm-9_bound gives tm-9.
    void treasure_maps_locate_their_base_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("ability");
        QTest::newRow("rare by template")
            << QJsonObject{{"id", "tm-77"}, {"kind", "treasure_map"}, {"template_id", "treasure_map_rare_bound"}}
            << "treasure_map_rare";
        QTest::newRow("by id") << QJsonObject{{"id", "treasure_map_bound"}, {"kind", "treasure_map"}} << "treasure_map";
        QTest::newRow("other template") << QJsonObject{{"id", "tm-9_bound"},
                                                       {"kind", "treasure_map"},
                                                       {"template_id", "old_map"}}
                                        << "tm-9";
    }

    void treasure_maps_locate_their_base()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, ability);
        ItemCardHarness harness;
        harness.put_item(record);
        harness.open_owned(record);
        // The spy records only signals emitted after it is created, so it must exist before the
        // tap.
        QSignalSpy navigation(harness.menu.data(), &GameMenuPage::navigation_requested);
        harness.window.tap(harness.window.host()->findChild<QPushButton*>("TreasureButton"));
        harness.settle();
        // Locating goes out as a social message and not as an item intent. The card then closes
        // and the menu asks for the world page exactly once.
        QCOMPARE(harness.social, (QList<QJsonObject>{{{"type", "treasure_locate"}, {"ability", ability}}}));
        QVERIFY(harness.intents.isEmpty());
        QVERIFY(!harness.dialog->shown());
        QCOMPARE(navigation.count(), 1);
        QCOMPARE(navigation.first().first().toString(), QStringLiteral("world"));
    }

    void enhance_closes_the_card_and_opens_the_workshop()
    {
        ItemCardHarness harness;
        harness.open_owned(ItemCardHarness::fixture_item("eq-weapon-1"));
        QSignalSpy navigation(harness.menu.data(), &GameMenuPage::navigation_requested);
        QPushButton* enhance = harness.button("强化");
        // The guide_target property marks this button for lookup by something other than its
        // caption, so it must survive caption changes.
        QCOMPARE(enhance->property("guide_target").toString(), QStringLiteral("upgrade"));
        harness.window.tap(enhance);
        harness.settle();
        QVERIFY(!harness.dialog->shown());
        // The chosen item is handed over through the shared state, as the navigation signal is
        // checked only for the page name.
        QCOMPARE(harness.state->enhancement_target_id, QStringLiteral("eq-weapon-1"));
        QCOMPARE(navigation.count(), 1);
        QCOMPARE(navigation.first().first().toString(), QStringLiteral("enhancement"));
    }

    void the_transform_pill_asks_for_the_other_appearance()
    {
        ItemCardHarness harness;
        const QJsonObject record = stack("pill_bianxing", "transform", 2);
        harness.put_item(record);
        harness.open_owned(record);
        // The rest depends on this starting appearance: it decides which option is marked as
        // current and disabled.
        QCOMPARE(harness.state->appearance_id, QStringLiteral("male"));
        harness.window.tap(harness.window.host()->findChild<QPushButton*>("TransformButton"));
        harness.settle();
        GameNoticeDialog* choice = harness.sub_dialog();
        QVERIFY(choice != nullptr);
        QCOMPARE(choice->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("使用变形丹"));
        QPushButton* current = child_button(choice, "Options/Option_male/Pick");
        QPushButton* other = child_button(choice, "Options/Option_female/Pick");
        QCOMPARE(current->text(), QStringLiteral("男修（当前）"));
        QVERIFY(!current->isEnabled());
        QCOMPARE(current->toolTip(), Qt::convertFromPlainText(QStringLiteral("已是该形象")));
        QCOMPARE(other->text(), QStringLiteral("女修"));
        const QWidget* portrait = choice->findChild<QWidget*>("Option_female")->findChild<QWidget*>("Portrait");
        QCOMPARE(portrait->size(), QSize(200, 300));
        QVERIFY(harness.save("item_transform_choice.png"));

        // Picking an option only turns the same dialog into a confirmation page; Back returns to
        // the choice and Confirm sends.
        harness.window.tap(other);
        harness.settle();
        QCOMPARE(choice->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("确认变形"));
        harness.window.tap(child_button(choice, "Actions/Back"));
        harness.settle();
        QCOMPARE(choice->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("使用变形丹"));
        // The button is looked up again after going back, so the test does not rely on the earlier
        // pointer outliving the page change.
        harness.window.tap(child_button(choice, "Options/Option_female/Pick"));
        harness.settle();
        QVERIFY(harness.intents.isEmpty());
        harness.window.tap(child_button(choice, "Actions/Confirm"));
        harness.settle();
        // The stack holds 2, yet a transformation uses 1, and the chosen appearance travels as the
        // extra target key.
        QCOMPARE(harness.intents, (QList<QJsonObject>{intent("use", "pill_bianxing", 1, {{"target", "female"}})}));
        QVERIFY(harness.sub_dialog() == nullptr);
    }

    // Each row meets one more condition than the one before, which fixes the order of the checks.
    // The first row fails on all three and must still show the profession hint; the second has a
    // profession but no map; the third is on a map without the pill.
    void the_profession_pill_hints_in_order_data()
    {
        QTest::addColumn<bool>("profession");
        QTest::addColumn<bool>("on_map");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<QString>("hint");
        QTest::newRow("no profession before the map")
            << false << false << false << "尚未选择职业，请先在技能页选择传承。";
        QTest::newRow("not on a map") << true << false << false
                                      << "请在地图中使用：转职需在地图中进行，进入地图后再从背包使用转职丹。";
        QTest::newRow("no pill carried") << true << true << false << "背包里没有可用的转职丹。刚购买的请稍候片刻再试。";
    }

    void the_profession_pill_hints_in_order()
    {
        QFETCH(bool, profession);
        QFETCH(bool, on_map);
        QFETCH(bool, pill);
        QFETCH(QString, hint);
        ItemCardHarness harness;
        // Blanks the profession in the skill progress and hands it back as a snapshot, keeping the
        // other progress values as they were.
        if (!profession) {
            QJsonObject skills = harness.state->skills().progress();
            skills.insert("profession", "");
            harness.state->skills().set_snapshot(skills);
        }
        if (on_map) {
            // The carried counts are separate from the item list. In the last row the record below
            // puts a pill in the list, but the map reports only mat-iron, and the hint says that
            // none is available. The carried counts decide.
            enter_map(*harness.state, pill ? QJsonObject{{"pill_zhuanzhi", 1}} : QJsonObject{{"mat-iron", 3}});
        }
        const QJsonObject record = stack("pill_zhuanzhi", "profession_change", 1);
        harness.put_item(record);
        harness.open_owned(record);
        harness.window.tap(harness.window.host()->findChild<QPushButton*>("ProfessionButton"));
        harness.settle();
        GameNoticeDialog* choice = harness.sub_dialog();
        QVERIFY(choice != nullptr);
        QCOMPARE(shown_text(choice, "Hint"), hint);
        QVERIFY(harness.intents.isEmpty());
        QVERIFY(harness.skill_commands.isEmpty());
    }

    void the_profession_pill_switches_through_the_loadout()
    {
        ItemCardHarness harness;
        // Reporting one carried pill on the map meets the conditions behind the hints, so the
        // options can be used.
        enter_map(*harness.state, {{"pill_zhuanzhi", 1}});
        const QJsonObject record = stack("pill_zhuanzhi", "profession_change", 1);
        harness.put_item(record);
        harness.open_owned(record);
        harness.window.tap(harness.window.host()->findChild<QPushButton*>("ProfessionButton"));
        harness.settle();
        GameNoticeDialog* choice = harness.sub_dialog();
        QVERIFY(choice != nullptr);
        // The sword option must be absent while the three others are offered.
        QVERIFY(choice->findChild<QWidget*>("Option_sword") == nullptr);
        for (const QString id : {"tiangang", "talisman", "lingzhu"}) {
            QVERIFY2(choice->findChild<QWidget*>("Option_" + id) != nullptr, qPrintable(id));
        }
        // The refund is read from the state and not written as a number, so the label is checked
        // against the same source the game uses. The second figure adds the current 2 points: a
        // refund of 10 would show 10 and about 12.
        const qint64 refund = harness.state->skills().profession_switch_refund();
        QCOMPARE(shown_text(choice, "RefundEstimate"),
                 QStringLiteral("预计返还技能点 %1 点（当前 2 点，转职后约 %2 点）").arg(refund).arg(refund + 2));
        QVERIFY(harness.save("item_profession_choice.png"));

        harness.window.tap(child_button(choice, "Options/Option_talisman/Pick"));
        harness.settle();
        QCOMPARE(choice->findChild<QLabel*>("NoticeTitle")->text(), QStringLiteral("确认转职"));
        harness.window.tap(child_button(choice, "Actions/Confirm"));
        harness.settle();
        // The change is sent as a skill command that names only the profession. No use intent for
        // the pill may go out beside it.
        QCOMPARE(harness.skill_commands,
                 (QList<QJsonObject>{{{"type", "switch_profession"}, {"profession", "talisman"}}}));
        QVERIFY(harness.intents.isEmpty());
        QVERIFY(harness.sub_dialog() == nullptr);
        // The card closes here too, unlike after using part of a stack, where it stays open.
        QVERIFY(!harness.dialog->shown());
    }
};

// Provides main with an application object and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ItemActionsTest)
#include "item_actions_test.moc"
