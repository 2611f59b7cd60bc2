#pragma once

#include "world/map/map_occlusion.h"
#include "world/town/town_npc.h"
#include "world/world_camera.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class FrameClock;
class GameWorldActor;
class GameWorldStream;
class MonotonicClock;
class WorldEffectLayer;
class WorldEntity;
class WorldLayer;
class WorldStreamSession;
class WorldTargeting;
class combat_effects;
class combat_feedback;
class town_hotspots;
class destination_marker;
class QGraphicsScene;
struct WorldFrame;

// The world view of the play screen: one map instance of the world stream with its actors,
// props, ground and effect layers, in one scene shown by this view, with a camera that follows
// the own character. It owns the stream and turns every accepted world frame into actors; a
// snapshot throws the old map away and builds the new one over the following frames. Events
// of remote actors are held back so they line up with those actors' delayed playback. Main
// thread only. A caller may also push frames itself while the stream never starts.
class GameWorldPresenter : public QGraphicsView {
    Q_OBJECT

public:
    static constexpr double MAX_EVENT_DELAY = 0.35;
    static constexpr double MIN_EVENT_DELAY = 0.02;
    static constexpr double TARGET_HOLD_MS = 800.0;
    static constexpr double NAME_LAYOUT_INTERVAL = 0.2;
    static constexpr int NAME_BUDGET = 16;
    static constexpr int CROWDED_ACTORS = 80;
    static constexpr double PORTRAIT_SPAN = 960.0;
    static constexpr double EXPANDED_SPAN = 1280.0;
    static constexpr double TILE = 512.0;
    // Actors this far outside the view (view units) are still animated; the others catch up on
    // the time they missed in the frame they come into view, so they come in moving.
    static constexpr double VIEW_MARGIN = 40.0;
    // The scene reaches this far (view units) from the origin each way, past any map.
    static constexpr double SCENE_REACH = 131072.0;
    static constexpr const char* MAP_LOAD_FAILED = "地图资源加载失败，请重新进入地图";

    // clock and time: the frame heartbeat and the monotonic clock; the global ones when none.
    explicit GameWorldPresenter(QWidget* parent = nullptr, FrameClock* clock = nullptr, MonotonicClock* time = nullptr);
    ~GameWorldPresenter() override;

    GameWorldStream* stream = nullptr;

    void start(WorldStreamSession* session);
    bool entry_ready() const;
    void _apply_frame(const WorldFrame& frame);
    // For a caller that drives the view itself: the frame goes into the stream's world state
    // (a frame without `type` as a delta) and is applied.
    void push_frame(const WorldFrame& frame);
    void set_party_members(const QJsonArray& members);
    void set_expanded_view(bool value);
    // The share of the view's height, from its top, that the screen covers with its own pieces
    // (the target frame): combat numbers rise no higher than its edge. 0 covers nothing.
    void set_covered_top(double share) { _covered_top = share; }
    // Off, the view's per-frame work (actors, camera, names) stops; frames still apply.
    void set_frame_processing(bool on) { _frame_processing = on; }
    bool _walk_to(QPointF logical);
    std::optional<QPointF> _own_logical() const;

    // Steering of the play screen through the own prediction (refused moves steer with zero).
    void predict_own(QPointF direction);
    void predict_dodge(QPointF direction);

    // Selection, as the targeting road sets it.
    void _select_entity(const QString& id);
    // A target switch of the player: the server's target does not replace it for a while.
    void hold_server_target();
    const QString& selected() const { return _selected; }
    const QSet<QString>& party_ids() const { return _party_ids; }

    // Input, targeting and aim of the play screen (the work is WorldTargeting's).
    // normalised: a point of the view, 0..1 on both axes.
    void move_player_to(QPointF normalised);
    QString switch_target();
    void attack_selected();
    void show_skill_aim(const QJsonObject& skill, QPointF offset, bool aiming, const QString& mode = "smart",
                        bool cancel = false);
    void show_dodge_aim(QPointF offset, bool cancel = false);
    QString skill_aim_target() const;
    void clear_skill_aim();
    void set_guide_ring(bool enabled);
    QPointF guide_screen_position() const;
    QRectF guide_monster_region() const;
    WorldTargeting& targeting() const { return *_targeting; }

