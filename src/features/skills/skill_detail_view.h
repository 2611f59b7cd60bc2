#pragma once

#include "core/deadline_timers.h"
#include "core/frame_clock.h"
#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class GameSkillLoadout;
class QFrame;
class QPushButton;
class QScrollArea;
struct skill_detail_facts;

// The card a skill opens in the screen's modal dialog: a dark header with the skill's icon,
// kind, level and slot; a scrolling body with what the skill does now and at the next level
// and what learning it needs; a footer to learn or upgrade it and to put it into a slot.
// In play, learning and equipping become commands that the server answers with the next
// skills record, so each request shows a pending caption until the loadout changes or a few
// seconds pass.
//
// The opener sets `model` and `skill_id`, then hands the view to the dialog; the view starts
// following the loadout when it comes on screen and stops when it leaves.
class skill_detail_view : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr int PREFERRED_WIDTH = 600;
    static constexpr int PORTRAIT_HEIGHT = 1000;
    static constexpr int LANDSCAPE_HEIGHT = 820;
    static constexpr double HEIGHT_SHARE = 0.86;
    static constexpr int MINIMUM_MEASURE = 200;
    static constexpr double PENDING_MS = 3000.0;
    static constexpr int SLOT_BUTTON_HEIGHT = 64;
    static constexpr const char* GUIDE_MARK = "guide_target";
    static constexpr const char* GUIDE_TAG = "skill_slot";
    static const QHash<QString, QString> TRIGGERS;

    // A request of the footer that the loadout has not answered yet.
    struct pending_state {
        QString kind;  // empty, "learn", "equip" or "unequip"
        int level = 0;
        QString slot_kind;
        int slot = -1;
    };

    explicit skill_detail_view(QWidget* parent = nullptr);
    ~skill_detail_view() override;

    QPointer<GameSkillLoadout> model;
    QString skill_id;

    // 1 + 0.12 per level above the first, counted up to level 5; never below 1.
    static double rank_scale(int level);
    // min(1000 when taller than wide, else 820; 0.86 x the view height).
    static int preferred_height(QSize view);

    const pending_state& pending() const { return _pending; }
    QFrame* card() const { return _card; }
    QScrollArea* scroll_area() const { return _scroll; }

    // Dialog content protocol.
    std::optional<bool> dialog_frameless() const override { return true; }
    std::optional<int> dialog_preferred_width() const override { return PREFERRED_WIDTH; }
    std::optional<int> dialog_preferred_height(QSize view) const override { return preferred_height(view); }
    std::optional<int> dialog_measure_height() const override;
    std::optional<bool> dialog_contains_point(QPoint window_point) const override;
    void set_dialog_body_height(int height) override;
    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        return {connect(this, &skill_detail_view::dialog_layout_changed, hooks.dialog, hooks.refit)};
    }

    // The footer's actions, public so the guide and tests drive them as the buttons do.
    void learn();
    void equip_into(const QString& slot_kind, int index);
    void unequip();

Q_SIGNALS:
    void dialog_layout_changed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _on_model_changed();
    void _queue_render();
    void _render();
    void _clear();
    void _build_unavailable();
    void _build_card(const skill_detail_facts& facts);
    QWidget* _build_footer(const skill_detail_facts& facts);
    void _add_learn(const skill_detail_facts& facts, QWidget* footer);
    void _add_slots(const skill_detail_facts& facts, QWidget* footer);
    QPushButton* _slot_button(const skill_detail_facts& facts, const QString& bar, int index, QWidget* row);
    void _restore_scroll(int position);
    void _start_pending(const pending_state& state);
    void _drop_pending();
    bool _pending_answered() const;

    DeadlineTimers _timer;
    QMetaObject::Connection _following;
    pending_state _pending;
    bool _render_queued = false;
    QFrame* _card = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _details = nullptr;
};
