/*
 * Converts between JSON values and the texts and numbers the client works with. The readers take a
 * missing key or an unfit type as the fallback or an empty container, so callers can chain them
 * without checks. Text goes through to_text(), and numbers go through checked_number. Two further
 * helpers make percent-encoded text and random hex.
 */
#include "core/json_helpers.h"

#include "core/checked_number.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <cmath>

namespace json {

// QJsonObject keeps its keys sorted, so the compact form already has sorted keys.
QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonValue& value)
{
    if (value.isObject()) {
        return compact(value.toObject());
    }
    if (value.isArray()) {
        return compact(value.toArray());
    }
    // Scalars: wrap in an array and strip the brackets, so escaping follows QJsonDocument.
    const QByteArray wrapped = compact(QJsonArray{value});
    // The value true is wrapped as [true], six bytes, and mid(1, 4) gives back the bare word.
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonObject parse_object(const QByteArray& bytes, bool* ok)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A valid document whose root is an array fails here too. Since failure and a real {} both
    // return an empty object, only ok tells them apart.
    const bool parsed = error.error == QJsonParseError::NoError && document.isObject();
    if (ok) {
        *ok = parsed;
    }
    return parsed ? document.object() : QJsonObject();
}

QString text(const QJsonObject& object, const QString& key, const QString& fallback)
{
    return to_text(object.value(key), fallback);
}

QString to_text(const QJsonValue& value, const QString& fallback)
{
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The bound lies just under 2^53, up to which a double holds every whole number exactly,
        // and it keeps the cast within qint64. So 3.0 gives "3", while 2.5 takes the other branch
        // and gives "2.5".
        return number == std::floor(number) && std::abs(number) < 9.0e15 ? QString::number(static_cast<qint64>(number))
                                                                         : QString::number(number);
    }
    return fallback;
}

qint64 integer(const QJsonObject& object, const QString& key, qint64 fallback)
{
    return checked_number::whole_of(object.value(key), fallback);
}

double number(const QJsonObject& object, const QString& key, double fallback)
{
    return checked_number::real_of(object.value(key), fallback);
}

bool boolean(const QJsonObject& object, const QString& key, bool fallback)
{
    const QJsonValue value = object.value(key);
    // Only a JSON true or false counts: the number 1 or the text "true" gives the fallback.
    return value.isBool() ? value.toBool() : fallback;
}

QString name_or(const QJsonObject& record, const QString& fallback)
{
    const QString name = text(record, "name");
    return name.isEmpty() ? fallback : name;
}

QJsonObject object(const QJsonObject& object, const QString& key)
{
    return object.value(key).toObject();
}

QJsonArray array(const QJsonObject& object, const QString& key)
{
    return object.value(key).toArray();
}

QString percent_encode(const QString& value)
{
    static const char* HEX = "0123456789ABCDEF";
    QString out;
    for (const char raw : value.toUtf8()) {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into HEX.
        const auto byte = static_cast<unsigned char>(raw);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out += QChar(byte);
        } else {
            out += '%';
            // The high half of the byte comes first: é is C3 A9 in UTF-8, and C3 splits into 12
            // and 3, so the text becomes %C3%A9.
            out += QChar(HEX[byte >> 4]);
            out += QChar(HEX[byte & 0x0F]);
        }
    }
    return out;
}

QString random_hex(int count)
{
    QByteArray bytes;
    // Grows by four bytes a turn and is then cut: a count of 6 draws two words, keeps 6 of the 8
    // bytes and returns 12 hex digits.
    while (bytes.size() < count) {
        const quint32 word = QRandomGenerator::system()->generate();
        bytes.append(reinterpret_cast<const char*>(&word), sizeof(word));
    }
    bytes.truncate(count);
    return QString::fromLatin1(bytes.toHex());
}

}  // namespace json
