/*
 * Serves one character's mailbox from a JSON array held in memory. A single wildcard GET route
 * answers both the list and one mail, building each view afresh from the stored records. Those
 * records change through set_mail and take, so a test applies an intent first and the next GET
 * shows its result. Page numbers start at 0, and a page past the end is answered with the last
 * one.
 */
#include "support/fixture_mail.h"

#include "core/json_helpers.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace {

// An explicit item_count wins over the length of items, so a record can state a count without
// carrying the attachments.
qsizetype attachment_count(const QJsonObject& mail)
{
    return mail.contains("item_count") ? json::integer(mail, "item_count") : mail.value("items").toArray().size();
}

// Any filter other than 1 or 2 keeps every mail, which also covers a missing or non-numeric query
// value, read as 0.
bool kept_by(const QJsonObject& mail, int filter)
{
    if (filter == 1) {
        return !json::boolean(mail, "read");
    }
    if (filter == 2) {
        return attachment_count(mail) > 0;
    }
    return true;
}

bool clearable(const QJsonObject& mail)
{
    return json::boolean(mail, "read") && attachment_count(mail) == 0;
}

// Pages of `size` over `count` entries, at least one.
int page_count(qsizetype count, int size)
{
    // Rounds up: 11 entries by 5 give (11 + 4) / 5 = 3 pages. An empty list gives 0, raised to 1
    // so that pages - 1 stays a valid page number.
    return std::max(1, int((count + size - 1) / size));
}

// Page 2 of 11 entries by 5 starts at index 10 and holds one entry. A page past the end would give
// an empty array, so both views clamp the page first.
QJsonArray slice(const QJsonArray& list, int page, int size)
{
    QJsonArray part;
    for (qsizetype index = qsizetype(page) * size; index < list.size() && index < qsizetype(page + 1) * size;
         ++index) {
        part.append(list.at(index));
    }
    return part;
}

}  // namespace

FixtureMail::FixtureMail(FixtureServer& server, const QString& character_id, QObject* parent)
    : QObject(parent), _path("/api/v1/characters/" + json::percent_encode(character_id) + "/mail")
{
    // The handler captures this object, which must therefore live as long as the server may still
    // answer the route.
    server.route("GET", _path + "*", [this](const QHttpServerRequest& request) {
        // _path contains the percent-encoded id, so the request path is cut in its encoded form
        // too; otherwise the lengths could differ.
        const QString rest = request.url().path(QUrl::FullyEncoded).mid(_path.size());
        const QUrlQuery query(request.url());
        // Negative pages become 0 here; the upper bound depends on the content and is applied in
        // the views.
        const int page = std::max(0, query.queryItemValue("page").toInt());
        const int filter = query.queryItemValue("filter").toInt();
        if (rest.isEmpty()) {
            return FixtureApi::data_reply(_list_view(page, filter));
        }
        // The wildcard also matches paths that merely continue the word, such as /mailbox. Without
        // a slash after _path they get index -1 and the 404.
        const int index = rest.startsWith('/') ? _find(QUrl::fromPercentEncoding(rest.mid(1).toUtf8())) : -1;
        if (index < 0) {
            return FixtureApi::error_reply(404, "MAIL_NOT_FOUND", QString::fromUtf8("邮件不存在"));
        }
        return FixtureApi::data_reply(_detail_view(_mail.at(index).toObject(), page));
    });
}

QJsonObject FixtureMail::mail(const QString& id, const QString& title, const QJsonArray& items, bool read,
                              qint64 created)
{
    return {{"id", id},           {"title", title},          {"sender", QString::fromUtf8("系统")},
            {"created", created}, {"updated", created},      {"read", read},
            {"items", items},     {"body", "附件请收好。"}};
}

