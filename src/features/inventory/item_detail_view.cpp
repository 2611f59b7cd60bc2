/*
 * Draws an item record as a card, with the worn piece beside it when gear is compared, and turns
 * button presses into requests on the player state. The first show runs _start(), which builds the
 * card and button columns and renders; later game changes run _sync(), which finds the record
 * again by its id and renders once more. _render() skips the work when the signature of the shown
 * data is unchanged. A press goes through _press(), which acts at once or opens a quantity dialog
 * or choice flow; while one of those is open, further presses are ignored.
 */
#include "features/inventory/item_detail_view.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "data/bound_items.h"
#include "data/game_menu_catalog.h"
#include "features/inventory/expansion_rules.h"
#include "features/inventory/item_card_sheet.h"
#include "features/inventory/item_choice_flows.h"
#include "features/inventory/item_quantity_dialog.h"
#include "features/inventory/item_sub_dialog.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/screen_links.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

const QStringList item_detail_view::UNRENDERED_KEYS{"enhancement", "reforge_quote", "recommended"};

namespace {

const QStringList TREASURE_MAPS{"treasure_map", "treasure_map_rare"};
const QString REMOVED_TEXT = QStringLiteral("该物品已移出当前列表。");

// Takes the record by value, so dropping keys for the signature leaves the card's own record
// whole.
QJsonObject shown_part(QJsonObject record)
{
    for (const QString& key : item_detail_view::UNRENDERED_KEYS) {
        record.remove(key);
    }
    return record;
}

// Frees a control later: a rebuild may run inside the signal of a control it removes.
void release(QWidget* widget)
{
    // Hidden and taken out of the layout at once, because the deletion waits for the event loop
    // and the old widget would otherwise take up room beside its replacement.
    widget->hide();
    if (QWidget* parent = widget->parentWidget(); parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->removeWidget(widget);
    }
    widget->deleteLater();
}

// The point is in window coordinates, so the widget's corner is mapped to its window first. A null
// or hidden widget contains no point, which also rules out controls waiting for deletion.
bool contains(const QWidget* widget, QPoint window_point)
{
    if (widget == nullptr || !widget->isVisible()) {
        return false;
    }
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    return QRect(origin, widget->size()).contains(window_point);
}

}  // namespace

item_detail_view::item_detail_view(QWidget* parent) : QWidget(parent)
{
    setObjectName("ItemDetailView");
}

item_detail_view::~item_detail_view()
{
    // The sub-dialogs stand on layers of the host, not inside the card.
    _close_batch();
}

void item_detail_view::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events repeat each time the card reappears, but the columns and links may be built only
    // once. Starting here and not in the constructor lets the builder set the properties first and
    // lets a subclass's _start() take effect.
    if (!_started) {
        _started = true;
        _start();
    }
}

void item_detail_view::_start()
{
    setFont(item_card_style::font(item_card_style::TEXT_SIZE));
    // Kept apart from the record, which becomes empty when the item leaves the list; the id still
    // finds it if it comes back.
    _item_id = json::text(item, "id");
    QHBoxLayout* row = ink_panel_style::row(this, ACTION_GAP);
    _columns = new QWidget(this);
    _columns->setObjectName("ItemColumns");
    ink_panel_style::row(_columns, CARD_GAP);
    row->addWidget(_columns, 1);
    _actions = new QWidget(this);
    _actions->setObjectName("ItemActions");
    _actions->setFixedWidth(item_card_style::BUTTON_WIDTH);
    QVBoxLayout* buttons = ink_panel_style::column(_actions, ACTION_SPACING);
    buttons->addStretch(1);  // buttons stack from the column's bottom edge
    row->addWidget(_actions);
    // Followed while on the screen; a card shown again catches up with what it missed.
    new screen_links(
        this,
        [this] {
            return state ? QList{connect(state.get(), &GamePlayerState::game_changed, this, [this] { _sync(); })}
                         : QList<QMetaObject::Connection>();
        },
        [this] { _sync(); });
    // Drawn directly because _sync() returns early for cards such as read-only ones, which would
    // otherwise stay blank.
    _render();
}

