/*
 * Lets the player tick unequipped, unlocked equipment and send it off to be salvaged in one batch.
 * _sync filters the state's items into _salvage_list and drops selected ids that left it; the
 * tabs, taps and buttons then change _rank, _selection or _confirming and call _render, which
 * redraws everything from those fields. The confirm button works in two steps: the first press
 * arms it, the second emits game_requested and locks the controls until game_completed arrives or
 * the wait runs out. The widgets are built at the first show, and a separate sub-dialog shows the
 * details of the piece tapped last.
 */
#include "features/equipment/salvage_panel.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "data/game_menu_catalog.h"
#include "features/equipment/equipment_picker.h"
#include "features/inventory/item_detail_view.h"
#include "features/inventory/item_sub_dialog.h"
#include "features/inventory/item_tables.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/plain_button_style.h"
#include "ui/kit/screen_links.h"
#include "ui/text/widget_font.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

// The position of a caption is also its rank: _visible_items compares the tab index with an item's
// "rank", and index 0 stands for all ranks. Reordering the captions would change what the tabs
// filter.
const QStringList salvage_panel::TAB_CAPTIONS{"全部", "凡", "黄", "玄", "地", "天"};
// The texts spell out the limit as 120 while the code goes by MAX_BATCH, so a change of the limit
// has to touch both.
const QString salvage_panel::QUICK_TOOLTIP = QStringLiteral(
    "选择当前分类下的装备，每次最多120件；默认跳过已强化装备，始终跳过有提升的装备和地、天品。已穿戴装备始终排除。");

namespace {

const QString BUTTON_STYLE =
    plain_button_style::face(12) + plain_button_style::glow("checked") + plain_button_style::disabled();
const QString TEXT_STYLE = QStringLiteral("color: #eadfc6; background: transparent;");
const QString SWITCH_STYLE = QStringLiteral("QCheckBox { color: #eadfc6; } QCheckBox:disabled { color: #8c8272; }");
// The yields shown besides 灵砂, in this order; other material ids are not listed.
const QStringList SHOWN_MATERIALS{"xuan_crystal", "earth_marrow", "heaven_stone"};
constexpr int FONT_SIZE = 22;
constexpr int SMALL_SIZE = 20;
constexpr int BUTTON_HEIGHT = 60;
constexpr int TAB_HEIGHT = 52;
constexpr int SPACING = 10;

QPushButton* make_button(const QString& caption, const QString& name, int height, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(height);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(BUTTON_STYLE);
    set_pixel_size(button, FONT_SIZE);
    // The button joins the parent's layout if there is one, so buttons stand in a row in the order
    // they are made.
    if (parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->addWidget(button);
    }
    return button;
}

QLabel* make_label(const QString& name, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps item names from being read as markup, and the line breaks in the texts
    // still work.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(TEXT_STYLE);
    set_pixel_size(label, size);
    if (parent->layout() != nullptr) {
        parent->layout()->addWidget(label);
    }
    return label;
}

}  // namespace

salvage_panel::salvage_panel(QWidget* parent) : QWidget(parent)
{
    setObjectName("SalvagePanel");
}

salvage_panel::~salvage_panel()
{
    _close_detail();
}

bool salvage_panel::valuable(const QJsonObject& item)
{
    // Either condition is enough. Used both for the count in the warning and for the
    // confirm_valuable flag of the request, so the two agree.
    return json::integer(item, "upgrade") > 0 || json::integer(item, "rank") >= VALUABLE_RANK;
}

void salvage_panel::set_dialog_body_height(int height)
{
    setMinimumHeight(height);
}

std::optional<bool> salvage_panel::dialog_input_blocked() const
{
    // The optional is filled in both cases; a dialog that is gone counts as not blocking.
    return !_detail_dialog.isNull() && _detail_dialog->shown();
}

void salvage_panel::dialog_dismissed()
{
    _close_detail();
}

void salvage_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again each time the panel reappears, so the flag keeps the widgets from
    // being built twice. Building this late lets the owner set state after construction and before
    // the first show.
    if (!_built) {
        _built = true;
        _build();
    }
}

// Building.

