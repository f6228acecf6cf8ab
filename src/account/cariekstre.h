#pragma once

// The "Cari Ekstre" tab: every debit and credit movement of the account with the running
// balance after it, fetched again each time the tab is shown. A movement opens the document
// behind it: an invoice-like document or a collection.

#include "widgets/sayfakaydi.h"

#include <QString>
#include <QWidget>

class QAction;
class QMenu;

namespace zelvar
{

class AnaBaglam;
class Izgara;
class SonucTablosu;
class Tayrinti_fatura;
class Tayrinti_tahsilat;

// Kind of the document behind a movement: 1 a collection or payment ("Tahsilat", "Tediye",
// exactly), 2 an invoice-like document (any text holding "Fatura"), 0 nothing to open.
int EvrakTuru(const QString& turAdi);

// The running balance over the movements in table order, written into BAKIYE, with D "B"
// (the account owes), "A" (in credit) or a blank (even). The sum is kept to the cent.
// A table without those columns is left as it is.
void BakiyeHesapla(SonucTablosu& ekstre);

class CariEkstre : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    CariEkstre(AnaBaglam& ana, QWidget* ust);

    Izgara* izgara() const { return cxGrid5; }

    // AnaPencereParcasi
    void sekmeGosterildi() override;
    void sekmeGizlendi() override { m_gosteriliyor = false; }
    void cariDegisti() override;

    // Loads the statement in the background; asked for while a load runs, it runs once more
    // after that one.
    void sccariekstreShow();
    bool yukleniyor() const { return m_yukleniyor; }

    // "Hareket İncele" (also a double-click): the focused movement's document.
    void H1Click();
    void FaturaGoster(int idno);
    void TahsilatGoster(int idno);

    // The detail loads, on the interface thread over the main connection; false when nothing
    // was loaded (the guard or the error has been reported by then).
    bool FaturaSatirlariGetir(Tayrinti_fatura& pencere, int idno);
    bool FaturaToplamlariGetir(Tayrinti_fatura& pencere, int idno);
    // Also gives the online payment number (0 when there is none or nothing was loaded).
    bool TahsilatSatirlariGetir(Tayrinti_tahsilat& pencere, int idno, int& sirano);

    Izgara* cxGrid5 = nullptr;
    QMenu* popekstre = nullptr;
    QAction* H1 = nullptr;

signals:
    void yuklemeBitti(bool hata);

private:
    void yuklemeSonu(bool hata);

    AnaBaglam& m_ana;
    bool m_yukleniyor = false;
    bool m_tekrarYukle = false;
    bool m_gosteriliyor = false;
    bool m_sonBaglantiHatasi = false;
};

} // namespace zelvar
