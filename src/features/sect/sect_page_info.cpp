/*
 * Draws the sect's info section from the sect, me and rules objects in _detail: banner and level,
 * the player's standing, notice, daily sign-in and donations, recruitment and leaving. The role
 * decides which editing buttons appear and whether the last button disbands or leaves. Donation
 * buttons carry their currency and amount as properties, which _update_wallet_controls reads to
 * enable or disable them without building the section again. Presses go out through act(),
 * directly or after a confirmation, or open one of the forms.
 */
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/sect/sect_page.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/elided_label.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor WHITE(Qt::white);
// Property keys written in _render_daily and read back in _update_wallet_controls; a mismatch
// would make the amount read as 0.
const char* const DONATION_CURRENCY = "sect_currency";
const char* const DONATION_AMOUNT = "sect_amount";

}  // namespace

// One donation button is made for each entry. A step larger than the daily cap would give a button
// that stays disabled.
const QList<int> sect_page::COIN_STEPS = {1000, 5000, 10000};
const QList<int> sect_page::SPIRIT_STEPS = {1, 10, 50};

QString sect_page::donate_rule_text(const QJsonObject& rules)
{
    // Rates absent from the rules fall back to 1000 silver per point, and 1 point and 2 experience
    // per spirit stone. The max keeps a zero or negative rate from being shown.
    return QStringLiteral("每 %1 银两 = 1 贡献、1 宗门经验；每 1 灵石 = %2 贡献、%3 宗门经验")
        .arg(QString::number(std::max<qint64>(1, json::integer(rules, "coin_per_point", 1000))),
             QString::number(json::integer(rules, "spirit_points", 1)),
             QString::number(json::integer(rules, "spirit_exp", 2)));
}

// The bonus in percent from the first row that matches the level. A missing row or bonus falls
// back to the level itself: if the table holds just level 3 with bonus 5, level 3 gives 5 and
// level 4 gives 4.
int sect_page::sect_bonus(const QJsonObject& rules, int level)
{
    for (const QJsonValue& entry : json::array(rules, "levels")) {
        const QJsonObject row = entry.toObject();
        if (json::integer(row, "level") == level) {
            return checked_number::to_int(json::integer(row, "bonus", level));
        }
    }
    return level;
}

