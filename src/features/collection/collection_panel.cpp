/*
 * Shows either the achievements or the titles of the player's game state, with tabs, a list and a
 * claim-all button. While the panel is visible, a state change runs _sync, which compares the
 * section with _snapshot and calls _redraw when it differs; _redraw hands over to the drawing
 * method of the chosen face. A click that needs the game goes through _send, which locks the
 * sending controls until game_completed arrives or the deadline checked in _on_frame passes. setup
 * has to run before the first show, because _build chooses the widgets by titles_mode.
 */
#include "features/collection/collection_panel.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/collection/collection_achievement_row.h"
#include "features/collection/collection_rules.h"
#include "features/collection/collection_style.h"
#include "ui/kit/deferred_rebuild.h"
#include "ui/kit/lazy_row_list.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <utility>

const QString collection_panel::CLAIM_ALL_TOOLTIP =
    QStringLiteral("领取所有分类中已达成、未领取的成就奖励，包含对应称号。");

namespace {

constexpr int BODY_SPACING = 16;
constexpr int PREVIEW_SPACING = 8;
constexpr int PREVIEW_MIN_WIDTH = 280;
constexpr int LIST_MIN_HEIGHT = 100;
// The captions double as keys: _select_tab compares against OWNED_TITLES and _redraw finds the
// pressed tab by its text.
const QString ALL_TITLES = QStringLiteral("全部称号");
const QString OWNED_TITLES = QStringLiteral("已获得");

}  // namespace

// Without a clock the shared instance is used. A clock passed in is kept by reference, so it has
// to outlive the panel. No child widgets are built here; that waits for showEvent.
collection_panel::collection_panel(QWidget* parent, FrameClock* clock)
    : QWidget(parent),
      category(collection_rules::ALL),
      _clock(clock ? *clock : FrameClock::instance()),
      _redraw_later(new deferred_rebuild(this, [this] { _redraw(); }))
{
    setObjectName("CollectionPanel");
}

// Cuts the connections while the members still exist; the QObject base would do so only after they
// are destroyed, and the shared state may live on.
collection_panel::~collection_panel()
{
    _disconnect();
}

void collection_panel::setup(std::shared_ptr<GamePlayerState> player, bool show_titles)
{
    state = std::move(player);
    titles_mode = show_titles;
    setObjectName(show_titles ? "TitlesCollection" : "AchievementsCollection");
}

// The panel comes back without a parent, so the caller has to place it or delete it.
QWidget* collection_panel::make(const std::shared_ptr<GamePlayerState>& player, bool titles)
{
    auto* panel = new collection_panel;
    panel->setup(player, titles);
    return panel;
}

// A square window counts as narrow. The answer means something only once the panel sits in its
// final window, since window() is the panel itself before that.
bool collection_panel::_wide() const
{
    const QWidget* top = window();
    return top != nullptr && top->width() > top->height();
}

std::optional<int> collection_panel::dialog_preferred_width() const
{
    return titles_mode && _wide() ? WIDE_WIDTH : NARROW_WIDTH;
}

// Portrait and square windows leave the height open. In landscape 64 pixels stay free: a window
// 720 high allows 656, or WIDE_HEIGHT if that is smaller.
std::optional<int> collection_panel::dialog_preferred_height(QSize window_size) const
{
    if (window_size.width() <= window_size.height()) {
        return std::nullopt;
    }
    return std::min(WIDE_HEIGHT, window_size.height() - 64);
}

void collection_panel::set_dialog_body_height(int height)
{
    setMinimumHeight(height);
}

// Building waits for the first show because _build_body asks _wide() about the real window. The
// test for an empty list prevents double connections when another show event comes without a hide
// between, and the _sync after connecting picks up changes missed while hidden.
void collection_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!_built) {
        _built = true;
        _build();
    }
    if (_connections.isEmpty()) {
        _connect();
        _sync();
    }
}

// State changes and frames no longer reach a hidden panel. A lock still running then ends on a
// frame after the next show, once its deadline has passed.
void collection_panel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    _disconnect();
}

void collection_panel::_connect()
{
    _connections << connect(&_clock, &FrameClock::frame, this, &collection_panel::_on_frame);
    if (state) {
        _connections << connect(state.get(), &GamePlayerState::game_changed, this, &collection_panel::_sync)
                     << connect(state.get(), &GamePlayerState::game_completed, this, &collection_panel::_release);
    }
}

