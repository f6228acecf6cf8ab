/*
 * Hashes and checks passwords with libsodium's Argon2id string format, which stores the salt and
 * cost inside the hash. The same module also upper-cases requested passwords the way the client
 * types them, and converts plain-text passwords left in kullanici and giden_posta. hazirla runs
 * before any libsodium call. If sodium_init fails, std::call_once leaves the flag unset, so the
 * next call tries again.
 */
#include "parola.h"

#include "veritabani.h"

#include <QLocale>

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace zelvar::veri
{

namespace
{

// The cost of a hash: two passes over 19 MiB, the lowest Argon2id setting commonly advised
// for interactive sign-in. About 30 ms on the development machine; the limit on failed
// sign-ins does the rest.
constexpr unsigned long long kGecis = 2;
constexpr size_t kBellek = size_t(19) * 1024 * 1024;

void hazirla()
{
    static std::once_flag bir;
    std::call_once(bir, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium başlatılamadı");
    });
}

} // namespace

QString parolaOzeti(const QString& parola)
{
    hazirla();
    const QByteArray p = parola.toUtf8();
    // The output is NUL-terminated ASCII with a random salt, so the same password gives a
    // different hash each time.
    char ozet[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(ozet, p.constData(), static_cast<unsigned long long>(p.size()), kGecis, kBellek) != 0)
        throw std::runtime_error("parola özeti için bellek yetmedi");
    return QString::fromLatin1(ozet);
}

bool parolaOzetiMi(const QString& deger)
{
    // Only a prefix check: a plain-text value in the column is never treated as a hash, so it can
    // never verify.
    return deger.startsWith(QLatin1String("$argon2id$"));
}

bool parolaDogrumu(const QString& ozet, const QString& parola)
{
    if (!parolaOzetiMi(ozet))
        return false;
    hazirla();
    const QByteArray o = ozet.toLatin1();
    const QByteArray p = parola.toUtf8();
    return crypto_pwhash_str_verify(o.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

bool yenidenOzetlenmeli(const QString& ozet)
{
    hazirla();
    const QByteArray o = ozet.toLatin1();
    // True when the stored hash was made with a cost other than kGecis/kBellek, so it can be
    // replaced after a successful sign-in.
    return crypto_pwhash_str_needs_rehash(o.constData(), kGecis, kBellek) != 0;
}

void bosunaDogrula(const QString& parola)
{
    // The hash is made once, on first use. Verifying against it costs the same as a real check, so
    // a missing user takes about as long as a wrong password. The result is thrown away.
    static const QString kOrnek = parolaOzeti(QStringLiteral("-"));
    parolaDogrumu(kOrnek, parola);
}

QString istenenParolaOzeti(const QString& parola)
{
    // Turkish upper-casing turns "i" into "İ", matching the client, which capitalises typed
    // passwords.
    return parolaOzeti(QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(parola));
}

int duzParolalariOzetle(Veritabani& vt)
{
    YazmaIslemi islem(vt);
    int sayi = 0;
    const auto ozetle = [&](const QString& tablo, const QString& ekKosul, QString (*ozet)(const QString&)) {
        QList<QPair<int, QString>> duzler;
        {
            // Rows are collected first and updated afterwards, all inside one write transaction.
            // Rows already hashed are skipped, so a second run returns 0.
            Sorgu q(vt, QStringLiteral("SELECT sirano, sifre FROM %1 WHERE sifre NOT LIKE '$argon2id$%'%2")
                                .arg(tablo, ekKosul) +
                            vt.kilit());
            q.calistir();
            while (q.sonraki())
                duzler.append({q.tamsayi(0), q.metin(1)});
        }
        for (const auto& [sirano, sifre] : std::as_const(duzler))
            Sorgu(vt, QStringLiteral("UPDATE %1 SET sifre = ? WHERE sirano = ?").arg(tablo))
                .calistir(ozet(sifre), sirano);
        // The returned count adds up the rows converted in both tables.
        sayi += int(duzler.size());
    };
    ozetle(QStringLiteral("kullanici"), QString(), parolaOzeti);
    // Requests filed before the outbox kept hashes; an applied request keeps no password.
    ozetle(QStringLiteral("giden_posta"), QStringLiteral(" AND sifre <> ''"), istenenParolaOzeti);
    islem.onayla();
    return sayi;
}

} // namespace zelvar::veri