void salvage_panel::_build()
{
    // The layout has to exist before any child is made, because make_label adds a label only to a
    // parent that has one.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    _build_tabs(this);
    _summary = make_label("SalvageSummary", SMALL_SIZE, this);
    _switch = new QCheckBox(QStringLiteral("快捷选择包含已强化装备"), this);
    _switch->setObjectName("SalvageIncludeUpgraded");
    _switch->setFocusPolicy(Qt::NoFocus);
    _switch->setStyleSheet(SWITCH_STYLE);
    set_pixel_size(_switch, SMALL_SIZE);
    column->addWidget(_switch);
    connect(_switch, &QCheckBox::toggled, this, [this](bool on) {
        _include_upgraded = on;
        _disarm();
        _render();
    });
    // _render takes a non-null _picker as the sign that the panel is built, yet the footer widgets
    // follow only after it. Nothing between here and _build_footer may call _render.
    _picker = new equipment_picker(this);
    column->addWidget(_picker, 1);
    connect(_picker, &equipment_picker::item_pressed, this, &salvage_panel::_toggle);
    _build_footer(this);
    // Followed while on the screen: its dialog hides it before freeing it.
    new screen_links(
        this,
        [this] {
            if (!state) {
                return QList<QMetaObject::Connection>();
            }
            return QList{connect(state.get(), &GamePlayerState::game_changed, this, &salvage_panel::_sync),
                         connect(state.get(), &GamePlayerState::game_completed, this, &salvage_panel::_completed)};
        },
        [this] { _sync(); });
    connect(&FrameClock::instance(), &FrameClock::frame, this, &salvage_panel::_on_frame);
    // The first drawing; it needs every widget above. Without earlier items to compare with, _sync
    // does not return early.
    _sync();
}

void salvage_panel::_build_tabs(QWidget* column)
{
    QWidget* row = ink_panel_style::row_in(column, SPACING);
    row->setObjectName("SalvageTabs");
    for (int index = 0; index < TAB_CAPTIONS.size(); ++index) {
        QPushButton* tab =
            make_button(TAB_CAPTIONS.at(index), QStringLiteral("SalvageTab%1").arg(index), TAB_HEIGHT, row);
        tab->setCheckable(true);
        connect(tab, &QPushButton::clicked, this, [this, index] { _select_rank(index); });
        _tabs.append(tab);
    }
}

void salvage_panel::_build_footer(QWidget* column)
{
    QWidget* preview_row = ink_panel_style::row_in(column, SPACING);
    _preview = make_label("SalvagePreview", SMALL_SIZE, preview_row);
    _preview->setText(QStringLiteral("点击装备勾选"));
    // Relies on row_in giving the row a QHBoxLayout, as the cast is not checked at run time. The
    // stretch hands the preview text all the width the detail button leaves.
    static_cast<QHBoxLayout*>(preview_row->layout())->setStretchFactor(_preview, 1);
    _detail = make_button(QStringLiteral("详情"), "SalvageDetailButton", BUTTON_HEIGHT, preview_row);
    _detail->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_detail, &QPushButton::clicked, this, &salvage_panel::_show_detail);
    auto* separator = new QFrame(column);
    separator->setFrameShape(QFrame::HLine);
    separator->setStyleSheet(QStringLiteral("color: #6b5a3a;"));
    column->layout()->addWidget(separator);
    _confirmation = make_label("SalvageConfirmation", SMALL_SIZE, column);
    QWidget* actions = ink_panel_style::row_in(column, SPACING);
    actions->setObjectName("SalvageActions");
    _quick = make_button(QStringLiteral("全选当前"), "SalvageQuickSelect", BUTTON_HEIGHT, actions);
    _quick->setToolTip(QUICK_TOOLTIP);
    _clear = make_button(QStringLiteral("清空"), "SalvageClear", BUTTON_HEIGHT, actions);
    _cancel_button = make_button(QStringLiteral("取消"), "SalvageCancel", BUTTON_HEIGHT, actions);
    _confirm = make_button(QString(), "SalvageConfirm", BUTTON_HEIGHT, actions);
    connect(_quick, &QPushButton::clicked, this, &salvage_panel::_quick_select);
    connect(_clear, &QPushButton::clicked, this, &salvage_panel::_clear_selection);
    connect(_cancel_button, &QPushButton::clicked, this, &salvage_panel::_cancel);
    connect(_confirm, &QPushButton::clicked, this, &salvage_panel::_confirm_pressed);
}

