/*
 * Draws the three hubs over a shared card list and a separate arena area. The constructor lays out
 * the empty frame; configure() hooks the page to the player state once and builds the tab rows.
 * From then on a choice of hub or category goes through _select_category(), which refreshes the
 * reward dots, shows the parts of the chosen hub and redraws its content from the snapshot. Two
 * flags and an index hold the choice, and neither flag set means the activities hub. activate()
 * and focus_dungeon() lead into the same path.
 */
#include "features/activities/activities_page.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/activities/reward_dots.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/widget_font.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

using INK = ink_panel_style;

const std::array<activities_page::TreasureMap, 2> activities_page::TREASURE_MAPS{
    {{"treasure_map", "藏宝图"}, {"treasure_map_rare", "古修士藏宝图"}}};
const QStringList activities_page::CATEGORY_CAPTIONS{"日常", "限时", "福利"};

namespace {

const QStringList HUB_CAPTIONS{"副本", "活动", "竞技"};
const QString ARENA_HUB = QStringLiteral("竞技");
const QString DUNGEON_HUB = QStringLiteral("副本");
constexpr int HUB_HEIGHT = 62;
constexpr int HUB_FONT = 22;
constexpr int CATEGORY_HEIGHT = 54;
constexpr int CATEGORY_FONT = 20;
constexpr int ROW_GAP = 8;
constexpr int DEFAULT_MAX_FLOOR = 60;

QWidget* named_column(const QString& name, QWidget* parent, int spacing)
{
    auto* column = new QWidget(parent);
    column->setObjectName(name);
    ink_panel_style::column(column, spacing);
    return column;
}

}  // namespace

activities_page::activities_page(QWidget* parent) : GameMenuPage(parent)
{
    setObjectName("ActivitiesPage");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ActivitiesPage { background: #1a1d1c; }"));
    _lay_out();
}

// The named controls the page reaches: the main column, the preview strip, the category row,
// the card list in its scroll area and the arena area.
void activities_page::_lay_out()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    _column = named_column(QStringLiteral("Layout"), this, ROW_GAP);
    outer->addWidget(_column);
    _column->layout()->addWidget(_lay_out_preview(_column));
    _categories = new QWidget(_column);
    _categories->setObjectName("ActivityCategories");
    ink_panel_style::row(_categories, ROW_GAP);
    _column->layout()->addWidget(_categories);
    _scroll = new QScrollArea(_column);
    _scroll->setObjectName("ActivitiesScroll");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(INK::scroll(QStringLiteral("ActivityList")));
    _list = named_column(QStringLiteral("ActivityList"), nullptr, CARD_SPACING);
    // Without the alignment a short list would spread its cards over the full height of the
    // viewport.
    static_cast<QVBoxLayout*>(_list->layout())->setAlignment(Qt::AlignTop);
    // The list is as tall as its cards at once, so a card has its place as soon as the list
    // is laid out.
    _list->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    // The list was made without a parent; the scroll area takes ownership of it here.
    _scroll->setWidget(_list);
    _column->layout()->addWidget(_scroll);
    _arena = named_column(QStringLiteral("ArenaPadding"), _column, CARD_SPACING);
    _arena_overview = named_column(QStringLiteral("ArenaOverview"), _arena, CARD_SPACING);
    _arena_body = named_column(QStringLiteral("ArenaBody"), _arena, CARD_SPACING);
    _arena->layout()->addWidget(_arena_overview);
    // The mounted panels take the whole height below the overview.
    static_cast<QVBoxLayout*>(_arena->layout())->addWidget(_arena_body, 1);
    _column->layout()->addWidget(_arena);
}