QList<item_card_sheet*> item_detail_view::sheets() const
{
    return _columns != nullptr ? _columns->findChildren<item_card_sheet*>(Qt::FindDirectChildrenOnly)
                               : QList<item_card_sheet*>();
}

bool item_detail_view::_samples() const
{
    return catalog && catalog->show_preview_samples;
}

// Without a player state this is an empty snapshot, so callers need no null check.
GameSnapshot item_detail_view::_game() const
{
    return state ? state->game : GameSnapshot();
}

// Built anew on each call, so button rules and quantity limits work from the current record and
// game.
item_action_plan::Context item_detail_view::_action_context() const
{
    return {item, _item_id, in_warehouse, _game(), state ? state->cultivation : QJsonObject()};
}

// Rendering.

void item_detail_view::_compare()
{
    // Cleared before the early returns, so a piece compared at an earlier render does not linger.
    comparison = {};
    if (!catalog || !item_card_sheet::is_gear(item)) {
        return;
    }
    const QJsonObject worn = catalog->equipment_for(json::text(item, "slot"));
    // The card shows the worn piece itself: it is marked as equipped instead of being compared
    // with itself.
    if (!worn.isEmpty() && json::text(worn, "id") == _item_id) {
        item.insert("equipped", true);
        return;
    }
    comparison = worn;
}

// Includes the worn piece and the button inputs as well as the item, so a change in any of them
// leads to a redraw.
QJsonArray item_detail_view::_signature() const
{
    return {shown_part(item), shown_part(comparison), detail_rows, _actions_state()};
}

void item_detail_view::_render()
{
    if (_columns == nullptr) {
        return;
    }
    // Must come before the signature, since it sets the comparison and may mark the item as
    // equipped, and both are part of what the signature covers.
    _compare();
    const QJsonArray signature = _signature();
    // Stopping here keeps the existing widgets, their scroll positions and a salvage press still
    // waiting for its confirmation.
    if (_has_signature && signature == _last_signature) {
        return;
    }
    _last_signature = signature;
    _has_signature = true;
    ++_render_count;
    QList<int> offsets;
    // Read before the cards are cleared, which empties the list. A vanished scroll area counts as
    // 0 so that later offsets keep their index.
    for (const QPointer<QScrollArea>& scroll : std::as_const(_scrolls)) {
        offsets.append(scroll.isNull() ? 0 : scroll->verticalScrollBar()->value());
    }
    _clear_cards();
    if (item.isEmpty()) {
        _clear_actions();
        // Forgotten so that a record that returns gets its buttons back even when their inputs
        // equal the earlier ones.
        _has_action_signature = false;
        _show_removed();
    } else {
        // The worn card is added first and so stands first in the row; only the item's own card
        // receives the comparison.
        if (!comparison.isEmpty()) {
            _add_sheet(comparison, true, {});
        }
        _add_sheet(item, json::boolean(item, "equipped"), comparison);
        const QJsonArray actions = _actions_state();
        // Buttons have their own signature, so a change limited to the card, such as new detail
        // rows, does not rebuild them and drop a pending salvage confirmation.
        if (!_has_action_signature || actions != _action_signature) {
            _action_signature = actions;
            _has_action_signature = true;
            _clear_actions();
            _build_actions();
        }
    }
    _restore_offsets(offsets);
}

// Puts the old scroll positions back once the new cards are laid out. Offsets are matched by
// index: after going from two cards to one, only the first offset is used.
void item_detail_view::_restore_offsets(const QList<int>& offsets)
{
    const QPointer<item_detail_view> self(this);
    FrameClock::instance().defer_to_frame_end([self, offsets] {
        // The card may have been destroyed before the end of the frame, so the guarded pointer is
        // checked first.
        if (self.isNull()) {
            return;
        }
        // The new cards' scroll ranges exist once their layouts ran.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const qsizetype shared = std::min(offsets.size(), self->_scrolls.size());
        for (qsizetype index = 0; index < shared; ++index) {
            if (QScrollArea* scroll = self->_scrolls[index].data()) {
                scroll->verticalScrollBar()->setValue(offsets[index]);
            }
        }
        // Sent after the layouts have run, so the dialog refits itself to the new cards' sizes.
        Q_EMIT self->dialog_layout_changed();
    });
}

