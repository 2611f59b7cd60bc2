/*
 * Holds the page's fixed tables, its permission checks and its helpers for text, time and
 * pictures. Roles are numbers from 0 to 3, a higher one outranking a lower, and the checks refuse
 * values outside that range, such as the -1 used for an unknown role. member_actions() combines
 * the checks into the list of buttons for one member. The picture cache is the only state that
 * changes here.
 */
#include "features/sect/sect_page.h"

#include "core/checked_number.h"
#include "core/resource_fs.h"

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QTimeZone>
#include <algorithm>

// The position of a name is the value stored in _tab. PAGE_NAMES has its entries in the same
// order, so both lists have to change together.
const QStringList sect_page::TAB_NAMES = {"宗门", "成员", "委托", "驻地", "商店", "动态"};
const QStringList sect_page::PAGE_NAMES = {"InfoPage", "MembersPage", "TasksPage", "BasePage", "ShopPage", "LogsPage"};
const QHash<int, QString> sect_page::ROLE_NAMES = {{3, "宗主"}, {2, "副宗主"}, {1, "长老"}, {0, "弟子"}};
const QHash<int, QColor> sect_page::ROLE_COLORS = {{3, QColor(0xf0, 0xc8, 0x79)},
                                                   {2, QColor(0xe4, 0xb6, 0xdf)},
                                                   {1, QColor(0x8a, 0xc7, 0xff)},
                                                   {0, QColor(0xc9, 0xcf, 0xc6)}};
// Indexed by join mode; sect_row_button() tests the same numbers 0, 1 and 2, so the order is
// fixed.
const QStringList sect_page::JOIN_MODES = {"需审核", "自动通过", "关闭招收"};
const QHash<QString, QString> sect_page::PROFESSIONS = {
    {"tiangang", "天罡"}, {"sword", "剑修"}, {"talisman", "符师"}, {"lingzhu", "灵祝"}};
// Keyed by the kind of action. A kind without an entry gets the general tip in act().
const QHash<QString, QString> sect_page::SUCCESS_TIPS = {
    {"create", "宗门创建成功"},
    {"apply", "申请已提交，等待审核"},
    {"cancel_apply", "已取消申请"},
    {"approve", "已同意入宗申请"},
    {"reject", "已拒绝入宗申请"},
    {"leave", "已退出宗门"},
    {"kick", "已移出宗门"},
    {"set_role", "职位已调整"},
    {"transfer", "宗主之位已转让"},
    {"notice", "公告已更新"},
    {"settings", "招收设置已保存"},
    {"disband", "宗门已解散"},
    {"sign", "签到成功"},
    {"donate", "捐献成功"},
    {"shop_buy", "兑换成功，物品已放入背包"},
    {"base_open", "宗门驻地已开启"},
    {"build_place", "建筑已摆放"},
    {"build_donate", "捐献成功，贡献已到账"},
    {"garden_collect", "灵药已采摘，已放入背包"},
    {"task_claim", "委托完成，奖励已发放"},
};
const QColor sect_page::GOLD(0xe6, 0xc6, 0x7e);
const QColor sect_page::MUTED(0xa9, 0xb0, 0xa8);
const QColor sect_page::WARN(0xf0, 0xa3, 0x5e);
const QColor sect_page::ONLINE(0x7f, 0xe0, 0x8f);

bool sect_page::can_review(int role)
{
    return role >= 1 && role <= 3;
}

// The target must rank strictly lower: role 2 may remove 1 and 0, but not another 2.
bool sect_page::can_kick(int actor, int target)
{
    return actor >= 1 && actor <= 3 && target >= 0 && target < actor;
}

// Both the present and the new role must lie below the actor's, so role 2 can move members between
// 0 and 1 only. Role 3 cannot be given this way; that is what transfer is for.
bool sect_page::can_set_role(int actor, int target, int role)
{
    return actor >= 2 && actor <= 3 && role >= 0 && role <= 2 && target >= 0 && target <= 2 && target < actor &&
           role < actor;
}

