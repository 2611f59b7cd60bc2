/*
 * Builds a three-tab team page on first show and then keeps it in step with the player model.
 * Commands leave through _send(), which emits them on the model, and the model's change signals
 * lead back to the drawing methods. Leaving, removing a member and handing over leadership each
 * take two presses, tracked by the single string _confirm. A timer that renews itself refreshes
 * the invitation box between signals. The height given by the dialog picks a normal or a compact
 * layout and may arrive before the widgets exist.
 */
#include "features/social/team_management_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/social/social_style.h"
#include "hud/exploration/game_party_member_card.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/text/widget_font.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QStringList TAB_CAPTIONS{"我的队伍", "招募大厅", "邀请玩家"};
const QString CHECKED_CARD = QStringLiteral(
    "QPushButton { background: transparent; border: none; border-radius: 8px; }"
    "QPushButton:checked { background: rgba(0, 0, 0, 120); }"
    "QLabel { color: #ece4cf; background: transparent; }");
const QString SWITCH_STYLE = QStringLiteral(
    "QCheckBox { color: #eadfc6; background: transparent; spacing: 10px; }"
    "QCheckBox::indicator { width: 22px; height: 22px; border: 1px solid #a8874f; border-radius: 4px; background: "
    "#2c251e; }"
    "QCheckBox::indicator:checked { background: #c9a45a; }");
const QString FIELD_STYLE = QStringLiteral(
    "QLineEdit { color: #eadfc6; background: #2c251e; border: 1px solid #5c4a30; border-radius: 6px; padding: 0 8px; "
    "}");

}  // namespace

team_management_page::team_management_page(QWidget* parent) : QWidget(parent)
{
    setObjectName("TeamManagement");
}

// Building waits for the first show because the caller sets state, initial_tab and the other
// fields after construction. Later show events find _entered set, so nothing is built or connected
// twice.
void team_management_page::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!_entered) {
        _enter();
    }
}

void team_management_page::_enter()
{
    _entered = true;
    _build();
    if (state) {
        GamePlayerState* model = state.get();
        // The connections use this page as receiver or context, so Qt drops them when the page is
        // destroyed, even if the shared model lives on.
        connect(model, &GamePlayerState::party_changed, this, &team_management_page::render);
        connect(model, &GamePlayerState::party_directory_changed, this, [this] {
            _render_directory(true);
            _update_invitation();
        });
        connect(model, &GamePlayerState::game_changed, this, &team_management_page::_sync_auto_follow);
    }
    _timer.after(INVITATION_TICK_MS, [this] { _tick(); });
    // Comes last because it works on the finished widgets: it shows one page, requests the list
    // when that page is the directory, and ends with render().
    select_tab(std::clamp(initial_tab, 0, 2));
}

// Each booking of the timer is for one run, so every tick books the next. Without this the
// invitation's remaining time would stand still until the model sent a signal.
void team_management_page::_tick()
{
    _update_invitation();
    _timer.after(INVITATION_TICK_MS, [this] { _tick(); });
}

void team_management_page::_build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_build_tab_row());
    column->addWidget(_build_invitation_box());
    _summary = social_style::label(this, {}, 18, social_style::GOLD);
    _summary->setObjectName("TeamSummary");
    column->addWidget(_summary);
    column->addWidget(social_style::rule(this));
    _scroll = new QScrollArea(this);
    _scroll->setObjectName("TeamScroll");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    social_style::dress_scroll(_scroll);
    auto* pages = new QWidget(_scroll);
    pages->setObjectName("TeamPages");
    auto* page_rows = new QVBoxLayout(pages);
    page_rows->setContentsMargins(0, 0, 0, 0);
    // The order has to match TAB_CAPTIONS, since select_tab() uses one index for both the button
    // and its page: 0 is the party, 1 the directory, 2 the nearby players.
    _pages = {_build_party_tab(), _build_directory_tab(), _build_nearby_tab()};
    for (QWidget* page : _pages) {
        page->setParent(pages);
        page_rows->addWidget(page);
    }
    // Takes up the spare height, so a short page stays at the top. Hidden pages use no room in the
    // layout, which leaves the space to the selected one.
    page_rows->addStretch(1);
    _scroll->setWidget(pages);
    column->addWidget(_scroll, 1);
    column->addWidget(_build_footer());
    // Runs after all the parts are built: it finds the buttons by searching the children, and it
    // also needs _summary and the footer's _hint.
    _apply_sizes();
}

