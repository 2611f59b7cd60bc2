// A settings or state file as read at start. Whatever was read must write back to a text
// that reads as the same values.
#include "fuzz_support.h"

#include "core/config_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    ConfigFile first;
    if (!first.parse(fuzz::bytes(data, size))) {
        return 0;
    }
    const QByteArray written = first.serialize();
    ConfigFile second;
    if (!second.parse(written) || second.serialize() != written) {
        std::abort();
    }
    return 0;
}
