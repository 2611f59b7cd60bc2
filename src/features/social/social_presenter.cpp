/*
 * Turns social payloads from the player model into toasts and countdown popups, and sends the
 * player's answers back as commands through the same model. The running offer is kept as state,
 * the follow request here and the summon in the model, while each popup carries the id of its own
 * offer as a token. Ticks and answers compare that token with the stored offer, so a popup left
 * from a replaced offer drops to zero and cannot answer the newer one. Both kinds of popup share
 * one dialog that is created on first need.
 */
#include "features/social/social_presenter.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/social/social_offer_popup.h"
#include "features/social/team_management_page.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// Rounds up, so the countdown shows 0 no earlier than the deadline itself: 1200 ms left gives 2
// and 1 ms left gives 1. The max keeps a deadline long past from turning negative.
int seconds_until(double expires_msec)
{
    const double left = (expires_msec - MonotonicClock::instance().now_ms()) / 1000.0;
    return std::max(0, checked_number::whole<int>(std::ceil(left)));
}

}  // namespace

void social_presenter::start(const Context& context)
{
    // The base call comes first because the code below reads _context, not the argument.
    social_presenter_hook::start(context);
    if (_context.state) {
        connect(_context.state.get(), &GamePlayerState::social_received, this, &social_presenter::_received);
    }
}

bool social_presenter::summon_open() const
{
    return _popup && _popup->shown();
}

// Cuts the model's signals before deleting the popup, so no payload can open a new one afterwards.
// Deleting a null pointer is harmless if no popup was made, and the QPointer reads null once the
// dialog is gone.
void social_presenter::dispose()
{
    if (_context.state) {
        disconnect(_context.state.get(), nullptr, this, nullptr);
    }
    delete _popup.data();
    _context.toast = nullptr;
    _context.gate = nullptr;
    _context.nearby_players = nullptr;
}

void social_presenter::show_team(int tab, const QString& member_id)
{
    // An unset gate counts as open. The page is created after both checks, so a refused call
    // allocates nothing.
    if ((_context.gate && !_context.gate()) || !_context.dialog) {
        return;
    }
    auto* page = new team_management_page;
    // The fields are filled before open_content(), because the page builds itself from them when
    // it is first shown.
    page->state = _context.state;
    page->nearby_provider = _context.nearby_players;
    page->initial_tab = tab;
    page->selected_member = member_id;
    _context.dialog->open_content(team_management_page::TITLE, page, {}, true);
}

void social_presenter::show_party_member(const QString& member_id)
{
    show_team(0, member_id);
}

// "创建队伍" asks the server even when the gate kept the dialog shut: the party is made
// either way and the dialog can be opened afterwards.
void social_presenter::show_team_action(const QString& caption)
{
    show_team(caption == QStringLiteral("查找队伍") ? 1 : 0);
    if (caption == QStringLiteral("创建队伍") && _context.state) {
        Q_EMIT _context.state->social_requested({{"type", "party_create"}});
    }
}

social_offer_popup* social_presenter::popup_content() const
{
    return _popup ? qobject_cast<social_offer_popup*>(_popup->custom_content()) : nullptr;
}

// Worked out from the deadline on each call instead of being counted down, so a late tick does not
// lengthen the offer. Having no offer reads as 0, the same as an expired one.
int social_presenter::follow_seconds() const
{
    return _follow_offer.contains("expires_msec") ? seconds_until(_follow_offer.value("expires_msec").toDouble()) : 0;
}

void social_presenter::_toast(const QString& text) const
{
    if (_context.toast) _context.toast(text);
}

// The action sender stored the payload in the player model before this event.
void social_presenter::_received(const QJsonObject& data)
{
    // The parts are tested one by one without else, so a single payload may carry several. A part
    // that is not an object, such as null, is skipped.
    if (data.value("invite").isObject()) {
        _toast(json::text(data.value("invite").toObject(), "name", QStringLiteral("玩家")) +
               QStringLiteral(" 邀请组队，请在队伍管理中处理（30秒）"));
    }
    if (data.value("summon").isObject()) {
        _toast(json::text(data.value("summon").toObject(), "name", QStringLiteral("队长")) +
               QStringLiteral(" 发起队伍召集，请确认是否传送"));
        _show_summon();
    }
    if (data.value("follow_request").isObject()) {
        QJsonObject offer = data.value("follow_request").toObject();
        // The offered time is held between 0 and 30 seconds and then turned into a deadline on the
        // local clock: 45 becomes 30, which is stored as now + 30000 ms.
        const qint64 seconds =
            std::clamp<qint64>(json::integer(offer, "seconds", MAX_OFFER_SECONDS), 0, MAX_OFFER_SECONDS);
        offer.insert("expires_msec", MonotonicClock::instance().now_ms() + double(seconds) * 1000.0);
        // Stored before _show_follow(), which takes the id and the time left from here. A newer
        // request overwrites the older one, whose popup then no longer matches.
        _follow_offer = offer;
        _toast(QStringLiteral("队长") + json::text(offer, "name") + QStringLiteral("发起全队跟随，请确认是否跟随"));
        _show_follow();
    }
    // The id has to match, so a late end notice for an earlier request leaves the current offer
    // running.
    if (data.contains("follow_request_end") && !_follow_offer.isEmpty() &&
        json::to_text(data.value("follow_request_end")) == json::to_text(_follow_offer.value("id"))) {
        _follow_offer = {};
        _close_if_holding(_follow_content);
    }
}

