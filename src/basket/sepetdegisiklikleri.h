#pragma once

// The re-check before sending, as the confirmation shows it: the ticked basket lines whose
// price, discount, tax rate or stock state changed since they were added, each with its old
// and new figures and amounts, and the order's totals at the figures it will be sent at.
// Amounts come from the money module, the same arithmetic the server stores lines with.

#include "remote/para.h"
#include "remote/sonuctablosu.h"

#include <QList>
#include <QString>

namespace zelvar
{

struct SepetDegisikligi {
    int sirano = 0;
    int stokno = 0;
    QString barkod;
    QString stokadi;
    double miktar = 0;
    double eskiFiyat = 0, yeniFiyat = 0;
    Oranlar eskiOranlar{}, yeniOranlar{};
    QString eskiIndirim, yeniIndirim; // the rates as text, "25+10"
    int eskiKdv = 0, yeniKdv = 0;
    int eskiDurum = -1, yeniDurum = -1; // stock state; -1: not known
    SatirTutarlari eski, yeni;

    bool fiyatDegisti() const;
    bool durumDegisti() const { return eskiDurum >= 0 && eskiDurum != yeniDurum; }
    // Net amount with tax, as the grand total counts a line.
    static double vergiDahil(const SatirTutarlari& t) { return Yuvarla(t.netTutar + t.vergiTutari); }
};

// The rows of SepetDegisiklikVer.
QList<SepetDegisikligi> sepetDegisiklikleriOku(const SonucTablosu& cevap);

// The basket panel's totals over the ticked lines of `sepet`, the changed lines counted at
// their new amounts: what the order will come to.
Toplamlar yeniToplamlar(const SonucTablosu& sepet, const QList<SepetDegisikligi>& degisiklikler);

// The name of a stock state ("Var", "Yolda", ...); empty when not known.
QString stokDurumuAdi(int durum);

} // namespace zelvar
