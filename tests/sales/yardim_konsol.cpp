#include "yardim_konsol.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace
{

// QJsonDocument holds only an object or an array, so any other value is wrapped in a one-element
// array and its brackets are cut off. For example, the string x becomes ["x"], and mid(1, size-2)
// returns "x" with its quotes.
QByteArray json(const QJsonValue& v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

QJsonObject sutun(const char* ad, const char* tur)
{
    return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(ad)},
                       {QStringLiteral("type"), QString::fromLatin1(tur)}};
}

// Built once, on the first call. Its order must match the field order of the rows built in
// setCariler.
const QJsonArray& cariSutunlari()
{
    static const QJsonArray s{
        sutun("CARIKOD", "string"), sutun("CARIADI", "string"), sutun("SATICISI", "string"),
        sutun("TLBAKIYE", "float"), sutun("DURUM", "string"),   sutun("CARINO", "integer"),
        sutun("YETKILI", "string"), sutun("OZELKOD", "string"), sutun("ANAGRUP", "string"),
        sutun("ALTGRUP", "string"), sutun("ADRES1", "string"),  sutun("ADRES2", "string"),
        sutun("ILCE", "string"),    sutun("IL", "string"),      sutun("VERGIDAIRESI", "string"),
        sutun("VERGINO", "string"), sutun("TEL1", "string"),    sutun("TEL2", "string"),
        sutun("FAX1", "string"),    sutun("FAX2", "string"),    sutun("GSM", "string"),
        sutun("EMAIL", "string"),   sutun("INDIRIM", "string"), sutun("VADE", "integer"),
    };
    return s;
}

// Without a dot, indexOf gives -1 and mid(0) keeps the whole name. For example, "Srv.CariAra"
// gives "CariAra". Unparsable input gives an empty name.
QString metot(const QByteArray& istek)
{
    const QString m = QJsonDocument::fromJson(istek).object().value(QStringLiteral("method")).toString();
    return m.mid(m.indexOf(QLatin1Char('.')) + 1);
}

} // namespace

// The callback ignores the bool argument; every request is answered by cevap.
KonsolSunucusu::KonsolSunucusu() : m_sunucu([this](const QByteArray& istek, bool&) { return cevap(istek); }) {}

void KonsolSunucusu::setCariler(const QList<CariSatiri>& cariler)
{
    // Rows are built before locking, so the mutex is held only for the assignment.
    QJsonArray satirlar;
    for (const CariSatiri& c : cariler)
        satirlar.append(QJsonArray{c.carikod, c.cariadi, c.satici,       c.bakiye,  c.durum,   c.carino,
                                   c.yetkili, c.ozelkod, c.anagrup,      c.altgrup, c.adres1,  c.adres2,
                                   c.ilce,    c.il,      c.vergidairesi, c.vergino, c.tel1,    c.tel2,
                                   c.fax1,    c.fax2,    c.gsm,          c.email,   c.indirim, c.vade});
    QMutexLocker k(&m_kilit);
    m_cariler = satirlar;
}

void KonsolSunucusu::setSepetSayisi(int n)
{
    QMutexLocker k(&m_kilit);
    m_sepetSayisi = n;
}

void KonsolSunucusu::setSayaclar(int alindi, int onaylandi, int goruldu, int parcali, int hazirlandi, int sevk)
{
    QMutexLocker k(&m_kilit);
    m_sayaclar = QJsonArray{alindi, onaylandi, goruldu, parcali, hazirlandi, sevk};
}

void KonsolSunucusu::setRapor(const QByteArray& pdf, qint64 boy)
{
    QMutexLocker k(&m_kilit);
    m_rapor = pdf;
    m_raporBoyu = boy;
}

void KonsolSunucusu::setHata(const QString& mesaj)
{
    QMutexLocker k(&m_kilit);
    m_hata = mesaj;
}

// A name that matches nothing gives an empty list, and a request without a params array
// contributes an empty array.
QList<QJsonArray> KonsolSunucusu::istekler(const QString& ad) const
{
    QList<QJsonArray> r;
    for (const QByteArray& i : m_sunucu.istekler())
        if (metot(i) == ad)
            r.append(QJsonDocument::fromJson(i).object().value(QStringLiteral("params")).toArray());
    return r;
}

QByteArray KonsolSunucusu::cevap(const QByteArray& istek)
{
    // The lock is held for the whole reply, so a setter cannot change the state halfway through an
    // answer.
    QMutexLocker k(&m_kilit);
    const QString m = metot(istek);
    // A stored error message takes precedence over every method, known or not.
    if (!m_hata.isEmpty())
        return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                    ",\"error\":{\"class\":\"EServerError\",\"message\":" + json(m_hata) + "}}");
    if (m == QLatin1String("CariAra") || m == QLatin1String("CariSepetVer"))
        return SahteSunucu::sonucCevabi(istek, json(QJsonObject{{QStringLiteral("columns"), cariSutunlari()},
                                                                {QStringLiteral("rows"), m_cariler}}));
    if (m == QLatin1String("SepetSayisi"))
        return SahteSunucu::sonucCevabi(istek, QByteArray::number(m_sepetSayisi));
    if (m == QLatin1String("TusSonuclariVer")) {
        // Fields in the record's own order: Alindi, Onaylandi, ParcaliHazirlandi, SevkEdildi, Hazirlandi, Goruldu.
        const QByteArray alanlar =
            "{\"FAlindi\":" + json(m_sayaclar[0]) + ",\"FOnaylandi\":" + json(m_sayaclar[1]) +
            ",\"FParcaliHazirlandi\":" + json(m_sayaclar[3]) + ",\"FSevkEdildi\":" + json(m_sayaclar[5]) +
            ",\"FHazirlandi\":" + json(m_sayaclar[4]) + ",\"FGoruldu\":" + json(m_sayaclar[2]) + "}";
        // Indices follow setSayaclar's parameter order: 0 alindi, 1 onaylandi, 2 goruldu, 3
        // parcali, 4 hazirlandi, 5 sevk.
        return SahteSunucu::sonucCevabi(istek,
                                        "{\"type\":\"baglantiu.TTusSonuclari\",\"id\":1,\"fields\":" + alanlar + "}");
    }
    // The PDF goes out as a base64 string result, and the announced length goes as a bracketed
    // array in the third argument.
    if (m == QLatin1String("RaporGetir"))
        return SahteSunucu::sonucCevabi(istek, json(QString::fromLatin1(m_rapor.toBase64())),
                                        "[" + QByteArray::number(m_raporBoyu) + "]");
    // Any other method name gets an EMethodNotFound error that carries the request's id.
    return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                ",\"error\":{\"class\":\"EMethodNotFound\",\"message\":\"yok\"}}");
}
