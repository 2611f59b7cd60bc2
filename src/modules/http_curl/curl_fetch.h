#pragma once

#include "client/transport/http_library.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <atomic>
#include <curl/curl.h>
#include <memory>

// One GET of HttpRequest in a libcurl easy handle: no redirects followed, an optional time-out
// over the whole transfer, a body limit, and the body kept in memory or streamed into a file.
class CurlFetch {
public:
    CurlFetch(const FetchRequest& request, std::atomic<qint64>& received, const std::atomic<bool>& cancelled);

    // The whole transfer, on the calling thread.
    FetchReply run();

private:
    static size_t _on_body(char* data, size_t size, size_t count, void* self);
    static size_t _on_header(char* data, size_t size, size_t count, void* self);
    static int _on_progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    size_t _take_body(const char* data, qint64 length);
    void _take_header(const QByteArray& line);
    void _configure(CURL* curl, curl_slist* headers);
    HttpOutcome _outcome_of(CURLcode code, bool redirected) const;

    const FetchRequest& _request;
    std::atomic<qint64>& _received;
    const std::atomic<bool>& _cancelled;
    std::unique_ptr<QFile> _file;
    qint64 _written = 0;
    QByteArray _body;
    QList<QByteArray> _headers;
    bool _chunked = false;
    bool _too_large = false;
    bool _write_failed = false;
};
