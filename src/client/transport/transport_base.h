#pragma once

#include <QString>
#include <optional>

namespace transport {

// The server part of a request address: "http(s)://host[:port]" and nothing more.
struct Base {
    QString origin;  // the base text unchanged; connections are reused by equal origin
    QString scheme;  // "http" or "https"
    QString host;    // an IPv6 literal without its square brackets
    int port = 0;    // explicit port, else 443 for https and 80 for http

    bool tls() const { return scheme == "https"; }
    // The full address of path on this server, for the HTTP library.
    QString url(const QString& path) const;

    // None when the text is not exactly scheme, host and optional port.
    static std::optional<Base> parse(const QString& text);
};

}  // namespace transport
