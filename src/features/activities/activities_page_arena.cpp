/*
 * Builds the arena hub from the board, the match data and the mode held in the player state.
 * Choosing a mode stores it, redraws at once from the data at hand and then sends the requests;
 * the model's change signals come back later through the three update methods. _render_arena()
 * clears and rebuilds the whole hub, whereas _arena_updated() changes a single text where that is
 * enough.
 */
#include "features/activities/activities_page.h"

#include "client/state/game_player_state.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "data/arena_phase.h"
#include "features/arena/arena_reports_panel.h"
#include "features/arena/arena_shop_panel.h"
#include "features/arena/ranking_panel.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/pages/game_menu_page.h"
#include "ui/text/widget_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The "竞技" hub: the four mode tabs, the figures strip of the arena board and the body of
// the chosen mode, either the match card or a freshly built panel.

using INK = ink_panel_style;

const std::array<activities_page::ArenaMode, 4> activities_page::ARENA_MODES{
    {{"match", "论道匹配"}, {"challenge", "排名挑战"}, {"shop", "竞技商店"}, {"reports", "战报"}}};

namespace {

constexpr int MODE_HEIGHT = 54;
constexpr int MODE_FONT = 20;
const QString UNSEEN_STYLE = QStringLiteral("QPushButton { color: #eb9b8e; }");
const QString DASH = QStringLiteral("—");

}  // namespace

void activities_page::_select_arena_mode(const QString& mode)
{
    if (!state()) {
        return;
    }
    // The mode lives in the player state, not in the page, and must be stored before the redraw,
    // which reads it to pick the body.
    state()->arena_mode = mode;
    _render_arena();
    // The board is asked for in every mode, since the figures strip and the unseen count above the
    // body come from it.
    Q_EMIT state()->social_requested(QJsonObject{{"type", "arena_board"}, {"slot", -1}});
    if (mode == QLatin1String("reports")) {
        Q_EMIT state()->social_requested(QJsonObject{{"type", "arena_reports"}});
    } else if (mode == QLatin1String("shop")) {
        Q_EMIT state()->refresh_requested();
    }
}

void activities_page::_render_arena()
{
    _clear_children(_arena_overview);
    _clear_children(_arena_body);
    // This method runs again and again on the same overview widget, so it joins the group only if
    // it is not in it yet.
    if (!GameViewGroups::contains(GameViewGroups::ARENA_VIEW, _arena_overview)) {
        GameViewGroups::join(GameViewGroups::ARENA_VIEW, _arena_overview);
    }
    _set_preview(QStringLiteral("每日零点重置次数 · 周一零点发排名奖励"));
    if (!state()) {
        return;
    }
    // Remembers the phase this drawing stands for; _arena_updated() compares against it to decide
    // whether a rebuild is due.
    _arena_phase = arena_phase::of(state()->arena);
    _arena_overview->layout()->addWidget(_arena_modes());
    _arena_overview->layout()->addWidget(_arena_stats());
    const QString mode = state()->arena_mode;
    // Stays null for the match mode and for an unknown or empty mode, so the match card is the
    // fallback.
    arena_panel* panel = nullptr;
    if (mode == QLatin1String("challenge")) {
        panel = new ranking_panel;
    } else if (mode == QLatin1String("shop")) {
        panel = new arena_shop_panel;
    } else if (mode == QLatin1String("reports")) {
        panel = new arena_reports_panel;
    }
    if (panel != nullptr) {
        // The panel gets its state before it joins the layout and can be shown.
        panel->state = state();
        connect(panel, &arena_panel::content_requested, this, &activities_page::content_requested);
        static_cast<QVBoxLayout*>(_arena_body->layout())->addWidget(panel, 1);
    } else {
        auto* scroll = new QScrollArea;
        scroll->setObjectName("MatchScroll");
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The match card's scroll bar is fainter than the lists' (35 percent).
        scroll->setStyleSheet(INK::scroll(QStringLiteral("MatchColumn"), 89));
        auto* column = new QWidget;
        column->setObjectName("MatchColumn");
        auto* column_layout = new QVBoxLayout(column);
        column_layout->setContentsMargins(0, 0, 0, 0);
        column_layout->setAlignment(Qt::AlignTop);
        _add_match_card(column);
        scroll->setWidget(column);
        // The stretch of 1 gives the scroll area the height left in the body, as the panels get
        // above.
        static_cast<QVBoxLayout*>(_arena_body->layout())->addWidget(scroll, 1);
    }
    Q_EMIT navigation_changed();
}

