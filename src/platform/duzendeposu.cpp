/*
 * Keeps the signed-in user's grid layouts in memory and mirrors them to one JSON file.
 * setKullanici picks the user, clears the layouts and loads that user's file if it checks out. oku
 * reads from memory only, and yaz changes memory and rewrites the whole file at once. The file
 * carries a kind tag, a format number and the user name, and a load accepts it only when all three
 * match.
 */
#include "platform/duzendeposu.h"

#include "platform/klasorler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace zelvar
{

namespace
{
constexpr auto kTur = "zelvar-izgara-duzenleri";
constexpr int kSurum = 1;
// 1 << 20 is 1,048,576 bytes; a larger file is not read.
constexpr qint64 kEnBuyukDosya = 1 << 20; // a layout file is a few kilobytes
} // namespace

DuzenDeposu& DuzenDeposu::ortak()
{
    static DuzenDeposu depo;
    return depo;
}

QString DuzenDeposu::dosyaYolu() const
{
    if (m_kullanici.isEmpty())
        return {};
    // SHA-256 of the UTF-8 name cut to its first 24 hex characters, so the file name holds only
    // hex digits whatever characters the name contains.
    const QByteArray ozet = QCryptographicHash::hash(m_kullanici.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return AyarKlasoru() + QStringLiteral("/duzenler/") + QString::fromLatin1(ozet) + QStringLiteral(".json");
}

void DuzenDeposu::setKullanici(const QString& kullanici)
{
    m_kullanici = kullanici;
    // Cleared first, so a skipped or rejected read never leaves the previous user's layouts in
    // place.
    m_izgaralar = {};
    QFile dosya(dosyaYolu());
    // The size is checked before opening, and an empty user skips the read entirely.
    if (!m_kullanici.isEmpty() && dosya.size() <= kEnBuyukDosya && dosya.open(QIODevice::ReadOnly)) {
        QJsonParseError hata{};
        const QJsonDocument belge = QJsonDocument::fromJson(dosya.readAll(), &hata);
        const QJsonObject kok = belge.object();
        // Another user's file (copied, or a digest that met another name) is not this user's.
        if (hata.error == QJsonParseError::NoError &&
            kok.value(QStringLiteral("tur")).toString() == QLatin1String(kTur) &&
            kok.value(QStringLiteral("surum")).toInt() == kSurum &&
            kok.value(QStringLiteral("kullanici")).toString() == m_kullanici)
            m_izgaralar = kok.value(QStringLiteral("izgaralar")).toObject();
    }
    // Emitted whether or not a file was loaded.
    emit kullaniciDegisti();
}

QJsonObject DuzenDeposu::oku(const QString& izgara) const
{
    return m_izgaralar.value(izgara).toObject();
}

void DuzenDeposu::yaz(const QString& izgara, const QJsonObject& duzen)
{
    if (m_kullanici.isEmpty() || izgara.isEmpty())
        return;
    // An empty layout removes the entry, so oku then returns an empty object for that grid.
    if (duzen.isEmpty())
        m_izgaralar.remove(izgara);
    else
        m_izgaralar.insert(izgara, duzen);
    dosyayaYaz();
}

void DuzenDeposu::dosyayaYaz() const
{
    const QString yol = dosyaYolu();
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QJsonObject kok;
    kok.insert(QStringLiteral("tur"), QLatin1String(kTur));
    kok.insert(QStringLiteral("surum"), kSurum);
    kok.insert(QStringLiteral("kullanici"), m_kullanici);
    kok.insert(QStringLiteral("izgaralar"), m_izgaralar);
    // Written beside and put in place whole: an interrupted write leaves the old file.
    QSaveFile dosya(yol);
    if (dosya.open(QIODevice::WriteOnly)) {
        dosya.write(QJsonDocument(kok).toJson(QJsonDocument::Compact));
        dosya.commit();
    }
}

} // namespace zelvar
