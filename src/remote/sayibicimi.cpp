/*
 * Formats and rounds numbers on their decimal digits rather than on the binary value.
 * ondalikBasamaklar turns a double into its 15 significant digits, rounds them half away from zero
 * and splits them into integer and fraction digits. SayiBicimle splits a pattern on ';', and
 * bolumCoz reads each section into affixes, digit counts and a grouping flag. bolumUygula then
 * lays the rounded digits out with the locale's sign and separators. OndalikYuvarla reuses the
 * same rounding to return a double.
 */
#include "sayibicimi.h"

#include "sonuctablosu.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace zelvar
{

namespace
{

// |deger| as plain decimal digits, rounded half away from zero to `ondalikBasamak` places
// from its 15 significant digits. Gives the integer digits (without leading zeros) and the
// fraction digits (exactly `ondalikBasamak` of them).
void ondalikBasamaklar(double deger, int ondalikBasamak, std::string& tam, std::string& kesir)
{
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.14e", std::fabs(deger));
    // d.dddddddddddddde[+-]XX
    std::string rakamlar;
    rakamlar += tampon[0];
    rakamlar.append(tampon + 2, 14);
    const int us = std::atoi(std::strchr(tampon, 'e') + 1);
    // rakamlar holds 15 digits; the decimal point sits after digit index `us`.
    int noktaKonumu = us + 1;
    // A value below 0.1 needs zeros in front: 0.00123 has us -3, so two zeros go in and the point
    // moves to the start.
    if (noktaKonumu < 0) {
        rakamlar.insert(0, static_cast<size_t>(-noktaKonumu), '0');
        noktaKonumu = 0;
    }
    if (static_cast<int>(rakamlar.size()) < noktaKonumu + ondalikBasamak + 1)
        rakamlar.append(static_cast<size_t>(noktaKonumu + ondalikBasamak + 1) - rakamlar.size(), '0');
    // Trace for 2.675 at two places: "%.14e" gives 2.67500000000000e+00, so rakamlar is
    // 267500000000000 and us is 0. kesilen is 3 and the digit there is 5, so 267 becomes 268,
    // giving tam "2" and kesir "68" although the double lies just below 2.675.
    const int kesilen = noktaKonumu + ondalikBasamak;
    const bool yukari = rakamlar[static_cast<size_t>(kesilen)] >= '5';
    rakamlar.resize(static_cast<size_t>(kesilen));
    if (yukari) {
        int i = kesilen - 1;
        // Carry through nines: 9.995 at two places gives 999, which turns to 000 and then, with no
        // digit left to raise, to 1000 with the point one place further right, i.e. 10.00.
        while (i >= 0 && rakamlar[static_cast<size_t>(i)] == '9') {
            rakamlar[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++rakamlar[static_cast<size_t>(i)];
        } else {
            rakamlar.insert(rakamlar.begin(), '1');
            ++noktaKonumu;
        }
    }
    tam = rakamlar.substr(0, static_cast<size_t>(noktaKonumu));
    kesir = rakamlar.substr(static_cast<size_t>(noktaKonumu));
    // Leading zeros are dropped, so a value under one, zero included, has an empty tam.
    const auto ilk = tam.find_first_not_of('0');
    tam = ilk == std::string::npos ? std::string() : tam.substr(ilk);
}

struct Bolum {
    QString onEk;
    QString sonEk;
    bool gruplama = false;
    int enAzTam = 0;
    int enAzKesir = 0;
    int enCokKesir = 0;
};

Bolum bolumCoz(QStringView s)
{
    Bolum b;
    auto yerTutucu = [](QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; };
    // The digit area runs from the first to the last of 0 # . , and what lies outside it, quotes
    // removed, is kept as prefix or suffix; other characters inside it are ignored.
    qsizetype ilk = 0;
    while (ilk < s.size() && !yerTutucu(s[ilk]))
        ++ilk;
    qsizetype son = s.size();
    while (son > ilk && !yerTutucu(s[son - 1]))
        --son;
    b.onEk = s.left(ilk).toString().remove(u'"');
    b.sonEk = s.mid(son).toString().remove(u'"');
    bool kesirde = false;
    bool sifirGoruldu = false;
    for (qsizetype i = ilk; i < son; ++i) {
        const QChar c = s[i];
        if (c == u',') {
            b.gruplama = true;
        } else if (c == u'.') {
            kesirde = true;
        } else if (c == u'0' || c == u'#') {
            // In the fraction each placeholder raises the maximum and a 0 pulls the minimum up to
            // it, so "0.0#" allows one or two digits and "0.#0" needs two. In the integer part a #
            // counts only after a 0, so "#,##0" requires one digit and "0#" two.
            if (kesirde) {
                ++b.enCokKesir;
                if (c == u'0')
                    b.enAzKesir = b.enCokKesir;
            } else if (c == u'0' || sifirGoruldu) {
                sifirGoruldu = true;
                ++b.enAzTam;
            }
        }
    }
    return b;
}

QString bolumUygula(const Bolum& b, double mutlak, bool eksiIsareti, const QLocale& yerel)
{
    std::string tam, kesir;
    ondalikBasamaklar(mutlak, b.enCokKesir, tam, kesir);
    // Fraction zeros beyond the minimum are trimmed, 2.50 under "0.0#" showing 2.5; with none left
    // the decimal point is omitted too.
    while (static_cast<int>(kesir.size()) > b.enAzKesir && !kesir.empty() && kesir.back() == '0')
        kesir.pop_back();
    if (static_cast<int>(tam.size()) < b.enAzTam)
        tam.insert(0, static_cast<size_t>(b.enAzTam) - tam.size(), '0');

    QString sonuc = b.onEk;
    if (eksiIsareti)
        sonuc += yerel.negativeSign();
    const QString grup = yerel.groupSeparator();
    for (size_t i = 0; i < tam.size(); ++i) {
        if (b.gruplama && i > 0 && (tam.size() - i) % 3 == 0)
            sonuc += grup;
        sonuc += QChar::fromLatin1(tam[i]);
    }
    if (!kesir.empty()) {
        sonuc += yerel.decimalPoint();
        sonuc += QString::fromLatin1(kesir.data(), static_cast<qsizetype>(kesir.size()));
    }
    sonuc += b.sonEk;
    return sonuc;
}

bool sifiraYuvarlanir(double mutlak, int ondalikBasamak)
{
    std::string tam, kesir;
    ondalikBasamaklar(mutlak, ondalikBasamak, tam, kesir);
    return tam.empty() && kesir.find_first_not_of('0') == std::string::npos;
}

} // namespace

QString SayiBicimle(double deger, QStringView bicim, const QLocale& yerel)
{
    if (!std::isfinite(deger))
        return yerel.toString(deger);
    const auto bolumler = bicim.split(u';');
    const Bolum arti = bolumCoz(bolumler.value(0));
    const double mutlak = std::fabs(deger);
    if (bolumler.size() >= 3 && !bolumler[2].isEmpty() && sifiraYuvarlanir(mutlak, arti.enCokKesir))
        return bolumUygula(bolumCoz(bolumler[2]), 0.0, false, yerel);
    // A negative value that rounds to zero takes the positive section, so -0.001 under "0.00"
    // shows 0.00 with no minus. A negative section gets the absolute value and no sign, its own
    // literals carrying one, as in "(0.00)".
    if (deger < 0 && !sifiraYuvarlanir(mutlak, arti.enCokKesir)) {
        if (bolumler.size() >= 2 && !bolumler[1].isEmpty())
            return bolumUygula(bolumCoz(bolumler[1]), mutlak, false, yerel);
        return bolumUygula(arti, mutlak, true, yerel);
    }
    return bolumUygula(arti, mutlak, false, yerel);
}

double OndalikYuvarla(double deger, int basamak)
{
    if (!std::isfinite(deger))
        return deger;
    std::string tam, kesir;
    ondalikBasamaklar(deger, basamak, tam, kesir);
    // The rounded digits are rebuilt as text and parsed back, so -2.675 at two places gives -2.68;
    // an empty integer part becomes 0 so from_chars sees a number.
    std::string metin = tam.empty() ? std::string("0") : tam;
    if (!kesir.empty())
        metin += "." + kesir;
    double sonuc = 0.0;
    std::from_chars(metin.data(), metin.data() + metin.size(), sonuc);
    return deger < 0 ? -sonuc : sonuc;
}

void SayiFormatla(SonucTablosu& tablo)
{
    for (int i = 0; i < tablo.sutunSayisi(); ++i)
        if (tablo.sutun(i).tur == AlanTuru::Float)
            tablo.setGosterimBicimi(i, QString::fromLatin1(kParaBicimi));
}

} // namespace zelvar
