#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <array>
#include <future>
#include <mutex>
#include <thread>

// Loads the program's modules: shared libraries of ours, each wrapping one heavy library (the
// HTTP library, the audio library, the crypto library, the ZIP library) behind an interface
// of the core, so that the program does
// not load that library, and everything it pulls in, before main(). Each module exports one
// C function that returns its single object, kept for the life of the process.
//
// Modules are looked for in fixed places only: the program's own folder, then the folder the
// build put them in. A module that is missing or does not load gives nullptr; its users then
// fail the way they document (a request reports a network failure, a sound stays silent).
class ModuleLoader {
public:
    enum class Module { http, audio, crypto, archive };

    // Loads from these folders, in order (tests point a loader at another folder).
    explicit ModuleLoader(QStringList folders);
    // Waits for the loading threads.
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // The program's folder, then the build's module folder.
    static QStringList standard_folders();
    // The module's file name, the same in every folder.
    static QString file_name(Module module);
    static ModuleLoader& instance();
    // Installs a replacement (tests); nullptr restores the standard loader. Not owned.
    static void set_instance(ModuleLoader* loader);

    // Starts loading the module on a thread of its own; later calls do nothing. Any thread.
    void start(Module module);
    // The module's object, waiting for its load to end (starting it when start() was not
    // called); nullptr when the module is missing. Any thread.
    void* object(Module module);

private:
    static constexpr std::size_t MODULES = 4;

    struct Slot {
        std::once_flag started;
        // Made with the loader, not on the loading thread: Qt takes the first thread that makes
        // one of its objects for the application's main thread, and a load started before the
        // application exists would otherwise race main() for it.
        QLibrary library;
        std::thread thread;
        std::promise<void*> promise;
        std::shared_future<void*> object = promise.get_future().share();
    };

    void* _load(Module module);

    QStringList _folders;
    std::array<Slot, MODULES> _slots;
};
