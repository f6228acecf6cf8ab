#include "yardim_hesap.h"

#include "account/cariekstre.h"
#include "account/kayit.h"
#include "account/oncekisiparisler.h"
#include "account/sanalpos.h"
#include "remote/sonuctablosu.h"
#include "widgets/beklesin.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>

using namespace zelvar;

QByteArray tabloJson(const QList<Kolon>& kolonlar, const QList<QJsonArray>& satirlar)
{
    QJsonArray k;
    for (const Kolon& c : kolonlar)
        k.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(c.ad)},
                             {QStringLiteral("type"), QString::fromLatin1(c.tur)}});
    QJsonArray s;
    for (const QJsonArray& r : satirlar)
        s.append(r);
    return QJsonDocument(QJsonObject{{QStringLiteral("columns"), k}, {QStringLiteral("rows"), s}})
        .toJson(QJsonDocument::Compact);
}

QByteArray metinJson(const QString& s)
{
    const QByteArray j = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return j.mid(1, j.size() - 2);
}

QByteArray dipJson(const QMap<QString, QString>& alanlar)
{
    QByteArray f;
    for (const char* ad :
         {"SizinMesaj", "Durumu", "Veren", "Kargo", "BizimMesaj", "TeslimCinsi", "KargoCinsi", "SaticiNotu"}) {
        if (!f.isEmpty())
            f += ',';
        f += "\"F" + QByteArray(ad) + "\":" + metinJson(alanlar.value(QString::fromLatin1(ad)));
    }
    return "{\"type\":\"baglantiu.TSiparisDipAyrinti\",\"id\":1,\"fields\":{" + f + "}}";
}

HesapSunucusu::HesapSunucusu()
{
    m_sunucu = std::make_unique<SahteSunucu>([this](const QByteArray& istek, bool&) { return cevapla(istek); });
}

HesapSunucusu::~HesapSunucusu()
{
    birak();
    m_sunucu.reset();
}

void HesapSunucusu::isle(const QString& metot, Isleyici isleyici)
{
    QMutexLocker k(&m_kilit);
    m_isleyiciler[metot] = std::move(isleyici);
}

void HesapSunucusu::sonuc(const QString& metot, const QByteArray& json)
{
    isle(metot, [json](const QJsonArray&) { return Cevap{json, {}, {}}; });
}

void HesapSunucusu::hata(const QString& metot, const QString& mesaj)
{
    isle(metot, [mesaj](const QJsonArray&) { return Cevap{{}, {}, mesaj}; });
}

void HesapSunucusu::tut(const QString& metot)
{
    QMutexLocker k(&m_kilit);
    m_tutulan = metot;
}

void HesapSunucusu::birak()
{
    {
        QMutexLocker k(&m_kilit);
        m_tutulan.clear();
    }
    m_kapi.release(100);
}

QStringList HesapSunucusu::cagrilar() const
{
    QMutexLocker k(&m_kilit);
    QStringList r;
    for (const auto& c : m_cagrilar)
        r << c.first;
    return r;
}

QList<QJsonArray> HesapSunucusu::parametreler(const QString& metot) const
{
    QMutexLocker k(&m_kilit);
    QList<QJsonArray> r;
    for (const auto& c : m_cagrilar)
        if (c.first == metot)
            r << c.second;
    return r;
}

void HesapSunucusu::temizle()
{
    QMutexLocker k(&m_kilit);
    m_cagrilar.clear();
}

QByteArray HesapSunucusu::cevapla(const QByteArray& istek)
{
    const QJsonObject o = QJsonDocument::fromJson(istek).object();
    const QString metot = o.value(QStringLiteral("method")).toString().section(QLatin1Char('.'), 1);
    Isleyici isleyici;
    bool tutulacak = false;
    {
        QMutexLocker k(&m_kilit);
        m_cagrilar.append({metot, o.value(QStringLiteral("params")).toArray()});
        isleyici = m_isleyiciler.value(metot);
        tutulacak = m_tutulan == metot;
    }
    if (tutulacak)
        m_kapi.tryAcquire(1, 20000);
    if (!isleyici)
        return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                    ",\"error\":{\"class\":\"EMethodNotFound\",\"message\":\"yok\"}}");
    const Cevap c = isleyici(o.value(QStringLiteral("params")).toArray());
    if (!c.hata.isEmpty())
        return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                    ",\"error\":{\"class\":\"EServerError\",\"message\":" + metinJson(c.hata) + "}}");
    return SahteSunucu::sonucCevabi(istek, c.sonuc, c.cikti);
}

