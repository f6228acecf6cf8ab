#include "yardim_hesap.h"

#include "remote/jsonyazici.h"

#include <QJsonDocument>
#include <QMutexLocker>

QString istekMetodu(const QByteArray& istek)
{
    const QString m = QJsonDocument::fromJson(istek).object().value(QStringLiteral("method")).toString();
    return m.mid(m.indexOf(QLatin1Char('.')) + 1);
}

QJsonArray istekParametreleri(const QByteArray& istek)
{
    return QJsonDocument::fromJson(istek).object().value(QStringLiteral("params")).toArray();
}

QJsonObject tabloJson(const QList<std::pair<const char*, const char*>>& sutunlar, const QList<QJsonArray>& satirlar)
{
    QJsonArray s;
    for (const auto& [ad, tur] : sutunlar)
        s.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(ad)},
                             {QStringLiteral("type"), QString::fromLatin1(tur)}});
    QJsonArray r;
    for (const QJsonArray& satir : satirlar)
        r.append(satir);
    return QJsonObject{{QStringLiteral("columns"), s}, {QStringLiteral("rows"), r}};
}

QJsonObject bakiyeTablosu(const QList<BakiyeSatiri>& satirlar)
{
    QList<QJsonArray> r;
    for (const BakiyeSatiri& b : satirlar)
        r << QJsonArray{QStringLiteral("2024-05-06T10:30:00"),
                        b.idno,
                        b.sirano,
                        b.stokharNo,
                        b.stokno,
                        b.barkod,
                        b.aciklama,
                        b.aciklama,
                        b.finishkod,
                        b.marka,
                        b.model,
                        b.miktar,
                        b.kalan,
                        b.teslimedilen,
                        b.birimfiyat,
                        b.ilkfiyat,
                        b.ind1,
                        QStringLiteral("%1").arg(b.ind1),
                        b.tutar,
                        b.indirimtutar,
                        b.eldeki,
                        b.durum};
    return tabloJson({{"VERILISTARIHI", "datetime"},
                      {"IDNO", "integer"},
                      {"SIRANO", "integer"},
                      {"STOKHAR_NO", "integer"},
                      {"STOK_STOKNO", "integer"},
                      {"BARKOD", "string"},
                      {"STOKADI", "string"},
                      {"ACIKLAMA", "string"},
                      {"FINISHKOD", "string"},
                      {"MARKA", "string"},
                      {"MODEL", "string"},
                      {"MIKTAR", "float"},
                      {"KALAN", "float"},
                      {"TESLIMEDILEN", "float"},
                      {"BIRIMFIYAT", "float"},
                      {"ILKFIYAT", "float"},
                      {"INDIRIMORANI1", "float"},
                      {"INDIRIMYAZI", "string"},
                      {"TUTAR", "float"},
                      {"INDIRIMTUTAR", "float"},
                      {"ELDEKI", "string"},
                      {"DURUM", "integer"}},
                     r);
}

QByteArray dipJson(const zelvar::TSiparisDipAyrinti& dip)
{
    zelvar::JsonYazici y;
    y.kayit(dip);
    return y.al();
}

QByteArray hataCevabi(const QByteArray& istek, const QByteArray& sinif, const QByteArray& mesaj)
{
    return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                ",\"error\":{\"class\":\"" + sinif + "\",\"message\":\"" + mesaj + "\"}}");
}

namespace
{
QByteArray jsonMetni(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

HesapSunucusu::HesapSunucusu() : m_durum(std::make_shared<Durum>())
{
    auto bir = [](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, "1"); };
    for (const char* m : {"BakiyeDuzenle", "BakiyeDegistir", "BakiyeFiyatDegistir"})
        m_durum->cevaplar.insert(QString::fromLatin1(m), bir);
    m_durum->cevaplar.insert(QStringLiteral("SiparisAytintisiDip"), [](const QByteArray& i) {
        return SahteSunucu::sonucCevabi(i, dipJson(zelvar::TSiparisDipAyrinti()));
    });
    tablo(QStringLiteral("BakiyelerVer2"), bakiyeTablosu({}));
    auto durum = m_durum;
    m_sunucu = std::make_unique<SahteSunucu>([durum](const QByteArray& istek, bool&) {
        MetotCevabi c;
        {
            QMutexLocker k(&durum->kilit);
            c = durum->cevaplar.value(istekMetodu(istek));
        }
        if (!c)
            return hataCevabi(istek, "EMethodNotFound", "yok");
        return c(istek);
    });
}

void HesapSunucusu::cevap(const QString& metot, MetotCevabi c)
{
    QMutexLocker k(&m_durum->kilit);
    m_durum->cevaplar.insert(metot, std::move(c));
}

void HesapSunucusu::tablo(const QString& metot, const QJsonObject& t)
{
    const QByteArray json = jsonMetni(t);
    cevap(metot, [json](const QByteArray& i) { return SahteSunucu::sonucCevabi(i, json); });
}

QList<QJsonArray> HesapSunucusu::cagrilar(const QString& metot) const
{
    QList<QJsonArray> l;
    for (const QByteArray& i : m_sunucu->istekler())
        if (istekMetodu(i) == metot)
            l << istekParametreleri(i);
    return l;
}

QStringList HesapSunucusu::metotlar() const
{
    QStringList l;
    for (const QByteArray& i : m_sunucu->istekler())
        l << istekMetodu(i);
    return l;
}