void item_detail_view::_clear_cards()
{
    for (QWidget* child : _columns->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        release(child);
    }
    _scrolls.clear();
    _removed_line.clear();
}

// Only widgets are removed; the stretch added at start-up stays in the layout and keeps later
// buttons at the bottom.
void item_detail_view::_clear_actions()
{
    for (QWidget* child : _actions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        release(child);
    }
}

void item_detail_view::_show_removed()
{
    _removed_line = item_card_style::label(_columns, REMOVED_TEXT, item_card_style::TEXT_SIZE, Qt::white);
    _removed_line->setObjectName("RemovedLine");
    _removed_line->setAlignment(Qt::AlignCenter);
}

// Cards and their scroll areas are appended in the same order, which is what lets
// _restore_offsets() match them by index.
void item_detail_view::_add_sheet(const QJsonObject& record, bool worn, const QJsonObject& against)
{
    item_card_sheet::Spec spec;
    spec.record = record;
    spec.worn = worn;
    spec.comparison = against;
    spec.detail_rows = detail_rows;
    spec.slot_name = _slot_name(record);
    if (!item_card_sheet::is_gear(record)) {
        spec.count_caption = _count_caption(record);
    }
    auto* sheet = new item_card_sheet(spec, _columns);
    _columns->layout()->addWidget(sheet);
    _scrolls.append(sheet->scroll());
}

// Hooks.

QJsonArray item_detail_view::_actions_state() const
{
    // The remaining expansions depend on the game snapshot, so the buttons can need rebuilding
    // while the record itself stays the same.
    return {_item_id,
            json::text(item, "kind"),
            json::text(item, "slot"),
            json::boolean(item, "equipped"),
            read_only,
            in_warehouse,
            json::integer(item, "salvage_dust"),
            expansion_rules::remaining(_item_id, _game()),
            json::boolean(item, "locked")};
}

QString item_detail_view::_count_caption(const QJsonObject& record) const
{
    // A record without a count stands for one piece.
    return QStringLiteral("持有 %1").arg(json::integer(record, "count", 1));
}

// Prefers the catalog's label for the slot. An empty or unknown slot falls back to the name of the
// record's kind, and an unlisted kind to the general word for an item.
QString item_detail_view::_slot_name(const QJsonObject& record) const
{
    const QString slot = json::text(record, "slot");
    if (catalog && !slot.isEmpty()) {
        const QJsonObject slot_record = catalog->equipment_slot(slot);
        if (!slot_record.isEmpty()) {
            return QStringLiteral("装备 · ") + json::text(slot_record, "label");
        }
    }
    static const QList<std::pair<QString, QString>> KINDS{
        {"equipment", "装备"}, {"chest", "宝匣"}, {"material", "材料"}, {"consumable", "消耗品"}};
    const QString kind = json::text(record, "kind");
    for (const auto& [name, caption] : KINDS) {
        if (name == kind) {
            return caption;
        }
    }
    return QStringLiteral("道具");
}

void item_detail_view::_sync()
{
    // Read-only cards and sample data keep the record the builder gave them; looking it up in the
    // player's lists could replace it with nothing.
    if (read_only || !catalog || _samples() || !state) {
        return;
    }
    const QJsonArray records = in_warehouse ? state->game.array("warehouse") : json::array(state->inventory, "items");
    QJsonObject found;
    for (const QJsonValue& entry : records) {
        const QJsonObject record = entry.toObject();
        // An empty id matches nothing; otherwise it would equal the empty id of some unrelated
        // record.
        if (!_item_id.isEmpty() && json::text(record, "id") == _item_id) {
            found = record;
            break;
        }
    }
    // With no match this stores an empty record, which makes _render() show the removed line and
    // take the buttons away.
    item = found;
    _render();
    // The choice flow is closed once its item is gone. The quantity dialog is refreshed last
    // because its limit is worked out from the record just stored.
    if (item.isEmpty() && !_choice.isNull()) {
        _choice->close();
    }
    _refresh_batch();
}

// Builders.

