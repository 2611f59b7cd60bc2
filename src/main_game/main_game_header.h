#pragma once

#include <QObject>
#include <QPointer>

class FrameClock;
class QLabel;
class QPushButton;
class main_game_screen;
class update_notices;

// The play screen's header in step with the game snapshot: the avatar, name and title, the mail
// badge, the activities reward dot, the money, the quest panel and what the landscape HUD shows
// of them; and the update-notice button with its unread mark beside the mail button.
class main_game_header : public QObject {
    Q_OBJECT
public:
    static constexpr const char* NOTICE_HOVER = "更新公告";
    static constexpr const char* NOTICE_HOVER_UNREAD = "更新公告 · 有新内容";
    static constexpr const char* UNREAD_MARK = "●";
    static constexpr int NOTICE_BUTTON_SIDE = 64;
    static constexpr int NOTICE_ICON_WIDTH = 56;
    static constexpr int MARK_SIZE = 18;
    static constexpr int MARK_OUTLINE = 3;
    static constexpr int MARK_RIGHT = 18;
    static constexpr int MARK_TOP = 2;

    main_game_header(main_game_screen* screen, FrameClock& clock);

    // The notice store (it fetches by itself from now on), `UpdateButton` and `UpdateUnread`.
    void build_update_notices();
    update_notices* notices() const { return _notices; }
    // The update-notice button, once built.
    QPushButton* notice_button() const { return _notice_button; }
    void refresh_notice_badge();

    void refresh_avatar();
    void on_appearance_changed();
    // The start's fill of name, title and money, before the first snapshot arrives.
    void fill();
    // Every change of the game snapshot.
    void refresh_game();

Q_SIGNALS:
    void notices_requested();

private:
    void _refresh_identity();
    void _refresh_wallet();
    void _refresh_quest_panel();

    main_game_screen* _screen;
    FrameClock& _clock;
    QPointer<update_notices> _notices;
    QPushButton* _notice_button = nullptr;
    QLabel* _notice_unread = nullptr;
};
