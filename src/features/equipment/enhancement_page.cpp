/*
 * Runs the workshop page, where a piece of equipment is picked and then enhanced or reforged. The
 * widgets are built once, on the first show; from then on _refresh_context compares the items
 * section and the wallet with those last seen and redraws the page or only its detail. Filter,
 * mode and selected id are shared state that the rendering methods turn into list, toggles, picker
 * and detail. Enhancing takes a timed lock, which ends with a workshop result, with changed items
 * or wallet, or at its deadline in _on_frame.
 */
#include "features/equipment/enhancement_page.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/equipment/equipment_picker.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/ink_panel_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString PAGE_STYLE = QStringLiteral(
    "#EnhancementPage { background-color: #1b211e; }"
    "QFrame#WorkshopDock { background-color: rgba(26, 30, 28, 235); border: 1px solid #6b5a3a;"
    " border-radius: 12px; }");
const QString SCROLL_STYLE = QStringLiteral(
    "QScrollArea { background: transparent; border: none; }"
    "QScrollBar:vertical { background: #2c2620; width: 8px; border-radius: 4px; }"
    "QScrollBar::handle:vertical { background: #8a6f43; border-radius: 4px; min-height: 32px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
const char* const GUIDE_PROPERTY = "guide_target";
constexpr int MARGIN = 16;
constexpr int SPACING = 10;
constexpr int TOGGLE_HEIGHT = 52;
constexpr int TOGGLE_WIDTH = 110;
constexpr int ACTION_HEIGHT = 60;
constexpr int DOCK_MARGIN = 12;
constexpr int CHIP_SPACING = 8;
// Stretch factors, not pixels: of 1100 px to share, the picker gets about 500 and the detail about
// 600, as far as their size limits allow.
constexpr int LANDSCAPE_PICKER_SHARE = 10;
constexpr int LANDSCAPE_DETAIL_SHARE = 12;

// Returns the row's layout, while the row widget itself has no parent until the column takes it
// in.
QHBoxLayout* row_in(QVBoxLayout* column, const QString& name)
{
    auto* row = new QWidget;
    row->setObjectName(name);
    QHBoxLayout* layout = ink_panel_style::row(row, SPACING);
    column->addWidget(row);
    return layout;
}

}  // namespace

const QColor enhancement_page::GOLD{0xe6, 0xc6, 0x7e};
const QColor enhancement_page::GOOD{0x91, 0xc8, 0x9c};
const QColor enhancement_page::BAD{0xeb, 0x9b, 0x8e};
const QColor enhancement_page::MUTED{0xb8, 0xb0, 0x9a};
const QColor enhancement_page::BLESSING_FULL{0xe8, 0xcf, 0x4a};
const QString enhancement_page::ENHANCE_SHORTAGE =
    QStringLiteral("材料不足：灵砂、玄晶、地髓可通过分解对应品质的闲置装备获得。");
const QString enhancement_page::REFORGE_SHORTAGE =
    QStringLiteral("材料不足：灵石可在坊市与活动获得，灵砂、玄晶可分解闲置装备获得。");

enhancement_page::enhancement_page(QWidget* parent) : GameMenuPage(parent)
{
    setObjectName("EnhancementPage");
    // For a QWidget subclass Qt paints a style sheet background only with this attribute or a
    // paintEvent that does so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(PAGE_STYLE);
    connect(&FrameClock::instance(), &FrameClock::frame, this, &enhancement_page::_on_frame);
}

void enhancement_page::configure(std::shared_ptr<GamePlayerState> state)
{
    GameMenuPage::configure(std::move(state));
    // Drops the link to the previous player model, so that its results no longer arrive here and
    // configuring the same model twice does not deliver each result twice.
    disconnect(_result_connection);
    // The parameter hides the state() accessor and has just been moved from, hence the explicit
    // this->.
    if (this->state()) {
        _result_connection = connect(this->state().get(), &GamePlayerState::workshop_result_received, this,
                                     &enhancement_page::_on_workshop_result);
    }
}

void enhancement_page::activate()
{
    GameMenuPage::activate();
    _fit_picker();
}

