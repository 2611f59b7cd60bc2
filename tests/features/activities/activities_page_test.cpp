/*
 * Tests the activities page as a whole: switching between its hubs and categories, the two sign-in
 * cards, treasure map counts, tower text, focus scrolling and rendered pictures. Most tests go
 * through page_bench, which hosts a page and records the commands its state emits, while intents,
 * opened pages and titles are recorded by the host. The usual path is to set a section, open a
 * category, settle, then look up widgets by object name and click them. Tests that need a
 * different state object or a different parent build a MenuPageHost directly.
 */
#include "features/activities/activities_page.h"
#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "data/game_menu_catalog.h"
#include "features/activities/reward_dots.h"
#include "features/inventory/item_detail_view.h"
#include "hud/exploration/exploration_sheet.h"
#include "support/menu_page_host.h"
#include "support/page_harness.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/text/elided_label.h"

#include <QAbstractButton>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Builds the seven-day record from the number of days already claimed. With days = 3, days 1 to 3
// are claimed and day 4 is today; with days = 7 no day is marked as today. Odd days give 20 × day
// spirit stones (day 1 gives 20, day 3 gives 60) and even days give 3 iron, so neighbouring days
// can be told apart.
QJsonObject launch_signin(qint64 days, bool open, bool claimed_today)
{
    QJsonArray rewards;
    for (int day = 1; day <= 7; ++day) {
        const QJsonObject item =
            day % 2 == 1 ? QJsonObject{{"id", "spirit"}, {"name", "灵石"}, {"count", 20 * day}}
                         : QJsonObject{{"id", "mat-iron"}, {"name", "玄铁"}, {"kind", "material"}, {"count", 3}};
        rewards.append(QJsonObject{
            {"day", day}, {"claimed", day <= days}, {"today", day == days + 1}, {"items", QJsonArray{item}}});
    }
    return {{"rewards", rewards},  {"days", days},   {"open", open}, {"claimed_today", claimed_today},
            {"start", "12月28日"}, {"end", "1月4日"}};
}

// One entry for the "activities" array. The id "signin" matters, because the claim intent is
// expected to carry it back.
QJsonObject daily_signin(bool claimed, bool locked = false)
{
    return {{"id", "signin"},
            {"description", "每日登录即可领取灵石。"},
            {"reward", "灵石 ×10"},
            {"claimed", claimed},
            {"locked", locked}};
}

// The name and kind are the same for every map, so only the id can decide which counter an item
// adds to.
QJsonObject bag_item(const QString& id, qint64 count)
{
    return {{"id", id}, {"name", "藏宝图"}, {"kind", "consumable"}, {"count", count}};
}

// A page as the play screen hosts it in portrait.
struct page_bench {
    // Declared before the page because the constructor first builds the host with the wanted size
    // and then hands it the page.
    MenuPageHost host;
    activities_page* page = nullptr;
    QList<QJsonObject> commands;

    explicit page_bench(QSize size = PageHarness::PORTRAIT) : host(size)
    {
        // Connected before the page is hosted, so a command sent while hosting would be recorded
        // too. The lambda captures this, so a bench has to stay where it was built and must not be
        // copied.
        QObject::connect(host.state.get(), &GamePlayerState::social_requested, host.state.get(),
                         [this](const QJsonObject& command) { commands.append(command); });
        page = host.host(new activities_page);
    }
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        // Searches the whole tree below the page and gives null when neither the name nor the type
        // fits.
        return page->findChild<T*>(name);
    }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    bool shown(const QString& name) const
    {
        // A control that does not exist counts as not shown, so a negated check accepts both a
        // hidden and an absent widget.
        QWidget* control = find(name);
        return control != nullptr && control->isVisible();
    }
    // Selects the activities hub first, since the category buttons belong to it, then clicks the
    // category and settles so that the widgets can be looked up. The index is a category
    // enumerator used directly as the button's position.
    void open_category(int index)
    {
        page->_select_hub_name("活动");
        page->_category_buttons[index]->click();
        host.settle();
    }
    QString count_text(const QString& map_id) const
    {
        // Reads the label's full text, so the result does not depend on whether the label had to
        // shorten it for its width.
        return find<QWidget>("TreasureCount_" + map_id)->findChild<elided_label*>("InkStatValue")->full_text();
    }
    bool dotted(QAbstractButton* control) const
    {
        QWidget* dot = control->findChild<QWidget*>(reward_dots::DOT_NAME);
        // isHidden() looks at the dot's own flag, whereas isVisible() would also need every
        // ancestor to be shown. A dot on a button inside a hidden strip is therefore still
        // counted.
        return dot != nullptr && !dot->isHidden();
    }
};

}  // namespace

class ActivitiesPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Walks the three hub buttons in order: 0 is the dungeon list, 1 the activities with their
    // categories, 2 the arena. Each step checks both what appears and what goes away, since the
    // list and the arena take turns on the same page.
    void a_fresh_page_shows_the_dungeons_and_then_welfare()
    {
        page_bench bench;
        QVERIFY(bench.page->dungeon_hub());
        QVERIFY(bench.shown("ActivitiesScroll"));
        QVERIFY(!bench.shown("ActivityCategories"));
        QVERIFY(!bench.shown("ArenaPadding"));
        QVERIFY(bench.page->_hub_buttons[0]->isChecked());
        bench.page->_hub_buttons[1]->click();
        bench.host.settle();
        QCOMPARE(bench.page->category(), int(activities_page::WELFARE));
        QVERIFY(bench.shown("ActivityCategories"));
        QVERIFY(bench.page->_category_buttons[2]->isChecked());
        QCOMPARE(bench.find<QLabel>("PreviewLabel")->text(), QString("北京时间每日零点重置"));
        QVERIFY(bench.shown("PreviewLabel"));
        // The hint line belongs to the welfare category; in the other two the whole strip goes
        // away, not just its label.
        for (int index : {int(activities_page::DAILY), int(activities_page::LIMITED)}) {
            bench.page->_category_buttons[index]->click();
            bench.host.settle();
            QVERIFY(!bench.shown("PreviewStrip"));
        }
        bench.page->_hub_buttons[2]->click();
        bench.host.settle();
        QVERIFY(bench.shown("ArenaPadding"));
        QVERIFY(!bench.shown("ActivitiesScroll"));
        QCOMPARE(bench.find<QLabel>("PreviewLabel")->text(), QString("每日零点重置次数 · 周一零点发排名奖励"));
        // The strip was hidden by the categories visited just before, so this proves that entering
        // the arena brings it back.
        QVERIFY(bench.shown("PreviewStrip"));
    }

    void choosing_the_arena_asks_for_the_board_every_time()
    {
        page_bench bench;
        bench.page->_hub_buttons[2]->click();
        // The second click lands on a button that is already checked. It must ask for the board
        // again, so the request cannot hang on a change of the checked state.
        bench.page->_hub_buttons[2]->click();
        const QJsonObject board{{"type", "arena_board"}, {"slot", -1}};
        // Compared without settling first: the command has to go out during the click itself.
        QCOMPARE(bench.commands, (QList<QJsonObject>{board, board}));
        QVERIFY(bench.page->_hub_buttons[2]->isChecked());
    }

    // The rows fix which reason wins. Seven claimed days beat a closed event, as the first row is
    // both. The day in the last caption is days + 1, so 3 claimed days offer day 4.
    void launch_caption_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("claimed_today");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("all seven, closed") << 7 << false << false << "七日奖励已全部领取" << false;
        QTest::newRow("closed") << 2 << false << false << "不在活动时间内" << false;
        QTest::newRow("signed today") << 2 << true << true << "今日已签到，明天再来" << false;
        QTest::newRow("day four waits") << 3 << true << false << "签到领取第 4 天奖励" << true;
    }
    void launch_caption()
    {
        QFETCH(int, days);
        QFETCH(bool, open);
        QFETCH(bool, claimed_today);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        page_bench bench;
        bench.host.set_section("launch_signin", launch_signin(days, open, claimed_today));
        bench.open_category(activities_page::WELFARE);
        QPushButton* button = bench.button("LaunchSigninButton");
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isEnabled(), enabled);
        // The dots on the hub button and on the welfare button follow the same condition as the
        // claim button: they show only while a reward can be taken now.
        QCOMPARE(bench.dotted(bench.page->_hub_buttons[1]), enabled);
        QCOMPARE(bench.dotted(bench.page->_category_buttons[2]), enabled);
        if (enabled) {
            button->click();
            QCOMPARE(bench.host.intents.last(),
                     (QJsonObject{{"kind", "launch_signin"}, {"id", ""}, {"quantity", 1}, {"price", 0}}));
            // The button must be off straight after the click, with no new section set in between,
            // so a second click cannot send the claim twice.
            QVERIFY(!button->isEnabled());
        }
    }

    void the_daily_signin_sends_its_intent()
    {
        page_bench bench;
        bench.host.set_section("activities", QJsonArray{daily_signin(false)});
        bench.open_category(activities_page::WELFARE);
        // No launch section was set, so its card must be absent altogether, which leaves the daily
        // sign-in as the source of the dot checked below.
        QVERIFY(bench.find("LaunchSigninCard") == nullptr);
        QPushButton* button = bench.button("SigninButton");
        QCOMPARE(button->text(), QString("签到领取"));
        QVERIFY(bench.dotted(bench.page->_hub_buttons[1]));
        button->click();
        QCOMPARE(bench.host.intents.last(),
                 (QJsonObject{{"kind", "activity"}, {"id", "signin"}, {"quantity", 1}, {"price", 0}}));
        bench.host.set_section("activities", QJsonArray{daily_signin(true)});
        bench.host.settle();
        // The button is looked up again after each new section instead of through the earlier
        // pointer, so the check holds even if the page builds a new card.
        QCOMPARE(bench.button("SigninButton")->text(), QString("今日已签到"));
        QVERIFY(!bench.button("SigninButton")->isEnabled());
        QVERIFY(!bench.dotted(bench.page->_hub_buttons[1]));
        // Unclaimed but locked: the button has to stay off although there is a reward left.
        bench.host.set_section("activities", QJsonArray{daily_signin(false, true)});
        bench.host.settle();
        QVERIFY(!bench.button("SigninButton")->isEnabled());
    }

    // A reward slot of a day opens the read-only item card.
    void a_day_reward_opens_the_preview()
    {
        page_bench bench;
        bench.host.set_section("launch_signin", launch_signin(1, true, false));
        bench.open_category(activities_page::WELFARE);
        const QList<GameMenuItemSlot*> day_slots = bench.find("LaunchSigninCard")->findChildren<GameMenuItemSlot*>();
        // Each day of the fixture holds one item, so there are seven slots and slot index i
        // belongs to day i + 1. Slot 0 is day 1 with 20 × 1 spirit stones, and slot 1 is day 2
        // with the iron opened below.
        QCOMPARE(day_slots.size(), 7);
        QCOMPARE(day_slots[0]->toolTip(), QString("灵石 ×20"));
        QVERIFY(!day_slots[0]->isCheckable());
        day_slots[1]->click();
        bench.host.settle();
        QCOMPARE(bench.host.titles.last(), QString("可能获得"));
        auto* card = qobject_cast<item_detail_view*>(bench.host.content());
        QVERIFY(card != nullptr);
        QVERIFY(card->read_only);
        QCOMPARE(card->item.value("id").toString(), QString("mat-iron"));
    }

    // A day of many rewards: its slots flow onto new lines inside the day's cell, each line
    // centred, and the seven cells keep to the card.
    void a_day_of_many_rewards_wraps_in_its_cell_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << PageHarness::PORTRAIT;
        QTest::newRow("landscape") << PageHarness::LANDSCAPE;
    }

    void a_day_of_many_rewards_wraps_in_its_cell()
    {
        QFETCH(QSize, size);
        // Qt's JSON getters return copies, so changing the second day takes the whole way back:
        // the items go into the day, the day into the rewards at index 1, and the rewards into the
        // record. Leaving out one step would silently test the plain fixture.
        QJsonObject signin = launch_signin(1, true, false);
        QJsonArray rewards = signin.value("rewards").toArray();
        QJsonObject second = rewards.at(1).toObject();
        QJsonArray items;
        for (int index = 0; index < 8; ++index) {
            items.append(QJsonObject{{"id", QStringLiteral("mat-%1").arg(index)}, {"name", "玄铁"}, {"count", 3}});
        }
        second.insert("items", items);
        rewards.replace(1, second);
        signin.insert("rewards", rewards);
        page_bench bench(size);
        bench.host.set_section("launch_signin", signin);
        bench.open_category(activities_page::WELFARE);
        bench.host.window.step_seconds(0.3);
        QWidget* card = bench.find("LaunchSigninCard");
        const QList<QFrame*> cells = card->findChildren<QFrame*>("DayCell");
        QCOMPARE(cells.size(), 7);
        for (const QFrame* cell : cells) {
            // The cell's corner is mapped into the card's coordinates first, because a cell's own
            // geometry is relative to its direct parent.
            QVERIFY(card->rect().contains(QRect(cell->mapTo(card, QPoint()), cell->size())));
            // Seven cells rarely divide the width evenly, so a difference of one pixel is allowed.
            QVERIFY(std::abs(cell->width() - cells.first()->width()) <= 1);
        }
        const QWidget* slots_box = cells.at(1)->findChild<QWidget*>("DaySlots");
        const QList<GameMenuItemSlot*> day_slots = slots_box->findChildren<GameMenuItemSlot*>();
        QCOMPARE(day_slots.size(), 8);
        // Slots on the same line share their y, so the number of distinct values is the number of
        // lines.
        QSet<int> lines;
        for (const GameMenuItemSlot* slot : day_slots) {
            QVERIFY(slots_box->rect().contains(slot->geometry()));
            lines.insert(slot->y());
        }
        QVERIFY(lines.size() > 1);
        // The first line stands centred in the cell.
        const int left = day_slots.first()->x();
        // Finds the rightmost edge among the slots on the first line only; later lines may be
        // shorter and are centred on their own.
        int right = 0;
        for (const GameMenuItemSlot* slot : day_slots) {
            if (slot->y() == day_slots.first()->y()) right = std::max(right, slot->geometry().right());
        }
        // Compares the gap on the left with the gap on the right. QRect::right() is the last pixel
        // inside, hence the - 1: in a box 200 wide with slots from 20 to 179, the right gap is 200
        // - 1 - 179 = 20.
        QVERIFY(std::abs(left - (slots_box->width() - 1 - right)) <= 1);
        // The row's tag goes into the file name, so the landscape picture does not overwrite the
        // portrait one.
        const QString name = QStringLiteral("activities_launch_many_rewards_%1.png").arg(QTest::currentDataTag());
        const QStringList problems = bench.host.window.save_checked_png(name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The shown count is the larger of the bag's sum and the carried count, not their total: 2
    // bound + 1 plain = 3 beats 2 carried, while 5 carried beats 3. An item without a count is
    // worth 1, and a template id matches as well as an id.
    void treasure_counts_data()
    {
        QTest::addColumn<QJsonArray>("bag");
        QTest::addColumn<int>("carried");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bound and plain over carried")
            << QJsonArray{bag_item("treasure_map_bound", 2), bag_item("treasure_map", 1)} << 2 << "×3";
        QTest::newRow("carried says more")
            << QJsonArray{bag_item("treasure_map_bound", 2), bag_item("treasure_map", 1)} << 5 << "×5";
        QTest::newRow("by template id") << QJsonArray{QJsonObject{{"id", "x1"}, {"template_id", "treasure_map"}}} << 0
                                        << "×1";
        // Just one "_bound" suffix is taken off, so a doubled suffix does not match the plain map
        // and adds nothing.
        QTest::newRow("one suffix only") << QJsonArray{bag_item("treasure_map_bound_bound", 4)} << 0 << "×0";
        // The array also holds a bare string equal to the map's id. Entries that are not objects
        // must be passed over.
        QTest::newRow("other maps") << QJsonArray{bag_item("treasure_map_rare", 4), "treasure_map"} << 0 << "×0";
    }
    void treasure_counts()
    {
        QFETCH(QJsonArray, bag);
        QFETCH(int, carried);
        QFETCH(QString, shown);
        page_bench bench;
        bench.host.set_section("items", bag);
        bench.host.state->set_carried_items({{"counts", QJsonObject{{"treasure_map", carried}}}});
        bench.open_category(activities_page::DAILY);
        QCOMPARE(bench.count_text("treasure_map"), shown);
        // The seek button follows the combined count, so it also works when only the carried count
        // knows of a map.
        QCOMPARE(bench.button("TreasureSeek_treasure_map")->isEnabled(), shown != "×0");
    }

    void seeking_a_map_locates_it_and_goes_to_the_world()
    {
        page_bench bench;
        bench.open_category(activities_page::DAILY);
        // With no map at hand both kinds still show a button, disabled and with its own caption,
        // so it can be found before any item arrives.
        for (const char* id : {"treasure_map", "treasure_map_rare"}) {
            QPushButton* seek = bench.button(QString("TreasureSeek_") + id);
            QCOMPARE(seek->text(), QString("暂无宝图"));
            QVERIFY(!seek->isEnabled());
        }
        bench.host.set_section("items", QJsonArray{bag_item("treasure_map_rare", 1)});
        bench.host.settle();
        QPushButton* seek = bench.button("TreasureSeek_treasure_map_rare");
        QCOMPARE(seek->text(), QString("寻宝"));
        seek->click();
        // The id of the map travels in the "ability" field of the command.
        QCOMPARE(bench.commands.last(), (QJsonObject{{"type", "treasure_locate"}, {"ability", "treasure_map_rare"}}));
        // The whole list is compared, so the click must lead to the world page and request no
        // other page.
        QCOMPARE(bench.host.pages, QStringList{"world"});
    }

    // A map gained while the page is hidden shows at the next activation.
    void a_map_gained_while_hidden_shows_on_activate()
    {
        page_bench bench;
        bench.open_category(activities_page::DAILY);
        // The order matters: the count has to change while the page is inactive, so that the
        // change is only marked as dirty and waits for activate().
        bench.page->deactivate();
        bench.host.state->set_carried_items({{"counts", QJsonObject{{"treasure_map", 2}}}});
        QVERIFY(bench.page->treasure_dirty());
        bench.page->activate();
        bench.host.settle();
        QVERIFY(!bench.page->treasure_dirty());
        QCOMPARE(bench.count_text("treasure_map"), QString("×2"));
        // The page is active now, so the new count must show after settling, without another
        // activation.
        bench.host.state->set_carried_items({{"counts", QJsonObject{{"treasure_map", 3}}}});
        bench.host.settle();
        QCOMPARE(bench.count_text("treasure_map"), QString("×3"));
    }

    // These rows call the text function alone. The guardian is added only when one is named and
    // floors remain: with 60 floors cleared today it is dropped although next_realm is set, and
    // the last row has floors left up to 9 but no name.
    void tower_progress_data()
    {
        QTest::addColumn<QJsonValue>("tower");
        QTest::addColumn<QString>("text");
        QTest::newRow("not a dictionary") << QJsonValue(5) << "历史最高第 0 层";
        QTest::newRow("top floor today") << QJsonValue(QJsonObject{{"best", 12}, {"today", 60}, {"next_realm", "元婴"}})
                                         << "历史最高第 12 层 · 今日已首通 60 层";
        QTest::newRow("guardian ahead") << QJsonValue(QJsonObject{{"best", 12}, {"today", 3}, {"next_realm", "元婴"}})
                                        << "历史最高第 12 层 · 今日已首通 3 层（下一层守关妖 元婴）";
        QTest::newRow("no guardian named") << QJsonValue(QJsonObject{{"best", 1}, {"today", 1}, {"max_floor", 9}})
                                           << "历史最高第 1 层 · 今日已首通 1 层";
    }
    void tower_progress()
    {
        QFETCH(QJsonValue, tower);
        QFETCH(QString, text);
        QCOMPARE(activities_page::tower_progress_text(tower), text);
    }

    // The focus mark is read once on activation and scrolls to the dungeon's card.
    void the_focus_mark_scrolls_to_the_dungeon()
    {
        page_bench bench;
        QJsonArray dungeons;
        // Thirty entries make the list taller than the viewport, so the last card cannot be in
        // view without scrolling. The records hold nothing but an id and a name, so the cards must
        // also cope with all other fields missing.
        for (int i = 0; i < 30; ++i) {
            dungeons.append(QJsonObject{{"id", QString("d%1").arg(i)}, {"name", QString("秘境 %1").arg(i)}});
        }
        bench.host.set_section("dungeons", dungeons);
        // Leaves the dungeon hub before the focus is set, so the activation has to switch back to
        // it by itself.
        bench.page->_select_hub_name("活动");
        bench.page->deactivate();
        bench.host.state->activities_focus = "d29";
        bench.page->activate();
        bench.host.settle();
        QVERIFY(bench.page->dungeon_hub());
        QVERIFY(bench.host.state->activities_focus.isEmpty());
        auto* scroll = bench.find<QScrollArea>("ActivitiesScroll");
        QWidget* card = bench.find("ActivityList")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last();
        // The card's rectangle is translated into viewport coordinates, which take the scroll
        // position into account, so the containment check below means fully in view.
        const QRect shown(card->mapTo(scroll->viewport(), QPoint(0, 0)), card->size());
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        QVERIFY(scroll->viewport()->rect().contains(shown));
        // An id that matches no card must be harmless and leave the dungeon hub selected.
        bench.page->focus_dungeon("nowhere");
        bench.host.settle();
        QVERIFY(bench.page->dungeon_hub());
    }

    void an_empty_snapshot_says_it_is_syncing()
    {
        MenuPageHost host;
        // The state is swapped for a fresh one before the page is hosted, since hosting ties the
        // page to the host's state. page_bench hosts in its constructor, too early for this.
        host.state = std::make_shared<GamePlayerState>();
        auto* page = host.host(new activities_page);
        page->_select_hub_name("活动");
        host.settle();
        bool syncing = false;
        // The placeholder may sit at any depth in the list, so all labels are scanned and a single
        // match is enough.
        for (QLabel* label : page->findChild<QWidget*>("ActivityList")->findChildren<QLabel*>()) {
            syncing = syncing || label->text() == QString("正在同步活动数据…");
        }
        QVERIFY(syncing);
    }

    // The enumerators are cast to int because QFETCH needs the exact type of the column.
    void renders_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("category");
        QTest::newRow("portrait welfare") << false << int(activities_page::WELFARE);
        QTest::newRow("portrait daily") << false << int(activities_page::DAILY);
        QTest::newRow("landscape welfare") << true << int(activities_page::WELFARE);
        QTest::newRow("landscape daily") << true << int(activities_page::DAILY);
    }
    void renders()
    {
        QFETCH(bool, landscape);
        QFETCH(int, category);
        MenuPageHost host(landscape ? PageHarness::LANDSCAPE : PageHarness::PORTRAIT);
        host.set_section("launch_signin", launch_signin(3, true, false));
        host.set_section("activities", QJsonArray{daily_signin(false)});
        host.set_section("items", QJsonArray{bag_item("treasure_map_bound", 2)});
        auto* page = new activities_page;
        if (landscape) {
            // Made anew in the side sheet, as the landscape HUD opens it.
            auto* canvas = host.window.set_page(new QWidget);
            // In landscape the sheet takes the page, so the host does not prepare it. The steps
            // below do that by hand: the catalog, then the state, then activation, all before a
            // hub is selected.
            auto* sheet = new exploration_sheet(FrameClock::instance(), canvas);
            host.window.show();
            sheet->setGeometry(canvas->rect());
            sheet->open_page(QStringLiteral("活动"), page);
            // The catalog copy is made from this host's inventory and equipment, so the page works
            // with the same data as the state passed on the next line.
            page->set_catalog(GameMenuCatalog::shared().live_copy(host.state->inventory, host.state->equipment));
            page->configure(host.state);
            page->activate();
        } else {
            host.host(page);
        }
        // From here on both layouts share the same steps, so a picture differs only by its
        // container and its category.
        page->_select_hub_name("活动");
        page->_category_buttons[category]->click();
        host.window.step_seconds(0.5);
        const QString name = QString("activities_%1_%2.png").arg(landscape ? "landscape" : "portrait").arg(category);
        const QStringList problems = host.window.save_checked_png(name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY(page->isVisible());
        // Guards against a page that is visible but squeezed to almost nothing by the container it
        // was put in.
        QVERIFY(page->width() > 300);
    }
};

QTEST_MAIN(ActivitiesPageTest)
#include "activities_page_test.moc"
