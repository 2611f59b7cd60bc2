#pragma once

#include "client/world_stream/world_entity.h"
#include "world/actors/actor_action_timing.h"
#include "world/actors/actor_sample_buffer.h"
#include "world/actors/outlined_caption.h"
#include "world/actors/own_movement_body.h"
#include "world/actors/own_movement_prediction.h"

#include <QColor>
#include <QGraphicsObject>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class ActorBodySprite;
class ActorFlightRig;
class ActorOverlayItem;
class FrameClock;
class revival_protection;

// One entity of the world stream drawn on the map: a player character or a monster. It keeps
// its own copy of the entity, plays remote positions back a little late so that they move
// smoothly, shows the body from the combat sprite sheets (the appearance atlas or a body
// made in code until a sheet has loaded) with its walk, attack, cast, hit and death poses,
// flies on a sword, and draws its shadow, shield, rings, name, health bar and state. The own
// actor also runs the movement prediction, which moves it while the player steers.
// Coordinates are view units with the origin at the feet. Main thread only.
class GameWorldActor : public QGraphicsObject, public OwnMovementBody {
    Q_OBJECT
public:
    static const QHash<QString, QString> STATES;
    static const QStringList APPEARANCES;
    static constexpr double NAME_BASELINE_Y = -108.0;
    static constexpr QRectF HEALTH_BAR_RECT{-30, -101, 60, 8};
    static constexpr QRectF HEALTH_FILL_RECT{-28, -100, 56, 6};
    static constexpr double MONSTER_CORPSE_HOLD = 0.4;
    static constexpr double MONSTER_CORPSE_FADE = 0.6;
    static constexpr double MONSTER_RESPAWN_FADE = 0.35;
    static constexpr double LOCK_FLASH = 0.3;
    static constexpr const char* LOCK_COLOR = "#ff7b54";
    static constexpr double FLIGHT_LIFT = 18.0;
    static constexpr double FLIGHT_BOB = 3.0;
    static constexpr double FLIGHT_PERIOD = 1.6;
    static constexpr double FLIGHT_SWORD_WIDTH = 80.0;
    static const QStringList FLIGHT_PROFESSIONS;
    static constexpr double FLIGHT_DEPTH = 0.55;
    static constexpr double FLIGHT_MIN_LENGTH = 0.7;
    static constexpr double BROADCAST_GAP = ActorSampleBuffer::BROADCAST_GAP;
    static constexpr double INTERP_DELAY = ActorSampleBuffer::INTERP_DELAY;
    static constexpr std::array<int, 4> CAST_HOLD_FRAMES = {3, 4, 5, 4};
    static constexpr std::array<double, 4> SHIELD_FILL = {1, 0.93, 0.62, 0.85};
    static constexpr std::array<double, 4> SHIELD_EDGE = {1, 0.92, 0.6, 0.8};
    static constexpr double HIT_LENGTH = 0.22;
    static constexpr double CHIP_HOLD = 0.22;
    static constexpr double CHIP_RATE = 1.3;
    static constexpr double DEATH_FALL = 0.4;
    static constexpr int CROWDED_ACTORS = 80;
    // The atlas of one body per appearance: cells of 128, two rows of four.
    static constexpr int ATLAS_CELL = 128;
    static constexpr QRectF ATLAS_REGION{32, 20, 64, 80};
    static constexpr QPointF ATLAS_FEET{64, 90};

    // The server tick of the world frame being applied, shared by every actor; the presenter
    // sets it before it applies a frame.
    static inline qint64 frame_tick = 0;

    WorldEntity data;
    bool is_self = false;
    bool in_party = false;
    bool selected = false;
    bool show_name = true;
    bool names_enabled = true;
    bool health_bars_enabled = true;
    bool visual_detail = true;
    bool crowded = false;
    // Set by the presenter before the actor enters the scene.
    QPixmap atlas;
    bool body_only = false;

    // The clock drives the revival protection and the breakthrough auras.
    explicit GameWorldActor(FrameClock& clock, QGraphicsItem* parent = nullptr);
    ~GameWorldActor() override;

    static QPointF project(QPointF logical) { return OwnMovementPrediction::project(logical); }
    static QPointF unproject(QPointF drawn) { return OwnMovementPrediction::unproject(drawn); }
    static double shield_fraction(const WorldEntity& entity);
    static double health_fraction(const WorldEntity& entity);
    static int appearance_index(const QString& appearance);
    static QString flying_sword_path(const QString& profession);
    // Loaded once per path for the run; a null picture when the file is missing.
    static QPixmap flying_sword_texture(const QString& profession);

    void install(const WorldEntity& entity, bool own);
    void update_transform(const WorldEntity& record);
    void play_attack(QPointF aim = {});
    void play_cast(const QString& skill, QPointF aim = {});
    void play_hit(QPointF direction = {}, bool critical = false);
    void play_respawn();
    void select(bool value, bool flash = false);
    void set_name_visible(bool visible);
    void set_in_party(bool member);
    void sync_protection(qint64 server_tick);
    // Adds a breakthrough burst over the body; it removes itself when done.
    void add_breakthrough_aura();
    // One frame of motion and animation, for an actor in view (shown again if it was not).
    void step_frame(double seconds);
    // One frame of an actor out of view: it is hidden, its playback goes on (it stands where
    // its samples put it, for targeting, names and the minimap), and its animation waits for
    // its next frame in view, which catches up on the time it missed.
    void step_unseen(double seconds);

