/*
 * Drives the alchemy panel and its page through fixed game snapshots and checks stage geometry,
 * herb placement, card states, brewing and rendering. Snapshot JSON built by the helpers goes into
 * a GamePlayerState, the panel reads it from there, and the tests observe cards, tips, signals and
 * saved images. PanelRig hosts a bare panel on a stepped clock, while tests about navigation,
 * commands or refreshes host a whole page in MenuPageHost. Brewing runs bypass the snapshot and
 * are handed in through update_brewing, so a test can combine any section with any run.
 */
#include "features/cultivation/alchemy_panel.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "data/game_snapshot.h"
#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_hud.h"
#include "features/cultivation/alchemy_hud_slider.h"
#include "features/cultivation/alchemy_page.h"
#include "features/cultivation/alchemy_stage.h"
#include "support/menu_page_host.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "support/stepped_clock.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>

namespace {

// The count here is the amount a recipe needs; the amounts held come from bag().
QJsonObject herb(const QString& id, const QString& name, qint64 count)
{
    return {{"id", id}, {"name", name}, {"count", count}};
}

// The recipes overlap on purpose of the rules tested below: juqi and juqi_plus share 灵草 as main
// herb, 雪蚕 is an aux herb of juqi but the main herb of peiyuan, and longxu is locked. Changing
// their order changes which recipe a main herb selects. aux_slots sets how many aux cards are
// usable, so section(2) leaves only cards 1 and 2 on show.
QJsonObject section(qint64 aux_slots = 4)
{
    const QJsonObject juqi{
        {"id", "juqi"},
        {"name", "聚气丹"},
        {"product", "juqi_dan"},
        {"product_name", "聚气丹"},
        {"level", 1},
        {"coin", 100},
        {"effect", "恢复灵力"},
        {"main", herb("lingcao", "灵草", 2)},
        {"aux", QJsonArray{herb("zhuguo", "朱果", 1), herb("yulu", "玉露", 1), herb("xuecan", "雪蚕", 2)}}};
    const QJsonObject peiyuan{{"id", "peiyuan"},
                              {"name", "培元丹"},
                              {"product", "peiyuan_dan"},
                              {"product_name", "培元丹"},
                              {"coin", 300},
                              {"main", herb("xuecan", "雪蚕", 2)},
                              {"aux", QJsonArray{herb("lingcao", "灵草", 1)}}};
    const QJsonObject second_juqi{
        {"id", "juqi_plus"}, {"name", "聚气丹·改"}, {"product", "juqi_dan"}, {"main", herb("lingcao", "灵草", 4)}};
    const QJsonObject locked{{"id", "longxu"},
                             {"name", "龙须丹"},
                             {"locked", true},
                             {"level_name", "三品"},
                             {"main", herb("longxu", "龙须草", 1)}};
    return {{"aux_slots", aux_slots}, {"max_batch", 3}, {"recipes", QJsonArray{juqi, peiyuan, second_juqi, locked}}};
}

// The held counts are tuned against section(): one 朱果 covers one aux card but not two, one 雪蚕
// falls short of the two that juqi asks for, and three 玉露 are plenty. The 1234 pills exist to show
// the thousands separator on the product badge.
QJsonArray bag()
{
    return {QJsonObject{{"id", "lingcao"}, {"name", "灵草"}, {"kind", "material"}, {"count", 5}},
            QJsonObject{{"id", "zhuguo"}, {"name", "朱果"}, {"kind", "material"}, {"count", 1}},
            QJsonObject{{"id", "yulu"}, {"name", "玉露"}, {"kind", "material"}, {"count", 3}},
            QJsonObject{{"id", "xuecan"}, {"name", "雪蚕"}, {"kind", "material"}, {"count", 1}},
            QJsonObject{{"id", "juqi_dan"}, {"name", "聚气丹"}, {"kind", "consumable"}, {"count", 1234}}};
}

// insert() replaces a key that is already there, so these three values win over whatever the
// player fixture holds under the same names. Passing a non-object as alchemy yields a snapshot
// with a malformed section.
QJsonObject game_with(const QJsonValue& alchemy, qint64 revision = 200)
{
    QJsonObject game = PlayerFixture::game();
    game.insert("alchemy", alchemy);
    game.insert("items", bag());
    game.insert("revision", revision);
    return game;
}

// The snapshot is applied before any panel sees the state, so a panel set up with it starts from
// complete data.
std::shared_ptr<GamePlayerState> make_state(const QJsonValue& alchemy = section())
{
    auto state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    state->apply_game_snapshot(GameSnapshot::from_json(game_with(alchemy)));
    return state;
}

// A run of juqi in progress. Its aux list mixes a bare id with an object holding an id, and both
// forms must be read as herbs. Entries in extra override the defaults or add keys such as
// "settling", "result" or "slider", which move the run to another phase.
QJsonObject run(const QJsonObject& extra = {})
{
    QJsonObject out{{"recipe", "juqi"}, {"started", 100}, {"ends", 700},
                    {"name", "聚气丹"}, {"progress", 30}, {"aux", QJsonArray{"zhuguo", QJsonObject{{"id", "yulu"}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

// A panel alone in a window of the given size.
struct PanelRig {
    // The harness keeps a pointer to this clock. Members are destroyed in reverse order, so
    // declaring the clock first makes it outlive the harness.
    SteppedClock clock;
    PageHarness harness;
    std::shared_ptr<GamePlayerState> state;
    alchemy_panel* panel = nullptr;
    QStringList tips;

    explicit PanelRig(QSize size = PageHarness::PORTRAIT, const QJsonValue& alchemy = section())
        : harness(size), state(make_state(alchemy))
    {
        harness.use_clock(&clock);
        panel = harness.set_page(new alchemy_panel);
        panel->setup(state);
        // Connected after setup(), so tips holds only what the test's own actions cause. The
        // lambda captures this, which means a rig must stay where it was built and not be copied.
        QObject::connect(panel, &alchemy_panel::tip_requested, panel, [this](const QString& tip) { tips.append(tip); });
        harness.show();
        harness.step_frames(2);
    }

    int mode(int index) const { return panel->card(index)->mode(); }
    QString badge(int index) const { return panel->card(index)->badge(); }
    bool shown(int index) const { return panel->card(index)->isVisible(); }
};

}  // namespace

// Card indices used throughout: 0 is the main herb, 1 to 4 are the aux herbs, 5 is the product and
// 6 is the furnace info card.
class AlchemyPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three rows share the height at a pitch of 146.2: 7, 153.2 and 299.4. The columns mirror each
    // other, since 692 - 33 - 105 = 554, and the info card fills the right column's bottom row,
    // 521 to the right of card 4. Furnace and product are both centred on x = 346, half the width.
    // Derived fractions are compared with a tolerance because they are not exact in binary.
    void stage_geometry_of_a_tall_stage()
    {
        const alchemy_stage_geometry g = alchemy_panel::stage_geometry(QSizeF(692, 440));
        QCOMPARE(g.side, 105.0);
        QCOMPARE(g.herb_cards[1].topLeft(), QPointF(33, 7));
        QVERIFY(std::abs(g.herb_cards[0].y() - 153.2) < 1e-9);
        QVERIFY(std::abs(g.herb_cards[4].y() - 299.4) < 1e-9);
        QCOMPARE(g.herb_cards[2].x(), 554.0);
        QCOMPARE(g.info.topLeft(), g.herb_cards[4].topLeft() + QPointF(521, 0));
        QVERIFY(std::abs(g.furnace.width() - 353.1) < 0.05);
        QVERIFY(std::abs(g.furnace.height() - 339.7) < 0.05);
        QVERIFY(std::abs(g.furnace.x() - 169.4) < 0.05);
        QCOMPARE(g.furnace.y(), 7.0);
        QCOMPARE(g.product.size(), QSizeF(110, 110));
        QVERIFY(std::abs(g.product.center().x() - 346) < 1e-9);
        QVERIFY(std::abs(g.product.center().y() - 204.0) < 0.05);
        QVERIFY(std::abs(g.pill.width() - 99) < 1e-9);
        QVERIFY(std::abs(g.pill.center().y() - 27.4) < 0.05);
    }

    // At 250 high the side shrinks from 105 to 46 and the rows sit 81.5 apart. The columns also
    // move inward, from x = 33 to 194, yet stay mirrored: 692 - 194 - 46 = 452.
    void stage_geometry_of_a_low_stage()
    {
        const alchemy_stage_geometry g = alchemy_panel::stage_geometry(QSizeF(692, 250));
        QCOMPARE(g.side, 46.0);
        QCOMPARE(g.herb_cards[1].y(), 7.0);
        QVERIFY(std::abs(g.herb_cards[0].y() - 88.5) < 1e-9);
        QCOMPARE(g.herb_cards[4].y(), 170.0);
        QCOMPARE(g.herb_cards[1].x(), 194.0);
        QCOMPARE(g.herb_cards[2].x(), 452.0);
        QCOMPARE(g.product.width(), 48.0);
    }

    // Widgets need integer rectangles, so the fractional geometry is rounded: y 153.2 becomes 153
    // and 299.4 becomes 299. The product starts at 346 - 55 = 291. The 84 wide label is centred
    // under its 105 wide card, where the offset of 10.5 rounds up to 11, and begins 4 pixels below
    // it.
    void the_stage_places_cards_on_whole_pixels()
    {
        alchemy_stage stage;
        stage.resize(692, 440);
        stage.layout_stage();
        QCOMPARE(stage.card(0)->geometry(), QRect(33, 153, 105, 105));
        QCOMPARE(stage.card(4)->geometry(), QRect(33, 299, 105, 105));
        QCOMPARE(stage.card(5)->geometry(), QRect(291, 149, 110, 110));
        QCOMPARE(stage.card(0)->tab_label()->geometry(), QRect(33 + 11, 153 + 105 + 4, 84, 22));
        stage.resize(30, 440);
        stage.layout_stage();  // too narrow: left as it was
        QCOMPARE(stage.card(0)->geometry(), QRect(33, 153, 105, 105));
    }

    // Qt Test runs the function of the same name without _data once for each row. 959 and 960 sit
    // on either side of the layout breakpoint. In portrait the stage grows from 470 to 560 for a
    // brew, but a window only 500 high keeps it at 250 in both states; the wide stage already
    // takes the full 1280.
    void layout_breakpoint_and_stage_heights_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("brewing");
        QTest::newRow("959 wide is portrait") << QSize(959, 1280) << false << 470 << 560;
        QTest::newRow("960 wide is wide") << QSize(960, 1280) << true << 1280 << 1280;
        QTest::newRow("500 high") << QSize(720, 500) << false << 250 << 250;
    }
    void layout_breakpoint_and_stage_heights()
    {
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        QFETCH(int, normal);
        QFETCH(int, brewing);
        PanelRig rig(size);
        QCOMPARE(rig.panel->is_wide(), wide);
        QCOMPARE(rig.panel->stage()->height(), normal);
        rig.panel->update_brewing(run(), 50);
        // The new height is read only after frames have been stepped, which gives the layout time
        // to settle.
        rig.harness.step_frames(2);
        QVERIFY(rig.panel->brew_view());
        QCOMPARE(rig.panel->stage()->height(), brewing);
    }

    // Follows one selection from empty to full, then through the loss and the change of its main
    // herb. Each expected tip is removed with takeLast(), so the final isEmpty() proves that no
    // other step produced one.
    void placing_herbs_follows_the_recipe_rules()
    {
        PanelRig rig;
        QCOMPARE(rig.panel->target_index(), 0);
        QVERIFY(!rig.panel->place_aux("zhuguo"));
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("请先放入主药，主药决定所炼丹药"));
        QVERIFY(!rig.panel->place_main("zhuguo"));
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("朱果不能作为主药"));

        QVERIFY(rig.panel->place_main("lingcao"));
        QCOMPARE(rig.panel->selected_recipe(), QStringLiteral("juqi"));  // the first of two recipes
        QCOMPARE(rig.panel->target_index(), 1);
        QVERIFY(!rig.panel->place_aux("longxu"));
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("龙须草不是聚气丹的辅药"));
        // 朱果 goes in twice, which is allowed: a recipe limits which herbs fit, not how often one
        // is used. The fourth herb fills the last position and the target becomes -1, meaning no
        // card is waiting.
        for (const QString& id : QStringList{"zhuguo", "zhuguo", "yulu", "xuecan"}) {
            QVERIFY(rig.panel->place_aux(id));
        }
        QCOMPARE(rig.panel->materials(), (QStringList{"zhuguo", "zhuguo", "yulu", "xuecan"}));
        QCOMPARE(rig.panel->target_index(), -1);
        QVERIFY(!rig.panel->place_aux("yulu"));
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("辅药位已满，点辅药卡可取下"));
        // The same herb twice doubles its need: one 朱果 held against two.
        QCOMPARE(rig.badge(1), QStringLiteral("1"));
        QVERIFY(rig.panel->card_lacking(1));
        QVERIFY(rig.panel->card_lacking(2));
        QVERIFY(!rig.panel->card_lacking(3));
        QVERIFY(rig.panel->card_lacking(4));  // 雪蚕: one held, two needed

