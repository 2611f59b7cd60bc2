/*
 * Draws one page of the arena ranking, or the places around the player, with buttons that ask for
 * another page or buy an attempt. The build copies board and character id from the state, and the
 * rest of the panel works from that copy, so the paging matches the rows on screen even if the
 * state moves on. Buttons only emit requests through the state. When the board shows the player's
 * surroundings, the scroll to the player's row is put off until the layout has settled.
 */
#include "features/arena/ranking_panel.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "data/arena_phase.h"
#include "ui/kit/ink_panel_style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

// The panel's frame: tools, hint, the board rows in their scroll area and the paging row.

using INK = ink_panel_style;

const QColor ranking_panel::STRONG(0x91c89c);
const QColor ranking_panel::EVEN(0xe6c67e);
const QColor ranking_panel::WEAK(0xeb9b8e);

namespace {

constexpr int GAP = 10;
constexpr int TOOL_HEIGHT = 52;

// own × 100 ≥ other × percent for positive powers, exactly and without overflow: with
// own = percent·x + r and other = 100·y + s, the products differ by 100·percent·(x − y) plus
// less than 100·percent, so x and y decide unless they are equal.
bool at_least(qint64 own, qint64 other, qint64 percent)
{
    const qint64 x = own / percent;
    const qint64 y = other / 100;
    if (x != y) {
        return x > y;
    }
    return 100 * (own % percent) >= percent * (other % 100);
}

}  // namespace

ranking_panel::ranking_panel(QWidget* parent) : arena_panel(parent)
{
    setObjectName("RankingPanel");
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(GAP);
}

qint64 ranking_panel::own_power(const QJsonObject& board, const QString& character_id)
{
    // The board's own figure comes first; the player's row is searched only when that is not
    // positive. If neither gives a power the result is 0, for which compare returns no verdict.
    const qint64 power = json::integer(board, "power");
    if (power > 0) {
        return power;
    }
    for (const QJsonValue& entry : json::array(board, "rows")) {
        const QJsonObject row = entry.toObject();
        // The test for an empty id keeps an unknown player from matching a row that has no id
        // either.
        if (json::to_text(row.value("id")) == character_id && !character_id.isEmpty()) {
            return json::integer(row, "power");
        }
    }
    return 0;
}

std::optional<ranking_panel::Verdict> ranking_panel::compare(qint64 own, qint64 other)
{
    // Unknown powers get no verdict, and at_least is only ever called with the positive values it
    // needs.
    if (own <= 0 || other <= 0) {
        return std::nullopt;
    }
    // Whole-number cross products keep the boundaries exact: own ÷ other ≥ 1.15 and so on.
    if (at_least(own, other, 115)) {
        return Verdict{QStringLiteral("优势明显"), STRONG};
    }
    // The limits are tested from the highest down, so each verdict covers what the one above left
    // over. Against 1000, a power of 1150 is a clear advantage, 900 to 1149 is even, 750 to 899 is
    // slightly behind, and 749 or less is far behind.
    if (at_least(own, other, 90)) {
        return Verdict{QStringLiteral("势均力敌"), EVEN};
    }
    if (at_least(own, other, 75)) {
        return Verdict{QStringLiteral("略处下风"), WEAK};
    }
    return Verdict{QStringLiteral("实力悬殊，建议先提升"), WEAK};
}

void ranking_panel::_build()
{
    GameViewGroups::join(GameViewGroups::ARENA_VIEW, this);
    if (state) {
        _board = state->arena_board;
        _character_id = state->character_id;
        // A queued search for a 1-on-1 match locks the board too.
        _locked = arena_phase::running(arena_phase::of(state->arena));
    }
    auto* tools = new QWidget(this);
    tools->setObjectName("RankTools");
    ink_panel_style::row(tools, 8);
    // Added before the test for an empty board, so the player can ask for a page while the ranking
    // is still being read.
    _add_tools(tools);
    _column->addWidget(tools);
    if (_board.isEmpty()) {
        _column->addWidget(INK::label(QStringLiteral("正在读取全服排名，请稍候…"), 20, INK::MUTED));
        _column->addStretch(1);
        return;
    }
    // The buy button joins the same row only now, because its price comes from the board.
    _add_buy(tools);
    QLabel* hint = INK::label(
        QStringLiteral("可挑战上下10名内的对手：击败排名更高的对手交换名次，击败排名更低的只得积分；"
                       "胜利得100积分；战力达对方1.3倍的人机可一键扫荡。第%1名本周可得 %2 灵石。")
            .arg(QString::number(json::integer(_board, "rank")), QString::number(json::integer(_board, "week_reward"))),
        16, INK::MUTED);
    hint->setObjectName("RankHint");
    _column->addWidget(hint);
    _own_power = own_power(_board, _character_id);
    _rank_scroll = new QScrollArea(this);
    _rank_scroll->setObjectName("RankScroll");
    _rank_scroll->setWidgetResizable(true);
    _rank_scroll->setFrameShape(QFrame::NoFrame);
    _rank_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _rank_scroll->setStyleSheet(INK::scroll(QStringLiteral("RankRows")));
    auto* rows = new QWidget;
    rows->setObjectName("RankRows");
    auto* rows_column = new QVBoxLayout(rows);
    rows_column->setContentsMargins(0, 0, 10, 0);  // room for the scroll bar
    rows_column->setSpacing(8);
    for (const QJsonValue& entry : json::array(_board, "rows")) {
        rows_column->addWidget(_row(entry.toObject()));
    }
    rows_column->addStretch(1);
    _rank_scroll->setWidget(rows);
    // The list takes all the spare height, which keeps the paging row at the bottom edge.
    _column->addWidget(_rank_scroll, 1);
    _add_paging();
    if (json::boolean(_board, "nearby")) {
        _scroll_to_self_later();
    }
}

