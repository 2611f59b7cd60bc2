/*
 * Draws the damage meter from rows in the player model and two settings, the on/off switch and the
 * mode. The first show builds the widgets; after that _refresh redraws everything whenever the
 * model reports new rows, a setting changes or the panel is shown again. The switch and the mode
 * tabs only write to the settings store, and the store's changed signal leads back to _refresh.
 * Each line holds cells for both layouts, total with rate and the four gains, and a refresh shows
 * the set that fits the mode before it fills in the texts.
 */
#include "features/social/dps_panel.h"

#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "core/json_helpers.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// The position in this list is also the tab's id in _mode_group, which _refresh and mode_button
// look up again through indexOf.
const QStringList dps_panel::MODES{"damage", "heal", "gain"};
const QHash<QString, QString> dps_panel::TITLES{{"damage", "输出"}, {"heal", "治疗"}, {"gain", "收益"}};
// The damage and heal lists need two entries, since _show_headers and _fill_row read them with
// at(0) and at(1).
const QHash<QString, QStringList> dps_panel::HEADERS{
    {"damage", {"总伤害", "DPS"}}, {"heal", {"总治疗", "HPS"}}, {"gain", {"修为", "灵石", "银两", "装备"}}};
const QHash<QString, QString> dps_panel::WAITING{{"damage", "等待输出…"}, {"heal", "等待治疗…"}, {"gain", "等待收益…"}};
// The order matches the array positions of gain_values; rates_text treats position 3 differently
// from the rest.
const QStringList dps_panel::GAIN_TITLES{"修为", "灵石", "银两", "装备"};

namespace {

// Header and five lines take 6 × 23 = 138 and the six gaps of 2 take 12, which leaves 20 of
// TABLE_HEIGHT's 170 for the summary.
constexpr int LINE_HEIGHT = 23;
// Each line has its own layout, so the columns line up only because the header and the lines share
// these fixed widths; the name takes what is left.
constexpr int TOTAL_WIDTH = 72;
constexpr int RATE_WIDTH = 64;
constexpr int GAIN_WIDTH = 46;
const QString OWN_COLOUR = QStringLiteral("#e6c67e");
const QString OTHER_COLOUR = QStringLiteral("#8ed9a0");
const QString SUMMARY_COLOUR = QStringLiteral("#c9c2b0");
const QString PLAIN_COLOUR = QStringLiteral("#eadfc6");
const QString DASH = QStringLiteral("—");
const QString BUTTON_STYLE = QStringLiteral(
    "QPushButton { color: #eadfc6; background: #3b3024; border: 1px solid #a8874f; border-radius: 6px; }"
    "QPushButton:checked { background: #6a5234; border-color: #e0b86a; }"
    "QPushButton:disabled { color: #8c8272; border-color: #5c4a30; }");
const QString SWITCH_TIP = QStringLiteral(
    "输出、治疗为本次累计及每秒平均；收益为实际到账的修为、灵石、银两和装备件数。清除后重新统计；不影响队友自己的统计。"
    "换地图或重连会重新统计。");

// A width of 0 leaves the label free to stretch, as the name and the summary do.
elided_label* cell(QWidget* parent, int width, Qt::Alignment alignment, int size = 14)
{
    auto* label = new elided_label(parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    set_pixel_size(label, size);
    if (width > 0) label->setFixedWidth(width);
    return label;
}

void tint(std::initializer_list<QWidget*> cells, const QString& colour)
{
    for (QWidget* widget : cells) widget->setStyleSheet("background: transparent; color: " + colour + ";");
}

}  // namespace

dps_panel::dps_panel(QWidget* parent) : damage_meter_shell(parent) {}

// Callers test the result for null, so without a store the meter reads as off and clicks change
// nothing.
GameSettings* dps_panel::_settings() const
{
    return settings ? settings : GameSettings::instance();
}

bool dps_panel::_on() const
{
    const GameSettings* store = _settings();
    return store && json::boolean(store->values(), "show_dps");
}

// An unknown or missing stored mode becomes "damage". Callers rely on this, because HEADERS gives
// an empty list for an unknown mode and at(0) on it would fail.
QString dps_panel::current_mode() const
{
    const GameSettings* store = _settings();
    const QString mode = store ? json::text(store->values(), "dps_mode") : QString();
    return MODES.contains(mode) ? mode : QStringLiteral("damage");
}

std::array<double, 2> dps_panel::row_values(const QJsonObject& row, const QString& mode)
{
    if (mode == "damage") return {json::number(row, "damage"), json::number(row, "dps")};
    // The presence of the key decides, not its value: a row with "heal" 0 and "total" 500 gives 0.
    if (row.contains("heal")) return {json::number(row, "heal"), json::number(row, "hps")};
    return {json::number(row, "total"), json::number(row, "rate")};
}

// Missing entries stay 0 and extra ones are ignored, so [120, 3] becomes {120, 3, 0, 0}.
std::array<double, 4> dps_panel::gain_values(const QJsonObject& row, const QString& key)
{
    const QJsonArray list = json::array(row, key);
    std::array<double, 4> values{};
    for (qsizetype i = 0; i < 4 && i < list.size(); ++i) values[size_t(i)] = list.at(i).toDouble();
    return values;
}

QList<QJsonObject> dps_panel::rows_for(const QString& mode) const
{
    // With the server counting "heal", a request for "damage" gives no rows, and _fill_empty then
    // shows COUNTING.
    if (!state || (state->dps_meter != "all" && state->dps_meter != mode)) return {};
    QList<QJsonObject> rows;
    for (const QJsonValue& row : state->dps_rows) rows << row.toObject();
    // Gain rows are ranked by their first entry alone; the other three do not break ties.
    const auto key = [&mode](const QJsonObject& row) {
        return mode == "gain" ? gain_values(row, "gains")[0] : row_values(row, mode)[0];
    };
    // A stable sort keeps rows with equal values in the order they were pushed, so they do not
    // trade places between redraws.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const QJsonObject& a, const QJsonObject& b) { return key(a) > key(b); });
    return rows;
}

// 123456 gives "12.3万" and 9999 gives "9999".
QString dps_panel::number_text(double value)
{
    if (value >= 10000.0) return QString::asprintf("%.1f万", value / 10000.0);
    return QString::asprintf("%.0f", value);
}

QString dps_panel::rates_text(const std::array<double, 4>& rates)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        // The fourth rate keeps one decimal, because half an item an hour would otherwise read as
        // 0.
        const QString value = i < 3 ? number_text(rates[size_t(i)]) : QString::asprintf("%.1f", rates[3]);
        parts << GAIN_TITLES.at(i) + ' ' + value;
    }
    return parts.join(QStringLiteral(" · "));
}

