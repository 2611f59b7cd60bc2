/*
 * Brings the widgets of the team dialog in line with the player model and rebuilds the rows of its
 * two lists. render() reads the members and the leader flag, then runs one step per region of the
 * dialog. Two fields steer those steps between taps: selected_member names the chosen card and
 * _confirm the command awaiting its second tap, and both are checked against the party before
 * slots, buttons and hint read them. The directory rebuilds itself when its data or search text
 * changes. The nearby rows are rebuilt by their own method, and render() only updates their
 * buttons.
 */
#include "features/social/team_management_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/social/social_style.h"
#include "hud/exploration/game_party_member_card.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown at once, not at the layout's next pass, so the list is current as soon as it is drawn.
void add_row(QVBoxLayout* rows, QWidget* row)
{
    rows->addWidget(row);
    row->show();
}

// Empties a list for a rebuild. takeAt hands over ownership of the layout item, so it is deleted
// here, while its widget goes through deleteLater because the rebuild may run inside a click of a
// button in that very row. Such a widget stays a child of the list until the event loop returns,
// and hiding it first keeps it from being drawn or reported by row_texts.
void clear_rows(QVBoxLayout* rows)
{
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Collects the non-empty label texts below the list. isVisibleTo(list) asks whether a label would
// show if the list did, so the texts can be read while the list's own tab is closed, and rows
// already hidden by clear_rows are left out.
QStringList row_texts(QWidget* list)
{
    QStringList texts;
    for (const QLabel* label : list->findChildren<QLabel*>()) {
        if (label->isVisibleTo(list) && !label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

}  // namespace

// Finds a party member by id, compared as text. An empty object means that there is no player
// model or no such member, and callers test for that with isEmpty().
QJsonObject team_management_page::_member(const QString& id) const
{
    for (const QJsonValue& value : state ? state->get_party_members() : QJsonArray()) {
        if (json::to_text(value.toObject().value("id")) == id) return value.toObject();
    }
    return {};
}

bool team_management_page::_is_member(const QString& id) const
{
    // An empty id means nobody is selected; it is refused first so that it can't match an entry
    // whose id reads as empty text.
    return !id.isEmpty() && !_member(id).isEmpty();
}

void team_management_page::render()
{
    // The widgets are used below without null checks, so nothing may be drawn before the page has
    // entered.
    if (!_entered) return;
    const QJsonArray members = state ? state->get_party_members() : QJsonArray();
    const bool leader = state && state->is_party_leader();
    _render_travel(members, leader);
    _sync_auto_follow();
    _recruit_call->setEnabled(leader && members.size() < MAX_MEMBERS && state->party_recruiting);
    // Must come before the slots, the management buttons and the hint: they read selected_member
    // and _confirm, and would otherwise show a member or a question that no longer applies.
    _drop_stale_confirmation(members, leader);
    _render_slots(members, leader);
    _render_summary(int(members.size()));
    _render_management(members, leader);
    _render_hint(members);
    _render_lists(int(members.size()), leader);
    _update_invitation();
    // Not forced, so an unchanged directory keeps its rows. Their buttons were already brought up
    // to date by _render_lists.
    _render_directory(false);
}

// The leader has nobody to follow, so the follow button stays visible but disabled for them. The
// member list includes the leader, hence at least two entries before summoning or calling others
// makes sense: with one entry the summon button is greyed out and the follow-all button is hidden.
void team_management_page::_render_travel(const QJsonArray& members, bool leader)
{
    const bool in_party = !members.isEmpty();
    const bool following = state && state->party_following;
    _follow->setVisible(in_party);
    _follow->setEnabled(!leader);
    _follow->setText(following ? QStringLiteral("停止") : QStringLiteral("跟随"));
    _follow->setToolTip(
        following ? QStringLiteral("停止跟随和协助战斗")
                  : QStringLiteral("跟随队长并协助攻击队长目标，异图自动传送；断线重连后自动恢复，手动移动可停止"));
    _summon->setVisible(in_party);
    _summon->setEnabled(leader && members.size() >= 2);
    _follow_all->setVisible(leader && members.size() >= 2);
}

// Forgets a selection or pending question that the party has outgrown. If the chosen member leaves
// while "party_kick" waits for its second tap, both are cleared, so that tap can't reach somebody
// selected later. Losing the leader role drops the question but keeps the selection. "party_leave"
// names no member, so it survives both cases and ends only with the party itself.
void team_management_page::_drop_stale_confirmation(const QJsonArray& members, bool leader)
{
    const bool member_kept = _is_member(selected_member);
    if (!member_kept) selected_member.clear();
    const bool targeted = _confirm == "party_kick" || _confirm == "party_leader";
    if (targeted && (!member_kept || !leader)) _confirm.clear();
    if (members.isEmpty()) _confirm.clear();
}

// Each slot owns a card and a vacancy button, of which exactly one is shown. With three members,
// slots 0 to 2 show cards and slots 3 and 4 show vacancies. Both lists must hold MAX_MEMBERS
// widgets, and members beyond that number are not drawn.
void team_management_page::_render_slots(const QJsonArray& members, bool leader)
{
    for (int index = 0; index < MAX_MEMBERS; ++index) {
        const bool filled = index < members.size();
        GamePartyMemberCard* card = _cards.at(index);
        card->setVisible(filled);
        if (filled) {
            const QJsonObject member = members.at(index).toObject();
            card->apply_member(member);
            card->setChecked(json::to_text(member.value("id")) == selected_member);
        }
        QPushButton* vacancy = _vacancies.at(index);
        vacancy->setVisible(!filled);
        vacancy->setEnabled(leader);
        vacancy->setText(members.isEmpty() ? QStringLiteral("空席 · 等待结伴") : QStringLiteral("＋ 邀请同伴"));
    }
}

void team_management_page::_render_summary(int count)
{
    QString text;
    if (_tab == 1) {
        text = QStringLiteral("招募大厅 · 本服公开队伍");
    } else if (_tab == 2) {
        text = QStringLiteral("邀请玩家 · 当前地图可见玩家");
    } else if (count > 0) {
        // A count above zero can only come from a player model, so state needs no null check here.
        text = QStringLiteral("我的队伍  %1 / 5 · %2")
                   .arg(QString::number(count),
                        state->party_recruiting ? QStringLiteral("公开招募中") : QStringLiteral("招募关闭"));
    } else {
        text = QStringLiteral("尚未结伴 · 创建队伍或前往招募大厅");
    }
    _summary->setText(text);
}

void team_management_page::_render_management(const QJsonArray& members, bool leader)
{
    const QJsonObject chosen = _member(selected_member);
    // The order of the tests matters: leader is true only with a player model, which makes reading
    // character_id valid. Leaders can't manage themselves, and the buttons belong to tab 0 only.
    const bool manage = leader && !chosen.isEmpty() && selected_member != state->character_id && _tab == 0;
    _leader->setVisible(manage);
    // The role can't be handed to an offline member. A member without the "online" field counts as
    // online.
    _leader->setEnabled(json::boolean(chosen, "online", true));
    _leader->setText(_confirm == "party_leader" ? QStringLiteral("确认转交") : QStringLiteral("转交队长"));
    _kick->setVisible(manage);
    _kick->setText(_confirm == "party_kick" ? QStringLiteral("确认移出") : QStringLiteral("移出队伍"));
    _cancel->setVisible(!_confirm.isEmpty());
    _recruit->setVisible(leader);
    _recruit->setText(state && state->party_recruiting ? QStringLiteral("公开招募 · 开")
                                                       : QStringLiteral("公开招募 · 关"));
    _recruit->setChecked(state && state->party_recruiting);
    QString caption = QStringLiteral("离开队伍");
    if (members.isEmpty())
        caption = QStringLiteral("创建队伍");
    else if (_confirm == "party_leave")
        caption = QStringLiteral("确认离队");
    _main_action->setText(caption);
}

// Later assignments win, so the order is the priority: a pending confirmation beats the text of
// tabs 1 and 2, which beats the follow wait, then the selected member, then the general advice.
// While "party_kick" is pending, for example, the question stays readable whichever tab is open.
void team_management_page::_render_hint(const QJsonArray& members)
{
    QString text = members.isEmpty() ? QStringLiteral("创建队伍后可邀请同伴，最多5人。")
                                     : QStringLiteral("点击成员查看状态；队长可管理队员。");
    const QJsonObject chosen = _member(selected_member);
    if (!chosen.isEmpty()) {
        // All values go into one arg() call, which replaces the markers in a single pass; chained
        // calls would treat a "%2" inside a player's name as a marker.
        text = QStringLiteral("%1 · %2 · 生命 %3/%4")
                   .arg(json::text(chosen, "name"), GamePartyMemberCard::status_text(chosen),
                        QString::number(json::integer(chosen, "hp")), QString::number(json::integer(chosen, "max_hp")));
    }
    if (state && state->party_following && !state->party_follow_waiting.isEmpty()) {
        text = QStringLiteral("跟随等待中：%1").arg(state->party_follow_waiting);
    }
    if (_confirm == "party_leave") {
        text = QStringLiteral("确认离开当前队伍？队长离开后将自动转交。");
    } else if (_confirm == "party_kick") {
        text = QStringLiteral("再次点击确认，将移出选中的队员。");
    } else if (_confirm == "party_leader") {
        text = QStringLiteral("再次点击确认，将把队长权限交给选中的队员。");
    } else if (_tab == 1) {
        text = members.isEmpty() ? QStringLiteral("选择公开队伍，直接加入同行。")
                                 : QStringLiteral("离开当前队伍后可加入其他队伍。");
    } else if (_tab == 2) {
        text = QStringLiteral("邀请有效期30秒，由对方确认后入队。");
    }
    _hint->setText(text);
}

void team_management_page::_render_lists(int count, bool leader)
{
    // Only a leader with a free place can invite. A full party is reported as full to every
    // member; anyone else who can't invite is told to create a party and lead it.
    const bool can_invite = leader && count < MAX_MEMBERS;
    if (can_invite)
        _nearby_status->setText(QStringLiteral("请选择下方玩家发送邀请。"));
    else if (count >= MAX_MEMBERS)
        _nearby_status->setText(QStringLiteral("队伍已满。"));
    else
        _nearby_status->setText(QStringLiteral("创建队伍并成为队长后，可以邀请玩家。"));
    // Rows are not rebuilt here, so someone who joined since the last rebuild keeps a row. Its
    // button finds the player again through the target_id property and changes to the joined text,
    // disabled.
    for (QPushButton* invite : std::as_const(_invites)) {
        const bool member = _is_member(invite->property("target_id").toString());
        invite->setText(member ? QStringLiteral("已入队") : QStringLiteral("邀请"));
        invite->setEnabled(!member && can_invite);
    }
    // A change of the own party alone does not rebuild the directory, so its join buttons are
    // switched here.
    for (QPushButton* join : std::as_const(_joins)) join->setEnabled(count == 0);
}

void team_management_page::_render_directory(bool force)
{
    if (!_entered) return;
    const QJsonArray teams = state ? state->party_directory : QJsonArray();
    const QString search = _search->text().trimmed();
    // Fingerprint of what the rows are made from. The separator is a control character, which JSON
    // text has to escape, so the end of the teams and the start of the search can't run together.
    // The button size chosen from _compact is not part of it; with an equal key only force builds
    // new rows.
    const QString key = QString::fromUtf8(json::compact(teams)) + QChar(0x1f) + search;
    if (!force && key == _directory_key) return;
    _directory_key = key;
    clear_rows(_directory_rows);
    // The old buttons are about to be deleted, so their pointers must leave the list before anyone
    // walks it again.
    _joins.clear();
    const bool in_party = state && !state->get_party_members().isEmpty();
    for (const QJsonValue& value : teams) {
        const QJsonObject team = value.toObject();
        const QString name = json::text(team, "name", QStringLiteral("队长"));
        if (!search.isEmpty() && !name.contains(search, Qt::CaseInsensitive)) continue;
        auto* row = new QWidget(_directory);
        auto* items = new QHBoxLayout(row);
        items->setContentsMargins(0, 4, 0, 4);
        items->addWidget(
            social_style::label(
                row,
                QStringLiteral("%1的队伍\n%2 / 5 · 公开招募").arg(name, QString::number(json::integer(team, "count"))),
                16),
            1);
        QPushButton* join = social_style::button(row, QStringLiteral("加入"), _compact ? 32 : 44, _compact ? 16 : 18);
        join->setObjectName("TeamJoin");
        join->setEnabled(!in_party);
        const QString id = json::to_text(team.value("id"));
        connect(join, &QPushButton::clicked, this, [this, id] { _send("party_join", {{"target_id", id}}); });
        items->addWidget(join);
        add_row(_directory_rows, row);
        _joins << join;
    }
    // Counts the rows built, not the teams received, so a search that matches nobody also gets the
    // empty text.
    if (_joins.isEmpty()) {
        add_row(_directory_rows,
                social_style::label(_directory,
                                    QStringLiteral("暂无符合条件的公开队伍。\n你也可以创建队伍，等待同伴加入。"), 16,
                                    social_style::MUTED));
    }
}

// Rebuilds the nearby list from the provider on every call, without comparing to the previous
// content. The invite rule is the same as in _render_lists, which updates these buttons between
// rebuilds.
void team_management_page::_render_nearby()
{
    clear_rows(_nearby_rows);
    _invites.clear();
    // Calling an unset std::function would throw, so a missing provider counts as nobody nearby.
    const QJsonArray players = nearby_provider ? nearby_provider() : QJsonArray();
    const int count = state ? int(state->get_party_members().size()) : 0;
    const bool can_invite = state && state->is_party_leader() && count < MAX_MEMBERS;
    for (const QJsonValue& value : players) {
        const QJsonObject player = value.toObject();
        const QString id = json::to_text(player.value("id"));
        // Leaves out players who can't be invited: those without an id, the own character and
        // present members.
        if (id.isEmpty() || (state && id == state->character_id) || _is_member(id)) continue;
        auto* row = new QWidget(_nearby);
        auto* items = new QHBoxLayout(row);
        items->setContentsMargins(0, 4, 0, 4);
        auto* avatar = new GamePictureView(row);
        avatar->setFixedSize(AVATAR_SIDE, AVATAR_SIDE);
        avatar->set_picture(GameProfessionArt::entity_avatar(player));
        items->addWidget(avatar);
        items->addWidget(
            social_style::label(row,
                                QStringLiteral("%1  %2").arg(json::text(player, "name", QStringLiteral("玩家")),
                                                             json::text(player, "realm")),
                                16),
            1);
        QPushButton* invite = social_style::button(row, QStringLiteral("邀请"), _compact ? 32 : 44, _compact ? 16 : 18);
        invite->setObjectName("TeamInvite");
        invite->setProperty("target_id", id);
        invite->setEnabled(can_invite);
        connect(invite, &QPushButton::clicked, this, [this, id] { _send("party_invite", {{"target_id", id}}); });
        items->addWidget(invite);
        add_row(_nearby_rows, row);
        _invites << invite;
    }
    if (_invites.isEmpty()) {
        add_row(_nearby_rows,
                social_style::label(_nearby, QStringLiteral("附近暂无可邀请玩家。\n也可开启公开招募，让本服玩家加入。"),
                                    16, social_style::MUTED));
    }
}

// Shows the invitation only while seconds remain and the player has no party. At zero the box
// disappears and the accept button is disabled as well, so an expired invitation can't be
// accepted.
void team_management_page::_update_invitation()
{
    if (!_entered) return;
    const int remaining = state ? state->party_invitation_seconds() : 0;
    const bool in_party = state && !state->get_party_members().isEmpty();
    _invitation->setVisible(remaining > 0 && !in_party);
    _accept->setEnabled(remaining > 0);
    const QString name = state ? json::text(state->party_invitation, "name", QStringLiteral("玩家")) : QString();
    _invitation_text->setText(QStringLiteral("%1 邀请你加入队伍 · %2秒").arg(name, QString::number(remaining)));
}

// ---- read by tests ----------------------------------------------------------------------

QString team_management_page::summary_text() const
{
    // The label pointers start as null, so these readers return an empty result until the widgets
    // exist.
    return _summary ? _summary->text() : QString();
}

QString team_management_page::hint_text() const
{
    return _hint ? _hint->text() : QString();
}

QString team_management_page::invitation_text() const
{
    return _invitation_text ? _invitation_text->text() : QString();
}

QString team_management_page::nearby_status_text() const
{
    return _nearby_status ? _nearby_status->text() : QString();
}

QStringList team_management_page::directory_texts() const
{
    return _directory ? row_texts(_directory) : QStringList();
}

QStringList team_management_page::nearby_texts() const
{
    return _nearby ? row_texts(_nearby) : QStringList();
}