// Clearing the list matters as much as cutting the links, since showEvent takes an empty list as
// the sign to connect again.
void collection_panel::_disconnect()
{
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _connections.clear();
}

// --- building ----------------------------------------------------------------------------

void collection_panel::_build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(collection_style::SPACING);
    _summary = collection_style::label(23, this, false);
    _summary->setObjectName("CollectionSummary");
    column->addWidget(_summary);
    _build_tabs(column);
    if (!titles_mode) {
        _switch = new QCheckBox(QStringLiteral("只看可领取"), this);
        _switch->setObjectName("ClaimableOnly");
        _switch->setFocusPolicy(Qt::NoFocus);
        _switch->setStyleSheet(QStringLiteral("QCheckBox { color: #eadfc6; }"));
        set_pixel_size(_switch, 18);
        column->addWidget(_switch);
        connect(_switch, &QCheckBox::toggled, this, &collection_panel::_set_claimable_only);
    }
    _build_body(column);
    column->addWidget(collection_style::separator(this));
    _claim_all = collection_style::button(QString(), this);
    _claim_all->setObjectName("ClaimAllButton");
    _claim_all->setToolTip(CLAIM_ALL_TOOLTIP);
    column->addWidget(_claim_all);
    connect(_claim_all, &QPushButton::clicked, this, [this] { _send("achievement_claim_all", QString()); });
}

void collection_panel::_build_tabs(QVBoxLayout* column)
{
    auto* row = new QWidget(this);
    row->setObjectName("CollectionTabs");
    auto* tabs = new QHBoxLayout(row);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(8);
    const QStringList captions = titles_mode ? QStringList{ALL_TITLES, OWNED_TITLES} : collection_rules::CATEGORIES;
    for (const QString& caption : captions) {
        QPushButton* tab = collection_style::button(caption, row);
        tab->setCheckable(true);
        tabs->addWidget(tab);
        // Connected to clicked and not to toggled, so the setChecked calls in _redraw can't select
        // a tab. Pressing the tab that is already down lets Qt uncheck it, and _redraw checks it
        // again.
        connect(tab, &QPushButton::clicked, this, [this, caption] { _select_tab(caption); });
        _tabs.append(tab);
    }
    column->addWidget(row);
}

void collection_panel::_build_body(QVBoxLayout* column)
{
    auto* body = new QWidget(this);
    body->setObjectName("CollectionBody");
    // Read once, at the first show, so a later turn of the window leaves the arrangement as built.
    const bool side_by_side = titles_mode && _wide();
    auto* layout = new QBoxLayout(side_by_side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BODY_SPACING);
    _scroll = new QScrollArea(body);
    _scroll->setObjectName("CollectionList");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setMinimumHeight(LIST_MIN_HEIGHT);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _list = new QWidget;
    _list_column = new QVBoxLayout(_list);
    _list_column->setContentsMargins(0, 0, 0, 0);
    _list_column->setSpacing(collection_style::SPACING);
    // Rows are made as they scroll into view; achievement rows a few at a time.
    _rows = new lazy_row_list(_list);
    _rows->setObjectName("CollectionRows");
    _rows->set_spacing(collection_style::SPACING);
    if (!titles_mode) {
        // Rows still waiting because of the limit are counted by pending() and made by fill() in
        // _on_frame.
        _rows->set_build_limit(BUILD_BATCH_LIMIT, BUILD_BUDGET_US);
    }
    _list_column->addWidget(_rows);
    _list_column->addStretch(1);
    _scroll->setWidget(_list);
    layout->addWidget(_scroll, 1);
    _preview = new QWidget(body);
    _preview->setObjectName("CollectionPreview");
    auto* preview_column = new QVBoxLayout(_preview);
    preview_column->setContentsMargins(0, 0, 0, 0);
    preview_column->setSpacing(PREVIEW_SPACING);
    // The widget exists on the achievements face too, only hidden, so _redraw can clear its layout
    // without asking for the mode.
    _preview->setVisible(titles_mode);
    if (side_by_side) {
        // Beside the list the preview scrolls on its own, so a short landscape dialog keeps
        // the claim-all button in view.
        auto* holder = new QScrollArea(body);
        holder->setObjectName("PreviewScroll");
        holder->setWidgetResizable(true);
        holder->setFrameShape(QFrame::NoFrame);
        holder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        holder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        holder->setStyleSheet(_scroll->styleSheet());
        holder->setMinimumWidth(PREVIEW_MIN_WIDTH);
        holder->setWidget(_preview);
        layout->addWidget(holder, 1);
    } else {
        layout->addWidget(_preview);
    }
    column->addWidget(body, 1);
}

