#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

// TLS client options of one secure connection: the platform's trust store, or one
// configured root certificate. Host names are verified either way.
struct TlsOptions {
    // Key exchange groups offered, in order, by their OpenSSL short names: X25519 (the fastest
    // handshake), then P-256 and P-384 for servers without it.
    static constexpr const char* KEY_EXCHANGE_GROUPS = "X25519:prime256v1:secp384r1";

    // Empty: trust the platform's store.
    QList<QSslCertificate> trusted_roots;

    bool uses_platform_store() const { return trusted_roots.isEmpty(); }
    // For Qt sockets (the world stream).
    QSslConfiguration ssl_configuration() const;
    // PEM text of the trusted roots, for libcurl's CA blob.
    QByteArray roots_pem() const;
};

// The TLS client options of every secure connection of the client.
class network_trust {
public:
    // Built anew on every call from the setting game/trusted_ca_path.
    static TlsOptions options();
};
