/*
 * Draws the arena reports held by the player state as a header, an optional warning about lost
 * places and a scrolling list of rows. The static helpers turn the fields of one report into
 * caption, badge, colour and detail text, and _row puts them together. The build happens once, at
 * the first show, so the refresh button only emits a request: newer reports appear when a new
 * panel is built from the state.
 */
#include "features/arena/arena_reports_panel.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "ui/kit/ink_panel_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using INK = ink_panel_style;

const QColor arena_reports_panel::WIN(0x91c89c);
const QColor arena_reports_panel::LOSE(0xeb9b8e);
const QColor arena_reports_panel::OTHER(0xe6c67e);

namespace {

constexpr qint64 MINUTE = 60;
constexpr qint64 HOUR = 3600;
constexpr qint64 DAY = 86400;
constexpr int BADGE_WIDTH = 56;
const QChar IDEOGRAPHIC_SPACE(0x3000);

// Gives the styled single-line label an object name, by which it can be found or styled.
QLabel* one_line(const QString& text, int size, const QColor& colour, const char* name)
{
    QLabel* shown = INK::one_line(text, size, colour);
    shown->setObjectName(name);
    return shown;
}

}  // namespace

arena_reports_panel::arena_reports_panel(QWidget* parent) : arena_panel(parent)
{
    setObjectName("ArenaReportsPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
}

QString arena_reports_panel::kind_caption(const QString& kind)
{
    static const QHash<QString, QString> KINDS{
        {"attack", "进攻"}, {"defense", "防守"}, {"match", "论道"}, {"sweep", "扫荡"}};
    // A kind outside the table still gets a general caption, so a report of a new kind keeps a
    // complete title.
    return KINDS.value(kind, QStringLiteral("对战"));
}

QString arena_reports_panel::result_badge(const QString& result)
{
    static const QHash<QString, QString> RESULTS{{"win", "胜"}, {"lose", "负"}, {"draw", "平"}};
    return RESULTS.value(result, QStringLiteral("—"));
}

// Only a win and a loss have colours of their own; a draw and any unknown result share the third
// one, just as an unknown result gets a dash for its badge.
QColor arena_reports_panel::result_colour(const QString& result)
{
    if (result == QLatin1String("win")) {
        return WIN;
    }
    return result == QLatin1String("lose") ? LOSE : OTHER;
}

QString arena_reports_panel::ago(qint64 seconds)
{
    // A fight stamped later than the local clock gives a negative span, which is raised to 0 and
    // reads as just now.
    seconds = std::max<qint64>(0, seconds);
    // Each limit belongs to the next unit and division drops the remainder: 59 seconds are just
    // now, 60 are 1 minute, 3599 are 59 minutes, 3600 are 1 hour, and 172799 are still 1 day.
    if (seconds < MINUTE) {
        return QStringLiteral("刚刚");
    }
    if (seconds < HOUR) {
        return QStringLiteral("%1分钟前").arg(seconds / MINUTE);
    }
    if (seconds < DAY) {
        return QStringLiteral("%1小时前").arg(seconds / HOUR);
    }
    return QStringLiteral("%1天前").arg(seconds / DAY);
}

QString arena_reports_panel::title_of(const QJsonObject& report)
{
    const QString kind = json::text(report, "kind");
    const QString opponent = json::text(report, "opponent");
    // A defence names the opponent as the one who attacked, so it has its own sentence instead of
    // the usual kind and name.
    if (kind == QLatin1String("defense")) {
        return QStringLiteral("被 %1 挑战").arg(opponent);
    }
    return QStringLiteral("%1 · %2").arg(kind_caption(kind), opponent);
}

QString arena_reports_panel::detail_of(const QJsonObject& report, qint64 now)
{
    // Parts are collected first and joined at the end, so a missing one leaves no stray gap. With
    // ranks 12 and 9, 100 points and a time 7200 seconds ago, the line holds "名次 12 → 9", "积分
    // +100" and "2小时前", separated by wide spaces.
    QStringList parts;
    const qint64 old_rank = json::integer(report, "old_rank");
    // Places are left out for the "match" kind and when the old rank is not positive; an unchanged
    // place is still mentioned, in its own wording.
    if (json::text(report, "kind") != QLatin1String("match") && old_rank > 0) {
        const qint64 new_rank = json::integer(report, "new_rank");
        parts.append(old_rank != new_rank
                         ? QStringLiteral("名次 %1 → %2").arg(QString::number(old_rank), QString::number(new_rank))
                         : QStringLiteral("名次不变 %1").arg(old_rank));
    }
    const qint64 points = json::integer(report, "points");
    if (points > 0) {
        parts.append(QStringLiteral("积分 +%1").arg(points));
    }
    const qint64 at = json::integer(report, "at");
    // A time that is not positive counts as unknown; without this test it would be shown as an age
    // of many thousands of days.
    if (at > 0) {
        parts.append(ago(now - at));
    }
    return parts.join(IDEOGRAPHIC_SPACE);
}

void arena_reports_panel::_build()
{
    // An empty object stands for reports that have not arrived, and a missing state is treated
    // alike: the title then says they are being read.
    const QJsonObject reports = state ? state->arena_reports : QJsonObject();
    auto* header = new QWidget(this);
    header->setObjectName("ReportsHeader");
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(4, 0, 0, 0);
    QLabel* title =
        INK::label(reports.isEmpty() ? QStringLiteral("正在读取战报…") : QStringLiteral("最近战报"), 24, INK::GOLD);
    title->setObjectName("ReportsTitle");
    header_row->addWidget(title, 1);
    QPushButton* refresh = button(QStringLiteral("刷新"), header, 52);
    refresh->setObjectName("Refresh");
    refresh->setMinimumWidth(120);
    INK::secondary(refresh);
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (state) {
            Q_EMIT state->social_requested(QJsonObject{{"type", "arena_reports"}});
        }
    });
    layout()->addWidget(header);
    const qint64 lost = json::integer(reports, "lost");
    if (lost > 0) {
        QLabel* warning = INK::label(QStringLiteral("上次查看后被挑战失利 %1 次，名次已下降").arg(lost), 19, LOSE);
        warning->setObjectName("LostLine");
        layout()->addWidget(warning);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("Reports");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(INK::scroll(QStringLiteral("ReportRows")));
    auto* rows = new QWidget;
    rows->setObjectName("ReportRows");
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QJsonArray entries = json::array(reports, "rows");
    // Tells a received answer without fights from no answer yet; in the second case the title
    // already speaks and the list stays blank.
    if (!reports.isEmpty() && entries.isEmpty()) {
        column->addWidget(INK::label(QStringLiteral("还没有对战记录，去排名挑战或论道试试吧"), 20, INK::MUTED));
    }
    // Read once for the whole list, so all rows measure their age from the same moment.
    const qint64 now = MonotonicClock::instance().wall_time().toSecsSinceEpoch();
    for (const QJsonValue& entry : entries) {
        column->addWidget(_row(entry.toObject(), now));
    }
    // Takes up the spare height below the rows, so a short list stays at the top instead of
    // spreading out.
    column->addStretch(1);
    // The scroll area takes ownership of the rows widget, which was made without a parent.
    scroll->setWidget(rows);
    layout()->addWidget(scroll);
}

QWidget* arena_reports_panel::_row(const QJsonObject& report, qint64 now)
{
    auto* row = new QFrame;
    row->setObjectName("ReportRow");
    row->setStyleSheet(
        INK::box(QStringLiteral("ReportRow"), QColor(255, 255, 255, 12), QColor(255, 255, 255, 26), 1, 10));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(12);
    const QString result = json::text(report, "result");
    QLabel* badge = INK::label(result_badge(result), 34, result_colour(result), true);
    badge->setObjectName("Badge");
    // One width for all badges makes the texts of all rows start at the same place.
    badge->setFixedWidth(BADGE_WIDTH);
    line->addWidget(badge);
    auto* texts = new QWidget(row);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(one_line(title_of(report), 21, INK::TEXT, "ReportTitle"));
    column->addWidget(one_line(detail_of(report, now), 16, INK::MUTED, "ReportDetail"));
    line->addWidget(texts, 1);
    return row;
}