QWidget* team_management_page::_build_tab_row()
{
    auto* row = new QWidget(this);
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    for (int index = 0; index < TAB_CAPTIONS.size(); ++index) {
        QPushButton* tab = social_style::button(row, TAB_CAPTIONS.at(index), 44);
        tab->setObjectName(QStringLiteral("TeamTab%1").arg(index));
        tab->setCheckable(true);
        // Connected to clicked, not toggled, because select_tab() sets the checked state of every
        // tab itself. setChecked() emits toggled but not clicked, so switching in code does not
        // call back in here.
        connect(tab, &QPushButton::clicked, this, [this, index] { select_tab(index); });
        items->addWidget(tab, 1);
        _tabs << tab;
    }
    return row;
}

QWidget* team_management_page::_build_invitation_box()
{
    _invitation = new QWidget(this);
    _invitation->setObjectName("TeamInvitation");
    _invitation->setStyleSheet(
        "#TeamInvitation { background: #3a2f22; border: 1px solid #a8874f; border-radius: 8px; }");
    auto* items = new QHBoxLayout(_invitation);
    items->setContentsMargins(10, 6, 10, 6);
    _invitation_text = social_style::label(_invitation, {}, 16, social_style::GOLD);
    items->addWidget(_invitation_text, 1);
    _accept = social_style::button(_invitation, QStringLiteral("接受邀请"), 44);
    _accept->setObjectName("TeamAccept");
    connect(_accept, &QPushButton::clicked, this, [this] { _answer_invite(true); });
    _decline = social_style::button(_invitation, QStringLiteral("拒绝"), 44);
    _decline->setObjectName("TeamDecline");
    connect(_decline, &QPushButton::clicked, this, [this] { _answer_invite(false); });
    items->addWidget(_accept);
    items->addWidget(_decline);
    _invitation->hide();
    return _invitation;
}

QWidget* team_management_page::_build_party_tab()
{
    auto* page = new QWidget(this);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(_build_travel_row(page));
    _auto_follow = new QCheckBox(QStringLiteral("自动同意跟随"), page);
    _auto_follow->setObjectName("TeamAutoFollow");
    _auto_follow->setFocusPolicy(Qt::NoFocus);
    _auto_follow->setStyleSheet(SWITCH_STYLE);
    set_pixel_size(_auto_follow, 18);
    connect(_auto_follow, &QCheckBox::toggled, this, &team_management_page::_auto_follow_toggled);
    rows->addWidget(_auto_follow);
    rows->addWidget(
        social_style::label(page, QStringLiteral("开启后队长发起“全队跟随”时自动跟随队长。"), 14, social_style::MUTED));
    rows->addWidget(_build_member_grid(page));
    rows->addWidget(social_style::label(page, QStringLiteral("同地图内，距击杀目标700范围内的存活队友共享收益。"), 14,
                                        social_style::MUTED));
    _recruit_call = social_style::button(page, QStringLiteral("发送组队招募到世界"));
    _recruit_call->setObjectName("TeamRecruitCall");
    connect(_recruit_call, &QPushButton::clicked, this, [this] { _send("party_recruit"); });
    rows->addWidget(_recruit_call);
    return page;
}

QWidget* team_management_page::_build_travel_row(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    _follow = social_style::button(row, QStringLiteral("跟随"), 32, 14);
    _follow->setObjectName("TeamFollow");
    connect(_follow, &QPushButton::clicked, this, [this] {
        // The flag is read at the click, not when the button is built, so the request is the
        // opposite of the current state: while following, it sends enabled = false.
        _send("party_follow", {{"enabled", !(state && state->party_following)}});
    });
    _summon = social_style::button(row, QStringLiteral("召集"), 32, 14);
    _summon->setObjectName("TeamSummon");
    _summon->setToolTip(QStringLiteral("仅队长可召集队员，同意后传送到队长身边"));
    connect(_summon, &QPushButton::clicked, this, [this] { _send("party_summon"); });
    _follow_all = social_style::button(row, QStringLiteral("全队跟随"), 32, 14);
    _follow_all->setObjectName("TeamFollowAll");
    _follow_all->setToolTip(QStringLiteral("仅队长可发起：队员确认后跟随队长（开启自动同意的队员直接跟随）"));
    connect(_follow_all, &QPushButton::clicked, this, [this] { _send("party_follow_all"); });
    for (QPushButton* button : {_follow, _summon, _follow_all}) {
        button->setMinimumWidth(58);
        items->addWidget(button);
    }
    items->addStretch(1);
    return row;
}

