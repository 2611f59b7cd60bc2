/*
 * Shows stat changes as one rising, fading batch of outlined labels. enqueue filters the changes,
 * clears the old batch and builds a new one; from then on the frame clock drives _step, which
 * ages, lifts and fades it until clear removes it. _lines and _labels run in parallel, index for
 * index, and the batch widget, grid and effect exist only between _show_batch and clear.
 */
#include "main_game/hud/attribute_feedback.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "ui/text/game_outlined_label.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

const QStringList attribute_feedback::LEADING_STATS{"power",       "health",  "mana",         "attack",
                                                    "spell_power", "defense", "spell_defense"};
const QStringList attribute_feedback::FONT_FAMILIES{"Microsoft YaHei", "Noto Sans CJK SC", "sans-serif"};

namespace {

const QColor OUTLINE = QColor::fromRgbF(0x08 / 255.0F, 0x0a / 255.0F, 0x0a / 255.0F, 0.95F);

// Two decimals always leave a point in the text, so the loop can't eat zeros of the whole part:
// 100.00 becomes "100" and 12.50 becomes "12.5".
QString trimmed_decimals(double size)
{
    QString text = QString::number(size, 'f', 2);
    while (text.endsWith('0')) {
        text.chop(1);
    }
    if (text.endsWith('.')) {
        text.chop(1);
    }
    return text;
}

QString unit_suffix(const QString& unit)
{
    if (unit == "percent") return QStringLiteral("百分点");
    if (unit == "rate") return QStringLiteral("次/秒");
    if (unit == "speed" || unit == "regen") return QStringLiteral("/秒");
    return {};
}

}  // namespace

// Clock and rules are held by reference, so those passed in must outlive the overlay.
attribute_feedback::attribute_feedback(QWidget* parent, FrameClock* clock, const GameAttributeRules* rules)
    : stat_change_overlay(parent),
      _clock(clock ? *clock : FrameClock::instance()),
      _rules(rules ? *rules : GameAttributeRules::shared())
{
}

// Drops unknown stats, non-numbers and tiny changes. At two decimals 0.004 would read as 0, so it
// falls below SMALLEST.
QJsonObject attribute_feedback::kept_changes(const QJsonObject& changes) const
{
    QJsonObject kept;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const double value = it.value().toDouble(std::nan(""));
        const bool known = it.key() == "power" || !_rules.definition(it.key()).isEmpty();
        if (known && it.value().isDouble() && std::isfinite(value) && std::abs(value) >= SMALLEST) {
            kept.insert(it.key(), value);
        }
    }
    return kept;
}

void attribute_feedback::enqueue(const QJsonObject& changes)
{
    const QJsonObject kept = kept_changes(changes);
    // With nothing worth showing, the batch already on screen is left to finish.
    if (kept.isEmpty()) {
        return;
    }
    clear();
    _show_batch(kept);
}

void attribute_feedback::clear()
{
    disconnect(_frames);
    _frames = {};
    // Deleting the batch also deletes its children, the labels, grid and effect, so the pointers
    // to them are only reset. Calling this with no batch is harmless.
    delete _batch;
    _batch = nullptr;
    _grid = nullptr;
    _fade = nullptr;
    _labels.clear();
    _lines.clear();
    _age = 0.0;
    _rise = 0.0;
}

QString attribute_feedback::_caption(const QString& stat) const
{
    if (stat == "power") return QStringLiteral("战力");
    if (stat == "attack_speed") return QStringLiteral("攻击速度");
    const QString label = json::text(_rules.definition(stat), "label");
    return label.isEmpty() ? stat : label;
}

// The sign comes from the change and the digits from its size: 0.25 with the unit "rate" gives
// "+0.25次/秒". Power is rounded to a whole number and has no unit.
QString attribute_feedback::change_text(const QString& stat, double change) const
{
    const QString sign = change > 0 ? QStringLiteral("+") : QStringLiteral("\u2212");
    const double size = std::abs(change);
    if (stat == "power") {
        return sign + QString::number(checked_number::rounded(size));
    }
    return sign + trimmed_decimals(size) + unit_suffix(json::text(_rules.definition(stat), "unit"));
}

// Leading stats come first, then the others in the order of the rules, each once. The order of the
// incoming object plays no part.
QList<attribute_feedback::Line> attribute_feedback::batch_lines(const QJsonObject& changes) const
{
    QStringList order = LEADING_STATS;
    for (const QJsonValue& definition : _rules.definitions()) {
        const QString stat = json::text(definition.toObject(), "id");
        if (!order.contains(stat)) {
            order.append(stat);
        }
    }
    QList<Line> lines;
    for (const QString& stat : std::as_const(order)) {
        if (!changes.contains(stat)) {
            continue;
        }
        const double change = changes.value(stat).toDouble();
        const bool power = stat == "power";
        // A loss takes the negative colour even for power; the power colour marks gains only.
        const QColor colour = change < 0 ? NEGATIVE : power ? POWER_GAIN : POSITIVE;
        lines.append({_caption(stat) + "  " + change_text(stat, change), colour, power});
    }
    return lines;
}

