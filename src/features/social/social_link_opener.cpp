#include "features/social/social_link_opener.h"

#include "core/json_helpers.h"
#include "features/social/boss_report_panel.h"
#include "features/social/public_profile.h"
#include "ui/game_notice_dialog.h"

#include <QUrl>

bool social_link_opener::open_player(GameNoticeDialog* dialog, GameProfileApi* session, const QString& link,
                                     const std::function<void(const QString&)>& toast)
{
    if (!link.startsWith(QLatin1String(PLAYER_PREFIX))) {
        return false;
    }
    const QString target = QUrl::fromPercentEncoding(link.mid(int(qstrlen(PLAYER_PREFIX))).toUtf8());
    if (target.isEmpty()) {
        if (toast) toast(QString::fromUtf8(STALE_PLAYER));
        return true;
    }
    auto* profile = new public_profile;
    profile->session = session;
    profile->target_id = target;
    dialog->open_content(QString::fromUtf8(public_profile::TITLE), profile, {}, true);
    return true;
}

bool social_link_opener::open_report(GameNoticeDialog* dialog, std::shared_ptr<GamePlayerState> state,
                                     const QJsonObject& link)
{
    const QString report_id = json::to_text(link.value("report_id"));
    if (report_id.isEmpty()) {
        return false;
    }
    auto* panel = new boss_report_panel;
    panel->state = std::move(state);
    panel->report_id = report_id;
    dialog->open_content(QString::fromUtf8(boss_report_panel::TITLE), panel, {}, true);
    return true;
}
