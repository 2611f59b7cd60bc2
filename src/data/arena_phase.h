#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The phases of the character's arena match as the world frame's arena status names them.
// The server moves a match through them; the client only reads where it stands.
class arena_phase {
public:
    static constexpr const char* QUEUED = "queued";
    static constexpr const char* READY = "ready";
    static constexpr const char* COUNTDOWN = "countdown";
    static constexpr const char* FIGHTING = "fighting";
    static constexpr const char* COOLDOWN = "cooldown";
    static constexpr const char* RESULT = "result";
    static constexpr const char* SETTLING = "settling";
    static constexpr const char* FINISHED = "finished";
    static constexpr const char* CHALLENGE_MODE = "challenge";
    // From the search for an opponent to the return after the fight.
    static const QStringList RUNNING;

    static QString of(const QJsonObject& status);
    static bool running(const QString& phase) { return RUNNING.contains(phase); }
    // Running with an opponent found: from the ready check to the return after the fight.
    static bool matched(const QString& phase) { return running(phase) && phase != QLatin1String(QUEUED); }

    arena_phase() = delete;
};
