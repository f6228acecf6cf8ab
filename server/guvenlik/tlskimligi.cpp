/*
 * Loads or creates the server's TLS certificate and private key and turns them into a server-side
 * Qt SSL configuration. tlsKimligiHazirla picks the source: operator-given PEM files when either
 * path is set, and then both are required; otherwise the pair in the data folder; and when that
 * pair is incomplete, a new self-signed pair that is written there with ozelDosyaYaz and then
 * loaded. The loading branches end in yukle, which parses the certificate and then the key. Every
 * failure returns false and describes itself in the hata out-parameter.
 */
#include "tlskimligi.h"

#include "remote/kendindenimzali.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvar::guvenlik
{

namespace
{

QByteArray dosyaOku(const QString& yol, QString& hata)
{
    QFile f(yol);
    // When the file cannot be opened, the result is an empty array and hata says why.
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
    // QSslKey needs the algorithm up front, so EC is tried first and RSA second; the first key
    // that parses is kept.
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
    // The 64 hex characters are joined in pairs, as in AB:CD:..., which gives 32 pairs and 31
    // colons (95 characters). The reserve of 96 covers three characters per pair.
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
    // Writing goes to a temporary next to the target, so the target is replaced only once the new
    // content is complete. Any leftover temporary from an interrupted run is unlinked first, so
    // that O_EXCL does not fail on it.
    const QByteArray gecici = ad + ".yeni";
    ::unlink(gecici.constData());
    // O_EXCL with mode 0600 creates the file fresh and readable by its owner only from the moment
    // it exists.
    const int fd = ::open(gecici.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        hata = QStringLiteral("%1 yazılamadı").arg(yol);
        return false;
    }
    qsizetype yazilan = 0;
    // write may take fewer bytes than asked, so it loops. A zero or negative return stops the
    // loop, and the size check below turns that into failure.
    while (yazilan < veri.size()) {
        const ssize_t n = ::write(fd, veri.constData() + yazilan, size_t(veri.size() - yazilan));
        if (n <= 0)
            break;
        yazilan += n;
    }
    // fsync comes before rename, so the renamed file holds data that has already reached the disk;
    // on any failure the temporary is removed.
    const bool tamam = yazilan == veri.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!tamam || ::rename(gecici.constData(), ad.constData()) != 0) {
        ::unlink(gecici.constData());
        hata = QStringLiteral("%1 yazılamadı").arg(yol);
        return false;
    }
    return true;
}

bool tlsKimligiHazirla(const QString& klasor, const QString& sertifikaDosyasi, const QString& anahtarDosyasi,
                       TlsKimligi& kimlik, QString& hata)
{
    // The identity is reset first, so nothing from an earlier identity, such as yeniUretildi,
    // carries over.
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
    // Both files must be present to be used. If only one is there, a new pair is generated and the
    // rename replaces the existing file.
    if (QFileInfo::exists(sYol) && QFileInfo::exists(aYol)) {
        const QByteArray s = dosyaOku(sYol, hata);
        // The key is read only when the certificate gave bytes, so hata keeps the first error.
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
