#include "client/state/game_settings.h"
#include "hud/combat/combat_fps.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_screen.h"
#include "world/effects/combat_effects.h"
#include "world/effects/combat_number_item.h"
#include "world/game_world_presenter.h"
#include "support/fixture_world.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "ui/screens/game_main_window.h"

#include <QJsonArray>
#include <QLabel>
#include <QtTest>
#include <cmath>

namespace {

QWidget* shown(const char* name)
{
    QWidget* found = PlayThrough::find(name);
    return found && found->isVisible() ? found : nullptr;
}

// Where the window draws the control.
QRect drawn(const QWidget* control)
{
    return {PlayThrough::window_point(control, QPointF(0, 0)),
            PlayThrough::window_point(control, QPointF(control->width(), control->height()))};
}

QRect drawn_rect(const QWidget* control)
{
    return drawn(control);
}

// The named controls of the battle view's corners that a piece laid over it must leave clear.
QStringList clashes(const QWidget* piece, const QStringList& names)
{
    QStringList found;
    for (const QString& name : names) {
        const QWidget* other = PlayThrough::find(name.toUtf8().constData());
        if (other && other->isVisible() && drawn(piece).intersected(drawn(other)).height() > 1 &&
            drawn(piece).intersected(drawn(other)).width() > 1) {
            found << name;
        }
    }
    return found;
}

const QStringList PORTRAIT_CORNERS{"MapName", "MapButton", "FullscreenButton", "PvpModeButton", "TargetFrame"};

// The fixture's wolf by the character, chosen as its target, so the target frame shows.
void aim_at_the_wolf(PlayThrough& play)
{
    play.world->push({{"update", QJsonArray{QJsonObject{{"entity_id", play.self_id()}, {"target_id", "monster:1"}}}}});
}

void save_sizes(PlayThrough& play, const QString& name, const QList<QSize>& sizes)
{
    GameMainWindow* window = PlayThrough::window();
    const QSize held = window->size();
    for (const QSize size : sizes) {
        window->resize(size);
        play.step(4);
        QVERIFY(window->grab().save(
            test_paths::picture(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
    }
    window->resize(held);
    play.step(4);
}

const QList<QSize> PORTRAIT_SIZES{QSize(450, 800), QSize(720, 1280)};

}  // namespace

// What the world's modes lay over the battle view (the trial bar, the dungeon and arena strips,
// the treasure panel, the announcement marquee) and the map's status keep clear of the battle
// view's own controls and of each other, in the real window at the play size and resized.
class HudPlacesPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_modes_leave_the_corners_clear_data()
    {
        QTest::addColumn<QJsonObject>("frame");
        QTest::addColumn<QString>("piece");
        QTest::newRow("trial") << QJsonObject{{"trial", QJsonObject{{"mode", "thunder"}, {"wave", 1}, {"aid", 2}}}}
                               << "TrialBar";
        QTest::newRow("dungeon") << QJsonObject{{"dungeon", QJsonObject{{"id", "qinglan_cavern"}, {"name", "青岚秘窟"}}}}
                                 << "DungeonHud";
        QTest::newRow("arena") << QJsonObject{{"arena", QJsonObject{{"phase", "fighting"}, {"mode", "match"}}}}
                               << "ArenaHud";
    }
    void the_modes_leave_the_corners_clear()
    {
        QFETCH(QJsonObject, frame);
        QFETCH(QString, piece);
        PlayThrough play;
        QVERIFY(play.enter());
        aim_at_the_wolf(play);
        QVERIFY(play.run_until([] { return shown("TargetFrame"); }));
        play.world->push(frame);
        const QByteArray name = piece.toUtf8();
        QVERIFY(play.run_until([&] { return shown(name.constData()); }));
        play.step();
        for (const QSize size : QList<QSize>{PlayThrough::WINDOW} + PORTRAIT_SIZES) {
            PlayThrough::window()->resize(size);
            play.step(4);
            const QStringList found = clashes(shown(name.constData()), PORTRAIT_CORNERS);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
        }
        save_sizes(play, "vt_hud_places_" + piece, PORTRAIT_SIZES);
    }

    // The landscape HUD's menu bar stands where the trial bar's portrait place would fall.
    void the_landscape_trial_bar_leaves_the_menu_clear()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        play.world->push({{"trial", QJsonObject{{"mode", "thunder"}, {"wave", 1}, {"aid", 2}}}});
        QVERIFY(play.run_until([] { return shown("TrialBar"); }));
        play.step();
        const QStringList found =
            clashes(shown("TrialBar"), {"MenuBar", "ExplorationMapButton", "TargetFrame", "WorldAnnouncement"});
        QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
        save_sizes(play, "vt_hud_places_landscape_trial", {QSize(1600, 900)});
    }

    // An announcement scrolls between the corners, never over the landscape button.
    void the_marquee_leaves_the_corners_clear()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->push_social({{"announcement", QJsonObject{{"id", "a1"}, {"text", "天降祥瑞，全服修炼加速"}}}});
        QVERIFY(play.run_until([] { return shown("WorldAnnouncement"); }));
        const QStringList found = clashes(shown("WorldAnnouncement"), PORTRAIT_CORNERS);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
    }