// Creates all MAX_MEMBERS slots once, each with both a card and a vacancy button, so a change in
// party size needs no new slots. The three lists grow together, so one index addresses a slot, its
// card and its vacancy button. That index is also the position in get_party_members(), which
// _select_slot() relies on.
QWidget* team_management_page::_build_member_grid(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    _grid = new QGridLayout(holder);
    _grid->setContentsMargins(0, 0, 0, 0);
    for (int index = 0; index < MAX_MEMBERS; ++index) {
        auto* slot = new QWidget(holder);
        slot->setObjectName(QStringLiteral("TeamSlot%1").arg(index));
        auto* rows = new QVBoxLayout(slot);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        auto* card = new GamePartyMemberCard(false, slot);
        card->setCheckable(true);
        card->setStyleSheet(CHECKED_CARD);
        connect(card, &QPushButton::clicked, this, [this, index] { _select_slot(index); });
        QPushButton* vacancy = social_style::button(slot, QStringLiteral("＋ 邀请同伴"), 62);
        vacancy->setObjectName("TeamVacancy");
        vacancy->setFlat(true);
        // An empty place leads to the tab of nearby players, where someone can be invited.
        connect(vacancy, &QPushButton::clicked, this, [this] { select_tab(2); });
        rows->addWidget(card);
        rows->addWidget(vacancy);
        rows->addWidget(social_style::rule(slot));
        _slots << slot;
        _cards << card;
        _vacancies << vacancy;
    }
    // The slots are in no cell until this call. It uses the current _compact, which the dialog may
    // have set before the first show.
    _arrange_grid();
    return holder;
}

QWidget* team_management_page::_build_directory_tab()
{
    auto* page = new QWidget(this);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* search_row = new QHBoxLayout;
    _search = new QLineEdit(page);
    _search->setObjectName("TeamSearch");
    _search->setPlaceholderText(QStringLiteral("搜索队长名字"));
    _search->setStyleSheet(FIELD_STYLE);
    _search->setFixedHeight(44);
    set_pixel_size(_search, 18);
    // textEdited reports the user's typing but not setText(), so filling the field from code does
    // not redraw the list.
    connect(_search, &QLineEdit::textEdited, this, [this] { _render_directory(true); });
    QPushButton* refresh = social_style::button(page, QStringLiteral("刷新"), 44);
    refresh->setObjectName("TeamDirectoryRefresh");
    connect(refresh, &QPushButton::clicked, this, [this] { _send("party_list"); });
    search_row->addWidget(_search, 1);
    search_row->addWidget(refresh);
    rows->addLayout(search_row);
    _directory = new QWidget(page);
    _directory_rows = new QVBoxLayout(_directory);
    _directory_rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(_directory);
    return page;
}

QWidget* team_management_page::_build_nearby_tab()
{
    auto* page = new QWidget(this);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    _nearby_status = social_style::label(page, {}, 16);
    _nearby_status->setObjectName("TeamNearbyStatus");
    rows->addWidget(_nearby_status);
    QPushButton* refresh = social_style::button(page, QStringLiteral("刷新附近玩家"));
    refresh->setObjectName("TeamNearbyRefresh");
    connect(refresh, &QPushButton::clicked, this, &team_management_page::_refresh_nearby);
    rows->addWidget(refresh);
    _nearby = new QWidget(page);
    _nearby_rows = new QVBoxLayout(_nearby);
    _nearby_rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(_nearby);
    return page;
}

