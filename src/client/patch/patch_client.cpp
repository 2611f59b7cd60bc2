/*
 * Looks after downloaded resource packs in two slots, a and b, each a zip with its signed
 * manifest, while state.json records which one is active. The constructor reads that record and
 * mounts the active pack; check_update and download_update fetch a newer one into the other slot,
 * to be used from the next start. A new pack is on trial: the attempt is saved before mounting,
 * and mark_healthy must be called to confirm it, or the next start rolls back. _busy covers a
 * running request, and _pending blocks further checks and downloads once a restart is due.
 */
#include "client/patch/patch_client.h"

#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/resource_fs.h"
#include "core/safe_file.h"
#include "core/server_addresses.h"
#include "core/user_data.h"
#include "platform/platform_info.h"

#include <QDir>
#include <QFile>

namespace {

const QString STATUS_UNCHECKED = "尚未检查更新";
const QString STATUS_MOUNTED = "已加载资源版本 %1";
const QString STATUS_ROLLED_BACK = "上次补丁启动未完成，已回退";
const QString STATUS_STATE_UNSAVED = "补丁状态无法保存，继续使用安装包";
const QString STATUS_CHECKING = "正在检查资源更新…";
const QString STATUS_CHECK_FAILED = "更新检查失败，可继续游戏或稍后重试";
const QString STATUS_NO_UPDATE = "当前没有资源更新";
const QString STATUS_REFUSED = "更新签名或版本校验失败，原版本已保留";
const QString STATUS_STALE = "更新清单已过期，原版本已保留";
const QString STATUS_FAILED_REVISION = "该补丁已回退，等待修复版本";
const QString STATUS_UP_TO_DATE = "资源已是最新版本";
const QString STATUS_FOUND = "发现资源更新 %1 · %2 MB\n%3";
const QString STATUS_DOWNLOADING = "正在下载资源…";
const QString STATUS_SAVED = "更新已校验保存，关闭后重新打开游戏生效";
const QString STATUS_DOWNLOAD_FAILED = "下载或保存失败，原版本已保留，可重试";
const QString STATUS_REPAIRED = "已恢复安装包资源，重新打开游戏生效";
const QString STATUS_REPAIR_FAILED = "恢复失败，请检查可用存储空间";

// Must list each file name this class writes into a base folder. A name missing here would keep
// the folders of other bases from being removed.
const QStringList LEFTOVER_FILES = {"a.zip",     "a.json",         "b.zip",      "b.json",    "state.json",
                                    "state.bak", "state.json.tmp", "a.zip.part", "b.zip.part"};

// The factory is created on first use, so it can be set regardless of the order in which static
// objects are built. Until then it is empty and start_online_checks does nothing.
PatchClient::BannerFactory& banner_factory()
{
    static PatchClient::BannerFactory factory;
    return factory;
}

}  // namespace

QString PatchClient::update_origin()
{
    return server_addresses::update_origin();
}

void PatchClient::set_banner_factory(BannerFactory factory)
{
    banner_factory() = std::move(factory);
}

PatchClient::PatchClient(const QString& storage_override, QObject* parent) : QObject(parent), _status(STATUS_UNCHECKED)
{
    const QString patches = UserData::path("patches");
    _directory = storage_override.isEmpty() ? patches + "/" + effective_base() : storage_override;
    // Other bases are cleared only under the default location; a folder given by the caller is
    // used as it is.
    if (storage_override.isEmpty()) {
        remove_other_bases(patches);
    }
    QDir().mkpath(_directory);
    // The state has to be loaded before booting, which takes the slot, the trial and the attempt
    // from it.
    _state = _read_state();
    _boot_cached();
}

PatchClient::~PatchClient()
{
    if (_request) {
        _request->cancel();
    }
}

// This name forms the storage folder and the download address and is checked against the manifest,
// which keeps packs for one base from being used on another.
QString PatchClient::effective_base()
{
    return QString::fromLatin1(PlatformInfo::has_feature("windows_client") ? WINDOWS_BASE : BASE);
}

void PatchClient::remove_other_bases(const QString& root)
{
    QDir patches(root);
    if (!patches.exists()) {
        return;
    }
    for (const QString& name : patches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!name.startsWith("vt-") || name == effective_base()) {
            continue;
        }
        QDir folder(patches.filePath(name));
        for (const QString& file : LEFTOVER_FILES) {
            folder.remove(file);
        }
        // Only an empty folder goes; a fetch cache or anything unknown keeps it.
        patches.rmdir(name);
    }
}

