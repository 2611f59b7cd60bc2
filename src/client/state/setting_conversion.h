#pragma once

#include <QJsonValue>
#include <QString>

// Turning stored or handed-in values into a setting's type. Anything that cannot be read
// as that type gives the fallback, so a hand-edited or damaged file never breaks a setting.
namespace setting_conversion {

enum class Type { Flag, Whole, Real, Text };

// A text is true when it reads "true", "1", "yes" or "on" (any case); a flag or number gives
// its truth value.
bool to_flag(const QJsonValue& value, bool fallback);
// A number or numeric text cut toward zero, held within the range of int.
int to_whole(const QJsonValue& value, int fallback);
// A finite number or numeric text.
double to_real(const QJsonValue& value, double fallback);
QString to_text(const QJsonValue& value);
// The value converted to the type of the setting whose default is fallback.
QJsonValue typed(Type type, const QJsonValue& value, const QJsonValue& fallback);

// "#" and six lower-case hex digits, from 3, 4, 6 or 8 hex digits with or without "#"
// (short forms double each digit; a trailing alpha part is dropped). Empty when invalid.
QString colour(const QString& text);

}  // namespace setting_conversion
