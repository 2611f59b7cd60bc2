/*
 * Exercises the base class of the game menu pages: when a page redraws, what it sends out and what
 * its builders make. A player model is filled from fixtures and handed to a page by configure();
 * later syncs change the model's sections or hashes and raise game_changed, and a counting page
 * shows whether that led to a redraw. Requests leave the page as signals, which spies or the
 * harness record. A demo page built only from the base's builders is drawn in both orientations
 * and saved as pictures.
 */
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/inventory/item_detail_view.h"
#include "features/inventory/owned_item_card.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "support/stepped_clock.h"
#include "support/test_paths.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/pages/game_menu_page.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// A page that counts its redraws and names the sections a test gives it.
class probe_page : public GameMenuPage {
    Q_OBJECT
public:
    // Set before configure() where a test needs it. An empty list names nothing, and the page then
    // redraws on every sync.
    QStringList fields;
    int redraws = 0;

protected:
    QStringList snapshot_fields() const override { return fields; }
    void _refresh_context() override { ++redraws; }
};

// The hashes are compared only for equality, so a test marks a section as new by giving it another
// string, such as i2 for i1.
const QJsonObject HASHES{{"items", "i1"}, {"equipment", "e1"}, {"capacity", "c1"}, {"mail", "m1"}};

// Each call builds a separate model, so changes made by one test never reach another.
std::shared_ptr<GamePlayerState> fixture_state()
{
    auto state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    state->apply_game_snapshot(PlayerFixture::game_snapshot(), HASHES);
    return state;
}

// A sync as the action sender causes it: new hashes (and so new sections) for the model.
void apply_hashes(GamePlayerState& state, const QJsonObject& changes)
{
    // Starts from the hashes the model already holds: changing mail to m2 leaves items at i1 and
    // equipment at e1, so just the named sections look new.
    QJsonObject hashes = state.game_hashes;
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        hashes.insert(change.key(), change.value());
    }
    // A failed check leaves this helper only; the calling test is marked as failed but runs on.
    QVERIFY(state.apply_game_snapshot(PlayerFixture::game_snapshot(), hashes));
}

// A sync that sets sections without hashes, each a fresh shared value.
// An undefined value removes the section.
void apply_sections(GamePlayerState& state, const QList<std::pair<QString, QJsonValue>>& sections)
{
    // With no hashes to go by, the page has to compare the sections themselves.
    state.game_hashes = {};
    for (const auto& [name, value] : sections) {
        if (value.isUndefined()) {
            state.game.remove(name);
        } else {
            state.game.set_value(name, value);
        }
    }
    // The sections were written straight into the model, so the signal is raised by hand, once
    // after all of them.
    Q_EMIT state.game_changed();
}

// Searches all levels below the root, but not the root itself.
QStringList label_texts(const QWidget* root)
{
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        out.append(label->text());
    }
    return out;
}

QJsonObject fixture_item(const QString& id)
{
    for (const QJsonValue& entry : PlayerFixture::game().value("items").toArray()) {
        if (entry.toObject().value("id").toString() == id) {
            return entry.toObject();
        }
    }
    // An unknown id gives an empty record, not an error, so a mistyped id shows up only in the
    // checks that follow.
    return {};
}

// A small page drawn only with the base's builders: a card of labels and detail rows, a tab
// strip, a row of actions, a reward strip and the player's bag as an item grid.
class demo_page : public GameMenuPage {
    Q_OBJECT
public:
    // Public so that a test can count the slots in it.
    QWidget* grid = nullptr;

