#pragma once

#include "world/effects/skill_visual_catalog.h"
#include "world/effects/world_effect_layer.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QTransform>
#include <array>
#include <vector>

// The layer of the world view that draws skills and blows from the effect sheets over the map:
// a short animation per world event at its source or target, projectiles that fly to their
// target and burst there, looping buff auras on up to 16 living actors, and the glow of the
// artifact skills by their caster's artifact tier. Events that touch the own character always
// show at full strength and may push out other effects; the others are fainter and can be
// switched off with `show_remote`. Everything is drawn in one pass from plain records held in
// fixed-capacity lists: the layer creates no object per effect. Main thread only.
class skill_effects : public WorldEffectLayer {
public:
    static constexpr int CAPACITY = 64;
    static constexpr int AURA_ACTORS = 16;
    static constexpr int AURA_STYLES = 3;
    static constexpr int TIER_SOURCES = 64;
    static constexpr double FX_LIFE = 4.0 / 12.0;
    static constexpr double PROJECTILE_SPEED = 900.0;
    static constexpr double PROJECTILE_MIN_LIFE = 0.08;
    static constexpr double PROJECTILE_MAX_LIFE = 0.6;
    static constexpr double CAST_MAX_LIFE = 1.4;
    static constexpr double IMPACT_LIFE = 0.22;
    static constexpr double LOAD_WAIT = 0.25;
    static constexpr double AURA_FPS = 8.0;
    static constexpr double REPEAT_WINDOW = 0.08;
    static constexpr double EFFECT_LIFT = 28.0;
    static constexpr double AURA_LIFT = 25.0;
    static constexpr double AURA_SIZE = 90.0;
    static constexpr double EFFECT_SIZE = 96.0;
    static constexpr double PROJECTILE_SIZE = 64.0;
    static const QHash<QString, QColor> TIER_COLORS;
    static constexpr QColor TREASURE_GOLD{0xff, 0xe0, 0x8a};
    static const QStringList KINDS;

    struct Effect {
        QString ability;
        SkillVisualProfile profile;
        QString kind;
        double age = 0.0;
        double wait = 0.0;
        double life = FX_LIFE;
        bool important = false;
        int tier = 0;
        QString sheet_path;
        QPixmap sheet;
        QString source_id;
        QString target_id;
        QPointer<GameWorldActor> source;
        QPointer<GameWorldActor> owner;
        QPointer<GameWorldActor> target;
        QPointF origin;
        QPointF destination;
        QPointF direction;
    };
    struct AuraStyle {
        QString path;
        QPixmap sheet;
    };
    struct Aura {
        QPointer<GameWorldActor> actor;
        std::array<AuraStyle, AURA_STYLES> styles;
        int style_count = 0;
        bool own = false;
    };

    explicit skill_effects(QGraphicsItem* parent = nullptr);

    void add_event(const QJsonObject& event, const Actors& actors) override;
    void sync_auras(const Actors& actors, const QJsonArray& passive) override;
    void clear_effects() override;
    void step_frame(double seconds) override;

    const std::vector<Effect>& effects() const { return _effects; }
    const std::vector<Aura>& auras() const { return _auras; }
    // The artifact tier recorded for a source; 0 when none is.
    int recorded_tier(const QString& source_id) const { return _tiers.value(source_id); }
    double clock() const { return _clock; }
    // Where an effect is drawn: on its owner, or where the owner stood once it has left the map.
    static QPointF anchor(const Effect& effect);

    // Life of a cast of a cast time, and flight time over a distance in view units.
    static double cast_life(double cast_time);
    static double flight_time(QPointF origin, QPointF destination, int speed);
    // Size of a `hit` of a catalog radius, px.
    static double hit_size(int radius);
    // The pop at the start and the swell at the end of an effect's life.
    static double release_scale(double age, double t);

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // Where one sheet frame, or a blend of two, is drawn.
    struct Stamp {
        QPointF point;
        double size = 0.0;
        double angle = 0.0;  // radians
        double opacity = 0.0;
        double frame = 0.0;
    };

    static bool _present(const GameWorldActor* actor);
    bool _repeated(const QString& ability, const QString& kind, const QString& source, const QString& target) const;
    int _tier_for(const QString& ability, const QString& kind, const QString& source, double amount);
    void _remember_tier(const QString& source, int tier);
    void _advance_effects(double seconds);
    void _add_impact(const Effect& projectile);
    void _refresh_bounds();
    void _paint_auras(QPainter* painter) const;
    void _paint_effect(QPainter* painter, const Effect& effect);
    void _paint_projectile(QPainter* painter, const Effect& effect) const;
    void _paint_glow_under(QPainter* painter, const Effect& effect, const Stamp& stamp, double alpha, double t);
    void _paint_glow_over(QPainter* painter, const Effect& effect, const Stamp& stamp, double alpha, double t) const;
    void _blend(QPainter* painter, const QPixmap& sheet, const Stamp& stamp, bool loop = false) const;
    void _draw_frame(QPainter* painter, const QPixmap& sheet, int frame, const Stamp& stamp, double opacity) const;
    // The sheet multiplied by a tint whose factors may exceed 1, made once per sheet and tint.
    const QPixmap& _tinted(const QPixmap& sheet, double r, double g, double b);
    static QColor _glow_colour(const QString& ability, int tier);

    struct Tinted {
        qint64 sheet_key = 0;
        int tint = 0;
        QPixmap picture;
    };
    static constexpr int TINTED_KEPT = 16;

    std::vector<Effect> _effects;
    std::vector<Effect> _arrivals;
    std::vector<Aura> _auras;
    QHash<QString, int> _tiers;
    QStringList _tier_order;
    std::vector<Tinted> _tints;
    double _clock = 0.0;
    QRectF _bounds;
    // The painter's transform and opacity when paint() began; frames are drawn relative to them.
    QTransform _base;
    double _base_opacity = 1.0;
};
