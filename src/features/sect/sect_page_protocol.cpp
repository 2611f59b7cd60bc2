/*
 * Sends the page's requests and decides which reply may replace what is shown. Detail, list and
 * action each allow one request at a time: a detail or list call made meanwhile is remembered and
 * run afterwards, while a second action is refused. Successful detail and action replies pass
 * through _apply_detail(), which stores the view, updates the player state and redraws.
 * _action_generation makes an action's reply outrank a detail request that was already under way.
 */
#include "client/game_client_session.h"
#include "client/game_sect_api.h"
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "core/checked_number.h"
#include "core/code_points.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/sect/sect_page.h"

#include <QLineEdit>
#include <QPointer>

namespace {

constexpr int REQUEST_ID_BYTES = 16;
constexpr const char* NETWORK_ERROR = "NETWORK_ERROR";

QString message_or(const QJsonObject& result, const QString& fallback)
{
    const QString message = ApiResult::message(result);
    return message.isEmpty() ? fallback : message;
}

}  // namespace

// Looks up the session on first need and only while on screen; afterwards the pointer is kept.
// Callers must handle null.
GameSectApi* sect_page::_client()
{
    if (_api == nullptr && _on_screen()) {
        _api = GameClientSession::instance();
    }
    return _api;
}

// Also false while _detail is still empty, so callers that must know the player is outside have to
// check for that too.
bool sect_page::in_sect() const
{
    return !json::text(json::object(_detail, "sect"), "id").isEmpty();
}

// Returns -1 when no role is known, a value that every permission check refuses.
int sect_page::my_role() const
{
    const QJsonObject me = json::object(_detail, "me");
    return me.contains("role") ? checked_number::to_int(json::integer(me, "role", -1)) : -1;
}

qint64 sect_page::cooldown_seconds() const
{
    const qint64 now = MonotonicClock::instance().wall_time().toSecsSinceEpoch();
    // can_join_at is a moment in Unix seconds: at 1000 with the clock at 400 the wait is 600, and
    // a moment already past gives 0.
    return std::max<qint64>(0, checked_number::sub(json::integer(json::object(_detail, "me"), "can_join_at"), now));
}

void sect_page::reload()
{
    _fetch_detail();
}

void sect_page::search(const QString& text)
{
    // Trimmed before it is cut, so leading spaces do not use up the length limit.
    _query = code_points::left(code_points::one_line(text).trimmed(), MAX_QUERY_LENGTH);
    if (_search_field != nullptr) {
        _search_field->clearFocus();
    }
    // The old page index belongs to the previous results and may not exist in the new ones.
    _list_page = 0;
    _fetch_list();
}

QCoro::Task<void> sect_page::_fetch_detail()
{
    if (_loading_detail) {
        // Any number of calls during one request leads to a single follow-up.
        _detail_again = true;
        co_return;
    }
    GameSectApi* api = _client();
    if (api == nullptr) {
        _set_status(QStringLiteral("宗门服务暂不可用"), true);
        co_return;
    }
    _loading_detail = true;
    if (_detail.isEmpty()) {
        _set_status(QStringLiteral("正在加载宗门…"), false);
    }
    // Remembered before the wait; if act() applies a reply meanwhile, the number differs
    // afterwards.
    const quint64 generation = _action_generation;
    QPointer<sect_page> self(this);
    const QJsonObject result = co_await api->sect_detail();
    // The page can be destroyed during the wait, so no member may be touched before this check.
    if (!self) {
        co_return;
    }
    // Cleared before the follow-up below, which would otherwise take itself for a duplicate and
    // return.
    _loading_detail = false;
    if (generation != _action_generation) {
        // An action reply was applied meanwhile and is newer than what this reply may show.
        _detail_again = true;
    } else if (ApiResult::ok(result) && ApiResult::data(result).isObject()) {
        _set_status({}, false);
        _apply_detail(ApiResult::data(result).toObject());
        if (!in_sect()) {
            _fetch_list();
        }
    } else {
        _set_status(message_or(result, QStringLiteral("宗门加载失败")), true);
    }
    if (_detail_again) {
        _detail_again = false;
        _fetch_detail();
    }
}

QCoro::Task<void> sect_page::_fetch_list()
{
    if (_loading_list) {
        _list_again = true;
        co_return;
    }
    GameSectApi* api = _client();
    if (api == nullptr) {
        co_return;
    }
    _loading_list = true;
    _update_paging();
    // Query and page may change during the wait. These copies show whether the reply still answers
    // the current question; if not, it is dropped and the remembered call fetches again.
    const QString asked_query = _query;
    const int asked_page = _list_page;
    QPointer<sect_page> self(this);
    const QJsonObject result = co_await api->sect_list(asked_query, asked_page);
    if (!self) {
        co_return;
    }
    _loading_list = false;
    if (ApiResult::ok(result) && ApiResult::data(result).isObject()) {
        if (asked_query == _query && asked_page == _list_page) {
            _listing = ApiResult::data(result).toObject();
            // Adopts the page the reply reports, so label and buttons follow what was really
            // delivered.
            _list_page = checked_number::to_int(json::integer(_listing, "page", _list_page));
        }
    } else {
        _show_tip(message_or(result, QStringLiteral("宗门列表加载失败")));
    }
    if (_list_again) {
        _list_again = false;
        _fetch_list();
        co_return;
    }
    // Reached after a failure as well, which unlocks the paging buttons. The player may have
    // joined a sect during the wait, and then there is nothing to draw here.
    if (!in_sect()) {
        _render_outside();
    }
}

