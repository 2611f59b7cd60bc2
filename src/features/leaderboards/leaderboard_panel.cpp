/*
 * Shows server rankings by group, category and page. The first showing builds the widgets and asks
 * for the first page; from then on tabs, footer buttons and a timed refresh all go through
 * _request, which emits a signal on the player state. The answer comes back through
 * leaderboard_received into _receive, which replaces _board and redraws what changed. _on_frame
 * ends waits that last too long. _busy marks a request under way, and a non-empty _connections
 * list means that the panel is listening to the clock and the state.
 */
#include "features/leaderboards/leaderboard_panel.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/leaderboards/leaderboard_row.h"
#include "features/leaderboards/leaderboard_texts.h"
#include "ui/kit/deferred_rebuild.h"
#include "ui/kit/lazy_row_list.h"
#include "ui/kit/plain_button_style.h"
#include "ui/text/elided_label.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>

const QString leaderboard_panel::DEFAULT_CATEGORY = QStringLiteral("power");

namespace {

// Among equally specific style rules the later one wins, so the checked colours must follow the
// face, and the disabled rule comes last.
const QString BUTTON_STYLE =
    plain_button_style::face(10) +
    QStringLiteral("QPushButton:checked { background-color: #6a5234; border-color: #e0b86a; color: #ffe6a8; }") +
    plain_button_style::disabled();
const QString LOADING = QStringLiteral("正在同步本服排名…");
const QString OWN_LOADING = QStringLiteral("我的排名 · 加载中");
const QString FAILED = QStringLiteral("加载失败，请点击刷新重试");

}  // namespace

// The first group is taken without a check, so the group list must not be empty. A clock passed in
// must outlive the panel, which connects to it again on later showings.
leaderboard_panel::leaderboard_panel(QWidget* parent, FrameClock* clock)
    : QWidget(parent),
      group(leaderboard_texts::groups().first().caption),
      _clock(clock ? *clock : FrameClock::instance())
{
    setObjectName("LeaderboardPanel");
}

leaderboard_panel::~leaderboard_panel()
{
    _disconnect();
}

void leaderboard_panel::set_state(std::shared_ptr<GamePlayerState> player)
{
    if (player == _state) {
        return;
    }
    // This is noted before _disconnect empties the list, so that a panel that wasn't listening
    // stays that way with the new player.
    const bool listening = !_connections.isEmpty();
    _disconnect();
    _state = std::move(player);
    if (listening) {
        _connect();
    }
    // The answer to a pending request would come from the old state, which is no longer connected,
    // so the wait ends here.
    if (_busy) {
        _give_up(FAILED);
    }
}

// This and the next three getters return an empty text until the first showing, because the labels
// are made in _build.
QString leaderboard_panel::page_caption() const
{
    return _page_caption ? _page_caption->text() : QString();
}
QString leaderboard_panel::rule_text() const
{
    return _rule ? _rule->text() : QString();
}
QString leaderboard_panel::status_text() const
{
    // The cast holds because _label was called with wrap false for this line, which makes an
    // elided_label.
    return _status ? static_cast<elided_label*>(_status)->full_text() : QString();
}
QString leaderboard_panel::own_text() const
{
    return _own ? _own->text() : QString();
}

void leaderboard_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (_connections.isEmpty()) {
        _connect();
    }
    // Building waits for the first showing because _build reads the size of the window. Later
    // showings only reconnect; a refresh that fell due in the meantime goes out on the next frame.
    if (!_built) {
        _built = true;
        _build();
        _next_refresh_ms = MonotonicClock::instance().now_ms() + REFRESH_MS;
        _draw_tabs();
        _request(0);
    }
}

void leaderboard_panel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden page keeps its place: the answer of a request under way is still taken.
    if (!_busy) {
        _disconnect();
    }
}

// Callers make sure that the list is empty first; a second call would connect everything twice and
// handle each reply twice. Without a state only the clock is connected, and set_state adds the
// rest later.
void leaderboard_panel::_connect()
{
    _connections << connect(&_clock, &FrameClock::frame, this, &leaderboard_panel::_on_frame);
    if (_state) {
        _connections << connect(_state.get(), &GamePlayerState::leaderboard_received, this,
                                &leaderboard_panel::_receive);
    }
}

void leaderboard_panel::_disconnect()
{
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    // Clearing matters as much as disconnecting: showEvent and _request connect again only when
    // the list is empty.
    _connections.clear();
}

// --- building ----------------------------------------------------------------------------

QPushButton* leaderboard_panel::_button(const QString& caption, QWidget* parent, bool group_button) const
{
    auto* button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(BUTTON_STYLE);
    const int height = group_button ? (_compact ? 48 : 64) : (_compact ? 38 : 48);
    button->setFixedHeight(height);
    QFont font = button->font();
    font.setPixelSize(_compact ? 18 : 20);
    button->setFont(font);
    return button;
}