// The counts cover the whole mailbox, whereas pages follow the filter: with 7 mails of which 2 are
// unread, filter 1 gives total 7 and pages 1. Rows keep the stored order; nothing is sorted by
// created.
QJsonObject FixtureMail::_list_view(int page, int filter) const
{
    QJsonArray kept;
    qint64 unread = 0;
    qint64 cleanable = 0;
    qint64 holding = 0;
    for (const QJsonValue& entry : _mail) {
        const QJsonObject mail = entry.toObject();
        unread += json::boolean(mail, "read") ? 0 : 1;
        cleanable += clearable(mail) ? 1 : 0;
        holding += attachment_count(mail) > 0 ? 1 : 0;
        if (kept_by(mail, filter)) {
            // A row carries its count, not its attachments nor its body.
            QJsonObject row = mail;
            row.insert("item_count", attachment_count(mail));
            row.remove("items");
            row.remove("body");
            kept.append(row);
        }
    }
    const int pages = page_count(kept.size(), PAGE_SIZE);
    const int served = std::min(page, pages - 1);
    return {{"mail", slice(kept, served, PAGE_SIZE)},
            {"page", served},
            {"pages", pages},
            {"total", _mail.size()},
            {"unread", unread},
            {"clearable", cleanable},
            {"attachments", holding}};
}

// With 30 attachments there are (30 + 23) / 24 = 2 pages, so a request for page 5 gets page 1 with
// the last 6. Fetching a mail does not mark it read; that takes a mail_read intent.
QJsonObject FixtureMail::_detail_view(const QJsonObject& mail, int page) const
{
    const QJsonArray items = mail.value("items").toArray();
    const int pages = page_count(items.size(), ATTACHMENT_PAGE_SIZE);
    const int served = std::min(page, pages - 1);
    return {{"title", mail.value("title")},
            {"sender", mail.value("sender")},
            {"created", mail.value("created")},
            {"body", mail.value("body")},
            {"items", slice(items, served, ATTACHMENT_PAGE_SIZE)},
            {"item_count", items.size()},
            {"page", served},
            {"pages", pages}};
}

// The first match wins if ids repeat; -1 means no such mail.
int FixtureMail::_find(const QString& id) const
{
    for (qsizetype index = 0; index < _mail.size(); ++index) {
        if (json::text(_mail.at(index).toObject(), "id") == id) {
            return int(index);
        }
    }
    return -1;
}

// Emptying items keeps a second claim from handing the same attachments over again. A mail without
// attachments is just marked read.
void FixtureMail::_claim(int index)
{
    QJsonObject mail = _mail.at(index).toObject();
    for (const QJsonValue& item : mail.value("items").toArray()) {
        _claimed.append(item);
    }
    mail.insert("items", QJsonArray());
    mail.insert("read", true);
    // mail is a copy, so it has to be written back for the change to stick.
    _mail.replace(index, mail);
}

// The kinds that name a mail also end in false when its id is unknown. True does not prove a
// change: deleting a mail that still holds attachments is accepted and leaves it there.
bool FixtureMail::take(const QJsonObject& intent)
{
    const QString kind = json::text(intent, "kind");
    const int index = _find(json::text(intent, "id"));
    if (kind == "mail_read" && index >= 0) {
        QJsonObject mail = _mail.at(index).toObject();
        mail.insert("read", true);
        _mail.replace(index, mail);
    } else if (kind == "mail_claim" && index >= 0) {
        _claim(index);
    } else if (kind == "mail_claim_all") {
        // Claiming replaces records in place, so the indices stay valid during the loop. Mails
        // without attachments become read as well.
        for (int each = 0; each < _mail.size(); ++each) {
            _claim(each);
        }
    } else if (kind == "mail_delete" && index >= 0) {
        // A mail still holding attachments stays.
        if (attachment_count(_mail.at(index).toObject()) == 0) {
            _mail.removeAt(index);
        }
    } else if (kind == "mail_delete_read") {
        QJsonArray left;
        for (const QJsonValue& entry : std::as_const(_mail)) {
            if (!clearable(entry.toObject())) {
                left.append(entry);
            }
        }
        _mail = left;
    } else {
        return false;
    }
    return true;
}
