#include "client/transport/transport_base.h"

#include <QRegularExpression>

namespace transport {

namespace {

constexpr int HTTP_PORT = 80;
constexpr int HTTPS_PORT = 443;
constexpr int MAX_PORT = 65535;

}  // namespace

QString Base::url(const QString& path) const
{
    const QString bracketed = host.contains(':') ? '[' + host + ']' : host;
    // One arg call with all four texts fills the markers in a single pass, so a percent escape
    // such as "%20" in the path is not taken for a marker.
    return QString("%1://%2:%3%4").arg(scheme, bracketed, QString::number(port), path);
}

std::optional<Base> Base::parse(const QString& text)
{
    static const QRegularExpression pattern("^(https?)://(?:\\[([0-9A-Fa-f:.]+)\\]|([^/:]+))(?::([0-9]+))?$");
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    Base base;
    base.origin = text;
    base.scheme = match.captured(1);
    base.host = match.hasCaptured(2) ? match.captured(2) : match.captured(3);
    base.port = base.tls() ? HTTPS_PORT : HTTP_PORT;
    if (match.hasCaptured(4)) {
        bool ok = false;
        base.port = match.captured(4).toInt(&ok);
        // "70000" parses but exceeds the range, while "99999999999" overflows int and clears `ok`;
        // both refuse the whole address.
        if (!ok || base.port <= 0 || base.port > MAX_PORT) {
            return std::nullopt;
        }
    }
    return base;
}

}  // namespace transport