QLabel* leaderboard_panel::_label(int size, QWidget* parent, bool wrap) const
{
    // The wrap flag also decides the type. Labels made with wrap false may be cast to
    // elided_label, as the status line and page caption are; the wrapping ones may not.
    QLabel* label = wrap ? new QLabel(parent) : new elided_label(parent);
    // Rules and messages come from replies, so any markup in them is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setStyleSheet(QStringLiteral("color: #eadfc6; background: transparent;"));
    QFont font = label->font();
    font.setPixelSize(size - (_compact ? 2 : 0));
    label->setFont(font);
    return label;
}

void leaderboard_panel::_build()
{
    const QWidget* top = window();
    // A window wider than high, such as 1280 by 720, gets the compact sizes. This is decided once;
    // turning the window later does not lay the panel out again.
    _compact = top != nullptr && top->width() > top->height();
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(_compact ? 10 : 14);
    _build_sidebar(body);
    _build_content(body);
}

void leaderboard_panel::_build_sidebar(QBoxLayout* body)
{
    auto* sidebar = new QWidget(this);
    sidebar->setObjectName("Categories");
    sidebar->setFixedWidth(_compact ? 96 : 116);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(_compact ? 6 : 10);
    for (const leaderboard_texts::Group& entry : leaderboard_texts::groups()) {
        QPushButton* button = _button(entry.caption, sidebar, true);
        button->setCheckable(true);
        column->addWidget(button);
        const QString caption = entry.caption;
        connect(button, &QPushButton::clicked, this, [this, caption] { _select_group(caption); });
        _groups.append(button);
    }
    column->addStretch(1);
    body->addWidget(sidebar);
}

void leaderboard_panel::_build_content(QBoxLayout* body)
{
    auto* content = new QWidget(this);
    content->setObjectName("RankingContent");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(_compact ? 6 : 10);
    _tab_row = new QWidget(content);
    _tab_row->setObjectName("CategoryTabs");
    auto* tabs = new QHBoxLayout(_tab_row);
    tabs->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_tab_row);
    _rule = _label(19, content, true);
    _rule->setObjectName("RuleLine");
    _rule->setText(QStringLiteral("正在加载排行榜…"));
    column->addWidget(_rule);
    _status = _label(18, content, false);
    _status->setObjectName("StatusLine");
    _status->setStyleSheet(QStringLiteral("color: #b8b09a; background: transparent;"));
    column->addWidget(_status);
    _scroll = new QScrollArea(content);
    _scroll->setObjectName("RankingRows");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setMinimumHeight(80);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // It has no parent at first; setWidget below hands it to the scroll area, which then owns it.
    _rows = new QWidget;
    auto* rows_column = new QVBoxLayout(_rows);
    rows_column->setContentsMargins(0, 0, 0, 0);
    _list = new lazy_row_list(_rows);
    _list->setObjectName("RankingList");
    _list->set_spacing(_compact ? 4 : 8);
    rows_column->addWidget(_list);
    // The scroll area stretches its content to the full height, and this spacer takes the surplus
    // so that a short list stays at the top.
    rows_column->addStretch(1);
    _scroll->setWidget(_rows);
    column->addWidget(_scroll, 1);
    auto* separator = new QFrame(content);
    separator->setFrameShape(QFrame::HLine);
    separator->setStyleSheet(QStringLiteral("color: #6b5a3a;"));
    column->addWidget(separator);
    _own = _label(20, content, true);
    _own->setObjectName("OwnLine");
    _own->setText(OWN_LOADING);
    column->addWidget(_own);
    _build_footer(column);
    body->addWidget(content, 1);
}

void leaderboard_panel::_build_footer(QVBoxLayout* column)
{
    auto* footer = new QWidget(column->parentWidget());
    footer->setObjectName("Footer");
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(_compact ? 4 : 8);
    _previous = _button(QStringLiteral("上一页"), footer);
    _page_caption = _label(20, footer, false);
    _page_caption->setObjectName("PageCaption");
    static_cast<elided_label*>(_page_caption)->set_full_text(QStringLiteral("— / —"));
    _page_caption->setAlignment(Qt::AlignCenter);
    _page_caption->setMinimumWidth(72);
    _next = _button(QStringLiteral("下一页"), footer);
    _mine = _button(QStringLiteral("我的名次"), footer);
    _refresh = _button(QStringLiteral("刷新"), footer);
    for (QWidget* control :
         {static_cast<QWidget*>(_previous), static_cast<QWidget*>(_page_caption), static_cast<QWidget*>(_next),
          static_cast<QWidget*>(_mine), static_cast<QWidget*>(_refresh)}) {
        row->addWidget(control, 1);
    }
    column->addWidget(footer);
    // The lambdas read page at the press, so they follow the last reply. Pages count from 0, and
    // -1 asks for the player's own place; the reply then tells which page that is.
    connect(_previous, &QPushButton::clicked, this, [this] { _request(page - 1); });
    connect(_next, &QPushButton::clicked, this, [this] { _request(page + 1); });
    connect(_mine, &QPushButton::clicked, this, [this] { _request(-1); });
    connect(_refresh, &QPushButton::clicked, this, [this] { _request(page); });
}

