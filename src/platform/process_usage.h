#pragma once

#include <QtGlobal>

// What the running process costs the device: its resident memory, and the processor time of
// the whole process and of the calling thread, so a measurement can tell work done on the
// main thread from work handed to other threads. Zero where the system does not say.
namespace process_usage {

// Resident set size in bytes.
qint64 resident_bytes();
// Processor time, user and system, in microseconds since the process started.
qint64 process_cpu_us();
// The same for the calling thread alone.
qint64 thread_cpu_us();

}  // namespace process_usage
