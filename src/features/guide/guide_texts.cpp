/*
 * Serves the guide's display texts from two lookup tables, one by caption key and one by feature
 * name. Each table is a function-local static, built at its first use and shared from then on. An
 * unmatched key yields an empty string instead of an error, so a misspelt key shows up only as
 * absent text.
 */
#include "features/guide/guide_texts.h"

namespace {

const QHash<QString, QString>& captions()
{
    // The keys are the constants of guide_texts, so a new caption needs both a constant there and
    // a row here. FOLLOW has no row, so caption returns an empty text for it.
    static const QHash<QString, QString> table{
        {guide_texts::EQUIP, "点击装备，穿上这件武器"},
        {guide_texts::OPEN_WEAPON, "打开启程武器包，获得绑定武器"},
        {guide_texts::UPGRADE, "点击强化：50银两 + 5灵砂"},
        {guide_texts::SKILL_SLOT, "选择一个主动技能槽装配（当前所在槽位也算）"},
        {guide_texts::PROFESSION_PANEL, "了解职业后点击确认；也可关闭面板重新考虑"},
        {guide_texts::PANEL_READY, "目标已达成：关闭面板，领取任务奖励"},
        {guide_texts::PANEL_FINISH, "在此面板中完成当前操作"},
        {guide_texts::PROFESSION_RETURN, "关闭此面板，回到职业选择"},
        {guide_texts::CLAIM, "目标已达成，点击领取奖励"},
        {guide_texts::MOVE_LANDSCAPE, "点击金色光圈，或用摇杆走进光圈"},
        {guide_texts::MOVE_PORTRAIT, "点击金色光圈，移动到标记处"},
        {guide_texts::WEAPON, "点击武器查看详情，再点击装备"},
        {guide_texts::SKILL_PANEL, "点击职业攻击技能，再选择主动技能槽（当前槽位也算）；或回到战场施放一次"},
        {guide_texts::SKILL_RETURN, "技能已装配，回到战场施放它"},
        {guide_texts::MONSTER, "先点击这只怪物，靠近攻击目标"},
        {guide_texts::APPROACH, "点击地图靠近附近的怪物，再选中目标"},
        {guide_texts::CAST, "点击这里施放职业技能"},
        {guide_texts::SKILL_LEARN, "点击职业攻击技能，选择主动技能槽，然后回到战场"},
        {guide_texts::AUTO, "点击挂机，自动寻找怪物并施放技能"},
        {guide_texts::RETURN_READY, "目标已达成，回到战场领取奖励"},
        {guide_texts::RETURN, "回到战场，继续主线任务"},
    };
    return table;
}

}  // namespace

QString guide_texts::caption(const QString& key)
{
    // value() does not insert the missing key, so lookups leave the shared table unchanged.
    return captions().value(key);
}

QString guide_texts::hint(const QString& feature)
{
    return CONTEXT_HINTS().value(feature);
}

// The market, team and map hints state the rules the server applies.
const QHash<QString, QString>& guide_texts::CONTEXT_HINTS()
{
    // These keys are plain literals, not constants: the compiler will not notice when a caller of
    // hint passes a name that differs from the one here.
    static const QHash<QString, QString> hints{
        {"inventory", "点击物品查看详情；装备会与同部位已穿戴的装备对比；可叠加物品可选择数量使用"},
        {"warehouse", "仓库与背包分开存放；在物品详情中存入；可存入同类全部、取出一件或全部取出"},
        {"market", "系统商店用银两或灵石购买；玩家交易使用灵石，按坊市规则收取最低价、手续费并取整"},
        {"activities", "活动奖励需手动领取；每日目标在服务器换日时重置"},
        {"skills", "职业技能树的分支需要修习；普通技能书来自历练；已学技能拖到同类槽位装配，拖出即卸下"},
        {"team", "创建或加入队伍；附近队友共享击杀，掉落各自独立；每位在场队友提升修为收益，有上限"},
        {"mail", "未领取的附件会一直保留；背包已满时放不下的奖励会进入邮箱"},
        {"map", "点击区域切换地图；新手请先在第一片野外修炼，再挑战更强的怪物"},
        {"landscape", "左侧摇杆移动，右侧施放技能，右上角退出全屏"},
    };
    return hints;
}
