#pragma once

#include "client/patch/patch_fetch_cache.h"
#include "client/patch/patch_fetch_progress.h"
#include "client/transport/http_request.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class FrameClock;
class PatchFetchTarget;
class PatchSegmentRequest;
class UpdateOverlay;

// The segmented, resumable download of a resource patch: the path the player normally
// uses. The client object makes it as its child; the application then installs it on the
// patch client and the loading overlay, and it answers the overlay's yes press. It fetches the candidate pack in segments with range requests, two at a time,
// preferably from the download mirror, keeps finished segments in the fetch cache, waits
// out busy servers, retries with back-off, then joins the segments into the inactive pack
// slot, checks the pack with the patch client's own check and records the install as the
// patch client's own download does. Everything runs polled on the frames of the main thread.
//
// It reaches both only through PatchFetchTarget and UpdateOverlay. Until it is installed on
// both it stays out of the way, which leaves the patch client's single-request download in
// charge.
class PatchFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr int CDN_GIVE_UP = 2;
    static constexpr qint64 SEGMENT = 4194304;
    static constexpr int WORKERS = 2;
    static constexpr int STALL_MSEC = 25000;
    static constexpr int MAX_RETRIES = 6;
    static constexpr double BUSY_WAIT_LIMIT_MSEC = 900000.0;
    static constexpr double REPORT_MSEC = 250.0;
    static constexpr double MIRROR_RETRY_MSEC = 1000.0;
    static constexpr double BUSY_LOOK_MSEC = 1000.0;
    static constexpr int BUSY_DEFAULT_SECONDS = 15;
    static constexpr int BUSY_MIN_SECONDS = 5;
    static constexpr int BUSY_MAX_SECONDS = 60;
    static constexpr int BACKOFF_MAX_SECONDS = 30;

    explicit PatchFetcher(QObject* parent = nullptr, FrameClock* frames = nullptr);
    // Cancels the requests in flight and gives the yes press back to the overlay; a run under
    // way then ends without touching anything.
    ~PatchFetcher() override;

    // True at once when already installed; false, with nothing changed, when either is
    // missing or is not a QObject (the downloader must see them go).
    bool install(PatchFetchTarget* patch_client, UpdateOverlay* overlay);
    bool installed() const { return _installed; }
    bool running() const { return _running; }
    bool should_take_over() const;

    // Downloads, joins, checks and installs the candidate; on false last_error says why.
    QCoro::Task<bool> download();
    // The mirror's address for an origin address; empty when the mirror cannot be used.
    static QString mirror_url(const QString& origin);
    // What the player reads for a failed segment request.
    static QString describe_failure(HttpRequest::Outcome outcome, int status);
    double progress() const;
    // Segment requests under way.
    int requests_in_flight() const { return int(_in_flight.size()); }
    QString last_error() const { return _last_error; }

    int stall_msec() const { return _stall_msec; }
    void set_stall_msec(int msec) { _stall_msec = msec; }
    int max_retries() const { return _max_retries; }
    void set_max_retries(int retries) { _max_retries = retries; }
    // Smaller segments let tests cut a small pack into many.
    void set_segment_bytes(qint64 bytes) { _segment_bytes = bytes; }

private:
    // The overlay's yes press: true when this takes it (a download starts or runs).
    bool _take_yes();
    QCoro::Task<> _run();
    QCoro::Task<> _worker();
    QCoro::Task<bool> _fetch(int index, QString url, bool mirror);
    QCoro::Task<> _wait_while_busy();
    QCoro::Task<bool> _join_and_install(QJsonObject manifest);
    void _start(const QJsonObject& manifest);
    bool _take_reply(int index, HttpRequest::Outcome outcome, int status, bool mirror);
    void _pause_for_busy_server(const QList<QByteArray>& headers);
    // The wait before the segment goes again, or none when the download has failed.
    std::optional<double> _after_miss(bool mirror, int index);
    qint64 _bytes_now() const;
    void _report(const QString& caption = {});
    void _announce_changed();
    void _fail(const QString& reason);
    bool _alive() const { return _patch_object && _overlay_object; }

    FrameClock* _frames;
    QPointer<QObject> _patch_object;
    QPointer<QObject> _overlay_object;
    PatchFetchTarget* _patch = nullptr;
    UpdateOverlay* _screen = nullptr;
    bool _installed = false;
    int _stall_msec = STALL_MSEC;
    int _max_retries = MAX_RETRIES;
    qint64 _segment_bytes = SEGMENT;
    bool _running = false;
    QString _last_error;

    PatchFetchCache _cache;
    qint64 _total = 0;
    qint64 _done_bytes = 0;
    QHash<int, PatchSegmentRequest*> _in_flight;
    QList<int> _queue;
    QHash<int, int> _retries;
    int _workers_left = 0;
    bool _failed = false;
    double _busy_until = 0.0;
    double _busy_since = 0.0;
    PatchFetchProgress _speed;
    QString _origin;
    QString _mirror;
    bool _use_mirror = false;
    int _mirror_misses = 0;
};
