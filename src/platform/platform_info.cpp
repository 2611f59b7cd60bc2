/*
 * Answers platform questions from overrides first, and from build macros or the system otherwise.
 * One mutex guards the three override variables, and the functions here that touch them lock it
 * themselves, so none of them may call another while holding it.
 */
#include "platform/platform_info.h"

#include <QHash>
#include <QMutex>
#include <QSysInfo>
#include <optional>

namespace {

QMutex platform_mutex;
std::optional<PlatformInfo::Os> os_override;
QHash<QString, bool> feature_overrides;
std::optional<QString> device_id_override;

// A tag matches only if its macro was defined at compile time; an unknown tag gives false.
bool built_with(const QString& tag)
{
#ifdef VT_FEATURE_windows_client
    if (tag == "windows_client") return true;
#endif
#ifdef VT_FEATURE_interaction_benchmark
    if (tag == "interaction_benchmark") return true;
#endif
#ifdef VT_FEATURE_performance_benchmark
    if (tag == "performance_benchmark") return true;
#endif
    Q_UNUSED(tag);
    return false;
}

constexpr PlatformInfo::Os built_os()
{
#if defined(Q_OS_ANDROID)
    return PlatformInfo::Os::Android;
#elif defined(Q_OS_IOS)
    return PlatformInfo::Os::Ios;
#elif defined(Q_OS_WASM)
    return PlatformInfo::Os::Web;
#else
    return PlatformInfo::Os::Desktop;
#endif
}

}  // namespace

PlatformInfo::Os PlatformInfo::os()
{
    QMutexLocker lock(&platform_mutex);
    return os_override.value_or(built_os());
}

bool PlatformInfo::has_feature(const QString& tag)
{
    QMutexLocker lock(&platform_mutex);
    const auto found = feature_overrides.constFind(tag);
    // An override wins in both directions: a stored false hides a feature the build has.
    return found != feature_overrides.cend() ? *found : built_with(tag);
}

QString PlatformInfo::device_id()
{
    {
        // The inner block releases the mutex before the system is asked, so that query does not
        // hold up other callers.
        QMutexLocker lock(&platform_mutex);
        // The optional tells an override with an empty id, which is returned as it is, from no
        // override.
        if (device_id_override) {
            return *device_id_override;
        }
    }
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

void PlatformInfo::set_device_id(const QString& id)
{
    QMutexLocker lock(&platform_mutex);
    device_id_override = id;
}

void PlatformInfo::set_os(Os os)
{
    QMutexLocker lock(&platform_mutex);
    os_override = os;
}

void PlatformInfo::set_feature(const QString& tag, bool on)
{
    QMutexLocker lock(&platform_mutex);
    feature_overrides.insert(tag, on);
}

void PlatformInfo::reset()
{
    QMutexLocker lock(&platform_mutex);
    os_override.reset();
    feature_overrides.clear();
    device_id_override.reset();
}