// --- requests ----------------------------------------------------------------------------

void leaderboard_panel::_request(int wanted)
{
    if (!_built || !_state) {
        return;
    }
    // page is left alone here and changes only when a reply arrives, so a failed request doesn't
    // move the reader.
    _busy = true;
    _busy_until_ms = MonotonicClock::instance().now_ms() + BUSY_TIMEOUT_MS;
    // Kept so that _on_frame can drop the wait when the state switches to another character.
    _busy_character = _state->character_id;
    _previous->setEnabled(false);
    _next->setEnabled(false);
    _refresh->setEnabled(false);
    static_cast<elided_label*>(_status)->set_full_text(LOADING);
    // The listener must be in place before the emit, since a directly connected handler may answer
    // during it.
    if (_connections.isEmpty()) {
        _connect();
    }
    Q_EMIT _state->leaderboard_requested(category, wanted);
}

void leaderboard_panel::_give_up(const QString& message)
{
    // Cleared before _update_paging, which would otherwise keep both paging buttons disabled.
    // _board is untouched, so rows already shown stay.
    _busy = false;
    if (!_built) {
        return;
    }
    _refresh->setEnabled(true);
    static_cast<elided_label*>(_status)->set_full_text(message);
    _update_paging();
}

void leaderboard_panel::_on_frame()
{
    const double now = MonotonicClock::instance().now_ms();
    if (_busy && (now >= _busy_until_ms || (_state && _state->character_id != _busy_character))) {
        _give_up(FAILED);
    }
    if (now >= _next_refresh_ms) {
        // The next time is set even when the panel is hidden or busy, so a refresh due at such a
        // moment is skipped and not made up for on the next frame.
        _next_refresh_ms = now + REFRESH_MS;
        if (isVisible() && !_busy) {
            _request(page);
        }
    }
}

void leaderboard_panel::_select_group(const QString& caption)
{
    for (const leaderboard_texts::Group& entry : leaderboard_texts::groups()) {
        if (entry.caption == caption) {
            group = caption;
            // Each group needs at least one category, since its first one is opened. An unknown
            // caption falls through the loop and changes nothing.
            _select_category(entry.categories.first());
            return;
        }
    }
}

QString leaderboard_panel::_rule_of(const QString& id, const QString& missing) const
{
    const QJsonObject definition = leaderboard_texts::definition(_categories, id);
    return definition.isEmpty() ? missing : json::text(definition, "rule");
}

void leaderboard_panel::_select_category(const QString& id)
{
    category = id;
    group = leaderboard_texts::group_of(id).caption;
    // With an empty board, _receive compares the new rows against none, so any rows at all count
    // as changed and fill the list that is cleared here.
    _board = {};
    _clear_rows();
    _own->setText(OWN_LOADING);
    _rule->setText(_rule_of(id, QStringLiteral("正在加载…")));
    _draw_tabs();
    _request(0);
}

void leaderboard_panel::_draw_tabs()
{
    for (QPushButton* button : std::as_const(_groups)) {
        // A press toggles a checkable button by itself, so pressing the lit group would switch it
        // off; this lights it again. setChecked does not emit clicked, so no new selection starts.
        button->setChecked(button->text() == group);
    }
    const QStringList ids = leaderboard_texts::group_of(category).categories;
    // A group with a single category needs no choice, so the whole row is hidden and no tab is
    // made.
    _tab_row->setVisible(ids.size() > 1);
    QList<std::pair<QString, QString>> wanted;
    for (const QString& id : ids) {
        const QJsonObject definition = leaderboard_texts::definition(_categories, id);
        if (ids.size() > 1 && !definition.isEmpty()) {
            wanted.append({id, json::text(definition, "name")});
        }
    }
    // A press on a tab changes only which tab is lit: the tabs stay, the pressed one among them.
    if (wanted == _tab_captions) {
        for (qsizetype index = 0; index < _tabs.size(); ++index) {
            _tabs.at(index)->setChecked(wanted.at(index).first == category);
        }
        return;
    }
    for (QPushButton* tab : std::as_const(_tabs)) {
        // This can run inside the clicked signal of one of these tabs, so they are handed over for
        // release and not deleted on the spot.
        deferred_rebuild::release(tab);
    }
    _tabs.clear();
    _tab_captions = wanted;
    for (const auto& [id, name] : wanted) {
        QPushButton* tab = _button(name, _tab_row);
        tab->setObjectName("CategoryTab");
        tab->setCheckable(true);
        tab->setChecked(id == category);
        _tab_row->layout()->addWidget(tab);
        // The id is copied into the lambda: clang before 16 cannot capture a structured binding.
        connect(tab, &QPushButton::clicked, this, [this, chosen = id] { _select_category(chosen); });
        _tabs.append(tab);
    }
}

