#pragma once

// The "Sanal Pos" tab: the account's balance paid by card on the firm's payment page. Each
// time the tab is shown the balance is fetched again and the page opened with it, inside the
// tab when the embedded browser is there, else in an installed Chrome or Chromium; with
// neither the payment is refused with a warning.

#include "widgets/sayfakaydi.h"

#include <QString>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace zelvar
{

class AnaBaglam;
class MesgulGostergesi;
class Tarayici;

class SanalPos : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    SanalPos(AnaBaglam& ana, QWidget* ust);

    // AnaPencereParcasi
    void sekmeGosterildi() override { ssShow(); }
    void sekmeGizlendi() override { m_gosteriliyor = false; }

    // Fetches the balance in the background, then opens the page (sayfayiAc). Shown again
    // while the balance is on its way, the tab waits for that one.
    void ssShow();
    bool yukleniyor() const { return m_yukleniyor; }
    // With the balance text: the error and back to the stock list when it is empty, else the
    // address, opened in the embedded browser, in Chrome, or refused with the warning.
    void sayfayiAc(const QString& bakiye);
    QString adres(const QString& bakiye) const;

    Tarayici* sitem() const { return m_sitem; }
    QLabel* durum() const { return m_durum; }

signals:
    // The balance came (or not) and the page was handled.
    void islendi();

private:
    AnaBaglam& m_ana;
    QStackedLayout* m_katlar = nullptr;
    QLabel* m_durum = nullptr;
    MesgulGostergesi* m_gosterge = nullptr;
    Tarayici* m_sitem = nullptr;
    bool m_yukleniyor = false;
    bool m_gosteriliyor = false;
};

} // namespace zelvar
