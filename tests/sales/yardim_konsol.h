#pragma once

// A scripted application server for the staff console: the counters, the customer lists and
// the report are set by the test, and every request is kept for checking what was sent.

#include "sahtesunucu.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMutex>
#include <QString>

// One customer row with the fields the console reads.
struct CariSatiri {
    int carino = 0;
    QString carikod, cariadi, satici = QStringLiteral("AHMET YILMAZ");
    double bakiye = 0;
    QString durum;
    QString yetkili, ozelkod, anagrup, altgrup, adres1, adres2, ilce, il, vergidairesi, vergino, tel1, tel2, fax1, fax2,
        gsm, email, indirim;
    int vade = 0;
};

class KonsolSunucusu
{
public:
    KonsolSunucusu();

    quint16 port() const { return m_sunucu.port(); }

    // Answers, set before the calls.
    void setCariler(const QList<CariSatiri>& cariler);
    void setSepetSayisi(int n);
    void setSayaclar(int alindi, int onaylandi, int goruldu, int parcali, int hazirlandi, int sevk);
    // The report's bytes and the length announced with them.
    void setRapor(const QByteArray& pdf, qint64 boy);
    // Every method answers with this server error instead.
    void setHata(const QString& mesaj);

    // The parameters of every request of `metot`, in order.
    QList<QJsonArray> istekler(const QString& metot) const;
    int istekSayisi() const { return int(m_sunucu.istekler().size()); }

private:
    QByteArray cevap(const QByteArray& istek);

    mutable QMutex m_kilit;
    QJsonArray m_cariler;
    int m_sepetSayisi = 0;
    QJsonArray m_sayaclar{0, 0, 0, 0, 0, 0};
    QByteArray m_rapor;
    qint64 m_raporBoyu = 0;
    QString m_hata;
    SahteSunucu m_sunucu;
};
