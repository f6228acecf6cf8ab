#pragma once

// Test support for the account windows: a scripted server that answers by method name and
// records every call (each connection served on a thread of its own, so loads that overlap
// are seen to overlap), tables written as the wire carries them, and a main-window stand-in
// holding the account's pages with a stand-in basket.

#include "anataklidi.h"
#include "sahtesunucu.h"

#include "widgets/hizmetler.h"

#include <QJsonArray>
#include <QMap>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>

#include <functional>
#include <memory>

namespace zelvar
{
class CariEkstre;
class OncekiSiparisler;
class SanalPos;
} // namespace zelvar

// A column of a table answer: name and wire type ("integer", "float", "string", "date", ...).
struct Kolon {
    const char* ad;
    const char* tur;
};
QByteArray tabloJson(const QList<Kolon>& kolonlar, const QList<QJsonArray>& satirlar);
QByteArray metinJson(const QString& s);
// A marshalled TSiparisDipAyrinti with the given fields ("Durumu", ...); the rest empty.
QByteArray dipJson(const QMap<QString, QString>& alanlar);

class HesapSunucusu
{
public:
    // The answer's "result" (and "out", when the method has outputs) as JSON text.
    struct Cevap {
        QByteArray sonuc = "null";
        QByteArray cikti;
        QString hata; // not empty: an EServerError with this text instead
    };
    using Isleyici = std::function<Cevap(const QJsonArray& parametreler)>;

    HesapSunucusu();
    ~HesapSunucusu();

    quint16 port() const;

    void isle(const QString& metot, Isleyici isleyici);
    void sonuc(const QString& metot, const QByteArray& json);
    void hata(const QString& metot, const QString& mesaj);
    // Holds the next answers of `metot` until birak() (a load that is on its way).
    void tut(const QString& metot);
    void birak();

    QStringList cagrilar() const; // method names, in order
    QList<QJsonArray> parametreler(const QString& metot) const;
    int sayi(const QString& metot) const { return static_cast<int>(parametreler(metot).size()); }
    void temizle();

private:
    QByteArray cevapla(const QByteArray& istek);

    mutable QMutex m_kilit;
    QMap<QString, Isleyici> m_isleyiciler;
    QList<QPair<QString, QJsonArray>> m_cagrilar;
    QString m_tutulan;
    QSemaphore m_kapi;
    class Dinleyici;
    std::unique_ptr<Dinleyici> m_dinleyici;
};

// The basket as the account pages see it: counts the reloads.
class SepetTaklidi : public zelvar::SepetHizmeti
{
public:
    void sepetiYenile() override { ++yenileme; }
    const zelvar::SonucTablosu& sepetTablosu() const override;
    void tazeSepetle(std::function<void(const zelvar::SonucTablosu&)> islem) override { islem(sepetTablosu()); }
    void sepetSatiriDuzenle(int) override {}
    int yenileme = 0;
};

// The account's other windows: records what was asked for.
class HesapTaklidi : public zelvar::HesapHizmeti
{
public:
    void siparisHareketleriniGoster(int stokno) override { hareketler << stokno; }
    void bakiyeleriGoster() override { ++bakiyeler; }
    QList<int> hareketler;
    int bakiyeler = 0;
};

// The main window with a stand-in stock tab, the account's tabs and the stand-in services,
// signed in as dealer 7 "Deneme Otomotiv".
class HesapAna
{
public:
    explicit HesapAna(quint16 port);
    ~HesapAna();

    AnaPencereTaklidi& pencere() { return *m_pencere; }
    zelvar::OncekiSiparisler* onceki() const;
    zelvar::CariEkstre* ekstre() const;
    zelvar::SanalPos* sanalPos() const;
    // Makes the tab active (which loads it) and waits until its work has ended.
    bool goster(const QString& sayfaAdi);
    QString aktifSekme() const;

    SepetTaklidi sepet;
    HesapTaklidi hesap;

private:
    std::unique_ptr<AnaPencereTaklidi> m_pencere;
};

// Waits for every background-then-interface pair.
bool islerBitsin(int zamanAsimiMs = 15000);

// The columns a previous-orders answer carries, and one row of it.
QList<Kolon> oncekiKolonlari();
QJsonArray oncekiSatiri(int idno, const QString& durum);
