/*
 * Makes a P-256 certificate authority and a server certificate signed by it, and hands both out as
 * PEM text together with the server's private key. The set is built once per process, on first
 * use, and shared from then on. The authority's private key is freed after signing and is not part
 * of the result, so no further certificate can be issued under it.
 */
#include "support/test_certificates.h"

#include <QFile>
#include <memory>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Key make_key()
{
    return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
}

// Adds one extension written in OpenSSL's text form. The issuer goes into the context because some
// values are derived from it: the authority key identifier is taken from the issuer's certificate.
void add_extension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one still belongs to the caller and has to be freed.
    X509_EXTENSION_free(extension);
}

Certificate make_certificate(EVP_PKEY* key, const char* common_name, long serial)
{
    Certificate certificate(X509_new(), &X509_free);
    // X.509 versions are stored counting from zero, so 2 means version 3, the one that allows
    // extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Validity starts an hour in the past, so a clock running slightly behind still accepts the
    // certificate; it ends seven days ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 7L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1,
                               0);
    return certificate;
}

QByteArray pem_of(X509* certificate)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // data points into memory owned by the BIO, so the bytes are copied before the BIO is freed on
    // return.
    return QByteArray(data, static_cast<qsizetype>(size));
}

QByteArray pem_of(EVP_PKEY* key)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

TestCertificates make_certificates()
{
    Key ca_key = make_key();
    Certificate ca = make_certificate(ca_key.get(), "Veltara Test CA", 1);
    // Issuer and subject are the same name because the authority signs itself.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    add_extension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    add_extension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The hash is computed from the public key, which make_certificate() has already set. The
    // server's authority key identifier needs this extension to be present on the CA.
    add_extension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the names, the key and the extensions; any
    // later change would invalidate it.
    X509_sign(ca.get(), ca_key.get(), EVP_sha256());

    Key server_key = make_key();
    Certificate server = make_certificate(server_key.get(), "127.0.0.1", 2);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    add_extension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    add_extension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    add_extension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    add_extension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    X509_sign(server.get(), ca_key.get(), EVP_sha256());

    TestCertificates made;
    made.ca_pem = pem_of(ca.get());
    made.server_certificate_pem = pem_of(server.get());
    made.server_key_pem = pem_of(server_key.get());
    return made;
}

}  // namespace

const TestCertificates& TestCertificates::shared()
{
    // A static local is initialised once, even when several threads ask at the same moment.
    static const TestCertificates certificates = make_certificates();
    return certificates;
}

QString TestCertificates::write_ca_file(const QString& folder) const
{
    const QString path = folder + "/test_ca.pem";
    QFile file(path);
    // Opening for writing truncates, so a second call with the same folder replaces the file.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ca_pem);
    }
    return path;
}
