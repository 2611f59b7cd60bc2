/*
 * Loads each of four shared libraries at most once and hands out the pointer its factory function
 * returns. start() begins the load on a thread of its own, and object() starts it if needed and
 * then waits for the result. The two meet in the module's slot, where a once-flag guards the start
 * and a promise carries the pointer. A failed load is logged and yields null.
 */
#include "core/module_loader.h"

#include "core/log_categories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <system_error>

namespace {

// One row of FILES. Rows are picked by the numeric value of a Module, so their order must follow
// that enum.
struct ModuleFile {
    const char* file;
    const char* factory;
};

// Set by the build: the modules' file names and the folder it writes them to.
constexpr std::array<ModuleFile, 4> FILES{{
    {VT_HTTP_MODULE_FILE, "vt_http_library"},
    {VT_AUDIO_MODULE_FILE, "vt_audio_devices"},
    {VT_CRYPTO_MODULE_FILE, "vt_crypto_library"},
    {VT_ARCHIVE_MODULE_FILE, "vt_archive_library"},
}};

std::atomic<ModuleLoader*> installed_loader{nullptr};

QString program_folder()
{
#ifdef Q_OS_LINUX
    // The running file itself, not argv[0], which whoever starts the program chooses.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
#else
    // Qt knows the folder only once an application object exists; until then the empty text makes
    // standard_folders() leave it out.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
#endif
}

}  // namespace

ModuleLoader::ModuleLoader(QStringList folders) : _folders(std::move(folders)) {}

ModuleLoader::~ModuleLoader()
{
    // The threads use this object and its slots, so they must end before the members go.
    for (Slot& slot : _slots) {
        if (slot.thread.joinable()) {
            slot.thread.join();
        }
    }
}

QStringList ModuleLoader::standard_folders()
{
    QStringList folders;
    const QString program = program_folder();
    if (!program.isEmpty()) {
        // Comes first, so a module beside the program wins over one in the build's folder.
        folders << program;
    }
    const QString built = QStringLiteral(VT_MODULE_DIR);
    if (!folders.contains(built)) {
        folders << built;
    }
    return folders;
}

QString ModuleLoader::file_name(Module module)
{
    return QString::fromLatin1(FILES[std::size_t(module)].file);
}

ModuleLoader& ModuleLoader::instance()
{
    // Never destroyed: a lane thread may still ask for its module while the program ends.
    static ModuleLoader* standard = new ModuleLoader(standard_folders());
    ModuleLoader* loader = installed_loader.load();
    return loader ? *loader : *standard;
}

void ModuleLoader::set_instance(ModuleLoader* loader)
{
    // Only the pointer is kept and nothing here deletes the loader, so it must outlive its use;
    // null brings back the standard one.
    installed_loader.store(loader);
}

void ModuleLoader::start(Module module)
{
    Slot& slot = _slots[std::size_t(module)];
    // Later callers skip the body, and those arriving during it wait until the thread is launched.
    // The promise is thus set once, and a null result is final, with no second try.
    std::call_once(slot.started, [this, module, &slot] {
        const auto load = [this, module, &slot] { slot.promise.set_value(_load(module)); };
        try {
            slot.thread = std::thread(load);
        } catch (const std::system_error&) {
            qCWarning(vt_core) << "Module loading thread could not start; loading here";
            // When the thread constructor throws, load has not run, so calling it here still sets
            // the promise just once, and object() does not wait forever.
            load();
        }
    });
}

void* ModuleLoader::object(Module module)
{
    start(module);
    // Each caller waits on its own copy of the future, as concurrent calls through one
    // shared_future object need.
    const std::shared_future<void*> loaded = _slots[std::size_t(module)].object;
    return loaded.get();
}

void* ModuleLoader::_load(Module module)
{
    using Factory = void* (*)();
    const ModuleFile& wanted = FILES[std::size_t(module)];
    for (const QString& folder : _folders) {
        const QString path = QDir(folder).filePath(file_name(module));
        if (!QFileInfo::exists(path)) {
            continue;
        }
        // Never unloaded: threads may run its code until the process ends.
        QLibrary& library = _slots[std::size_t(module)].library;
        library.setFileName(path);
        if (!library.load()) {
            qCWarning(vt_core) << "Module" << path << "did not load:" << library.errorString();
            // The first folder that has the file decides: if it fails to load or lacks the
            // factory, later folders are not tried.
            return nullptr;
        }
        const auto factory = reinterpret_cast<Factory>(library.resolve(wanted.factory));
        if (!factory) {
            qCWarning(vt_core) << "Module" << path << "has no" << wanted.factory;
            return nullptr;
        }
        return factory();
    }
    qCWarning(vt_core) << "Module" << wanted.file << "is in none of" << _folders;
    return nullptr;
}
