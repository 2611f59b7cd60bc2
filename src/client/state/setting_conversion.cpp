#include "client/state/setting_conversion.h"

#include "core/json_helpers.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace setting_conversion {

namespace {

std::optional<double> finite_number(const QJsonValue& value)
{
    double number = 0.0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().toDouble(&ok);
        if (!ok) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

bool to_flag(const QJsonValue& value, bool fallback)
{
    if (value.isString()) {
        static const QStringList TRUE_WORDS{"true", "1", "yes", "on"};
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
    const std::optional<double> number = finite_number(value);
    if (!number) {
        return fallback;
    }
    // Held in range first: casting a value beyond int is undefined behaviour.
    const double whole = std::trunc(*number);
    return static_cast<int>(std::clamp(whole, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

double to_real(const QJsonValue& value, double fallback)
{
    return finite_number(value).value_or(fallback);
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
