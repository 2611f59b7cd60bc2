#pragma once

#include "core/signature_key.h"

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// A public key held by OpenSSL.
class OpensslSignatureKey : public SignatureKey {
public:
    // Takes the key.
    explicit OpensslSignatureKey(EVP_PKEY* key);

    bool verifies(const QByteArray& message, const QByteArray& signature) const override;

private:
    std::shared_ptr<EVP_PKEY> _key;
};
