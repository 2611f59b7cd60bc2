/*
 * Downloads the candidate pack in segments when the player presses yes on the overlay, then joins,
 * checks and installs it through the patch client. _take_yes starts _run, which calls download;
 * that fills the queue in _start, launches the workers and reports progress until they have ended.
 * The workers share the queue, the mirror choice, the busy pause and _failed, and each miss goes
 * through _after_miss. These are coroutines, so after a co_await the code checks its QPointer
 * before it touches a member again.
 */
#include "client/patch/patch_fetcher.h"

#include "client/patch/patch_fetch_target.h"
#include "client/patch/patch_segment_request.h"
#include "client/patch/update_overlay.h"
#include "client/transport/network_trust.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/monotonic_clock.h"
#include "core/server_addresses.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

using Outcome = HttpRequest::Outcome;

const QString STATUS_DOWNLOADING = "正在下载资源…";
const QString STATUS_FAILED = "下载失败，原版本已保留：";
const QString STATUS_SAVED = "更新已校验保存，关闭后重新打开游戏生效";
const QString LOADING_KIND = "D";
const QString LOADING_CAPTION = "正在下载更新";
const QString VERIFYING = "正在校验更新";
const QString FAILURE_QUESTION = "更新失败，原版本已保留\n%1\n已下载的部分会保留，重试时接着下载";
const QString RETRY = "重试";
const QString LATER = "稍后更新";

const QString BAD_MANIFEST = "更新清单无效";
const QString MIRROR_GONE = "资源下载服务暂不可用，请稍后重试";
const QString SERVER_BUSY = "更新服务器繁忙，请稍后再试";
const QString CANNOT_START = "无法发起下载请求";
const QString CANNOT_KEEP = "无法保存下载文件，请检查手机存储空间";
const QString CANNOT_JOIN = "无法写入更新文件，请检查手机存储空间";
const QString CACHE_LOST = "下载缓存丢失，请重试";
const QString JOIN_REFUSED = "更新文件校验失败，已清除缓存，请重试";
const QString CANNOT_SAVE = "保存更新失败，请检查手机存储空间";

const QString SERVER_STATUS = "服务器返回 %1";
const QString NO_CONNECTION = "无法连接更新服务器，请检查网络";
const QString TLS_FAILED = "安全连接失败，请检查网络或系统时间";
const QString BAD_LENGTH = "下载数据长度异常";
const QString CANNOT_WRITE = "无法写入下载文件，请检查手机存储空间";
const QString NO_DATA = "网络长时间没有数据（已自动重试）";
const QString NETWORK_ERROR = "网络错误（%1）";

const QString UPDATE_PATH = "/client-updates/";
const QRegularExpression LOOPBACK_MIRROR("^http://127\\.0\\.0\\.1:");
const QRegularExpression SHA256_NAME("^[0-9a-f]{64}$");

}  // namespace

// Gives the text for a request that brought no usable segment. Outcome::success here means only
// that an HTTP reply arrived, so its status is what gets reported.
QString PatchFetcher::describe_failure(Outcome outcome, int status)
{
    switch (outcome) {
        case Outcome::success:
            return SERVER_STATUS.arg(status);
        case Outcome::cannot_connect:
        case Outcome::cannot_resolve:
        case Outcome::connection_error:
            return NO_CONNECTION;
        case Outcome::tls_handshake_failed:
            return TLS_FAILED;
        case Outcome::body_too_large:
            return BAD_LENGTH;
        case Outcome::download_file_open_failed:
        case Outcome::download_file_write_failed:
            return CANNOT_WRITE;
        case Outcome::timed_out:
        case Outcome::cancelled:
            return NO_DATA;
        default:
            return NETWORK_ERROR.arg(static_cast<int>(outcome));
    }
}

