#include "core/json_key_order.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <simdjson.h>

#include <optional>
#include <utility>

namespace dom = simdjson::dom;

namespace json_key_order {

namespace {

using Orders = QHash<QByteArray, QStringList>;

// The noted orders by record. The recent memory is two generations: a record seen again (noted
// or asked for) moves into the current one, and a full current generation becomes the
// previous one, dropping the older.
struct Book {
    QMutex mutex;
    Orders always;
    Orders current;
    Orders previous;

    void keep_recent(const QByteArray& record, const QStringList& order)
    {
        current.insert(record, order);
        if (current.size() >= RECENT_GENERATION) {
            previous = std::exchange(current, {});
        }
    }
};

Book& book()
{
    static Book instance;
    return instance;
}

// Two records with the same keys and values give the same text, whatever order built them.
QByteArray fingerprint(const QJsonObject& record)
{
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value as Qt's parser would read it, for texts, numbers, flags and null; none otherwise.
std::optional<QJsonValue> scalar(dom::element value)
{
    switch (value.type()) {
        case dom::element_type::INT64:
            return QJsonValue(static_cast<qint64>(value.get_int64().value_unsafe()));
        case dom::element_type::UINT64:
        case dom::element_type::DOUBLE:
            return QJsonValue(value.get_double().value_unsafe());
        case dom::element_type::STRING:
            return QJsonValue(utf8(value.get_string().value_unsafe()));
        case dom::element_type::BOOL:
            return QJsonValue(value.get_bool().value_unsafe());
        case dom::element_type::NULL_VALUE:
            return QJsonValue(QJsonValue::Null);
        case dom::element_type::OBJECT:
        case dom::element_type::ARRAY:
            break;
    }
    return std::nullopt;
}

struct Noted {
    QByteArray record;
    QStringList order;
};

void collect(dom::element value, QList<Noted>& noted);

void collect_object(dom::object members, QList<Noted>& noted)
{
    QJsonObject record;
    QStringList order;
    bool flat = true;
    for (const dom::key_value_pair member : members) {
        const std::optional<QJsonValue> item = scalar(member.value);
        if (!item) {
            flat = false;
            collect(member.value, noted);
        } else if (flat) {
            order.append(utf8(member.key));
            record.insert(order.last(), *item);
        }
    }
    // A record whose keys repeat has no one order; one already sorted needs none noted.
    if (flat && order.size() >= 2 && record.size() == order.size() && record.keys() != order) {
        noted.append({fingerprint(record), order});
    }
}

void collect(dom::element value, QList<Noted>& noted)
{
    if (value.is_object()) {
        collect_object(dom::object(value), noted);
    } else if (value.is_array()) {
        for (const dom::element item : dom::array(value)) {
            collect(item, noted);
        }
    }
}

}  // namespace

void note(const QByteArray& document, Keep keep)
{
    dom::parser parser;
    dom::element root;
    if (parser.parse(document.constData(), static_cast<std::size_t>(document.size())).get(root)) {
        return;
    }
    QList<Noted> noted;
    collect(root, noted);
    Book& orders = book();
    const QMutexLocker lock(&orders.mutex);
    for (const Noted& entry : std::as_const(noted)) {
        if (keep == Keep::always) {
            orders.always.insert(entry.record, entry.order);
        } else {
            orders.keep_recent(entry.record, entry.order);
        }
    }
}

QStringList keys(const QJsonObject& record)
{
    if (record.size() < 2) {
        return record.keys();
    }
    const QByteArray text = fingerprint(record);
    Book& orders = book();
    const QMutexLocker lock(&orders.mutex);
    if (const auto found = orders.always.constFind(text); found != orders.always.constEnd()) {
        return *found;
    }
    if (const auto found = orders.current.constFind(text); found != orders.current.constEnd()) {
        return *found;
    }
    if (const auto found = orders.previous.constFind(text); found != orders.previous.constEnd()) {
        const QStringList order = *found;
        orders.keep_recent(text, order);
        return order;
    }
    return record.keys();
}

}  // namespace json_key_order