    double playback_lag() const;
    double overhead_offset() const;
    double name_baseline_y() const { return NAME_BASELINE_Y + overhead_offset(); }
    bool is_flying() const { return _flight.flying; }
    double size_multiplier() const;
    double caption_width() const { return _caption.width(); }
    QString caption() const { return _caption.text(); }
    // How often the name caption was laid out: once per change of text or colour.
    int caption_recordings() const { return _caption.recordings(); }
    // The caption text an entity's state shows; empty for none.
    static QString state_caption(const QString& state);

    // Own actor only: the movement prediction, which owns the position while predicting.
    OwnMovementPrediction* prediction() { return _prediction.get(); }
    void set_move_sender(OwnMovementPrediction::MoveSender sender);
    void configure_prediction(const QJsonObject& map);
    bool predicting() const { return _prediction && _prediction->predicting(); }

    // What tests and the effect layers read of the animation.
    double chip_health() const { return _chip; }
    double lock_flash() const { return _lock_flash; }
    ActorActionTiming action_timing() const { return _timing; }
    double attack_age() const { return _attack_age; }
    QString action_kind() const { return _action_kind; }
    bool moving() const { return _moving; }
    bool sheet_shown() const { return _sheet_shown; }
    QString body_unit() const { return _body_unit; }
    double facing() const { return _facing; }
    ActorBodySprite* body_sprite() const { return _sprite.get(); }
    ActorFlightRig* flight_rig() const { return _rig.get(); }
    revival_protection* protection() const { return _protection; }
    // The sword is drawn behind the body (facing up the screen).
    bool sword_behind() const;
    bool sword_points_left() const { return _flight.left; }

    // OwnMovementBody
    const QJsonObject& entity() const override;
    void set_facing(double radians) override;
    QPointF drawn_position() const override { return pos(); }
    void set_drawn_position(QPointF drawn) override { setPos(drawn); }
    void prediction_began() override { _blend = {}; }
    void prediction_ended(QPointF drawn_server) override;

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    struct Flight {
        bool flying = false;
        QString profession;
        double time = 0.0;
        bool left = false;
        double unit_scale = 0.2;
    };

    void _enter_scene();
    void _build_captions();
    void _measure_title();
    void _resolve_unit();
    void _prefetch_sheets() const;
    void _sync_flight();
    void _reset_poses();
    void _place_from_samples(double seconds, QPointF& motion, bool& moved);
    void _note_motion(QPointF motion, bool moved);
    void _follow_motion(double seconds, QPointF motion, bool moved);
    void _animate(double seconds, bool caught_up);
    void _update_pose();
    void _update_frames();
    void _place_sword();
    void _place_body(QPointF offset, double lean, QSizeF stretch);
    void _refresh_reach();
    void _measure_bounds();
    int _direction_row(QPointF aim, bool strike);
    double _shown_facing() const;
    bool _attack_plays() const { return _attack_age < _timing.duration; }
    bool _hit_plays() const { return _hit_age < HIT_LENGTH; }
    bool _dead() const { return _rank.dead; }
    void _read_rank();
    QPointF _flight_offset() const;
    QColor _tint() const;
    void _paint_rings(QPainter* painter) const;
    void _paint_texts(QPainter* painter);
    void _paint_health(QPainter* painter) const;

    // What the entity's kind, rank and state decide, asked every frame: read when they change.
    struct Rank {
        bool player = false;
        bool monster = false;
        bool dead = false;
        bool tinted = false;
        bool treasure = false;
        double size = 1.0;
        double overhead = 0.0;
    };

    FrameClock& _clock;
    Rank _rank;
    std::unique_ptr<OwnMovementPrediction> _prediction;
    mutable QJsonObject _entity_json;
    ActorSampleBuffer _samples;
    QPointF _blend;
    QPointF _previous_sampled;
    QPointF _server_position;
    double _facing = 0.0;
    bool _entered = false;

    OutlinedCaption _caption{18, 4.0};
    OutlinedCaption _title{16, 3.0};
    OutlinedCaption _state_caption{14, 3.0};
    double _title_width = 0.0;

    bool _moving = false;
    double _move_hold = 0.0;
    std::optional<double> _motion_facing;
    int _row = -1;
    bool _flip = false;
    double _phase = 0.0;
    double _walk_time = 0.0;
    double _hold_time = 0.0;
    double _walk_rate = 1.0;
    double _ground_speed = 0.0;
    QString _action_kind = "attack";
    double _attack_age = 1.0;
    QPointF _attack_direction;
    ActorActionTiming _timing;
    double _hit_age = 1.0;
    QPointF _hit_direction;
    double _hit_flash = 0.0;
    double _hit_stop = 0.0;
    double _lock_flash = 0.0;
    double _death_age = 0.0;
    double _respawn_age = MONSTER_RESPAWN_FADE;
    double _chip = 0.0;
    double _chip_delay = 0.0;
    double _pose_clock = 0.0;
    double _redraw_clock = 0.0;
    double _unseen_seconds = 0.0;
    QString _body_unit;
    QString _body_action;
    QString _body_path;
    bool _sheet_shown = false;
    Flight _flight;

    std::unique_ptr<ActorBodySprite> _sprite;
    std::unique_ptr<ActorFlightRig> _rig;
    // What the body and the sword cover beyond the texts, in whole steps.
    QRectF _parts_reach;
    QRectF _bounds;
    revival_protection* _protection = nullptr;
    ActorOverlayItem* _protection_item = nullptr;
};