// Data.

void salvage_panel::_sync()
{
    const FrozenSection items = state ? state->game.section("items") : FrozenSection();
    // The two handles are compared first, and the contents only if those differ. An unchanged,
    // non-empty section ends the call early, so state changes elsewhere neither redraw the panel
    // nor disarm a confirmation the player is about to give.
    const bool same = _last_items && items && (_last_items == items || *_last_items == *items);
    if (same && !_last_items->toArray().isEmpty()) {
        return;
    }
    _last_items = items;
    _salvage_list = {};
    QSet<QString> listed;
    for (const QJsonValue& entry : items ? items->toArray() : QJsonArray()) {
        const QJsonObject item = entry.toObject();
        if (!json::text(item, "slot").isEmpty() && !json::boolean(item, "equipped") && !json::boolean(item, "locked")) {
            _salvage_list.append(item);
            listed.insert(json::text(item, "id"));
        }
    }
    // Ids that were salvaged, equipped or locked meanwhile leave the selection here, which keeps
    // _selection a subset of _salvage_list. _confirm_pressed relies on that when it looks up each
    // id.
    _selection.intersect(listed);
    if (!listed.contains(_inspected)) {
        _inspected.clear();
    }
    // The player agreed to the old list, so a changed one has to be confirmed anew.
    _disarm();
    _render();
}

QJsonArray salvage_panel::_visible_items() const
{
    if (_rank == 0) {
        return _salvage_list;
    }
    QJsonArray out;
    for (const QJsonValue& entry : _salvage_list) {
        if (json::integer(entry.toObject(), "rank") == _rank) {
            out.append(entry);
        }
    }
    return out;
}

QJsonObject salvage_panel::_listed(const QString& id) const
{
    for (const QJsonValue& entry : _salvage_list) {
        if (json::text(entry.toObject(), "id") == id) {
            return entry.toObject();
        }
    }
    // An empty object means that the id is not in the list; callers test for it with isEmpty.
    return {};
}

salvage_panel::Totals salvage_panel::_totals() const
{
    Totals totals;
    // Walks the whole list and not just the open tab, because the selection outlives a tab change
    // and all of it will be salvaged.
    for (const QJsonValue& entry : _salvage_list) {
        const QJsonObject item = entry.toObject();
        if (!_selection.contains(json::text(item, "id"))) {
            continue;
        }
        totals.dust = checked_number::add(totals.dust, json::integer(item, "salvage_dust"));
        const QJsonObject yields = item.value("salvage_items").toObject();
        for (auto yield = yields.begin(); yield != yields.end(); ++yield) {
            // Dust was already counted from "salvage_dust" above; adding this entry as well would
            // count it twice.
            if (yield.key() != "dust") {
                // A material met for the first time starts at 0 in the map.
                qint64& total = totals.materials[yield.key()];
                total = checked_number::add(total, checked_number::whole_of(yield.value()));
            }
        }
        totals.valuable += valuable(item) ? 1 : 0;
        // Counts selected pieces the open tab does not show. With tab 2 open and pieces of rank 1,
        // 2, 2 and 4 selected, hidden grows to 2; on tab 0 it stays 0.
        totals.hidden += _rank != 0 && json::integer(item, "rank") != _rank ? 1 : 0;
    }
    return totals;
}

// Drawing.

void salvage_panel::_render()
{
    if (_picker == nullptr) {
        return;
    }
    const bool locked = pending();
    for (int index = 0; index < _tabs.size(); ++index) {
        // A click on the open tab unchecks that button by itself; this loop sets it back to match
        // _rank, without raising toggled.
        const QSignalBlocker quiet(_tabs.at(index));
        _tabs.at(index)->setChecked(index == _rank);
        _tabs.at(index)->setEnabled(!locked);
    }
    _switch->setEnabled(!locked);
    const QJsonArray visible = _visible_items();
    // The picker redraws its check marks even when the list is the same, which also undoes the
    // look a slot gave itself on a click that changed no selection.
    _picker->show_items(visible, _selection);
    _render_texts(_totals());
    _confirm->setText(_confirming ? QStringLiteral("确认分解") : QStringLiteral("分解（%1）").arg(_selection.size()));
    _confirm->setEnabled(!_selection.isEmpty() && !locked);
    _quick->setVisible(!_confirming);
    _clear->setVisible(!_confirming);
    _cancel_button->setVisible(_confirming);
    _quick->setEnabled(!locked);
    _clear->setEnabled(!locked);
    _cancel_button->setEnabled(!locked);
    _quick->setText(visible.size() > MAX_BATCH ? QStringLiteral("选择当前（最多120件）") : QStringLiteral("全选当前"));
}

