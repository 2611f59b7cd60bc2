#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>

class FrameClock;
class GameTouchActionButton;
class exploration_hud_button;
class hud_text;
class skill_aim_button;

// The skill cluster of the landscape HUD, right of the map: the attack button in its centre,
// five drag-aim skills on two arcs, the dodge, the target switch, the auto-battle button, the
// artifact button made on request, and the two potion buttons left of the frame. It turns
// touches into events and shows the cooldowns and counts it is handed; it decides nothing.
// Lengths are canvas units; a slot is a radius and an angle in degrees from the right,
// turning upward on screen, around the attack button's centre.
class exploration_skill_cluster : public QWidget {
    Q_OBJECT
public:
    static constexpr int ATTACK_SIZE = 184;
    static constexpr int SKILL_SIZE = 112;
    static constexpr int SKILL_INNER = 176;
    static constexpr int SKILL_OUTER = 300;
    static constexpr int SKILL_COUNT = 5;
    static constexpr std::array<QPointF, SKILL_COUNT> SKILL_SLOTS{
        {{176, 180}, {176, 135}, {176, 90}, {300, 157.5}, {300, 112.5}}};
    static constexpr int DODGE_SIZE = 100;
    static constexpr QPointF DODGE_SLOT{310, 180};
    static constexpr int ARTIFACT_SIZE = 104;
    static constexpr double ARTIFACT_ANGLE = 135;
    static constexpr int SWITCH_SIZE = 76;
    static constexpr int IDLE_SIZE = 84;
    static constexpr int UTILITY_X = ATTACK_SIZE / 2 - 38;
    static constexpr int SWITCH_Y = -270;
    static constexpr int UTILITY_GAP = 12;
    static constexpr int IDLE_Y = SWITCH_Y - SWITCH_SIZE / 2 - UTILITY_GAP - IDLE_SIZE / 2;
    static constexpr int FLIGHT_RESERVE = 72;
    static constexpr int POTION_SIZE = 80;
    static constexpr QPointF HP_SLOT{-425, -114};
    static constexpr QPointF MP_SLOT{-425, -204};
    static constexpr double POTION_COOLDOWN = 10;
    static constexpr double AIM_RADIUS = 150;
    static constexpr double CANCEL_RADIUS = 56;
    static constexpr QPointF CANCEL_CENTRE{CANCEL_RADIUS + 14, CANCEL_RADIUS + 14};
    static constexpr int EDGE_INSET = 28;  // of the frame's right and bottom edges
    static constexpr QRgb IDLE_ON = 0x9fe0a8;

    // The frame goes into the HUD's inner area; the potion buttons become its siblings there.
    exploration_skill_cluster(FrameClock& clock, QWidget* inner_area);

    // Frame and potions at the bottom-right corner of the inner area.
    void place();
    // The attack button's centre in the frame.
    static QPointF attack_centre();
    // A slot's offset from the attack button's centre.
    static QPointF slot_offset(QPointF slot);

    skill_aim_button* skill_button(int index) const { return _skills.at(index); }
    QList<skill_aim_button*> skill_buttons() const;
    skill_aim_button* dodge_button() const { return _dodge; }
    exploration_hud_button* attack_button() const { return _attack; }
    exploration_hud_button* target_switch() const { return _switch; }
    exploration_hud_button* idle_button() const { return _idle; }
    exploration_hud_button* potion_button(const QString& group) const { return _potions.value(group); }
    hud_text* potion_count_text(const QString& group) const { return _counts.value(group); }
    exploration_hud_button* artifact_button() const { return _artifact; }
    // Every button the cluster made, which blocking disables.
    QList<GameTouchActionButton*> buttons() const;

    void set_blocked(bool blocked);
    void set_skill_aim(int index, bool enabled);
    void set_dodge_aim(bool enabled);
    skill_aim_button* aiming_button() const;
    bool aim_cancel_hot() const;
    bool over_cancel(const QPointF& screen_point) const;
    QPointF cancel_center() const;

    void set_attack_profession(const QString& profession);
    QString attack_profession() const { return _profession; }
    void set_attack_cooldown(double seconds_left, double interval);
    void set_dodge_cooldown(double seconds_left, double total);
    void update_potions(const QJsonObject& counts, qint64 revision, const QJsonObject& cooldown_ticks,
                        qint64 server_tick);
    void set_potion_count(const QString& group, qint64 count);
    void set_potion_cooldown(const QString& group, double seconds_left, double total = POTION_COOLDOWN);
    exploration_hud_button* add_artifact_button();
    void set_idle(bool on);

    // The seconds of a dodge or potion cooldown: one decimal below 10, then whole seconds with
    // the fraction dropped. (Skill buttons round up from 10 instead, GameIconLibrary's rule;
    // the dodge and the potions show "10.0" for 9.96 s and never jump ahead of the shade.)
    static QString countdown_text(double seconds_left);

Q_SIGNALS:
    void attack_requested();
    void target_switch_requested();
    void potion_requested(const QString& group);
    void idle_requested();
    void skill_aim_started(int index);
    void skill_aim_changed(int index, QPointF offset, bool aiming);
    void skill_aim_finished(int index, bool cast, bool aiming);
    void dodge_aim_changed(QPointF offset, bool aiming);
    void dodge_aim_finished(bool cast, bool aiming, QPointF offset);
    // Any aim event: the aim overlay draws again.
    void aim_redraw_requested();

private:
    exploration_hud_button* _round_button(const QString& caption, int size, int font_size, const QColor& color,
                                          QWidget* parent);
    skill_aim_button* _aim_button(const QString& caption, int size, int font_size, const QColor& color);
    void _place_at(QWidget* button, QPointF offset);
    void _build_attack();
    void _build_skills();
    void _build_dodge();
    void _build_switch();
    void _build_potion(const QString& group, const QString& caption, QRgb color);
    void _build_idle();
    // The cooldown shade and seconds of the dodge or a potion button.
    void _show_cooldown(GameTouchActionButton* button, const QString& caption, double seconds_left, double total);

    FrameClock& _clock;
    QWidget* _inner;
    exploration_hud_button* _attack = nullptr;
    std::array<skill_aim_button*, SKILL_COUNT> _skills{};
    skill_aim_button* _dodge = nullptr;
    exploration_hud_button* _switch = nullptr;
    exploration_hud_button* _idle = nullptr;
    exploration_hud_button* _artifact = nullptr;
    QMap<QString, exploration_hud_button*> _potions;
    QMap<QString, hud_text*> _counts;
    QMap<QString, qint64> _shown_counts;
    QMap<QString, QString> _potion_texts;
    QString _profession;
    bool _profession_given = false;
    qint64 _potion_revision = -1;
    bool _blocked = false;
};