QWidget* team_management_page::_build_footer()
{
    auto* footer = new QWidget(this);
    auto* rows = new QVBoxLayout(footer);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(social_style::rule(footer));
    _hint = social_style::label(footer, {}, 16, social_style::MUTED);
    _hint->setObjectName("TeamHint");
    rows->addWidget(_hint);
    auto* management = new QHBoxLayout;
    _leader = social_style::button(footer, QStringLiteral("转交队长"));
    _leader->setObjectName("TeamLeader");
    connect(_leader, &QPushButton::clicked, this, [this] { _confirm_action("party_leader"); });
    _kick = social_style::button(footer, QStringLiteral("移出队伍"));
    _kick->setObjectName("TeamKick");
    connect(_kick, &QPushButton::clicked, this, [this] { _confirm_action("party_kick"); });
    _cancel = social_style::button(footer, QStringLiteral("取消"));
    _cancel->setObjectName("TeamCancel");
    // Withdraws a first press of any of the two-press actions, since they all share _confirm.
    connect(_cancel, &QPushButton::clicked, this, [this] {
        _confirm.clear();
        render();
    });
    for (QPushButton* button : {_leader, _kick, _cancel}) management->addWidget(button, 1);
    rows->addLayout(management);
    auto* actions = new QHBoxLayout;
    _recruit = social_style::button(footer, QStringLiteral("公开招募"));
    _recruit->setObjectName("TeamRecruitToggle");
    _recruit->setCheckable(true);
    connect(_recruit, &QPushButton::clicked, this, &team_management_page::_toggle_recruit);
    _main_action = social_style::button(footer, QStringLiteral("创建队伍"));
    _main_action->setObjectName("TeamMainAction");
    connect(_main_action, &QPushButton::clicked, this, &team_management_page::_main_pressed);
    actions->addWidget(_recruit, 1);
    actions->addWidget(_main_action, 1);
    rows->addLayout(actions);
    return footer;
}

// ---- layout -----------------------------------------------------------------------------

void team_management_page::set_dialog_body_height(int height)
{
    // The minimum height follows every call, with negative values raised to 0, but the layout is
    // redone just when the height crosses the threshold. A height equal to COMPACT_BELOW counts as
    // normal.
    setMinimumHeight(std::max(0, height));
    const bool compact = height < COMPACT_BELOW;
    if (compact == _compact) return;
    _compact = compact;
    // Before the first show the grid and labels do not exist yet. Storing the flag is enough then,
    // because _build() applies it.
    if (_entered) {
        _arrange_grid();
        _apply_sizes();
    }
}

// Fills the grid row by row: index 1 lands in row 0, column 1 when compact and in row 1, column 0
// otherwise. Each slot is taken out before it is placed again, so it holds a single cell after a
// change of columns.
void team_management_page::_arrange_grid()
{
    const int columns = _compact ? 2 : 1;
    _grid->setSpacing(_compact ? 6 : 12);
    for (int index = 0; index < _slots.size(); ++index) {
        _grid->removeWidget(_slots.at(index));
        _grid->addWidget(_slots.at(index), index / columns, index % columns);
    }
}

// Compact bodies shrink every control but the cards, the vacancy buttons and the travel row.
void team_management_page::_apply_sizes()
{
    const int height = _compact ? 32 : 44;
    const int size = _compact ? 16 : 18;
    // The search covers all descendants, so buttons on hidden tabs are resized too and have the
    // right size when their tab opens. Cards are push buttons as well and turn up in it, hence the
    // cast to sort them out.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const bool fixed = qobject_cast<GamePartyMemberCard*>(button) != nullptr || _vacancies.contains(button) ||
                           button == _follow || button == _summon || button == _follow_all;
        if (!fixed) social_style::size_button(button, height, size);
    }
    set_pixel_size(_hint, _compact ? 14 : 16);
    set_pixel_size(_summary, _compact ? 16 : 18);
}

// ---- actions ----------------------------------------------------------------------------

void team_management_page::_send(const QString& type, const QJsonObject& payload)
{
    if (!state) return;
    QJsonObject command = payload;
    // Inserted after the payload is copied, so the type given here wins over a "type" key in the
    // payload.
    command.insert("type", type);
    Q_EMIT state->social_requested(command);
}

void team_management_page::select_tab(int index)
{
    // An index out of range is pulled to the nearest tab: -1 becomes 0 and 7 becomes 2.
    _tab = std::clamp(index, 0, 2);
    // Forgets a first press, so that an action begun on one tab is not completed by a single press
    // after switching.
    _confirm.clear();
    for (int page = 0; page < _tabs.size(); ++page) {
        _tabs.at(page)->setChecked(page == _tab);
        _pages.at(page)->setVisible(page == _tab);
    }
    _scroll->verticalScrollBar()->setValue(0);
    // Each opening of the directory asks for a new list, and the redraw hangs on
    // party_directory_changed. The nearby tab is drawn directly, without a command from here.
    if (_tab == 1) _send("party_list");
    if (_tab == 2) _render_nearby();
    render();
}