void salvage_panel::_render_texts(const Totals& totals)
{
    _summary->setText(QStringLiteral("可分解 %1 件 · 每次最多120件 · 已穿戴装备已排除").arg(_salvage_list.size()));
    // Looked up in the full list, so the preview stays when another tab hides the piece.
    const QJsonObject piece = _listed(_inspected);
    const bool inspected = !_inspected.isEmpty() && !piece.isEmpty();
    // 详情 shows the piece last tapped: before one is, it is disabled and says so.
    _detail->setEnabled(inspected);
    _detail->setToolTip(inspected ? QString() : QStringLiteral("先点选一件装备，再查看详情"));
    if (!inspected) {
        _preview->setText(QStringLiteral("点击装备勾选，可查看完整详情"));
    } else {
        // One substitution, so a name holding "%2" stays as it is.
        _preview->setText(QStringLiteral("%1 +%2 · %3\n分解获得灵砂 ×%4")
                              .arg(json::text(piece, "name"), QString::number(json::integer(piece, "upgrade")),
                                   json::to_text(piece.value("quality")),
                                   QString::number(json::integer(piece, "salvage_dust"))));
    }
    _confirmation->setText(_confirmation_text(totals));
}

QString salvage_panel::_confirmation_text(const Totals& totals) const
{
    QString text = QStringLiteral("已选 %1 件  ·  预计获得灵砂 ×%2")
                       .arg(QString::number(_selection.size()), QString::number(totals.dust));
    for (const QString& material : SHOWN_MATERIALS) {
        const qint64 sum = totals.materials.value(material);
        // Materials with no yield are left out, while the dust amount is shown even at 0.
        if (sum > 0) {
            text += QStringLiteral("、%1 ×%2").arg(item_tables::material_name(material), QString::number(sum));
        }
    }
    // Warns about pieces the player cannot see in the open tab but would lose all the same.
    if (totals.hidden > 0) {
        text += QStringLiteral("\n含其他品质筛选中已选的 %1 件。").arg(totals.hidden);
    }
    if (totals.valuable > 0) {
        text += QStringLiteral("\n含 %1 件已强化或玄及以上品质装备。").arg(totals.valuable);
    }
    if (_confirming) {
        text += QStringLiteral("\n确认分解以上装备？分解后无法恢复。");
    }
    return text;
}

// Controls.

void salvage_panel::_select_rank(int rank)
{
    // The range check keeps _rank a valid index into the captions.
    if (pending() || rank < 0 || rank >= TAB_CAPTIONS.size()) {
        return;
    }
    _rank = rank;
    _disarm();
    _render();
}

void salvage_panel::_toggle(const QString& id)
{
    if (pending()) {
        // The slot flipped its own look; the selection did not change.
        _picker->set_selection(_selection);
        return;
    }
    _disarm();
    // Set before the limit is looked at: with a full batch the tap still brings up the piece in
    // the preview, though it is not ticked. A tap that unticks a piece inspects it too.
    _inspected = id;
    if (_selection.contains(id)) {
        _selection.remove(id);
    } else if (_selection.size() < MAX_BATCH) {
        _selection.insert(id);
    }
    _render();
}

