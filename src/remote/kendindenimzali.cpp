/*
 * Makes a fresh P-256 key and a self-signed X.509 v3 certificate for it, and returns both as PEM
 * text. The OpenSSL objects are held by unique_ptr with a deleter that calls the matching free
 * function, so every return path releases them. Each step's success is folded into one flag with
 * short-circuit &&, so after the first failure the later steps are skipped. A single error text is
 * set then, and the output arrays are written only on success.
 */
#include "kendindenimzali.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace zelvar
{

namespace
{

// A deleter that forwards to an OpenSSL free function, so each unique_ptr alias releases its
// object with the right call.
template <typename T, void (*Serbest)(T*)> struct Silici {
    void operator()(T* p) const { Serbest(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, Silici<EVP_PKEY, EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Silici<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Silici<BIO, BIO_free_all>>;

// Copies the memory BIO's contents into a QByteArray. BIO_get_mem_data only points into the BIO's
// buffer, so the copy has to be taken before the BIO is freed; a length of 0 or below gives an
// empty array.
QByteArray biodanAl(BIO* b)
{
    char* veri = nullptr;
    const long n = BIO_get_mem_data(b, &veri);
    return n > 0 ? QByteArray(veri, qsizetype(n)) : QByteArray();
}

} // namespace

bool kendindenImzaliUret(const QString& adi, int gun, QByteArray& anahtarPem, QByteArray& sertifikaPem, QString& hata)
{
    PkeyPtr anahtar(EVP_EC_gen("P-256"));
    X509Ptr x(X509_new());
    if (!anahtar || !x) {
        hata = QStringLiteral("anahtar üretilemedi");
        return false;
    }
    unsigned char seri[16];
    RAND_bytes(seri, sizeof seri);
    seri[0] &= 0x7f; // a positive serial number
    // The 16 bytes are read as one big-endian unsigned number. A null result stops the chain below
    // at its bn check.
    std::unique_ptr<BIGNUM, Silici<BIGNUM, BN_free>> bn(BN_bin2bn(seri, sizeof seri, nullptr));
    const QByteArray cn = adi.toUtf8();
    X509_NAME* ad = X509_get_subject_name(x.get());
    // Version value 2 is X.509 v3, since the field counts from 0. Validity starts an hour back,
    // which allows for small clock differences, and ends gun days ahead: 30 days is 2,592,000
    // seconds, and long() keeps the product out of int range. The subject name is also set as the
    // issuer, which makes the certificate self-signed.
    bool tamam =
        X509_set_version(x.get(), 2) == 1 && bn && BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(x.get())) &&
        X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600) &&
        X509_gmtime_adj(X509_getm_notAfter(x.get()), long(gun) * 86400) &&
        X509_NAME_add_entry_by_txt(ad, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()),
                                   int(cn.size()), -1, 0) == 1 &&
        X509_set_issuer_name(x.get(), ad) == 1 && X509_set_pubkey(x.get(), anahtar.get()) == 1;
    if (tamam) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // Issuer and subject are the same certificate, and no config database is given, so only
        // the literal values below are used.
        X509V3_set_ctx(&ctx, x.get(), x.get(), nullptr, nullptr, 0);
        const QByteArray san = QByteArrayLiteral("DNS:") + cn + QByteArrayLiteral(",DNS:localhost,IP:127.0.0.1");
        for (const auto& [nid, deger] : {std::pair{NID_basic_constraints, QByteArrayLiteral("critical,CA:FALSE")},
                                         std::pair{NID_subject_alt_name, san}}) {
            X509_EXTENSION* uzanti = X509V3_EXT_conf_nid(nullptr, &ctx, nid, deger.constData());
            tamam = tamam && uzanti && X509_add_ext(x.get(), uzanti, -1) == 1;
            // X509_add_ext stores its own copy, so the built extension is freed on each pass;
            // freeing null is allowed when building it failed.
            X509_EXTENSION_free(uzanti);
        }
    }
    // Signing comes after every field and extension is set, because any later change would not be
    // covered by the signature.
    tamam = tamam && X509_sign(x.get(), anahtar.get(), EVP_sha256()) > 0;
    BioPtr ab(BIO_new(BIO_s_mem()));
    BioPtr sb(BIO_new(BIO_s_mem()));
    // The key is written with no cipher and no password.
    tamam = tamam && ab && sb &&
            PEM_write_bio_PrivateKey(ab.get(), anahtar.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
            PEM_write_bio_X509(sb.get(), x.get()) == 1;
    if (!tamam) {
        hata = QStringLiteral("sertifika üretilemedi");
        return false;
    }
    anahtarPem = biodanAl(ab.get());
    sertifikaPem = biodanAl(sb.get());
    return true;
}

} // namespace zelvar
