#pragma once

#include "anataklidi.h"
#include "catalogue/stoklistesi.h"
#include "remote/sonuctablosu.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace zelvar
{
class MesgulGostergesi;
}

// A stand-in for the main window: the catalogue's own pages (the stock list with the search
// box), a plain basket tab, and a basket that the test fills or loads from the server.
class SahteAna : public AnaPencereTaklidi, public zelvar::SepetHizmeti
{
public:
    SahteAna();
    ~SahteAna() override;

    // SepetHizmeti
    void sepetiYenile() override;
    const zelvar::SonucTablosu& sepetTablosu() const override { return sepet; }
    void tazeSepetle(std::function<void(const zelvar::SonucTablosu&)> islem) override;
    void sepetSatiriDuzenle(int sirano) override { duzenlenenSatirlar.append(sirano); }

    QLineEdit* araedit = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    zelvar::MesgulGostergesi* gifstokara = nullptr;
    zelvar::StokListesi* stokListesi = nullptr;
    QWidget* ssepet = nullptr;

    zelvar::SonucTablosu sepet;
    int sepetYenilemeSayisi = 0;
    // Runs on each basket reload (for example a SepetVer2 into `sepet`).
    std::function<void(SahteAna&)> sepetYukleyici;
    QList<int> duzenlenenSatirlar;
};

// Sends one typed character (or a named key) as a key press and release, the way a keyboard
// does, so the box's filters see it. Works for letters outside Latin-1.
void tusaBas(QWidget* hedef, const QString& metin);
void enterBas(QWidget* hedef);
// A double click as a mouse makes it: press and release, then the second press (a double
// click) and release, all at `yer`.
void ciftTikla(QWidget* hedef, QPoint yer);