QStringList enhancement_page::snapshot_fields() const
{
    // The wallet follows the coin and spirit sections.
    return {QStringLiteral("items"), QStringLiteral("coins"), QStringLiteral("spirit")};
}

void enhancement_page::showEvent(QShowEvent* event)
{
    GameMenuPage::showEvent(event);
    if (!_built) {
        _build();
        // Must be set before the refresh, which returns at once while the page counts as unbuilt.
        // It also keeps later show events from building a second set of widgets.
        _built = true;
        _refresh_context();
    }
}

void enhancement_page::resizeEvent(QResizeEvent* event)
{
    GameMenuPage::resizeEvent(event);
    _fit_picker();
}

// Building, when the page first enters the screen (the landscape flag is set by then).

void enhancement_page::_build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    column->setSpacing(SPACING);
    _build_top_row(column);
    _build_body(column);
    _build_dock(column);
}

// The toggles are in no exclusive group. A click flips the pressed one by itself, and
// _sync_toggles then sets all four from the page's state.
QPushButton* enhancement_page::_toggle_button(const QString& caption, const QString& name, QHBoxLayout* row)
{
    QPushButton* button = _make_button(caption, QSize(TOGGLE_WIDTH, TOGGLE_HEIGHT));
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(button);
    return button;
}

void enhancement_page::_build_top_row(QVBoxLayout* column)
{
    QHBoxLayout* row = row_in(column, "WorkshopTopRow");
    _enhance_tab = _toggle_button(QStringLiteral("强化"), "WorkshopEnhanceTab", row);
    _reforge_tab = _toggle_button(QStringLiteral("洗练"), "WorkshopReforgeTab", row);
    row->addStretch(1);
    _equipped_chip = _toggle_button(QStringLiteral("已穿戴"), "WorkshopEquippedChip", row);
    _bag_chip = _toggle_button(QStringLiteral("背包"), "WorkshopBagChip", row);
    // Each handler passes a fixed choice rather than the button's checked state, so pressing the
    // toggle that is already on leaves it chosen instead of switching it off.
    connect(_enhance_tab, &QPushButton::clicked, this, [this] { _select_mode(false); });
    connect(_reforge_tab, &QPushButton::clicked, this, [this] { _select_mode(true); });
    connect(_equipped_chip, &QPushButton::clicked, this, [this] { _select_filter(true); });
    connect(_bag_chip, &QPushButton::clicked, this, [this] { _select_filter(false); });
}

void enhancement_page::_build_body(QVBoxLayout* column)
{
    _picker = new equipment_picker;
    connect(_picker, &equipment_picker::item_pressed, this, &enhancement_page::_select_item);
    _detail_scroll = new QScrollArea;
    _detail_scroll->setObjectName("WorkshopDetailScroll");
    _detail_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the detail follow the width of the viewport, which suits the horizontal bar being
    // switched off.
    _detail_scroll->setWidgetResizable(true);
    _detail_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _detail_scroll->setStyleSheet(SCROLL_STYLE);
    _detail = new QWidget;
    _detail->setObjectName("WorkshopDetail");
    _detail->setStyleSheet(QStringLiteral("#WorkshopDetail { background: transparent; }"));
    QVBoxLayout* detail_layout = ink_panel_style::column(_detail, SPACING);
    // Keeps a short detail at the top instead of spreading it over the height of the viewport.
    detail_layout->setAlignment(Qt::AlignTop);
    _detail_scroll->setWidget(_detail);
    _detail_scroll->viewport()->setAutoFillBackground(false);
    // Side by side, the two share the width by stretch. In portrait the picker sits on top with
    // the height _fit_picker gives it, and the detail takes the rest.
    if (landscape_layout) {
        auto* body = new QHBoxLayout;
        body->setSpacing(SPACING);
        body->addWidget(_picker, LANDSCAPE_PICKER_SHARE);
        body->addWidget(_detail_scroll, LANDSCAPE_DETAIL_SHARE);
        column->addLayout(body, 1);
    } else {
        column->addWidget(_picker);
        column->addWidget(_detail_scroll, 1);
    }
}

