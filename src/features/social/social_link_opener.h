#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

class GameNoticeDialog;
class GamePlayerState;
class GameProfileApi;

// Opens what a chat link names in the play screen's one modal dialog, with a steady size:
// another player's profile for a "player:" link, the boss report for an entry whose link
// record carries a report id. Functions only; no instance.
class social_link_opener {
public:
    static constexpr const char* PLAYER_PREFIX = "player:";
    static constexpr const char* STALE_PLAYER = "玩家信息已失效，请刷新聊天后重试";

    // false when the link is not a player link. A player link without an id only raises the
    // toast and opens nothing.
    static bool open_player(GameNoticeDialog* dialog, GameProfileApi* session, const QString& link,
                            const std::function<void(const QString&)>& toast);
    // false when the link record names no report.
    static bool open_report(GameNoticeDialog* dialog, std::shared_ptr<GamePlayerState> state, const QJsonObject& link);

    social_link_opener() = delete;
};
