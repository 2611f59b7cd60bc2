/*
 * Turns the configured trust setting into TLS options and those options into the two forms the
 * network code takes: a Qt configuration for sockets and PEM text for the HTTP library. An empty
 * root list means the platform's store in both forms.
 */
#include "client/transport/network_trust.h"

#include "core/client_config.h"
#include "core/log_categories.h"

#include <QFile>
#include <QSslEllipticCurve>

QSslConfiguration TlsOptions::ssl_configuration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QList<QSslEllipticCurve> groups;
    // Splits the same colon-separated list that Connection hands to the HTTP library, so both
    // paths offer the same groups in the same order.
    for (const QString& name : QString::fromLatin1(KEY_EXCHANGE_GROUPS).split(':')) {
        groups << QSslEllipticCurve::fromShortName(name);
    }
    configuration.setEllipticCurves(groups);
    if (!uses_platform_store()) {
        // Replaces the default CA list instead of adding to it, so the configured root alone is
        // accepted.
        configuration.setCaCertificates(trusted_roots);
    }
    return configuration;
}

QByteArray TlsOptions::roots_pem() const
{
    QByteArray pem;
    for (const QSslCertificate& root : trusted_roots) {
        pem += root.toPem();
    }
    return pem;
}

TlsOptions network_trust::options()
{
    const QString path = ClientConfig::text("game/trusted_ca_path").trimmed();
    if (path.isEmpty()) {
        return {};
    }
    QFile file(path);
    const QList<QSslCertificate> roots = file.open(QIODevice::ReadOnly)
                                             ? QSslCertificate::fromData(file.readAll(), QSsl::Pem)
                                             : QList<QSslCertificate>();
    if (roots.isEmpty() || roots.first().isNull()) {
        qCCritical(vt_config) << "Configured server trust certificate could not be loaded";
        return {};
    }
    // Only the first certificate counts: a PEM file holding three still yields one root.
    return TlsOptions{{roots.first()}};
}