namespace {

// The origin does not have the pack: retrying cannot help.
bool is_missing_on_origin(Outcome outcome, int status)
{
    return outcome == Outcome::success && (status == 403 || status == 404 || status == 410 || status == 416);
}

// The pause a busy server asks for, in seconds: the first Retry-After line, else the default.
int busy_pause_seconds(const QList<QByteArray>& headers)
{
    for (const QByteArray& line : headers) {
        if (line.toLower().startsWith("retry-after:")) {
            // A date or any other text reads as 0 and is clamped like a number.
            const qint64 seconds = line.mid(int(sizeof "retry-after:") - 1).trimmed().toLongLong();
            return static_cast<int>(
                std::clamp<qint64>(seconds, PatchFetcher::BUSY_MIN_SECONDS, PatchFetcher::BUSY_MAX_SECONDS));
        }
    }
    return PatchFetcher::BUSY_DEFAULT_SECONDS;
}

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

}  // namespace

PatchFetcher::PatchFetcher(QObject* parent, FrameClock* frames)
    : QObject(parent), _frames(frames ? frames : &FrameClock::instance())
{
    setObjectName("PatchFetcher");
}

// The requests in _in_flight are locals of suspended _fetch coroutines, so they are cancelled here
// and not deleted.
PatchFetcher::~PatchFetcher()
{
    for (PatchSegmentRequest* request : std::as_const(_in_flight)) {
        request->cancel();
    }
    if (_overlay_object) {
        _screen->set_yes_handler({});
    }
}

bool PatchFetcher::install(PatchFetchTarget* patch_client, UpdateOverlay* overlay)
{
    if (_installed) {
        return true;
    }
    // Neither interface is a QObject by type, yet both must be one for their lifetime to be
    // followed. Nothing is stored before both casts have succeeded, so a refused install can be
    // tried again.
    auto* patch_object = dynamic_cast<QObject*>(patch_client);
    auto* overlay_object = dynamic_cast<QObject*>(overlay);
    if (!patch_object || !overlay_object) {
        return false;
    }
    _patch_object = patch_object;
    _patch = patch_client;
    _overlay_object = overlay_object;
    _screen = overlay;
    // The yes press reaches this first; the overlay answers it itself when this does not
    // take over.
    overlay->set_yes_handler([self = QPointer<PatchFetcher>(this)] { return self && self->_take_yes(); });
    _installed = true;
    return true;
}

// _installed and _alive() come first because the later conditions call into the overlay and the
// patch client.
bool PatchFetcher::should_take_over() const
{
    return _installed && _alive() && !_running && _screen->mode() == "question" && !_patch->pending() &&
           !_patch->busy() && !_patch->candidate().isEmpty();
}

bool PatchFetcher::_take_yes()
{
    // A press while the download runs changes nothing.
    if (_running) {
        // True tells the overlay that the press is dealt with, so it does not answer the question
        // itself.
        return true;
    }
    if (!should_take_over()) {
        return false;
    }
    // The task starts at once and runs to its first suspension, so _running is set before this
    // returns. Dropping the returned task does not stop the coroutine.
    _run();
    return true;
}

void PatchFetcher::_announce_changed()
{
    if (_patch_object) {
        _patch->announce_changed();
    }
}

// Wraps download with the busy flag, the status and the screens. Busy is cleared before the
// overlay gets its answer or the retry question, since should_take_over refuses a press while the
// client is busy.
QCoro::Task<> PatchFetcher::_run()
{
    QPointer<PatchFetcher> self(this);
    _running = true;
    _patch->set_busy(true);
    _patch->set_status(STATUS_DOWNLOADING);
    _announce_changed();
    _screen->show_loading(LOADING_KIND, LOADING_CAPTION);
    const bool ok = co_await download();
    if (!self) {
        co_return;
    }
    // Reset even when the client or the overlay is gone; only what follows needs them.
    _running = false;
    if (!_alive()) {
        co_return;
    }
    _patch->set_busy(false);
    if (ok) {
        _announce_changed();
        _screen->answer(true);
        co_return;
    }
    _patch->set_status(STATUS_FAILED + _last_error);
    _announce_changed();
    _screen->question(FAILURE_QUESTION.arg(_last_error), RETRY, LATER);
}