const SonucTablosu& SepetTaklidi::sepetTablosu() const
{
    static const SonucTablosu bos;
    return bos;
}

namespace
{

SayfaKaydi hesapKaydi()
{
    SayfaKaydi kayit;
    kayit.sayfaEkle(bosSayfa(QStringLiteral("sstoklistesi"), QStringLiteral("Stok Listesi"), 10));
    hesapKaydet(kayit);
    return kayit;
}

} // namespace

HesapAna::HesapAna(quint16 port) : m_pencere(std::make_unique<AnaPencereTaklidi>(hesapKaydi()))
{
    m_pencere->sunucu(port);
    m_pencere->bagc.setBaglanmaSuresiMs(2000);
    m_pencere->bagc.setCagriSuresiMs(10000);
    TSonucBilgisi& b = m_pencere->sbilgi;
    b.setCARINO(7);
    b.setSirano(3);
    b.setADI(QStringLiteral("USTA"));
    b.setCariAdi(QStringLiteral("Deneme Otomotiv"));
    b.setMusteriTipi(0);
    m_pencere->hizmetler().kaydet<SepetHizmeti>(&sepet);
    m_pencere->hizmetler().kaydet<HesapHizmeti>(&hesap);
    m_pencere->show();
}

HesapAna::~HesapAna()
{
    islerBitsin(5000);
}

OncekiSiparisler* HesapAna::onceki() const
{
    return dynamic_cast<OncekiSiparisler*>(m_pencere->sayfa(QStringLiteral("sonceki")));
}

CariEkstre* HesapAna::ekstre() const
{
    return dynamic_cast<CariEkstre*>(m_pencere->sayfa(QStringLiteral("sccariekstre")));
}

SanalPos* HesapAna::sanalPos() const
{
    return dynamic_cast<SanalPos*>(m_pencere->sayfa(QStringLiteral("ss")));
}

bool HesapAna::goster(const QString& sayfaAdi)
{
    m_pencere->sekmeler()->setCurrentWidget(m_pencere->sayfa(sayfaAdi));
    return islerBitsin();
}

QString HesapAna::aktifSekme() const
{
    QWidget* w = m_pencere->sekmeler()->currentWidget();
    return w ? w->objectName() : QString();
}

bool islerBitsin(int zamanAsimiMs)
{
    const bool a = butunIslerBitsin(zamanAsimiMs);
    QCoreApplication::processEvents();
    return a && butunIslerBitsin(zamanAsimiMs);
}

QList<Kolon> oncekiKolonlari()
{
    return {{"CARINO", "integer"}, {"IDNO", "integer"}, {"TARIH", "datetime"},  {"KARGO", "string"},
            {"TESLIM", "string"},  {"VEREN", "string"}, {"VERGI", "float"},     {"NETTUTAR", "float"},
            {"TUTAR", "float"},    {"DURUM", "string"}, {"KARGOADI", "string"}, {"VERENINNOTU", "memo"},
            {"ALANNOTU", "memo"}};
}

QJsonArray oncekiSatiri(int idno, const QString& durum)
{
    return {7,
            idno,
            QStringLiteral("2024-05-02T10:15:00"),
            QStringLiteral("Alıcı Ödemeli"),
            QStringLiteral("Gel Al"),
            QStringLiteral("USTA"),
            20.0,
            100.0,
            120.0,
            durum,
            QStringLiteral("Anadolu Kargo"),
            QString(),
            QString()};
}