QString PatchClient::base_url() const
{
    return update_origin() + "/client-updates/" + effective_base() + "/";
}

// Anything other than "a" or "b", including a missing entry, means that no pack is active and the
// installed resources are used.
QString PatchClient::_active_slot() const
{
    const QString active = json::text(_state, "active");
    return active == "a" || active == "b" ? active : QString();
}

// Gives the slot a download may overwrite: b while a is active, otherwise a. The pack in use is
// therefore left alone.
QString PatchClient::inactive_slot() const
{
    return _active_slot() == "a" ? "b" : "a";
}

// Tries state.json and then state.bak, and returns an empty state if neither parses, which amounts
// to a fresh install.
QJsonObject PatchClient::_read_state() const
{
    for (const QString& name : {QStringLiteral("state.json"), QStringLiteral("state.bak")}) {
        QFile file(_path(name));
        bool parsed = false;
        const QJsonObject state =
            file.open(QIODevice::ReadOnly) ? json::parse_object(file.readAll(), &parsed) : QJsonObject();
        if (parsed) {
            return state;
        }
        // The next save would rotate a damaged state into the backup's place.
        if (name == "state.json") {
            SafeFile::set_aside(_path(name));
        }
    }
    return {};
}

bool PatchClient::_write(const QString& path, const QString& text)
{
    return SafeFile::write(path, text.toUtf8());
}

// Writes the new state beside the old one and swaps them by renaming, so a crash midway leaves a
// file that _read_state can still use. On false the caller has to bring _state back in line with
// what is on disk.
bool PatchClient::_save()
{
    const QString current = _path("state.json");
    const QString backup = _path("state.bak");
    const QString temporary = _path("state.json.tmp");
    if (!_write(temporary, QString::fromUtf8(json::compact(_state)))) {
        return false;
    }
    // From here a complete state lies in state.json or, for a moment, in state.bak.
    if (QFile::exists(current)) {
        // QFile::rename does not overwrite an existing file, so the old backup has to go first.
        QFile::remove(backup);
        if (!QFile::rename(current, backup)) {
            return false;
        }
    }
    return QFile::rename(temporary, current);
}

QJsonObject PatchClient::verified_manifest(const QString& text) const
{
    return PatchVerifier::verified_manifest(text, _update_key(), effective_base());
}

// Loads the key on first use and keeps the result, including a failed load, for the life of the
// object.
const UpdateKey& PatchClient::_update_key() const
{
    if (!_key) {
        // Read from the installed folder itself: no pack can stand in for the key.
        QFile key_file(ResourceFs::instance().root() + "/bootstrap/update_public.pub");
        _key = UpdateKey::from_pem(key_file.open(QIODevice::ReadOnly) ? key_file.readAll() : QByteArray());
        if (!_key->loaded()) {
            qCWarning(vt_patch) << "Public update key could not be loaded; no patch will verify";
        }
    }
    return *_key;
}

bool PatchClient::valid_pack(const QString& path, const QJsonObject& manifest)
{
    return PatchVerifier::valid_pack(path, manifest);
}

