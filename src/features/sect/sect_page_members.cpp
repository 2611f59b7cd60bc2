/*
 * Turns the cached detail reply into the members tab: a sorted member list, the join requests
 * shown to those who may review them, and the dialog opened by pressing a member. Data is read
 * from _detail and copied into the row callbacks, which run later, as rows scroll into view.
 * Presses leave through act() when they need no question, or through confirm() when the player
 * must agree first. Which buttons the dialog offers is decided by member_actions().
 */
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/keyed_sort.h"
#include "features/sect/sect_page.h"
#include "ui/kit/lazy_row_list.h"
#include "ui/text/elided_label.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <tuple>

namespace {

const QColor WHITE(Qt::white);

// The caption sent with the member comes first and the local table supplies the default. A member
// without a role reads as -1, which has no entry in that table, so the default is then an empty
// string.
QString role_caption(const QJsonObject& member)
{
    return json::text(member, "role_name",
                      sect_page::role_name(checked_number::to_int(json::integer(member, "role", -1))));
}

}  // namespace

QList<QJsonObject> sect_page::sorted_members(const QJsonArray& members)
{
    QList<QJsonObject> rows;
    rows.reserve(members.size());
    for (const QJsonValue& entry : members) {
        rows.append(entry.toObject());
    }
    return sorted_by_key(
        rows,
        [](const QJsonObject& row) {
            // The tuple compares left to right and std::greater puts larger values first: rank,
            // then online before offline, then total. So (2, false, 900) stands above (1, true,
            // 5000), while (0, true, 10) stands above (0, false, 800). A member without a role
            // gets -1 and sorts below role 0.
            return std::tuple(json::integer(row, "role", -1), json::boolean(row, "online"),
                              json::integer(row, "total"));
        },
        std::greater<>());
}

void sect_page::_render_members(QWidget* section)
{
    const QJsonObject sect = json::object(_detail, "sect");
    // Requests stand above the member list and appear for roles 1 to 3; role 0 and the -1 of an
    // unknown role skip them.
    if (can_review(my_role())) {
        _render_applications(section);
    }
    _text(QStringLiteral("成员 %1/%2\u3000点成员查看与管理")
              .arg(QString::number(json::integer(sect, "members")), QString::number(json::integer(sect, "capacity"))),
          19, MUTED, section);
    // Rows are made as they scroll into view, so a sect of any size opens at once.
    auto* list = new lazy_row_list(section);
    list->setObjectName("MemberList");
    list->set_spacing(section->layout()->spacing());
    section->layout()->addWidget(list);
    const QList<QJsonObject> members = sorted_members(json::array(_detail, "members"));
    // Stays empty without a player state, and _member_row then marks nobody as the player.
    const QString own_id = state() ? state()->character_id : QString();
    // The callback keeps its own copy of the sorted list because it still runs after this method
    // has returned, when a newer reply may have replaced _detail. Index and row count therefore
    // refer to the same snapshot.
    list->set_rows(int(members.size()), [this, members, own_id](int index, QWidget* parent) {
        return _member_row(members.at(index), own_id, parent);
    });
}

QPushButton* sect_page::_member_row(const QJsonObject& member, const QString& own_id, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName("MemberRow");
    _style_button(button);
    button->setFixedHeight(_compact ? 58 : 68);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(10);
    const int role = checked_number::to_int(json::integer(member, "role", -1));
    QLabel* tag = _line(role_caption(member), 19, role_color(role), nullptr);
    // This width and the one on the contribution label are fixed so that columns line up from row
    // to row; the name takes the remaining space through its stretch of 1.
    tag->setFixedWidth(72);
    layout->addWidget(tag);
    // An empty own_id is ruled out first, since it could otherwise equal the text of a member
    // whose id is missing.
    const bool own = !own_id.isEmpty() && json::to_text(member.value("id")) == own_id;
    QString name = json::text(member, "name");
    if (own) {
        name += QStringLiteral(" · 我");
    }
    layout->addWidget(_line(name, 20, WHITE, nullptr), 1);
    layout->addWidget(_word(json::text(member, "realm"), 18, MUTED, nullptr));
    QLabel* total = _line(QStringLiteral("贡献 %1").arg(json::integer(member, "total")), 18, WHITE, nullptr);
    total->setFixedWidth(110);
    layout->addWidget(total);
    const bool online = json::boolean(member, "online");
    layout->addWidget(
        _word(online ? QStringLiteral("在线") : QStringLiteral("离线"), 18, online ? ONLINE : MUTED, nullptr));
    // The member is captured by value, so the dialog shows the data this row was drawn from.
    connect(button, &QPushButton::clicked, this, [this, member] { open_member(member); });
    return button;
}