// Returns true only after the pack is installed. On false, _last_error is what _run shows to the
// player.
QCoro::Task<bool> PatchFetcher::download()
{
    QPointer<PatchFetcher> self(this);
    if (!_alive()) {
        _last_error = BAD_MANIFEST;
        co_return false;
    }
    const QJsonObject manifest = _patch->candidate();
    _total = json::integer(manifest, "bytes");
    const QString sha256 = json::text(manifest, "sha256");
    // The name becomes a folder of the cache: nothing but the digest may pass.
    if (_total <= 0 || !SHA256_NAME.match(sha256).hasMatch()) {
        _last_error = BAD_MANIFEST;
        co_return false;
    }
    _cache = PatchFetchCache(_patch->directory(), sha256, _total, _segment_bytes);
    _cache.prepare();
    _start(manifest);
    // The count is fixed before the first call, because a worker runs at once and takes its
    // segment from _queue, which would shrink the limit. With every segment cached no worker
    // starts and the join follows directly.
    for (int started = std::min(WORKERS, int(_queue.size())); started > 0; --started) {
        _worker();
    }
    // Workers are not awaited one by one; each lowers _workers_left as it ends, and this loop
    // looks at it every REPORT_MSEC.
    while (_workers_left > 0) {
        _report();
        co_await _frames->wait_ms(REPORT_MSEC);
        if (!self) {
            co_return false;
        }
    }
    if (_failed || !_alive()) {
        co_return false;
    }
    _report(VERIFYING);
    co_return co_await _join_and_install(manifest);
}

// Prepares one attempt: sorts the segments into finished and queued, and clears the counters of
// the last attempt. _workers_left must be set before a worker runs, as a worker may end early and
// lower it.
void PatchFetcher::_start(const QJsonObject& manifest)
{
    _queue.clear();
    _in_flight.clear();
    _retries.clear();
    _done_bytes = 0;
    _failed = false;
    _busy_until = 0.0;
    _busy_since = 0.0;
    _last_error.clear();
    for (int index = 0; index < _cache.count(); ++index) {
        if (_cache.has(index)) {
            _done_bytes += _cache.length(index);
        } else {
            _queue << index;
        }
    }
    // Bytes from the cache form the baseline, so they do not appear as a burst of speed.
    _speed.restart(_done_bytes, now_ms());
    _origin = _patch->base_url() + json::text(manifest, "file");
    _mirror = mirror_url(_origin);
    // A mirror equal to the origin is treated as the origin, so its failures follow the origin's
    // retry rules.
    if (_mirror == _origin) {
        _mirror.clear();
    }
    _use_mirror = !_mirror.isEmpty();
    _mirror_misses = 0;
    _workers_left = std::min(WORKERS, int(_queue.size()));
}

// Puts the mirror in front of the part of origin that begins at UPDATE_PATH. An empty result means
// no mirror: the path is absent, or the mirror is neither https nor plain http on the loopback
// address with a port.
QString PatchFetcher::mirror_url(const QString& origin)
{
    const QString mirror = server_addresses::mirror();
    const qsizetype path = origin.indexOf(UPDATE_PATH);
    const bool usable = mirror.startsWith("https://") || LOOPBACK_MIRROR.match(mirror).hasMatch();
    return path < 0 || !usable ? QString() : mirror + origin.mid(path);
}

// Fetches segments until the queue is empty or a failure is final. A missed segment goes back to
// the front of the queue, and this same worker carries on after the wait, so it is not lost if the
// other worker has already ended.
QCoro::Task<> PatchFetcher::_worker()
{
    QPointer<PatchFetcher> self(this);
    while (!_failed && !_queue.isEmpty()) {
        const int index = _queue.takeFirst();
        // Remembered for this request, because the other worker may switch _use_mirror off during
        // the await and the miss must count against the source really used.
        const bool mirror = _use_mirror;
        const bool ok = co_await _fetch(index, mirror ? _mirror : _origin, mirror);
        if (!self) {
            co_return;
        }
        if (ok) {
            continue;
        }
        // The failure is already final and its reason set; _after_miss would queue the segment
        // again and might replace that reason.
        if (_failed) {
            break;
        }
        const std::optional<double> wait_ms = _after_miss(mirror, index);
        if (!wait_ms) {
            break;
        }
        co_await _frames->wait_ms(*wait_ms);
        if (!self) {
            co_return;
        }
    }
    --_workers_left;
}