// Verifies the stored manifest and the zip each time the slot is read, not just at install, so
// files changed on disk since then are refused. An empty object means the slot cannot be used.
QJsonObject PatchClient::_slot(const QString& name) const
{
    if (name != "a" && name != "b") {
        return {};
    }
    QFile file(_path(name + ".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QJsonObject manifest = verified_manifest(QString::fromUtf8(file.readAll()));
    return !manifest.isEmpty() && valid_pack(_path(name + ".zip"), manifest) ? manifest : QJsonObject();
}

void PatchClient::_rollback()
{
    qCWarning(vt_patch) << "Rolling back resource patch slot" << json::text(_state, "active");
    // Remembers the revision that failed its trial so that _judge will not offer it again. With
    // failed 3 and trial 5 this gives 5; without a trial the value stays as it was.
    _state["failed"] = std::max(json::integer(_state, "failed"), json::integer(_state, "trial"));
    _state["active"] = json::text(_state, "previous");
    // Cleared so that a second rollback finds no slot and ends at the installed resources instead
    // of going back and forth.
    _state["previous"] = QString();
    _state["trial"] = 0;
    _state["attempt"] = false;
    _save();
    _status = STATUS_ROLLED_BACK;
}

void PatchClient::_boot_cached()
{
    // A set attempt means the last start mounted a trial pack and mark_healthy never confirmed it.
    if (json::boolean(_state, "attempt")) {
        _rollback();
    }
    if (_active_slot().isEmpty()) {
        return;
    }
    QJsonObject manifest = _slot(_active_slot());
    // If the active slot does not verify, the previous one gets a single try; after that the
    // installed resources are used.
    if (manifest.isEmpty()) {
        _rollback();
        manifest = _slot(_active_slot());
        if (manifest.isEmpty()) {
            return;
        }
    }
    // Saved before mounting, so that a crash caused by the pack is noticed at the next start. If
    // saving fails the pack is not mounted, as such a crash would leave no trace.
    if (json::integer(_state, "trial") > 0) {
        _state["attempt"] = true;
        if (!_save()) {
            // Memory follows the file, which still holds the untried install.
            _state["attempt"] = false;
            _status = STATUS_STATE_UNSAVED;
            return;
        }
    }
    if (!ResourceFs::instance().mount_pack(_path(_active_slot() + ".zip"))) {
        _rollback();
        return;
    }
    _revision = json::integer(manifest, "revision");
    _status = STATUS_MOUNTED.arg(_revision);
    qCInfo(vt_patch) << "Mounted resource patch revision" << _revision;
}

// Ends the trial, but only for the revision that is mounted. If a newer pack was installed during
// this session, attempt is already false and its own trial stays open for the next start.
void PatchClient::mark_healthy()
{
    if (!json::boolean(_state, "attempt") || _revision != json::integer(_state, "trial")) {
        return;
    }
    _state["attempt"] = false;
    _state["trial"] = 0;
    _save();
}

HttpRequest::Options PatchClient::_options(int timeout_ms, qint64 limit) const
{
    return OneShotFetch::options(base_url(), timeout_ms, limit);
}

QCoro::Task<PatchClient::Reply> PatchClient::_fetch(QString url, HttpRequest::Options options)
{
    const std::optional<Reply> reply = co_await OneShotFetch::get(std::move(url), std::move(options), this, &_request);
    co_return reply.value_or(Reply{});
}

QCoro::Task<> PatchClient::check_update()
{
    if (_busy || _pending) {
        co_return;
    }
    _busy = true;
    _status = STATUS_CHECKING;
    Q_EMIT changed();
    QPointer<PatchClient> self(this);
    const Reply reply = co_await _fetch(base_url() + "manifest.json", _options(MANIFEST_TIMEOUT_MS, MANIFEST_LIMIT));
    if (!self) {
        co_return;
    }
    _busy = false;
    // The old offer is dropped before judging, so a failed or refused check leaves nothing for
    // download_update to fetch.
    _candidate = {};
    _envelope.clear();
    _status = _judge(reply);
    Q_EMIT changed();
}

// Turns a reply into a status and stores an offer only at the end. With highest 7 and failed 7,
// revision 6 is stale, 7 is refused as rolled back and 8 is offered. A 404 is an ordinary answer
// meaning that no update is published.
QString PatchClient::_judge(const Reply& reply)
{
    if (reply.outcome != HttpRequest::Outcome::success || (reply.status != 200 && reply.status != 404)) {
        return STATUS_CHECK_FAILED;
    }
    if (reply.status == 404) {
        return STATUS_NO_UPDATE;
    }
    const QString text = QString::fromUtf8(reply.body);
    const QJsonObject manifest = verified_manifest(text);
    if (manifest.isEmpty()) {
        return STATUS_REFUSED;
    }
    const qint64 revision = json::integer(manifest, "revision");
    if (revision < json::integer(_state, "highest")) {
        return STATUS_STALE;
    }
    if (revision == json::integer(_state, "failed")) {
        return STATUS_FAILED_REVISION;
    }
    if (revision <= _revision) {
        return STATUS_UP_TO_DATE;
    }
    _candidate = manifest;
    // The text is kept exactly as received, because it is stored with the pack and verified again
    // at each start.
    _envelope = text;
    // Bytes to binary megabytes: 3145728 bytes are shown as 3.00.
    const double megabytes = static_cast<double>(json::integer(manifest, "bytes")) / 1048576.0;
    return STATUS_FOUND.arg(QString::number(revision), QString::number(megabytes, 'f', 2),
                            json::text(manifest, "notes"));
}

QCoro::Task<> PatchClient::download_update()
{
    if (_busy || _candidate.isEmpty() || _pending) {
        co_return;
    }
    const QJsonObject manifest = _candidate;
    const QString envelope = _envelope;
    _busy = true;
    // Serves as the size limit of the download and as the divisor in download_progress.
    _expected = json::integer(manifest, "bytes");
    _status = STATUS_DOWNLOADING;
    Q_EMIT changed();
    const QString slot = inactive_slot();
    const QString part = _path(slot + ".zip.part");
    HttpRequest::Options options = _options(PACK_TIMEOUT_MS, _expected);
    options.download_path = part;
    QPointer<PatchClient> self(this);
    const Reply reply = co_await _fetch(base_url() + json::text(manifest, "file"), options);
    if (!self) {
        // The object is gone, so only the coroutine's own copy of the path can be used to clean
        // up.
        QFile::remove(part);
        co_return;
    }
    const bool installed = reply.outcome == HttpRequest::Outcome::success && reply.status == 200 &&
                           _install(slot, part, manifest, envelope);
    // After a successful install the file has been renamed and there is nothing to remove;
    // otherwise this deletes the partial or rejected download.
    QFile::remove(part);
    _busy = false;
    _expected = 0;
    _pending = installed;
    _status = installed ? STATUS_SAVED : STATUS_DOWNLOAD_FAILED;
    Q_EMIT changed();
}

bool PatchClient::_install(const QString& slot, const QString& part, const QJsonObject& manifest,
                           const QString& envelope)
{
    return valid_pack(part, manifest) && install_slot(slot, part, manifest, envelope);
}

// The order matters: pack, then manifest, then state. Until record_install succeeds the saved
// state still names the old slot, so an interrupted install does not take effect. The part file
// must already have been validated.
bool PatchClient::install_slot(const QString& slot, const QString& part, const QJsonObject& manifest,
                               const QString& envelope)
{
    const QString target = _path(slot + ".zip");
    QFile::remove(target);
    return QFile::rename(part, target) && _write(_path(slot + ".json"), envelope) &&
           record_install(slot, json::integer(manifest, "revision"));
}

// Makes the slot active on trial. With a active and highest 4, installing revision 5 into b gives
// previous a, active b, trial 5 and highest 5. If saving fails, the state in memory is put back.
bool PatchClient::record_install(const QString& slot, qint64 revision)
{
    const QJsonObject before = _state;
    _state["previous"] = _active_slot();
    _state["active"] = slot;
    _state["attempt"] = false;
    _state["trial"] = revision;
    _state["highest"] = std::max(json::integer(_state, "highest"), revision);
    if (_save()) {
        return true;
    }
    _state = before;
    return false;
}

// Returns a share from 0 to 1: 524288 of 2097152 bytes gives 0.25. During a manifest check
// _expected is zero, so the result is 0 and no division takes place.
double PatchClient::download_progress() const
{
    if (!_request || _expected <= 0) {
        return 0.0;
    }
    return std::clamp(static_cast<double>(_request->bytes_received()) / static_cast<double>(_expected), 0.0, 1.0);
}

void PatchClient::repair()
{
    if (_busy) {
        return;
    }
    const QJsonObject before = _state;
    // Marks the highest known revision as failed, so the next check does not offer the same pack
    // again and only a newer one is accepted.
    _state["failed"] = _state.contains("highest") ? json::integer(_state, "highest") : _revision;
    _state["active"] = QString();
    _state["previous"] = QString();
    _state["trial"] = 0;
    _state["attempt"] = false;
    if (_save()) {
        // The pack mounted in this session stays in use, so further checks and downloads wait for
        // the restart.
        _pending = true;
        _candidate = {};
        _envelope.clear();
        _status = STATUS_REPAIRED;
    } else {
        _state = before;
        _status = STATUS_REPAIR_FAILED;
    }
    Q_EMIT changed();
}

void PatchClient::start_online_checks()
{
    // Creates at most one banner while _banner is set, and none if no factory was registered.
    if (_banner || !banner_factory()) {
        return;
    }
    _banner = banner_factory()(this, json::integer(_candidate, "revision"));
}
