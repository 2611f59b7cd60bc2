#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class main_game_screen;

// The play screen's chat link handler: a tapped "player:" link opens that player's public
// profile; an "entry:" link opens what the chat entry carries (a read-only item card, a party
// to join, a boss report, a field boss to travel to). A tapped world announcement opens its
// item's card. Every opener asks the interaction gate first.
class main_game_chat_links : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ITEM_TITLE = "物品详情";
    static constexpr const char* JOINING_PARTY = "正在申请加入队伍…";
    static constexpr const char* STALE_ENTRY = "展示信息已失效或记录已过期，请对方重新展示";
    static constexpr const char* STALE_PLAYER = "玩家信息已失效，请刷新聊天后重试";

    // Listens to the chat and system logs, the side sheet and the announcement marquee.
    explicit main_game_chat_links(main_game_screen* screen);

    void chat_link_clicked(const QString& value);
    void show_announced_item(const QJsonObject& item);
    // An id that is empty or would not stay one path segment is refused with a toast.
    void show_public_profile(const QString& character_id);

private:
    void _show_item(const QJsonObject& item);

    main_game_screen* _screen;
};
