#include "features/collection/collection_panel.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/collection/collection_achievement_row.h"
#include "features/collection/collection_rules.h"
#include "features/collection/collection_style.h"
#include "ui/elided_label.h"
#include "ui/widget_font.h"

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

const QString collection_panel::CLAIM_ALL_TOOLTIP =
    QStringLiteral("领取所有分类中已达成、未领取的成就奖励，包含对应称号。");

namespace {

constexpr int BODY_SPACING = 16;
constexpr int PREVIEW_SPACING = 8;
constexpr int PREVIEW_MIN_WIDTH = 280;
constexpr int LIST_MIN_HEIGHT = 100;
const QString ALL_TITLES = QStringLiteral("全部称号");
const QString OWNED_TITLES = QStringLiteral("已获得");

}  // namespace

collection_panel::collection_panel(QWidget* parent, FrameClock* clock)
    : QWidget(parent), category(collection_rules::ALL), _clock(clock ? *clock : FrameClock::instance())
{
    setObjectName("CollectionPanel");
}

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

QWidget* collection_panel::make(const std::shared_ptr<GamePlayerState>& player, bool titles)
{
    auto* panel = new collection_panel;
    panel->setup(player, titles);
    return panel;
}

bool collection_panel::_wide() const
{
    const QWidget* top = window();
    return top != nullptr && top->width() > top->height();
}

std::optional<int> collection_panel::dialog_preferred_width() const
{
    return titles_mode && _wide() ? WIDE_WIDTH : NARROW_WIDTH;
}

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
        connect(tab, &QPushButton::clicked, this, [this, caption] { _select_tab(caption); });
        _tabs.append(tab);
    }
    column->addWidget(row);
}

void collection_panel::_build_body(QVBoxLayout* column)
{
    auto* body = new QWidget(this);
    body->setObjectName("CollectionBody");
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
    _list_column->addStretch(1);
    _scroll->setWidget(_list);
    layout->addWidget(_scroll, 1);
    _preview = new QWidget(body);
    _preview->setObjectName("CollectionPreview");
    auto* preview_column = new QVBoxLayout(_preview);
    preview_column->setContentsMargins(0, 0, 0, 0);
    preview_column->setSpacing(PREVIEW_SPACING);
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
        selected.clear();
    } else {
        category = caption;
    }
    if (_scroll != nullptr) {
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
    _pending_rows.clear();
    _row_order.clear();
    const int scroll = _scroll->verticalScrollBar()->value();
    if (titles_mode) {
        while (_list_column->count() > 1) {  // the closing stretch stays
            QLayoutItem* item = _list_column->takeAt(0);
            delete item->widget();
            delete item;
        }
        _empty_label = nullptr;
    } else {
        for (collection_achievement_row* row : std::as_const(_achievement_rows)) {
            row->hide();
        }
    }
    delete _empty_label;
    _empty_label = nullptr;
    QLayout* preview = _preview->layout();
    while (QLayoutItem* item = preview->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QPushButton* tab : std::as_const(_tabs)) {
        const QString pressed = titles_mode ? (owned_only ? OWNED_TITLES : ALL_TITLES) : category;
        const QSignalBlocker blocker(tab);
        tab->setChecked(tab->text() == pressed);
    }
    if (_snapshot.isEmpty()) {
        _summary->setText(QStringLiteral("正在读取修行记录…"));
        return;
    }
    titles_mode ? _draw_titles() : _draw_achievements();
    if (_row_order.isEmpty()) {
        _show_empty_line();
    }
    const QPointer<QScrollArea> area = _scroll;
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
    for (int index = 0; index < _list_column->count(); ++index) {
        const auto* row = qobject_cast<collection_achievement_row*>(_list_column->itemAt(index)->widget());
        if (row != nullptr && !row->isHidden()) {
            ids.append(row->id());
        }
    }
    return ids;
}

// --- achievements face -------------------------------------------------------------------