void dps_panel::showEvent(QShowEvent* event)
{
    damage_meter_shell::showEvent(event);
    if (!_built) _build();
    // The empty handle shows that no connection is live, so a repeated show event does not connect
    // twice.
    if (state && !_rows_connection) {
        _rows_connection = connect(state.get(), &GamePlayerState::dps_changed, this, &dps_panel::_refresh);
    }
    // Pushes that came while the panel was hidden were not heard, so the lines may be out of date.
    _refresh();
}

// Stops redraws from pushes while hidden. Clearing the handle lets the next show connect again, to
// whichever state is set by then; the settings connection stays.
void dps_panel::hideEvent(QHideEvent* event)
{
    damage_meter_shell::hideEvent(event);
    disconnect(_rows_connection);
    _rows_connection = {};
}

void dps_panel::_build()
{
    _built = true;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(_build_toolbar());
    column->addWidget(_build_modes());
    column->addWidget(_build_table());
    column->addStretch(1);
    setStyleSheet(BUTTON_STYLE);
    // Connected once, to the store found at the first show. A different `settings` assigned later
    // would be read by _refresh, but its changes would not trigger one.
    if (GameSettings* store = _settings()) connect(store, &GameSettings::changed, this, &dps_panel::_refresh);
}

QWidget* dps_panel::_build_toolbar()
{
    auto* bar = new QWidget(this);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    _switch = new QCheckBox(QStringLiteral("显示统计"), bar);
    _switch->setObjectName("DpsSwitch");
    _switch->setToolTip(SWITCH_TIP);
    set_pixel_size(_switch, 17);
    _switch->setStyleSheet("color: " + PLAIN_COLOUR + ";");
    line->addWidget(_switch, 1);
    connect(_switch, &QCheckBox::toggled, this, [this](bool on) {
        if (GameSettings* store = _settings()) store->set_value("show_dps", on);
    });
    _clear = new QPushButton(QStringLiteral("清除"), bar);
    _clear->setObjectName("DpsClear");
    _clear->setFixedSize(54, 40);
    set_pixel_size(_clear, 16);
    line->addWidget(_clear);
    connect(_clear, &QPushButton::clicked, this, [this] {
        // Only the request goes out here; the rows on screen stay until the model reports new
        // ones.
        if (state) Q_EMIT state->social_requested(QJsonObject{{"type", "dps_reset"}});
    });
    return bar;
}

