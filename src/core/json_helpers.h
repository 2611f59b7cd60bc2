#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading network data with defaults, and writing JSON the way the client sends it:
// compact, without blanks, object keys in sorted order.
namespace json {

QByteArray compact(const QJsonObject& object);
QByteArray compact(const QJsonArray& array);
QByteArray compact(const QJsonValue& value);
// Parses an object; anything else (or broken JSON) gives an empty object.
QJsonObject parse_object(const QByteArray& bytes, bool* ok = nullptr);

QString text(const QJsonObject& object, const QString& key, const QString& fallback = {});
// The whole number and the finite real of a key, read through checked_number (whole_of,
// real_of): numbers or numeric texts, held to range.
qint64 integer(const QJsonObject& object, const QString& key, qint64 fallback = 0);
double number(const QJsonObject& object, const QString& key, double fallback = 0.0);
bool boolean(const QJsonObject& object, const QString& key, bool fallback = false);
// The record's "name" text, or the fallback where that is empty or missing.
QString name_or(const QJsonObject& record, const QString& fallback);
QJsonObject object(const QJsonObject& object, const QString& key);
QJsonArray array(const QJsonObject& object, const QString& key);
// A text, or a number written as servers mean it (whole numbers without a fraction).
QString to_text(const QJsonValue& value, const QString& fallback = {});

// Every byte of the UTF-8 form other than A-Z a-z 0-9 - _ . ~ becomes %XX (upper-case hex).
QString percent_encode(const QString& value);
// Hex text of count bytes from the system's secure random source.
QString random_hex(int count);

}  // namespace json
