#pragma once

// The re-check before an order: for every ticked basket line of an account, the price, rates,
// tax rate and stock state the line was added with beside those it would be ordered at now,
// and one number that stands for all of that. The client shows the changed lines before it
// asks for confirmation and sends the number with the order; the order is made only when the
// number is still the same, so nothing is ordered at figures the user has not seen.

#include "oturum.h"
#include "para.h"

namespace zelvar::is
{

struct KontrolSatiri {
    int sirano = 0;
    int stokno = 0;
    QString barkod;
    QString stokadi;
    double miktar = 0;
    bool elle = false; // staff set its price and rates: they are kept
    double eskiFiyat = 0, yeniFiyat = 0;
    Oranlar eskiOranlar{}, yeniOranlar{};
    int eskiKdv = 0, yeniKdv = 0;
    int eskiDurum = -1, yeniDurum = -1; // -1: not known (the line is older than the record of it)
    bool yeniKampanyali = false;

    bool fiyatDegisti() const;
    bool durumDegisti() const;
    bool degisti() const { return fiyatDegisti() || durumDegisti(); }
};

struct SepetKontrolu {
    QList<KontrolSatiri> satirlar; // every ticked line, by line number
    qint64 kod = 0;                // 0 .. 2^48 - 1
};

// Reads the ticked lines of the session's account. `kilitle`: inside a write transaction, the
// lines are locked for the order about to be made of them.
SepetKontrolu sepetiKontrolEt(Veritabani& vt, const Oturum& o, bool kilitle);

} // namespace zelvar::is