// Returns the milliseconds to wait before going on, or nothing when the worker should stop;
// _failed is then set.
std::optional<double> PatchFetcher::_after_miss(bool mirror, int index)
{
    if (mirror) {
        // A mirror failure never counts as a retry of the segment.
        if (++_mirror_misses >= CDN_GIVE_UP) {
            if (!ClientConfig::flag("game/update_cdn_origin_fallback")) {
                _fail(MIRROR_GONE);
                return std::nullopt;
            }
            _use_mirror = false;
        }
        _queue.prepend(index);
        return MIRROR_RETRY_MSEC;
    }
    // Origin misses count per segment. With _max_retries at 3, the fourth miss of one segment ends
    // the whole download.
    const int tries = ++_retries[index];
    if (tries > _max_retries) {
        // last_error keeps the description of this last failure.
        _failed = true;
        return std::nullopt;
    }
    _queue.prepend(index);
    // Doubles with each miss of the segment: 2 s, then 4 s, then 8 s, up to BACKOFF_MAX_SECONDS.
    return std::min<double>(BACKOFF_MAX_SECONDS, std::pow(2.0, tries)) * 1000.0;
}

void PatchFetcher::_fail(const QString& reason)
{
    _last_error = reason;
    _failed = true;
}

// Sleeps in slices of at most BUSY_LOOK_MSEC and reads _busy_until afresh, since the other worker
// may extend the pause meanwhile. It also returns when the fetcher is destroyed, so the caller has
// to check for that.
QCoro::Task<> PatchFetcher::_wait_while_busy()
{
    QPointer<PatchFetcher> self(this);
    // A pause holds both workers.
    while (self && _busy_until > now_ms()) {
        co_await _frames->wait_ms(std::min(BUSY_LOOK_MSEC, _busy_until - now_ms()));
    }
}

// Requests one segment and repeats it for as long as the server answers 503, so the worker sees no
// miss for a busy reply. The url is taken by value because it must outlive the suspensions.
QCoro::Task<bool> PatchFetcher::_fetch(int index, QString url, bool mirror)
{
    QPointer<PatchFetcher> self(this);
    // Only an https origin gets the network_trust options; a mirror or a plain http address is
    // requested without them.
    const std::optional<TlsOptions> tls =
        !mirror && url.startsWith("https://") ? std::optional(network_trust::options()) : std::nullopt;
    for (;;) {
        co_await _wait_while_busy();
        if (!self || !_alive()) {
            co_return false;
        }
        PatchSegmentRequest request(_frames);
        if (!request.start(url, _cache.first_byte(index), _cache.length(index), _cache.receiving(index), tls)) {
            _last_error = CANNOT_START;
            co_return false;
        }
        _in_flight.insert(index, &request);
        const PatchSegmentRequest::Result result = co_await request.finish(_stall_msec);
        if (!self) {
            co_return false;
        }
        // Must happen before request leaves its scope, or _in_flight would keep a dangling
        // pointer. It also stops _bytes_now from counting the segment twice once _take_reply adds
        // it to _done_bytes.
        _in_flight.remove(index);
        if (result.outcome == Outcome::success && result.status == 503) {
            QFile::remove(_cache.receiving(index));
            _pause_for_busy_server(result.headers);
            if (_failed) {
                co_return false;
            }
            continue;
        }
        // Any other result ends the busy streak, so the time limit starts anew with the next 503.
        _busy_since = 0.0;
        co_return _take_reply(index, result.outcome, result.status, mirror);
    }
}

void PatchFetcher::_pause_for_busy_server(const QList<QByteArray>& headers)
{
    // A busy reply counts neither as a retry nor as a mirror miss.
    const double now = now_ms();
    if (_busy_since <= 0.0) {
        _busy_since = now;
    }
    // The later end wins: a pause until 30000 ms is not shortened by a reply that asks only until
    // 20000.
    _busy_until = std::max(_busy_until, now + busy_pause_seconds(headers) * 1000.0);
    if (now - _busy_since > BUSY_WAIT_LIMIT_MSEC) {
        _fail(SERVER_BUSY);
    }
}

