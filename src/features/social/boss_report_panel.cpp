/*
 * Shows one page at a time of a boss fight's report and polls until its rewards are settled. The
 * first showEvent() builds the widgets and sends a request through the player state's
 * social_requested signal; the answer comes back through social_received to _receive(), which
 * filters it and passes it to _show_page(). While _pending is set, a repeating timer beat asks
 * again. _silent_retries counts the requests since the last accepted answer and ends the asking
 * past MAX_ASKS. Both state and report_id must be set before the panel is first shown.
 */
#include "features/social/boss_report_panel.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"
#include "ui/text/widget_font.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {

// The header and the rows use the same three widths, which keeps the titles above their columns;
// the rewards column takes the remaining width.
constexpr int PLACE_WIDTH = 34;
constexpr int NAME_WIDTH = 120;
constexpr int NUMBERS_WIDTH = 94;
constexpr int AVATAR_SIDE = 32;
constexpr int ROW_SPACING = 14;
const QString ROW_NAME = QStringLiteral("BossReportRow");
const QString TEXT_COLOUR = QStringLiteral("#eadfc6");
const QString MUTED_COLOUR = QStringLiteral("#c9c2b0");
const QString BONUS_COLOUR = QStringLiteral("#f0a35e");
const QString GOLD_COLOUR = QStringLiteral("#e6c67e");
const QString BUTTON_STYLE = QStringLiteral(
    "QPushButton { color: #eadfc6; background: #3b3024; border: 1px solid #a8874f; border-radius: 8px; padding: 4px "
    "14px; }"
    "QPushButton:disabled { color: #8c8272; border-color: #5c4a30; }");

// Every text here may come from the server or another player, so none is read as markup.
QLabel* text_label(const QString& text, int size, const QString& colour, const QString& name = {})
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(name);
    label->setStyleSheet("background: transparent; color: " + colour + ";");
    set_pixel_size(label, size);
    return label;
}

// One line for each reward, such as 灵石×3, with （邮箱） added when it went to the mail.
QString rewards_text(const QJsonObject& row)
{
    QStringList lines;
    for (const QJsonValue& entry : json::array(row, "rewards")) {
        const QJsonObject reward = entry.toObject();
        const QString mailed = json::text(reward, "destination") == "mail" ? QStringLiteral("（邮箱）") : QString();
        // All three values go into a single arg() call, so a "%2" inside a reward's name is not
        // taken for a placeholder.
        lines << QStringLiteral("%1×%2%3").arg(json::text(reward, "name", QStringLiteral("物品")),
                                               QString::number(json::integer(reward, "count")), mailed);
    }
    return lines.join('\n');
}

// The hit marks of a row, in gold under the name.
QString marks_text(const QJsonObject& row)
{
    QStringList marks;
    if (json::boolean(row, "first_hit")) marks << QStringLiteral("首刀");
    if (json::boolean(row, "last_hit")) marks << QStringLiteral("最后一击");
    return marks.join(' ');
}

}  // namespace

// Creates no widgets; that waits for the first showEvent(). This is why set_dialog_body_height(),
// summary_text() and caption_text() test their pointers first.
boss_report_panel::boss_report_panel(QWidget* parent) : QWidget(parent), _timer(this) {}

// A portrait view gives three quarters of its height, so 720 by 1280 asks for 960. Any other view
// gives LANDSCAPE_HEIGHT at most and keeps 64 pixels free: a height of 720 allows no more than
// 656.
std::optional<int> boss_report_panel::dialog_preferred_height(QSize view) const
{
    if (view.height() > view.width()) {
        return static_cast<int>(0.75 * view.height());
    }
    return std::min(LANDSCAPE_HEIGHT, view.height() - 64);
}

// When the dialog dictates the body height, the row list gets the minimum meant for a fitted
// dialog in place of ROWS_MINIMUM_HEIGHT. A negative height counts as zero.
void boss_report_panel::set_dialog_body_height(int height)
{
    setMinimumHeight(std::max(0, height));
    if (_scroll != nullptr) {
        _scroll->setMinimumHeight(FITTED_ROWS_MINIMUM_HEIGHT);
    }
}

QString boss_report_panel::summary_text() const
{
    return _summary ? _summary->text() : QString();
}

QString boss_report_panel::caption_text() const
{
    return _caption ? _caption->text() : QString();
}