    demo_page()
    {
        setObjectName("DemoPage");
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#DemoPage { background-color: #141a17; }"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(16);
        // The builder returns the column inside the card, not the card itself; the labels and rows
        // below go into that column.
        QWidget* card = _make_card(this);
        _make_label(QStringLiteral("行囊 · 灵物一览"), 30, card);
        // A detail row holds two labels, the name and then the value. last() keeps the value,
        // which is left empty here and filled at each redraw.
        _spirit = _detail_row(card, QStringLiteral("灵石"), QString())->findChildren<QLabel*>().last();
        _coins = _detail_row(card, QStringLiteral("铜钱"), QString())->findChildren<QLabel*>().last();
        _preview = _single_line(QString(), 18, card);
        _make_label(QStringLiteral("点击物品查看详情。装备可在强化工坊中强化，材料可在坊市出售。"), 22, card);
        auto* tabs = new QWidget(card);
        auto* tab_row = new QHBoxLayout(tabs);
        tab_row->setContentsMargins(0, 0, 0, 0);
        card->layout()->addWidget(tabs);
        QPushButton* stored = _make_button(QStringLiteral("默认排序"), QSize(0, BUTTON_HEIGHT), tabs);
        QPushButton* scored = _make_button(QStringLiteral("评分优先"), QSize(0, BUTTON_HEIGHT), tabs);
        QWidget* bag = _make_card(this);
        // The stretch belongs to the card, which is the item in this layout; the column returned
        // by the builder lies one level deeper and would not be found.
        layout->setStretchFactor(bag->parentWidget(), 1);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the touch layer hides it in the app
        scroll->setStyleSheet(
            QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        grid = new QWidget;
        // A layout built with a widget as its parent installs itself there, so nothing needs to
        // hold the pointer; _fill() gets it back from the grid.
        new QGridLayout(grid);
        // Hands the grid over to the scroll area, which owns it from here on.
        scroll->setWidget(grid);
        bag->layout()->addWidget(scroll);
        auto* actions = new QWidget(this);
        auto* action_row = new QHBoxLayout(actions);
        action_row->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(actions);
        _make_button(QStringLiteral("整理"), QSize(0, BUTTON_HEIGHT), actions);
        _make_button(QStringLiteral("出售"), QSize(0, BUTTON_HEIGHT), actions);
        _reward_strip(this, {QStringLiteral("灵石 ×200"), QStringLiteral("回春丹 ×3"), QStringLiteral("玄铁 ×5")});
        for (QPushButton* tab : {stored, scored}) {
            tab->setCheckable(true);
        }
        // Matches the starting value of _order. Checking a button in code does not emit clicked,
        // so nothing is filled before a model is there.
        scored->setChecked(true);
        connect(stored, &QPushButton::clicked, this, [this] { _fill(GameMenuCatalog::STORED_ORDER); });
        connect(scored, &QPushButton::clicked, this, [this] { _fill(GameMenuCatalog::SCORE_ORDER); });
    }

    // Call it before configure(): it only stores the number, and the cells are placed when the
    // grid is next filled.
    void set_columns(int columns) { _columns = columns; }

protected:
    QStringList snapshot_fields() const override { return {"items", "equipment", "capacity", "coins", "spirit"}; }
    void _refresh_context() override
    {
        _spirit->setText(QString::number(state()->currencies.value("spirit").toInteger()));
        _coins->setText(QString::number(state()->currencies.value("coin").toInteger()));
        _set_preview_label(_preview);
        // Fills in the order chosen last, so a sync does not throw the player's sorting back to
        // the default.
        _fill(_order);
    }

private:
    void _fill(int order)
    {
        _order = order;
        // The old slots have to leave the layout first, or new ones would share their cells. This
        // may run from a tab's press, and the tabs are not among the cleared children.
        _clear_children(grid);
        auto* cells = static_cast<QGridLayout*>(grid->layout());
        const auto items = catalog()->inventory_view(0, order);
        for (int index = 0; index < items->size(); ++index) {
            auto* slot = new GameMenuItemSlot(grid);
            slot->set_minimum_side(104);
            slot->apply_item(items->at(index).toObject());
            // Fills row by row: with five columns, index 7 goes to row 1, column 2.
            cells->addWidget(slot, index / _columns, index % _columns);
        }
    }

    QLabel* _preview = nullptr;
    QLabel* _spirit = nullptr;
    QLabel* _coins = nullptr;
    int _order = GameMenuCatalog::SCORE_ORDER;
    int _columns = 5;
};

}  // namespace