// Decides whether the received file becomes a finished segment. Status 200 carries the whole pack,
// which equals a segment only when there is just one; otherwise it has to be 206.
bool PatchFetcher::_take_reply(int index, HttpRequest::Outcome outcome, int status, bool mirror)
{
    const qint64 length = _cache.length(index);
    const bool single = _cache.count() == 1;
    const bool accepted = outcome == Outcome::success && (status == 206 || (status == 200 && single));
    // A file that does not exist has size 0 here and so is never complete, as each segment holds
    // at least one byte.
    const bool complete = QFileInfo(_cache.receiving(index)).size() == length;
    if (accepted && complete) {
        if (!_cache.take(index)) {
            // A failed rename is a storage problem, so it ends the download instead of using up
            // retries.
            _fail(CANNOT_KEEP);
            return false;
        }
        _done_bytes += length;
        return true;
    }
    QFile::remove(_cache.receiving(index));
    // A reply of the accepted kind with the wrong length is a length fault, not a status one.
    _last_error = accepted ? BAD_LENGTH : describe_failure(outcome, status);
    // The same status from a mirror is an ordinary miss, since the origin may still have the pack.
    if (!mirror && is_missing_on_origin(outcome, status)) {
        _failed = true;
    }
    return false;
}

// Builds the pack beside the slots, has the client check it and installs it. The cache outlives a
// failure to open, a missing segment or a failed install, so a retry fetches only what is absent.
QCoro::Task<bool> PatchFetcher::_join_and_install(QJsonObject manifest)
{
    QPointer<PatchFetcher> self(this);
    // join reads its cache object across suspensions; this copy lives in the coroutine and stays
    // valid if the fetcher is destroyed.
    const PatchFetchCache cache = _cache;
    const QString slot = _patch->inactive_slot();
    const QString joined = _patch->directory() + "/" + slot + ".zip.part";
    const PatchFetchCache::Join join = co_await cache.join(joined, _frames);
    if (!self || !_alive()) {
        QFile::remove(joined);
        co_return false;
    }
    if (join == PatchFetchCache::Join::cannot_open || join == PatchFetchCache::Join::segment_missing) {
        _last_error = join == PatchFetchCache::Join::cannot_open ? CANNOT_JOIN : CACHE_LOST;
        co_return false;
    }
    // The check covers the whole pack and cannot tell which segment is bad, so all of them are
    // dropped.
    if (join == PatchFetchCache::Join::write_failed || !_patch->check_pack(joined, manifest)) {
        QFile::remove(joined);
        cache.remove();
        _last_error = JOIN_REFUSED;
        co_return false;
    }
    const bool installed = _patch->install_slot(slot, joined, manifest, _patch->envelope());
    // After a successful install the file has already been moved and this does nothing; after a
    // failed one it clears the leftover.
    QFile::remove(joined);
    if (!installed) {
        _last_error = CANNOT_SAVE;
        co_return false;
    }
    cache.remove();
    // Set before the change is announced, so listeners see it; from here should_take_over refuses
    // another download.
    _patch->set_pending(true);
    _patch->set_status(STATUS_SAVED);
    _announce_changed();
    co_return true;
}

qint64 PatchFetcher::_bytes_now() const
{
    qint64 bytes = _done_bytes;
    for (const PatchSegmentRequest* request : _in_flight) {
        bytes += request->bytes_received();
    }
    return bytes;
}

// The divisor is at least 1, which keeps this valid before a download has set _total.
double PatchFetcher::progress() const
{
    return std::clamp(static_cast<double>(_bytes_now()) / static_cast<double>(std::max<qint64>(1, _total)), 0.0, 1.0);
}

// An empty caption selects the queue text during a busy pause and the download text otherwise.
void PatchFetcher::_report(const QString& caption)
{
    if (!_alive()) {
        return;
    }
    const qint64 bytes = _bytes_now();
    const double now = now_ms();
    _speed.sample(bytes, now);
    QString text = caption;
    if (text.isEmpty()) {
        text = _busy_until > now ? PatchFetchProgress::queue_caption(_busy_until - now)
                                 : PatchFetchProgress::download_caption(bytes, _total, _speed.speed());
    }
    // With all bytes received the bar still stops at 0.98, as joining, checking and installing are
    // yet to come.
    _screen->set_progress(std::min(0.98, progress()), text);
}