// A slot of 0 or more is a page counted from zero, and -1 asks for the places near the player. The
// answer is not awaited here.
void ranking_panel::_ask_board(qint64 slot)
{
    if (state) {
        Q_EMIT state->social_requested(QJsonObject{{"type", "arena_board"}, {"slot", slot}});
    }
}

void ranking_panel::_add_tools(QWidget* row)
{
    // The refresh asks the page drawn now, even when a newer board has arrived since.
    const qint64 page = _board.isEmpty() ? -1 : json::integer(_board, "page");
    const struct {
        const char* name;
        const char* caption;
        qint64 slot;
    } tools[] = {{"Top", "榜首", 0}, {"Nearby", "我的附近", -1}, {"Refresh", "刷新", page}};
    for (const auto& tool : tools) {
        QPushButton* made = button(QString::fromUtf8(tool.caption), row, TOOL_HEIGHT);
        made->setObjectName(tool.name);
        // Copied out because the table lives only during this call, while the handler runs at a
        // later press.
        const qint64 slot = tool.slot;
        connect(made, &QPushButton::clicked, this, [this, slot] { _ask_board(slot); });
    }
}

void ranking_panel::_add_buy(QWidget* row)
{
    const qint64 cost = json::integer(_board, "buy_cost");
    // A cost that is not positive means no attempt is left to buy today: the caption says so and
    // the button is disabled. A cost of 40 reads "买次数 40灵石" and can be pressed.
    QPushButton* buy =
        button(cost > 0 ? QStringLiteral("买次数 %1灵石").arg(cost) : QStringLiteral("今日已买满"), row, TOOL_HEIGHT);
    buy->setObjectName("BuyAttempt");
    buy->setToolTip(QStringLiteral("每天可额外购买 5 次排名挑战，价格依次为 20 / 40 / 60 / 80 / 100 灵石"));
    buy->setEnabled(cost > 0);
    INK::primary(buy);
    connect(buy, &QPushButton::clicked, this, [this] {
        if (state) {
            Q_EMIT state->game_requested(
                QJsonObject{{"kind", "arena_attempt"}, {"id", ""}, {"quantity", 1}, {"price", 0}});
        }
    });
}

void ranking_panel::_add_paging()
{
    _pagination = new QWidget(this);
    _pagination->setObjectName("Pagination");
    QHBoxLayout* row = ink_panel_style::row(_pagination, GAP);
    const qint64 page = json::integer(_board, "page");
    const qint64 pages = json::integer(_board, "pages");
    QPushButton* previous = button(QStringLiteral("上一页"), _pagination, TOOL_HEIGHT);
    previous->setObjectName("PreviousPage");
    // Besides stopping at the first page, this keeps the handler below from asking for page -1,
    // which would mean the player's surroundings.
    previous->setEnabled(page > 0);
    const QString caption =
        json::boolean(_board, "nearby")
            ? QStringLiteral("我的附近（上下10名）")
            : QStringLiteral("%1 / %2").arg(QString::number(checked_number::add(page, 1)), QString::number(pages));
    QLabel* shown = INK::label(caption, 20, INK::TEXT, true);
    shown->setObjectName("PageCaption");
    row->addWidget(shown, 1);
    QPushButton* next = button(QStringLiteral("下一页"), _pagination, TOOL_HEIGHT);
    next->setObjectName("NextPage");
    next->setEnabled(page < checked_number::sub(pages, 1));
    connect(previous, &QPushButton::clicked, this, [this, page] { _ask_board(page - 1); });
    connect(next, &QPushButton::clicked, this, [this, page] { _ask_board(page + 1); });
    _column->addWidget(_pagination);
}

// The rows are laid out by the end of the second frame; by then the panel may have been
// rebuilt away, or the row dropped, so every step checks what it touches still exists.
void ranking_panel::_scroll_to_self_later()
{
    QPointer<ranking_panel> panel(this);
    const auto centre = [panel] {
        if (!panel || !panel->isVisible() || !panel->_rank_scroll || !panel->_self_row) {
            return;
        }
        QWidget* row = panel->_self_row;
        // Puts the middle of the row at the middle of the visible part: a row at 800 with height
        // 60 in a viewport of 400 gives 800 + 30 - 200 = 630. Rows near the top would give a
        // negative value, raised to 0; the scroll bar limits the other end itself.
        const int middle = row->y() + row->height() / 2 - panel->_rank_scroll->viewport()->height() / 2;
        panel->_rank_scroll->verticalScrollBar()->setValue(std::max(0, middle));
    };
    // The first frame end only makes the second connection, and a slot connected while a signal is
    // being sent is not called in that same round, so the centring waits for the next frame. Both
    // connections fire once and end with the panel.
    connect(
        &FrameClock::instance(), &FrameClock::frame_ended, this,
        [this, centre] {
            connect(&FrameClock::instance(), &FrameClock::frame_ended, this, centre, Qt::SingleShotConnection);
        },
        Qt::SingleShotConnection);
}
