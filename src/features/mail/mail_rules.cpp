/*
 * Holds the mailbox's rules as functions without state over JSON records. The filter, the counters
 * and the button conditions all rest on is_read() and attachment_count(), so a change to either of
 * these shifts them together.
 */
#include "features/mail/mail_rules.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/keyed_sort.h"

#include <QDateTime>
#include <algorithm>
#include <functional>
#include <tuple>

namespace mail_rules {

namespace {

constexpr int BEIJING_OFFSET_SECONDS = 8 * 3600;

}  // namespace

qint64 attachment_count(const QJsonObject& mail)
{
    const QJsonValue count = mail.value("item_count");
    // A record may carry only one page of its items, so a given count wins: `item_count` 30 with
    // 24 items gives 30. A missing or null count falls back to the items, and a negative one
    // becomes 0.
    if (!count.isUndefined() && !count.isNull()) {
        return std::max<qint64>(0, checked_number::whole_of(count));
    }
    return json::array(mail, "items").size();
}

bool is_read(const QJsonObject& mail)
{
    return json::boolean(mail, "read");
}

bool passes(const QJsonObject& mail, int filter)
{
    if (filter == UNREAD) return !is_read(mail);
    if (filter == WITH_ATTACHMENTS) return attachment_count(mail) > 0;
    // Any other filter number, not just ALL, lets every mail through.
    return true;
}

QList<QJsonObject> sorted(const QList<QJsonObject>& mails)
{
    // Unread first, then the latest update, then the larger id as text.
    return sorted_by_key(
        mails,
        [](const QJsonObject& mail) {
            // Compared from the greatest down, so true, meaning unread, comes first. Ids compare
            // as text: "9" stands before "10".
            return std::tuple(!is_read(mail), json::integer(mail, "updated"), json::to_text(mail.value("id")));
        },
        std::greater<>());
}

QList<QJsonObject> kept(const QJsonArray& list, int filter)
{
    QList<QJsonObject> mails;
    for (const QJsonValue& value : list) {
        const QJsonObject mail = value.toObject();
        if (passes(mail, filter)) mails << mail;
    }
    return mails;
}

int unread_count(const QJsonArray& list)
{
    return int(
        std::count_if(list.begin(), list.end(), [](const QJsonValue& mail) { return !is_read(mail.toObject()); }));
}

bool any_clearable(const QJsonArray& list)
{
    return std::any_of(list.begin(), list.end(), [](const QJsonValue& value) {
        return is_read(value.toObject()) && attachment_count(value.toObject()) == 0;
    });
}

bool any_attachment(const QJsonArray& list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const QJsonValue& value) { return attachment_count(value.toObject()) > 0; });
}

int page_count(qint64 count, int size)
{
    // No mail still makes one page, so callers can clamp to `pages - 1`. The size test also
    // prevents a division by zero.
    if (size <= 0 || count <= 0) return 1;
    // Rounded up: 11 mails at 5 a page give 15 / 5 = 3.
    return checked_number::to_int(std::max<qint64>(1, checked_number::add(count, size - 1) / size));
}

QString full_date(qint64 unix_seconds)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(unix_seconds, Qt::OffsetFromUTC, BEIJING_OFFSET_SECONDS);
    return time.toString("yyyy-MM-dd HH:mm:ss");
}

QString short_date(qint64 unix_seconds)
{
    // Cuts off the year and the seconds: "2024-03-05 08:07:09" becomes "03-05 08:07".
    return full_date(unix_seconds).mid(5, 11);
}

}  // namespace mail_rules
