#pragma once

// The "Bakiyeler" tab: it builds its balances window each time it is shown and releases it when
// hidden, so every show fetches the list again.

#include "bakiyesiparisler.h"

#include "widgets/sayfakaydi.h"

#include <QPointer>
#include <QWidget>

namespace zelvar
{

class AnaBaglam;

class BakiyelerSayfasi : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    BakiyelerSayfasi(AnaBaglam& ana, QWidget* ust);
    ~BakiyelerSayfasi() override;

    // A fresh window for the account acted for, loaded.
    void sekmeGosterildi() override;
    // The window goes.
    void sekmeGizlendi() override;
    // Another dealer while the tab is shown: the window is rebuilt for it.
    void cariDegisti() override;

    // The embedded window while the tab is shown, else null.
    Tbakiyesiparisler* benimbakiyesiparisler() const { return m_pencere; }

private:
    AnaBaglam& m_ana;
    QPointer<Tbakiyesiparisler> m_pencere;
};

} // namespace zelvar
