#pragma once

// The quick order's preview: every list line as the server matched it (found, ambiguous with
// its candidate parts, not found, refused with the reason), the user's choices (which
// candidate an ambiguous line means, which lines go into the basket), and what follows from
// them: lines of the same part summed into the first of them, each part's amount at the
// dealer's net price, the total, and the request that puts the chosen parts into the basket.
// Amounts come from the money module with the server's price, rates and tax rate; the basket
// itself is priced by the server again when the lines are added.

#include "remote/para.h"
#include "remote/sonuctablosu.h"

#include <QList>
#include <QString>

namespace zelvar
{

class HizliSiparisOnizleme
{
public:
    enum class Durum { Bulundu, Belirsiz, Bulunamadi, Hatali };

    struct Parca {
        int stokno = 0;
        QString barkod, adi, marka, model;
        QString eslesen; // which code matched: "Barkod", "OEM", "Üretici Kodu"
        int durum = 0;   // stock state 0-5
        int k = 0;       // campaign price
        double kdv = 0, fiyat = 0, netFiyat = 0;
        Oranlar oranlar{};
        QString indirimYazi;
        double sepette = 0; // quantity of the part already in the basket
    };

    struct Satir {
        int no = 0; // line number in the user's list
        QString kod;
        double miktar = 0;
        Durum durum = Durum::Bulunamadi;
        QString hata;
        QList<Parca> adaylar; // one when found, several when ambiguous
        int secilen = -1;     // the candidate meant; -1 until an ambiguous line is resolved
        bool isaretli = false;
    };

    // What a line shows after the choices.
    struct Gorunum {
        const Parca* parca = nullptr; // the part meant, if any
        double toplamMiktar = 0;      // the part's quantity over every ticked line (on the first)
        int birlesenIlk = 0;          // a later line of the part: the number of its first line
        QList<int> birlesenler;       // the first line: the numbers of the later ones
        SatirTutarlari tutarlar;      // for toplamMiktar, on the first line of a part
        QString not_;                 // what the user is told about the line
    };

    // From HizliSiparisEslestir's answer. Found lines come ticked; ambiguous ones wait for a
    // choice; the others cannot be ticked.
    explicit HizliSiparisOnizleme(const SonucTablosu& cevap);

    const QList<Satir>& satirlar() const { return m_satirlar; }
    int sayi(Durum d) const;

    // Resolves an ambiguous line (and ticks it); false for a line or candidate that is not there.
    bool sec(int satir, int aday);
    // Ticks or unticks a line that has a part; false for one without.
    bool setIsaretli(int satir, bool isaretli);

    Gorunum gorunum(int satir) const;
    // Parts and summed quantities of the ticked lines, in list order.
    QList<std::pair<int, double>> eklenecekler() const;
    // The ticked lines' totals, each part's line amounts summed as the basket sums them.
    Toplamlar toplamlar() const;
    // "part TAB quantity" lines for HizliSiparisEkle.
    QString eklemeIstegi() const;

    static QString durumYazisi(Durum d);

private:
    const Parca* secilenParca(int satir) const;
    QList<Satir> m_satirlar;
};

} // namespace zelvar