        // Taking out the main herb clears the recipe but keeps the aux herbs on their cards. With
        // no recipe there is no need to compare against, so the badges go blank.
        rig.panel->remove_slot(0);
        QCOMPARE(rig.panel->main_material(), QString());
        QCOMPARE(rig.panel->selected_recipe(), QString());
        QCOMPARE(rig.panel->aux_slot(2), QStringLiteral("yulu"));
        QCOMPARE(rig.badge(3), QString());  // no recipe, no needs
        QCOMPARE(rig.panel->target_index(), 0);

        // Setting a new main herb drops the aux herbs that its recipe does not accept. 朱果, 玉露 and
        // 雪蚕 are all outside 培元丹, so every aux card is emptied and the target moves to card 1,
        // without a tip.
        QVERIFY(rig.panel->place_main("xuecan"));  // 培元丹 takes only 灵草 as its aux herb
        QCOMPARE(rig.panel->materials(), QStringList());
        QCOMPARE(rig.panel->target_index(), 1);
        QVERIFY(rig.tips.isEmpty());
    }

    // With two usable positions, filling juqi in one touch takes the first two of its three aux
    // herbs in recipe order. 雪蚕 is the third and does belong to juqi, so the tip shows that lack
    // of room refused it and not the recipe.
    void one_touch_fill_respects_the_usable_positions()
    {
        PanelRig rig(PageHarness::PORTRAIT, section(2));
        QVERIFY(rig.shown(1) && rig.shown(2));
        QVERIFY(!rig.shown(3) && !rig.shown(4));
        QVERIFY(rig.panel->brew_recipe("juqi"));
        QCOMPARE(rig.panel->materials(), (QStringList{"zhuguo", "yulu"}));
        QCOMPARE(rig.panel->target_index(), -1);
        QVERIFY(!rig.panel->place_aux("xuecan"));
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("辅药位已满，点辅药卡可取下"));
        // A locked and an unknown recipe are both refused, and a refusal must leave the current
        // selection as it was.
        QVERIFY(!rig.panel->brew_recipe("longxu"));
        QVERIFY(!rig.panel->brew_recipe("missing"));
        QCOMPARE(rig.panel->selected_recipe(), QStringLiteral("juqi"));
    }

    // Zero usable positions count as full from the start: once the recipe has its main herb
    // nothing is left to target, and placing reports full positions although none was ever filled.
    void no_aux_positions()
    {
        PanelRig rig(PageHarness::PORTRAIT, section(0));
        rig.panel->select_recipe("juqi");
        QCOMPARE(rig.panel->target_index(), -1);
        QVERIFY(!rig.panel->place_aux("zhuguo"));
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("辅药位已满，点辅药卡可取下"));
        for (int index = 1; index < 5; ++index) {
            QVERIFY(!rig.shown(index));
        }
    }

    void card_presses_and_modes()
    {
        PanelRig rig;
        QCOMPARE(rig.mode(0), int(alchemy_card::TARGET));
        QCOMPARE(rig.mode(1), int(alchemy_card::DIMMED));
        QCOMPARE(rig.mode(6), int(alchemy_card::INFO));
        QCOMPARE(rig.panel->card_caption(5), QStringLiteral("无"));
        QCOMPARE(rig.panel->card(1)->toolTip(), QStringLiteral("左上辅药（点击后从药囊选择）"));

        // A press on an empty aux card cannot be honoured without a main herb, so the target goes
        // back to card 0 and the bag switches to herbs that can be placed there. Choosing a filter
        // by hand ends that restriction.
        rig.panel->card(3)->click();  // an empty aux card before any main herb
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("请先放入主药，主药决定所炼丹药"));
        QCOMPARE(rig.panel->target_index(), 0);
        QVERIFY(rig.panel->placeable_only());
        QCOMPARE(rig.panel->bag_filter(), int(alchemy_panel::FILTER_HERBS));
        rig.panel->set_bag_filter(0);
        QVERIFY(!rig.panel->placeable_only());

        // Filling the main card hands the target on to card 1 only; card 2 is idle, no longer
        // dimmed, because a recipe now exists. The badges show held amounts: 5 灵草 and 1,234
        // finished pills.
        QVERIFY(rig.panel->place_main("lingcao"));
        QCOMPARE(rig.mode(0), int(alchemy_card::IDLE));
        QCOMPARE(rig.mode(1), int(alchemy_card::TARGET));
        QCOMPARE(rig.mode(2), int(alchemy_card::IDLE));
        QCOMPARE(rig.badge(0), QStringLiteral("5"));
        QCOMPARE(rig.panel->card_caption(5), QStringLiteral("聚气丹"));
        QCOMPARE(rig.badge(5), QStringLiteral("1,234"));
        QCOMPARE(rig.panel->card(0)->toolTip(), QStringLiteral("主药：灵草（点击取下）"));
        rig.panel->card(0)->click();  // filled: taken out at once
        QCOMPARE(rig.panel->main_material(), QString());
        QCOMPARE(rig.panel->card_caption(6), QStringLiteral("青铜丹炉"));
    }

    // Walks a run through settling, result and gone. A settling run still counts as brewing, a run
    // with a result does not, yet the brew view outlasts both so the result can be seen.
    void brewing_status_rules()
    {
        PanelRig rig;
        rig.panel->update_brewing(run({{"settling", true}}), 200);
        QVERIFY(rig.panel->brewing());
        QVERIFY(rig.panel->brew_view());
        // The run fills the stage with its own herbs, even when started elsewhere.
        QCOMPARE(rig.panel->selected_recipe(), QStringLiteral("juqi"));
        QCOMPARE(rig.panel->materials(), (QStringList{"zhuguo", "yulu"}));
        // While a run is on, its herbs own the stage, so neither a one-touch fill nor a single
        // main herb may replace them.
        QVERIFY(!rig.panel->brew_recipe("peiyuan"));
        QVERIFY(!rig.panel->place_main("xuecan"));
        rig.panel->update_brewing(run({{"result", QJsonObject{{"count", 2}}}}), 220);
        QVERIFY(!rig.panel->brewing());
        rig.panel->update_brewing({}, 240);
        QVERIFY(rig.panel->brew_view());  // the result window holds the view
        // Stepping past the result window is not enough by itself in this test; another empty
        // update follows, after which the view is expected to close.
        rig.harness.step_seconds(4.1);
        rig.panel->update_brewing({}, 300);
        QVERIFY(!rig.panel->brew_view());
    }

    // A slide sent while the link is down must not be lost. The handler answers command_dropped()
    // from inside the signal, and the next brewing update has to bring the slide out again, once.
    void slide_commands_reach_the_page_and_drops_come_back()
    {
        MenuPageHost host;
        host.state->apply_game_snapshot(GameSnapshot::from_json(game_with(section(), 300)));
        auto* page = host.host(new alchemy_page);
        QList<QJsonObject> commands;
        bool link_up = false;
        QObject::connect(page, &alchemy_page::alchemy_command_requested, page, [&](const QJsonObject& command) {
            if (link_up) {
                commands.append(command);
            } else {
                page->command_dropped();
            }
        });
        page->update_brewing(run({{"slider", 50}}), 120);
        host.settle();
        alchemy_hud* strip = page->panel()->strip();
        QVERIFY(strip->isVisible());
        // x_of() turns slider value 70 into a pixel, so the click lands away from the run's value
        // of 50 whatever width the strip has.
        QTest::mouseClick(strip->slider_control(), Qt::LeftButton, {},
                          QPoint(qRound(strip->slider_control()->x_of(70)), 20));
        QVERIFY(commands.isEmpty());
        link_up = true;
        page->update_brewing(run({{"slider", 50}}), 125);
        QCOMPARE(commands.size(), 1);
        // The expected slot is worked out from the handle's own value, so the test does not depend
        // on how the click rounded.
        QCOMPARE(commands[0].value("slot").toInt(), alchemy_brew_rules::slot_of(strip->handle_value()));
    }

    // During a run the back button must not leave the page: it emits the same abort request as the
    // strip's own button, and host.pages stays empty. Once the run carries a result, back
    // navigates to "world" and the abort count stays at 2.
    void back_while_brewing_asks_to_abort()
    {
        MenuPageHost host;
        host.state->apply_game_snapshot(GameSnapshot::from_json(game_with(section(), 300)));
        auto* page = host.host(new alchemy_page);
        QSignalSpy aborts(page, &alchemy_page::alchemy_abort_requested);
        page->update_brewing(run(), 120);
        host.settle();
        auto* back = page->findChild<QPushButton*>("BackButton");
        QVERIFY(back != nullptr);
        back->click();
        QCOMPARE(aborts.count(), 1);
        QVERIFY(host.pages.isEmpty());
        page->panel()->strip()->abort_button()->click();
        QCOMPARE(aborts.count(), 2);
        page->update_brewing(run({{"result", QJsonObject{{"count", 1}}}}), 160);
        back->click();
        QCOMPARE(host.pages, QStringList{"world"});
        QCOMPARE(aborts.count(), 2);
    }

    // Hosting the page asks for one refresh and activating it again asks for a second. In between,
    // the snapshot raises 灵草 from 5 to 9, but the hidden page keeps showing 5 and catches up only
    // after activate(), which also clears the dirty mark.
    void refresh_waits_while_the_page_is_hidden()
    {
        MenuPageHost host;
        host.state->apply_game_snapshot(GameSnapshot::from_json(game_with(section(), 300)));
        QSignalSpy refreshes(host.state.get(), &GamePlayerState::refresh_requested);
        auto* page = host.host(new alchemy_page);
        QCOMPARE(refreshes.count(), 1);
        page->panel()->place_main("lingcao");
        page->deactivate();
        QJsonObject game = game_with(section(), 301);
        QJsonArray items = bag();
        items.replace(0, QJsonObject{{"id", "lingcao"}, {"name", "灵草"}, {"count", 9}});
        game.insert("items", items);
        host.state->apply_game_snapshot(GameSnapshot::from_json(game));
        QCOMPARE(page->panel()->card(0)->badge(), QStringLiteral("5"));
        page->activate();
        host.settle();
        QCOMPARE(page->panel()->card(0)->badge(), QStringLiteral("9"));
        QVERIFY(!page->panel()->dirty());
        QCOMPARE(refreshes.count(), 2);
    }

    // A string in place of the section gives no recipes, so no herb can serve as the main one. The
    // herb cards still all appear, as they would with four aux positions, and the furnace caption
    // stays.
    void a_missing_section_reads_as_empty()
    {
        PanelRig rig(PageHarness::PORTRAIT, QJsonValue("broken"));
        for (int index = 0; index < 5; ++index) {
            QVERIFY(rig.shown(index));
        }
        QVERIFY(!rig.panel->place_main("lingcao"));
        QCOMPARE(rig.panel->card_caption(6), QStringLiteral("青铜丹炉"));
    }

    // The product 培元丹 is not held at all, so the detail view has to open from the recipe's data
    // and not from a bag entry.
    void product_card_opens_the_item()
    {
        MenuPageHost host;
        host.state->apply_game_snapshot(GameSnapshot::from_json(game_with(section(), 300)));
        auto* page = host.host(new alchemy_page);
        page->panel()->place_main("xuecan");  // 培元丹: not in the bag
        page->panel()->card(alchemy_panel::PRODUCT_CARD)->click();
        host.settle();
        QCOMPARE(host.titles, QStringList{"物品详情"});
    }

    void renders_the_portrait_stage_with_herbs()
    {
        MenuPageHost host;
        host.state->apply_game_snapshot(GameSnapshot::from_json(game_with(section(), 300)));
        auto* page = host.host(new alchemy_page);
        QVERIFY(page->panel()->brew_recipe("juqi"));
        host.settle();
        QCOMPARE(host.window.save_checked_png("alchemy_stage_portrait.png"), QStringList());
        // Every card, product and info included, must lie inside the stage, or part of it would be
        // clipped.
        for (int index = 0; index < 7; ++index) {
            const QRect card = page->panel()->card(index)->geometry();
            QVERIFY(page->panel()->stage()->rect().contains(card));
        }
    }

    // The layout flag and the hidden header are set before the page is hosted, unlike in the other
    // tests. With the header hidden there is no BackButton to be found.
    void renders_the_wide_layout()
    {
        MenuPageHost host(PageHarness::LANDSCAPE);
        host.state->apply_game_snapshot(GameSnapshot::from_json(game_with(section(), 300)));
        auto* page = new alchemy_page;
        page->landscape_layout = true;
        page->set_header_visible(false);
        host.host(page);
        QVERIFY(page->panel()->is_wide());
        QVERIFY(page->findChild<QPushButton*>("BackButton") == nullptr);
        page->panel()->place_main("lingcao");
        page->panel()->place_aux("yulu");
        host.settle();
        QCOMPARE(host.window.save_checked_png("alchemy_stage_wide.png"), QStringList());
    }
};

// QTEST_MAIN supplies main() and runs the private slots in order. The include that follows is
// needed because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(AlchemyPanelTest)
#include "alchemy_panel_test.moc"