void enhancement_page::_build_dock(QVBoxLayout* column)
{
    auto* dock = new QFrame;
    dock->setObjectName("WorkshopDock");
    auto* layout = new QVBoxLayout(dock);
    layout->setContentsMargins(DOCK_MARGIN, DOCK_MARGIN, DOCK_MARGIN, DOCK_MARGIN);
    layout->setSpacing(SPACING);
    column->addWidget(dock);
    _result = _make_label(QString(), FONT_SIZE, dock);
    _result->setObjectName("WorkshopResult");
    _result->hide();
    _chips = new QWidget(dock);
    _chips->setObjectName("WorkshopCostChips");
    new flow_layout(_chips, CHIP_SPACING);
    _chips->hide();
    layout->addWidget(_chips);
    _cost_line = _make_label(QStringLiteral("选择装备查看强化消耗"), SINGLE_LINE_SIZE, dock);
    _cost_line->setObjectName("WorkshopCostLine");
    _shortage = _make_label(QString(), SINGLE_LINE_SIZE, dock);
    _shortage->setObjectName("WorkshopShortage");
    _shortage->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(BAD.name()));
    _shortage->hide();
    QHBoxLayout* footer = row_in(layout, "WorkshopFooter");
    _back = _make_button(QStringLiteral("返回背包"), QSize(0, ACTION_HEIGHT));
    _back->setObjectName("WorkshopBack");
    _keep = _make_button(QStringLiteral("保留原词条"), QSize(0, ACTION_HEIGHT));
    _keep->setObjectName("ReforgeKeep");
    _keep->hide();
    _main = _make_button(QStringLiteral("强化"), QSize(0, ACTION_HEIGHT));
    _main->setObjectName("WorkshopMainButton");
    _main->setProperty(GUIDE_PROPERTY, QStringLiteral("upgrade"));
    GameViewGroups::join(GUIDE_PROPERTY, _main);  // the guide looks among the group's members
    // Nothing is selected yet, and _enhance refuses to act while this button is disabled.
    _main->setEnabled(false);
    for (QPushButton* button : {_back, _keep, _main}) {
        button->setFocusPolicy(Qt::NoFocus);
        footer->addWidget(button);
    }
    connect(_back, &QPushButton::clicked, this, [this] { _request_page(QStringLiteral("inventory")); });
    connect(_keep, &QPushButton::clicked, this, [this] { _resolve_reforge(false); });
    // One button serves both modes: _enhance looks at the mode and hands over to the reforge when
    // needed.
    connect(_main, &QPushButton::clicked, this, &enhancement_page::_enhance);
}

// The context and the list.

void enhancement_page::_refresh_context()
{
    // A refresh that comes before the page is built is not lost, because showEvent calls this
    // again after building.
    if (!_built || !state()) {
        return;
    }
    // Comes before the comparison, since a requested piece has to be selected even when items and
    // wallet are unchanged.
    _take_target();
    const FrozenSection items = state()->game.section("items");
    const QJsonObject& wallet = state()->currencies;
    // Comparing the handles first avoids a deep comparison when the section is the same object.
    // _seen_once covers the first pass, where two absent sections would otherwise pass for
    // unchanged items.
    const bool same_items = _seen_once && (_seen_items == items || (_seen_items && items && *_seen_items == *items));
    if (same_items && wallet == _seen_wallet) {
        return;
    }
    // Sections are read-only and shared, so keeping one is keeping a copy.
    _seen_items = items;
    _seen_wallet = wallet;
    _seen_once = true;
    // Changed items or a changed wallet end the lock. This precedes the drawing so that the detail
    // is drawn unlocked.
    _pending_until = 0.0;
    // A change in the wallet alone leaves list and picker as they are.
    if (same_items) {
        _render_detail();
    } else {
        _render();
    }
}