// The list often comes back as it was: the toast says what the refresh found either way.
void team_management_page::_refresh_nearby()
{
    _render_nearby();
    render();
    FloatingTips().show_tip(_invites.isEmpty()
                                ? QStringLiteral("附近暂无可邀请玩家")
                                : QStringLiteral("附近有 %1 名可邀请玩家").arg(QString::number(_invites.size())));
}

void team_management_page::_select_slot(int index)
{
    const QJsonArray members = state ? state->get_party_members() : QJsonArray();
    // There are slots for places the party has not filled, so an index past the last member is
    // ignored.
    if (index >= members.size()) return;
    // The choice is kept as the member's id, not as a slot number, so it still names the same
    // player if the list changes order. Dropping _confirm with it keeps a second press from
    // hitting someone other than the first press meant.
    selected_member = json::to_text(members.at(index).toObject().value("id"));
    _confirm.clear();
    render();
}

// The first press stores the command and the second press of the same button sends it. Pressing
// 移出队伍 after 转交队长 replaces the pending command, so it needs one more press. The checks run on both
// presses: if leadership is lost or the member leaves in between, nothing is sent. Leaders cannot
// pick themselves.
void team_management_page::_confirm_action(const QString& command)
{
    if (!state || !state->is_party_leader() || selected_member.isEmpty() || selected_member == state->character_id ||
        !_is_member(selected_member)) {
        return;
    }
    if (_confirm != command) {
        _confirm = command;
    } else {
        _send(command, {{"target_id", selected_member}});
        _confirm.clear();
    }
    render();
}

// One button with three outcomes. Outside a party it requests a new one at once; inside, the first
// press arms party_leave and the second sends it. If a removal or handover was pending, this press
// replaces it, and leaving still takes another press.
void team_management_page::_main_pressed()
{
    const bool in_party = state && !state->get_party_members().isEmpty();
    if (!in_party) {
        _send("party_create");
    } else if (_confirm == "party_leave") {
        _send("party_leave");
        _confirm.clear();
    } else {
        _confirm = QStringLiteral("party_leave");
    }
    render();
}

// The button is checkable, so Qt has already flipped it when this runs. The request is therefore
// taken from party_recruiting and not from the button's look, and render() follows even when the
// player is not the leader and nothing was sent.
void team_management_page::_toggle_recruit()
{
    if (state && state->is_party_leader()) {
        _send("party_open", {{"enabled", !state->party_recruiting}});
    }
    render();
}

void team_management_page::_answer_invite(bool accept)
{
    // The time is checked again at the click, because the invitation may run out between two
    // ticks. In that case no answer is sent and the box is just refreshed.
    if (!state || state->party_invitation_seconds() <= 0) {
        _update_invitation();
        return;
    }
    // Read before the invitation is cleared below, as the command needs the id.
    const QString id = json::to_text(state->party_invitation.value("id"));
    _send(accept ? "party_accept" : "party_decline", {{"target_id", id}});
    // A declined invitation is dropped locally without waiting for a reply, so the refresh that
    // follows already sees it gone. An accepted one is left in the model here.
    if (!accept) state->set_party_invitation({});
    _update_invitation();
}

// This setting goes out through game_requested, not as a social command, so it does not use
// _send(). The value in force comes back with game_changed, which runs _sync_auto_follow().
void team_management_page::_auto_follow_toggled(bool on)
{
    if (state) {
        Q_EMIT state->game_requested({{"kind", "auto_follow"}, {"id", on ? "on" : "off"}});
    }
}

void team_management_page::_sync_auto_follow()
{
    if (!_auto_follow) return;
    const QJsonObject automation = state ? state->game.object("automation") : QJsonObject();
    // setChecked() emits toggled as well, so without the blocker a value coming from the model
    // would be sent straight back as a new request. The blocker lifts itself at the end of the
    // function.
    const QSignalBlocker quiet(_auto_follow);
    _auto_follow->setChecked(json::boolean(automation, "auto_follow"));
}