// The tests call the page's builders and actions directly, so they need no finished page around
// them.
class GameMenuPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void configure_connects_once_and_redraws()
    {
        auto state = fixture_state();
        probe_page page;
        page.configure(state);
        QCOMPARE(page.redraws, 1);
        page.configure(state);
        QCOMPARE(page.redraws, 2);  // a second configure redraws though nothing changed
        Q_EMIT state->game_changed();
        QCOMPARE(page.redraws, 3);  // one connection, one redraw
        // The page keeps its catalog in step with the player model.
        QCOMPARE(page.catalog()->game, state->game);
        // The model also has a hash for mail, but the catalog keeps only those of the bag, the
        // equipment and the capacity.
        QCOMPARE(page.catalog()->player_hashes(),
                 (QJsonObject{{"items", "i1"}, {"equipment", "e1"}, {"capacity", "c1"}}));
    }

    void live_catalog_holds_the_player_data()
    {
        auto state = fixture_state();
        probe_page page;
        // Set before configure(), so that the model's data goes into this copy and not into the
        // catalog the page started with.
        page.set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
        page.configure(state);
        QCOMPARE(page.catalog()->inventory_count(), 25);
        QCOMPARE(page.catalog()->preview_bag_capacity, 120);
        QVERIFY(!page.catalog()->show_preview_samples);
        // live_copy() turns the samples off in the copy only; the shared catalog keeps them on.
        QVERIFY(GameMenuCatalog::shared().show_preview_samples);
        // The page's copy is its own.
        probe_page other;
        QVERIFY(other.catalog()->show_preview_samples);
    }

    void redraw_only_when_a_named_hash_changes_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("redraws");
        // Mail does change in this row, so the count of 0 shows that the page looks at its own
        // names only.
        QTest::newRow("unnamed section changes") << QStringList{"items"} << QJsonObject{{"mail", "m2"}} << 0;
        QTest::newRow("named section changes") << QStringList{"items"} << QJsonObject{{"items", "i2"}} << 1;
        QTest::newRow("one of two named") << QStringList{"items", "mail"} << QJsonObject{{"mail", "m2"}} << 1;
        QTest::newRow("no names: every sync") << QStringList{} << QJsonObject{{"mail", "m2"}} << 1;
    }

    void redraw_only_when_a_named_hash_changes()
    {
        QFETCH(QStringList, fields);
        QFETCH(QJsonObject, changes);
        QFETCH(int, redraws);
        auto state = fixture_state();
        probe_page page;
        page.fields = fields;
        page.configure(state);
        // configure() has drawn once already, so the rows count only what comes after it.
        QCOMPARE(page.redraws, 1);
        apply_hashes(*state, changes);
        QCOMPARE(page.redraws, 1 + redraws);
        QCOMPARE(page.catalog()->game, state->game);  // set even when nothing is redrawn
    }

    void sections_without_hash_compare_by_value_data()
    {
        QTest::addColumn<QJsonValue>("before");
        QTest::addColumn<QJsonValue>("after");
        QTest::addColumn<int>("redraws");
        // Holds an array inside an object, so that a change can sit below the top level.
        const QJsonObject title{{"current", "初入仙途"}, {"owned", QJsonArray{"初入仙途", "斩妖"}}};
        QJsonObject changed = title;
        changed.insert("owned", QJsonArray{"初入仙途", "斩妖", "论剑"});
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("equal value, new section") << QJsonValue(title) << QJsonValue(title) << 0;
        QTest::newRow("changed nested value") << QJsonValue(title) << QJsonValue(changed) << 1;
        QTest::newRow("absent before and after") << absent << absent << 0;
        QTest::newRow("appears") << absent << QJsonValue(title) << 1;
        QTest::newRow("goes") << QJsonValue(title) << absent << 1;
        // A default QJsonValue is null, which can be stored as a section's value, while Undefined
        // means there is no such section.
        QTest::newRow("null is not absent") << absent << QJsonValue() << 1;
    }

    void sections_without_hash_compare_by_value()
    {
        QFETCH(QJsonValue, before);
        QFETCH(QJsonValue, after);
        QFETCH(int, redraws);
        auto state = fixture_state();
        probe_page page;
        page.fields = {"title"};
        // Set before configure(), so the first redraw takes this value as the one later syncs are
        // compared with.
        apply_sections(*state, {{"title", before}});
        page.configure(state);
        QCOMPARE(page.redraws, 1);
        // Mail arrives in every row although the page does not name it, so even the row with equal
        // titles has a sync that brings something new.
        apply_sections(*state, {{"title", after}, {"mail", QJsonArray{"新邮件"}}});
        QCOMPARE(page.redraws, 1 + redraws);
    }

    void deactivated_page_catches_up_once_data()
    {
        QTest::addColumn<bool>("back_to_start");
        QTest::addColumn<int>("redraws");
        QTest::newRow("sections changed") << false << 1;
        QTest::newRow("sections back as they were") << true << 0;
    }

    // Several syncs while the page is away cost at most one redraw on its return. What counts is
    // the difference from the sections drawn last, not from the sync before: i1, i2, i3 and back
    // to i1 needs no redraw.
    void deactivated_page_catches_up_once()
    {
        QFETCH(bool, back_to_start);
        QFETCH(int, redraws);
        auto state = fixture_state();
        probe_page page;
        page.fields = {"items"};
        page.configure(state);
        page.activate();
        QVERIFY(!page.isHidden());
        page.deactivate();
        QVERIFY(page.isHidden());
        QVERIFY(page.deactivated());
        apply_hashes(*state, {{"items", "i2"}});
        apply_hashes(*state, {{"items", "i3"}});
        apply_hashes(*state, {{"items", back_to_start ? "i1" : "i4"}});
        QCOMPARE(page.redraws, 1);
        // Dirty means only that a sync came while the page was away; it is set even where the
        // sections ended as they began. activate() compares them and clears the flag.
        QVERIFY(page.snapshot_dirty());
        page.activate();
        QVERIFY(!page.isHidden());
        QVERIFY(!page.snapshot_dirty());
        QCOMPARE(page.redraws, 1 + redraws);
        QCOMPARE(page.catalog()->game, state->game);
        page.activate();  // not dirty: nothing more
        QCOMPARE(page.redraws, 1 + redraws);
    }

    void activate_redraws_for_a_pending_enhancement_target()
    {
        auto state = fixture_state();
        probe_page page;
        page.fields = {"items"};
        page.configure(state);
        page.activate();
        QCOMPARE(page.redraws, 1);
        // No section changes and no signal is raised here, so the redraw can come only from
        // activate() finding a target set.
        state->enhancement_target_id = "eq-weapon-2";
        page.activate();
        QCOMPARE(page.redraws, 2);
    }

    // A page that was never shown is hidden too, but it does not count as deactivated, so syncs
    // still reach it.
    void page_never_activated_still_redraws()
    {
        auto state = fixture_state();
        probe_page page;
        page.configure(state);
        apply_hashes(*state, {{"mail", "m9"}});
        QCOMPARE(page.redraws, 2);
    }

    void freed_page_leaves_the_model()
    {
        auto state = fixture_state();
        auto page = std::make_unique<probe_page>();
        page->configure(state);
        // The page goes first while the model lives on. Qt drops a connection along with its
        // receiver or context object, so a slot tied to the page cannot run after this.
        page.reset();
        apply_hashes(*state, {{"items", "i2"}});  // nothing left to call: no use after free
        QCOMPARE(state->game_hashes.value("items").toString(), QStringLiteral("i2"));
    }

    void game_action_raises_the_intent()
    {
        auto state = fixture_state();
        probe_page page;
        page.configure(state);
        QSignalSpy requested(state.get(), &GamePlayerState::game_requested);
        // The extra fields come last in the call but rank lowest: kind and price are replaced by
        // the arguments "sell" and 0, while slot, which no argument covers, goes through.
        page._game_action("sell", "mat-iron", 2, 0, {{"kind", "other"}, {"price", 99}, {"slot", "bag"}});
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toJsonObject(),
                 (QJsonObject{{"kind", "sell"}, {"id", "mat-iron"}, {"quantity", 2}, {"price", 0}, {"slot", "bag"}}));
        // With only a kind given, the id is empty, the quantity 1 and the price 0, and no extra
        // fields are added.
        page._game_action("equip");
        QCOMPARE(requested.last().first().toJsonObject(),
                 (QJsonObject{{"kind", "equip"}, {"id", ""}, {"quantity", 1}, {"price", 0}}));
    }

    void game_action_without_a_model_does_nothing()
    {
        probe_page page;
        QPushButton button;
        // No request goes out, so the button must stay enabled: without a model there is no reply
        // to unlock it.
        page._game_action("sell", "x", 1, 0, {}, &button);
        QVERIFY(button.isEnabled());
    }

    void game_action_locks_its_control_data()
    {
        QTest::addColumn<bool>("reply");
        QTest::newRow("until the reply") << true;
        QTest::newRow("until 3 s pass") << false;
    }

    void game_action_locks_its_control()
    {
        QFETCH(bool, reply);
        // Declared before the harness that uses it, so it is destroyed after the harness.
        SteppedClock clock;
        PageHarness harness;
        harness.use_clock(&clock);
        auto state = fixture_state();
        auto* page = harness.set_page(new probe_page);
        page->configure(state);
        QPushButton* button = page->_make_button("出售", QSize(0, 64), page);
        QSignalSpy requested(state.get(), &GamePlayerState::game_requested);
        // The page is the context object, so the connection ends with it. The button is handed to
        // the action as the control to lock.
        connect(button, &QPushButton::clicked, page,
                [page, button] { page->_game_action("sell", "x", 1, 5, {}, button); });
        button->click();
        button->click();  // a second press while locked sends nothing
        QCOMPARE(requested.count(), 1);
        QVERIFY(!button->isEnabled());
        harness.step_seconds(1.0);
        QVERIFY(!button->isEnabled());
        if (reply) {
            // The reply comes after one second, well before the time limit, so only the reply can
            // have unlocked the button.
            Q_EMIT state->game_completed();
            QVERIFY(button->isEnabled());
            return;
        }
        // 1.0 + 1.9 = 2.9 seconds, just short of the limit; the next 0.2 brings it to 3.1 and past
        // it.
        harness.step_seconds(1.9);
        QVERIFY(!button->isEnabled());
        harness.step_seconds(0.2);
        QVERIFY(button->isEnabled());
        // A later reply of the old action does not undo a new lock.
        button->click();
        QVERIFY(!button->isEnabled());
        QCOMPARE(requested.count(), 2);
    }

    void host_requests_raise_their_events()
    {
        PageHarness harness;
        auto* page = harness.set_page(new probe_page);
        // Recording has to start before the calls below, as a signal raised earlier would not be
        // noted.
        auto& notice = harness.record("notice", page, &GameMenuPage::notice_requested);
        auto& tip = harness.record("tip", page, &GameMenuPage::tip_requested);
        auto& navigation = harness.record("navigation", page, &GameMenuPage::navigation_requested);
        page->_open_notice("标题", "正文");
        page->_show_tip("提示");
        page->_request_page("world");
        page->_sample_action();
        QCOMPARE(notice.first(), (QVariantList{"标题", "正文"}));
        // Two, because the sample action answers with a tip of its own and not with a notice.
        QCOMPARE(tip.count(), 2);
        QCOMPARE(tip.first().first().toString(), QStringLiteral("提示"));
        QCOMPARE(tip.last().first().toString(), QStringLiteral("当前为展示样例，未执行物品操作"));
        QCOMPARE(navigation.first().first().toString(), QStringLiteral("world"));
    }

    void item_details_ask_for_content()
    {
        probe_page page;
        QSignalSpy content(&page, &GameMenuPage::content_requested);
        const QJsonObject item = fixture_item("mat-iron");
        page._show_item_details(item);
        QCOMPARE(content.count(), 1);
        QCOMPARE(content.first().at(0).toString(), QStringLiteral("物品详情"));
        QCOMPARE(content.first().at(2).toString(), QStringLiteral("关闭"));
        // The card comes without a parent, so whoever receives the signal has to own it. Here that
        // is the unique_ptr.
        std::unique_ptr<QWidget> card(content.first().at(1).value<QWidget*>());
        QVERIFY(card && card->parent() == nullptr);
        QVERIFY(label_texts(card.get()).contains(json::text(item, "description")));
    }

    void owned_item_opens_the_item_card_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("in_warehouse");
        QTest::addColumn<QString>("title");
        QTest::newRow("gear") << "eq-weapon-2" << false << "装备详情";
        QTest::newRow("item in the warehouse") << "pill-hp-1" << true << "物品详情";
    }

    void owned_item_opens_the_item_card()
    {
        QFETCH(QString, id);
        QFETCH(bool, in_warehouse);
        QFETCH(QString, title);
        auto state = fixture_state();
        probe_page page;
        page.set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
        page.configure(state);
        QSignalSpy content(&page, &GameMenuPage::content_requested);
        QSignalSpy navigation(&page, &GameMenuPage::navigation_requested);
        owned_item_card::show(page, fixture_item(id), in_warehouse);
        QCOMPARE(content.count(), 1);
        QCOMPARE(content.first().at(0).toString(), title);
        // The card is sent without a caption for a closing button, unlike the plain item details,
        // which ask for one.
        QCOMPARE(content.first().at(2).toString(), QString());
        std::unique_ptr<QWidget> content_widget(content.first().at(1).value<QWidget*>());
        auto* card = qobject_cast<item_detail_view*>(content_widget.get());
        QVERIFY(card != nullptr && card->parent() == nullptr);
        // Nothing is built until a dialog shows the card.
        QVERIFY(!card->started());
        QCOMPARE(card->item, fixture_item(id));
        QCOMPARE(card->state, state);
        // The same object and not an equal copy, so the card reads the catalog the page keeps in
        // step with the model.
        QCOMPARE(card->catalog.get(), page.catalog());
        QCOMPARE(card->in_warehouse, in_warehouse);
        QVERIFY(!card->read_only);

        // Raised by hand in place of presses inside the card, which is not built yet. The id is
        // stored in the model, so the page that opens next can find it there.
        Q_EMIT card->enhancement_requested(id);
        QCOMPARE(state->enhancement_target_id, id);
        Q_EMIT card->world_requested();
        QCOMPARE(navigation.count(), 2);
        QCOMPARE(navigation.at(0).first().toString(), QStringLiteral("enhancement"));
        QCOMPARE(navigation.at(1).first().toString(), QStringLiteral("world"));
    }

    // An empty record must not open an empty dialog.
    void empty_record_raises_nothing()
    {
        probe_page page;
        QSignalSpy content(&page, &GameMenuPage::content_requested);
        page._show_item_details({});
        QCOMPARE(content.count(), 0);
    }

    void item_content_describes_the_record()
    {
        auto state = fixture_state();
        probe_page page;
        page.set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
        std::unique_ptr<QWidget> gear(page._item_content(fixture_item("eq-weapon-2")));
        const QStringList texts = label_texts(gear.get());
        for (const QString& expected :
             {QStringLiteral("上品青锋剑 +3"), QStringLiteral("品质 / 等级"), QStringLiteral("3 / Lv.10"),
              QStringLiteral("已绑定"), QStringLiteral("1"), QStringLiteral("物攻 +16"),
              QStringLiteral("T2 气血 · 生命 +40"), QStringLiteral("野外历练 / 坊市")}) {
            QVERIFY2(texts.contains(expected), qPrintable(expected + " in " + texts.join('|')));
        }
        // The live copy has its samples switched off, so the line that marks sample data must be
        // absent.
        QVERIFY(!texts.contains(QStringLiteral("本地展示样例")));

        // Leaves out quality, level and binding to reach the fallbacks: a dash for the quality,
        // level 1, and tradable. The name carries markup to show that it is printed as written.
        const QJsonObject bare{
            {"id", "jade"},
            {"name", "<b>灵玉</b>"},
            {"stats", QJsonArray{QJsonObject{{"label", "纯度"}, {"value", 90}}, QJsonObject{{"label", "灵性"}}}}};
        probe_page sample;  // layout data: the samples show
        std::unique_ptr<QWidget> column(sample._item_content(bare));
        const QStringList bare_texts = label_texts(column.get());
        for (const QString& expected : {QStringLiteral("本地展示样例"), QStringLiteral("<b>灵玉</b>"),
                                        QStringLiteral("— / Lv.1"), QStringLiteral("可交易"), QStringLiteral("纯度"),
                                        QStringLiteral("90"), QStringLiteral("—"), QStringLiteral("材料炼制")}) {
            QVERIFY2(bare_texts.contains(expected), qPrintable(expected + " in " + bare_texts.join('|')));
        }
        // QLabel guesses the format unless told otherwise and would turn the name's tags into bold
        // type, so each label has to be set to plain text.
        for (const QLabel* label : column->findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // Without a source in the record, the expected origin depends on the id; a source that is
        // given is shown as it stands, as the last case checks.
        std::unique_ptr<QWidget> pouch(sample._item_content({{"id", "coin_pouch"}}));
        QVERIFY(label_texts(pouch.get()).contains(QStringLiteral("任务与活动")));
        QVERIFY(label_texts(pouch.get()).contains(QStringLiteral("物品")));
        std::unique_ptr<QWidget> sourced(sample._item_content({{"id", "jade"}, {"source", "宗门商店"}}));
        QVERIFY(label_texts(sourced.get()).contains(QStringLiteral("宗门商店")));
    }

    void builders_sizes()
    {
        probe_page page;
        // Built without a parent, so nothing else owns the widget and the unique_ptr has to free
        // it.
        std::unique_ptr<QPushButton> button(page._make_button("确定"));
        QCOMPARE(button->minimumSize(), QSize(0, 64));
        QCOMPARE(button->font().pixelSize(), 22);
        QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QVERIFY(button->parent() == nullptr);
        std::unique_ptr<QPushButton> wide(page._make_button("宽", QSize(200, 80)));
        QCOMPARE(wide->minimumSize(), QSize(200, 80));

        std::unique_ptr<QLabel> label(page._make_label("<i>玩家</i>"));
        QCOMPARE(label->font().pixelSize(), 22);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
        std::unique_ptr<QLabel> line(page._single_line("单行"));
        QCOMPARE(line->font().pixelSize(), 20);
        QVERIFY(!line->wordWrap());

        QWidget parent;
        // The builders put what they make into the parent's layout, so the parent needs one
        // beforehand.
        new QVBoxLayout(&parent);
        QWidget* column = page._make_card(&parent);
        QWidget* card = column->parentWidget();
        QCOMPARE(card->parentWidget(), &parent);
        QCOMPARE(parent.layout()->indexOf(card), 0);
        // The margins sit on the card and the spacing on the column inside it, so the two are read
        // from different layouts.
        QCOMPARE(card->layout()->contentsMargins(), QMargins(16, 16, 16, 16));
        QCOMPARE(column->layout()->spacing(), 12);
        QWidget* row = page._detail_row(column, "境界", "筑基");
        QCOMPARE(row->layout()->spacing(), 16);
        auto* row_layout = static_cast<QHBoxLayout*>(row->layout());
        // The name takes the spare width and may wrap, while the value stays on one line at its
        // right.
        QCOMPARE(row_layout->stretch(0), 1);
        const QList<QLabel*> cells = row->findChildren<QLabel*>();
        QCOMPARE(cells.size(), 2);
        QVERIFY(cells[0]->wordWrap());
        QVERIFY(!cells[1]->wordWrap());
        QCOMPARE(cells[1]->font().pixelSize(), 22);
    }

    // The children may hold the control whose press asked for the clearing: they leave the
    // parent at once and are freed once the event loop turns.
    void clear_children_detaches_now_and_frees_after_the_event()
    {
        probe_page page;
        QWidget parent;
        new QVBoxLayout(&parent);
        // A QPointer turns null when its object is destroyed, which lets the test tell detached
        // from freed.
        QPointer<QLabel> label(page._make_label("一", 22, &parent));
        QPointer<QPushButton> button(page._make_button("二", QSize(0, 64), &parent));
        page._clear_children(&parent);
        QVERIFY(parent.findChildren<QWidget*>().isEmpty());
        QCOMPARE(parent.layout()->count(), 0);
        QVERIFY(label && button);
        // Deferred deletes normally wait for control to return to the event loop, which does not
        // happen inside a test, so they are delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!label && !button);
    }

    void preview_label_data()
    {
        QTest::addColumn<bool>("samples");
        QTest::addColumn<QString>("caption");
        QTest::newRow("layout data") << true << "本地样例";
        QTest::newRow("live copy") << false << "暂无数据";
    }

    void preview_label()
    {
        QFETCH(bool, samples);
        QFETCH(QString, caption);
        probe_page page;
        // Set directly on the page's own catalog, so other pages and tests do not see the change.
        // The caption follows this flag; the tooltip is the same for both values.
        page.catalog()->show_preview_samples = samples;
        QLabel label;
        page._set_preview_label(&label);
        QCOMPARE(label.text(), caption);
        QCOMPARE(label.toolTip(), QStringLiteral("样例仅用于检查界面排版，不代表角色资产、进度或交易结果。"));
    }

    void sections_follow_their_tabs()
    {
        PageHarness harness;
        auto* page = harness.set_page(new probe_page);
        auto* layout = new QVBoxLayout(page);
        QList<QAbstractButton*> buttons;
        QList<QWidget*> sections;
        for (int i = 0; i < 3; ++i) {
            buttons.append(page->_make_button(QString::number(i), QSize(0, 64), page));
            sections.append(new QWidget(page));
            layout->addWidget(sections.last());
        }
        // Both spies start before the binding, because the binding itself opens the first section
        // and already raises the signal once.
        QSignalSpy changed(page, &GameMenuPage::navigation_changed);
        QSignalSpy first_toggled(buttons[0], &QAbstractButton::toggled);
        page->_bind_sections(buttons, sections);
        QCOMPARE(changed.count(), 1);
        QVERIFY(buttons[0]->isChecked());
        QVERIFY(!sections[0]->isHidden() && sections[1]->isHidden() && sections[2]->isHidden());
        buttons[2]->click();
        // One more than after the binding: a switch raises a single change, although one button is
        // checked and another released.
        QCOMPARE(changed.count(), 2);
        QVERIFY(sections[0]->isHidden() && sections[1]->isHidden() && !sections[2]->isHidden());
        QVERIFY(!buttons[0]->isChecked() && !buttons[1]->isChecked() && buttons[2]->isChecked());
        QCOMPARE(first_toggled.count(), 0);  // released without its own events
        buttons[2]->click();                 // pressing the open tab keeps it open
        QVERIFY(buttons[2]->isChecked() && !sections[2]->isHidden());
    }

    void reward_strip_previews_a_reward()
    {
        probe_page page;
        QWidget parent;
        new QVBoxLayout(&parent);
        QWidget* strip = page._reward_strip(&parent, {"灵石 ×200", "回春丹 ×3"});
        QCOMPARE(strip->layout()->spacing(), 8);
        const QList<QPushButton*> buttons = strip->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[1]->minimumHeight(), 56);
        QCOMPARE(buttons[1]->font().pixelSize(), 18);
        QSignalSpy notice(&page, &GameMenuPage::notice_requested);
        // The second button is pressed to show that each one carries its own reward text into the
        // notice.
        buttons[1]->click();
        QCOMPARE(notice.first(), (QVariantList{"奖励预览", "回春丹 ×3\n\n本地样例，仅展示奖励位置，不发放奖励。"}));
    }

    void demo_page_renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("file");
        QTest::newRow("portrait") << PageHarness::PORTRAIT << 5 << "menu_page_demo_portrait.png";
        // The 25 items fill five rows of five in portrait, and two rows of ten plus one of five in
        // landscape.
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << 10 << "menu_page_demo_landscape.png";
    }

    void demo_page_renders()
    {
        QFETCH(QSize, size);
        QFETCH(int, columns);
        QFETCH(QString, file);
        PageHarness harness(size);
        auto state = fixture_state();
        auto* page = new demo_page;
        // Columns, orientation and catalog are all set before configure(), which draws the page
        // for the first time.
        page->set_columns(columns);
        page->landscape_layout = size == PageHarness::LANDSCAPE;
        page->set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
        harness.set_page(page);
        page->configure(state);
        page->activate();
        harness.show();
        // Lets two frames pass before the slots are counted and the picture is taken.
        harness.step_frames(2);
        // One slot for each item in the bag. Slots from an earlier fill are detached at once, so
        // they are not counted even if they are not freed yet.
        QCOMPARE(page->grid->findChildren<GameMenuItemSlot*>().size(), 25);
        // The live copy has no samples, so the preview label says that there is no data.
        QVERIFY(label_texts(page).contains(QStringLiteral("暂无数据")));
        // The saving returns a list of strings, and the test passes only if that list is empty.
        QCOMPARE(harness.save_checked_png(file), QStringList());
        // Reads the file back from disk; a picture that was not written would load as a null image
        // of size 0 by 0.
        QCOMPARE(QImage(test_paths::picture(file)).size(), size);
    }
};

QTEST_MAIN(GameMenuPageTest)
#include "game_menu_page_test.moc"