// Selects the piece another part of the program asked for through enhancement_target_id and
// redraws the page. Returns false when there is no request or the piece is not among the items.
// The caller must have checked that a player model is set.
bool enhancement_page::_take_target()
{
    const QString id = state()->enhancement_target_id;
    if (id.isEmpty()) {
        return false;
    }
    // The request is used up even if the piece is not found, so it cannot take over the selection
    // later. The id was copied above and survives the clearing.
    state()->enhancement_target_id.clear();
    for (const QJsonValue& entry : _items()) {
        const QJsonObject record = entry.toObject();
        if (json::text(record, "id") != id) {
            continue;
        }
        // The filter follows the piece, because a selection counts only when it is in the filtered
        // list.
        _equipped_only = json::boolean(record, "equipped");
        _reforge_mode = false;
        if (id != _selected_id) {
            _affix_index = -1;
            _hide_result();
        }
        _selected_id = id;
        _render();
        return true;
    }
    return false;
}

QJsonArray enhancement_page::_items() const
{
    return state() ? state()->game.array("items") : QJsonArray();
}

void enhancement_page::_render()
{
    if (!_built) {
        return;
    }
    const FrozenSection items = state() ? state()->game.section("items") : FrozenSection();
    // The list is filtered again only for another section handle or another filter. _list_built is
    // needed for the first pass, where an absent section would equal the initial _list_source.
    if (!_list_built || _list_source != items || _list_filter != _equipped_only) {
        _list = workshop_rules::equipment_list(items ? items->toArray() : QJsonArray(), _equipped_only);
        _list_source = items;
        _list_filter = _equipped_only;
        _list_built = true;
    }
    // When the selected piece has left the list, the first one takes its place, or an empty id if
    // the list is empty. The affix index and the result line belonged to the old piece, so both
    // are reset.
    if (!_has_selection()) {
        _selected_id = _list.isEmpty() ? QString() : json::text(_list.first().toObject(), "id");
        _affix_index = -1;
        _hide_result();
    }
    _sync_toggles();
    _picker->show_items(_list, _selected_id.isEmpty() ? QSet<QString>() : QSet<QString>{_selected_id});
    // After the picker has fitted its slots to the new layout.
    QPointer<enhancement_page> guarded(this);
    // The call runs later in the frame, when the page may already be deleted; the guarded pointer
    // is null by then and the fit is skipped.
    FrameClock::instance().defer_to_frame_end([guarded] {
        if (guarded) {
            guarded->_fit_picker();
        }
    });
    _render_detail();
}

// Searches the filtered list, not all items, so a piece hidden by the current filter counts as not
// selected. An empty object means no piece.
QJsonObject enhancement_page::_piece() const
{
    if (_selected_id.isEmpty()) {
        return {};
    }
    for (const QJsonValue& entry : _list) {
        if (json::text(entry.toObject(), "id") == _selected_id) {
            return entry.toObject();
        }
    }
    return {};
}

bool enhancement_page::_has_selection() const
{
    return !_piece().isEmpty();
}

void enhancement_page::_sync_toggles()
{
    if (!_built) {
        return;
    }
    // Within each pair the two values are opposites, so exactly one mode and one filter show as
    // checked.
    const QList<std::pair<QPushButton*, bool>> looks{{_enhance_tab, !_reforge_mode},
                                                     {_reforge_tab, _reforge_mode},
                                                     {_equipped_chip, _equipped_only},
                                                     {_bag_chip, !_equipped_only}};
    for (const auto& [button, pressed] : looks) {
        // Changes the look without emitting toggled.
        const QSignalBlocker quiet(button);
        button->setChecked(pressed);
    }
}

void enhancement_page::_fit_picker()
{
    // In landscape the body layout decides the height, so only portrait is fitted here.
    if (!_built || landscape_layout) {
        return;
    }
    const int count = static_cast<int>(_list.size());
    const equipment_picker::Fit fit = _picker->fit();
    // Rounds up to whole rows: 7 pieces in 5 columns give (7 + 4) / 5 = 2. An empty list gives 0
    // and is raised to one row; long lists stop at MAX_PORTRAIT_ROWS. The column count must be
    // above zero.
    const int rows = std::clamp((count + fit.columns - 1) / fit.columns, 1, MAX_PORTRAIT_ROWS);
    // There is one gap fewer than there are rows, and an empty list gets some extra height.
    const int height = std::max(MIN_PICKER_HEIGHT, fit.side * rows + equipment_picker::GAP * (rows - 1) +
                                                       (count == 0 ? EMPTY_PICKER_EXTRA : 0));
    _picker->setMinimumHeight(height);
    // The paging row, when shown, comes on top of the two rows.
    _picker->setMaximumHeight(height + _picker->paging_extra_height());
}