void collection_panel::_draw_achievements()
{
    _summary->setText(collection_rules::achievements_summary(_snapshot));
    const QJsonArray entries = collection_rules::ordered(json::array(_snapshot, "entries"));
    QSet<QString> present;
    for (const QJsonValue& value : entries) {
        present.insert(json::to_text(value.toObject().value("id")));
    }
    for (auto row = _achievement_rows.begin(); row != _achievement_rows.end();) {
        if (present.contains(row.key())) {
            ++row;
        } else {
            delete row.value();
            row = _achievement_rows.erase(row);
        }
    }
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        if (!collection_rules::shown(entry, category, claimable_only)) {
            continue;
        }
        const QString id = json::to_text(entry.value("id"));
        if (_row_order.contains(id)) {
            continue;  // a repeated id keeps its first entry
        }
        _row_order.append(id);
        if (_achievement_rows.contains(id)) {
            _update_row(entry);
        } else {
            _pending_rows.append(entry);
        }
    }
    _build_batch();
    _put_rows_in_order();
}

void collection_panel::_update_row(const QJsonObject& entry)
{
    const QString id = json::to_text(entry.value("id"));
    collection_achievement_row* row = _achievement_rows.value(id);
    if (row == nullptr) {
        row = new collection_achievement_row(_list);
        connect(row, &collection_achievement_row::claim_requested, this,
                [this](const QString& claimed) { _send("achievement_claim", claimed); });
        _achievement_rows.insert(id, row);
    }
    _list_column->removeWidget(row);
    _list_column->insertWidget(_list_column->count() - 1, row);
    row->show();
    row->apply(entry, locked());
}

void collection_panel::_build_batch()
{
    if (_pending_rows.isEmpty()) {
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    int built = 0;
    // At least one row a batch, so a slow device still completes the list.
    while (!_pending_rows.isEmpty()) {
        _update_row(_pending_rows.takeFirst());
        ++built;
        if (built >= BUILD_BATCH_LIMIT || elapsed.nsecsElapsed() / 1000 >= BUILD_BUDGET_US) {
            break;
        }
    }
    _put_rows_in_order();
}

void collection_panel::_put_rows_in_order()
{
    int position = 0;
    for (const QString& id : std::as_const(_row_order)) {
        collection_achievement_row* row = _achievement_rows.value(id);
        if (row != nullptr && !row->isHidden()) {
            _list_column->removeWidget(row);
            _list_column->insertWidget(position++, row);
        }
    }
}

// --- titles face -------------------------------------------------------------------------

void collection_panel::_draw_titles()
{
    const QJsonArray titles = json::array(_snapshot, "titles");
    int owned = 0;
    QString worn = QStringLiteral("未佩戴");
    QJsonObject chosen;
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
    _summary->setText(
        QStringLiteral("收集 %1 / %2  ·  当前：%3").arg(QString::number(owned), QString::number(titles.size()), worn));
    for (const QJsonValue& value : titles) {
        const QJsonObject title = value.toObject();
        if (owned_only && !json::boolean(title, "owned")) {
            continue;
        }
        if (chosen.isEmpty()) {
            chosen = title;
            selected = json::to_text(title.value("id"));
        }
        _add_title_button(title);
    }
    if (!chosen.isEmpty()) {
        _draw_preview(chosen);
    }
}

void collection_panel::_add_title_button(const QJsonObject& title)
{
    const QString id = json::to_text(title.value("id"));
    QPushButton* button = collection_style::button(QString(), _list);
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
    _row_order.append(id);
    _list_column->insertWidget(_list_column->count() - 1, button);
    connect(button, &QPushButton::clicked, this, [this, id] {
        selected = id;
        _redraw();
    });
}

void collection_panel::_draw_preview(const QJsonObject& title)
{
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
    add_line("TitleSource", 17, collection_rules::source_line(title));
    const QString id = json::to_text(title.value("id"));
    const QString achievement = json::text(title, "achievement_id");
    const bool owned = json::boolean(title, "owned");
    const bool worn = json::boolean(title, "equipped");
    const bool can_claim =
        !owned && !achievement.isEmpty() && json::array(_snapshot, "claimable_ids").contains(QJsonValue(achievement));
    QString caption = QStringLiteral("尚未获得");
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
    _pending_until = MonotonicClock::instance().now_ms() + LOCK_MS;
    _redraw();
    Q_EMIT state->game_requested({{"kind", kind}, {"id", id}});
}

void collection_panel::_release()
{
    if (locked()) {
        _pending_until = 0.0;
        _redraw();
    }
}

void collection_panel::_on_frame()
{
    _build_batch();
    if (locked() && MonotonicClock::instance().now_ms() >= _pending_until) {
        _release();
    }
}
