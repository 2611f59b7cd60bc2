/*
 * Passes messages to one worker thread and results back through two queues guarded by one mutex.
 * submit() fills _jobs, _run() decodes from its front into _done, and take() empties that without
 * waiting. Only the worker sleeps on _wake, so whatever may end its wait is followed by a notify.
 */
#include "client/world_stream/world_frame_decoder.h"

#include "client/world_stream/world_packet_codec.h"

// _worker is declared last, so the mutex, queues and flags exist before the thread touches them.
WorldFrameDecoder::WorldFrameDecoder() : _worker([this] { _run(); }) {}

WorldFrameDecoder::~WorldFrameDecoder()
{
    {
        // Set under the lock, or the worker could test the flag, miss the notify and sleep on
        // while join() waits.
        const std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_all();
    _worker.join();
}

void WorldFrameDecoder::submit(QByteArray message, bool text, QString protocol)
{
    {
        const std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(message), text, std::move(protocol), _epoch});
    }
    _wake.notify_all();
}

std::optional<WorldFrameDecoder::Result> WorldFrameDecoder::take()
{
    std::optional<Result> result;
    {
        const std::lock_guard lock(_mutex);
        if (_done.empty()) {
            return std::nullopt;
        }
        result = std::move(_done.front());
        _done.pop_front();
    }
    // With 16 results waiting the worker sleeps even if jobs remain; taking one leaves 15 and lets
    // it go on.
    _wake.notify_all();
    return result;
}

void WorldFrameDecoder::dispose(std::shared_ptr<void> garbage)
{
    {
        const std::lock_guard lock(_mutex);
        _garbage.push_back(std::move(garbage));
    }
    _wake.notify_all();
}

int WorldFrameDecoder::decoded() const
{
    const std::lock_guard lock(_mutex);
    return static_cast<int>(_done.size());
}

void WorldFrameDecoder::clear()
{
    std::deque<Job> jobs;
    std::deque<Result> done;
    {
        const std::lock_guard lock(_mutex);
        ++_epoch;
        jobs.swap(_jobs);
        done.swap(_done);
    }
    _wake.notify_all();
    // The forgotten frames are freed here, outside the lock.
}

void WorldFrameDecoder::_run()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] {
            return _quit || !_garbage.empty() || (static_cast<int>(_done.size()) < MAX_DECODED_AHEAD && !_jobs.empty());
        });
        // Quitting comes first: jobs still queued are not decoded.
        if (_quit) {
            return;
        }
        if (!_garbage.empty()) {
            // Freeing a handled frame or a retired store may take a while: never under the
            // lock the reader takes every frame.
            std::vector<std::shared_ptr<void>> garbage;
            garbage.swap(_garbage);
            lock.unlock();
            garbage.clear();
            lock.lock();
            continue;
        }
        // The wait ended without quit or garbage, so _jobs cannot be empty here.
        const Job job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        Result done{world_packet_codec::decode(job.message, job.text, job.protocol)};
        lock.lock();
        // A frame of a socket the stream has forgotten meanwhile is dropped.
        if (job.epoch == _epoch) {
            _done.push_back(std::move(done));
        }
    }
}
