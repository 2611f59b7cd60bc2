// A patch manifest envelope. The input is the payload text: signed under a key made for the
// run it reaches the field rules; when its first byte is '!' the rest is the whole envelope
// as the origin sent it, unsigned, so the envelope reading is tried too.
#include "fuzz_support.h"

#include "client/patch/patch_verifier.h"
#include "client/patch/update_key.h"
#include "support/update_signer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    static const UpdateSigner signer;
    static const UpdateKey key = UpdateKey::from_pem(signer.public_pem());
    const QByteArray input = fuzz::bytes(data, size);
    const QByteArray envelope = input.startsWith('!') ? input.mid(1) : signer.envelope(input);
    PatchVerifier::verified_manifest(QString::fromUtf8(envelope), key, "1.0.0");
    return 0;
}