    const QHash<QString, GameWorldActor*>& actors() const { return _actors; }
    // The actors in order of entry.
    const QList<GameWorldActor*>& actor_order() const { return _order; }
    GameWorldActor* own_actor() const;
    WorldLayer* ground_layer() const { return _ground; }
    WorldLayer* sorted_layer() const { return _sorted; }
    WorldEffectLayer* numbers_layer() const { return _numbers; }
    WorldEffectLayer* skill_layer() const { return _skills; }
    WorldEffectLayer* tribulation_layer() const { return _tribulation; }
    WorldEffectLayer* warning_layer() const { return _warnings; }
    WorldEffectLayer* loot_layer() const { return _loot; }
    combat_feedback* feedback() const { return _feedback; }
    destination_marker* marker() const { return _marker; }
    // The portals and NPCs of the map; the tap road asks it first (`handle_click`).
    town_hotspots* hotspots() const { return _hotspots; }
    const WorldCamera& camera() const { return _camera; }
    const QPixmap& actor_atlas() const { return _actor_atlas; }
    bool map_ready() const { return _map_ready; }
    int map_generation() const { return _map_generation; }
    bool auras_dirty() const { return _auras_dirty; }
    int deferred_events() const { return int(_deferred.size()); }

    // Lays the name plates out now (otherwise every 0.2 s of frames).
    void _arrange_names();
    // Processing time of the last frame's own work and the items its view shows.
    double last_frame_ms() const { return _last_frame_ms; }
    int drawn_items() const { return _drawn_items; }
    // Pictures of the world that reached the window so far, and how long the last one took.
    qint64 painted_frames() const { return _painted_frames; }
    double last_paint_ms() const { return _last_paint_ms; }

Q_SIGNALS:
    void map_status_changed(const QString& message);
    void tip_requested(const QString& message);
    void npc_selected(const TownNpc& npc);
    void entity_selected(const QJsonObject& entity);
    // After every frame's work: its processing time and the number of items in view.
    void frame_processed(double milliseconds, int drawn_items);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    struct Deferred {
        double due = 0.0;
        QJsonObject event;
    };

    void _build_layers();
    void _on_frame(double seconds);
    void _repaint_whole_scene();
    void _step_actors(double seconds);
    void _reset_for_snapshot();
    void _enter(const WorldEntity& record);
    void _update_records(const WorldFrame& frame);
    void _leave(const QStringList& ids);
    void _release(QGraphicsItem* item);
    void _release_pending();
    void _handle_event(const QJsonObject& event);
    double _event_delay(GameWorldActor* source, GameWorldActor* target) const;
    void _flush_deferred();
    void _present_event(const QJsonObject& event);
    QPointF _direction(GameWorldActor* source, GameWorldActor* target) const;
    void _apply_server_target();
    QCoro::Task<> _prepare_map(QJsonObject map, int generation);
    static bool _map_usable(const QJsonObject& map);
    void _build_map(const QJsonObject& map);
    void _build_fallback(const QJsonObject& map);
    void _wire_hotspots();
    void _connect_settings();
    void _apply_preferences();
    void _configure_actor(GameWorldActor* actor) const;
    QSizeF _view_pixels() const;
    void _fit_zoom();
    void _apply_camera();
    int _count_drawn() const;
    void _on_tip(const QString& message);
    GameWorldActor* _actor(const QString& id) const { return _actors.value(id); }

    FrameClock& _clock;
    MonotonicClock& _time;
    QGraphicsScene* _scene = nullptr;
    QHash<QString, GameWorldActor*> _actors;
    QList<GameWorldActor*> _order;
    QString _selected;
    QSet<QString> _party_ids;
    QPixmap _actor_atlas;
    WorldLayer* _ground = nullptr;
    WorldLayer* _sorted = nullptr;
    destination_marker* _marker = nullptr;
    town_hotspots* _hotspots = nullptr;
    WorldEffectLayer* _numbers = nullptr;
    combat_effects* _number_layer = nullptr;
    double _covered_top = 0.0;
    WorldEffectLayer* _skills = nullptr;
    WorldEffectLayer* _tribulation = nullptr;
    WorldEffectLayer* _warnings = nullptr;
    WorldEffectLayer* _loot = nullptr;
    combat_feedback* _feedback = nullptr;
    std::unique_ptr<WorldTargeting> _targeting;
    WorldCamera _camera;
    map_occlusion _occlusion;
    int _map_generation = 0;
    bool _map_ready = false;
    bool _camera_initialized = false;
    std::vector<Deferred> _deferred;
    double _presentation_clock = 0.0;
    bool _auras_dirty = true;
    bool _expanded_view = false;
    bool _frame_processing = true;
    QJsonObject _applied_prefs;
    double _target_hold_until = 0.0;
    double _name_timer = 0.0;
    std::vector<QGraphicsItem*> _released;
    // Where the map's opaque floor covers the scene; empty when it may show the background.
    QRectF _opaque_ground;
    double _last_frame_ms = 0.0;
    int _drawn_items = 0;
    qint64 _painted_frames = 0;
    double _last_paint_ms = 0.0;
};
