/*
 * Converts JSON values to a setting's type through one entry, `typed`, which picks a converter and
 * reads the default in the matching type. The number converters leave parsing and the fallback to
 * checked_number, while the flag and text converters branch on the JSON kind themselves. `colour`
 * stands apart and normalises colour text.
 */
#include "client/state/setting_conversion.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QRegularExpression>

namespace setting_conversion {

bool to_flag(const QJsonValue& value, bool fallback)
{
    if (value.isString()) {
        static const QStringList TRUE_WORDS{"true", "1", "yes", "on"};
        // Text outside the list, the empty text included, is false; the fallback is left for null,
        // arrays and objects.
        return TRUE_WORDS.contains(value.toString().toLower());
    }
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isDouble()) {
        return value.toDouble() != 0.0;
    }
    return fallback;
}

int to_whole(const QJsonValue& value, int fallback)
{
    return checked_number::to_int(checked_number::whole_of(value, fallback));
}

double to_real(const QJsonValue& value, double fallback)
{
    return checked_number::real_of(value, fallback);
}

QString to_text(const QJsonValue& value)
{
    if (value.isString()) {
        return value.toString();
    }
    if (value.isBool()) {
        return value.toBool() ? "true" : "false";
    }
    if (value.isDouble()) {
        // json::text reads by key, so the bare number is wrapped in a one-key object first.
        return json::text(QJsonObject{{"v", value}}, "v");
    }
    return QString::fromUtf8(json::compact(value));
}

QJsonValue typed(Type type, const QJsonValue& value, const QJsonValue& fallback)
{
    switch (type) {
        case Type::Flag:
            return to_flag(value, fallback.toBool());
        case Type::Whole:
            return to_whole(value, fallback.toInt());
        case Type::Real:
            return to_real(value, fallback.toDouble());
        case Type::Text:
            return to_text(value);
    }
    // Reached only by a type value outside the enumerators, since each case returns.
    return fallback;
}

QString colour(const QString& text)
{
    static const QRegularExpression HEX(
        QRegularExpression::anchoredPattern("#?([0-9a-fA-F]{3,4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})"));
    const QRegularExpressionMatch match = HEX.match(text);
    if (!match.hasMatch()) {
        return {};
    }
    QString digits = match.captured(1).toLower();
    // Short forms double each digit: "#F80c" becomes "ff8800cc", and the cut to six digits below
    // then gives "#ff8800".
    if (digits.size() <= 4) {
        QString doubled;
        for (const QChar digit : digits) {
            doubled += QString(2, digit);
        }
        digits = doubled;
    }
    return "#" + digits.left(6);
}

}  // namespace setting_conversion
