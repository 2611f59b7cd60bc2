/*
 * Runs the realm panel, alone and inside its page, against snapshots written straight into a
 * GamePlayerState, and reads the result back from labels, buttons and emitted signals. A test
 * builds a section, hands it to PanelRig or a page, clicks by object name, then calls apply again
 * to play the next snapshot. Time moves through a stepped clock, so the lock after sending and the
 * guard count are tested without real waiting. One test goes further and feeds the panel from a
 * world stream over a local socket. The expected numbers depend on the shared bag and on the
 * default of 320 spirit stones.
 */
#include "features/cultivation/realm_panel.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "features/cultivation/realm_page.h"
#include "support/fixture_server.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "support/stepped_clock.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWebSocket>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

QJsonObject item(const QString& id, qint64 count, const QString& name = {})
{
    // An empty name leaves the key out altogether, so the record is the same as one sent without a
    // name.
    QJsonObject record{{"id", id}, {"count", count}};
    if (!name.isEmpty()) {
        record.insert("name", name);
    }
    return record;
}

// A minor breakthrough with condensing and a boost item the next stage also asks for.
QJsonObject minor_section(qint64 target = 5)
{
    // The figures give each stepper a small limit. A value of 135 over a need of 100 leaves 35,
    // which pays for three tenths of 10. Jade is asked for once by the stage and twice per boost
    // portion, so the five in BAG allow (5 - 1) / 2 = 2 portions.
    const QJsonObject next{{"id", target},
                           {"name", "练气五层"},
                           {"need", 100},
                           {"spirit", 50},
                           {"success_percent", 60},
                           {"condense_percent", 3},
                           {"boost_item", "jade"},
                           {"boost_count", 2},
                           {"boost_percent", 5},
                           {"insight_percent", 5},
                           {"items", QJsonObject{{"jade", 1}}}};
    return {{"name", "练气四层"},
            {"stage", 4},
            {"value", 135},
            {"insight", 15},
            {"next", next},
            {"next_skill_points", 2},
            {"gains", QJsonObject{{"health", 24.5}, {"attack", 3}, {"spell_power", 2.5}, {"defense", 1.5}}}};
}

QJsonObject foundation_section()
{
    // The 3000 stones asked here are far above the 320 that apply gives by default, which keeps
    // the start button off in the test that uses this section.
    const QJsonObject next{{"id", 13},
                           {"name", "筑基前期"},
                           {"need", 12000},
                           {"spirit", 3000},
                           {"mode", "foundation"},
                           {"major", 2},
                           {"items", QJsonObject{{"realm_essence", 2}}}};
    return {{"name", "练气十二层"},
            {"stage", 12},
            {"value", 15800},
            {"next", next},
            {"aid_item", "xisui"},
            {"aid_name", "洗髓丹"},
            {"aid_max", 5},
            {"aid_family", QJsonArray{"xisui_top", "xisui_high", "xisui"}},
            {"aid_purity", QJsonObject{{"xisui_top", 12}, {"xisui_high", 10}}},
            {"have", QJsonObject{{"xisui", 6}, {"realm_essence", 3}}},
            {"grade_names", QJsonObject{{"2", "上品道基"}}},
            {"bonus", 0.06}};
}

// The pill counts 1, 2 and 3 add up to the 6 that foundation_section reports under "have", and the
// five jade set the boost limit of the minor section. Changing a count here shifts the expected
// texts in several tests.
const QJsonArray BAG{item("jade", 5, "灵玉"), item("xisui_top", 1, "极品洗髓丹"), item("xisui_high", 2, "上品洗髓丹"),
                     item("xisui", 3, "洗髓丹")};

std::shared_ptr<GamePlayerState> make_state()
{
    return std::make_shared<GamePlayerState>(PlayerFixture::character());
}

