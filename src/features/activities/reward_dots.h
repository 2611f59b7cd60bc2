#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class GameSnapshot;
class QWidget;

// Whether a reward waits to be claimed, read from the game snapshot current at the call, and
// the red dot that says so on a button. Callers ask again on every snapshot change; a dot is
// made once per button and afterwards only shown or hidden, so asking often builds nothing.
class reward_dots {
public:
    static constexpr const char* DOT_NAME = "RewardDot";
    static constexpr int SIGNIN_DAYS = 7;

    // The seven-day sign-in (its snapshot section) takes today's sign-in: open, not yet
    // signed today and not all days signed.
    static bool signin_waiting(const QJsonObject& signin);

    static bool launch_signin(const GameSnapshot& game);
    static bool daily_signin(const GameSnapshot& game);
    static bool welfare(const GameSnapshot& game);
    static bool any(const GameSnapshot& game);
    // Shows or hides the button's one dot; a null button is ignored.
    static void set_dot(QWidget* button, bool visible);

    reward_dots() = delete;
};