QPushButton* item_detail_view::_button(QWidget* host, const QString& caption, std::function<void()> action) const
{
    return item_card_style::button(host, caption, std::move(action));
}

QLabel* item_detail_view::_label(QWidget* host, const QString& caption, int font_size, const QColor& colour) const
{
    return item_card_style::label(host, caption, font_size, colour);
}

// The dialog content protocol.

double item_detail_view::preferred_height(QSize viewport)
{
    // The cap applies only to large views: 1080 x 1920 gives 1612.8, cut to 990, while 1280 x 720
    // gives 604.8, below its cap of 820.
    const double cap = viewport.height() > viewport.width() ? 990.0 : 820.0;
    return std::min(cap, 0.84 * viewport.height());
}

std::optional<int> item_detail_view::dialog_preferred_width() const
{
    // Follows the last render, so the width can switch between the two sizes while the card is
    // open; the layout signal tells the dialog to refit.
    return comparison.isEmpty() ? SINGLE_WIDTH : COMPARISON_WIDTH;
}

std::optional<int> item_detail_view::dialog_preferred_height(QSize viewport) const
{
    return static_cast<int>(preferred_height(viewport));
}

// The tallest part decides: buttons needing 300 beside sheets of 420 and 510 give 510. A hidden
// button column is left out, and the result does not fall below the minimum.
std::optional<int> item_detail_view::dialog_measure_height() const
{
    int measured = MINIMUM_MEASURE;
    if (_actions != nullptr && !_actions->isHidden()) {
        measured = std::max(measured, _actions->minimumSizeHint().height());
    }
    for (const item_card_sheet* sheet : sheets()) {
        measured = std::max(measured, sheet->measure_height());
    }
    return measured;
}

// Only cards, the removed line and single buttons count as inside. The gaps between them and the
// empty stretch above the buttons count as outside, although they lie within this widget.
std::optional<bool> item_detail_view::dialog_contains_point(QPoint window_point) const
{
    for (const item_card_sheet* sheet : sheets()) {
        if (contains(sheet, window_point)) {
            return true;
        }
    }
    if (contains(_removed_line.data(), window_point)) {
        return true;
    }
    if (_actions != nullptr) {
        for (const QPushButton* button : _actions->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (contains(button, window_point)) {
                return true;
            }
        }
    }
    return false;
}

// True while the quantity dialog or the choice flow is open. Presses and new requests check it, so
// two sub-dialogs are not opened over each other.
bool item_detail_view::_input_blocked() const
{
    return (!_batch_dialog.isNull() && _batch_dialog->shown()) || (!_choice.isNull() && _choice->is_open());
}

void item_detail_view::dialog_dismissed()
{
    _close_batch();
    if (!_choice.isNull()) {
        _choice->close();
    }
}

void item_detail_view::set_dialog_body_height(int height)
{
    setMinimumHeight(height);
}

// Item actions.

void item_detail_view::_build_actions()
{
    // New buttons start with their plain captions, so a half-confirmed salvage is dropped together
    // with the old button.
    _confirm_salvage = false;
    if (read_only || _samples()) {
        // Hiding the column gives its width to the cards and keeps it out of the height
        // measurement.
        _actions->hide();
        return;
    }
    _actions->show();
    for (const item_action_plan::Action& action : item_action_plan::actions(_action_context())) {
        _add_action_button(action);
    }
}

QWidget* item_detail_view::_add_action_button(const item_action_plan::Action& action)
{
    // Created without an action because the handler connected below needs the button itself, whose
    // caption the salvage step changes.
    QPushButton* button = _button(_actions, action.caption, nullptr);
    if (!action.object_name.isEmpty()) {
        button->setObjectName(action.object_name);
    }
    button->setEnabled(action.enabled);
    item_card_style::set_hover(button, action.hover);
    if (!action.guide_tag.isEmpty()) {
        button->setProperty("guide_target", action.guide_tag);
        GameViewGroups::join("guide_target", button);  // the guide looks among the group's members
    }
    // The action is captured by value, since the list it comes from lives only as long as the loop
    // in _build_actions().
    connect(button, &QPushButton::clicked, this, [this, action, button] { _press(action, button); });
    return button;
}

