#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class FixtureServer;
class QHttpServerRequest;

// The mail endpoints of one character on a FixtureServer, as the game server serves them: GET
// `/characters/{id}/mail` answers a page of the list under a filter (0 all, 1 unread, 2 with
// attachments) with the mailbox's counts, GET `/characters/{id}/mail/{mail_id}` one mail with a
// page of its attachments, or MAIL_NOT_FOUND. The mail game intents reach the game endpoint;
// `take` applies one of them here (read, claim, claim all, delete, clean read), as the server
// would before it answers.
class FixtureMail : public QObject {
    Q_OBJECT
public:
    static constexpr int PAGE_SIZE = 5;
    static constexpr int ATTACHMENT_PAGE_SIZE = 24;

    FixtureMail(FixtureServer& server, const QString& character_id, QObject* parent = nullptr);

    // A mail record; newer mails have larger `created`.
    static QJsonObject mail(const QString& id, const QString& title, const QJsonArray& items = {}, bool read = false,
                            qint64 created = 1700000000);

    void set_mail(const QJsonArray& mail) { _mail = mail; }
    QJsonArray mail() const { return _mail; }
    // Applies a game intent of a mail kind; false (and nothing changed) for any other intent.
    bool take(const QJsonObject& intent);
    // The attachments claims have handed over, in order.
    QJsonArray claimed() const { return _claimed; }

private:
    QJsonObject _list_view(int page, int filter) const;
    QJsonObject _detail_view(const QJsonObject& mail, int page) const;
    int _find(const QString& id) const;
    void _claim(int index);

    QString _path;
    QJsonArray _mail;
    QJsonArray _claimed;
};
