// A password-sealed state file (the saved login) as read at start: header, key stretching
// and authentication must refuse anything that was not sealed under the password.
#include "fuzz_support.h"

#include "core/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    ConfigFile file;
    if (file.parse_encrypted(fuzz::bytes(data, size), "fuzz-password")) {
        file.serialize();
    }
    return 0;
}