// Selection, filter and mode.

void enhancement_page::_select_filter(bool equipped)
{
    _affix_index = -1;
    _hide_result();
    _equipped_only = equipped;
    // With no id set, _render finds no selection and takes the first piece of the new list. This
    // also happens when the active filter is pressed again.
    _selected_id.clear();
    _render();
}

// The selected piece and its affix index survive a change of mode. The list does not depend on the
// mode, so only the toggles and the detail are redrawn.
void enhancement_page::_select_mode(bool reforge)
{
    _reforge_mode = reforge;
    _hide_result();
    _sync_toggles();
    _render_detail();
}

void enhancement_page::_select_item(const QString& id)
{
    // Pressing the piece already selected keeps its affix index and the result line.
    if (id != _selected_id) {
        _affix_index = -1;
        _hide_result();
    }
    _selected_id = id;
    // The new id has to be stored first, because the test looks it up in the list. An id that is
    // not there gives way to the first piece.
    if (!_has_selection()) {
        _selected_id = _list.isEmpty() ? QString() : json::text(_list.first().toObject(), "id");
    }
    if (_picker != nullptr) {
        _picker->set_selection(_selected_id.isEmpty() ? QSet<QString>() : QSet<QString>{_selected_id});
    }
    _render_detail();
}

void enhancement_page::_hide_result()
{
    if (_result != nullptr) {
        _result->hide();
    }
}

// The pending lock and the outcome.

void enhancement_page::_lock()
{
    // Holds the time at which the lock runs out; the other methods write 0.0 to release it.
    // Locking again simply moves the deadline.
    _pending_until = MonotonicClock::instance().now_ms() + LOCK_MS;
}

void enhancement_page::_on_frame()
{
    // The deadline keeps running while the page is deactivated, but the release waits: a lock that
    // ran out meanwhile is lifted on the first frame after the page is active again.
    if (deactivated() || !pending() || MonotonicClock::instance().now_ms() < _pending_until) {
        return;
    }
    _pending_until = 0.0;
    _render_detail();
}

void enhancement_page::_on_workshop_result(const QJsonObject& result)
{
    // Read before the release on the next line, which would otherwise hide that there was a lock
    // to lift.
    const bool was_pending = pending();
    _pending_until = 0.0;
    // A result for another piece still ends the lock but writes no result line, as the line speaks
    // of the selected piece.
    const bool selected = !_selected_id.isEmpty() && json::to_text(result.value("item_id")) == _selected_id;
    if (!selected) {
        // The released controls must show enabled again, whichever piece was meant.
        if (was_pending) {
            _render_detail();
        }
        return;
    }
    _render_detail();
    // Only an upgrade result seen in enhance mode gets a line here; for other kinds the redrawn
    // detail is all that happens.
    if (json::text(result, "kind") != "upgrade" || _reforge_mode || _result == nullptr) {
        return;
    }
    const bool success = json::boolean(result, "success");
    const qint64 level = json::integer(result, "level");
    // At level 7 a success reads "强化成功 · +7", and a failure says that the level stays at +7.
    _result->setText(success ? QStringLiteral("强化成功 · +%1").arg(level)
                             : QStringLiteral("强化未成功 · 等级保持 +%1").arg(level));
    _result->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg((success ? GOOD : BAD).name()));
    _result->show();
}

void enhancement_page::_enhance()
{
    // The button's enabled state is part of the test, so a call that does not come from a click is
    // refused as well while the button is disabled.
    if (!_has_selection() || _main == nullptr || !_main->isEnabled()) {
        return;
    }
    if (_reforge_mode) {
        _start_reforge();
        return;
    }
    _hide_result();
    // The lock is taken before the action goes out, so a result that arrived during the call would
    // release it; taken afterwards, it would stay until its deadline.
    _lock();
    // Disabled directly, since no redraw follows here; a later drawing of the detail decides the
    // button's state again.
    _main->setEnabled(false);
    _game_action(QStringLiteral("upgrade"), _selected_id, 1, 0);
}
