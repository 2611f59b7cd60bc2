#include "auth/login_screen.h"
#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "client/state/game_skill_loadout.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "data/game_snapshot.h"
#include "features/guide/guide_texts.h"
#include "hud/combat/combat_unit_bar.h"
#include "hud/combat/combat_unit_frame.h"
#include "main_game/main_game_screen.h"
#include "support/app_road_harness.h"
#include "support/arena_fixture.h"
#include "support/fixture_world.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_registry.h"
#include "ui/text/elided_label.h"
#include "ui/text/hud_text.h"
#include "world/game_world_presenter.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr int WAIT_MS = 20000;

// What the window shows on the screen: its drawn surface as the platform holds it, every
// partial repaint included, rather than a fresh rendering of its widgets.
QImage screen_picture(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

}  // namespace

// The real application against the fixture server: sign in, enter the game with the account's
// character, and the play screen holds the loading overlay until the world's snapshot is built.
class PlayScreenRoadTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _user_data;
    std::unique_ptr<AppRoadHarness> _road;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
    }

    void init()
    {
        _road = std::make_unique<AppRoadHarness>(true);
        QVERIFY(_road->listening());
    }

    void cleanup() { _road.reset(); }

    // A tap where the player sees a view point, then a few frames of the application and their
    // drawing.
    void _tap_view(QPoint view_point)
    {
        GameMainWindow* window = GameApp::main_window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          window->view_host()->map_from_content(view_point).toPoint());
        for (int frame = 0; frame < 10; ++frame) {
            _road->step(1);
            QTest::qWait(5);
        }
    }
    void _tap(QWidget* control) { _tap_view(control->mapTo(GameApp::main_window()->view(), control->rect().center())); }
    // A control of the screen by name, else a shown button of that caption; "Outside" taps
    // beside a dialog's panel, which closes the dialog.
    void _press(main_game_screen* screen, const QString& name)
    {
        if (name == "Outside") {
            _tap_view(QPoint(20, 90));
            return;
        }
        QWidget* control = screen->findChild<QWidget*>(name);
        for (QPushButton* button : screen->findChildren<QPushButton*>()) {
            if (!control && button->isVisible() && button->text() == name) control = button;
        }
        QVERIFY2(control, qPrintable(name));
        _tap(control);
    }

    // What the window shows now, at the phone size it opened at and at the design size.
    void _save_both_sizes(const QString& name)
    {
        GameMainWindow* window = GameApp::main_window();
        for (const QSize size : {QSize(720, 1280), QSize(450, 800)}) {
            window->resize(size);
            _road->step(2);
            QCoreApplication::processEvents();
            QVERIFY(window->grab().save(
                test_paths::picture(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
        }
    }

    // Signs in and enters the game; the play screen once the loading overlay has gone.
    main_game_screen* _enter()
    {
        const QString account = _road->api->add_account("wanderer", "secret1");
        _road->api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _road->api->add_character(account, "s1");
        _road->app->start();
        if (!QTest::qWaitFor([&] { return _road->step() && qobject_cast<login_screen*>(AppRoadHarness::current()); },
                             WAIT_MS)) {
            return nullptr;
        }
        AppRoadHarness::sign_in("wanderer", "secret1");
        const auto enter = [] { return AppRoadHarness::control<QPushButton>("EnterGameButton"); };
        if (!QTest::qWaitFor([&] { return _road->step() && enter() && enter()->isEnabled(); }, WAIT_MS)) {
            return nullptr;
        }
        enter()->click();
        main_game_screen* screen = nullptr;
        const bool entered = QTest::qWaitFor(
            [&] {
                _road->step(1);
                screen = qobject_cast<main_game_screen*>(AppRoadHarness::current());
                return screen && screen->entry_loading_ready() && !GameApp::scene_loading()->busy();
            },
            WAIT_MS);
        return entered ? screen : nullptr;
    }

    // The treasure panel's "前往" pressed where the player sees it asks the world to go there.
    void the_treasure_panel_goes_to_its_spot()
    {
        main_game_screen* screen = _enter();
        QVERIFY(screen);
        FixtureWorld* world = _road->server->findChild<FixtureWorld*>();
        QStringList sent;
        connect(world, &FixtureWorld::command_received, this,
                [&](const QJsonObject& command) { sent << command.value("type").toString(); });
        world->push_social(
            {{"treasure",
              QJsonObject{
                  {"item", "treasure_map"}, {"map_id", "town"}, {"map_name", "青云镇"}, {"x", 1500}, {"y", 1500}}}});
        QPushButton* go = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            _road->step(1) && (go = screen->findChild<QPushButton*>("TreasureGo")) && go->isVisible(), WAIT_MS);
        _save_both_sizes("vt_treasure_panel");
        _tap(go);
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && sent.contains("treasure_go"), WAIT_MS);
    }

    // A place on the world map that the server does not list says so when tapped where the
    // player sees it, in the region and in the world view.
    void a_closed_place_on_the_world_map_says_so()
    {
        main_game_screen* screen = _enter();
        QVERIFY(screen);
        _road->time.advance_ms(2000);  // long after any touch: the map counts mouse presses
        _tap(screen->findChild<QPushButton*>("MapButton"));
        QWidget* atlas = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            _road->step(1) && (atlas = screen->findChild<QWidget*>("MapAtlas")) && atlas->isVisible(), WAIT_MS);
        _save_both_sizes("vt_world_map");
        const auto plaque = [&](const QString& pin) {
            for (auto* found : atlas->findChildren<QPushButton*>()) {
                if (found->toolTip().startsWith(pin)) return static_cast<QWidget*>(found);
            }
            return static_cast<QWidget*>(nullptr);
        };
        const auto shown = [] {
            QStringList texts;
            for (const GameFloatingTipItem* item : FloatingTips().visible_tips()) texts << item->message();
            return texts;
        };
        QVERIFY(plaque("幽竹林"));
        _tap(plaque("幽竹林"));
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && shown().contains("该地图尚未开放"), WAIT_MS);
        _tap(atlas->findChild<QWidget*>("WorldToggle"));
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && plaque("豫州"), WAIT_MS);
        _tap(plaque("豫州"));
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && shown().contains("该区域尚未开放"), WAIT_MS);
    }

    // The own frame under the battle view shows its health numbers whole above both bars.
    void the_own_health_stays_whole()
    {
        main_game_screen* screen = _enter();
        QVERIFY(screen);
        FixtureWorld* world = _road->server->findChild<FixtureWorld*>();
        world->push(
            {{"update", QJsonArray{QJsonObject{{"entity_id", screen->presenter()->stream->self_id()},
                                               {"health_current", 8600},
                                               {"mana_current", 300},
                                               {"shield", 1200},
                                               {"attributes", QJsonObject{{"health", 12000}, {"mana", 500}}}}}}});
        auto* own = screen->findChild<combat_unit_frame*>("OwnFrame");
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && own->numbers()->text().startsWith("8600 / 12000"), WAIT_MS);
        QCoreApplication::processEvents();
        _save_both_sizes("vt_own_frame");
        QVERIFY2(own->numbers()->height() >= own->numbers()->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(own->numbers()->height())
                                .arg(own->numbers()->minimumSizeHint().height())));
        QVERIFY(own->mana_bar()->isVisible());
        // Clear of the skill row, not under it.
        const auto on_screen = [screen](const QWidget* control) {
            return QRect(control->mapTo(screen, QPoint()), control->size());
        };
        QVERIFY(!on_screen(own).intersects(on_screen(screen->findChild<QWidget*>("SkillBar"))));
    }

    // The bottom tabs stay on screen whatever page the player walks through.
    void the_bottom_tabs_stay_on_screen()
    {
        main_game_screen* screen = _enter();
        QVERIFY(screen);
        GameMainWindow* window = GameApp::main_window();
        // A shop with an offer already owned (drawn greyed through a graphics effect).
        screen->state()->game = GameSnapshot::from_json({{"arena_shop", ArenaFixture::shop()}});
        QWidget* tabs = screen->findChild<QWidget*>("BottomTabs");
        const auto on_screen = [&] {
            const QRect shown(tabs->mapTo(window->view(), QPoint()), tabs->size());
            return tabs->isVisible() && QRect(QPoint(), window->view()->size()).contains(shown);
        };
        QVERIFY(on_screen());
        for (const QString step : {"ActivitiesTab", "竞技", "ArenaMode_shop", "Offer_arena-bracer", "Outside",
                                   "Offer_arena-title", "Outside", "CharacterTab", "EquipmentTab"}) {
            _press(screen, step);
            if (step == "ArenaMode_shop") _save_both_sizes("vt_arena_shop");
            QVERIFY2(on_screen(), qPrintable(step));
        }
        _save_both_sizes("vt_character_equipment");
    }

    // Dialogs measure their content on the application's frames, which are the road's: an
    // item card (drawn only once laid out) shows after a few of them.
    void a_dialog_on_the_road_lays_itself_out()
    {
        main_game_screen* screen = _enter();
        QVERIFY(screen);
        screen->state()->game = GameSnapshot::from_json({{"arena_shop", ArenaFixture::shop()}});
        for (const QString step : {"ActivitiesTab", "竞技", "ArenaMode_shop", "Offer_arena-bracer"}) {
            _press(screen, step);
        }
        QVERIFY(screen->dialog()->shown());
        QVERIFY(!screen->dialog()->awaiting_first_layout());
    }

    // Ids where captions belong never reach the screen: the worn title goes by its name, a
    // quest whose next step is an id keeps the button's own caption, and a slotted skill
    // without a picture shows its glyph.
    void the_play_screen_shows_names_not_ids()
    {
        main_game_screen* screen = _enter();
        QVERIFY(screen);
        GamePlayerState& state = *screen->state();
        const QJsonObject quest{{"id", "achievement_5"},   {"name", "百战成名"}, {"description", "完成五项成就"},
                                {"action", "achievement"}, {"current", 1},       {"target", 5}};
        const QJsonObject titles{{"titles", QJsonArray{QJsonObject{{"id", "title_01"}, {"name", "初入仙途"}}}}};
        QVERIFY(state.apply_game_snapshot(GameSnapshot::from_json({{"revision", 2},
                                                                   {"coins", 0},
                                                                   {"capacity", 40},
                                                                   {"items", QJsonArray()},
                                                                   {"title", "title_01"},
                                                                   {"achievements", titles},
                                                                   {"quests", QJsonArray{quest}}})));
        state.skills().set_snapshot({{"profession", "sword"},
                                     {"learned", QJsonObject{{"sword_strike", 1}}},
                                     {"active", QJsonArray{"sword_strike", "", "", "", ""}},
                                     {"passive", QJsonArray{"", "", "", "", ""}}});
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && screen->findChild<elided_label*>("CharacterTitle")->full_text() ==
                                                       QStringLiteral("初入仙途"),
                                 WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT((_road->step(1), screen->findChild<QPushButton*>("SkillOneButton")->text()),
                                  QStringLiteral("御"), WAIT_MS);
        QCOMPARE(screen->findChild<QPushButton*>("QuestButton")->text(), QStringLiteral("查看任务"));
        _save_both_sizes("vt_play_screen_names");

        // The quest button opens the quest dialog; its button for a step the guide does not
        // know closes it and says what to do, rather than opening the same dialog again.
        _tap(screen->findChild<QPushButton*>("QuestButton"));
        QVERIFY(screen->dialog()->shown());
        QPushButton* go = nullptr;
        for (QPushButton* button : screen->dialog()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("前往完成")) go = button;
        }
        QVERIFY(go);
        _tap(go);
        QVERIFY(!screen->dialog()->shown());
        QStringList shown;
        for (const GameFloatingTipItem* item : FloatingTips().visible_tips()) shown << item->message();
        QVERIFY2(shown.contains(guide_texts::OWN_STEP_TIP), qPrintable(shown.join('|')));
    }

    void the_road_ends_on_the_play_screen_in_the_town()
    {
        const QString account = _road->api->add_account("wanderer", "secret1");
        _road->api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _road->api->add_character(account, "s1");
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && qobject_cast<login_screen*>(AppRoadHarness::current()), WAIT_MS);
        AppRoadHarness::sign_in("wanderer", "secret1");
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && AppRoadHarness::control<QPushButton>("EnterGameButton") &&
                                     AppRoadHarness::control<QPushButton>("EnterGameButton")->isEnabled(),
                                 WAIT_MS);
        // What the screen shows as soon as its start has run, before any world frame.
        QString first_map_name;
        bool first_ready = true;
        const ScreenRegistry::Create made = GameApp::screens().find(GameClientSession::MAIN_GAME_SCENE)->create;
        GameApp::screens().add(GameClientSession::MAIN_GAME_SCENE, [&, made](const QVariant& prepared) {
            auto* play = qobject_cast<main_game_screen*>(made(prepared));
            first_map_name = play->findChild<QLabel*>("MapName")->text();
            first_ready = play->entry_loading_ready();
            return play;
        });
        AppRoadHarness::control<QPushButton>("EnterGameButton")->click();

        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && qobject_cast<main_game_screen*>(AppRoadHarness::current()), WAIT_MS);
        auto* screen = qobject_cast<main_game_screen*>(AppRoadHarness::current());
        QCOMPARE(ScreenRegistry::path_of(screen), QString(GameClientSession::MAIN_GAME_SCENE));
        QCOMPARE(first_map_name, QString("正在连接地图…"));
        QVERIFY(!first_ready);

        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && screen->entry_loading_ready(), WAIT_MS);
        QVERIFY(screen->presenter()->own_actor());
        QTRY_COMPARE_WITH_TIMEOUT((_road->step(), screen->findChild<QLabel*>("MapName")->text()), QString("青云镇"),
                                  WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(10) && !GameApp::scene_loading()->busy(), WAIT_MS);
        QCOMPARE(AppRoadHarness::current(), static_cast<QWidget*>(screen));
        QCOMPARE(screen->findChild<QLabel*>("CharacterName")->text(), QString("hero"));
    }

    void an_oversized_snapshot_is_told_on_server_selection_data()
    {
        QTest::addColumn<QSize>("window_size");
        QTest::newRow("desktop 1280x1024") << QSize(576, 1024);
        QTest::newRow("phone") << QSize(450, 800);
    }
    // A character snapshot over its reply cap leaves the player on server selection with the
    // failure told as a toast that the window shows with its text, the way back in still open.
    void an_oversized_snapshot_is_told_on_server_selection()
    {
        QFETCH(QSize, window_size);
        const QString account = _road->api->add_account("wanderer", "secret1");
        _road->api->set_servers({QJsonObject{{"id", "s1"}, {"name", "青云"}, {"status", "available"}}});
        _road->api->add_character(account, "s1", {{"notes", QString(300 * 1024, 'x')}});
        GameMainWindow* window = GameApp::main_window();
        window->resize(window_size);
        _road->app->start();
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && qobject_cast<login_screen*>(AppRoadHarness::current()), WAIT_MS);
        AppRoadHarness::sign_in("wanderer", "secret1");
        const auto enter = [] { return AppRoadHarness::control<QPushButton>("EnterGameButton"); };
        QTRY_VERIFY_WITH_TIMEOUT(_road->step() && enter() && enter()->isEnabled(), WAIT_MS);
        enter()->click();
        const QString too_large = QStringLiteral("本次数据超过同步上限，请稍后重试或向管理员反馈");
        QPointer<GameFloatingTipItem> toast;
        const auto told = [&] {
            for (GameFloatingTipItem* tip : FloatingTips().visible_tips()) {
                if (tip->message() == too_large) {
                    toast = tip;
                }
            }
            return !toast.isNull();
        };
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && told(), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(1) && toast && toast->opacity() > 0.99, WAIT_MS);
        QCoreApplication::processEvents();
        QCOMPARE(ScreenRegistry::path_of(AppRoadHarness::current()),
                 QString(GameClientSession::SERVER_SELECTION_SCENE));
        QVERIFY(enter()->isEnabled());
        // The toast as the window shows it: its box with the text in it.
        const QRect drawn(window->view_host()->map_from_content(toast->mapTo(window->view(), QPoint())).toPoint(),
                          (QSizeF(toast->size()) * window->view_scale()).toSize());
        QVERIFY(window->rect().contains(drawn));
        const QImage picture = screen_picture(window);
        QVERIFY(picture.save(test_paths::picture(
            QStringLiteral("oversized_snapshot_%1x%2.png").arg(window_size.width()).arg(window_size.height()))));
        const QImage with_toast = picture.copy(drawn);
        QVERIFY2(render_check::light_share(with_toast, 200) > 0.03, "the toast's text is not in the window");
        // The page alone, once the toast has gone, is another picture there.
        QTRY_VERIFY_WITH_TIMEOUT(_road->step(6) && !toast, WAIT_MS);
        _road->step(2);
        QCoreApplication::processEvents();
        const QImage page_alone = screen_picture(window).copy(drawn);
        QVERIFY(render_check::light_share(page_alone, 200) < 0.01);
        QVERIFY(render_check::mean_difference(with_toast, page_alone) > 10.0);
    }
};

QTEST_MAIN(PlayScreenRoadTest)
#include "play_screen_road_test.moc"