// --- data --------------------------------------------------------------------------------

void collection_panel::_sync()
{
    QJsonObject section = state ? state->game.object("achievements") : QJsonObject();
    if (titles_mode) {
        section = collection_rules::titles_copy(section);
    }
    // An empty section is never taken as unchanged; otherwise a first show without data would skip
    // _redraw and leave out the loading line.
    if (section == _snapshot && !_snapshot.isEmpty()) {
        return;
    }
    _snapshot = section;
    _redraw();
}

void collection_panel::_select_tab(const QString& caption)
{
    if (titles_mode) {
        owned_only = caption == OWNED_TITLES;
        // With no selection, _draw_titles picks the first title the new tab lists.
        selected.clear();
    } else {
        category = caption;
    }
    if (_scroll != nullptr) {
        // Must come before _redraw, which reads the scroll value and restores it afterwards.
        _scroll->verticalScrollBar()->setValue(0);
    }
    _redraw();
}

void collection_panel::_set_claimable_only(bool on)
{
    claimable_only = on;
    _redraw();
}

// --- drawing -----------------------------------------------------------------------------

void collection_panel::_redraw()
{
    if (!_built) {
        return;
    }
    const qint64 claimable = json::integer(_snapshot, "claimable");
    _claim_all->setText(collection_rules::claim_all_caption(claimable));
    _claim_all->setEnabled(claimable > 0 && !locked());
    _row_order.clear();
    const int scroll = _scroll->verticalScrollBar()->value();
    deferred_rebuild::release(std::exchange(_empty_label, nullptr));
    QLayout* preview = _preview->layout();
    // takeAt gives the layout item to the caller, so the item is deleted here while its widget
    // goes to release. The stretch at the preview's end has no widget, so release is handed null
    // for it.
    while (QLayoutItem* item = preview->takeAt(0)) {
        deferred_rebuild::release(item->widget());
        delete item;
    }
    for (QPushButton* tab : std::as_const(_tabs)) {
        const QString pressed = titles_mode ? (owned_only ? OWNED_TITLES : ALL_TITLES) : category;
        const QSignalBlocker blocker(tab);
        tab->setChecked(tab->text() == pressed);
    }
    // An empty snapshot means the data is still to come. It is kept apart from a loaded section
    // with no matching rows, which gets _show_empty_line.
    if (_snapshot.isEmpty()) {
        _summary->setText(QStringLiteral("正在读取修行记录…"));
        _rows->set_rows(0, {});
        return;
    }
    titles_mode ? _draw_titles() : _draw_achievements();
    if (_row_order.isEmpty()) {
        _show_empty_line();
    }
    const QPointer<QScrollArea> area = _scroll;
    // New rows get their heights only when the layout runs, so the old scroll value is put back on
    // a later pass of the event loop. The QPointer covers a scroll area that is gone by then.
    QTimer::singleShot(0, this, [area, scroll] {
        if (area) {
            area->verticalScrollBar()->setValue(scroll);
        }
    });
}

void collection_panel::_show_empty_line()
{
    _empty_label = collection_style::label(19, _list);
    _empty_label->setObjectName("CollectionEmpty");
    _empty_label->setAlignment(Qt::AlignCenter);
    _empty_label->setText(titles_mode ? QStringLiteral("暂无符合条件的称号")
                                      : QStringLiteral("暂无可领取的成就，继续历练吧。"));
    _list_column->insertWidget(0, _empty_label);
}

QStringList collection_panel::shown_rows() const
{
    QStringList ids;
    for (QWidget* made : _rows->rows()) {
        const auto* row = qobject_cast<collection_achievement_row*>(made);
        if (row != nullptr && !row->isHidden()) {
            ids.append(row->id());
        }
    }
    return ids;
}

int collection_panel::queued_rows() const
{
    return _rows != nullptr ? _rows->pending() : 0;
}

// --- achievements face -------------------------------------------------------------------

