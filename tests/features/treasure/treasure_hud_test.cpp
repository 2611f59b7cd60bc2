/*
 * Drives a treasure_hud on a test page and checks the rows, markers, minimap points, notes and
 * requests that come out of it. Input reaches it in two ways: payloads emitted as social_received
 * on the player state, and world frames that a scripted sender pushes into the view and its
 * stream. Before each test a fresh page is built with the player standing at (1000, 1000) on map
 * qingyun, so a spot's coordinates decide whether it is near. Time moves only when a test steps
 * it, which lets digs, notes and pulses be checked at chosen moments. Requests from the HUD are
 * read back from a spy on the state's social_requested signal.
 */
#include "features/treasure/treasure_hud.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "core/frame_clock.h"
#include "features/treasure/treasure_hud_row.h"
#include "features/treasure/treasure_marker.h"
#include "hud/circular_minimap.h"
#include "support/frame_stepping.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/map/world_layer.h"

#include <QGraphicsScene>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Tick of the first frame. The dig tests give their end ticks relative to it, which holds because
// init sends exactly one frame, so the latest tick the HUD knows is still 1000.
constexpr qint64 START_TICK = 1000;

// The world stream as the server would drive it, without a connection: numbered frames
// applied to the view's stream and announced as the stream announces them.
class ScriptedWorld {
public:
    // Keeps only a reference, so the view has to outlive this object; cleanup drops this object
    // before the page.
    explicit ScriptedWorld(GameWorldPresenter& view) : _view(view) {}

    // Starts a map with the player as the sole entering entity. Fields in extra are merged at the
    // top level of the frame and replace a field of the same name.
    void snapshot(const QString& map_id, QPointF own, const QJsonObject& extra = {})
    {
        QJsonObject frame{
            {"type", "snapshot"},
            {"instance", "i1"},
            {"tick", _tick},
            {"self", "player:1"},
            {"map",
             QJsonObject{
                 {"id", map_id}, {"theme", "meadow"}, {"width", 2048}, {"height", 2048}, {"obstacles", QJsonArray{}}}},
            {"enter", QJsonArray{QJsonObject{{"id", "player:1"},
                                             {"kind", "player"},
                                             {"name", "测试角色"},
                                             {"profession", "sword"},
                                             {"position", QJsonObject{{"x", own.x()}, {"y", own.y()}}}}}}};
        _send(frame, extra);
    }
    // Without extra this is an empty frame that only advances sequence and tick. Tests use it to
    // show that a state such as a dungeon ends once a frame no longer carries it.
    void delta(const QJsonObject& extra = {})
    {
        _send({{"type", "delta"}, {"instance", "i1"}, {"tick", _tick}}, extra);
    }
    void move(QPointF own)
    {
        // An update names its entity by entity_id, while the enter list of a snapshot uses id;
        // both must hold the same player:1 that self announces.
        delta({{"update", QJsonArray{QJsonObject{{"entity_id", "player:1"},
                                                 {"position", QJsonObject{{"x", own.x()}, {"y", own.y()}}}}}}});
    }

private:
    void _send(QJsonObject frame, const QJsonObject& extra)
    {
        // Merged before the numbering below, so extra can't disturb sequence or base.
        for (auto field = extra.begin(); field != extra.end(); ++field) {
            frame.insert(field.key(), field.value());
        }
        // Incremented before use: the first snapshot carries sequence 1, and a delta right after
        // it carries sequence 2 with base 1. A snapshot gets no base, since it doesn't build on an
        // earlier frame.
        frame.insert("sequence", ++_sequence);
        if (frame.value("type") == QLatin1String("delta")) {
            frame.insert("base", _sequence - 1);
        }
        // The frame goes through JSON text and the parser instead of being filled in by hand, so
        // it takes the form the parser yields. The result is dereferenced directly, so a frame
        // built here must be one the parser accepts.
        WorldFrameParser parser(1 << 24);
        const WorldFrame parsed = *parser.parse_json(QJsonDocument(frame).toJson(QJsonDocument::Compact));
        // Pushed into the view before the signal, so slots connected to frame_received run when
        // the view has already been given this frame.
        _view.push_frame(parsed);
        Q_EMIT _view.stream->frame_received(parsed);
        // Advanced after sending, so _tick is the tick of the next frame, one ahead of the latest
        // one sent.
        ++_tick;
    }

