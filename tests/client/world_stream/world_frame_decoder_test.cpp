/*
 * Checks on which thread the decoder releases objects handed to it for disposal, and that queued
 * messages still come out as frames. The destructor of a test object records its thread id in a
 * watch on the test's stack, and the test blocks on that watch with a time limit. A second test
 * counts live objects through custom deleters, so that one left behind shows up as a count above
 * zero.
 */
#include "client/world_stream/world_frame_decoder.h"
#include "client/world_stream/world_packet_codec.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Tells, when it is freed, on which thread that happened.
struct FreedWatch {
    std::mutex mutex;
    std::condition_variable freed;
    std::optional<std::thread::id> thread;

    bool wait_for(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex);
        return freed.wait_for(lock, limit, [this] { return thread.has_value(); });
    }
};

struct Garbage {
    explicit Garbage(FreedWatch* watched) : watch(watched) {}
    Garbage(const Garbage&) = delete;
    Garbage& operator=(const Garbage&) = delete;
    FreedWatch* watch;
    ~Garbage()
    {
        // Writing the id under the mutex that wait_for holds while it tests its predicate means
        // the waiter cannot miss the notification. It also keeps the waiter from returning before
        // notify_all has been called.
        const std::lock_guard lock(watch->mutex);
        watch->thread = std::this_thread::get_id();
        watch->freed.notify_all();
    }
};

std::optional<WorldFrameDecoder::Result> take_within(WorldFrameDecoder& decoder, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // An empty take() means that no result is ready yet, so the loop asks again after 1 ms. A
        // limit of zero gives nullopt without a single take().
        if (auto result = decoder.take()) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

}  // namespace

class WorldFrameDecoderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Handled frames and retired stores come back every world frame: each one the decoder is
    // given must be freed soon, and off the main thread, whether or not messages are waiting.
    void disposed_objects_are_freed_on_the_decoding_thread_data()
    {
        QTest::addColumn<int>("waiting_messages");
        QTest::newRow("idle decoder") << 0;
        QTest::newRow("decoder with messages") << 3;
    }

    void disposed_objects_are_freed_on_the_decoding_thread()
    {
        QFETCH(int, waiting_messages);
        WorldFrameDecoder decoder;
        for (int index = 0; index < waiting_messages; ++index) {
            decoder.submit(R"({"type":"delta","sequence":1})", true, world_packet_codec::PROTOCOL_PLAIN);
        }
        FreedWatch watch;
        // The temporary pointer is the only reference the test makes, so the destructor runs
        // wherever the decoder lets go of the last one.
        decoder.dispose(std::make_shared<Garbage>(&watch));
        QVERIFY(watch.wait_for(std::chrono::seconds(2)));
        QVERIFY(*watch.thread != std::this_thread::get_id());
        for (int index = 0; index < waiting_messages; ++index) {
            const auto result = take_within(decoder, std::chrono::seconds(2));
            QVERIFY(result.has_value());
            QVERIFY(result->frame.has_value());
        }
    }

    // Many frames disposed in a burst are all freed, none kept for later.
    void a_burst_of_garbage_is_freed_whole()
    {
        WorldFrameDecoder decoder;
        constexpr int COUNT = 500;
        auto alive = std::make_shared<std::atomic<int>>(0);
        for (int index = 0; index < COUNT; ++index) {
            // Counted up before dispose, because the deleter may run on another thread at once and
            // must find its object already counted.
            alive->fetch_add(1);
            decoder.dispose(std::shared_ptr<void>(new int(index), [alive](int* value) {
                delete value;
                alive->fetch_sub(1);
            }));
        }
        QTRY_COMPARE_WITH_TIMEOUT(alive->load(), 0, 2000);
    }
};

QTEST_GUILESS_MAIN(WorldFrameDecoderTest)
#include "world_frame_decoder_test.moc"
