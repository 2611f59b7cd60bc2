#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

class FrameClock;
class GameSettings;
class QLineEdit;
class QPushButton;
class main_game_screen;

// The portrait chat of the play screen: the four channel buttons (the sect one made here),
// the history and the system log, the composer with its send button and the world channel's
// cooldown on it, and the share mark that tells the item card where a shared item goes. The
// chat rules themselves (length, cooldown, storage) are the player model's.
class main_game_chat : public QObject {
    Q_OBJECT
public:
    static constexpr const char* NO_CHAT = "暂无聊天消息";
    static constexpr const char* NO_SYSTEM = "暂无系统消息";
    static constexpr const char* SEND = "发送";
    static constexpr const char* NO_SECT = "请先加入宗门";
    static constexpr const char* SYSTEM_CHANNEL = "system";

    main_game_chat(main_game_screen* screen, FrameClock& clock, GameSettings* settings);

    // Connects the channel buttons, the composer, the settings store and the frame heartbeat.
    void start();
    // The "宗门" button beside the party channel's, once, at the end of the start.
    void build_sect_channel_button();

    const QString& channel() const { return _channel; }
    void select_channel(const QString& channel);
    // changed: the channel whose lines changed; empty for a full refresh.
    void refresh_chat(const QString& changed = {});
    void refresh_system();
    void refresh_chat_preferences();
    void send_chat();
    // The send buttons' captions and enabling; every frame, so it builds no lines.
    void update_chat_cooldown();
    QStringList chat_lines(const QString& channel) const;

private:
    void _light_channel_buttons();
    // The portrait channel buttons and the channel each chooses; the sect's once it is built.
    std::array<std::pair<QPushButton*, const char*>, 4> _channel_buttons() const;
    static void _apply_send_rule(QPushButton* button, int seconds, const QString& text);

    main_game_screen* _screen;
    FrameClock& _clock;
    QPointer<GameSettings> _settings;
    QString _channel = QStringLiteral("all");
    QLineEdit* _input = nullptr;
    QPushButton* _send = nullptr;
    QPushButton* _sect = nullptr;
};