void item_detail_view::_press(const item_action_plan::Action& action, QPushButton* button)
{
    if (_input_blocked()) {
        return;
    }
    switch (action.command) {
        case item_action_plan::SHARE:
            _showcase();
            break;
        // These send the action's own kind at once, with no question about quantity.
        case item_action_plan::LOCK:
        case item_action_plan::EQUIP:
            _send(action.kind);
            break;
        case item_action_plan::ENHANCE:
            _enhance();
            break;
        case item_action_plan::SALVAGE:
            _press_salvage(button);
            break;
        case item_action_plan::TREASURE:
            _seek_treasure();
            break;
        case item_action_plan::TRANSFORM:
            // A locked item cannot be transformed, so the flow does not even open; the profession
            // case below keeps the same rule.
            if (_can_request() && !json::boolean(item, "locked")) {
                _choices()->start_transform();
            }
            break;
        case item_action_plan::PROFESSION:
            if (_can_request() && !json::boolean(item, "locked")) {
                _choices()->start_profession();
            }
            break;
        // These kinds share the quantity rule, which refuses, sends a single piece or opens the
        // dialog.
        case item_action_plan::WITHDRAW:
        case item_action_plan::STORE:
        case item_action_plan::USE:
        case item_action_plan::OPEN:
        case item_action_plan::RECYCLE:
            _request_action(action.kind);
            break;
    }
}

bool item_detail_view::_can_request() const
{
    return state && !read_only && !item.isEmpty() && !_input_blocked();
}

// Unlike _can_request(), this ignores open sub-dialogs, because the appearance choice sends its
// result from within its own flow.
bool item_detail_view::_may_send() const
{
    return !read_only && state && !item.isEmpty() && !_samples();
}

void item_detail_view::_send(const QString& kind, qint64 quantity, const QJsonObject& extras)
{
    if (!_may_send()) {
        return;
    }
    // Extras go in first, so the fixed fields below win over any of the same name.
    QJsonObject intent = extras;
    intent.insert("kind", kind);
    intent.insert("id", _item_id);
    intent.insert("quantity", quantity);
    intent.insert("price", 0);
    Q_EMIT state->game_requested(intent);
}

void item_detail_view::_enhance()
{
    Q_EMIT dialog_close_requested();
    Q_EMIT enhancement_requested(_item_id);
}

// Salvage takes two presses: the first only arms the flag and changes the caption, the second
// sends. Rebuilding the buttons in between disarms it.
void item_detail_view::_press_salvage(QPushButton* button)
{
    if (!_confirm_salvage) {
        _confirm_salvage = true;
        button->setText(QStringLiteral("确认分解"));
        return;
    }
    _confirm_salvage = false;
    button->setText(QStringLiteral("分解"));
    _send(QStringLiteral("salvage"));
}

void item_detail_view::_showcase()
{
    if (!state || read_only) {
        return;
    }
    // Any share channel other than party goes to world. The intent is built here because it
    // carries a channel and, unlike those of _send(), no quantity or price.
    const bool party = state->chat_share_channel == QLatin1String("party");
    Q_EMIT state->game_requested(QJsonObject{{"kind", "share_item"},
                                             {"id", _item_id},
                                             {"channel", party ? QStringLiteral("party") : QStringLiteral("world")}});
}

void item_detail_view::_seek_treasure()
{
    if (!_can_request()) {
        return;
    }
    const QString template_id = bound_items::unbound(json::text(item, "template_id"));
    // The template id is used only when it is one of the two map ids; for any other template the
    // item's own id, passed through the same unbinding, names the ability.
    const QString ability = TREASURE_MAPS.contains(template_id) ? template_id : bound_items::unbound(_item_id);
    Q_EMIT state->social_requested(QJsonObject{{"type", "treasure_locate"}, {"ability", ability}});
    Q_EMIT dialog_close_requested();
    Q_EMIT world_requested();
}