void sect_page::_render_info(QWidget* section)
{
    const QJsonObject sect = json::object(_detail, "sect");
    const QJsonObject me = json::object(_detail, "me");
    const QJsonObject rules = json::object(_detail, "rules");
    const int level = checked_number::to_int(json::integer(sect, "level", 1));

    _banner(section, _compact ? 110 : 160, json::text(sect, "name"));
    QWidget* head = ink_panel_style::row_in(section, 8);
    const int side = _compact ? 88 : 104;
    QLabel* emblem = _emblem(checked_number::to_int(json::integer(sect, "emblem")), side);
    head->layout()->addWidget(emblem);
    auto* titles = new QWidget(head);
    titles->setLayout(new QVBoxLayout);
    titles->layout()->setContentsMargins(0, 0, 0, 0);
    head->layout()->addWidget(titles);
    _line(json::text(sect, "name"), 30, GOLD, titles);
    // All values go into one arg() call, so a leader's name that contains something like %1 is not
    // taken for a placeholder.
    _line(QStringLiteral("Lv.%1 · 成员 %2/%3 · 宗主 %4")
              .arg(QString::number(level), QString::number(json::integer(sect, "members")),
                   QString::number(json::integer(sect, "capacity")), json::text(sect, "leader")),
          18, WHITE, titles);
    const qint64 exp = json::integer(sect, "exp");
    const qint64 next = json::integer(sect, "next_exp");
    auto* bar = new QProgressBar(titles);
    bar->setObjectName("SectExpBar");
    bar->setTextVisible(false);
    bar->setFixedHeight(14);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #101513; border: 1px solid #6b5a3a; border-radius: 6px; }"
                       " QProgressBar::chunk { background: #c9a45c; border-radius: 5px; }"));
    // At the top level next_exp is not positive, so the experience itself becomes the maximum and
    // the bar is full: 5000 of 5000. The lower bound of 1 matters for a sect with no experience,
    // as QProgressBar shows a busy animation for the range 0 to 0.
    bar->setRange(0, checked_number::to_int(std::max<qint64>(1, next > 0 ? next : exp)));
    // QProgressBar ignores a value outside its range, so experience beyond the maximum is cut to
    // it; 1200 of 1000 shows a full bar.
    bar->setValue(checked_number::to_int(std::min<qint64>(exp, bar->maximum())));
    titles->layout()->addWidget(bar);
    _line(next > 0 ? QStringLiteral("宗门经验 %1 / %2").arg(QString::number(exp), QString::number(next))
                   : QStringLiteral("宗门经验 %1（已满级）").arg(exp),
          16, MUTED, titles);

    const int role = my_role();
    QWidget* mine = _card(section);
    // The role name from the detail comes first; the page's own name for the role is the fallback.
    const QString role_caption = json::text(me, "role_name", role_name(role));
    _text(QStringLiteral("我的职位：%1\u3000贡献 %2（累计 %3）")
              .arg(role_caption, QString::number(json::integer(me, "contribution")),
                   QString::number(json::integer(me, "total"))),
          20, WHITE, mine);
    _text(QStringLiteral("宗门加持：成员打怪修为 +%1%").arg(sect_bonus(rules, level)), 20, ONLINE, mine);

    QWidget* notice = _card(section);
    QWidget* notice_head = ink_panel_style::row_in(notice, 8);
    // Created without a parent because it goes into the row's layout, where the edit button may
    // follow it.
    notice_head->layout()->addWidget(_line(QStringLiteral("宗门公告"), 22, GOLD, nullptr));
    if (can_edit(role)) {
        QPushButton* edit = _button(QStringLiteral("编辑公告"));
        edit->setFixedWidth(140);
        notice_head->layout()->addWidget(edit);
        connect(edit, &QPushButton::clicked, this, &sect_page::open_notice_editor);
    }
    const QString text = json::text(sect, "notice");
    _text(text.isEmpty() ? QStringLiteral("暂无公告") : text, 19, text.isEmpty() ? MUTED : WHITE, notice);

    _render_daily(section, me, rules);

    QWidget* recruit = _card(section);
    QWidget* recruit_row = ink_panel_style::row_in(recruit, 8);
    // join_mode() clamps its result to 0 to 2, which keeps this index within the three modes
    // whatever the detail contains.
    recruit_row->layout()->addWidget(_text(
        QStringLiteral("招收方式：%1\u3000最低境界：%2").arg(JOIN_MODES[join_mode(sect)], min_realm_caption(sect)), 19,
        WHITE, nullptr));
    if (can_edit(role)) {
        QPushButton* settings = _button(QStringLiteral("招收设置"));
        settings->setFixedWidth(140);
        recruit_row->layout()->addWidget(settings);
        connect(settings, &QPushButton::clicked, this, &sect_page::open_settings);
    }
    _render_leave(section, sect, role);
}

// The sign-in button is locked by signed_today alone, while the donation buttons depend on the
// caps and the wallet. The cap defaults shown here must agree with those in
// _update_wallet_controls, or the text and the buttons would contradict each other.
void sect_page::_render_daily(QWidget* section, const QJsonObject& me, const QJsonObject& rules)
{
    QWidget* daily = _card(section);
    const bool signed_today = json::boolean(me, "signed_today");
    QPushButton* sign = _button(signed_today ? QStringLiteral("今日已签到")
                                             : QStringLiteral("每日签到（+%1 贡献、%2 宗门经验）")
                                                   .arg(QString::number(json::integer(rules, "sign_contribution", 5)),
                                                        QString::number(json::integer(rules, "sign_exp", 20))),
                                daily);
    sign->setObjectName("SignButton");
    sign->setEnabled(!signed_today);
    connect(sign, &QPushButton::clicked, this, [this] { act({{"kind", "sign"}}); });
    _text(QStringLiteral("今日已捐：银两 %1 / %2\u3000灵石 %3 / %4")
              .arg(QString::number(json::integer(me, "donated_today")),
                   QString::number(json::integer(rules, "donate_coin_cap", 30000)),
                   QString::number(json::integer(me, "donated_spirit_today")),
                   QString::number(json::integer(rules, "donate_spirit_cap", 50))),
          19, WHITE, daily);
    _text(donate_rule_text(rules), 17, MUTED, daily);
    const QList<QPair<QString, QList<int>>> rows = {{"coin", COIN_STEPS}, {"spirit", SPIRIT_STEPS}};
    for (const auto& [currency, steps] : rows) {
        QWidget* row = ink_panel_style::row_in(daily, 8);
        row->layout()->addWidget(
            _word(currency == "coin" ? QStringLiteral("捐银两") : QStringLiteral("捐灵石"), 19, WHITE, nullptr));
        for (const int amount : steps) {
            QPushButton* button = _button(QString::number(amount));
            button->setObjectName(QStringLiteral("Donate_%1_%2").arg(currency, QString::number(amount)));
            button->setProperty(DONATION_CURRENCY, currency);
            button->setProperty(DONATION_AMOUNT, amount);
            row->layout()->addWidget(button);
            // Remembered so that a change in the wallet can switch the buttons later on.
            _donation_buttons.append(button);
            // A named copy, since currency is a structured binding; amount is an ordinary loop
            // variable and can be captured directly.
            const QString kind_currency = currency;
            connect(button, &QPushButton::clicked, this, [this, kind_currency, amount] {
                act({{"kind", "donate"}, {"currency", kind_currency}, {"amount", amount}});
            });
        }
    }
    // New buttons start out enabled, so their real state is set before the player can press one.
    _update_wallet_controls();
}