    // The treasure panel shows its whole title, coordinates included, clear of the corners.
    void the_treasure_panel_shows_its_title_whole()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->push_social(
            {{"treasure", QJsonObject{{"item", "treasure_map_rare"},
                                      {"map_id", "town"},
                                      {"map_name", "青云镇"},
                                      {"x", 1500},
                                      {"y", 1500}}}});
        QVERIFY(play.run_until([] { return shown("TreasureTitle"); }));
        play.step();
        auto* title = PlayThrough::find<QLabel>("TreasureTitle");
        QCOMPARE(title->text(), QStringLiteral("古修士藏宝图 · 青云镇（1500,1500）"));
        QVERIFY(title->height() >= title->heightForWidth(title->width()));
        const QStringList found = clashes(shown("TreasureHud"), PORTRAIT_CORNERS);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
        save_sizes(play, "vt_hud_places_treasure", PORTRAIT_SIZES);
    }

    // The stream's longer status shows whole in the map name's place, above the strips.
    void the_map_status_shows_whole()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.world->drop_connections();
        auto* name = PlayThrough::find<QLabel>("MapName");
        QVERIFY(play.run_until([&] { return name->text().startsWith(QStringLiteral("地图连接中断")); }));
        play.step();
        const QSize needed(name->width(), name->heightForWidth(name->width()));
        QVERIFY2(name->wordWrap() ? needed.height() <= name->height()
                                  : name->sizeHint().width() <= name->width(),
                 qPrintable(name->text()));
        // Above what the modes lay over the view.
        QVERIFY(name->mapTo(PlayThrough::find("BattleFrame"), QPoint(0, name->height())).y() <=
                combat_hud_layer::PORTRAIT_INFO.y());
        save_sizes(play, "vt_hud_places_reconnecting", PORTRAIT_SIZES);
    }

    // The corner buttons stand on the map with no plate: their captions carry a dark outline,
    // so a treasure marker or any picture beneath leaves them readable.
    void the_corner_captions_are_outlined()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        play.step(4);
        for (const char* name : {"MapButton", "FullscreenButton", "IdleButton"}) {
            QWidget* button = shown(name);
            QVERIFY(button);
            const QImage drawn = PlayThrough::window()->grab(drawn_rect(button)).toImage();
            int dark = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    dark += qGray(drawn.pixel(x, y)) < 45;
                }
            }
            QVERIFY2(dark * 100 > drawn.width() * drawn.height(), qPrintable(QString("%1: %2 of %3").arg(name).arg(dark).arg(drawn.width() * drawn.height())));
        }
    }

    // A hit on a monster near the top of the view floats its number below the target frame,
    // never under it.
    void numbers_stay_below_the_target_frame()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        const QJsonObject high{{"id", "monster:2"},
                               {"kind", "monster"},
                               {"name", "山林野狼"},
                               {"health_current", 120},
                               {"attributes", QJsonObject{{"health", 120}}},
                               {"position", QJsonObject{{"x", 1024}, {"y", 720}}}};
        play.world->push({{"enter", QJsonArray{high}},
                          {"update", QJsonArray{QJsonObject{{"entity_id", play.self_id()}, {"target_id", "monster:2"}}}}});
        QVERIFY(play.run_until([] { return shown("TargetFrame"); }));
        play.step(10);
        play.world->push({{"events", QJsonArray{QJsonObject{{"id", 7},
                                                            {"kind", "hit"},
                                                            {"source", play.self_id()},
                                                            {"target", "monster:2"},
                                                            {"amount", 4321}}}}});
        GameWorldPresenter* world = PlayThrough::screen()->presenter();
        auto* numbers = static_cast<combat_effects*>(world->numbers_layer());
        QVERIFY(play.run_until([&] { return !numbers->numbers().empty(); }));
        QWidget* target = shown("TargetFrame");
        const QRect frame = drawn_rect(target);
        for (int frames = 0; frames < 40 && !numbers->numbers().empty(); ++frames) {
            play.step(1);
            for (const combat_effects::Number& number : numbers->numbers()) {
                const QPoint top = world->mapTo(world->window(), world->mapFromScene(number.text->scenePos()));
                QVERIFY2(top.y() >= frame.bottom() - 1,
                         qPrintable(QString("number top %1 above the frame's edge %2").arg(top.y()).arg(frame.bottom())));
            }
        }
    }

    // From realm stage 13 the landscape HUD shows the flight toggle; in a wide window as in a
    // square one it keeps clear of the map column's buttons and of the cluster's round buttons.
    void the_flight_toggle_leaves_the_landscape_buttons_clear()
    {
        PlayThrough play;
        play.set_game({{"cultivation", QJsonObject{{"stage", 13}}}});
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(play.run_until([] { return shown("FlightToggle"); }));
        for (const QSize size : {QSize(1600, 900), QSize(1280, 720), QSize(800, 800)}) {
            PlayThrough::window()->resize(size);
            play.step(6);
            QWidget* toggle = shown("FlightToggle");
            QVERIFY(toggle);
            const QStringList boxes =
                clashes(toggle, {"ExitButton", "ExplorationMapButton", "Wallet", "Minimap", "MenuBar"});
            QVERIFY2(boxes.isEmpty(), qPrintable(QString("%1x%2: %3").arg(size.width()).arg(size.height()).arg(boxes.join(", "))));
            // The cluster's buttons are circles: apart when their centres lie further apart than
            // their radii together.
            const QRect own = drawn(toggle);
            for (const char* name : {"ExplorationIdleButton", "TargetSwitch", "SkillButton1", "SkillButton2",
                                     "SkillButton3", "SkillButton4", "SkillButton5", "AttackButton", "DodgeButton"}) {
                const QWidget* other = shown(name);
                QVERIFY2(other, name);
                const QRect round = drawn(other);
                const QPointF apart = QPointF(own.center() - round.center());
                QVERIFY2(std::hypot(apart.x(), apart.y()) >= (own.width() + round.width()) / 2.0, name);
            }
        }
        save_sizes(play, "vt_hud_places_landscape_flight", {QSize(1600, 900)});
    }

    // The frame-rate read-out, once the player turns it on, keeps clear of the battle view's
    // corner buttons, its frames and its skill row.
    void the_frame_rate_leaves_the_corners_clear()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        aim_at_the_wolf(play);
        GameSettings::instance()->set_value("show_fps", true);
        // The read-out itself, inside the part that stands for it in the layer.
        auto* fps = PlayThrough::screen()->findChild<combat_fps*>();
        QVERIFY(fps);
        QVERIFY(play.run_until([&] { return fps->isVisible() && shown("TargetFrame"); }));
        for (const QSize size : PORTRAIT_SIZES) {
            PlayThrough::window()->resize(size);
            play.step(6);
            const QStringList found =
                clashes(fps, PORTRAIT_CORNERS + QStringList{"OwnFrame", "SkillBar", "IdleButton", "CombatBuffStrip"});
            QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
        }
        save_sizes(play, "vt_hud_places_frame_rate", {QSize(720, 1280)});
        GameSettings::instance()->set_value("show_fps", false);
    }

    // The map name is outlined text without a plate: around its letters the world beneath
    // (an NPC's name plate) still shows.
    void the_map_name_hides_no_plate_beneath()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QLabel* name = PlayThrough::find<QLabel>("MapName");
        QVERIFY(play.run_until([&] { return name->text() == QStringLiteral("青云镇"); }));
        play.step(4);
        const QRect area = drawn_rect(name);
        const QImage with = PlayThrough::window()->grab(area).toImage();
        name->hide();
        play.step(2);
        const QImage without = PlayThrough::window()->grab(area).toImage();
        name->show();
        int changed = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const QColor a = with.pixelColor(x, y);
                const QColor b = without.pixelColor(x, y);
                changed += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60;
            }
        }
        QVERIFY2(changed * 2 < with.width() * with.height(),
                 qPrintable(QString("%1 of %2 pixels covered").arg(changed).arg(with.width() * with.height())));
    }
};

QTEST_MAIN(HudPlacesPlayTest)
#include "hud_places_play_test.moc"