QWidget* dps_panel::_build_modes()
{
    _modes = new QWidget(this);
    auto* line = new QHBoxLayout(_modes);
    line->setContentsMargins(0, 0, 0, 0);
    _mode_group = new QButtonGroup(_modes);
    _mode_group->setExclusive(true);
    for (const QString& mode : MODES) {
        auto* tab = new QPushButton(TITLES.value(mode), _modes);
        tab->setObjectName("DpsMode_" + mode);
        tab->setCheckable(true);
        tab->setFixedHeight(32);
        tab->setFocusPolicy(Qt::NoFocus);
        set_pixel_size(tab, 15);
        _mode_group->addButton(tab, int(MODES.indexOf(mode)));
        line->addWidget(tab, 1);
        // Uses clicked and not toggled, because _refresh checks tabs in code, which emits toggled
        // but not clicked, and so does not write the setting back.
        connect(tab, &QPushButton::clicked, this, [this, mode] {
            if (GameSettings* store = _settings()) store->set_value("dps_mode", mode);
        });
    }
    return _modes;
}

QWidget* dps_panel::_build_table()
{
    _table = new QWidget(this);
    // The fixed height keeps the panel from jumping as lines and the summary come and go.
    _table->setFixedHeight(TABLE_HEIGHT);
    auto* rows = new QVBoxLayout(_table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    _header = _make_line(_table, true);
    _header.name->set_full_text(QStringLiteral("玩家"));
    rows->addWidget(_header.row);
    for (line_cells_t& line : _lines) {
        line = _make_line(_table, false);
        rows->addWidget(line.row);
    }
    _summary = cell(_table, 0, Qt::AlignLeft);
    _summary->setObjectName("DpsSummary");
    tint({_summary}, SUMMARY_COLOUR);
    rows->addWidget(_summary);
    rows->addStretch(1);
    return _table;
}

// Creates the cells of both layouts in every line; _show_headers later picks the visible set. Only
// the header's gain titles are final here, as its total and rate titles change with the mode.
dps_panel::line_cells_t dps_panel::_make_line(QWidget* parent, bool header)
{
    line_cells_t line;
    line.row = new QWidget(parent);
    line.row->setFixedHeight(LINE_HEIGHT);
    auto* cells = new QHBoxLayout(line.row);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(4);
    line.name = cell(line.row, 0, Qt::AlignLeft);
    cells->addWidget(line.name, 1);
    line.total = cell(line.row, TOTAL_WIDTH, Qt::AlignRight);
    line.rate = cell(line.row, RATE_WIDTH, Qt::AlignRight);
    cells->addWidget(line.total);
    cells->addWidget(line.rate);
    for (elided_label*& gain : line.gains) {
        gain = cell(line.row, GAIN_WIDTH, Qt::AlignRight);
        cells->addWidget(gain);
    }
    if (header) {
        for (int i = 0; i < 4; ++i) line.gains[size_t(i)]->set_full_text(GAIN_TITLES.at(i));
        tint({line.name, line.total, line.rate, line.gains[0], line.gains[1], line.gains[2], line.gains[3]},
             PLAIN_COLOUR);
    }
    return line;
}

// Must run before the lines are filled: it shows the number cells again that _fill_empty hid in an
// earlier refresh, and _fill_empty then hides them where needed.
void dps_panel::_show_headers(const QString& mode)
{
    const bool gain = mode == "gain";
    if (!gain) {
        _header.total->set_full_text(HEADERS.value(mode).at(0));
        _header.rate->set_full_text(HEADERS.value(mode).at(1));
    }
    for (line_cells_t* line : {&_header, &_lines[0], &_lines[1], &_lines[2], &_lines[3], &_lines[4]}) {
        line->total->setVisible(!gain);
        line->rate->setVisible(!gain);
        for (elided_label* cell_label : line->gains) cell_label->setVisible(gain);
    }
}

void dps_panel::_refresh()
{
    if (!_built) return;
    const bool on = _on();
    const QString mode = current_mode();
    // setChecked would otherwise emit toggled, and the handler would write the value just read
    // back to the store.
    const QSignalBlocker quiet(_switch);
    _switch->setChecked(on);
    _modes->setVisible(on);
    _table->setVisible(on);
    _clear->setEnabled(on);
    // In an exclusive group the checked tab ignores being unchecked and is released when another
    // is checked, so the order of this loop does not matter.
    for (QAbstractButton* tab : _mode_group->buttons()) tab->setChecked(_mode_group->id(tab) == MODES.indexOf(mode));
    _show_headers(mode);
    const QList<QJsonObject> rows = rows_for(mode);
    const QString own = state ? state->character_id : QString();
    const QJsonObject* summary = nullptr;
    for (int i = 0; i < LINES; ++i) {
        line_cells_t& line = _lines[size_t(i)];
        line.row->setVisible(i < rows.size() || (rows.isEmpty() && i == 0));
        if (i >= rows.size()) {
            _fill_empty(line, mode);
            continue;
        }
        _fill_row(line, i + 1, rows.at(i), mode);
        // Starts with the leader and moves to the player's own row if it is among the five. With
        // the own row third, the pointer goes from row 0 to row 2. It points into `rows`, which
        // must stay unchanged until the summary is written.
        if (!summary || json::text(rows.at(i), "id") == own) summary = &rows.at(i);
    }
    const bool summed = mode == "gain" && summary != nullptr;
    if (summed) {
        // The player's own summary has no name in front; another player's starts with theirs.
        const QString who = json::text(*summary, "id") == own ? QString() : json::text(*summary, "name", "道友") + ' ';
        _summary->set_full_text(who + "每小时：" + rates_text(gain_values(*summary, "rates")));
    }
    _summary->setVisible(summed);
}

void dps_panel::_fill_empty(line_cells_t& line, const QString& mode)
{
    // The same test as in rows_for: it tells "counted, but nothing yet" from "the server is
    // counting another mode".
    const bool counted = state && (state->dps_meter == "all" || state->dps_meter == mode);
    line.name->set_full_text(counted ? WAITING.value(mode) : QString(COUNTING));
    // Nothing counted yet: the waiting line takes the whole row, which in the narrow team tab
    // the fixed number columns would leave too little of to hold it.
    for (elided_label* number : {line.total, line.rate, line.gains[0], line.gains[1], line.gains[2], line.gains[3]}) {
        number->set_full_text(DASH);
        number->hide();
    }
    line.row->setToolTip({});
    // The line may still have the colour of a player it showed before.
    tint({line.name, line.total, line.rate, line.gains[0], line.gains[1], line.gains[2], line.gains[3]}, PLAIN_COLOUR);
}

void dps_panel::_fill_row(line_cells_t& line, int place, const QJsonObject& row, const QString& mode)
{
    const QString name = json::text(row, "name", QStringLiteral("道友"));
    line.name->set_full_text(QStringLiteral("%1. %2").arg(QString::number(place), name));
    const bool own = state && json::text(row, "id") == state->character_id;
    tint({line.name, line.total, line.rate, line.gains[0], line.gains[1], line.gains[2], line.gains[3]},
         own ? OWN_COLOUR : OTHER_COLOUR);
    if (mode == "gain") {
        const std::array<double, 4> gains = gain_values(row, "gains");
        for (size_t i = 0; i < 4; ++i) line.gains[i]->set_full_text(number_text(gains[i]));
        line.row->setToolTip(name + " · 每小时：" + rates_text(gain_values(row, "rates")));
        return;
    }
    const std::array<double, 2> values = row_values(row, mode);
    line.total->set_full_text(number_text(values[0]));
    line.rate->set_full_text(QString::asprintf("%.1f", values[1]));
    // The tooltip gives the total in full where the cell shortens it: 123456 against "12.3万".
    line.row->setToolTip(QStringLiteral("%1 · %2累计 %3 · %4 %5")
                             .arg(name, TITLES.value(mode), QString::asprintf("%.0f", values[0]),
                                  HEADERS.value(mode).at(1), QString::asprintf("%.1f", values[1])));
}

QStringList dps_panel::line_cells(int line) const
{
    const line_cells_t& cells = _lines.at(size_t(line));
    // isVisibleTo ignores whether the panel itself is on screen but does count the table, so a
    // switched-off meter gives empty lists. Before _build the row pointer is null, hence the order
    // of the tests.
    if (!_built || !cells.row->isVisibleTo(this)) return {};
    QStringList texts{cells.name->full_text()};
    for (const elided_label* label :
         {cells.total, cells.rate, cells.gains[0], cells.gains[1], cells.gains[2], cells.gains[3]})
        if (!label->isHidden()) texts << label->full_text();
    return texts;
}

QString dps_panel::line_tooltip(int line) const
{
    return _built ? _lines.at(size_t(line)).row->toolTip() : QString();
}

QString dps_panel::summary_text() const
{
    return _built && !_summary->isHidden() ? _summary->full_text() : QString();
}

// An unknown mode has index -1, which no tab uses as its id, so the result is null, as it is
// before the first show.
QPushButton* dps_panel::mode_button(const QString& mode) const
{
    return _mode_group ? qobject_cast<QPushButton*>(_mode_group->button(int(MODES.indexOf(mode)))) : nullptr;
}
