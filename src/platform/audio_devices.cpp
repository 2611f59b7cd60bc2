/*
 * Fetches the audio module's object from ModuleLoader; the cast is unchecked.
 */
#include "platform/audio_devices.h"

#include "core/module_loader.h"

AudioDevices* AudioDevices::get()
{
    return static_cast<AudioDevices*>(ModuleLoader::instance().object(ModuleLoader::Module::audio));
}