QList<QWidget*> boss_report_panel::rows() const
{
    return _row_widgets;
}

void boss_report_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events recur each time the panel reappears. A second pass would add another signal
    // connection, so each answer would be handled twice, and a second chain of beats.
    if (_built) {
        return;
    }
    _built = true;
    // The order matters: _request() may write to _summary, so the widgets come first, and the
    // connection is made before asking so that an answer given at once is not missed.
    _build();
    if (state) {
        connect(state.get(), &GamePlayerState::social_received, this, &boss_report_panel::_receive);
    }
    _timer.after(ASK_INTERVAL_MS, [this] { _beat(); });
    _request();
}

void boss_report_panel::_build()
{
    setMinimumWidth(MINIMUM_WIDTH);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _summary = text_label(LOADING, 20, TEXT_COLOUR, "Summary");
    column->addWidget(_summary);
    column->addWidget(_build_header());

    _rows = new QWidget;
    _rows->setStyleSheet("background: transparent;");
    _rows_layout = new QVBoxLayout(_rows);
    _rows_layout->setContentsMargins(0, 0, 0, 0);
    _rows_layout->setSpacing(ROW_SPACING);
    // This stretch stays the last item of the layout. It pushes the rows to the top, and
    // _rebuild_rows() counts on it being there.
    _rows_layout->addStretch(1);
    _scroll = new QScrollArea;
    _scroll->setObjectName("Rows");
    _scroll->setWidget(_rows);
    // The list follows the viewport's width, so long texts wrap instead of running out sideways,
    // where no scroll bar is offered.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(
        "QScrollArea { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #6a5234; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
    _scroll->viewport()->setStyleSheet("background: transparent;");
    _scroll->setMinimumHeight(ROWS_MINIMUM_HEIGHT);
    column->addWidget(_scroll, 1);

    column->addWidget(_build_footer());
    column->addWidget(text_label(NOTE, 16, MUTED_COLOUR, "Note"));
}

QWidget* boss_report_panel::_build_header()
{
    auto* header = new QWidget;
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    const QStringList titles{"名次", "道友", "输出 / 贡献", "奖励"};
    // Zero marks the column without a fixed width, which receives the stretch below.
    const QList<int> widths{PLACE_WIDTH, NAME_WIDTH, NUMBERS_WIDTH, 0};
    for (int index = 0; index < titles.size(); ++index) {
        QLabel* title = text_label(titles[index], 16, GOLD_COLOUR);
        title->setWordWrap(false);
        if (widths[index] > 0) title->setFixedWidth(widths[index]);
        line->addWidget(title, widths[index] > 0 ? 0 : 1);
    }
    return header;
}

QWidget* boss_report_panel::_build_footer()
{
    auto* footer = new QWidget;
    auto* line = new QHBoxLayout(footer);
    line->setContentsMargins(0, 0, 0, 0);
    _previous = new QPushButton(QStringLiteral("上一页"));
    _next = new QPushButton(QStringLiteral("下一页"));
    _caption = text_label({}, 18, TEXT_COLOUR, "PageCaption");
    _caption->setAlignment(Qt::AlignCenter);
    // Both buttons stay disabled until _show_page() knows how many pages there are.
    for (QPushButton* button : {_previous, _next}) {
        button->setStyleSheet(BUTTON_STYLE);
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(false);
        set_pixel_size(button, 18);
    }
    connect(_previous, &QPushButton::clicked, this, [this] { _change_page(-1); });
    connect(_next, &QPushButton::clicked, this, [this] { _change_page(1); });
    line->addWidget(_previous);
    line->addWidget(_caption, 1);
    line->addWidget(_next);
    return footer;
}

// The beat keeps its own rhythm from opening; page turns ask at once and do not move it.
void boss_report_panel::_beat()
{
    // Rearmed whether or not anything is pending, so a page turned to later is also asked for
    // again when its answer fails to come.
    _timer.after(ASK_INTERVAL_MS, [this] { _beat(); });
    if (_pending) {
        _request();
    }
}

void boss_report_panel::_request()
{
    // Counted before the test, and page turns count too. If MAX_ASKS were 3, three requests would
    // go out unanswered and the fourth call would only show the timeout and stop the polling.
    ++_silent_retries;
    if (_timed_out()) {
        _pending = false;
        _summary->setText(TIMED_OUT);
        return;
    }
    _pending = true;
    if (state) {
        // The page travels in the "slot" field, counted from zero.
        Q_EMIT state->social_requested({{"type", "boss_report"}, {"target_id", report_id}, {"slot", _page}});
    }
}

