#pragma once

#include <QJsonObject>
#include <QString>

// What the GM panel's inputs say about the action to perform, and what follows from it: the
// first problem, the summary, the review text and the request body.
struct gm_action_draft {
    static constexpr int MAIL_TEXT_LIMIT = 300;

    QString kind;
    // The exact name of the target whose overview is loaded; the own name for a broadcast.
    QString target;
    // The overview's first line, repeated in the review so the target is seen before sending.
    QString overview_line;
    int amount = 0;
    QString item_id;
    QString item_name;
    QString title;
    // The mail text or the banner text as typed (the mail limit counts it before trimming).
    QString body;
    QString note;
    bool attached = false;

    bool has_amount() const;
    bool is_dangerous() const;
    // Empty when the action may be reviewed; else the status text that says what is missing.
    QString problem() const;
    QString summary() const;
    QString review_text() const;
    QJsonObject request(const QString& server_id, const QString& request_id) const;

private:
    bool _has_item() const;
};