bool sect_page::can_edit(int role)
{
    return role >= 2 && role <= 3;
}

bool sect_page::can_manage(int role)
{
    return role == 3;
}

// For actor 3 and target 1 this gives promotion to 2, demotion to 0, removal and transfer. Actor 1
// facing target 0 gets removal alone.
QList<sect_page::MemberAction> sect_page::member_actions(int actor, int target)
{
    QList<MemberAction> actions;
    const QList<MemberAction> appointments = {
        {"任命副宗主", "set_role", 2}, {"任命长老", "set_role", 1}, {"撤职", "set_role", 0}};
    for (const MemberAction& appointment : appointments) {
        // can_set_role() allows giving a member the role already held, so that case is filtered
        // out here.
        if (can_set_role(actor, target, appointment.role) && target != appointment.role) {
            actions.append(appointment);
        }
    }
    if (can_kick(actor, target)) {
        actions.append({"移出宗门", "kick", 0});
    }
    if (actor == 3 && target >= 0 && target != 3) {
        actions.append({"转让宗主", "transfer", 0});
    }
    return actions;
}

QString sect_page::role_name(int role)
{
    return ROLE_NAMES.value(role);
}

QColor sect_page::role_color(int role)
{
    return ROLE_COLORS.value(role, QColor(Qt::white));
}

QString sect_page::format_time(qint64 unix_seconds, int offset_minutes)
{
    if (unix_seconds <= 0) {
        return {};
    }
    // Adds the offset to the seconds and reads the sum as UTC, which yields local clock fields.
    // For 86400 seconds and 480 minutes the sum is 115200, shown as 01-02 08:00.
    const QDateTime moment =
        QDateTime::fromSecsSinceEpoch(checked_number::add(unix_seconds, qint64(offset_minutes) * 60), QTimeZone::utc());
    return QString::asprintf("%02d-%02d %02d:%02d", moment.date().month(), moment.date().day(), moment.time().hour(),
                             moment.time().minute());
}

QString sect_page::format_time(qint64 unix_seconds)
{
    return format_time(unix_seconds, system_utc_offset_minutes());
}

int sect_page::system_utc_offset_minutes()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid()) {
        return DEFAULT_UTC_OFFSET_MINUTES;
    }
    // The offset comes in seconds and is turned into whole minutes.
    return zone.offsetFromUtc(QDateTime::currentDateTimeUtc()) / 60;
}

QString sect_page::cooldown_text(qint64 seconds)
{
    const qint64 left = std::max<qint64>(0, seconds);
    // Hours are not wrapped at a day. 3725 seconds give 01:02:05, and 100 hours print as
    // 100:00:00.
    return QStringLiteral("离开宗门后 12 小时内不能加入或创建宗门，还需 ") +
           QString::asprintf("%02lld:%02lld:%02lld", left / 3600, (left / 60) % 60, left % 60);
}

QPixmap sect_page::texture(const QString& path)
{
    // Shared by every page instance; an absent picture is remembered as a null pixmap.
    static QHash<QString, QPixmap> loaded;
    const auto found = loaded.constFind(path);
    if (found != loaded.constEnd()) {
        return *found;
    }
    const QImage image = ResourceFs::instance().read_image(path);
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    loaded.insert(path, picture);
    return picture;
}

QPixmap sect_page::emblem_texture(int index)
{
    // An index out of range shows the nearest emblem: -1 becomes 0, and anything too large becomes
    // the last one.
    return texture(QString(EMBLEM_PATH).arg(std::clamp(index, 0, EMBLEM_COUNT - 1)));
}

// Keys in this table and the next start at 1, so looking up 0 with value() gives an empty string.
const QHash<int, QString> sect_page::PILL_QUALITIES = {{1, "下品"}, {2, "中品"}, {3, "上品"}, {4, "极品"}};
const QHash<int, QString> sect_page::GEAR_RANKS = {{1, "凡品"}, {2, "黄品"}, {3, "玄品"}, {4, "地品"}, {5, "天品"}};