// Both buttons are disabled first, so a second click cannot skip a page before the answer arrives;
// _show_page() enables them again. _page changes at once, which makes _receive() drop late answers
// for the page just left.
void boss_report_panel::_change_page(int step)
{
    _previous->setEnabled(false);
    _next->setEnabled(false);
    if (_timed_out()) {
        // The page stays, so a late answer for it can still be taken.
        _summary->setText(TIMED_OUT);
        return;
    }
    // Clamped to the last known page count: with 3 pages, a step of +1 from page 2 stays at 2.
    _page = std::clamp(_page + step, 0, std::max(0, _pages - 1));
    _request();
}

bool boss_report_panel::_timed_out() const
{
    return _silent_retries > MAX_ASKS;
}

// True while some row's rewards are still being settled. A report without rows gives false, so an
// empty page is not polled.
bool boss_report_panel::_any_unsettled(const QJsonObject& report)
{
    const QJsonArray rows = json::array(report, "rows");
    return std::any_of(rows.begin(), rows.end(),
                       [](const QJsonValue& row) { return !json::boolean(row.toObject(), "ready"); });
}

// The signal also carries other social payloads, so only an object under "boss_report" with this
// panel's id gets through.
void boss_report_panel::_receive(const QJsonObject& payload)
{
    const QJsonValue value = payload.value("boss_report");
    if (!value.isObject()) {
        return;
    }
    const QJsonObject report = value.toObject();
    if (json::to_text(report.value("id")) != report_id) {
        return;
    }
    const bool failed = report.contains("error");
    // An error is accepted whatever page it names, while a normal report must match the page now
    // wanted. After turning from page 0 to page 1, a late answer for page 0 ends here.
    if (!failed && json::integer(report, "page") != _page) {
        return;
    }
    // Reset only after the filters, so unrelated payloads do not prolong the wait. An answer that
    // arrives after the timeout also gets the panel going again.
    _silent_retries = 0;
    if (_has_last && report == _last_report) {
        // Polls while rewards settle bring the same page back: nothing to redraw.
        _pending = !failed && _any_unsettled(report);
        return;
    }
    _last_report = report;
    _has_last = true;
    // _show_page() returns early on an error without touching _pending, so clearing it here is
    // what stops the polling in that case.
    _pending = false;
    _show_page(report);
}

void boss_report_panel::_show_page(const QJsonObject& report)
{
    // An error takes the place of the summary, and the empty report clears the rows of the page
    // shown before.
    if (report.contains("error")) {
        _summary->setText(json::to_text(report.value("error")));
        _previous->setEnabled(false);
        _next->setEnabled(false);
        _rebuild_rows({});
        return;
    }
    // At least one page, so the caption cannot read "1 / 0" and the clamp in _change_page() has a
    // valid range.
    _pages = std::max<int>(1, checked_number::to_int(json::integer(report, "pages", 1)));
    _summary->setText(QStringLiteral("%1 · %2\n%3人参战 · 用时 %4秒")
                          .arg(json::text(report, "name", QStringLiteral("首领")), json::text(report, "map"),
                               QString::number(json::integer(report, "total")),
                               QString::number(json::number(report, "seconds"), 'f', 1)));
    // _page counts from zero and the caption from one: page 0 of 3 reads "1 / 3", with only the
    // next button enabled.
    _caption->setText(QStringLiteral("%1 / %2").arg(QString::number(_page + 1), QString::number(_pages)));
    _previous->setEnabled(_page > 0);
    _next->setEnabled(_page < _pages - 1);
    _rebuild_rows(report);
    // Unsettled rows keep the beat asking for this same page until every row is ready.
    _pending = _any_unsettled(report);
}

