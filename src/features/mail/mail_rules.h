#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The mailbox's rules without widgets: attachment counts, filters, the list order, page
// counts and the Beijing-time date texts.
namespace mail_rules {

enum Filter { ALL = 0, UNREAD = 1, WITH_ATTACHMENTS = 2 };

// `item_count` when the record carries one, else the number of its `items`.
qint64 attachment_count(const QJsonObject& mail);
bool is_read(const QJsonObject& mail);
bool passes(const QJsonObject& mail, int filter);
// Unread before read, then `updated` descending, then `id` descending as text.
QList<QJsonObject> sorted(const QList<QJsonObject>& mails);
// The mails of the list that pass the filter, in list order.
QList<QJsonObject> kept(const QJsonArray& list, int filter);
int unread_count(const QJsonArray& list);
// A read mail without attachments exists: a clean read has something to remove.
bool any_clearable(const QJsonArray& list);
bool any_attachment(const QJsonArray& list);
// max(1, ceiling(count / size)).
int page_count(qint64 count, int size);
// The whole form in UTC+8, "YYYY-MM-DD HH:MM:SS", whatever the system's zone.
QString full_date(qint64 unix_seconds);
// "MM-DD HH:MM" of the whole form.
QString short_date(qint64 unix_seconds);

}  // namespace mail_rules
