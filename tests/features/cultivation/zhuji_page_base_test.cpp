/*
 * Checks the base behaviour of the foundation pages through a small probe subclass, and then the
 * menu page that frames the real ones. A press goes through the page's request method to the
 * player state, whose signal ends in a list of recorded intents, and a lock keeps further requests
 * back until something releases it. Snapshots travel the other way: a section is written into the
 * state, the state signals, and the page redraws if its projection differs. Time passes by
 * stepping the harness, so lock deadlines are exact numbers of seconds.
 */
#include "features/cultivation/zhuji_page_base.h"
#include "client/state/game_player_state.h"
#include "features/cultivation/gongfa_page.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "support/menu_page_host.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"
#include "support/resource_root_override.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A foundation page that shows the section's `note`, one action button and one tab, and
// counts its renders.
class probe_page : public zhuji_page_base {
public:
    int renders = 0;

protected:
    // Names what a redraw depends on: a snapshot that leaves this value equal must not render
    // again. With no note in the section, value() yields Undefined, which a QJsonObject does not
    // store, so the projection is then an empty object.
    QJsonValue _projection() const override { return QJsonObject{{"note", _zhuji().value("note")}}; }
    void _render() override
    {
        ++renders;
        QPushButton* act = _button(body(), "act");
        act->setObjectName("Act");
        // The press goes through _request rather than straight to the state, because the lock
        // under test is taken there.
        connect(act, &QPushButton::clicked, this, [this] { _request({{"kind", "probe"}, {"id", "x"}}); });
        // Made by the tab helper, so the lock is expected to leave it enabled. The tests find it
        // as "Tab_t", built from the key "t".
        _tab_button(body(), "t", "tab", {}, false, [this] { ++tab_presses; });
    }

public:
    int tab_presses = 0;
};

void apply(GamePlayerState& state, const QJsonObject& sections)
{
    // All sections are written before the one signal below, so a page never reacts to half of a
    // change. The unlock test relies on this when it sets the flag and the stage together.
    for (auto entry = sections.begin(); entry != sections.end(); ++entry) {
        state.game.set_value(entry.key(), entry.value());
    }
    Q_EMIT state.game_changed();
}

struct ProbeRig {
    PageHarness harness;
    std::shared_ptr<GamePlayerState> state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    QList<QJsonObject> intents;
    probe_page* page = nullptr;

    ProbeRig()
    {
        // Connected before the page is set up, so no intent can slip by unrecorded. The state is
        // also the context object, so the connection ends with it.
        QObject::connect(state.get(), &GamePlayerState::game_requested, state.get(),
                         [this](const QJsonObject& intent) { intents.append(intent); });
        page = harness.set_page(new probe_page);
        page->setup(state);
        harness.show();
        harness.step_frames(2);
    }
    // Looks the button up at each call, since a render creates a new one and a kept pointer could
    // outlive its button.
    QPushButton* act() const { return page->findChild<QPushButton*>("Act"); }
};

QJsonObject gongfa_zhuji()
{
    return {{"unlocked", true}, {"gongfa", QJsonArray{QJsonObject{{"id", "gf_chiyan"}, {"tier", 1}, {"points", 120}}}}};
}

}  // namespace

class ZhujiPageBaseTest : public QObject {
    Q_OBJECT

private slots:
    void first_sync_renders_even_an_empty_projection()
    {
        ProbeRig rig;
        // The first sync has no earlier projection to differ from, so it must draw even when the
        // projection is empty. Exactly one render is allowed, although two frames have passed.
        QCOMPARE(rig.page->renders, 1);
        QVERIFY(rig.act() != nullptr);
    }

    void changes_outside_the_projection_never_redraw_nor_release()
    {
        ProbeRig rig;
        rig.act()->click();
        QVERIFY(rig.page->pending());
        rig.harness.step_frames(1);
        // Taken one frame after the press, so a redraw caused by the lock itself is not mistaken
        // for one caused by the snapshots below.
        const int renders = rig.page->renders;
        // The bag is not part of the probe's projection, so this snapshot must neither render nor
        // release the lock. The changed note further down does both, with a single render.
        apply(*rig.state, {{"items", QJsonArray{QJsonObject{{"id", "jade"}, {"count", 3}}}}});
        QCOMPARE(rig.page->renders, renders);
        QVERIFY(rig.page->pending());
        apply(*rig.state, {{"zhuji", QJsonObject{{"note", "changed"}}}});
        QCOMPARE(rig.page->renders, renders + 1);
        QVERIFY(!rig.page->pending());
    }

    void the_lock_sends_once_disables_buttons_and_spares_tabs()
    {
        ProbeRig rig;
        rig.act()->click();
        rig.harness.step_frames(1);
        QCOMPARE(rig.intents.size(), 1);
        QCOMPARE(rig.intents.first(), (QJsonObject{{"kind", "probe"}, {"id", "x"}}));
        QVERIFY(!rig.act()->isEnabled());
        // Calls the method directly because a disabled button would swallow a click. The count
        // staying at 1 shows that the request method refuses by itself.
        rig.page->_request({{"kind", "probe"}});
        QCOMPARE(rig.intents.size(), 1);
        auto* tab = rig.page->findChild<QPushButton*>("Tab_t");
        QVERIFY(tab->isEnabled());
        tab->click();
        QCOMPARE(rig.page->tab_presses, 1);
    }

