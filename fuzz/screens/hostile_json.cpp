/*
 * Makes a hostile copy of a JSON value, the same each time for the same value and turn. The public
 * hostile starts a counter at the turn and passes it by reference to walk, which recurses through
 * objects and arrays and advances it at each replacement. The counter picks an entry of NUMBERS
 * for a number and one of the six forms in hostile_text for a text.
 */
#include "hostile_json.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <array>
#include <limits>

namespace {

// Long enough to cost where a screen lays out or measures the whole text.
constexpr qsizetype LONG_TEXT = 1024;

// Indexed by the counter modulo 24: with turn 23 the first number becomes the array at the end,
// and a number right after it wraps round to 1e308.
const std::array<QJsonValue, 24> NUMBERS = {
    1e308,
    -1e308,
    9.3e18,
    -9.3e18,
    9223372036854775807.0,
    -9223372036854775808.0,
    9.3e15,
    4294967296.0,
    2147483648.0,
    -2147483649.0,
    std::numeric_limits<double>::denorm_min(),
    -1.0,
    -0.0,
    0.5,
    QJsonValue(QStringLiteral("NaN")),
    QJsonValue(QStringLiteral("Infinity")),
    1e300,
    QJsonValue(QStringLiteral("-Infinity")),
    QJsonValue(QStringLiteral("1e400")),
    QJsonValue(QStringLiteral("-9300000000000000000")),
    -1e300,
    QJsonValue(true),
    QJsonValue(QJsonObject{{"value", 9.3e18}}),
    QJsonValue(QJsonArray{-1e308}),
};

QString hostile_text(const QString& text, int pick)
{
    switch (pick % 6) {
        case 0:
            return fuzz::grown(text, LONG_TEXT);
        case 1:
            return text + QStringLiteral("%1%2%3%L1%99%");
        case 2:
            return QStringLiteral("\u0000\r\n\t\u001b\u202e\u200b") + text + QStringLiteral("\r");
        case 3:
            return QString::fromUtf8("👨‍👩‍👧‍👦😀🀄") + text + QChar(0xD83D);
        case 4:
            return QStringLiteral("<b>%1</b>&amp;<img src=x>").arg(text);
        default:
            return QStringLiteral("%1").arg(text) + QStringLiteral("-9.3e18");
    }
}

// Empty text and text over 64 characters do not match, so they are replaced too.
bool is_id(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_:.\\-]{1,64}$"));
    return pattern.match(text).hasMatch();
}

// Walks the value depth first; `next` counts the values replaced so far.
QJsonValue walk(const QJsonValue& value, int& next)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            it.value() = walk(it.value(), next);
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            *it = walk(*it, next);
        }
        return array;
    }
    if (value.isDouble()) {
        return NUMBERS.at(std::size_t(next++) % NUMBERS.size());
    }
    if (value.isString() && !is_id(value.toString())) {
        return hostile_text(value.toString(), next++);
    }
    // Booleans, nulls and ids pass unchanged and do not advance the counter.
    return value;
}

}  // namespace

namespace fuzz {

QString grown(const QString& text, qsizetype length)
{
    const QString seed = (text.isEmpty() ? QStringLiteral("灵宝·") : text) + QString::fromUtf8("😀");
    QString out;
    out.reserve(length);
    // The last round may overshoot: for "ab" and length 10 the seed has 4 units, so out reaches 12
    // and is cut to 9.
    while (out.size() < length - 1) {
        out += seed;
    }
    out.truncate(length - 1);
    return out;
}

QJsonValue hostile(const QJsonValue& value, int turn)
{
    // Starting at zero or above keeps pick % 6 from going negative.
    int next = turn < 0 ? 0 : turn;
    return walk(value, next);
}

QJsonObject hostile(const QJsonObject& object, int turn)
{
    return hostile(QJsonValue(object), turn).toObject();
}

}  // namespace fuzz
