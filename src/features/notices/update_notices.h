#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <qcoro/qcorotask.h>

class FrameClock;
class HttpRequest;

// The release notes published beside the resource patches: fetched when the play screen
// starts and every 900 s after, cleaned into at most 30 entries (the first is the newest),
// and the id of the newest one the player has seen kept in a small file, so the play screen
// can show an unread mark. A failed fetch keeps the entries of the last good one.
class update_notices : public QObject {
    Q_OBJECT
public:
    static constexpr const char* SEEN_PATH = "update_notices.cfg";
    static constexpr const char* SEEN_SECTION = "notices";
    static constexpr const char* SEEN_KEY = "seen";
    static constexpr int REFRESH_SECONDS = 900;
    static constexpr int TIMEOUT_MS = 8000;
    static constexpr qint64 BODY_LIMIT = 262144;
    static constexpr int MAX_ENTRIES = 30;
    static constexpr int MAX_ITEMS = 12;
    static constexpr int ID_LENGTH = 64;
    static constexpr int DATE_LENGTH = 32;
    static constexpr int TITLE_LENGTH = 80;
    static constexpr int ITEM_LENGTH = 200;
    static constexpr int PARAGRAPH_LENGTH = 2000;

    // Starts the repeating fetch and fetches once at the end of the current frame.
    explicit update_notices(QObject* parent = nullptr, FrameClock* clock = nullptr);
    // Ends the timer and a running fetch.
    ~update_notices() override;

    static QString url();
    static QString seen_file();

    QCoro::Task<> fetch();
    void accept(const QJsonValue& data);
    QString latest_id() const;
    bool unread() const;
    void mark_seen();
    // The stored seen id; empty when the file cannot be read.
    static QString seen_id();

    QJsonArray entries() const { return _entries; }
    bool loading() const { return _loading; }
    bool failed() const { return _failed; }

Q_SIGNALS:
    void changed();

private:
    static QJsonObject _entry(const QJsonObject& raw);
    static QJsonArray _items(const QJsonValue& raw);

    QJsonArray _entries;
    bool _loading = false;
    bool _failed = false;
    QTimer _timer;
    QPointer<HttpRequest> _request;
};
