#pragma once

#include <QHash>
#include <QString>

// The guide's own texts: the spotlight captions by key, the one-time hints by feature and the
// toasts of the quest action.
class guide_texts {
public:
    // Caption keys of the spotlight.
    static constexpr const char* EQUIP = "equip";
    static constexpr const char* OPEN_WEAPON = "open_weapon";
    static constexpr const char* UPGRADE = "upgrade";
    static constexpr const char* SKILL_SLOT = "skill_slot";
    static constexpr const char* PROFESSION_PANEL = "profession_panel";
    static constexpr const char* PANEL_READY = "panel_ready";
    static constexpr const char* PANEL_FINISH = "panel_finish";
    static constexpr const char* PROFESSION_RETURN = "profession_return";
    static constexpr const char* CLAIM = "claim";
    static constexpr const char* MOVE_LANDSCAPE = "move_landscape";
    static constexpr const char* MOVE_PORTRAIT = "move_portrait";
    static constexpr const char* WEAPON = "weapon";
    static constexpr const char* SKILL_PANEL = "skill_panel";
    static constexpr const char* SKILL_RETURN = "skill_return";
    static constexpr const char* MONSTER = "monster";
    static constexpr const char* APPROACH = "approach";
    static constexpr const char* CAST = "cast";
    static constexpr const char* SKILL_LEARN = "skill_learn";
    static constexpr const char* AUTO = "auto";
    static constexpr const char* FOLLOW = "follow";
    static constexpr const char* RETURN_READY = "return_ready";
    static constexpr const char* RETURN = "return";

    static constexpr const char* FOLLOW_PREFIX = "点击任务：";
    static constexpr const char* KEEP_CULTIVATING = "继续修炼，完成主线目标";

    static constexpr const char* MAILBOX_TIP = "背包已满时奖励会进入邮箱：先空出一格背包，领取启程武器包并打开它";
    static constexpr const char* WALKING_TIP = "正在前往金色光圈；点击地面可随时改变路线";
    static constexpr const char* RING_TIP_PORTRAIT = "点击金色光圈即可走过去";
    static constexpr const char* RING_TIP_LANDSCAPE = "点击金色光圈即可走过去，也可用左侧摇杆移动";
    static constexpr const char* AUTO_TIP = "点击挂机即可自动历练；移动或再次点击会停止挂机";
    static constexpr const char* OWN_STEP_TIP = "按任务说明自行完成，达成后再来领取奖励";

    // The caption of a key; empty for an unknown key.
    static QString caption(const QString& key);
    // The one-time hint of a feature; empty when the feature has none.
    static QString hint(const QString& feature);
    static const QHash<QString, QString>& CONTEXT_HINTS();

    guide_texts() = delete;
};
