#pragma once

#include "client/world_stream/world_entity.h"
#include "hud/combat/combat_damage_trail.h"
#include "hud/combat/combat_unit_portrait_view.h"

#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRect>

class FrameClock;
class QLabel;
class combat_unit_bar;
class hud_text;

// One pressable frame that shows a world entity: a portrait, name and realm in the identity
// colour, the health bar over a delayed damage trail, the health, shield and guard numbers,
// a guard bar, a mana bar for players, the icon of the skill being cast, a tooltip with the
// same facts in words, and for monsters optionally a threat line. Every part lets the pointer
// through, so a press anywhere on it is a press of the frame. Settings are set by the owner
// before each `update_entity`.
class combat_unit_frame : public QPushButton {
    Q_OBJECT
public:
    static constexpr double GUARD_SHARE = 0.08;
    static constexpr QRgb NUMBERS_COLOR = 0xdbd9c9;
    static constexpr QRgb TRAIL_COLOR = 0xb88c59;
    static constexpr QRgb MANA_COLOR = 0x6ea3ab;
    static constexpr QRgb GUARD_COLOR = 0xf0c75a;
    static constexpr QRgb THREAT_COLOR = 0xe5c583;
    static constexpr int SHEET_CELL = 128;
    static constexpr const char* THREAT_EXPLANATION =
        "百分比是你的仇恨相对当前被攻击者；远程超过130%、近战超过110%会抢到仇恨。";

    explicit combat_unit_frame(FrameClock& clock, QWidget* parent = nullptr);

    bool party_member = false;
    bool own_player = false;
    bool compact = false;
    bool show_threat = false;
    QJsonObject own_threat;

    // An empty entity hides the frame. atlas: the world view's actor appearance atlas.
    void update_entity(const WorldEntity& entity, const QPixmap& atlas);
    void set_large(bool enabled);
    bool large() const { return _large; }

    // The square of a body sheet that shows a monster's face and body, cached per unit id.
    static QRect portrait_region(const QString& unit, const QPixmap& sheet);
    // The square of the appearance atlas used while a monster's body sheet is not there.
    static QRect atlas_region(const QString& appearance);
    static QString threat_text(const WorldEntity& entity, const QJsonObject& threat);

    // What the frame shows, for its owner and tests.
    const WorldEntity& entity() const { return _entity; }
    const combat_damage_trail& trail() const { return _trail; }
    hud_text* title() const { return _title; }
    hud_text* numbers() const { return _numbers; }
    hud_text* threat_line() const { return _threat; }
    QLabel* cast_icon() const { return _cast; }
    QWidget* portrait() const { return _portrait; }
    combat_unit_bar* health_bar() const { return _health; }
    combat_unit_bar* trail_bar() const { return _trail_bar; }
    combat_unit_bar* mana_bar() const { return _mana; }
    combat_unit_bar* guard_bar() const { return _guard; }
    QRect portrait_source_rect() const { return _portrait_rect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _build();
    void _apply_size();
    void _show_health(const WorldEntity& entity);
    QStringList _show_extras(const WorldEntity& entity, int maximum);
    void _show_cast(const WorldEntity& entity, QStringList& tooltip);
    void _show_portrait(const WorldEntity& entity, const QPixmap& atlas);
    void _frame(double dt);
    void _follow_trail();

    FrameClock& _clock;
    bool _large = false;
    bool _ticking = false;
    WorldEntity _entity;
    combat_damage_trail _trail;
    portrait_view* _portrait = nullptr;
    hud_text* _title = nullptr;
    QLabel* _cast = nullptr;
    hud_text* _numbers = nullptr;
    QWidget* _meter = nullptr;
    combat_unit_bar* _trail_bar = nullptr;
    combat_unit_bar* _health = nullptr;
    combat_unit_bar* _mana = nullptr;
    combat_unit_bar* _guard = nullptr;
    hud_text* _threat = nullptr;
    QString _portrait_key;
    QString _portrait_unit;
    // Skill pictures by id, misses included: the cast icon is asked for on every world frame.
    QHash<QString, QPixmap> _cast_icons;
    qint64 _portrait_source = 0;
    QRect _portrait_rect;
};