    GameWorldPresenter& _view;
    qint64 _sequence = 0;
    qint64 _tick = START_TICK;
};

// Builds the payload that locates a treasure. The item string is also the key under which tests
// look up row, marker, dig and note. Here extra goes into the inner record, not beside it, as with
// radius; map_name stays the same whatever map_id is given.
QJsonObject spot(const QString& item, const QString& map_id, double x, double y, const QJsonObject& extra = {})
{
    QJsonObject record{{"item", item}, {"map_id", map_id}, {"map_name", "青云镇"}, {"x", x}, {"y", y}};
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        record.insert(field.key(), field.value());
    }
    return {{"treasure", record}};
}

}  // namespace

// QtTest calls each private slot as a test, pairs a slot with the one of the same name ending in
// _data, and runs init and cleanup around each data row, so no state passes from one row to the
// next.
class TreasureHudTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    // Uses the clock through a raw pointer, so the clock is declared before it and released after
    // it.
    std::unique_ptr<PageHarness> _window;
    std::shared_ptr<GamePlayerState> _state;
    // The QPointer members don't own their objects; they turn null when the widget is destroyed.
    QPointer<GameWorldPresenter> _view;
    QPointer<treasure_hud> _hud;
    QPointer<circular_minimap> _minimap;
    std::unique_ptr<ScriptedWorld> _world;
    std::unique_ptr<QSignalSpy> _commands;

    // Emitting the state's signal stands in for a server message. Tests check the outcome on the
    // next line, so they depend on the HUD reacting within the emit.
    void social(const QJsonObject& payload) { Q_EMIT _state->social_received(payload); }
    // Gives null once the item has been cleared, which a test below relies on.
    treasure_hud_row* row(const QString& item = "treasure_map") const { return _hud->row(item); }
    void step_seconds(double seconds) { _window->step_seconds(seconds, 0.1); }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<SteppedClock>();
        _window = std::make_unique<PageHarness>();
        // Set before any widget is added, so the page already runs on the stepped clock when they
        // appear.
        _window->use_clock(_clock.get());
        _state = std::make_shared<GamePlayerState>(QJsonObject{{"id", "1"}, {"name", "测试角色"}});
        _view = _window->set_page(new GameWorldPresenter);
        _world = std::make_unique<ScriptedWorld>(*_view);
        _minimap = new circular_minimap(_window->host());
        _minimap->setGeometry(500, 60, 200, 200);
        _hud = new treasure_hud(_window->host());
        _window->show();
        // Sent before configure, so the HUD is handed a stream that already has a map and a player
        // position, and has to work from these without waiting for another frame.
        _world->snapshot("qingyun", {1000, 1000});
        _hud->configure(_state, _view->stream, _view, _minimap);
        // Created last, so it records only requests made after the setup.
        _commands = std::make_unique<QSignalSpy>(_state.get(), &GamePlayerState::social_requested);
    }
    void cleanup()
    {
        // Users go before what they use: the spy watches the state, the scripted world refers to
        // the view inside the page, and the page holds the clock.
        _commands.reset();
        _world.reset();
        _window.reset();
        _state.reset();
        _clock.reset();
    }

    void a_spot_shows_a_row_a_marker_and_a_minimap_point()
    {
        QVERIFY(_hud->isHidden());
        social(spot("treasure_map", "qingyun", 1200.4, 999.6));
        QVERIFY(_hud->isVisible());
        QCOMPARE(_hud->pos(), treasure_hud::DEFAULT_PLACE);
        // The title rounds to whole numbers, 1200.4 to 1200 and 999.6 to 1000, while the minimap
        // below gets the exact position.
        QCOMPARE(row()->title(), QStringLiteral("藏宝图 · 青云镇（1200,1000）"));
        QCOMPARE(row()->hint(), QStringLiteral("请先前往藏宝点附近"));
        // The player is about 200 units from the spot, too far to dig.
        QVERIFY(!row()->dig()->isEnabled());
        QCOMPARE(_minimap->treasure_points(), (QList<QPointF>{{1200.4, 999.6}}));
        treasure_marker* marker = _hud->marker("treasure_map");
        QVERIFY(marker && marker->isVisible());
        // World y is shortened by 0.65 on the scene while x is kept, so 999.6 becomes 649.74.
        QCOMPARE(marker->pos(), QPointF(1200.4, 999.6 * 0.65));
        // Walking writes nothing more into the minimap.
        const int writes = _hud->minimap_writes();
        _world->move({1010, 1000});
        _world->move({1020, 1000});
        QCOMPARE(_hud->minimap_writes(), writes);
        // The glyph pulses.
        const double before = marker->pulse();
        step_seconds(0.6);
        QVERIFY(marker->pulse() != before);
    }

    void the_marker_lies_under_the_actors()
    {
        // The pixel comparison needs the player's actor to be in the scene, so wait until the view
        // reports its entry as ready.
        QVERIFY(step_frames_until(
            FrameClock::instance(), [this] { return _view->entry_ready(); }, 20000));
        social(spot("treasure_map", "qingyun", 1000, 1000));
        treasure_marker* marker = _hud->marker("treasure_map");
        _window->step_frames(20);
        const QPointF feet = _view->own_actor()->pos();
        // Two probe points around the actor's feet, where the marker lies too. At the torso, 30
        // above, the actor must cover the marker; 40 to the left and 40 up, the marker must show
        // beside the actor.
        const QPoint torso = _view->mapFromScene(feet + QPointF(0, -30));
        const QPoint glyph_edge = _view->mapFromScene(feet + QPointF(-40, -40));
        const QImage with_marker = _view->grab().toImage();
        // No frame is stepped between the two grabs, so animation can't change the picture and the
        // marker is the only difference.
        marker->hide();
        const QImage without = _view->grab().toImage();
        QVERIFY(with_marker.pixelColor(glyph_edge) != without.pixelColor(glyph_edge));
        QCOMPARE(with_marker.pixelColor(torso), without.pixelColor(torso));
        // Hidden, its pulse stands still.
        const double pulse = marker->pulse();
        step_seconds(0.5);
        QCOMPARE(marker->pulse(), pulse);
    }

    void nearness_ends_exactly_at_the_radius_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("near");
        // With a radius of 100 around x 1000, a distance of exactly 100 still counts as near and
        // 100.5 doesn't. The last row stands on the spot's very coordinates, but the spot is on
        // another map.
        QTest::newRow("on the radius") << 1100.0 << "qingyun" << true;
        QTest::newRow("just outside") << 1100.5 << "qingyun" << false;
        QTest::newRow("another map") << 1000.0 << "field_2" << false;
    }
    void nearness_ends_exactly_at_the_radius()
    {
        QFETCH(double, x);
        QFETCH(QString, map);
        QFETCH(bool, near);
        social(spot("treasure_map", map, 1000, 1000, {{"radius", 100}}));
        _world->move({x, 1000});
        QCOMPARE(_hud->near("treasure_map"), near);
        QCOMPARE(row()->dig()->isEnabled(), near);
        QCOMPARE(row()->hint_shown(), !near);
        // For a spot on another map either no marker or a hidden one is accepted; the null check
        // comes first for that reason.
        QCOMPARE(_hud->marker("treasure_map") != nullptr && _hud->marker("treasure_map")->isVisible(),
                 map == "qingyun");
        // Only the near case can click, as the button is disabled otherwise.
        if (near) {
            QCOMPARE(row()->dig()->toolTip(), treasure_hud_row::DIG_TOOLTIP);
            row()->dig()->click();
            QCOMPARE(_commands->last().at(0).toJsonObject(),
                     (QJsonObject{{"type", "treasure_dig"}, {"ability", "treasure_map"}}));
        }
    }

    void dig_durations_data()
    {
        QTest::addColumn<QJsonValue>("until");
        QTest::addColumn<double>("duration");
        // A tick lasts 50 ms here: 40 ticks give 2000 ms, and 80 would give 4000 but are held to
        // 3500. Without an end tick the dig takes 3000 ms, and an end tick already behind gives 0
        // instead of a negative time.
        QTest::newRow("80 ticks ahead, limited") << QJsonValue(START_TICK + 80) << 3500.0;
        QTest::newRow("40 ticks ahead") << QJsonValue(START_TICK + 40) << 2000.0;
        QTest::newRow("no end tick") << QJsonValue() << 3000.0;
        QTest::newRow("already passed") << QJsonValue(START_TICK - 5) << 0.0;
    }
    void dig_durations()
    {
        QFETCH(QJsonValue, until);
        QFETCH(double, duration);
        social(spot("treasure_map", "qingyun", 1000, 1000));
        QJsonObject dig{{"item", "treasure_map"}};
        // The null value of the "no end tick" row means the field is left out entirely, not sent
        // as null.
        if (!until.isUndefined() && !until.isNull()) {
            dig.insert("until", until);
        }
        social({{"treasure_dig", dig}});
        QCOMPARE(_hud->digging().value("treasure_map").duration_ms, duration);
        QVERIFY(_hud->frame_work_running());
        QCOMPARE(row()->dig()->text(), QStringLiteral("挖掘中…"));
        QVERIFY(!row()->go()->isEnabled());
        QVERIFY(row()->progress_shown());
        QCOMPARE(row()->hint(), QStringLiteral("挖掘中，移动会打断"));
        // Without a result the dig is given up after its duration and 8 s more.
        const double wait = (duration + treasure_hud::RESULT_WAIT_MS) / 1000.0;
        // Stops 0.2 s short of the limit and then goes 0.2 s past it. For a 2000 ms dig that is
        // 9.8 s, still digging, and 10.2 s, given up.
        step_seconds(wait - 0.2);
        QVERIFY(_hud->digging().contains("treasure_map"));
        // A dig of zero length is exempt from the progress check.
        QVERIFY(row()->progress() >= 99 || duration == 0.0);
        step_seconds(0.4);
        QVERIFY(!_hud->digging().contains("treasure_map"));
        QCOMPARE(row()->hint(), QStringLiteral("揭晓超时，请稍后查看背包或重新挖掘"));
        QCOMPARE(row()->dig()->text(), QStringLiteral("挖宝"));
        // Once the timeout note has expired as well, nothing is left to animate and the per-frame
        // work has to stop.
        step_seconds(treasure_hud::NOTE_MS / 1000.0 + 0.2);
        QVERIFY(_hud->notes().isEmpty());
        QVERIFY(!_hud->frame_work_running());
    }

    void cancel_notes_only_a_known_item()
    {
        // No spot has been located for this item, so there is no row to carry a note and the
        // message is ignored.
        social({{"treasure_dig", QJsonObject{{"item", "treasure_map_rare"}, {"cancelled", true}}}});
        QVERIFY(_hud->notes().isEmpty());
        social(spot("treasure_map", "qingyun", 1000, 1000));
        social({{"treasure_dig", QJsonObject{{"item", "treasure_map"}}}});
        social({{"treasure_dig", QJsonObject{{"item", "treasure_map"}, {"cancelled", true}}}});
        QVERIFY(_hud->digging().isEmpty());
        QCOMPARE(row()->hint(), QStringLiteral("挖宝被打断，原地不动可重新挖掘"));
        step_seconds(3.2);
        // The hint becomes empty and doesn't fall back to the request to walk closer, because the
        // player is standing on the spot.
        QCOMPARE(row()->hint(), QString());
        QVERIFY(!row()->hint_shown());
    }

    void two_items_keep_their_own_rows()
    {
        social(spot("treasure_map", "qingyun", 1000, 1000));
        // About 721 units from the player (600 across, 400 down), so this row can't dig while the
        // first one, at distance 0, can. No radius is sent, so the HUD's default applies to both.
        social(spot("treasure_map_rare", "qingyun", 1600, 1400));
        QVERIFY(row("treasure_map") != row("treasure_map_rare"));
        QCOMPARE(row("treasure_map_rare")->title(), QStringLiteral("古修士藏宝图 · 青云镇（1600,1400）"));
        QVERIFY(row("treasure_map")->dig()->isEnabled());
        QVERIFY(!row("treasure_map_rare")->dig()->isEnabled());
        QCOMPARE(_minimap->treasure_points().size(), 2);
        row("treasure_map_rare")->go()->click();
        QCOMPARE(_commands->last().at(0).toJsonObject(),
                 (QJsonObject{{"type", "treasure_go"}, {"ability", "treasure_map_rare"}}));
    }

    // "前往" at the spot itself asks the server for nothing it would do: the panel says so.
    void going_while_at_the_spot_says_so()
    {
        auto* tips = new GameFloatingTip(_window->host());
        // Installed before the click, since the HUD's message is looked for among the tips of this
        // object.
        GameFloatingTip::install_global(tips);
        social(spot("treasure_map", "qingyun", 1000, 1000));
        // The click must leave this count unchanged; comparing with an earlier count also
        // tolerates requests sent before it.
        const qsizetype sent = _commands->size();
        row()->go()->click();
        QCOMPARE(_commands->size(), sent);
        QCOMPARE(tips->visible_tips().value(0)->message(), QString(treasure_hud::ALREADY_THERE));
    }

    void dungeon_hides_and_restores_data()
    {
        QTest::addColumn<QJsonObject>("entering");
        QTest::newRow("dungeon") << QJsonObject{{"dungeon", QJsonObject{{"id", "d1"}, {"phase", "fighting"}}}};
        QTest::newRow("trial") << QJsonObject{{"trial", QJsonObject{{"kind", "thunder"}}}};
    }
    void dungeon_hides_and_restores()
    {
        QFETCH(QJsonObject, entering);
        social(spot("treasure_map", "qingyun", 1000, 1000));
        // Suppression hides panel, marker and minimap point but keeps the spot itself: the empty
        // delta below brings all three back without a new social payload.
        _world->delta(entering);
        QVERIFY(_hud->suppressed());
        QVERIFY(_hud->isHidden());
        QVERIFY(!_hud->marker("treasure_map")->isVisible());
        QVERIFY(_minimap->treasure_points().isEmpty());
        _world->delta();
        QVERIFY(!_hud->suppressed());
        QVERIFY(_hud->isVisible());
        QVERIFY(_hud->marker("treasure_map")->isVisible());
        QCOMPARE(_minimap->treasure_points().size(), 1);
    }

    void arena_map_hides_the_hud()
    {
        social(spot("treasure_map", "qingyun", 1000, 1000));
        // The map id alone hides the panel here, with no dungeon or trial field in the frame.
        // Returning to qingyun shows it again from the remembered spot.
        _world->snapshot("arena:7", {500, 500});
        QVERIFY(_hud->isHidden());
        _world->snapshot("qingyun", {1000, 1000});
        QVERIFY(_hud->isVisible());
    }

    void dismiss_keeps_the_marker_and_locating_again_shows_the_row()
    {
        social(spot("treasure_map", "qingyun", 1000, 1000));
        // Closing affects the row only. The panel disappears with it because this was its sole
        // visible row, while marker and minimap point stay.
        row()->close()->click();
        QVERIFY(row()->isHidden());
        QVERIFY(_hud->isHidden());
        QVERIFY(_hud->marker("treasure_map")->isVisible());
        QCOMPARE(_minimap->treasure_points().size(), 1);
        // The same spot sent again undoes the dismissal, even though none of its values changed.
        social(spot("treasure_map", "qingyun", 1000, 1000));
        QVERIFY(!row()->isHidden());
        QVERIFY(_hud->isVisible());
    }

    void hud_follows_the_info_position()
    {
        _hud->info_position = [] { return QPoint(30, 200); };
        social(spot("treasure_map", "qingyun", 1000, 1000));
        // The panel takes x from info_position and sits 44 below its y: 200 + 44 = 244.
        QCOMPARE(_hud->pos(), QPoint(30, 244));
    }

    void result_and_clear_in_one_payload()
    {
        social(spot("treasure_map", "qingyun", 1000, 1000));
        social({{"treasure_dig", QJsonObject{{"item", "treasure_map"}}}});
        QSignalSpy results(_hud, &treasure_hud::result_ready);
        // One payload both clears the item and brings its result. The result must still be
        // announced, exactly once, although the row, marker and running dig go away in the same
        // step.
        social({{"treasure", QJsonObject{{"item", "treasure_map"}, {"clear", true}}},
                {"treasure_result",
                 QJsonObject{
                     {"item", "treasure_map"},
                     {"outcome", "small"},
                     {"items", QJsonArray{QJsonObject{{"id", "spirit_stone"}, {"name", "灵石"}, {"count", 30}}}}}}});
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().at(0).toString(), QStringLiteral("宝图寻宝"));
        auto* view = results.first().at(1).value<QWidget*>();
        QVERIFY(view != nullptr);
        QCOMPARE(view->findChild<QLabel*>("Headline")->text(), QStringLiteral("挖出了一个小宝箱"));
        // The signal hands over a bare widget and nothing in this test adopts it, so it is deleted
        // by hand.
        delete view;
        QVERIFY(row() == nullptr);
        QVERIFY(_hud->marker("treasure_map") == nullptr);
        QVERIFY(_minimap->treasure_points().isEmpty());
        QVERIFY(_hud->isHidden());
        QVERIFY(!_hud->frame_work_running());
    }

    void result_views_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<bool>("challenge");
        QTest::newRow("secret") << QJsonObject{{"outcome", "secret"}} << "上古秘藏"
                                << "上古秘藏" << false;
        QTest::newRow("guardian") << QJsonObject{{"outcome", "guardian"}, {"boss_id", "boss:9"}, {"map_id", "qingyun"}}
                                  << "宝图寻宝"
                                  << "惊动了宝藏守卫！" << true;
        // Without boss_id and map_id there is nothing to teleport to, so the headline stays and
        // the button is left out.
        QTest::newRow("guardian without boss") << QJsonObject{{"outcome", "guardian"}} << "宝图寻宝"
                                               << "惊动了宝藏守卫！" << false;
        // An outcome the HUD doesn't know still gets a view, with the general title and headline.
        QTest::newRow("unknown") << QJsonObject{{"outcome", "odd"}} << "宝图寻宝"
                                 << "宝图揭晓" << false;
    }
    void result_views()
    {
        QFETCH(QJsonObject, result);
        QFETCH(QString, title);
        QFETCH(QString, headline);
        QFETCH(bool, challenge);
        QCOMPARE(treasure_hud::result_title(result), title);
        std::unique_ptr<QWidget> view(_hud->build_result_view(result));
        QCOMPARE(view->objectName(), QStringLiteral("TreasureResult"));
        QCOMPARE(view->findChild<QLabel*>("Headline")->text(), headline);
        auto* button = view->findChild<QPushButton*>("Challenge");
        QCOMPARE(button != nullptr, challenge);
        if (button) {
            // The string form of the signal is needed because view is held as a plain QWidget,
            // which doesn't declare dialog_close_requested.
            QSignalSpy close(view.get(), SIGNAL(dialog_close_requested()));
            button->click();
            QCOMPARE(_commands->last().at(0).toJsonObject(),
                     (QJsonObject{{"type", "boss_teleport"}, {"map_id", "qingyun"}, {"target_id", "boss:9"}}));
            // One click does two things: it sends the teleport request and asks the surrounding
            // dialog, once, to close.
            QCOMPARE(close.size(), 1);
        }
    }

    void pictures_of_the_hud_and_a_result()
    {
        QVERIFY(step_frames_until(
            FrameClock::instance(), [this] { return _view->entry_ready(); }, 20000));
        // Feeds the minimap by hand so that it has a map and a player position to draw in the
        // picture.
        _minimap->update_view(_view->stream->map_data(),
                              {{"position", QJsonObject{{"x", 1000}, {"y", 1000}}}, {"facing", 0}}, {}, {});
        // Two rows in different states for one picture: a spot 160 units down from the player that
        // is being dug, and one on another map.
        social(spot("treasure_map", "qingyun", 1000, 1160));
        social(spot("treasure_map_rare", "field_2", 400, 300));
        social({{"treasure_dig", QJsonObject{{"item", "treasure_map"}}}});
        // With no end tick the dig lasts 3 s, so the picture catches it at about 40 percent.
        step_seconds(1.2);
        QStringList problems = _window->save_checked_png("treasure_hud_world.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        auto* dialog = new GameNoticeDialog(_window->host());
        dialog->open_content(
            treasure_hud::result_title({{"outcome", "guardian"}}),
            _hud->build_result_view(
                {{"outcome", "guardian"},
                 {"boss_id", "boss:1"},
                 {"map_id", "qingyun"},
                 {"items", QJsonArray{QJsonObject{{"id", "spirit_stone"}, {"name", "灵石"}, {"count", 30}},
                                      QJsonObject{{"id", "jade"}, {"name", "古玉"}, {"rank", 4}}}}}),
            QString());
        _window->step_frames(4);
        problems = _window->save_checked_png("treasure_result_guardian.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

// QTEST_MAIN supplies main and runs the slots. The moc include after it is required because the
// Q_OBJECT class is declared in a .cpp, and it has to follow the class definition.
QTEST_MAIN(TreasureHudTest)
#include "treasure_hud_test.moc"