// A game snapshot as the action sender applies it: new sections, then game_changed.
void apply(GamePlayerState& state, const QJsonObject& section, const QJsonArray& gifts = {}, qint64 spirit = 320)
{
    state.game.set_value("cultivation", section);
    state.game.set_value("items", BAG);
    state.game.set_value("breakthrough_gifts", gifts);
    state.currencies.insert("spirit", spirit);
    // The signal comes last because the panel redraws from it: emitted earlier, it would show a
    // mix of the old and the new snapshot.
    Q_EMIT state.game_changed();
}

QList<QLabel*> named_labels(const QWidget* root, const QString& name)
{
    // The search goes through the whole subtree, and the tests take the order of the result as the
    // order of the rows on screen.
    return root->findChildren<QLabel*>(name);
}

QStringList texts(const QList<QLabel*>& labels)
{
    QStringList out;
    for (const QLabel* label : labels) {
        out << label->text();
    }
    return out;
}

template <typename T>
T* child(const QWidget* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    // Callers use the result without a check, so this warning is what names the missing widget
    // before a null pointer is followed.
    if (found == nullptr) {
        qWarning("no child %s", qPrintable(name));
    }
    return found;
}

// A panel alone in a portrait window.
struct PanelRig {
    // Declared before the harness and therefore destroyed after it, so the pointer passed to
    // use_clock stays valid for as long as the harness exists.
    SteppedClock clock;
    PageHarness harness;
    std::shared_ptr<GamePlayerState> state = make_state();
    realm_panel* panel = nullptr;

    explicit PanelRig(const QJsonObject& section, const QJsonArray& gifts = {})
    {
        harness.use_clock(&clock);
        // The state is filled before setup, so the panel's first drawing already has the section
        // and needs no further signal.
        apply(*state, section, gifts);
        panel = harness.set_page(new realm_panel);
        panel->setup(state);
        harness.show();
        harness.step_frames(2);
    }

    QPushButton* start() const { return child<QPushButton>(panel, "StartButton"); }
    QPushButton* plus(const QString& stepper) const
    {
        // The steppers share the button name "StepPlus", so the stepper has to be found first and
        // the button only inside it. A click on a disabled button does nothing, which is why the
        // tests check the plan as well as the enabled flag.
        return child<QWidget>(panel, stepper)->findChild<QPushButton*>("StepPlus");
    }
};

}  // namespace

class RealmPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stage_zero_asks_for_the_inheritance_quest()
    {
        // An empty section has neither a stage nor a next target. The panel must still draw the
        // mortal heading with a value of 0, and leave out the plan box and the cost rows.
        PanelRig rig({});
        const QString shown = rig.panel->display_text();
        QVERIFY2(shown.startsWith("凡人\n修为  0"), qPrintable(shown));
        QVERIFY(shown.endsWith("请先完成传承任务，踏入练气一层。"));
        QVERIFY(!child<QWidget>(rig.panel, "PlanBox")->isVisible());
        QVERIFY(!rig.start()->isEnabled());
        QVERIFY(named_labels(rig.panel, "CostName").isEmpty());
    }

    void top_realm()
    {
        // A section without "next" is the end of the road, and stage 36 sets it apart from stage
        // 0. The value is larger than 32 bits can hold, so the grouped digits also show that it
        // isn't narrowed.
        PanelRig rig({{"name", "人仙后期"},
                      {"stage", 36},
                      {"value", 9876543210LL},
                      {"grade_names", QJsonObject{{"2", "完美道基"}, {"3", "无瑕金丹"}, {"4", "圣婴"}}},
                      {"bonus", 0.29}});
        const QString shown = rig.panel->display_text();
        QVERIFY2(shown.contains("人仙后期\n修为  9,876,543,210"), qPrintable(shown));
        // In doubles 0.29 * 100 comes out slightly below 29, so cutting the fraction off would
        // show 28.
        QVERIFY(shown.contains("品质总加成 +29%"));
        QVERIFY(shown.endsWith("已达当前最高境界，人仙后期。"));
        QVERIFY(!rig.start()->isEnabled());
        // The harness returns its complaints about the picture as a list, and an empty list means
        // it found none.
        QCOMPARE(rig.harness.save_checked_png("realm_top_realm.png"), QStringList());
    }

    void cost_grid_rows_and_colours()
    {
        PanelRig rig(minor_section());
        QCOMPARE(texts(named_labels(rig.panel, "CostName")), (QStringList{"下一境界", "所需修为", "灵石", "灵玉"}));
        // Each amount row reads held / needed. The first row names the target and has no amount,
        // so it carries neither of the two colours checked below.
        QCOMPARE(texts(named_labels(rig.panel, "CostValue")),
                 (QStringList{"练气五层", "135 / 100", "320 / 50", "5 / 1"}));
        const QList<QLabel*> values = named_labels(rig.panel, "CostValue");
        // QColor::name gives the "#rrggbb" form, so the panel's style sheets have to spell the
        // colour that way for these checks to match.
        const QString enough = realm_panel::ENOUGH.name();
        const QString lacking = realm_panel::LACKING.name();
        QVERIFY(!values[0]->styleSheet().contains(enough) && !values[0]->styleSheet().contains(lacking));
        QVERIFY(values[1]->styleSheet().contains(enough));

        // Two tenths condensed, two boost portions: the need grows by 20, the jade row by 4.
        for (int i = 0; i < 2; ++i) {
            rig.plus("CondenseStepper")->click();
            rig.plus("BoostStepper")->click();
        }
        // The fields of a Choice stand in the order invest, boost, aid, the same three that go out
        // in the breakthrough message.
        QCOMPARE(rig.panel->plan(), (realm_plan::Choice{2, 2, 0}));
        QCOMPARE(texts(named_labels(rig.panel, "CostName")),
                 (QStringList{"下一境界", "所需修为（含凝练）", "灵石", "灵玉"}));
        // The need is 100 + 2 * 10 = 120. The jade row is 1 + 2 * 2 = 5, which uses up the bag
        // exactly and still counts as enough.
        QCOMPARE(texts(named_labels(rig.panel, "CostValue")),
                 (QStringList{"练气五层", "135 / 120", "320 / 50", "5 / 5"}));
        // A third portion would bring the jade row to 7 with only five held.
        QVERIFY(!rig.plus("BoostStepper")->isEnabled());
        QVERIFY(rig.start()->isEnabled());
        const QString shown = rig.panel->display_text();
        // 60 base + 2 * 3 condensed + 15 insight + 2 * 5 boost = 91.
        QVERIFY2(shown.contains("成功率预览 91%\n基础 60% · 凝练 +6% · 道心 +15% · 加成 +10%"), qPrintable(shown));
        QVERIFY(shown.contains("突破成功获得 2 技能点\n突破成长  生命+24.5 · 攻击+3.0 · 术法+2.5 · 防御+1.5"));

        // Too few stones: the row turns LACKING and the start button goes off.
        apply(*rig.state, minor_section(), {}, 10);
        // Index 2 is the spirit stone row, now 10 / 50. The labels are looked up afresh after a
        // snapshot, since the ones fetched earlier may belong to rows that have been replaced.
        QVERIFY(named_labels(rig.panel, "CostValue")[2]->styleSheet().contains(lacking));
        QVERIFY(!rig.start()->isEnabled());
        QCOMPARE(rig.harness.save_checked_png("realm_minor_narrow.png"), QStringList());
    }

    // The bar counts thousandths of the need whatever the amounts: a value above 9.2e15 used
    // to overflow when scaled by a thousand.
    void the_progress_bar_holds_any_amount_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QJsonValue>("need");
        QTest::addColumn<int>("permille");
        QTest::addColumn<QString>("row");
        // 9.3e15 * 1000 is 9.3e18, just over the signed 64-bit limit of about 9.22e18, while the
        // amounts themselves still fit.
        QTest::newRow("a thousandth past 64 bits")
            << QJsonValue(9.3e15) << QJsonValue(1e16) << 930 << "9,300,000,000,000,000 / 10,000,000,000,000,000";
        QTest::newRow("just below the need") << QJsonValue(99) << QJsonValue(100) << 990 << "99 / 100";
        // The ratio is about 0.99891, so the bar shows 998: the fraction is cut, not rounded up to
        // 999.
        QTest::newRow("a hair below a huge need") << QJsonValue(9.2e18) << QJsonValue(9.21e18) << 998
                                                  << "9,200,000,000,000,000,000 / 9,210,000,000,000,000,000";
        // Amounts beyond 64 bits are held at the largest value. Both sides then are equal and the
        // bar is full.
        QTest::newRow("both past the range") << QJsonValue(1e300) << QJsonValue(1e300) << 1000
                                             << "9,223,372,036,854,775,807 / 9,223,372,036,854,775,807";
        // A negative amount is held at the smallest 64-bit value in the row, while the bar stops
        // at 0.
        QTest::newRow("below the range") << QJsonValue(-1e300) << QJsonValue(100) << 0
                                         << "-9,223,372,036,854,775,808 / 100";
        // Text and NaN both read as 0. With a need of 0 the bar must stay at 0 rather than divide
        // by it.
        QTest::newRow("markers and NaN") << QJsonValue("%1") << QJsonValue(std::nan("")) << 0 << "0 / 0";
    }
    void the_progress_bar_holds_any_amount()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QJsonValue, need);
        QFETCH(int, permille);
        QFETCH(QString, row);
        QJsonObject section = minor_section();
        section.insert("value", value);
        // QJsonObject hands out copies, so the nested target is taken out, changed and inserted
        // again.
        QJsonObject next = section.value("next").toObject();
        next.insert("need", need);
        section.insert("next", next);
        PanelRig rig(section);
        QCOMPARE(child<QProgressBar>(rig.panel, "Progress")->value(), permille);
        // QList::value returns an empty string when the row is missing, so the test fails with a
        // readable message instead of reading past the end.
        QCOMPARE(texts(named_labels(rig.panel, "CostValue")).value(1), row);
    }

    void plan_resets_for_a_new_target_and_is_trimmed_otherwise()
    {
        PanelRig rig(minor_section());
        // Three clicks reach the condensing limit, because the surplus of 35 holds three whole
        // tenths of 10.
        for (int i = 0; i < 3; ++i) {
            rig.plus("CondenseStepper")->click();
        }
        rig.plus("BoostStepper")->click();
        QCOMPARE(rig.panel->plan(), (realm_plan::Choice{3, 1, 0}));
        QVERIFY(!rig.plus("CondenseStepper")->isEnabled());

        QJsonObject poorer = minor_section();
        // The target keeps its id of 5, so the plan is trimmed and not cleared. A surplus of 18
        // pays for one tenth, so invest falls from 3 to 1, while the boost stays because the jade
        // hasn't changed.
        poorer.insert("value", 118);
        apply(*rig.state, poorer);
        QCOMPARE(rig.panel->plan(), (realm_plan::Choice{1, 1, 0}));
        QVERIFY(rig.panel->display_text().contains("修为不足以继续凝练。"));

        // The new target would allow {3, 1, 0} just as well. The plan goes to zero because the id
        // changed, not because of a limit.
        apply(*rig.state, minor_section(6));
        QCOMPARE(rig.panel->plan(), (realm_plan::Choice{0, 0, 0}));
    }

    void confirmation_sends_the_slot_captured_at_open_and_locks_for_three_seconds()
    {
        PanelRig rig(minor_section());
        // The spy has to exist before the clicks, as it records only what is emitted after it is
        // made.
        QSignalSpy sent(rig.state.get(), &GamePlayerState::social_requested);
        rig.plus("CondenseStepper")->click();
        rig.start()->click();
        QVERIFY(child<QWidget>(rig.panel, "ConfirmBox")->isVisible());
        QVERIFY(!rig.start()->isVisible());
        QVERIFY(child<QLabel>(rig.panel, "ConfirmText")->text().contains("凝练投入10修为"));

        // A new target while the box is open: the stepper still works, the slot stays 5.
        apply(*rig.state, minor_section(7));
        rig.plus("BoostStepper")->click();
        child<QPushButton>(rig.panel, "ConfirmButton")->click();
        QCOMPARE(sent.size(), 1);
        // The two parts of the message are taken at different moments. The slot is the one from
        // when the box opened, but the plan is the one at the time of confirming: the invest of 1
        // was cleared by the new target, and the boost was clicked afterwards.
        const QJsonObject expected{
            {"type", "breakthrough"}, {"slot", 5}, {"plan", QJsonObject{{"invest", 0}, {"boost", 1}, {"aid", 0}}}};
        QCOMPARE(sent.first().first().toJsonObject(), expected);
        // Confirming closes the box and brings the action row back at once, with the start button
        // still locked.
        QVERIFY(rig.start()->isVisible());
        QVERIFY(!rig.start()->isEnabled());

        // The next snapshot comes back at once; the lock holds to 3 s all the same.
        rig.harness.step_seconds(0.5);
        apply(*rig.state, minor_section(7));
        // 0.5 + 2.3 = 2.8 seconds since sending, just short of the lock's end. The next step of
        // 0.3 takes it to 3.1.
        rig.harness.step_seconds(2.3);
        QVERIFY(!rig.start()->isEnabled());
        rig.harness.step_seconds(0.3);
        QVERIFY(rig.start()->isEnabled());
    }

    void cancelling_restores_the_action_row()
    {
        PanelRig rig(minor_section());
        QSignalSpy sent(rig.state.get(), &GamePlayerState::social_requested);
        rig.start()->click();
        child<QPushButton>(rig.panel, "CancelButton")->click();
        QVERIFY(!child<QWidget>(rig.panel, "ConfirmBox")->isVisible());
        // Cancelling sends nothing and so starts no lock: the button can be used again straight
        // away.
        QVERIFY(rig.start()->isVisible() && rig.start()->isEnabled());
        QCOMPARE(sent.size(), 0);
    }

    void a_hidden_panel_refreshes_once_shown()
    {
        PanelRig rig(minor_section());
        rig.panel->hide();
        QJsonObject richer = minor_section();
        richer.insert("value", 250);
        apply(*rig.state, richer);
        // The signal arrives while the panel is hidden, and its text stays at the old value.
        // Showing it must catch up within the show call, since no frame is stepped in between.
        QVERIFY(rig.panel->display_text().contains("修为  135"));
        rig.panel->show();
        QVERIFY(rig.panel->display_text().contains("修为  250"));
    }

    void gift_rows_are_rebuilt_only_when_the_list_changes()
    {
        // The bare 7 between the gifts is not an object. It must be skipped without making a row
        // or upsetting the rows after it, so three entries give two buttons.
        const QJsonArray gifts{QJsonObject{{"stage", 3}, {"name", "练气三层"}, {"summary", "灵石×100"}}, 7,
                               QJsonObject{{"stage", 4}, {"name", "练气四层"}, {"summary", "洗髓丹×1"}}};
        PanelRig rig(minor_section(), gifts);
        const QList<QPushButton*> buttons = rig.panel->gift_buttons();
        QCOMPARE(buttons.size(), 2);
        apply(*rig.state, minor_section(), gifts);
        // The same pointers show that the rows were kept and not rebuilt into equal ones.
        QCOMPARE(rig.panel->gift_buttons(), buttons);

        QSignalSpy asked(rig.state.get(), &GamePlayerState::game_requested);
        buttons[1]->click();
        // The second button belongs to stage 4 even though its gift is the third entry of the
        // list, and the id travels as text.
        QCOMPARE(asked.first().first().toJsonObject(),
                 (QJsonObject{{"kind", "breakthrough_gift"}, {"id", "4"}, {"quantity", 1}}));

        apply(*rig.state, minor_section(), QJsonArray{gifts[0]});
        QCOMPARE(rig.panel->gift_buttons().size(), 1);
        // The first gift is unchanged, yet its button is a new one: any change to the list
        // rebuilds the rows as a whole.
        QVERIFY(rig.panel->gift_buttons().first() != buttons[0]);
        apply(*rig.state, minor_section(), {});
        QVERIFY(rig.panel->gift_buttons().isEmpty());
        QVERIFY(!child<QWidget>(rig.panel, "GiftBox")->isVisible());
    }

    void guards_are_zero_without_the_own_entity()
    {
        PanelRig rig(minor_section());
        // This stream is never started, so it knows no entities and no player of its own. The
        // party member alone must not count as a guard.
        GameWorldStream stream;
        rig.state->set_party_members({QJsonObject{{"id", "m2"}}});
        rig.panel->attach_world(&stream);
        // Longer than the one-second counting interval, so at least one count takes place with the
        // empty stream attached.
        rig.harness.step_seconds(1.1);
        QCOMPARE(rig.panel->live_guards(), qint64(0));
        QVERIFY(rig.panel->display_text().contains("组队护法：当前身边 0 位队友可护法。"));
    }

    void guards_follow_the_live_world_once_a_second()
    {
        PanelRig rig(minor_section());
        // m3 will stand exactly on the player and m2 200 away. Only the online flag keeps m3 out,
        // so the expected count is 1.
        rig.state->set_party_members({QJsonObject{{"id", "m2"}}, QJsonObject{{"id", "m3"}, {"online", false}}});
        FixtureServer server;
        QVERIFY(server.start());
        FixtureWorldSession session;
        session.base = server.base_url();
        QWebSocket* peer = nullptr;
        connect(&server, &FixtureServer::websocket_connected, &server, [&](QWebSocket* socket) { peer = socket; });
        // Declared after the server and the session, so it is destroyed before them and doesn't
        // outlive the session pointer it was started with.
        GameWorldStream stream;
        stream.start(&session);
        const auto position = [](double x) { return QJsonObject{{"x", x}, {"y", 1000}}; };
        // The connection comes in through the event loop, so frames have to run until the server
        // hands over its socket. Nothing can be sent before that.
        QVERIFY(step_frames_until(
            FrameClock::instance(), [&] { return peer != nullptr; }, 20000));
        FixtureServer::send_frame(peer,
                                  {{"type", "snapshot"},
                                   {"instance", "i1"},
                                   {"sequence", 1},
                                   {"tick", 1},
                                   {"self", "p1"},
                                   {"map", QJsonObject{{"id", "town"}}},
                                   {"enter", QJsonArray{QJsonObject{{"id", "p1"}, {"position", position(1000)}},
                                                        QJsonObject{{"id", "m2"}, {"position", position(1200)}},
                                                        QJsonObject{{"id", "m3"}, {"position", position(1000)}}}}});
        // Sending only queues the frame. Attaching waits for the three entities, because the next
        // check expects the count right after attach_world, without any time passing.
        QVERIFY(step_frames_until(
            FrameClock::instance(), [&] { return stream.entities().size() == 3; }, 20000));
        rig.panel->attach_world(&stream);
        QCOMPARE(rig.panel->live_guards(), qint64(1));
        QVERIFY(rig.panel->display_text().contains("当前身边 1 位队友可护法"));
        QVERIFY(rig.panel->display_text().contains("护法 +3%"));

        // The member walks away; the panel sees it on its next count, at most a second later.
        FixtureServer::send_frame(
            peer, {{"type", "delta"},
                   {"instance", "i1"},
                   {"sequence", 2},
                   {"base", 1},
                   {"tick", 2},
                   {"update", QJsonArray{QJsonObject{{"entity_id", "m2"}, {"position", position(1400)}}}}});
        // This waits for the delta to come through the socket. m2 is now 400 away, beyond the
        // range of 300.
        QVERIFY(step_frames_until(
            FrameClock::instance(), [&] { return rig.panel->live_guards() == 0; }, 20000));
        // The text follows the panel's own clock, so that clock must pass one counting interval
        // before the line shows 0.
        rig.harness.step_seconds(1.05);
        QVERIFY(rig.panel->display_text().contains("当前身边 0 位队友可护法"));
    }

    void wide_foundation_page_with_a_family()
    {
        SteppedClock clock;
        PageHarness harness(PageHarness::LANDSCAPE);
        harness.use_clock(&clock);
        auto state = make_state();
        apply(*state, foundation_section());
        auto* page = new realm_page;
        // The layout flag is set before the page is given to the harness and configured, so that
        // the panel is built wide from the start.
        page->landscape_layout = true;
        harness.set_page(page);
        page->configure(state);
        harness.show();
        page->activate();
        harness.step_frames(3);
        realm_panel* panel = page->panel();
        QVERIFY(panel != nullptr);
        QVERIFY(panel->is_wide());
        QVERIFY(panel->findChild<QWidget*>("WideLayout") != nullptr);
        for (int i = 0; i < 4; ++i) {
            // Four pills stay under both limits, the aid_max of 5 and the 6 held.
            panel->findChild<QWidget*>("AidStepper")->findChild<QPushButton*>("StepPlus")->click();
        }
        QCOMPARE(panel->plan(), (realm_plan::Choice{0, 0, 4}));
        const QString shown = panel->display_text();
        // The best pills go first: 1 * 12 + 2 * 10 + 1 * 8 = 40. Plain xisui has no entry in
        // aid_purity and counts 8.
        QVERIFY2(shown.contains("携带4颗：极品洗髓丹+12、上品洗髓丹×2+20、洗髓丹+8，纯度+40"), qPrintable(shown));
        QVERIFY(shown.contains("大境界不能凝练冲关，由试炼决定成败与品质。"));
        QVERIFY(shown.contains("已凝品质：筑基 上品道基\n品质总加成 +6%"));
        // The last row adds up the family under one entry: 6 held, 4 carried.
        QCOMPARE(texts(named_labels(panel, "CostValue")),
                 (QStringList{"筑基前期", "15,800 / 12,000", "320 / 3,000", "3 / 2", "6 / 4"}));
        // Every row is covered except the stones, 320 of 3,000, and one short row is enough to
        // keep the button off.
        QVERIFY(!panel->findChild<QPushButton*>("StartButton")->isEnabled());
        QCOMPARE(harness.save_checked_png("realm_wide_foundation.png"), QStringList());
    }

    void header_goes_back_to_the_return_page()
    {
        PageHarness harness;
        auto state = make_state();
        apply(*state, minor_section());
        auto* page = harness.set_page(new realm_page);
        // The return page is set before configure. It decides where the back button leads, while
        // the alchemy button has its own fixed target.
        page->set_return_page("inventory");
        page->configure(state);
        harness.show();
        page->activate();
        QSignalSpy asked(page, &GameMenuPage::navigation_requested);
        auto* back = page->findChild<QPushButton*>("BackButton");
        QVERIFY(back != nullptr);
        QCOMPARE(back->focusPolicy(), Qt::NoFocus);
        // The lower bounds check the laid-out size, which is why the page has to be shown first.
        QVERIFY(back->width() >= 132 && back->height() >= 60);
        QCOMPARE(page->findChild<QLabel*>("Title")->text(), QString("境界修炼"));
        back->click();
        page->findChild<QPushButton*>("AlchemyButton")->click();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].first().toString(), QString("inventory"));
        QCOMPARE(asked[1].first().toString(), QString("alchemy"));
        QVERIFY(page->panel()->objectName() == "RealmPanel" && !page->panel()->is_wide());
    }
};

// QTEST_MAIN supplies main and the application object the widgets need. The moc output is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(RealmPanelTest)
#include "realm_panel_test.moc"