void salvage_panel::_quick_select()
{
    if (pending()) {
        return;
    }
    _disarm();
    for (const QJsonValue& entry : _visible_items()) {
        // Quick select adds to what is already ticked, in list order, until the batch is full.
        // With two places left it takes the first two fitting pieces not yet selected; ones
        // already in the set use up no place.
        if (_selection.size() >= MAX_BATCH) {
            break;
        }
        const QJsonObject item = entry.toObject();
        // These two exclusions hold whatever the switch says; the switch only lets upgraded pieces
        // through the test below.
        if (json::boolean(item, "recommended") || json::integer(item, "rank") >= QUICK_SKIPPED_RANK) {
            continue;
        }
        if (json::integer(item, "upgrade") == 0 || _include_upgraded) {
            _selection.insert(json::text(item, "id"));
        }
    }
    _render();
}

void salvage_panel::_clear_selection()
{
    if (pending()) {
        return;
    }
    _selection.clear();
    _disarm();
    _render();
}

void salvage_panel::_cancel()
{
    if (pending()) {
        return;
    }
    _disarm();
    _render();
}

void salvage_panel::_confirm_pressed()
{
    if (_selection.isEmpty() || pending()) {
        return;
    }
    // The first press only arms: the redraw swaps the quick select and clear buttons for cancel
    // and adds the question to the text. The request goes out on the next press, unless something
    // disarms it in between.
    if (!_confirming) {
        _confirming = true;
        _render();
        return;
    }
    QStringList ids(_selection.begin(), _selection.end());
    // A set has no fixed order; sorted, the same selection gives the same request.
    std::sort(ids.begin(), ids.end());
    bool confirm_valuable = false;
    for (const QString& id : std::as_const(ids)) {
        // One valuable piece is enough to raise the flag for the whole batch.
        confirm_valuable = confirm_valuable || valuable(_listed(id));
    }
    // Set before the signal goes out. A handler that answers at once, inside the emit, runs
    // _completed and clears the lock; set afterwards, the deadline would lock the panel again
    // until it ran out.
    _pending_until = MonotonicClock::instance().now_ms() + PENDING_MS;
    _render();
    if (state) {
        Q_EMIT state->game_requested(QJsonObject{{"kind", "salvage_batch"},
                                                 {"ids", QJsonArray::fromStringList(ids)},
                                                 {"confirm_valuable", confirm_valuable}});
    }
}

void salvage_panel::_on_frame()
{
    // Unlocks the controls when no answer came within PENDING_MS. Selection and armed state are
    // left alone here, so the player can press confirm again to resend.
    if (pending() && MonotonicClock::instance().now_ms() >= _pending_until) {
        _pending_until = 0.0;
        _render();
    }
}

void salvage_panel::_completed()
{
    // The selection is not cleared here: pieces that are gone leave it in _sync, and pieces that
    // were not salvaged stay ticked.
    _pending_until = 0.0;
    _disarm();
    _render();
}

// The detail sub-dialog.

void salvage_panel::_show_detail()
{
    // Allows one detail dialog at a time; a second would overwrite the pointers through which the
    // first is closed.
    if (_inspected.isEmpty() || !_detail_dialog.isNull()) {
        return;
    }
    const QJsonObject piece = _listed(_inspected);
    if (piece.isEmpty()) {
        return;
    }
    const item_sub_dialog::Parts parts = item_sub_dialog::make(this);
    _detail_layer = parts.layer;
    _detail_dialog = parts.dialog;
    // Closing from inside the dialog comes back to _close_detail, the same way out that the
    // destructor and dialog_dismissed use.
    connect(parts.dialog, &GameNoticeDialog::closed, this, &salvage_panel::_close_detail);
    auto* card = new item_detail_view;
    // The card gets its data before open_content puts it on show.
    card->state = state;
    card->catalog = catalog;
    card->item = piece;
    card->read_only = true;
    item_sub_dialog::reveal(parts.layer);
    parts.dialog->open_content(QStringLiteral("装备详情"), card, QString(), true);
}

void salvage_panel::_close_detail()
{
    // Local copies keep both pointers for release while the members are already empty. The nested
    // call then finds nothing to free and ends, so release runs once for each dialog; with none
    // open, the whole call does nothing.
    QPointer<QWidget> layer = _detail_layer;
    QPointer<GameNoticeDialog> dialog = _detail_dialog;
    // Forgotten first: closing the dialog raises its closed event, which comes back here.
    _detail_layer.clear();
    _detail_dialog.clear();
    if (!layer.isNull() || !dialog.isNull()) {
        item_sub_dialog::release(layer, dialog);
    }
}