// The flows are created on first use and then reused, so their signals are connected once. The
// callback lets them ask whether the item still exists.
item_choice_flows* item_detail_view::_choices()
{
    if (_choice.isNull()) {
        _choice = new item_choice_flows(this, [this] { return !item.isEmpty(); });
        connect(_choice, &item_choice_flows::appearance_confirmed, this, [this](const QString& target) {
            _send(QStringLiteral("use"), 1, {{"target", target}});
        });
        connect(_choice, &item_choice_flows::profession_confirmed, this, [this](const QString& profession) {
            if (state) {
                // The switch command alone stands for taking the pill: no game intent.
                state->skills().request_switch_profession(profession);
            }
            Q_EMIT dialog_close_requested();
        });
    }
    // Handed over on each use, since the card's public state may have been replaced since the
    // flows were created.
    _choice->set_state(state);
    return _choice;
}

// The quantity rule.

qint64 item_detail_view::_max_action_quantity(const QString& kind) const
{
    return item_action_plan::max_action_quantity(kind, _action_context());
}

void item_detail_view::_request_action(const QString& kind)
{
    // A card that may send nothing asks for no quantity either.
    if (!_may_send() || _input_blocked()) {
        return;
    }
    const qint64 limit = _max_action_quantity(kind);
    // With nothing allowed there is neither a request nor a dialog.
    if (limit <= 0) {
        return;
    }
    if (item_action_plan::sends_single(kind, _action_context())) {
        _send(kind, 1);
        return;
    }
    _open_batch(kind, limit);
}

// The dialog's first callback confirms a single piece, the second the amount in the spin box. Kind
// and widgets are remembered so that later game changes can refresh the open dialog.
void item_detail_view::_open_batch(const QString& kind, qint64 limit)
{
    const QString verb = item_action_plan::verb(kind);
    const QString prompt = item_quantity_dialog::prompt_text(json::integer(item, "count", 1),
                                                             json::text(item, "name", QStringLiteral("物品")), verb);
    const item_quantity_dialog::Parts parts = item_quantity_dialog::open(
        this, verb, prompt, limit, [this] { _confirm_batch(true); }, [this] { _confirm_batch(false); });
    _batch_kind = kind;
    _batch_layer = parts.layer;
    _batch_dialog = parts.dialog;
    _batch_quantity = parts.quantity;
    _batch_confirm = parts.confirm;
    connect(parts.dialog, &GameNoticeDialog::closed, this, &item_detail_view::_close_batch);
}

void item_detail_view::_confirm_batch(bool single)
{
    if (_batch_dialog.isNull() || !_batch_dialog->shown() || item.isEmpty()) {
        return;
    }
    // Copied because _close_batch() clears the member before the request is sent.
    const QString kind = _batch_kind;
    // One piece is taken for the single button, and also when the spin box no longer exists.
    const qint64 chosen = single || _batch_quantity.isNull() ? 1 : _batch_quantity->value();
    // The limit is worked out again because the stock may have shrunk while the dialog was open: 5
    // chosen with 3 still allowed sends 3, and a limit of 0 sends nothing.
    const qint64 quantity = std::min(chosen, _max_action_quantity(kind));
    // Closed before sending, so a game change caused by the request finds no quantity dialog left
    // to refresh.
    _close_batch();
    if (quantity > 0) {
        _send(kind, quantity);
    }
}

// Keeps an open quantity dialog in step with the game: the limit is renewed after each change, and
// the dialog closes when its item is gone.
void item_detail_view::_refresh_batch()
{
    if (_batch_dialog.isNull() || !_batch_dialog->shown()) {
        return;
    }
    if (item.isEmpty()) {
        _close_batch();
        return;
    }
    item_quantity_dialog::refresh(_batch_quantity, _batch_confirm, item_action_plan::verb(_batch_kind),
                                  _max_action_quantity(_batch_kind));
}

void item_detail_view::_close_batch()
{
    // Local copies keep both widgets reachable for the release below after the members are
    // cleared.
    QPointer<QWidget> layer = _batch_layer;
    QPointer<GameNoticeDialog> dialog = _batch_dialog;
    // Forgotten first: closing the dialog raises its closed event, which comes back here.
    _batch_layer.clear();
    _batch_dialog.clear();
    _batch_quantity.clear();
    _batch_confirm.clear();
    _batch_kind.clear();
    item_sub_dialog::release(layer, dialog);
}
