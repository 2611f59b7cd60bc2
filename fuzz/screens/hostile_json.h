#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace fuzz {

// The text (a Chinese seed when empty) and an emoji, repeated up to `length` - 1 UTF-16 units,
// so it ends in half of the emoji.
QString grown(const QString& text, qsizetype length);

// The value as a hostile server would send it. Every number becomes one at the edges of what
// JSON carries (±1e308, ±9.3e18, 2^63, 2^31, the smallest double, -1), a number written as
// text ("NaN", "Infinity", "1e400", "-9300000000000000000") or a value of another type; every
// text that is not an id (ASCII without blanks) becomes long (cut inside an emoji), holds
// "%1" markers, control characters, emoji or markup. Ids stay, so records still find each
// other. `turn` shifts which value lands where, so each message of an input differs.
QJsonValue hostile(const QJsonValue& value, int turn);
QJsonObject hostile(const QJsonObject& object, int turn);

}  // namespace fuzz
