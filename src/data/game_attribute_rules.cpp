/*
 * Looks up attribute records by id and turns raw numbers into the text shown for them. The unit in
 * a record picks the number format, and modifier_text builds its line from label and format_delta.
 * A new unit therefore has to be handled in format_value, and in format_delta too if a change of
 * it reads differently from the value itself.
 */
#include "data/game_attribute_rules.h"

#include "core/json_helpers.h"
#include "data/data_file.h"

#include <algorithm>
#include <cmath>

namespace {

const QString MINUS = QStringLiteral("\u2212");
constexpr double NO_CHANGE_BELOW = 0.00001;

// Halves go away from zero; adding 0.0 turns a rounded -0 into 0 so it never prints "-0".
QString whole_number(double value)
{
    return QString::number(std::round(value) + 0.0, 'f', 0);
}

}  // namespace

const GameAttributeRules& GameAttributeRules::shared()
{
    static const GameAttributeRules rules = load(PATH);
    return rules;
}

GameAttributeRules GameAttributeRules::load(const QString& path)
{
    return GameAttributeRules(DataFile::read_object(path));
}

GameAttributeRules::GameAttributeRules(const QJsonObject& document)
    : _definitions(DataFile::records(document, "definitions"))
{
    for (const QJsonValue& group : document.value("groups").toArray()) {
        if (group.isString()) {
            _groups.append(group.toString());
        }
    }
}

QJsonObject GameAttributeRules::definition(const QString& stat) const
{
    for (const QJsonValue& entry : _definitions) {
        const QJsonObject record = entry.toObject();
        if (json::text(record, "id") == stat) {
            return record;
        }
    }
    // An unknown id ends here with an empty record, so label and _unit fall through to their
    // defaults and the stat prints as a plain number.
    return {};
}

QString GameAttributeRules::label(const QString& stat, const QString& fallback) const
{
    return json::text(definition(stat), "label", fallback.isEmpty() ? stat : fallback);
}

QString GameAttributeRules::_unit(const QString& stat) const
{
    return json::text(definition(stat), "unit", "number");
}

QString GameAttributeRules::format_value(const QString& stat, double value) const
{
    const QString unit = _unit(stat);
    if (unit == "percent") {
        return QString::asprintf("%.1f%%", value);
    }
    if (unit == "rate") {
        // The value counts actions per second and is shown as seconds per action: 2.0 prints 0.50.
        // The clamp keeps the divisor away from zero, so the result stays between 0.20 and 5.00.
        return QString::asprintf("%.2f秒/次", 1.0 / std::clamp(value, 0.2, 5.0));
    }
    if (unit == "speed" || unit == "regen") {
        return QString::asprintf("%.1f/秒", value);
    }
    return whole_number(value);
}

QString GameAttributeRules::format_delta(const QString& stat, double value) const
{
    const double magnitude = std::abs(value);
    // Written as a negated >= so that NaN, which fails the comparison, also reads as no change.
    if (!(magnitude >= NO_CHANGE_BELOW)) {
        return QStringLiteral("无变化");
    }
    const QString sign = value > 0 ? QStringLiteral("+") : MINUS;
    // Must come before the unit checks: format_value would take the reciprocal, and a gain of 0.1
    // would be clamped to 0.2 and print as 5.00 seconds.
    if (stat == "attack_speed") {
        return sign + QString::asprintf("%.2f次/秒", magnitude);
    }
    if (_unit(stat) == "percent") {
        return sign + QString::asprintf("%.1f百分点", magnitude);
    }
    return sign + format_value(stat, magnitude);
}

QString GameAttributeRules::modifier_text(const QJsonObject& modifier) const
{
    const QString stat = json::text(modifier, "stat");
    const double value = json::number(modifier, "value", 0.0);
    const QString caption = label(stat, json::text(modifier, "label"));
    if (json::text(modifier, "op", "flat") == "increased") {
        return QString::asprintf("%s +%.1f%%", qUtf8Printable(caption), value);
    }
    return caption + " " + format_delta(stat, value);
}