QJsonObject sect_page::_sect_brief() const
{
    if (!in_sect()) {
        return {};
    }
    const QJsonObject sect = json::object(_detail, "sect");
    return {{"id", json::text(sect, "id")},
            {"name", json::text(sect, "name")},
            {"level", json::integer(sect, "level", 1)},
            {"role", my_role()},
            {"emblem", json::integer(sect, "emblem", 0)}};
}

void sect_page::_apply_detail(const QJsonObject& view)
{
    _detail = view;
    if (state()) {
        state()->set_sect_brief(_sect_brief());
    }
    if (!_pending_tab.isEmpty()) {
        // Taking the name out makes the requested tab apply once. An unknown name gives -1 and
        // leaves the tab as it is.
        const int index = TAB_NAMES.indexOf(std::exchange(_pending_tab, QString()));
        if (index >= 0 && in_sect()) {
            _tab = index;
        }
    }
    _render();
    _follow_build_mode();
    // The exchange stands first so the wish is cleared even when the player turns out to have no
    // sect; it cannot fire after a later join.
    if (std::exchange(_pending_garden, false) && in_sect()) {
        QPointer<sect_page> self(this);
        FrameClock::instance().defer_to_frame_end([self] {
            if (self) {
                self->collect_garden();
            }
        });
    }
}

// Gives each action an id. Repeating the same payload right after a network error reuses the
// earlier id, so both attempts can be recognised as one; a different payload gets a new id.
QJsonObject sect_page::_request_body(const QJsonObject& payload)
{
    QJsonObject body = payload;
    const bool resend = !_failed_request_id.isEmpty() && payload == _failed_payload;
    body.insert("request_id", resend ? _failed_request_id : json::random_hex(REQUEST_ID_BYTES));
    return body;
}

QCoro::Task<bool> sect_page::act(QJsonObject payload)
{
    if (_acting) {
        _show_tip(QStringLiteral("操作正在处理，请稍候"));
        co_return false;
    }
    GameSectApi* api = _client();
    if (api == nullptr) {
        _show_tip(QStringLiteral("宗门服务暂不可用"));
        co_return false;
    }
    // Any id in the payload is dropped, because it would spoil the comparison with
    // _failed_payload.
    payload.remove("request_id");
    const QJsonObject body = _request_body(payload);
    _acting = true;
    // Must be read before _apply_detail() replaces _detail, as it is compared below to notice that
    // the player has left.
    const bool was_in_sect = in_sect();
    QPointer<sect_page> self(this);
    const QJsonObject result = co_await api->sect_action(body);
    if (!self) {
        co_return false;
    }
    _acting = false;
    if (!ApiResult::ok(result)) {
        // After a network error it is unknown whether the action took effect, so its id is kept
        // for a repeat. Any other error is a definite answer and clears it.
        const bool network = ApiResult::code(result) == NETWORK_ERROR;
        _failed_payload = network ? payload : QJsonObject();
        _failed_request_id = network ? json::text(body, "request_id") : QString();
        _show_tip(message_or(result, QStringLiteral("操作失败，请稍后重试")));
        co_return false;
    }
    _failed_payload = {};
    _failed_request_id.clear();
    const QString kind = json::text(payload, "kind");
    if (ApiResult::data(result).isObject()) {
        QJsonObject view = ApiResult::data(result).toObject();
        const bool game_changed = json::boolean(view, "game_changed");
        // The flag concerns this one reply and must not stay in the stored detail.
        view.remove("game_changed");
        ++_action_generation;
        _apply_detail(view);
        if (game_changed && state()) {
            Q_EMIT state()->refresh_requested();
        }
        // The list is not refreshed while in a sect, so it is loaded anew on leaving.
        if ((was_in_sect && !in_sect()) || _listing.isEmpty()) {
            _fetch_list();
        }
    }
    // An apply can admit at once when the sect accepts without review, and the usual tip about
    // waiting would then be wrong.
    const bool joined = kind == "apply" && in_sect();
    _show_tip(joined ? QStringLiteral("已加入宗门") : SUCCESS_TIPS.value(kind, QStringLiteral("操作成功")));
    co_return true;
}

void sect_page::collect_garden()
{
    if (_detail.isEmpty()) {
        // The wish is kept until the first detail arrives, and _apply_detail() then calls this
        // method again.
        _pending_garden = true;
        return;
    }
    if (!in_sect()) {
        _show_tip(QStringLiteral("请先加入宗门"));
        return;
    }
    act({{"kind", "garden_collect"}});
}

void sect_page::_on_social(const QJsonObject& payload)
{
    if (!payload.value("sect").isObject() || !_on_screen() || _refetch_scheduled) {
        return;
    }
    // Messages arriving during the delay are covered by the one fetch already scheduled.
    _refetch_scheduled = true;
    _timers.after(SOCIAL_DEBOUNCE_MS, [this] {
        _refetch_scheduled = false;
        // Checked again because the page may have been hidden during the delay.
        if (_on_screen()) {
            _fetch_detail();
        }
    });
}
