#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A certificate authority and a server certificate for 127.0.0.1 and localhost,
// made fresh when the test program first asks for them.
class TestCertificates {
public:
    static const TestCertificates& shared();

    QByteArray ca_pem;
    QByteArray server_certificate_pem;
    QByteArray server_key_pem;

    QSslCertificate ca() const { return QSslCertificate(ca_pem, QSsl::Pem); }
    QSslCertificate server_certificate() const { return QSslCertificate(server_certificate_pem, QSsl::Pem); }
    QSslKey server_key() const { return QSslKey(server_key_pem, QSsl::Ec, QSsl::Pem); }
    // The CA written to a file in the test's temporary folder, for game/trusted_ca_path.
    QString write_ca_file(const QString& folder) const;
};