void sect_page::_render_applications(QWidget* section)
{
    const QJsonArray applications = json::array(_detail, "applications");
    QWidget* card = _card(section);
    _line(QStringLiteral("入宗申请（%1）").arg(applications.size()), 22, GOLD, card);
    // With no requests the card keeps its heading with a count of 0 and this note, and the list
    // below receives zero rows.
    if (applications.isEmpty()) {
        _text(QStringLiteral("暂无申请"), 18, MUTED, card);
    }
    // Like the members, the applications are made as they scroll into view.
    auto* list = new lazy_row_list(card);
    list->setObjectName("ApplicationList");
    list->set_spacing(card->layout()->spacing());
    card->layout()->addWidget(list);
    list->set_rows(int(applications.size()), [this, applications](int index, QWidget* parent) {
        return _application_row(applications.at(index).toObject(), parent);
    });
}

QWidget* sect_page::_application_row(const QJsonObject& applicant, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The form of arg() with several strings fills all the places in one pass, so a name that
    // itself contains %2 is shown as typed and not expanded.
    layout->addWidget(_line(QStringLiteral("%1\u3000%2\u3000%3")
                                .arg(json::text(applicant, "name"), json::text(applicant, "realm"),
                                     PROFESSIONS.value(json::text(applicant, "profession"))),
                            19, WHITE, nullptr),
                      1);
    const QString id = json::to_text(applicant.value("id"));
    // The captions are not ASCII and are decoded as UTF-8; the kinds are plain ASCII, which
    // Latin-1 decodes unchanged.
    for (const auto& [caption, kind] : {std::pair{"同意", "approve"}, std::pair{"拒绝", "reject"}}) {
        QPushButton* button = _button(QString::fromUtf8(caption));
        button->setFixedWidth(96);
        layout->addWidget(button);
        const QString action = QString::fromLatin1(kind);
        connect(button, &QPushButton::clicked, this, [this, action, id] {
            // Both answers go out at once without a confirm dialog. While another action is
            // pending, act() refuses the press and shows a tip.
            act({{"kind", action}, {"target_id", id}});
        });
    }
    return row;
}

QString sect_page::member_action_message(const MemberAction& action, const QString& name)
{
    if (action.kind == "kick") {
        return QStringLiteral("确认将「%1」移出宗门？被移出后 12 小时内不能加入宗门。").arg(name);
    }
    if (action.kind == "transfer") {
        return QStringLiteral("确认将宗主之位转让给「%1」？转让后无法撤回。").arg(name);
    }
    // Kick and transfer also carry role 0 in member_actions(), so they have to be handled before
    // this test; otherwise both would ask about a demotion.
    if (action.role == 0) {
        return QStringLiteral("确认将「%1」撤去职位，降为弟子？").arg(name);
    }
    return QStringLiteral("确认任命「%1」为%2？").arg(name, role_name(action.role));
}

void sect_page::open_member(const QJsonObject& member)
{
    const QString name = json::text(member, "name");
    QWidget* body = _open_dialog(name);
    // An unknown or missing profession key shows as a dash.
    const QString profession = PROFESSIONS.value(json::text(member, "profession"), QStringLiteral("—"));
    _text(QStringLiteral("职位：%1\u3000境界：%2\u3000职业：%3")
              .arg(role_caption(member), json::text(member, "realm"), profession),
          19, WHITE, body);
    const bool online = json::boolean(member, "online");
    _text(QStringLiteral("贡献 %1（累计 %2）\u3000%3")
              .arg(QString::number(json::integer(member, "contribution")),
                   QString::number(json::integer(member, "total")),
                   online ? QStringLiteral("在线") : QStringLiteral("离线")),
          19, WHITE, body);
    const qint64 joined = json::integer(member, "joined");
    // A join time of zero or less counts as unknown and drops the line.
    if (joined > 0) {
        _text(QStringLiteral("入宗时间：%1").arg(format_time(joined)), 17, MUTED, body);
    }
    const QString id = json::to_text(member.value("id"));
    // The player's own entry ends here with information only, so nobody is offered actions against
    // themselves.
    if (state() && id == state()->character_id) {
        return;
    }
    for (const MemberAction& action :
         member_actions(my_role(), checked_number::to_int(json::integer(member, "role", -1)))) {
        QJsonObject payload{{"kind", action.kind}, {"target_id", id}};
        // Only an appointment sends its role. The 0 stored with kick and transfer is a filler and
        // stays out of the request.
        if (action.kind == "set_role") {
            payload.insert("role", action.role);
        }
        QPushButton* button = _dialog_action_button(body, action.caption);
        button->setObjectName("MemberAction");
        const QString message = member_action_message(action, name);
        // The callback holds copies of the action, message and payload, because the loop variables
        // are gone by the time the button is pressed.
        connect(button, &QPushButton::clicked, this,
                [this, action, message, payload] { confirm(action.caption, message, payload); });
    }
}