QWidget* activities_page::_arena_modes()
{
    auto* row = new QWidget;
    row->setObjectName("ArenaModes");
    ink_panel_style::row(row, 4);
    const qint64 unseen = json::integer(state()->arena_board, "defense_unseen");
    for (const ArenaMode& mode : ARENA_MODES) {
        const QString value = QString::fromLatin1(mode.value);
        QString caption = QString::fromUtf8(mode.caption);
        // Three unseen defenses turn the caption into "战报·3" and colour the tab; at zero the plain
        // caption stays.
        if (value == QLatin1String("reports") && unseen > 0) {
            caption = QStringLiteral("战报·%1").arg(unseen);
        }
        QPushButton* tab = _make_button(caption, QSize(0, MODE_HEIGHT), row);
        tab->setObjectName(QStringLiteral("ArenaMode_") + value);
        set_pixel_size(tab, MODE_FONT);
        INK::tab(tab);
        if (value == QLatin1String("reports") && unseen > 0) {
            tab->setStyleSheet(GameMenuPage::button_style() + UNSEEN_STYLE);
        }
        // The blocker lasts to the end of the loop pass, so marking the current tab sends no
        // signal.
        const QSignalBlocker quiet(tab);
        tab->setChecked(state()->arena_mode == value);
        connect(tab, &QPushButton::clicked, this, [this, value] { _select_arena_mode(value); });
    }
    return row;
}

// An empty board puts a dash in all four cells, so that the defaults of absent numbers are not
// taken for real figures. With rank 12 and 3 challenges left, the strip shows "#12" and "3/5", 5
// being the total when the board gives none.
QWidget* activities_page::_arena_stats()
{
    auto* strip = new QWidget;
    strip->setObjectName("ArenaStats");
    QHBoxLayout* line = ink_panel_style::row(strip, 6);
    const QJsonObject& board = state()->arena_board;
    const bool empty = board.isEmpty();
    const auto shown = [empty](const QString& value) { return empty ? DASH : value; };
    line->addWidget(
        INK::stat(shown(QStringLiteral("#%1").arg(json::integer(board, "rank"))), QStringLiteral("名次"), 23));
    line->addWidget(INK::stat(shown(QString::number(json::integer(board, "points"))), QStringLiteral("论剑积分"), 23));
    line->addWidget(INK::stat(shown(QStringLiteral("%1/1000").arg(json::integer(board, "weekly_points"))),
                              QStringLiteral("本周获取"), 23));
    line->addWidget(
        INK::stat(shown(QStringLiteral("%1/%2").arg(QString::number(json::integer(board, "challenges_left")),
                                                    QString::number(json::integer(board, "challenges_total", 5)))),
                  QStringLiteral("今日挑战"), 23));
    return strip;
}

// Keeps rebuilds rare while the match data changes: a new phase redraws the hub, a mere change of
// seconds replaces one text.
void activities_page::_arena_updated()
{
    if (!_built || !_arena_tab || !state()) {
        return;
    }
    const QString phase = arena_phase::of(state()->arena);
    const QString& mode = state()->arena_mode;
    // The shop and the reports stay as they stand, so match news does not replace a panel the
    // player is using; just the phase is noted.
    if (mode == QLatin1String("shop") || mode == QLatin1String("reports")) {
        _arena_phase = phase;
        return;
    }
    // The guarded pointer is null when no match button exists, for example after it was deleted.
    // Beyond this test the match mode has a live button, which the cooldown branch below relies
    // on.
    if (phase != _arena_phase || (mode != QLatin1String("challenge") && _arena_button.isNull())) {
        _render_arena();
        return;
    }
    if (mode == QLatin1String("challenge")) {
        return;
    }
    const qint64 seconds = json::integer(state()->arena, "seconds");
    // The label is checked by itself, because the test above covers the button alone.
    if (phase == QLatin1String(arena_phase::QUEUED) && _arena_status_label) {
        _arena_status_label->setText(QStringLiteral("寻找对手中 · %1秒").arg(seconds));
    } else if (phase == QLatin1String(arena_phase::COOLDOWN)) {
        _arena_button->setText(QStringLiteral("离场冷却 · %1秒").arg(seconds));
    }
}

// Redraws in every mode, because the figures strip and the unseen count belong to all of them.
void activities_page::_arena_board_updated()
{
    if (_built && _arena_tab) {
        _render_arena();
    }
}

void activities_page::_arena_reports_updated()
{
    // In another mode nothing is redrawn; choosing the reports later builds a new panel anyway.
    if (_built && _arena_tab && state() && state()->arena_mode == QLatin1String("reports")) {
        _render_arena();
    }
}