// The note sits two levels down in its strip, so hiding the strip hides its whole band.
QWidget* activities_page::_lay_out_preview(QWidget* column)
{
    auto* strip = new QWidget(column);
    strip->setObjectName("PreviewStrip");
    auto* strip_layout = new QVBoxLayout(strip);
    strip_layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(strip);
    bar->setObjectName("PreviewBar");
    auto* bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(4, 0, 4, 0);
    strip_layout->addWidget(bar);
    _preview = INK::label(QString(), 17, INK::MUTED);
    _preview->setObjectName("PreviewLabel");
    _preview->setWordWrap(false);
    bar_layout->addWidget(_preview);
    return strip;
}

// May run more than once: the two flags keep the signals from being connected twice and the tab
// rows from being built twice. The rows are built even without a state, and the drawing methods
// then leave their content empty.
void activities_page::configure(std::shared_ptr<GamePlayerState> state)
{
    GameMenuPage::configure(state);
    // The parameter hides the accessor of the same name, hence the explicit this.
    if (this->state() && !_connected) {
        _connected = true;
        GamePlayerState* model = this->state().get();
        connect(model, &GamePlayerState::arena_changed, this, &activities_page::_arena_updated);
        connect(model, &GamePlayerState::arena_board_changed, this, &activities_page::_arena_board_updated);
        connect(model, &GamePlayerState::arena_reports_changed, this, &activities_page::_arena_reports_updated);
        connect(model, &GamePlayerState::carried_items_changed, this, &activities_page::_watch_treasure);
        connect(model, &GamePlayerState::game_changed, this, &activities_page::_watch_treasure);
    }
    if (!_built) {
        _build();
    }
}

// Fills in the hub and category tabs that _lay_out() left out, then draws the page for the first
// time. The button lists follow the order of their captions, and _refresh_dots() and
// _show_hub_parts() address them by that index.
void activities_page::_build()
{
    _built = true;
    auto* hubs = new QWidget(_column);
    hubs->setObjectName("HubTabs");
    ink_panel_style::row(hubs, ROW_GAP);
    for (const QString& caption : HUB_CAPTIONS) {
        QPushButton* button = _make_button(caption, QSize(0, HUB_HEIGHT), hubs);
        set_pixel_size(button, HUB_FONT);
        INK::tab(button);
        connect(button, &QPushButton::clicked, this, [this, caption] { _select_hub_name(caption); });
        _hub_buttons.append(button);
    }
    // Position 0 puts the hub tabs above the preview strip, which is already in the column.
    static_cast<QVBoxLayout*>(_column->layout())->insertWidget(0, hubs);
    _preview->setText(RESET_NOTE);
    // The categories are the page layout's own: daily, limited-time, welfare by index.
    if (catalog() != nullptr) {
        catalog()->activity_categories = CATEGORY_CAPTIONS;
    }
    for (int index = 0; index < CATEGORY_CAPTIONS.size(); ++index) {
        QPushButton* button = _make_button(CATEGORY_CAPTIONS[index], QSize(0, CATEGORY_HEIGHT), _categories);
        set_pixel_size(button, CATEGORY_FONT);
        INK::tab(button);
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, index] { _select_category(index); });
        _category_buttons.append(button);
    }
    // With the initial field values this opens the dungeons hub, while welfare stays remembered
    // for the activities hub.
    _select_category(_category);
}

void activities_page::activate()
{
    GameMenuPage::activate();
    // Only a daily list on show needs the redraw here: choosing it from another hub or category
    // draws the treasure card anew anyway.
    if (_treasure_dirty && !_dungeon_tab && !_arena_tab && _category == DAILY) {
        _select_category(_category);
    }
    if (_built && state() && !state()->activities_focus.isEmpty()) {
        // The exchange empties the shared focus request as it reads it, so the next activation
        // does not jump to the same dungeon again.
        focus_dungeon(std::exchange(state()->activities_focus, QString()));
    }
}