    void a_completion_releases_with_one_rebuild()
    {
        ProbeRig rig;
        rig.act()->click();
        rig.harness.step_frames(1);
        const int renders = rig.page->renders;
        Q_EMIT rig.state->game_completed();
        QCOMPARE(rig.page->renders, renders + 1);
        QVERIFY(rig.act()->isEnabled());
        // Nothing is pending any more, so a second completion must not cost another rebuild.
        Q_EMIT rig.state->game_completed();
        QCOMPARE(rig.page->renders, renders + 1);
    }

    void a_failed_intent_holds_three_seconds()
    {
        ProbeRig rig;
        rig.act()->click();
        // The hold is three seconds: at 2.9 the button is still locked, and 0.2 more makes 3.1,
        // which is past it.
        rig.harness.step_seconds(2.9);
        QVERIFY(!rig.act()->isEnabled());
        rig.harness.step_seconds(0.2);
        QVERIFY(rig.act()->isEnabled());
        QVERIFY(!rig.page->pending());
    }

    void a_page_without_player_model_sends_nothing()
    {
        PageHarness harness;
        // setup() is left out on purpose, so the page has no state to send to. The button is drawn
        // all the same, and pressing it must not take a lock that no reply would release.
        auto* page = harness.set_page(new probe_page);
        harness.show();
        harness.step_frames(1);
        page->findChild<QPushButton*>("Act")->click();
        QVERIFY(!page->pending());
    }

    void unlock_rule_data()
    {
        QTest::addColumn<QJsonObject>("zhuji");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("unlocked");
        // An explicit flag decides whatever the stage is: false at 20 stays locked and true at 0
        // is open. Without a flag the stage decides, with 13 as the first open one.
        QTest::newRow("stage 12 without flag") << QJsonObject() << 12 << false;
        QTest::newRow("stage 13 without flag") << QJsonObject() << 13 << true;
        QTest::newRow("flag false at 20") << QJsonObject{{"unlocked", false}} << 20 << false;
        QTest::newRow("flag true at 0") << QJsonObject{{"unlocked", true}} << 0 << true;
    }
    void unlock_rule()
    {
        QFETCH(QJsonObject, zhuji);
        QFETCH(int, stage);
        QFETCH(bool, unlocked);
        // The rule is checked twice, first as a plain function of its two inputs and then as the
        // page reads them from a snapshot.
        QCOMPARE(zhuji_page_base::unlocked_in(zhuji, stage), unlocked);
        ProbeRig rig;
        apply(*rig.state, {{"zhuji", zhuji}, {"cultivation", QJsonObject{{"stage", stage}}}});
        QCOMPARE(rig.page->_stage(), stage);
        QCOMPARE(rig.page->_unlocked(), unlocked);
    }

    void bag_count_adds_bound_stacks()
    {
        const QJsonArray items{QJsonObject{{"id", "star_iron"}, {"count", 3}},
                               QJsonObject{{"id", "star_iron_bound"}, {"count", 2}},
                               QJsonObject{{"id", "star_sand"}, {"count", 7}}, QJsonValue(5)};
        // Adds 3 loose and 2 bound to get 5. The star_sand stack has another id, and the bare
        // number 5 in the array is no stack, so both are passed over.
        QCOMPARE(zhuji_page_base::bag_count(items, "star_iron"), 5);
        // A value that is not an array counts as an empty bag.
        QCOMPARE(zhuji_page_base::bag_count(QJsonObject(), "star_iron"), 0);
    }

    void dialog_width_follows_the_view()
    {
        // Not placed in any window, so the width has to come from the fallback of 660 instead of a
        // view.
        probe_page off_screen;
        QCOMPARE(off_screen.dialog_preferred_width().value(), 660);
        QVERIFY(off_screen.dialog_keep_open_after_action().value());
        PageHarness landscape(PageHarness::LANDSCAPE);
        auto* page = landscape.set_page(new probe_page);
        landscape.show();
        QCOMPARE(page->dialog_preferred_width().value(), 820);
    }

    void wide_rule_and_resize()
    {
        QVERIFY(!zhuji_menu_page::wide_for(979, false));
        QVERIFY(zhuji_menu_page::wide_for(980, false));
        // The landscape flag wins over the width; without it the limit is 980 inclusive.
        QVERIFY(zhuji_menu_page::wide_for(400, true));
        MenuPageHost host(QSize(979, 1280));
        host.set_section("zhuji", gongfa_zhuji());
        auto* menu = host.host(new zhuji_menu_page("gongfa"));
        QVERIFY(!menu->panel()->wide);
        QVERIFY(menu->findChild<QWidget*>("GongfaList")->layout()->inherits("QGridLayout"));
        // One pixel more crosses the limit, so the page must rebuild its panel in the wide form
        // while it is shown.
        host.window.resize(QSize(980, 1280));
        host.settle();
        QVERIFY(menu->panel()->wide);
        // Exactly one list may remain after the rebuild; a leftover from the narrow form would
        // make this 2.
        QCOMPARE(menu->findChildren<QWidget*>("GongfaList").size(), 1);
        QVERIFY(!menu->findChild<QWidget*>("GongfaList")->layout()->inherits("QGridLayout"));
        MenuPageHost landscape(PageHarness::LANDSCAPE);
        auto* wide = new zhuji_menu_page("gongfa");
        wide->landscape_layout = true;
        landscape.host(wide);
        QVERIFY(wide->panel()->wide);
    }

