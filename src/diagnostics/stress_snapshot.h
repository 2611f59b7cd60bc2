#pragma once

#include <QJsonObject>
#include <QString>

// The loads of the interaction benchmark, built from the canned payload without a server:
// a game snapshot blown up to 500 gear copies in bag and warehouse and a mail of 1000
// attachments, the section hashes it is applied with, and the local leaderboard answer.
class stress_snapshot {
public:
    static constexpr int GEAR_COPIES = 500;
    static constexpr int ATTACHMENTS = 1000;
    static constexpr int BAG_CAPACITY = 500;
    static constexpr int WAREHOUSE_CAPACITY = 1000;
    static constexpr int LEADERBOARD_ROWS = 20;
    static constexpr int LEADERBOARD_TOTAL = 100;
    static constexpr const char* MAIL_ID = "stress_mail";

    stress_snapshot() = delete;

    // "stress_<index>": the gear copies' ids.
    static QString copy_id(int index);
    // The fixture's game snapshot with the stress loads in place of its bag, warehouse,
    // mail, listings and trades.
    static QJsonObject game(const QJsonObject& fixture_game);
    // For every top-level key, the lower-case hex SHA-256 of its value as compact JSON.
    static QJsonObject section_hashes(const QJsonObject& game);
    // The API result a leaderboard request of (category, page) gets in the benchmark.
    static QJsonObject leaderboard(const QString& category, int page);
};