// A caption that is neither the arena's nor the dungeons' selects the activities hub, so at most
// one of the two flags is set.
void activities_page::_select_hub_name(const QString& caption)
{
    _arena_tab = caption == ARENA_HUB;
    _dungeon_tab = caption == DUNGEON_HUB;
    _select_category(_category);
    if (_arena_tab && state()) {
        // The arena has already been drawn from the board at hand; when a new board comes in,
        // arena_board_changed draws it again.
        Q_EMIT state()->social_requested(QJsonObject{{"type", "arena_board"}, {"slot", -1}});
    }
}

void activities_page::_select_hub(bool dungeons)
{
    _arena_tab = false;
    _dungeon_tab = dungeons;
    _select_category(_category);
}

// The common redraw path of all three hubs. The index is stored even while the dungeons or the
// arena are on show, so the activities hub comes back with the category it had. The flags must be
// set before the call, since they decide what is shown and drawn.
void activities_page::_select_category(int index)
{
    _refresh_dots();
    _category = index;
    _show_hub_parts();
    if (_arena_tab) {
        _render_arena();
    } else if (_dungeon_tab) {
        _draw_dungeons();
    } else {
        _draw_activities();
    }
}

// One waiting welfare reward marks both the activities hub and its welfare tab, so the dots lead
// the player there from another hub. The size checks let this run before _build() has filled the
// button lists.
void activities_page::_refresh_dots()
{
    const bool waiting = state() && reward_dots::welfare(state()->game);
    if (_hub_buttons.size() > 1) {
        reward_dots::set_dot(_hub_buttons[1], waiting);
    }
    if (_category_buttons.size() > WELFARE) {
        reward_dots::set_dot(_category_buttons[WELFARE], waiting);
    }
}

void activities_page::_show_hub_parts()
{
    const bool activities = !_arena_tab && !_dungeon_tab;
    _scroll->setVisible(!_arena_tab);
    _arena->setVisible(_arena_tab);
    _categories->setVisible(activities);
    // These numbers are positions in HUB_CAPTIONS: 0 dungeons, 1 activities, 2 arena. Reordering
    // the captions means changing them too.
    const int current = _dungeon_tab ? 0 : (_arena_tab ? 2 : 1);
    for (int i = 0; i < _hub_buttons.size(); ++i) {
        // Every tab is set from the flags, so a second click on the current tab cannot leave it
        // unchecked. The blocker keeps setChecked() from sending toggled.
        const QSignalBlocker quiet(_hub_buttons[i]);
        _hub_buttons[i]->setChecked(i == current);
    }
}

void activities_page::_set_preview(const QString& note)
{
    _preview->setText(note);
    // Goes from label to bar to strip; one more widget between them in _lay_out_preview() would
    // make this hide just an inner part.
    _preview->parentWidget()->parentWidget()->setVisible(!note.isEmpty());
}

void activities_page::_draw_activities()
{
    _set_preview(_category == WELFARE ? QString(RESET_NOTE) : QString());
    for (int i = 0; i < _category_buttons.size(); ++i) {
        const QSignalBlocker quiet(_category_buttons[i]);
        _category_buttons[i]->setChecked(i == _category);
    }
    // Clearing comes before the state check, so a page without a state shows no leftover cards.
    _clear_children(_list);
    if (!state()) {
        return;
    }
    const GameSnapshot& game = state()->game;
    if (_category == WELFARE) {
        const QJsonValue launch = game.value(QStringLiteral("launch_signin"));
        // The launch sign-in has a snapshot section of its own and goes above the daily one, which
        // is picked from the activities array by its id. Without such a section its card is left
        // out.
        if (launch.isObject()) {
            _add_launch_signin(launch.toObject());
        }
        for (const QJsonValue& entry : game.array(QStringLiteral("activities"))) {
            if (entry.isObject() && json::text(entry.toObject(), "id") == QLatin1String("signin")) {
                _add_daily_signin(entry.toObject());
            }
        }
    } else if (_category == DAILY) {
        _add_treasure_card();
        _list->layout()->addWidget(INK::label(QStringLiteral("更多日常敬请期待"), 17, INK::MUTED));
    } else {
        _list->layout()->addWidget(INK::label(QStringLiteral("暂无活动，敬请期待"), 21, INK::MUTED));
    }
    // With an empty snapshot this line goes below whatever the category has already added.
    if (game.is_empty()) {
        _list->layout()->addWidget(INK::label(QStringLiteral("正在同步活动数据…"), 22, INK::TEXT));
    }
    // Sent last, when the new cards are in the list.
    Q_EMIT navigation_changed();
}

