#pragma once

#include "client/state/game_skill_loadout.h"
#include "ui/touch/drag_source.h"
#include "ui/touch/drop_target.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class GameOutlinedLabel;
class GameSkillLoadout;
class QGraphicsOpacityEffect;
class QLabel;
class QMouseEvent;
class QPushButton;

// The skill cell: one skill (or one empty slot of a bar) as a square button above a name
// line, with badges for its kind, its level or mastery tier and whether it can be learned or
// raised now. Every cell is a drag source of its skill; a slot cell (slot index 0 or more)
// is also the drop target that equips a dragged skill of the same loadout. It reads the
// loadout and changes nothing but through the loadout's equip.
class GameSkillIcon : public QWidget, public drag_source, public drop_target {
    Q_OBJECT
public:
    static constexpr int MIN_WIDTH = 100;
    static constexpr int MIN_HEIGHT = 126;
    static constexpr int BUTTON_SIDE = 88;
    static constexpr double UNLEARNED_OPACITY = 0.5;
    static constexpr double LEARNABLE_OPACITY = 0.85;
    static const QString LEARNED_TIP;

    explicit GameSkillIcon(QWidget* parent = nullptr);

    // Builds the cell; called once right after it is made. An empty id makes an empty slot.
    void setup(GameSkillLoadout* model, const QString& skill_id, const QString& slot_kind = {}, int slot_index = -1);
    // Badges, hint, opacity and tooltip from the model; nothing on an empty cell.
    void refresh_state();
    // A gongfa card hands its cell the current loadout before refreshing it.
    void set_model(GameSkillLoadout* model) { _model = model; }
    // Drawn fainter while an equip shown ahead of the server's answer changes this slot.
    void set_pending_mark(bool pending);
    void set_name_visible(bool visible);

    GameSkillLoadout* model() const { return _model; }
    const QString& skill_id() const { return _skill_id; }
    const QString& slot_kind() const { return _slot_kind; }
    int slot_index() const { return _slot_index; }
    bool is_slot() const { return _slot_index >= 0; }
    bool dragging() const { return _dragging; }
    QPushButton* button() const { return _button; }
    QString name_text() const { return _name_text; }
    QString level_text() const;
    QString hint_text() const;
    QString kind_text() const;
    double button_opacity() const;
    bool pending_mark() const { return _pending; }

    start begin_drag(QWidget* pressed) override;
    bool take_drop(QWidget* under, drag_payload& payload) override;

Q_SIGNALS:
    void selected(const QString& skill_id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void _build_face(const QJsonObject& definition);
    void _build_badges(const QJsonObject& definition);
    void _elide_name();
    void _on_clicked();
    QString _level_badge(const QJsonObject& definition, int level) const;
    QWidget* _make_preview() const;
    void _watch_drag_end();

    QPointer<GameSkillLoadout> _model;
    QString _skill_id;
    QString _slot_kind;
    int _slot_index = -1;
    QString _name_text;
    bool _dragging = false;
    bool _pending = false;
    QPushButton* _button = nullptr;
    QWidget* _face = nullptr;
    QLabel* _picture = nullptr;
    QLabel* _name = nullptr;
    QLabel* _kind_badge = nullptr;
    QLabel* _level_badge_label = nullptr;
    GameOutlinedLabel* _hint = nullptr;
    QGraphicsOpacityEffect* _face_opacity = nullptr;
};
