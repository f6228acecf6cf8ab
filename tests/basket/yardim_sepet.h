#pragma once

// Test support for the basket tab: a scripted server that keeps a small basket and records
// every call, and a main-window stand-in that holds the basket page in a tab row.

#include "anataklidi.h"
#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "sahtesunucu.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMutex>
#include <QStringList>
#include <QTabWidget>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <optional>

namespace zelvar
{
class SepetSayfasi;
}

struct SepetSatiri {
    int sirano = 0;
    std::optional<int> sec = 1; // no value: a null cell
    double tutar = 0;
    double indirim = 0;
    double vergi = 0;
    double net = 0;
    double miktar = 1;
    double birimFiyat = 0;
    int kdv = 20;
    double ind[4] = {0, 0, 0, 0};
    QString barkod;
    QString stokAdi;
    int stokno = 0;
};

struct KargoFirmasi {
    int sirano = 0;
    int turno = 0;
    QString adi;
    QString uyari;
};

// A ticked line whose figures changed since it was added, as SepetDegisiklikVer reports it.
struct DegisenSatir {
    int sirano = 0;
    double eskiFiyat = 0;
    double yeniFiyat = 0;
    double eskiInd1 = 0;
    double yeniInd1 = 0;
    int eskiDurum = 1;
    int yeniDurum = 1;
};

struct Cagri {
    QString metot;
    QJsonArray parametreler;
};

// Answers the basket's server methods from its state; every method can also be made to fail.
// Each connection is served on its own thread: the basket opens several at once (the load,
// the warning, the delivery choices).
class SepetSunucusu
{
public:
    SepetSunucusu();
    ~SepetSunucusu();

    quint16 port() const;

    // State, set before or between calls (a mutex guards it against the server's thread).
    void setSatirlar(const QList<SepetSatiri>& satirlar);
    QList<SepetSatiri> satirlar() const;
    void setTeslimler(const QStringList& adlar);    // identifiers 1, 2, ...
    void setKargoTurleri(const QStringList& adlar); // identifiers 1, 2, ...
    void setFirmalar(const QList<KargoFirmasi>& firmalar);
    void setUyari(const QString& metin);
    void setSiparisSonucu(bool sonuc);
    // What each re-check reports, in turn (the last one stays); nothing changed by default.
    // Every re-check hands out a new number, the last of which an order must bring back.
    void setDegisiklikler(const QList<QList<DegisenSatir>>& sirayla);
    // SiparisKaydet2's answers, in turn; afterwards 1 (or 0 when setSiparisSonucu(false)).
    void setSiparisCevaplari(const QList<int>& cevaplar);
    qint64 sonKontrol() const;
    // Items a stock search finds (numbers; codes and prices made from them). SepetEkle2 adds a
    // line of the item to the basket.
    void setStoklar(const QList<int>& stoknolar);
    // While held, basket loads (SepetVer2) wait for bekletmeyiBitir() before they answer.
    void sepetiBeklet();
    void bekletmeyiBitir();
    void setGuncellemeSonucu(int sonuc);
    // The method answers with a server error instead.
    void setHatali(const QString& metot, bool hatali = true);

    QList<Cagri> cagrilar() const;
    QList<Cagri> cagrilar(const QString& metot) const;
    int sayi(const QString& metot) const { return static_cast<int>(cagrilar(metot).size()); }
    void cagrilariSil();

private:
    QByteArray cevapla(const QByteArray& istek);

    mutable QMutex m_kilit;
    QList<SepetSatiri> m_satirlar;
    QStringList m_teslimler;
    QStringList m_kargoTurleri;
    QList<KargoFirmasi> m_firmalar;
    QString m_uyari;
    bool m_siparisSonucu = true;
    QList<QList<DegisenSatir>> m_degisiklikler;
    QList<int> m_siparisCevaplari;
    qint64 m_kontrol = 0;
    QList<int> m_stoklar;
    bool m_beklet = false;
    QWaitCondition m_birak;
    int m_guncellemeSonucu = 1;
    QStringList m_hatalilar;
    QList<Cagri> m_cagrilar;
    class Dinleyici;
    std::unique_ptr<Dinleyici> m_dinleyici;
};

// The main window as the basket tab sees it: a tab row with a stand-in stock tab (whose search
// box the basket focuses after ticking) and the basket, built from the basket's registration.
class SahteAna
{
public:
    explicit SahteAna(quint16 port);
    ~SahteAna();

    zelvar::TSonucBilgisi& bilgi() { return m_pencere->sbilgi; }
    zelvar::Baglanti& baglanti() { return m_pencere->bagc; }
    QWidget* anaPencere() { return m_pencere.get(); }
    QLineEdit* aramaKutusu() const { return m_pencere->aramaKutusu(); }
    AnaPencereTaklidi& pencere() { return *m_pencere; }

    zelvar::SepetSayfasi* sepet() const { return m_sepet; }
    QString sekmeBasligi() const;
    // Switches to the basket tab (its show handler loads it) and waits for every load.
    bool sepetiGoster();
    // Switches away and back: the tab is shown again.
    bool yenidenGoster();

private:
    std::unique_ptr<AnaPencereTaklidi> m_pencere;
    zelvar::SepetSayfasi* m_sepet = nullptr;
};

// Waits for the background loads and the warning worker of the basket.
bool islerBitsin(int zamanAsimiMs = 15000);

// Rows for a basket of `n` lines numbered 101, 102, ...; the first `isaretli` ticked.
QList<SepetSatiri> ornekSepet(int n, int isaretli);
