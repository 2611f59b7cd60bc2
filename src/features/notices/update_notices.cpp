/*
 * Fetches the notices record from the update origin, cleans it and remembers which newest entry
 * was seen. The timer and the deferred first call both enter fetch, which hands the parsed body to
 * accept; accept builds each entry through _entry and _items and swaps the whole list in at once.
 * The unread state is not held in memory: unread and mark_seen compare the first entry's id with
 * the one in the seen file. Listeners learn of a finished fetch, good or failed, and of a newly
 * stored id through the same changed signal.
 */
#include "features/notices/update_notices.h"

#include "client/transport/one_shot_fetch.h"
#include "core/code_points.h"
#include "core/config_file.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/safe_file.h"
#include "core/server_addresses.h"
#include "core/user_data.h"

update_notices::update_notices(QObject* parent, FrameClock* clock) : QObject(parent)
{
    setObjectName("UpdateNotices");
    _timer.setInterval(REFRESH_SECONDS * 1000);
    connect(&_timer, &QTimer::timeout, this, [this] { fetch(); });
    _timer.start();
    // The deferred call may run after this object is gone, so it holds a guarded pointer instead
    // of a bare this.
    QPointer<update_notices> self(this);
    (clock ? clock : &FrameClock::instance())->defer_to_frame_end([self] {
        if (self) {
            self->fetch();
        }
    });
}

update_notices::~update_notices()
{
    if (_request) {
        _request->cancel();
    }
}

QString update_notices::url()
{
    return server_addresses::update_origin() + "/client-updates/latest/notices.json";
}

QString update_notices::seen_file()
{
    return UserData::path(SEEN_PATH);
}

QCoro::Task<> update_notices::fetch()
{
    if (_loading) {
        co_return;
    }
    _loading = true;
    const QString address = url();
    const std::optional<OneShotFetch::Reply> reply =
        co_await OneShotFetch::get(address, OneShotFetch::options(address, TIMEOUT_MS, BODY_LIMIT), this, &_request);
    if (!reply) {
        co_return;
    }
    _loading = false;
    _failed = !reply->ok();
    if (!_failed) {
        bool parsed = false;
        const QJsonObject record = json::parse_object(reply->body, &parsed);
        // A body that does not parse becomes a null value, which accept refuses, so bad JSON ends
        // as a failed fetch with the old entries kept.
        accept(parsed ? QJsonValue(record) : QJsonValue());
    }
    Q_EMIT changed();
}

void update_notices::accept(const QJsonValue& data)
{
    const QJsonValue list = data.toObject().value("notices");
    if (!data.isObject() || !list.isArray()) {
        _failed = true;
        return;
    }
    QJsonArray kept;
    // Entries without a usable id are skipped without counting towards the limit, and an empty
    // list is a valid answer that clears the old entries.
    for (const QJsonValue& raw : list.toArray()) {
        if (kept.size() >= MAX_ENTRIES) {
            break;
        }
        const QJsonObject entry = raw.isObject() ? _entry(raw.toObject()) : QJsonObject();
        if (!entry.isEmpty()) {
            kept.append(entry);
        }
    }
    _entries = kept;
}

QJsonObject update_notices::_entry(const QJsonObject& raw)
{
    const QString id = code_points::left(json::to_text(raw.value("id")), ID_LENGTH);
    if (id.isEmpty()) {
        return {};
    }
    return {{"id", id},
            {"date", code_points::left(code_points::one_line(json::to_text(raw.value("date"))), DATE_LENGTH)},
            {"title", code_points::left(code_points::one_line(json::to_text(raw.value("title"))), TITLE_LENGTH)},
            {"items", _items(raw.value("items"))},
            {"server", code_points::left(json::to_text(raw.value("server")), PARAGRAPH_LENGTH)},
            {"resource", code_points::left(json::to_text(raw.value("resource")), PARAGRAPH_LENGTH)}};
}

QJsonArray update_notices::_items(const QJsonValue& raw)
{
    QJsonArray items;
    for (const QJsonValue& item : raw.toArray()) {
        const QString text = json::to_text(item);
        if (text.trimmed().isEmpty()) {
            continue;
        }
        items.append(code_points::left(text, ITEM_LENGTH));
        if (items.size() >= MAX_ITEMS) {
            break;
        }
    }
    return items;
}

QString update_notices::latest_id() const
{
    return _entries.isEmpty() ? QString() : json::text(_entries.first().toObject(), "id");
}

QString update_notices::seen_id()
{
    ConfigFile file;
    if (!file.load(seen_file())) {
        return {};
    }
    return json::to_text(file.value(SEEN_SECTION, SEEN_KEY));
}

bool update_notices::unread() const
{
    const QString latest = latest_id();
    // Ids are compared for difference, not order: with "a" stored and "b" first the mark shows,
    // and it shows again if "b" is later withdrawn and "a" was not the stored id.
    return !latest.isEmpty() && latest != seen_id();
}

void update_notices::mark_seen()
{
    const QString latest = latest_id();
    if (latest.isEmpty() || latest == seen_id()) {
        return;
    }
    ConfigFile file;
    // The existing file is loaded first so that its other values survive the save; one that fails
    // to load is moved away and an empty one started.
    if (!file.load(seen_file())) {
        SafeFile::set_aside(seen_file());
        file.clear();
    }
    file.set_value(SEEN_SECTION, SEEN_KEY, latest);
    // Raised only for a stored id: the panel renders again on `changed` and marks again, so a
    // file that cannot be written must not start that over and over.
    if (file.save(seen_file())) {
        Q_EMIT changed();
    }
}
