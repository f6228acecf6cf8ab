#pragma once

// Scripted answers of the application server for the account windows, and the tables they read.

#include "remote/kayitlar.h"
#include "sahtesunucu.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

// The method named in a request ("BakiyelerVer2") and its parameters.
QString istekMetodu(const QByteArray& istek);
QJsonArray istekParametreleri(const QByteArray& istek);

// A table answer: columns as (name, wire type) and rows in column order.
QJsonObject tabloJson(const QList<std::pair<const char*, const char*>>& sutunlar, const QList<QJsonArray>& satirlar);

// One balance line with the fields the balances window reads.
struct BakiyeSatiri {
    int idno = 501, sirano = 1, stokharNo = 11, stokno = 1042;
    QString barkod = QStringLiteral("ZV001042"), aciklama = QStringLiteral("FREN BALATASI ÖN"),
            finishkod = QStringLiteral("FK-7"), marka = QStringLiteral("RENAULT"), model = QStringLiteral("CLIO"),
            eldeki = QStringLiteral("17");
    double miktar = 12, kalan = 9.5, teslimedilen = 2.5, birimfiyat = 100, ilkfiyat = 100, ind1 = 10, tutar = 1200,
           indirimtutar = 120;
    int durum = 1;
};
QJsonObject bakiyeTablosu(const QList<BakiyeSatiri>& satirlar);

// A marshalled order footer.
QByteArray dipJson(const zelvar::TSiparisDipAyrinti& dip);

using MetotCevabi = std::function<QByteArray(const QByteArray& istek)>;

// A server that answers by method and keeps every request. Unscripted change calls answer 1,
// the footer an empty record, the lists an empty balance table; any other method is refused.
class HesapSunucusu
{
public:
    HesapSunucusu();
    quint16 port() const { return m_sunucu->port(); }

    void cevap(const QString& metot, MetotCevabi c);
    // The same answer every time: a table, or any other JSON value.
    void tablo(const QString& metot, const QJsonObject& t);

    QList<QJsonArray> cagrilar(const QString& metot) const;
    int sayi(const QString& metot) const { return static_cast<int>(cagrilar(metot).size()); }
    // Every method called, in order.
    QStringList metotlar() const;

private:
    struct Durum {
        QMutex kilit;
        QMap<QString, MetotCevabi> cevaplar;
    };
    std::shared_ptr<Durum> m_durum;
    std::unique_ptr<SahteSunucu> m_sunucu;
};

QByteArray hataCevabi(const QByteArray& istek, const QByteArray& sinif, const QByteArray& mesaj);