// Returns the shared popup dialog, making it on first use and again if it was destroyed meanwhile.
// The result is null when there is no screen dialog or it has no parent, and the callers then show
// nothing.
GameNoticeDialog* social_presenter::_make_popup()
{
    if (!_popup && _context.dialog && _context.dialog->parentWidget()) {
        // Same parent and layer as the screen's dialog, added after it: drawn above it.
        _popup = new GameNoticeDialog(_context.dialog->parentWidget(), GameNoticeDialog::DISPLAY_LAYER);
        _popup->setObjectName("SocialPopup");
    }
    return _popup;
}

// Closes the popup if it still shows the given content. Follow and summon use the same dialog, so
// an ending follow request must not shut a summon that has taken its place. Null, as when the
// follow content is already freed, closes nothing.
void social_presenter::_close_if_holding(const QWidget* content)
{
    if (_popup && content != nullptr && _popup->shown() && _popup->custom_content() == content) {
        _popup->close_notice();
    }
}

// ---- follow-all request -----------------------------------------------------------------

void social_presenter::_show_follow()
{
    if (follow_seconds() <= 0 || !_make_popup()) return;
    const QString token = json::to_text(_follow_offer.value("id"));
    const QString leader = json::text(_follow_offer, "name", QStringLiteral("队长"));
    auto* content = new social_offer_popup(QStringLiteral("同意跟随"), QStringLiteral("拒绝"));
    // The token is captured by value, so a click answers the offer this popup was opened for, even
    // if _follow_offer has been replaced since.
    connect(content, &social_offer_popup::accepted, this, [this, token] { _answer_follow(true, token); });
    connect(content, &social_offer_popup::declined, this, [this, token] { _answer_follow(false, token); });
    _follow_content = content;
    _popup->open_content(FOLLOW_TITLE, content);
    // Started last: the first tick runs at once and may close the popup, which works when the
    // content is already mounted in it.
    content->start([this, token, leader](social_offer_popup* shown) { _tick_follow(shown, token, leader); });
}

void social_presenter::_tick_follow(social_offer_popup* content, const QString& token, const QString& leader)
{
    // An ended or replaced offer counts as 0 seconds left, so it takes the same path as an expired
    // one: with token 7 and a stored id of 8, the accept button is disabled and this content is
    // closed.
    const bool current = !_follow_offer.isEmpty() && json::to_text(_follow_offer.value("id")) == token;
    const int remaining = current ? follow_seconds() : 0;
    content->text()->setText(QStringLiteral("队长%1邀请你跟随（%2秒）\n同意后跟随队长并协助攻击队长目标。")
                                 .arg(leader, QString::number(remaining)));
    content->accept_button()->setEnabled(remaining > 0);
    if (remaining == 0) _close_if_holding(content);
}

void social_presenter::_answer_follow(bool accept, const QString& token)
{
    // Sends an answer while the offer is running and is still the one shown. Clearing it
    // afterwards makes a second click send nothing.
    if (follow_seconds() > 0 && json::to_text(_follow_offer.value("id")) == token && _context.state) {
        Q_EMIT _context.state->social_requested(
            {{"type", accept ? "party_follow_accept" : "party_follow_decline"}, {"ability", token}});
        _follow_offer = {};
    }
    _close_if_holding(_follow_content);
}

// ---- summon -----------------------------------------------------------------------------

void social_presenter::_show_summon()
{
    if (!_context.state || _context.state->party_summon_seconds() <= 0 || !_make_popup()) return;
    // A copy, so the popup keeps the name and map it was opened with while the model's summon
    // changes; the time left is still read from the model on each tick.
    const QJsonObject summon = _context.state->party_summon;
    const QString token = json::to_text(summon.value("id"));
    auto* content = new social_offer_popup(QStringLiteral("同意传送"), QStringLiteral("拒绝"));
    connect(content, &social_offer_popup::accepted, this, [this, token] { _answer_summon(true, token); });
    connect(content, &social_offer_popup::declined, this, [this, token] { _answer_summon(false, token); });
    _popup->open_content(SUMMON_TITLE, content);
    content->start([this, token, summon](social_offer_popup* shown) { _tick_summon(shown, token, summon); });
}

void social_presenter::_tick_summon(social_offer_popup* content, const QString& token, const QJsonObject& summon)
{
    const GamePlayerState* model = _context.state.get();
    const bool current = model && json::to_text(model->party_summon.value("id")) == token;
    const int remaining = current ? model->party_summon_seconds() : 0;
    content->text()->setText(QStringLiteral("%1 邀请你前往 %2\n同意后传送到队长身边。")
                                 .arg(json::text(summon, "name", QStringLiteral("队长")),
                                      json::text(summon, "map_name", QStringLiteral("队长所在地图"))));
    content->decline_button()->setText(QStringLiteral("拒绝（%1秒）").arg(remaining));
    content->accept_button()->setEnabled(remaining > 0);
    if (remaining == 0) _close_if_holding(content);
}

void social_presenter::_answer_summon(bool accept, const QString& token)
{
    GamePlayerState* model = _context.state.get();
    if (model && model->party_summon_seconds() > 0 && json::to_text(model->party_summon.value("id")) == token) {
        Q_EMIT model->social_requested(
            {{"type", accept ? "party_summon_accept" : "party_summon_decline"}, {"ability", token}});
        model->set_party_summon({});
    }
    if (_popup && _popup->shown()) _popup->close_notice();
}
