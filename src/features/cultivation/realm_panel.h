#pragma once

#include "features/cultivation/cultivation_panel.h"
#include "features/cultivation/realm_plan.h"

#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class GamePlayerState;
class GameWorldStream;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class realm_stepper;

// The body of the realm page: the current realm with its gifts, the next stage's costs, the
// breakthrough plan (condensing, boosts, trial pills) with its previews and notes, and the
// start and confirmation buttons. Every number is a preview from the game snapshot's
// `cultivation` section; the server decides every attempt. Give the player model with setup
// before the panel is first shown; it then follows the model by itself.
class realm_panel : public cultivation_panel {
    Q_OBJECT
public:
    static constexpr int WIDE_WIDTH = 960;
    static constexpr double LOCK_MS = 3000.0;
    static constexpr double GUARD_EVERY_SECONDS = 1.0;
    static const QColor ENOUGH;
    static const QColor LACKING;
    static const QColor GOLD;
    static const QColor MUTED;

    explicit realm_panel(QWidget* parent = nullptr);
    ~realm_panel() override;

    void setup(std::shared_ptr<GamePlayerState> model) override;
    // The world stream for counting guards; counts at once and refreshes once built.
    void attach_world(GameWorldStream* world) override;
    // Stops or resumes the per-frame work (the lock's end and the guard count), as the page
    // does when it is deactivated and activated.
    void set_paused(bool paused) override;

    void _refresh() override;

    bool is_wide() const { return _wide; }
    realm_plan::Choice plan() const { return _choice; }
    QJsonArray gift_rows() const;
    QList<QPushButton*> gift_buttons() const { return _gift_buttons; }
    qint64 live_guards() const;
    QList<realm_plan::Carry> aid_carry(const QJsonObject& realm, qint64 count) const;
    QString aid_carry_text(const QJsonObject& realm, qint64 count) const;
    QString display_text() const;

    // Shared with the other cultivation screens.
    static QString amount(qint64 value) { return realm_plan::amount(value); }
    static void _style_primary(QPushButton* button);
    static bool is_minor(const QJsonObject& next) { return realm_plan::is_minor(next); }
    static QString trial_mode(const QJsonObject& next) { return realm_plan::trial_mode(next); }
    static qint64 preview_rate(const QJsonObject& next, qint64 insight, qint64 invest, qint64 boost, qint64 guards = 0,
                               qint64 guard_percent = 3, qint64 max_guard = 3)
    {
        return realm_plan::preview_rate(next, insight, invest, boost, guards, guard_percent, max_guard);
    }
    static qint64 invest_amount(qint64 need, qint64 invest) { return realm_plan::invest_amount(need, invest); }
    static QStringList grade_names_for(qint64 major, const QString& stage_name = {})
    {
        return realm_plan::grade_names_for(major, stage_name);
    }
    static QString _percent(double value) { return realm_plan::percent_text(value); }
    // A plain-text, word-wrapped label that lets the pointer through.
    static QLabel* text_label(int pixel_size, QWidget* parent, const QColor& colour = QColor("#eadfc6"));

Q_SIGNALS:
    void alchemy_requested();
    void dialog_close_requested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    realm_plan _plan_now() const;
    void _build();
    QWidget* _build_current_card();
    QWidget* _build_next_card();
    QWidget* _build_footer();
    void _apply_layout(bool wide);
    void _set_frames(bool on);
    void _on_frame(double dt_seconds);
    void _refresh_gifts();
    void _refresh_grid(const realm_plan& plan);
    void _set_grid_row(int row, const QString& name, const QString& value, const QColor* colour);
    void _refresh_plan_section(const realm_plan& plan);
    void _step(int which, int delta);
    void _ask();
    void _send();
    void _close_confirmation();

    std::shared_ptr<GamePlayerState> _state;
    QPointer<GameWorldStream> _world;
    bool _built = false;
    bool _wide = false;
    bool _missed = false;
    bool _paused = false;
    bool _frames_on = false;
    realm_plan::Choice _choice;
    bool _has_plan_target = false;
    qint64 _plan_target = 0;
    qint64 _asked_target = 0;
    double _lock_until_ms = 0.0;
    qint64 _guards = 0;
    double _guard_timer = 0.0;
    QString _gift_key;
    bool _gift_key_set = false;

    QWidget* _current_card = nullptr;
    QWidget* _next_card = nullptr;
    QWidget* _footer = nullptr;
    QWidget* _frame = nullptr;
    QLabel* _summary = nullptr;
    QProgressBar* _progress = nullptr;
    QLabel* _quality = nullptr;
    QLabel* _growth = nullptr;
    QWidget* _gift_box = nullptr;
    QList<QPushButton*> _gift_buttons;
    QWidget* _grid_box = nullptr;
    QGridLayout* _grid = nullptr;
    QList<QPair<QLabel*, QLabel*>> _grid_rows;
    QWidget* _plan_box = nullptr;
    realm_stepper* _condense = nullptr;
    realm_stepper* _boost = nullptr;
    realm_stepper* _aid = nullptr;
    QLabel* _rate = nullptr;
    QLabel* _notes = nullptr;
    QWidget* _action_row = nullptr;
    QPushButton* _alchemy = nullptr;
    QPushButton* _start = nullptr;
    QWidget* _confirm_box = nullptr;
    QLabel* _confirm_text = nullptr;
    QPushButton* _confirm = nullptr;
    QPushButton* _cancel = nullptr;
    QMetaObject::Connection _frame_connection;
    QMetaObject::Connection _game_connection;
};
