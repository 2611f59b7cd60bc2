#pragma once

#include "client/patch/patch_fetch_target.h"
#include "client/patch/patch_service.h"
#include "client/patch/patch_verifier.h"
#include "client/patch/update_key.h"
#include "client/transport/http_request.h"
#include "client/transport/one_shot_fetch.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// Owns the resource patches of this client build: the signed manifest of the patch base
// on the update origin, the verified packs in slots a and b of the patch folder, and the
// state file that says which slot starts next. Created before anything loads a resource,
// it mounts the active pack while it is constructed; every change it makes takes effect
// at the next start. A patch that was installed but never reached its first screen change
// is rolled back at the next start.
//
// Widget-free on purpose: the update banner is made through a factory its own code installs.
class PatchClient : public QObject, public PatchFetchTarget, public PatchService {
    Q_OBJECT
public:
    static constexpr const char* BASE = "vt-20261031-02";
    static constexpr const char* WINDOWS_BASE = "vt-pc-20261031-02";
    static constexpr qint64 MAX_BYTES = PatchVerifier::MAX_BYTES;
    static constexpr int MANIFEST_TIMEOUT_MS = 8000;
    static constexpr qint64 MANIFEST_LIMIT = 65536;
    static constexpr int PACK_TIMEOUT_MS = 120000;

    // Makes the update banner for start_online_checks and gives it a parent.
    using BannerFactory = std::function<QObject*(PatchClient* client, qint64 dismissed_revision)>;
    static void set_banner_factory(BannerFactory factory);

    // storage_override, when not empty, replaces the patch folder (and other bases are kept).
    explicit PatchClient(const QString& storage_override = {}, QObject* parent = nullptr);
    // Cancels a running request; the check or download then ends without touching this.
    ~PatchClient() override;

    static QString effective_base();
    static void remove_other_bases(const QString& root);
    // The configured update origin (game/update_base_url, else game/api_base_url, else the
    // local development server) without a trailing "/"; the environment override of the
    // API base does not apply.
    static QString update_origin();
    // "<update origin>/client-updates/<patch base>/".
    QString base_url() const override;

    // Fetch and judge the manifest. Returns at once, without `changed`, while busy or pending.
    QCoro::Task<> check_update() override;
    // The single-request download and install of the candidate. Returns at once while busy,
    // without a candidate, or while pending.
    QCoro::Task<> download_update() override;
    double download_progress() const override;
    // Back to the installed resources at the next start.
    void repair();
    // Ends a trial start; connected once to the first screen change.
    void mark_healthy() override;
    void start_online_checks() override;

    QJsonObject verified_manifest(const QString& text) const;
    static bool valid_pack(const QString& path, const QJsonObject& manifest);
    // Writes the state file through its temporary copy, keeping the former one as backup.
    bool _save();
    static bool _write(const QString& path, const QString& text);

    // The install step shared by both download paths: the pack and its manifest already lie
    // in the slot. Records the slot as a trial of revision; on a failed save the state is
    // put back.
    bool record_install(const QString& slot, qint64 revision);
    // The slot a new pack goes into: b when a is active, else a.
    QString inactive_slot() const override;
    bool check_pack(const QString& path, const QJsonObject& manifest) const override
    {
        return valid_pack(path, manifest);
    }
    // Moves the checked pack from part into the slot, writes the slot's manifest envelope and
    // records the install.
    bool install_slot(const QString& slot, const QString& part, const QJsonObject& manifest,
                      const QString& envelope) override;

    QString directory() const override { return _directory; }
    QJsonObject state() const { return _state; }
    void set_state(const QJsonObject& state) { _state = state; }
    qint64 revision() const { return _revision; }
    QJsonObject candidate() const override { return _candidate; }
    QString envelope() const override { return _envelope; }
    bool busy() const override { return _busy; }
    void set_busy(bool busy) override { _busy = busy; }
    bool pending() const override { return _pending; }
    void set_pending(bool pending) override { _pending = pending; }
    // May carry the manifest's notes: shown as plain text.
    QString status() const override { return _status; }
    void set_status(const QString& status) override { _status = status; }
    void announce_changed() override { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    using Reply = OneShotFetch::Reply;

    QString _path(const QString& name) const { return _directory + "/" + name; }
    QString _active_slot() const;
    QJsonObject _read_state() const;
    QJsonObject _slot(const QString& name) const;
    void _rollback();
    void _boot_cached();
    QString _judge(const Reply& reply);
    bool _install(const QString& slot, const QString& part, const QJsonObject& manifest, const QString& envelope);
    HttpRequest::Options _options(int timeout_ms, qint64 limit) const;
    QCoro::Task<Reply> _fetch(QString url, HttpRequest::Options options);

    QString _directory;
    QJsonObject _state;
    qint64 _revision = 0;
    QJsonObject _candidate;
    QString _envelope;
    bool _busy = false;
    bool _pending = false;
    QString _status;
    // Read when the first manifest is checked: parsing it readies the crypto library, which
    // a start without an installed patch need not wait for.
    const UpdateKey& _update_key() const;
    mutable std::optional<UpdateKey> _key;
    QPointer<HttpRequest> _request;
    qint64 _expected = 0;
    QPointer<QObject> _banner;
};
