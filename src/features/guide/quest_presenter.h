#pragma once

#include "ui/parts/quest_presenter_hook.h"

#include <QJsonObject>
#include <QPointer>

// The quest dialog "任务" in the play screen's modal dialog: the current main quest with its
// progress, rewards and the one button that acts on it, the way back into the tutorial guide,
// and the history of the whole main-quest line ("主线 · 修行历程"). Built afresh at every
// opening from the game snapshot's `quests`; it does not follow later changes while open.
class quest_presenter : public quest_presenter_hook {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "任务";
    static constexpr const char* HISTORY_TITLE = "主线 · 修行历程";
    static constexpr const char* CLAIM_TEXT = "领取奖励";
    static constexpr const char* GO_TEXT = "前往完成";
    static constexpr const char* RESUME_TEXT = "恢复操作引导";
    static constexpr const char* HISTORY_TEXT = "查看主线进度";
    static constexpr const char* BACK_TEXT = "返回当前任务";
    static constexpr const char* COMPLETED_TEXT = "主线已完成，可继续参与每日历练。";
    static constexpr const char* SYNCING_TEXT = "任务正在同步，请稍候。";

    using quest_presenter_hook::quest_presenter_hook;

    void start(std::shared_ptr<GamePlayerState> state, GameNoticeDialog* dialog) override;
    void open() override;

    // The texts of one quest, as the dialog shows them.
    static QString summary(const QJsonObject& quest);
    static QString rewards(const QJsonObject& quest);
    static QString action_caption(const QJsonObject& quest);
    static QString history_line(const QJsonObject& quest);

private:
    void _show_history();
    QJsonObject _current() const;

    std::shared_ptr<GamePlayerState> _state;
    QPointer<GameNoticeDialog> _dialog;
};
