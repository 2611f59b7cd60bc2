/*
 * Turns a chat link record into an open boss report; the id is read first, so a record without one
 * returns false before a panel is created and leaves the dialog as it was.
 */
#include "features/social/social_link_opener.h"

#include "core/json_helpers.h"
#include "features/social/boss_report_panel.h"
#include "ui/dialogs/game_notice_dialog.h"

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
