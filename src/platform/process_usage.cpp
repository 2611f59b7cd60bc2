/*
 * Reads resident memory from /proc on Linux and Android, and processor time from POSIX clocks on
 * Unix. Failures give 0 instead of an error.
 */
#include "platform/process_usage.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <time.h>
#include <unistd.h>
#endif

namespace process_usage {

namespace {

#if defined(Q_OS_UNIX)
qint64 clock_us(clockid_t clock)
{
    timespec spent{};
    if (clock_gettime(clock, &spent) != 0) return 0;
    // Seconds are widened to 64 bits before multiplying; 2 s and 345,678,901 ns give 2,345,678 µs.
    return qint64(spent.tv_sec) * 1'000'000 + spent.tv_nsec / 1000;
}
#endif

}  // namespace

qint64 resident_bytes()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_ANDROID)
    // The second field of statm: resident pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The field counts pages, not bytes: 2,500 pages of 4,096 bytes give 10,240,000.
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
#else
    return 0;
#endif
}

qint64 process_cpu_us()
{
#if defined(Q_OS_UNIX)
    return clock_us(CLOCK_PROCESS_CPUTIME_ID);
#else
    return 0;
#endif
}

qint64 thread_cpu_us()
{
#if defined(Q_OS_UNIX)
    return clock_us(CLOCK_THREAD_CPUTIME_ID);
#else
    return 0;
#endif
}

}  // namespace process_usage
