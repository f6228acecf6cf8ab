#pragma once

// The "Önceki Siparişler" tab: the orders the account has sent, fetched again each time the
// tab is shown. From a row the user opens the order's detail, orders it again, or opens the
// outstanding balances and every order line of the account.

#include "widgets/sayfakaydi.h"

#include <QWidget>

class QAction;
class QMenu;

namespace zelvar
{

class AnaBaglam;
class Izgara;
class Tayrinti_siparis;

class OncekiSiparisler : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    OncekiSiparisler(AnaBaglam& ana, QWidget* ust);

    Izgara* izgara() const { return cxGrid3; }

    // AnaPencereParcasi
    void sekmeGosterildi() override;
    void sekmeGizlendi() override { m_gosteriliyor = false; }
    void cariDegisti() override;

    // Loads the list in the background. Asked for while a load runs, it runs once more after
    // that one, so two loads never write the list at the same time.
    void soncekiShow();
    bool yukleniyor() const { return m_yukleniyor; }

    // "Siparişi İncele" (also a double-click): the focused order in its detail window.
    void S1Click();
    // "Sipariş Bakiyeleriniz" and "Tüm Siparişler", through the account's services.
    void SipariBakiyeleriniz1Click();
    void T1Click();
    // "Tekrar Sipariş Ver": the focused order's lines back into the basket.
    void TekrarSiparis1Click();

    // The two loads of the detail window, on the interface thread over the main connection.
    // Each returns false when it loaded nothing (the connection guard or the error has been
    // reported by then).
    bool SiparisAyrintisiGetir(Tayrinti_siparis& pencere, int idno);
    bool SiparisDipGetir(Tayrinti_siparis& pencere, int idno);

    Izgara* cxGrid3 = nullptr;
    QMenu* poponceki = nullptr;
    QAction* S1 = nullptr;
    QAction* SipariBakiyeleriniz1 = nullptr;
    QAction* T1 = nullptr;
    QAction* TekrarSiparis1 = nullptr;

signals:
    // A load has ended, with or without a new list.
    void yuklemeBitti(bool hata);

private:
    int odakSiparisi() const; // IDNO of the focused row, 0 when none
    void yuklemeSonu(bool hata);

    AnaBaglam& m_ana;
    bool m_yukleniyor = false;
    bool m_tekrarYukle = false;
    bool m_gosteriliyor = false;
    bool m_sonBaglantiHatasi = false; // the last detail load found no connection
};

} // namespace zelvar
