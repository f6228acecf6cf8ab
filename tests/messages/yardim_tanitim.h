#pragma once

// A stand-in main window with the messages' part (banners, bottom band with the ticker, the
// start items) and plain tabs for the counters, and a scripted server for the start list.

#include "anataklidi.h"
#include "metotcevaplari.h"

#include <QMutex>

#include <functional>
#include <memory>

namespace zelvar
{
class HareketliResim;
class KayanYazi;
} // namespace zelvar

// A two-frame animated GIF of 8 x 6 pixels (red, then blue).
QByteArray ornekGif();
// A bitmap of the given size in one colour.
QByteArray ornekBmp(QSize boyut, const QColor& renk = QColor(230, 120, 20));
// A JPEG of 600 x 400 in one colour, as hexadecimal text.
QString ornekEkranResmi(const QColor& renk);

struct AcilisEkrani {
    QString resim; // hexadecimal text
    QString baslik;
    QString arama;
};

// What the scripted server answers; changed by the test between runs.
struct Senaryo {
    QString kayanYazi = QStringLiteral("<b>Kampanya</b> haftası");
    // Banner bytes and the size announced with them (-1: the bytes' own size).
    QByteArray bas, serit, alt;
    qint64 basBoy = -1, seritBoy = -1, altBoy = -1;
    QList<AcilisEkrani> ekranlar;
    int ekranSayisi = -1; // AcilisReklamAdet; -1: the number of screens
    bool sayiHatasi = false;
    QList<QJsonArray> balonSatirlari; // [sepet, yeni, kampanya, duyuru, bakiye]
};

class TanitimSunucusu
{
public:
    TanitimSunucusu();
    ~TanitimSunucusu();
    quint16 port() const;
    QStringList metotlar() const; // methods asked, in order
    void degistir(const std::function<void(Senaryo&)>& f);

private:
    mutable QMutex m_kilit;
    Senaryo m_senaryo;
    std::unique_ptr<SahteSunucu> m_sunucu;
};

class TanitimAna : public AnaPencereTaklidi, public zelvar::AramaYonlendirmeHizmeti
{
public:
    TanitimAna();
    ~TanitimAna() override;

    // The start list as the main window runs it: the items on one worker, then the closing
    // steps. Returns when both have ended (false on time-out).
    bool baslangiciCalistir(int zamanAsimiMs = 20000);

    void aramaYonlendir(const QString& kelime) override { yonlendirilenler << kelime; }

    zelvar::KayanYazi* kayanyazi() const;
    zelvar::KayanYazi* altAfis() const;
    zelvar::HareketliResim* basAfisi() const;
    zelvar::HareketliResim* serit() const;
    QWidget* altBant() const;

    QStringList yonlendirilenler;
};