void collection_panel::_draw_achievements()
{
    _summary->setText(collection_rules::achievements_summary(_snapshot));
    const QJsonArray entries = collection_rules::ordered(json::array(_snapshot, "entries"));
    QList<QJsonObject> shown;
    QSet<QString> listed;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        if (!collection_rules::shown(entry, category, claimable_only)) {
            continue;
        }
        const QString id = json::to_text(entry.value("id"));
        if (listed.contains(id)) {
            continue;  // a repeated id keeps its first entry
        }
        listed.insert(id);
        _row_order.append(id);
        shown.append(entry);
    }
    // A row made before for the same id is kept and only given its entry again.
    const QStringList ids = _row_order;
    // The callbacks run later too, as rows come into view, so they hold copies of the lists;
    // _row_order itself is cleared by the next redraw. ids and shown were filled together, so one
    // index serves both. locked() is asked when a row is made, so a row that appears during a lock
    // starts with its button disabled.
    _rows->set_keyed_rows(
        int(shown.size()),
        [this, shown](int index, QWidget* parent) {
            auto* row = new collection_achievement_row(parent);
            connect(row, &collection_achievement_row::claim_requested, this,
                    [this](const QString& claimed) { _send("achievement_claim", claimed); });
            row->apply(shown.at(index), locked());
            return row;
        },
        [ids](int index) { return ids.at(index); },
        [this, shown](QWidget* row, int index) {
            static_cast<collection_achievement_row*>(row)->apply(shown.at(index), locked());
        });
}

// --- titles face -------------------------------------------------------------------------

void collection_panel::_draw_titles()
{
    const QJsonArray titles = json::array(_snapshot, "titles");
    int owned = 0;
    QString worn = QStringLiteral("未佩戴");
    QJsonObject chosen;
    // The first pass covers all titles, whatever the tab, for the count, the worn name and the
    // selected title. The second lists what the tab shows.
    for (const QJsonValue& value : titles) {
        const QJsonObject title = value.toObject();
        owned += json::boolean(title, "owned") ? 1 : 0;
        if (json::boolean(title, "equipped")) {
            worn = json::text(title, "name");
        }
        if (!selected.isEmpty() && json::to_text(title.value("id")) == selected) {
            chosen = title;
        }
    }
    // One arg call with three strings fills the placeholders together, so a % sequence inside a
    // title's name isn't replaced.
    _summary->setText(
        QStringLiteral("收集 %1 / %2  ·  当前：%3").arg(QString::number(owned), QString::number(titles.size()), worn));
    QList<QJsonObject> listed;
    for (const QJsonValue& value : titles) {
        const QJsonObject title = value.toObject();
        if (owned_only && !json::boolean(title, "owned")) {
            continue;
        }
        // Nothing is selected or the selected id is gone, so the first listed title takes its
        // place. On the owned tab with A unowned and B owned, that is B. _title_button compares
        // ids with selected, so it has to be set before the rows are made.
        if (chosen.isEmpty()) {
            chosen = title;
            selected = json::to_text(title.value("id"));
        }
        _row_order.append(json::to_text(title.value("id")));
        listed.append(title);
    }
    _rows->set_rows(int(listed.size()),
                    [this, listed](int index, QWidget* parent) { return _title_button(listed.at(index), parent); });
    if (!chosen.isEmpty()) {
        _draw_preview(chosen);
    }
}

QPushButton* collection_panel::_title_button(const QJsonObject& title, QWidget* parent)
{
    const QString id = json::to_text(title.value("id"));
    QPushButton* button = collection_style::button(QString(), parent);
    button->setObjectName("TitleButton");
    button->setCheckable(true);
    button->setChecked(id == selected);
    // The caption is a label inside the button, so a long one ends in an ellipsis at the
    // button's width instead of widening the list.
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(12, 0, 12, 0);
    auto* caption = new elided_label(button);
    caption->setObjectName("TitleCaption");
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                               .arg(collection_rules::quality_color(json::text(title, "quality")).name()));
    set_pixel_size(caption, collection_style::BUTTON_FONT);
    caption->set_full_text(collection_rules::title_caption(title));
    inside->addWidget(caption);
    // The list and the preview are drawn again around this button once its press is over.
    connect(button, &QPushButton::clicked, this, [this, id] {
        selected = id;
        _redraw_later->request();
    });
    return button;
}

