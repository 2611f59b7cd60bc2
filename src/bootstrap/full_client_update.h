#pragma once

#include "bootstrap/full_client_check.h"
#include "bootstrap/full_client_prompt.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <qcoro/qcorotask.h>

class HttpRequest;
class LoadingOverlayFlow;
class QWidget;

// The full-client release check: on Android and on the Windows client it asks the update
// origin for the newest full client package every 300 s, and offers a package newer than
// the running build in the full-client prompt above every screen. A full client cannot be
// installed from inside the game: the prompt opens the download address in the system
// browser or copies it. Failures are silent; the next check tries again.
class FullClientUpdate : public QObject, public FullClientCheck {
    Q_OBJECT
public:
    static constexpr int CHECK_INTERVAL_MS = 300000;
    static constexpr int TIMEOUT_MS = 8000;
    static constexpr qint64 BODY_LIMIT = 65536;
    static constexpr qint64 MAX_CODE = 2100000000;
    static constexpr int VERSION_LENGTH = 32;
    static constexpr int MAX_BASE_LENGTH = 64;

    // Opens a download address; 0 on success, anything else an error code.
    using OpenDownload = std::function<int(const QString& url)>;

    // The prompt covers `host` at the full-client layer of its overlay stack. On a build
    // with a full-client release the 300 s check timer starts at once.
    explicit FullClientUpdate(QWidget* host, LoadingOverlayFlow* loading = nullptr, QObject* parent = nullptr);
    ~FullClientUpdate() override;

    // {code, version, url} of a release record that passes every rule for the platform
    // ("Android" or "Windows"); empty at the first failed rule.
    static QJsonObject validated(const QJsonValue& data, qint64 current_build, const QString& platform = "Android");
    // Android and the Windows client have full-client releases; other builds never check.
    static bool active_build();
    // "Android", "Windows", or empty on a build without releases.
    static QString platform_name();
    // application/config/build as a whole number, 0 when absent or not a number.
    static qint64 current_build();
    // "<game/update_base_url>/client-updates/latest/client-release.json"; empty without the key.
    static QString release_url();
    // "https://<game/download_host>", the only origin packages are accepted from; empty
    // when no download host is configured.
    static QString download_origin();

    QCoro::Task<> check_update() override;
    void show_prompt();
    void dismiss();
    int open_download(const QString& url) { return _open_download(url); }
    void set_open_download(OpenDownload open) { _open_download = std::move(open); }
    void set_loading(LoadingOverlayFlow* loading) { _loading = loading; }

    bool checking() const { return _checking; }
    QJsonObject candidate() const { return _candidate; }
    qint64 dismissed_code() const { return _dismissed_code; }
    FullClientPrompt* prompt() const { return _prompt; }
    bool timer_active() const { return _timer.isActive(); }

private:
    static int _open_in_browser(const QString& url);
    QString _offer_text() const;
    void _download();
    void _copy();

    QPointer<QWidget> _host;
    LoadingOverlayFlow* _loading;
    OpenDownload _open_download = &FullClientUpdate::_open_in_browser;
    QTimer _timer;
    bool _checking = false;
    QJsonObject _candidate;
    qint64 _dismissed_code = 0;
    QPointer<FullClientPrompt> _prompt;
    QPointer<HttpRequest> _request;
};