    void header_and_late_return_page()
    {
        MenuPageHost host;
        auto* menu = new zhuji_menu_page("artifact");
        menu->set_return_page("world");
        host.host(menu);
        QCOMPARE(menu->objectName(), QString("ZhujiPage_artifact"));
        QCOMPARE(menu->title_text(), QString("本命法宝"));
        // Changed after the page is hosted, so the back button must read the target when pressed,
        // not when built.
        menu->set_return_page("character");
        host.window.tap(menu->findChild<QPushButton*>("BackButton"));
        QCOMPARE(host.pages, QStringList{"character"});

        MenuPageHost bare;
        auto* headless = new zhuji_menu_page("gongfa");
        headless->set_header_visible(false);
        bare.host(headless);
        QVERIFY(headless->findChild<QPushButton*>("BackButton") == nullptr);
        QVERIFY(headless->panel() != nullptr);
    }

    // The shared theme of the resource root dresses what the page holds; without the file the
    // page keeps the menu pages' look.
    void the_shared_theme_is_applied_data()
    {
        QTest::addColumn<bool>("themed");
        QTest::newRow("a theme file") << true;
        QTest::newRow("none") << false;
    }

    void the_shared_theme_is_applied()
    {
        QFETCH(bool, themed);
        QTemporaryDir root;
        if (themed) {
            // QFile does not create missing folders, so the folder has to exist before the file is
            // opened.
            QDir(root.path()).mkpath("themes");
            QFile theme(root.filePath(zhuji_menu_page::THEME_PATH));
            QVERIFY(theme.open(QIODevice::WriteOnly));
            theme.write("QToolTip { color: #123456; }");
        }
        // Made before the page so that the page looks in this root. The block above has ended by
        // now, and with it the QFile, so the theme text is already flushed to disk.
        const ResourceRootOverride resources(root.path());
        MenuPageHost host;
        auto* menu = new zhuji_menu_page("artifact");
        host.host(menu);
        QCOMPARE(menu->styleSheet().contains("QToolTip { color: #123456; }"), themed);
    }

    void an_unknown_kind_is_the_frame_alone()
    {
        MenuPageHost host;
        auto* menu = host.host(new zhuji_menu_page("sect"));
        QVERIFY(menu->panel() == nullptr);
        QVERIFY(menu->title_text().isEmpty());
    }

    void the_lock_pauses_while_deactivated()
    {
        MenuPageHost host;
        host.set_section(
            "zhuji", QJsonObject{{"unlocked", true},
                                 {"artifacts", QJsonArray{QJsonObject{{"id", "art_zhenyue"}, {"name", "镇岳印"}}}}});
        auto* menu = host.host(new zhuji_menu_page("artifact"));
        auto bind = [menu] { return menu->findChild<QPushButton*>("artifact_bind"); };
        bind()->click();
        QCOMPARE(host.intents.size(), 1);
        // Two seconds count, the five while deactivated do not, and 0.9 more makes 2.9, so the
        // lock still holds. The last 0.2 brings the active time to 3.1 and releases it.
        host.window.step_seconds(2.0);
        menu->deactivate();
        host.window.step_seconds(5.0);
        QVERIFY(menu->panel()->pending());
        menu->activate();
        host.window.step_seconds(0.9);
        QVERIFY(menu->panel()->pending());
        QVERIFY(!bind()->isEnabled());
        host.window.step_seconds(0.2);
        QVERIFY(!menu->panel()->pending());
        QVERIFY(bind()->isEnabled());
    }

    void at_library_reaches_the_gongfa_page_at_once()
    {
        MenuPageHost host;
        host.set_section("zhuji", gongfa_zhuji());
        auto* menu = host.host(new zhuji_menu_page("gongfa"));
        auto hint = [menu] { return menu->findChild<QLabel*>("PlaceHint")->text(); };
        QVERIFY(hint().endsWith("参悟需在藏经阁进行，此处也可查看进度并参悟。"));
        menu->set_at_library(true);
        host.settle(1);
        QVERIFY(hint().endsWith("已在藏经阁，可直接参悟。"));
        // The hint proves the redraw; this proves that the flag itself reached the panel. The cast
        // relies on the menu having been built for "gongfa".
        QVERIFY(static_cast<gongfa_page*>(menu->panel())->at_library);
    }
};

QTEST_MAIN(ZhujiPageBaseTest)
#include "zhuji_page_base_test.moc"
