#pragma once

#include "data/game_snapshot.h"
#include "features/inventory/item_action_plan.h"
#include "features/inventory/item_card_style.h"
#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class GameMenuCatalog;
class GamePlayerState;
class item_card_sheet;
class item_choice_flows;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

// The detail card of one item record, shown as the content of a modal dialog wherever the
// player looks at an item. Gear stands beside the piece worn in its slot with what a swap
// would change; a column of buttons on the right offers what the player can do with an
// owned item. While open it follows the game snapshot and redraws only when what it shows
// changed. It is also the base of every item-offer card: subclasses fill `item` and
// `detail_rows` in their own start-up and replace the hooks below.
//
// Builders set the public properties, then hand the card to a dialog; the card starts (takes
// the item id, follows the player model, renders) when the dialog first shows it.
class item_detail_view : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr int SINGLE_WIDTH = 550;
    static constexpr int COMPARISON_WIDTH = 920;
    static constexpr int CARD_GAP = 8;
    static constexpr int ACTION_GAP = 10;
    static constexpr int ACTION_SPACING = 10;
    static constexpr int MINIMUM_MEASURE = 80;
    // Keys that change without changing what the card shows.
    static const QStringList UNRENDERED_KEYS;

    explicit item_detail_view(QWidget* parent = nullptr);
    ~item_detail_view() override;

    // Set by the builder before the card enters the screen.
    QJsonObject item;
    std::shared_ptr<GamePlayerState> state;
    std::shared_ptr<const GameMenuCatalog> catalog;
    bool read_only = false;
    bool in_warehouse = false;
    QJsonArray detail_rows;  // {label, value}

    // The worn record of the same slot found at the last render; empty when none.
    QJsonObject comparison;

    bool started() const { return _started; }
    const QString& item_id() const { return _item_id; }
    QWidget* actions_column() const { return _actions; }
    QList<item_card_sheet*> sheets() const;
    int render_count() const { return _render_count; }
    // min(990 when taller than wide, else 820; 0.84 x the view height).
    static double preferred_height(QSize viewport);

    // Dialog content protocol.
    std::optional<bool> dialog_frameless() const override { return true; }
    std::optional<int> dialog_preferred_width() const override;
    std::optional<int> dialog_preferred_height(QSize viewport) const override;
    std::optional<int> dialog_measure_height() const override;
    std::optional<bool> dialog_contains_point(QPoint window_point) const override;
    std::optional<bool> dialog_input_blocked() const override { return _input_blocked(); }
    void dialog_dismissed() override;
    void set_dialog_body_height(int height) override;
    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        return {connect(this, &item_detail_view::dialog_close_requested, hooks.dialog, hooks.close),
                connect(this, &item_detail_view::dialog_layout_changed, hooks.dialog, hooks.refit)};
    }

    // The item actions, public so hosts and tests can drive them like the buttons do.
    void _send(const QString& kind, qint64 quantity = 1, const QJsonObject& extras = {});
    void _request_action(const QString& kind);
    qint64 _max_action_quantity(const QString& kind) const;

Q_SIGNALS:
    void enhancement_requested(const QString& item_id);
    void world_requested();
    void dialog_close_requested();
    void dialog_layout_changed();

protected:
    void showEvent(QShowEvent* event) override;

    // Start-up: subclasses fill `item` (and `detail_rows`) first, then call this.
    virtual void _start();
    // On every game change: the base looks the record up again and renders.
    virtual void _sync();
    // Every value the buttons depend on; the buttons are rebuilt only when it changes.
    virtual QJsonArray _actions_state() const;
    virtual void _build_actions();
    virtual QString _count_caption(const QJsonObject& record) const;
    virtual QString _slot_name(const QJsonObject& record) const;

    void _render();
    QPushButton* _button(QWidget* host, const QString& caption, std::function<void()> action) const;
    QLabel* _label(QWidget* host, const QString& caption, int font_size,
                   const QColor& colour = item_card_style::INK) const;
    void _close_batch();
    bool _input_blocked() const;
    // The catalog shows local samples instead of the player's data.
    bool _samples() const;
    GameSnapshot _game() const;
    item_action_plan::Context _action_context() const;

    QWidget* _columns = nullptr;
    QWidget* _actions = nullptr;
    QList<QPointer<QScrollArea>> _scrolls;

    // The quantity sub-dialog; subclasses fill these for their own.
    QPointer<QWidget> _batch_layer;
    QPointer<GameNoticeDialog> _batch_dialog;
    QPointer<QSpinBox> _batch_quantity;
    QPointer<QPushButton> _batch_confirm;
    QString _batch_kind;

    bool _confirm_salvage = false;

private:
    void _compare();
    QJsonArray _signature() const;
    void _clear_cards();
    void _clear_actions();
    void _show_removed();
    void _add_sheet(const QJsonObject& record, bool worn, const QJsonObject& against);
    void _restore_offsets(const QList<int>& offsets);
    QWidget* _add_action_button(const item_action_plan::Action& action);
    void _press(const item_action_plan::Action& action, QPushButton* button);
    void _press_salvage(QPushButton* button);
    void _enhance();
    void _showcase();
    void _seek_treasure();
    void _open_batch(const QString& kind, qint64 limit);
    void _confirm_batch(bool single);
    void _refresh_batch();
    bool _can_request() const;
    bool _may_send() const;
    item_choice_flows* _choices();

    bool _started = false;
    QString _item_id;
    QJsonArray _last_signature;
    bool _has_signature = false;
    QJsonArray _action_signature;
    bool _has_action_signature = false;
    QPointer<QLabel> _removed_line;
    QPointer<item_choice_flows> _choice;
    int _render_count = 0;
};
