/*
 * Keeps sign-in sessions in the oturum table. oturumYaz stores the SHA-256 of a random key.
 * oturumBul looks a presented key up and ends the session when the user is inactive, the password
 * changed, the workstation moved, or the session is idle or too old. oturumKapat ends it on
 * sign-out, and each ended session is recorded through guvenlik::olayYaz. oturumAc and
 * personelOturumu check a request's session record against kullanici instead.
 */
#include "oturum.h"

#include "guvenlik/olaygunlugu.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace zelvar::is
{

namespace
{

// The key length in bytes; it is filled as 32-bit words, so it must stay a multiple of 4.
constexpr int kAnahtarBayti = 32;
// The last use is written at most this often, so a busy session does not write on every call.
constexpr qint64 kKullanimYazmaAraligiMs = 60 * 1000;

// Hex SHA-256 of the UTF-8 text; the oturum table holds keys and password fingerprints only in
// this form.
QString ozet(const QString& metin)
{
    return QString::fromLatin1(QCryptographicHash::hash(metin.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool anahtarBicimi(const QString& anahtar)
{
    // 32 bytes in base64url without padding are 43 characters of its alphabet.
    if (anahtar.size() != 43)
        return false;
    // Letters and digits must also be ASCII, since isLetterOrNumber accepts other scripts too.
    for (const QChar c : anahtar)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    return true;
}

// The session record's user as the database knows it, acting for the account of the record.
Oturum kullanici(Veritabani& vt, const TSonucBilgisi* bilgi)
{
    if (!bilgi)
        red(QStringLiteral("Oturum bilgisi gönderilmedi"));
    Sorgu q(vt, QStringLiteral("SELECT adi, tip, carino, aktif FROM kullanici WHERE sirano = ?"));
    q.calistir(bilgi->Sirano());
    if (!q.sonraki() || q.tamsayi(3) != 1)
        red(QStringLiteral("Oturum geçersiz: kullanıcı bulunamadı ya da pasif"));
    return {bilgi->Sirano(), q.metin(0), q.tamsayi(1), q.tamsayi(2)};
}

} // namespace

const Arayan* arayan(const IstekBaglami& b)
{
    return std::any_cast<Arayan>(&b.arayan());
}

QString oturumYaz(Veritabani& vt, int kullanici, const QString& bilgisayarId, const QString& sifreOzeti, qint64 simdi,
                  qint64 bostaMs)
{
    // The operating system's random source: 256 bits nobody can guess or derive.
    std::array<quint32, kAnahtarBayti / 4> rastgele;
    QRandomGenerator::system()->fillRange(rastgele.data(), rastgele.size());
    const QByteArray bayt(reinterpret_cast<const char*>(rastgele.data()), kAnahtarBayti);
    const QString anahtar =
        QString::fromLatin1(bayt.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // Stale sessions are deleted and the new one inserted in one transaction; the plain key goes
    // only to the caller.
    YazmaIslemi islem(vt);
    // Sessions long unused go as new ones come.
    Sorgu(vt, QStringLiteral("DELETE FROM oturum WHERE son_kullanim < ?")).calistir(simdi - bostaMs);
    // sifre_izi is the digest of the password hash at sign-in; oturumBul compares it with the
    // current hash, so a changed password ends the session.
    Sorgu(vt, QStringLiteral("INSERT INTO oturum (anahtar, kullanici, bilgisayarid, sifre_izi, acilis, son_kullanim) "
                             "VALUES (?,?,?,?,?,?)"))
        .calistir(ozet(anahtar), kullanici, bilgisayarId, ozet(sifreOzeti), simdi, simdi);
    islem.onayla();
    return anahtar;
}

std::optional<Arayan> oturumBul(Veritabani& vt, const QString& anahtar, qint64 simdi, const GuvenlikAyarlari& g,
                                const QString& adres)
{
    // A malformed key returns nothing without a query.
    if (!anahtarBicimi(anahtar))
        return std::nullopt;
    const QString anahtarOzeti = ozet(anahtar);
    Sorgu q(vt, QStringLiteral("SELECT o.kullanici, o.son_kullanim, o.sifre_izi, u.sifre, u.aktif, u.adi, u.tip, "
                               "u.carino, o.bilgisayarid, i.kullanici, o.acilis FROM oturum o "
                               "JOIN kullanici u ON u.sirano = o.kullanici "
                               "LEFT JOIN istasyon i ON i.bilgisayarid = o.bilgisayarid WHERE o.anahtar = ?"));
    q.calistir(anahtarOzeti);
    if (!q.sonraki())
        return std::nullopt;
    const qint64 sonKullanim = q.uzun(1);
    QString neden;
    // Reasons are tested in this order and only the first is logged; moved means the workstation
    // row is gone (NULL from the LEFT JOIN) or now names another user.
    if (q.tamsayi(4) != 1)
        neden = QStringLiteral("inactive");
    else if (q.metin(2) != ozet(q.metin(3)))
        neden = QStringLiteral("new-password");
    else if (q.bosMu(9) || q.tamsayi(9) != q.tamsayi(0))
        neden = QStringLiteral("moved");
    else if (simdi - sonKullanim > g.oturumBostaMs)
        neden = QStringLiteral("idle");
    else if (simdi - q.uzun(10) > g.oturumOmruMs)
        neden = QStringLiteral("expired");
    if (!neden.isEmpty()) {
        const QString adi = q.metin(5);
        const QString istasyon = q.metin(8);
        // The read is finished before the DELETE runs on the same connection.
        q.ham().finish();
        Sorgu(vt, QStringLiteral("DELETE FROM oturum WHERE anahtar = ?")).calistir(anahtarOzeti);
        guvenlik::olayYaz({QStringLiteral("session-end"), neden, adi, istasyon, adres, {}});
        return std::nullopt;
    }
    Arayan a;
    a.sirano = q.tamsayi(0);
    a.adi = q.metin(5);
    a.tip = q.tamsayi(6);
    a.carino = q.tamsayi(7);
    a.bilgisayarId = q.metin(8);
    q.ham().finish();
    // A session written at 1000000 ms and used at 1050000 ms is not rewritten, as 50000 is not
    // over 60000, so the stored last use can trail real use by up to a minute.
    if (simdi - sonKullanim > kKullanimYazmaAraligiMs)
        Sorgu(vt, QStringLiteral("UPDATE oturum SET son_kullanim = ? WHERE anahtar = ?")).calistir(simdi, anahtarOzeti);
    return a;
}

bool oturumKapat(Veritabani& vt, const QString& anahtar, const QString& adres)
{
    if (!anahtarBicimi(anahtar))
        return false;
    const QString anahtarOzeti = ozet(anahtar);
    QString adi;
    QString istasyon;
    {
        Sorgu q(vt, QStringLiteral("SELECT u.adi, o.bilgisayarid FROM oturum o JOIN kullanici u ON u.sirano = "
                                   "o.kullanici WHERE o.anahtar = ?"));
        q.calistir(anahtarOzeti);
        if (!q.sonraki())
            return false;
        adi = q.metin(0);
        istasyon = q.metin(1);
    }
    YazmaIslemi islem(vt);
    Sorgu sil(vt, QStringLiteral("DELETE FROM oturum WHERE anahtar = ?"));
    sil.calistir(anahtarOzeti);
    // Only a row this call removed counts; if another close deleted it after the SELECT, false is
    // returned and nothing is logged.
    const bool silindi = sil.etkilenen() > 0;
    islem.onayla();
    if (silindi)
        guvenlik::olayYaz({QStringLiteral("session-end"), QStringLiteral("sign-out"), adi, istasyon, adres, {}});
    return silindi;
}

bool cariVarMi(Veritabani& vt, int carino)
{
    Sorgu q(vt, QStringLiteral("SELECT 1 FROM cari WHERE carino = ?"));
    q.calistir(carino);
    return q.sonraki();
}

Oturum oturumAc(Veritabani& vt, const TSonucBilgisi* bilgi, int carino)
{
    Oturum o = kullanici(vt, bilgi);
    // A user for whom personel() is true may name any account, others only their own; the named
    // account must exist and replaces the user's own in the result.
    if (!o.personel() && carino != o.carino)
        red(QStringLiteral("Bu cari için işlem yetkiniz yok"));
    if (!cariVarMi(vt, carino))
        red(QStringLiteral("Cari bulunamadı: %1").arg(carino));
    o.carino = carino;
    return o;
}

Oturum personelOturumu(Veritabani& vt, const TSonucBilgisi* bilgi)
{
    Oturum o = kullanici(vt, bilgi);
    o.carino = bilgi->CARINO();
    if (!o.personel())
        red(QStringLiteral("Bu işlem yalnız satış personeli içindir"));
    return o;
}

} // namespace zelvar::is