// Eight lines still fit one column; nine take three columns in landscape and two in portrait.
int attribute_feedback::columns(int lines, bool landscape)
{
    return lines <= ONE_COLUMN_LINES ? 1 : landscape ? 3 : 2;
}

// Shares the height among the rows and keeps the result between 16 and the cap. A landscape view
// 360 high with 8 rows gives 220 / 8 = 27, less 10, so 17.
int attribute_feedback::font_size(int view_height, int rows, bool landscape)
{
    return std::min(landscape ? 22 : 24, std::max(16, (view_height - 140) / std::max(1, rows) - 10));
}

double attribute_feedback::batch_opacity() const
{
    return _fade ? _fade->opacity() : 0.0;
}

void attribute_feedback::_show_batch(const QJsonObject& changes)
{
    _lines = batch_lines(changes);
    _batch = new QWidget(this);
    _batch->setObjectName("StatChangeBatch");
    _batch->setAttribute(Qt::WA_TransparentForMouseEvents);
    _grid = new QGridLayout(_batch);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(18);
    _grid->setVerticalSpacing(4);
    for (const Line& line : std::as_const(_lines)) {
        auto* label = new GameOutlinedLabel(_batch);
        label->setText(line.text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);  // a line too long for its cell wraps inside it
        label->set_colors(line.colour, OUTLINE, 5);
        _labels.append(label);
    }
    _fade = new QGraphicsOpacityEffect(_batch);
    _fade->setOpacity(1.0);
    _batch->setGraphicsEffect(_fade);
    _layout_batch();
    _batch->show();
    // Connected last, since _step uses the grid and the effect built above.
    _frames = connect(&_clock, &FrameClock::frame, this, &attribute_feedback::_step);
}

void attribute_feedback::_layout_batch()
{
    if (!_batch) {
        return;
    }
    const bool landscape = width() > height();
    const int count = int(_labels.size());
    const int column_count = columns(count, landscape);
    // Rounds up, so 10 lines in 3 columns need 4 rows.
    const int rows = (count + column_count - 1) / column_count;
    const int size = font_size(height(), rows, landscape);
    // All three columns are set each time: after a turn from landscape to portrait the third would
    // otherwise keep its stretch and take up width while empty.
    for (int column = 0; column < 3; ++column) {
        _grid->setColumnStretch(column, column < column_count ? 1 : 0);
    }
    for (int i = 0; i < count; ++i) {
        GameOutlinedLabel* label = _labels.at(i);
        QFont font;
        font.setFamilies(FONT_FAMILIES);
        font.setWeight(QFont::Bold);
        font.setPixelSize(_lines.at(i).power ? size + 2 : size);
        label->setFont(font);
        // The cell depends on the column count, so a new layout moves the label. With 3 columns,
        // label 4 goes to row 1, column 1.
        _grid->removeWidget(label);
        _grid->addWidget(label, i / column_count, i % column_count, Qt::AlignCenter);
    }
    _place();
}

void attribute_feedback::_place()
{
    const bool landscape = width() > height();
    const int batch_width = std::min(landscape ? 1000 : 680, width() - 40);
    // Wrapped labels make the height depend on the width; the size hint serves when the grid
    // reports no such height.
    const int batch_height = _grid->totalHeightForWidth(batch_width) > 0 ? _grid->totalHeightForWidth(batch_width)
                                                                         : _grid->totalSizeHint().height();
    const double share = landscape ? 0.48 : 0.4;
    // Keeps 36 pixels free below, but never starts above 80. In a view 720 high in landscape, a
    // batch of 200 starts at 345.6 and one of 400 at 284. The rise is taken off afterwards, so it
    // isn't held by that floor.
    const double top = std::max(80.0, std::min(height() * share, double(height() - batch_height - 36)));
    _batch->setGeometry((width() - batch_width) / 2, int(std::lround(top - _rise)), batch_width, batch_height);
}

void attribute_feedback::_step(double seconds)
{
    const double length = duration(int(_lines.size()));
    _age += seconds;
    if (_age >= length) {
        // clear has nulled the effect and the grid, so the step must end here.
        clear();
        return;
    }
    _rise = RISE * _age / length;
    // Full opacity holds until the last FADE_TIME seconds: a short batch of 2.65 seconds starts to
    // fade at 2.25 and is at half by 2.45.
    _fade->setOpacity(std::clamp((length - _age) / FADE_TIME, 0.0, 1.0));
    _place();
}

// Only fonts, grid and place are redone; age and rise carry on, so a resize doesn't restart the
// batch.
void attribute_feedback::resizeEvent(QResizeEvent* event)
{
    stat_change_overlay::resizeEvent(event);
    _layout_batch();
}
