#pragma once

#include "client/transport/transport_connection.h"

#include <QObject>
#include <mutex>
#include <semaphore>
#include <thread>

namespace transport {

class Job;

// One worker of the transport: a thread with one kept connection, woken by a semaphore
// for a new job or for stopping. The pending slot and the stopped flag are shared with
// the main thread under the mutex; busy is the main thread's alone.
class Lane : public QObject {
    Q_OBJECT
public:
    explicit Lane(QObject* parent = nullptr);
    // Stops the worker and waits for its thread to end.
    ~Lane() override;

    // Starts the worker thread; false when it cannot start.
    bool start();
    bool busy() const { return _busy; }
    // Main thread: busy until job raises completed.
    void assign(Job* job);
    // The worker leaves its loop; a request in flight ends with timed_out.
    void stop();
    void join();

private:
    void _run();
    bool _expired(const Job& job);
    void _deliver(Job* job, const TransportResponse& response);

    bool _busy = false;
    std::thread _thread;
    std::mutex _mutex;
    std::counting_semaphore<> _wake{0};
    Job* _pending = nullptr;  // under _mutex
    bool _stopped = false;    // under _mutex
    Connection _connection;   // worker thread only
};

}  // namespace transport