void sect_page::_render_leave(QWidget* section, const QJsonObject& sect, int role)
{
    const bool leader = can_manage(role);
    QPushButton* leave = _button(leader ? QStringLiteral("解散宗门") : QStringLiteral("退出宗门"), section);
    leave->setObjectName("LeaveButton");
    // Appended to the common button style, so the red applies to the caption and the rest of the
    // look stays.
    leave->setStyleSheet(leave->styleSheet() + QStringLiteral("QPushButton { color: #ff8a7a; }"));
    const QString name = json::text(sect, "name");
    // Role and name are captured as they were drawn, so the question and the request sent match
    // the caption on the button.
    connect(leave, &QPushButton::clicked, this, [this, leader, name] {
        if (leader) {
            confirm(QStringLiteral("解散宗门"),
                    QStringLiteral("确认解散「%1」？解散后所有成员离开宗门，贡献清零，且不可恢复。").arg(name),
                    {{"kind", "disband"}}, QStringLiteral("解散"));
        } else {
            confirm(QStringLiteral("退出宗门"),
                    QStringLiteral("确认退出「%1」？退出后贡献清零，12 小时内不能加入或创建宗门。").arg(name),
                    {{"kind", "leave"}}, QStringLiteral("退出"));
        }
    });
    if (leader) {
        _text(QStringLiteral("宗主需先转让宗主之位才能退出宗门。"), 16, MUTED, section);
    }
}

// Enables a donation button when its amount fits both what is left of today's cap and the wallet.
// With a cap of 30000 and 26000 given, 4000 is left: the 1000 button works if the wallet holds
// that much, while 5000 and 10000 are disabled.
void sect_page::_update_wallet_controls()
{
    // Without a state there is no wallet to compare with, so the buttons and the create form keep
    // their last condition.
    if (!state()) {
        return;
    }
    const QJsonObject me = json::object(_detail, "me");
    const QJsonObject rules = json::object(_detail, "rules");
    for (QPushButton* button : std::as_const(_donation_buttons)) {
        // The list can still hold entries whose button has been deleted.
        if (button == nullptr) {
            continue;
        }
        const bool coin = button->property(DONATION_CURRENCY).toString() == "coin";
        const qint64 left = coin ? checked_number::sub(json::integer(rules, "donate_coin_cap", 30000),
                                                       json::integer(me, "donated_today"))
                                 : checked_number::sub(json::integer(rules, "donate_spirit_cap", 50),
                                                       json::integer(me, "donated_spirit_today"));
        const qint64 wallet = json::integer(state()->currencies, coin ? "coin" : "spirit");
        const qint64 amount = button->property(DONATION_AMOUNT).toLongLong();
        button->setEnabled(amount <= left && amount <= wallet);
    }
    // The create form is brought up to date on the same occasion.
    _update_create();
}

// Clamped as a 64-bit number before the cast, so a huge value becomes 2 instead of wrapping
// around. Both the caption and the settings list use the result as an index.
int sect_page::join_mode(const QJsonObject& sect)
{
    return int(std::clamp<qint64>(json::integer(sect, "join_mode"), 0, 2));
}

// Shows the name delivered with the sect. A minimum of 0 or a missing name reads as no limit, so a
// positive minimum without a name is shown as 不限 too.
QString sect_page::min_realm_caption(const QJsonObject& sect)
{
    const QString name = json::text(sect, "min_realm_name");
    return json::integer(sect, "min_realm") > 0 && !name.isEmpty() ? name : QStringLiteral("不限");
}