void collection_panel::_draw_preview(const QJsonObject& title)
{
    // The cast rests on _build_body having given _preview a QVBoxLayout. _redraw has emptied that
    // layout before this method is called.
    auto* column = static_cast<QVBoxLayout*>(_preview->layout());
    const QColor tint = collection_rules::quality_color(json::text(title, "quality"));
    column->addWidget(collection_style::separator(_preview));
    QLabel* heading = collection_style::label(28, _preview);
    heading->setObjectName("TitleHeading");
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tint.name()));
    heading->setText(QStringLiteral("「%1」").arg(json::text(title, "name")));
    column->addWidget(heading);
    QLabel* owner = collection_style::label(20, _preview);
    owner->setAlignment(Qt::AlignCenter);
    owner->setText(state ? state->character_name : QString());
    column->addWidget(owner);
    const auto add_line = [&](const QString& name, int size, const QString& text) {
        QLabel* line = collection_style::label(size, _preview);
        line->setObjectName(name);
        line->setText(text);
        column->addWidget(line);
    };
    add_line("TitleDescription", 18, json::text(title, "description"));
    add_line("TitleBonus", 18, collection_rules::bonus_line(json::array(title, "modifiers")));
    add_line("TitleSource", 17, collection_rules::source_line(title, json::object(_snapshot, "achievement_names")));
    const QString id = json::to_text(title.value("id"));
    const QString achievement = json::text(title, "achievement_id");
    const bool owned = json::boolean(title, "owned");
    const bool worn = json::boolean(title, "equipped");
    // A title is claimed through its achievement, so the test needs an achievement id that is
    // listed in claimable_ids.
    const bool can_claim =
        !owned && !achievement.isEmpty() && json::array(_snapshot, "claimable_ids").contains(QJsonValue(achievement));
    QString caption = QStringLiteral("尚未获得");
    // A claim outranks the rest; an owned title offers 卸下称号 when worn and 佩戴称号 otherwise. A title
    // neither owned, worn nor claimable keeps 尚未获得 and a disabled button.
    if (can_claim) {
        caption = QStringLiteral("领取称号");
    } else if (worn) {
        caption = QStringLiteral("卸下称号");
    } else if (owned) {
        caption = QStringLiteral("佩戴称号");
    }
    QPushButton* action = collection_style::button(caption, _preview);
    action->setObjectName("TitleAction");
    action->setEnabled((owned || can_claim) && !locked());
    column->addWidget(action);
    _title_action = action;
    column->addStretch(1);
    connect(action, &QPushButton::clicked, this, [this, can_claim, worn, id, achievement] {
        if (can_claim) {
            _send("achievement_claim", achievement);
        } else {
            _send(worn ? "title_unequip" : "title_equip", id);
        }
    });
}

// --- sending and the lock ----------------------------------------------------------------

void collection_panel::_send(const QString& kind, const QString& id)
{
    if (locked() || !state) {
        return;
    }
    // The lock is set and shown before the signal goes out. If the answer comes during the emit,
    // _release finds the lock and lifts it; locking afterwards would leave the controls disabled
    // until the deadline.
    _pending_until = MonotonicClock::instance().now_ms() + LOCK_MS;
    _show_lock();
    Q_EMIT state->game_requested({{"kind", kind}, {"id", id}});
}

// The sending controls stand among the rows and in the preview, one of them under the press:
// the lock is shown on them as they are, without drawing anything again.
void collection_panel::_show_lock()
{
    _claim_all->setEnabled(false);
    for (QWidget* made : _rows->rows()) {
        if (auto* row = qobject_cast<collection_achievement_row*>(made)) {
            // Handing the row its own entry back takes the unchanged path in apply, so only its
            // button is refreshed.
            row->apply(row->entry(), true);
        }
    }
    if (_title_action) {
        _title_action->setEnabled(false);
    }
}

// Runs for game_completed and for a passed deadline, and does nothing without a lock. The lock
// changes only the controls and not _snapshot, so _redraw can restore them from it.
void collection_panel::_release()
{
    if (locked()) {
        _pending_until = 0.0;
        _redraw();
    }
}

// The deadline frees the controls when no game_completed reaches the panel, for instance because
// it was hidden at that moment. A send at 10000 ms is released on the first frame at or after
// 10000 + LOCK_MS.
void collection_panel::_on_frame()
{
    if (_rows->pending() > 0) {
        _rows->fill();
    }
    if (locked() && MonotonicClock::instance().now_ms() >= _pending_until) {
        _release();
    }
}
