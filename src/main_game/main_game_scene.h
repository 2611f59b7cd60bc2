#pragma once

#include <QObject>
#include <QString>

class main_game_screen;

// The play screen's way out to the entry screens. One change of screen at a time: from the
// first accepted change until the screen is gone the interaction gate stays closed, and a
// refused switch reopens it. Logging out waits until the switch to login was accepted, so a
// failed switch never leaves a signed-out player on the play screen.
class main_game_scene : public QObject {
    Q_OBJECT
public:
    static constexpr const char* SWITCH_FAILED = "切换场景失败，请重试";

    explicit main_game_scene(main_game_screen* screen);

    // Asks for the screen at `path`; false when a change is under way or the switch failed.
    bool change_scene(const QString& path);
    void return_to_server();
    void return_to_login();
    // The way back when the screen starts without a character: server selection while an
    // account is signed in, else login; the login stays as it is.
    void recover_entry();

private:
    main_game_screen* _screen;
};
