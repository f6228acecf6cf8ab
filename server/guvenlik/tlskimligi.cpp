#include "tlskimligi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvar::guvenlik
{

namespace
{

template <typename T, void (*Serbest)(T*)> struct Silici {
    void operator()(T* p) const { Serbest(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, Silici<EVP_PKEY, EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Silici<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Silici<BIO, BIO_free_all>>;

QByteArray biodanAl(BIO* b)
{
    char* veri = nullptr;
    const long n = BIO_get_mem_data(b, &veri);
    return n > 0 ? QByteArray(veri, qsizetype(n)) : QByteArray();
}

QByteArray dosyaOku(const QString& yol, QString& hata)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("%1 okunamadı: %2").arg(yol, f.errorString());
        return {};
    }
    return f.readAll();
}

bool yukle(const QByteArray& sertifikaPem, const QByteArray& anahtarPem, const QString& nereden, TlsKimligi& k,
           QString& hata)
{
    k.sertifika = QSslCertificate(sertifikaPem, QSsl::Pem);
    if (k.sertifika.isNull()) {
        hata = QStringLiteral("%1: sertifika okunamadı").arg(nereden);
        return false;
    }
    for (const QSsl::KeyAlgorithm alg : {QSsl::Ec, QSsl::Rsa}) {
        k.anahtar = QSslKey(anahtarPem, alg, QSsl::Pem);
        if (!k.anahtar.isNull())
            break;
    }
    if (k.anahtar.isNull()) {
        hata = QStringLiteral("%1: özel anahtar okunamadı (EC ya da RSA, PEM)").arg(nereden);
        return false;
    }
    return true;
}

} // namespace

QSslConfiguration TlsKimligi::sunucuYapilandirmasi() const
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(sertifika);
    c.setPrivateKey(anahtar);
    c.setProtocol(QSsl::TlsV1_2OrLater);
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Clients are not asked for certificates: without authorities to load, every connection's
    // TLS context is made in a fraction of the time.
    c.setCaCertificates({});
    return c;
}

QString parmakIzi(const QSslCertificate& sertifika)
{
    const QByteArray ham = sertifika.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QString s;
    s.reserve(ham.size() * 3 / 2);
    for (qsizetype i = 0; i < ham.size(); i += 2) {
        if (i > 0)
            s += QLatin1Char(':');
        s += QLatin1String(ham.mid(i, 2));
    }
    return s;
}

bool ozelDosyaYaz(const QString& yol, const QByteArray& veri, QString& hata)
{
    const QByteArray ad = QFile::encodeName(yol);
    const QByteArray gecici = ad + ".yeni";
    ::unlink(gecici.constData());
    const int fd = ::open(gecici.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        hata = QStringLiteral("%1 yazılamadı").arg(yol);
        return false;
    }
    qsizetype yazilan = 0;
    while (yazilan < veri.size()) {
        const ssize_t n = ::write(fd, veri.constData() + yazilan, size_t(veri.size() - yazilan));
        if (n <= 0)
            break;
        yazilan += n;
    }
    const bool tamam = yazilan == veri.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!tamam || ::rename(gecici.constData(), ad.constData()) != 0) {
        ::unlink(gecici.constData());
        hata = QStringLiteral("%1 yazılamadı").arg(yol);
        return false;
    }
    return true;
}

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
    std::unique_ptr<BIGNUM, Silici<BIGNUM, BN_free>> bn(BN_bin2bn(seri, sizeof seri, nullptr));
    const QByteArray cn = adi.toUtf8();
    X509_NAME* ad = X509_get_subject_name(x.get());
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
        X509V3_set_ctx(&ctx, x.get(), x.get(), nullptr, nullptr, 0);
        const QByteArray san = QByteArrayLiteral("DNS:") + cn + QByteArrayLiteral(",DNS:localhost,IP:127.0.0.1");
        for (const auto& [nid, deger] : {std::pair{NID_basic_constraints, QByteArrayLiteral("critical,CA:FALSE")},
                                         std::pair{NID_subject_alt_name, san}}) {
            X509_EXTENSION* uzanti = X509V3_EXT_conf_nid(nullptr, &ctx, nid, deger.constData());
            tamam = tamam && uzanti && X509_add_ext(x.get(), uzanti, -1) == 1;
            X509_EXTENSION_free(uzanti);
        }
    }
    tamam = tamam && X509_sign(x.get(), anahtar.get(), EVP_sha256()) > 0;
    BioPtr ab(BIO_new(BIO_s_mem()));
    BioPtr sb(BIO_new(BIO_s_mem()));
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

bool tlsKimligiHazirla(const QString& klasor, const QString& sertifikaDosyasi, const QString& anahtarDosyasi,
                       TlsKimligi& kimlik, QString& hata)
{
    kimlik = TlsKimligi();
    if (!sertifikaDosyasi.isEmpty() || !anahtarDosyasi.isEmpty()) {
        if (sertifikaDosyasi.isEmpty() || anahtarDosyasi.isEmpty()) {
            hata = QStringLiteral("TLS için sertifika ile anahtar birlikte verilmeli");
            return false;
        }
        const QByteArray s = dosyaOku(sertifikaDosyasi, hata);
        if (s.isEmpty())
            return false;
        const QByteArray a = dosyaOku(anahtarDosyasi, hata);
        if (a.isEmpty())
            return false;
        return yukle(s, a, sertifikaDosyasi, kimlik, hata);
    }
    const QDir d(klasor);
    const QString sYol = d.filePath(QStringLiteral("tls-sertifika.pem"));
    const QString aYol = d.filePath(QStringLiteral("tls-anahtar.pem"));
    if (QFileInfo::exists(sYol) && QFileInfo::exists(aYol)) {
        const QByteArray s = dosyaOku(sYol, hata);
        const QByteArray a = s.isEmpty() ? QByteArray() : dosyaOku(aYol, hata);
        return !a.isEmpty() && yukle(s, a, sYol, kimlik, hata);
    }
    QByteArray a;
    QByteArray s;
    if (!kendindenImzaliUret(QStringLiteral("zelvarb2b-server"), 3650, a, s, hata))
        return false;
    // The key first: a certificate without its key would be taken as given on the next start.
    if (!ozelDosyaYaz(aYol, a, hata) || !ozelDosyaYaz(sYol, s, hata))
        return false;
    kimlik.yeniUretildi = true;
    return yukle(s, a, sYol, kimlik, hata);
}

} // namespace zelvar::guvenlik