// --- replies -----------------------------------------------------------------------------

void leaderboard_panel::_receive(const QJsonObject& result)
{
    if (!_built) {
        return;
    }
    _busy = false;
    _refresh->setEnabled(true);
    // A failed reply changes only the status line and the buttons; board, page and rows stay as
    // they were.
    if (!json::boolean(result, "ok")) {
        static_cast<elided_label*>(_status)->set_full_text(json::text(result, "message", FAILED));
        _update_paging();
        return;
    }
    const QJsonObject reply = json::object(result, "data");
    if (json::text(reply, "category") != category) {
        return;
    }
    _categories = json::array(reply, "categories");
    const int received = checked_number::to_int(json::integer(reply, "page"));
    const bool moved = received != page;
    // The comparison must come before _board is overwritten on the next line.
    const bool changed = json::array(reply, "rows") != json::array(_board, "rows");
    _board = reply;
    page = received;
    // The tab names come from _categories, so the tabs are drawn after it has been replaced.
    _draw_tabs();
    _rule->setText(_rule_of(category, QString()));
    static_cast<elided_label*>(_status)->set_full_text(
        leaderboard_texts::status_line(category, json::integer(reply, "total")));
    // A refresh that brings the same rows leaves the list alone. New rows on the same page refill
    // it without a jump to the top, while going from page 2 to page 3 also scrolls back up.
    if (changed || moved) {
        _fill_rows();
        if (moved) {
            _scroll->verticalScrollBar()->setValue(0);
        }
    }
    if (_list->count() == 0) {
        QLabel* empty = _label(20, nullptr, true);
        empty->setObjectName("EmptyLine");
        empty->setAlignment(Qt::AlignCenter);
        empty->setText(QStringLiteral("暂无上榜数据"));
        _list->set_empty_widget(empty);
    }
    const QString unit = json::text(leaderboard_texts::definition(_categories, category), "unit");
    _own->setText(leaderboard_texts::own_line(category, reply.value("self"), unit));
    _update_paging();
}

void leaderboard_panel::_clear_rows()
{
    _list->set_rows(0, {});
}

// A page of any length opens at once: rows are made as they scroll into view.
void leaderboard_panel::_fill_rows()
{
    ++_fills;
    const QJsonArray rows = json::array(_board, "rows");
    const QString own_id = _state ? _state->character_id : QString();
    // The list calls this lambda later, as rows scroll into view, so it holds its own copies of
    // the rows, the category and the own id. A newer reply can't mix into rows still to be made.
    _list->set_rows(int(rows.size()),
                    [this, rows, own_id, shown = category, compact = _compact](int index, QWidget* parent) {
                        const QJsonObject row = rows.at(index).toObject();
                        // Without the empty check, a row that has no id could match a player whose
                        // id isn't known.
                        const bool own = !own_id.isEmpty() && json::to_text(row.value("id")) == own_id;
                        auto* made = new leaderboard_row(row, shown, own, compact, parent);
                        connect(made, &leaderboard_row::chosen, this, [this, row, own] { _choose(row, own); });
                        return made;
                    });
}

// A ranked player opens as a profile; what has none says why.
void leaderboard_panel::_choose(const QJsonObject& row, bool own)
{
    const QString id = json::to_text(row.value("id"));
    // The own row is tested first, because it may carry a valid id and would otherwise open as a
    // profile.
    if (own) {
        Q_EMIT tip_requested(QStringLiteral("这是你自己的排名"));
    } else if (json::boolean(row, "bot") || id.isEmpty()) {
        Q_EMIT tip_requested(QStringLiteral("人机守擂者，没有玩家资料"));
    } else {
        Q_EMIT profile_requested(id);
    }
}

void leaderboard_panel::_update_paging()
{
    const int pages = checked_number::to_int(json::integer(_board, "pages", 1));
    // page can still hold a number from the category shown before, so an empty board keeps this
    // button off.
    _previous->setEnabled(!_busy && page > 0 && !_board.isEmpty());
    // With 5 pages, page 3 gives 4 < 5 and may go on, while page 4 is the last; the caption then
    // reads "5 / 5".
    _next->setEnabled(!_busy && page + 1 < pages);
    static_cast<elided_label*>(_page_caption)
        ->set_full_text(QStringLiteral("%1 / %2").arg(QString::number(page + 1), QString::number(pages)));
}
