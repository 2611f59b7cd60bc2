#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTime>

// The GM panel's texts made from server records and outcomes. Every value from the server is
// shown as plain text by the caller.
class gm_texts {
public:
    static constexpr int HISTORY_TIME_LENGTH = 16;

    // The three lines of a target overview; missing numbers read 0, missing texts empty.
    static QStringList overview_lines(const QJsonObject& overview);
    // "HH:MM　target → summary　成功" or "…　失败：message"; a broadcast's target is "全服".
    static QString log_line(const QTime& time, const QString& kind, const QString& target, const QString& summary,
                            bool ok, const QString& message);
    // One row of the audit history.
    static QString history_line(const QJsonObject& row);
    static bool history_row_warns(const QJsonObject& row);
    // A candidate button: "name · realm".
    static QString candidate_caption(const QJsonObject& player);

    gm_texts() = delete;

private:
    static QString _target(const QString& kind, const QString& target);
};
