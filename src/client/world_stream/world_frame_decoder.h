#pragma once

#include "client/world_stream/world_frame.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Decodes world messages on a thread of its own, in order of arrival, so the main thread
// only applies finished frames. It decodes a little ahead of the reader and no further,
// so decoded frames never pile up.
class WorldFrameDecoder {
public:
    // How far the worker runs ahead of the reader: one frame's worth of messages.
    static constexpr int MAX_DECODED_AHEAD = 16;

    // One message's outcome: a frame, or nothing for a message that does not decode.
    struct Result {
        std::optional<WorldFrame> frame;
    };

    WorldFrameDecoder();
    ~WorldFrameDecoder();
    WorldFrameDecoder(const WorldFrameDecoder&) = delete;
    WorldFrameDecoder& operator=(const WorldFrameDecoder&) = delete;

    void submit(QByteArray message, bool text, QString protocol);
    // The oldest submitted message once it is decoded; nothing while it is still being decoded.
    std::optional<Result> take();
    // Frees what it is given on the decoding thread: frames once handled, replaced stores.
    void dispose(std::shared_ptr<void> garbage);
    // How many messages are decoded and not yet taken.
    int decoded() const;
    // Forgets every message submitted so far, decoded or not.
    void clear();

private:
    struct Job {
        QByteArray message;
        bool text = true;
        QString protocol;
        quint64 epoch = 0;
    };
    void _run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::deque<Result> _done;
    std::vector<std::shared_ptr<void>> _garbage;
    quint64 _epoch = 0;
    bool _quit = false;
    std::thread _worker;
};
