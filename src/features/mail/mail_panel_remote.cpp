#include "features/mail/mail_panel.h"

#include "client/game_mail_api.h"
#include "client/transport/api_result.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QLabel>
#include <QPointer>

// A call while a load runs only counts and marks the wish; the running load starts over with
// the latest choice when it resumes, so a burst of presses ends in one further load. Before the
// mailbox is on screen it has no mode and no frame to show an answer in: its entry starts the
// first load, with whatever was chosen meanwhile; after it has left, nothing would show one.
void mail_panel::_load_remote()
{
    if (!_entered || _left) {
        return;
    }
    ++_load_generation;
    if (_remote_loading) {
        _remote_again = true;
        return;
    }
    _run_remote_load();
}

QCoro::Task<void> mail_panel::_run_remote_load()
{
    _remote_loading = true;
    const int generation = _load_generation;
    GameMailApi* api = session;
    if (api == nullptr) {
        _remote_loading = false;
        co_return;
    }
    _hint->setText(LOADING);
    QPointer<mail_panel> self(this);
    const QString id = selected;
    const int list_page = page;
    const int list_filter = filter;
    const QJsonObject list = co_await api->mail_request({}, list_page, list_filter);
    if (!self || _gone()) co_return;
    QJsonObject result = list;
    QJsonObject detail;
    if (generation == _load_generation && ApiResult::ok(list) && !id.isEmpty()) {
        result = co_await api->mail_request(id, _attachment_page, list_filter);
        if (!self || _gone()) co_return;
        detail = result;
    }
    _remote_loading = false;
    if (_load_generation != generation || _remote_again) {
        _remote_again = false;
        _load_remote();
        co_return;
    }
    if (!ApiResult::ok(result)) {
        if (ApiResult::code(result) == NOT_FOUND) {
            selected.clear();
            _remote_detail = {};
            _load_remote();
            co_return;
        }
        const QString message = ApiResult::message(result);
        _hint->setText(message.isEmpty() ? QString(LOAD_FAILED) : message);
        co_return;
    }
    QJsonObject tagged = ApiResult::data(list).toObject();
    tagged.remove("revision");
    tagged.insert("_query",
                  QStringLiteral("%1:%2:%3").arg(id, QString::number(list_page), QString::number(list_filter)));
    const QJsonObject shown = id.isEmpty() ? QJsonObject() : ApiResult::data(detail).toObject();
    if (_store_remote(tagged, shown)) render();
}

bool mail_panel::_store_remote(const QJsonObject& list, const QJsonObject& detail)
{
    const bool changed = list != _remote_page || detail != _remote_detail;
    _remote_page = list;
    _remote_detail = detail;
    page = checked_number::to_int(json::integer(list, "page"));
    _attachment_page = checked_number::to_int(json::integer(detail, "page"));
    _hint->clear();
    return changed;
}