// Switches to the dungeons hub and scrolls to the card of the given dungeon. An unknown id, or an
// index beyond the cards, still leaves the hub open but scrolls nowhere.
void activities_page::focus_dungeon(const QString& dungeon_id)
{
    _select_hub_name(DUNGEON_HUB);
    if (!state()) {
        return;
    }
    const QJsonArray dungeons = state()->game.array(QStringLiteral("dungeons"));
    qsizetype index = -1;
    // The test on index ends the loop at the first match.
    for (qsizetype i = 0; i < dungeons.size() && index < 0; ++i) {
        if (json::text(dungeons[i].toObject(), "id") == dungeon_id) {
            index = i;
        }
    }
    // Cards are matched to dungeons by position alone, so the list must hold one direct child per
    // snapshot entry, in the same order.
    const QList<QWidget*> cards = _list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (index < 0 || index >= cards.size()) {
        return;
    }
    // The new cards show once this frame's events are through; at the end of the next frame
    // the card is laid out and is scrolled to when it is still there.
    QPointer<QWidget> card(cards[index]);
    // The guarded pointer turns null if a redraw deletes the card in the meantime, and the scroll
    // is then dropped.
    const auto scroll_to = [this, card] {
        if (card && card->isVisible()) {
            // Forces a pending layout through first, because ensureWidgetVisible() works from the
            // card's current geometry.
            _list->layout()->activate();
            _scroll->ensureWidgetVisible(card, 0, 0);
        }
    };
    // The first frame end only arms the second connection, which does the scrolling. Both are
    // single-shot and have the scroll area as context, so they end with it.
    connect(
        &FrameClock::instance(), &FrameClock::frame_ended, _scroll,
        [this, scroll_to] {
            connect(&FrameClock::instance(), &FrameClock::frame_ended, _scroll, scroll_to, Qt::SingleShotConnection);
        },
        Qt::SingleShotConnection);
}

// With best 12, today 3 and a next_realm, the text names floor 12, 3 first clears and the next
// guardian. Once today reaches max_floor, or 60 when that is absent, the guardian part is dropped;
// a value that is no object reads as floor 0.
QString activities_page::tower_progress_text(const QJsonValue& tower)
{
    if (!tower.isObject()) {
        return QStringLiteral("历史最高第 0 层");
    }
    const QJsonObject progress = tower.toObject();
    const qint64 today = json::integer(progress, "today");
    QString text = QStringLiteral("历史最高第 %1 层 · 今日已首通 %2 层")
                       .arg(QString::number(json::integer(progress, "best")), QString::number(today));
    const QString next_realm = json::text(progress, "next_realm");
    if (today < json::integer(progress, "max_floor", DEFAULT_MAX_FLOOR) && !next_realm.isEmpty()) {
        text += QStringLiteral("（下一层守关妖 %1）").arg(next_realm);
    }
    return text;
}

QStringList activities_page::snapshot_fields() const
{
    return {"activities", "launch_signin", "dungeons", "quests", "arena_points", "arena_shop", "arena_set", "tower"};
}

void activities_page::_refresh_context()
{
    if (!_built) {
        return;
    }
    // The shop is rebuilt directly because _arena_updated() leaves it untouched. The other arena
    // modes go through that method, which rebuilds them only when it has to.
    if (_arena_tab && state() && state()->arena_mode == QLatin1String("shop")) {
        _render_arena();
    } else if (_arena_tab) {
        _arena_updated();
    } else {
        _select_category(_category);
    }
}
