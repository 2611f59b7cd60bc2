/*
 * Plays brewing runs through the alchemy panel and checks what its brew view shows at each stage.
 * BrewRig sets up a panel with a game state and a hand-stepped clock; tests then pass it status
 * objects through update_brewing() and step frames to let animations move. A run goes from the
 * herb cards' flight into the brewing strip and flame, then to the result card, and back to the
 * normal stage. The started value tells one run from the next, so repeated statuses with the same
 * value belong to one run.
 */
#include "client/state/game_player_state.h"
#include "data/game_snapshot.h"
#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_hud.h"
#include "features/cultivation/alchemy_hud_slider.h"
#include "features/cultivation/alchemy_panel.h"
#include "features/cultivation/alchemy_result_card.h"
#include "features/cultivation/alchemy_stage.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "support/stepped_clock.h"

#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

namespace {

QJsonObject herb(const QString& id, const QString& name, qint64 count)
{
    return {{"id", id}, {"name", name}, {"count", count}};
}

// Keys in extra replace the defaults or are added to them, as in status() and result(). The effect
// has spaces at both ends on purpose: the result item's description is expected without them.
QJsonObject section(const QJsonObject& extra = {})
{
    const QJsonObject juqi{{"id", "juqi"},
                           {"name", "聚气丹"},
                           {"product", "juqi_dan"},
                           {"product_name", "聚气丹"},
                           {"effect", " 恢复灵力 "},
                           {"main", herb("lingcao", "灵草", 2)},
                           {"aux", QJsonArray{herb("zhuguo", "朱果", 1), herb("yulu", "玉露", 1)}}};
    QJsonObject out{{"max_batch", 3}, {"recipes", QJsonArray{juqi}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

// The aux list mixes a plain id, an object with an id and a bare number. The panel has to accept
// the first two and drop the 7, leaving the third aux slot empty.
QJsonObject status(const QJsonObject& extra = {})
{
    QJsonObject out{{"recipe", "juqi"}, {"started", 100},
                    {"ends", 700},      {"name", "聚气丹"},
                    {"batch", 2},       {"slider", 50},
                    {"progress", 20},   {"zone", 8},
                    {"target", 50},     {"aux", QJsonArray{"zhuguo", QJsonObject{{"id", "yulu"}}, 7}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

// The blank title adds no line to the result card; a test that wants a promotion line passes one
// in extra.
QJsonObject result(qint64 count, const QJsonObject& extra = {})
{
    QJsonObject out{{"count", count},
                    {"quality", 3},
                    {"quality_name", "上品"},
                    {"product", "juqi_dan"},
                    {"product_name", "聚气丹"},
                    {"extra", 1},
                    {"xp", 24},
                    {"title", ""}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

struct BrewRig {
    // Declared before the harness, which keeps a pointer to it, so it is destroyed after the
    // harness.
    SteppedClock clock;
    PageHarness harness;
    std::shared_ptr<GamePlayerState> state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    alchemy_panel* panel = nullptr;
    qint64 tick = 100;

    // The snapshot is applied before setup(), so the panel finds the recipes and rules at its
    // first read. The two frames after show() let the layout settle before a test looks at cards.
    explicit BrewRig(const QJsonObject& alchemy = section(), QSize size = PageHarness::PORTRAIT) : harness(size)
    {
        harness.use_clock(&clock);
        QJsonObject game = PlayerFixture::game();
        game.insert("alchemy", alchemy);
        game.insert("revision", 900);
        state->apply_game_snapshot(GameSnapshot::from_json(game));
        panel = harness.set_page(new alchemy_panel);
        panel->setup(state);
        panel->set_paused(false);
        harness.show();
        harness.step_frames(2);
    }

    // One world frame, then the frames until the next one (20 a second).
    void frame(const QJsonObject& brewing, int frames = 3)
    {
        tick += 1;
        panel->update_brewing(brewing, tick);
        harness.step_frames(frames);
    }

    // isVisible() also needs visible parents, so this is false for any card while the panel is
    // hidden.
    bool card_shown(int index) const { return panel->card(index)->isVisible(); }
};

}  // namespace

class AlchemyBrewViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_whole_brew()
    {
        BrewRig rig;
        QVERIFY(!rig.panel->brew_view());
        rig.panel->update_brewing(status(), 40);
        QVERIFY(rig.panel->brew_view());
        // The run is adopted: its recipe, batch and herbs fill the stage.
        QCOMPARE(rig.panel->selected_recipe(), QStringLiteral("juqi"));
        QCOMPARE(rig.panel->batch(), 2);
        QCOMPARE(rig.panel->materials(), (QStringList{"zhuguo", "yulu"}));
        QCOMPARE(rig.panel->aux_slot(2), QString());
        // Only two frames, so that the flight is caught while still under way. The two steps that
        // follow bring it to about 0.23 s, when the card has moved, and 0.53 s, when the flight is
        // over.
        rig.harness.step_frames(2);
        QVERIFY(rig.panel->absorbing());
        QVERIFY(rig.card_shown(0) && rig.card_shown(1) && rig.card_shown(2));
        QVERIFY(!rig.card_shown(3));  // empty cards never fly
        const QPoint start = rig.panel->card(1)->geometry().center();
        rig.harness.step_seconds(0.2);
        QVERIFY(rig.panel->card(1)->geometry().center() != start);
        rig.harness.step_seconds(0.3);
        QVERIFY(!rig.panel->absorbing());
        QVERIFY(!rig.card_shown(0) && !rig.card_shown(1));

        // In the band the flame burns high, outside it low.
        for (int step = 0; step < 20; ++step) {
            rig.frame(status({{"progress", 30 + step}}));
        }
        QVERIFY(rig.panel->strip()->in_zone());
        QVERIFY(std::abs(rig.panel->flame_level() - 0.85) < 0.05);
        QVERIFY(rig.panel->flame_visible());
        // Moves the slider to about 95, far outside the band around target 50. The statuses below
        // still carry slider 50, yet the strip must stay out of the band, so the player's own
        // setting isn't overwritten by them.
        QTest::mouseClick(rig.panel->strip()->slider_control(), Qt::LeftButton, {},
                          QPoint(qRound(rig.panel->strip()->slider_control()->x_of(95)), 30));
        for (int step = 0; step < 20; ++step) {
            rig.frame(status({{"progress", 50}}));
        }
        QVERIFY(!rig.panel->strip()->in_zone());
        QVERIFY(std::abs(rig.panel->flame_level() - 0.4) < 0.05);
        QCOMPARE(rig.harness.save_checked_png("alchemy_brewing_flame.png"), QStringList());

        // While settling the run still counts as brewing, and the card waits until a result
        // arrives.
        rig.frame(status({{"progress", 82}, {"settling", true}}));
        QVERIFY(rig.panel->brewing());
        QVERIFY(!rig.panel->result_card()->isVisible());

        rig.frame(status({{"progress", 82}, {"result", result(3)}}));
        QVERIFY(!rig.panel->brewing());
        QVERIFY(rig.panel->result_card()->isVisible());
        QCOMPARE(rig.panel->result_card()->title(), QStringLiteral("上品 · 聚气丹×3"));
        QCOMPARE(rig.panel->result_card()->lines(), (QStringList{"+1 颗（凝丹加成）", "丹师经验 +24"}));
        QCOMPARE(rig.panel->card(alchemy_panel::PRODUCT_CARD)->badge(), QStringLiteral("×3"));
        // The description comes from the effect of the recipe, trimmed, as the result itself
        // carries none.
        QCOMPARE(rig.panel->result_item().value("description").toString(), QStringLiteral("恢复灵力"));
        QVERIFY(rig.panel->pill_visible());
        for (int step = 0; step < 20; ++step) {
            rig.frame(status({{"progress", 82}, {"result", result(3)}}));
        }
        QVERIFY(std::abs(rig.panel->flame_level() - 0.12) < 0.05);
        QCOMPARE(rig.harness.save_checked_png("alchemy_result_card.png"), QStringList());

        // The server clears the status; the result stays for its 4 s.
        rig.frame({}, 60);
        QVERIFY(rig.panel->brew_view());
        QVERIFY(rig.panel->result_card()->isVisible());
        rig.harness.step_seconds(1.0);
        rig.panel->update_brewing({}, 200);
        QVERIFY(rig.panel->brew_view());
        rig.harness.step_seconds(1.0);
        rig.panel->update_brewing({}, 220);
        QVERIFY(!rig.panel->brew_view());
        QVERIFY(!rig.panel->pill_visible());
        QVERIFY(!rig.panel->flame_visible());
        QVERIFY(rig.card_shown(0) && rig.card_shown(1));
        QCOMPARE(rig.panel->card(1)->mode(), int(alchemy_card::LACKING));  // looks restored: no 朱果 held
    }

    // The first status already holds a result, so the herb flight is skipped. A count of 0 gives
    // the failure title, no badge on the product card and no bonus line, although extra is 1.
    void a_late_opening_shows_the_result_at_once()
    {
        BrewRig rig;
        rig.panel->update_brewing(status({{"result", result(0, {{"title", "丹师"}})}}), 500);
        QVERIFY(!rig.panel->absorbing());
        QVERIFY(rig.panel->result_card()->isVisible());
        QCOMPARE(rig.panel->result_card()->title(), QStringLiteral("成了废丹，材料已消耗"));
        QCOMPARE(rig.panel->result_card()->lines(), (QStringList{"丹师经验 +24", "晋升丹师"}));
        QCOMPARE(rig.panel->card(alchemy_panel::PRODUCT_CARD)->badge(), QString());
        QCOMPARE(rig.panel->card_caption(alchemy_panel::PRODUCT_CARD), QStringLiteral("聚气丹"));
        QVERIFY(rig.panel->pill_visible());
    }

    // After accepting, the same result keeps arriving with started at 100 and must not reopen the
    // view. A status with started at 900 is a new run, which opens it again without the old
    // result.
    void accepting_ends_the_view_for_that_run()
    {
        BrewRig rig;
        rig.frame(status());
        rig.frame(status({{"result", result(2)}}));
        rig.panel->result_card()->accept_button()->click();
        QVERIFY(!rig.panel->brew_view());
        for (int step = 0; step < 5; ++step) {
            rig.frame(status({{"result", result(2)}}));
        }
        QVERIFY(!rig.panel->brew_view());
        rig.frame(status({{"started", 900}}));
        QVERIFY(rig.panel->brew_view());
        QVERIFY(!rig.panel->result_card()->isVisible());
    }

    void a_result_shows_once_per_run()
    {
        BrewRig rig;
        rig.frame(status({{"result", result(2)}}));
        // Hidden by hand, so that the card could only come back if the repeated result were
        // treated as new.
        rig.panel->result_card()->hide();
        rig.frame(status({{"result", result(2)}}));
        QVERIFY(!rig.panel->result_card()->isVisible());
    }

    // An empty status without an earlier result closes the view on that update; the 4 s wait
    // applies only once a result has been shown.
    void a_vanished_run_ends_the_view_at_once()
    {
        BrewRig rig;
        rig.frame(status());
        rig.frame({});
        QVERIFY(!rig.panel->brew_view());
        QVERIFY(!rig.panel->strip()->isVisible());
    }

    void no_flight_while_the_panel_is_hidden()
    {
        BrewRig rig;
        rig.panel->hide();
        rig.panel->update_brewing(status(), 50);
        rig.harness.step_frames(3);
        QVERIFY(!rig.panel->absorbing());
        // The panel is shown again before the card is checked, because a card in a hidden panel
        // would pass anyway. The card must stay away, as its flight is not made up for later.
        rig.panel->show();
        rig.harness.step_frames(3);
        QVERIFY(!rig.card_shown(0));
    }

    // The first row leaves the rules out of the section and expects the built-in values; the
    // second gives its own and expects those. The first threshold and the last quality stand for
    // their whole lists.
    void rules_reach_the_strip_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("first");
        QTest::addColumn<QString>("top");
        QTest::newRow("defaults") << QJsonObject() << 50 << 10 << 50.0 << "极品";
        QTest::newRow("the section's") << QJsonObject{{"pass", 40},
                                                      {"step", 5},
                                                      {"thresholds", QJsonArray{40, 60}},
                                                      {"qualities", QJsonArray{"凡", "灵", "仙"}},
                                                      {"aux_caps", QJsonArray{1, 2}}}
                                       << 40 << 5 << 40.0 << "仙";
    }
    void rules_reach_the_strip()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(int, pass);
        QFETCH(int, step);
        QFETCH(double, first);
        QFETCH(QString, top);
        BrewRig rig(section(extra));
        rig.frame(status());
        QCOMPARE(rig.panel->strip()->pass_value, pass);
        QCOMPARE(rig.panel->strip()->step_value, step);
        QCOMPARE(rig.panel->strip()->thresholds.first(), first);
        QCOMPARE(rig.panel->strip()->qualities.last(), top);
        QVERIFY(rig.panel->recipe_card() != nullptr);
    }

    // The card is at most 400 wide and centred: (720 - 400) / 2 = 160. On the narrow stage it
    // keeps 12 on each side, so 300 - 24 leaves 276.
    void result_card_placement_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::newRow("wide stage") << 720 << 400 << 160;
        QTest::newRow("narrow stage") << 300 << 276 << 12;
    }
    void result_card_placement()
    {
        QFETCH(int, stage);
        QFETCH(int, width);
        QFETCH(int, left);
        // The stage is declared before the card, so the card is destroyed first and leaves its
        // parent. In the other order the parent would try to delete a child that lives on the
        // stack.
        alchemy_stage host;
        alchemy_result_card card(&host);
        card.show_result(result(2));
        card.place(QSize(stage, 440), 204);
        QCOMPARE(card.width(), width);
        QCOMPARE(card.x(), left);
        QVERIFY(card.y() >= 4);
        QVERIFY(card.geometry().bottom() <= 440 - 4);
    }
};

QTEST_MAIN(AlchemyBrewViewTest)
#include "alchemy_brew_view_test.moc"