void boss_report_panel::_rebuild_rows(const QJsonObject& report)
{
    // Takes out everything but the closing stretch, separator lines included. takeAt() hands over
    // the item without deleting it or its widget, so both are deleted here.
    while (_rows_layout->count() > 1) {
        QLayoutItem* item = _rows_layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    // The list holds plain pointers to the rows just deleted, so it must be emptied before rows()
    // is called again.
    _row_widgets.clear();
    const QJsonArray rows = json::array(report, "rows");
    // Rows beyond ROWS_PER_PAGE are left out, since their places would collide with those of the
    // next page.
    const int shown = std::min<int>(ROWS_PER_PAGE, static_cast<int>(rows.size()));
    for (int position = 0; position < shown; ++position) {
        // Places run on across pages: with 10 rows to a page, position 3 on page 2 would be 2 * 10
        // + 3 + 1 = 24.
        const int place = _page * ROWS_PER_PAGE + position + 1;
        _row_widgets.append(_make_row(rows[position].toObject(), place));
        // The index count() - 1 is that of the stretch, so the row goes in just before it, and the
        // separator then follows the row. Being added to the layout also gives the row its parent.
        _rows_layout->insertWidget(_rows_layout->count() - 1, _row_widgets.last());
        auto* rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet("color: #5c4a30; background: #5c4a30;");
        rule->setFixedHeight(1);
        _rows_layout->insertWidget(_rows_layout->count() - 1, rule);
    }
}

QWidget* boss_report_panel::_make_row(const QJsonObject& row, int place)
{
    auto* widget = new QWidget;
    widget->setObjectName(ROW_NAME);
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setAlignment(Qt::AlignTop);

    QLabel* place_label = text_label(QString::number(place), 18, GOLD_COLOUR, "Place");
    place_label->setFixedWidth(PLACE_WIDTH);
    line->addWidget(place_label, 0, Qt::AlignTop);

    auto* who = new QWidget;
    who->setFixedWidth(NAME_WIDTH);
    auto* who_column = new QVBoxLayout(who);
    who_column->setContentsMargins(0, 0, 0, 0);
    who_column->setSpacing(2);
    auto* identity = new QHBoxLayout;
    identity->setSpacing(4);
    GamePictureView* avatar =
        GameProfessionArt::image(GameProfessionArt::entity_avatar(row), QSize(AVATAR_SIDE, AVATAR_SIDE));
    avatar->setFixedSize(AVATAR_SIDE, AVATAR_SIDE);
    identity->addWidget(avatar);
    identity->addWidget(text_label(json::text(row, "name", QStringLiteral("道友")), 15, TEXT_COLOUR, "Name"), 1);
    who_column->addLayout(identity);
    // A row without a rank of its own uses its place in the list.
    const QString bonus = json::boolean(row, "rank_bonus")
                              ? QStringLiteral("输出第%1名加赏").arg(json::integer(row, "rank", place))
                              : QString();
    const QString marks = marks_text(row);
    // Both labels are made for each row; one with no text is hidden, so it takes up no height
    // under the name.
    for (auto [text, colour, name] :
         {std::tuple{bonus, BONUS_COLOUR, "Bonus"}, std::tuple{marks, GOLD_COLOUR, "Marks"}}) {
        QLabel* tag = text_label(text, 13, colour, name);
        tag->setVisible(!text.isEmpty());
        who_column->addWidget(tag);
    }
    line->addWidget(who, 0, Qt::AlignTop);

    // Fixed notation keeps large damage totals out of exponent form. Damage 12345.6, percent 12.5
    // and dps 98.76 give the lines "12346", "12.5%" and "98.8 DPS".
    const QString numbers = QStringLiteral("%1\n%2%\n%3 DPS")
                                .arg(QString::number(json::number(row, "damage"), 'f', 0),
                                     QString::number(json::number(row, "percent"), 'f', 1),
                                     QString::number(json::number(row, "dps"), 'f', 1));
    QLabel* numbers_label = text_label(numbers, 14, TEXT_COLOUR, "Numbers");
    numbers_label->setWordWrap(false);  // three lines of its own, never rewrapped
    numbers_label->setFixedWidth(NUMBERS_WIDTH);
    line->addWidget(numbers_label, 0, Qt::AlignTop);

    // The same flag that _any_unsettled() tests: as long as a row shows the SETTLING text, the
    // panel goes on asking, and the rewards replace it on a later redraw.
    const bool ready = json::boolean(row, "ready");
    line->addWidget(
        text_label(ready ? rewards_text(row) : QString(SETTLING), 14, ready ? TEXT_COLOUR : MUTED_COLOUR, "Rewards"), 1,
        Qt::AlignTop);
    return widget;
}
