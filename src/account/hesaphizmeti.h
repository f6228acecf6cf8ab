#pragma once

// The account's windows that other parts of the program open: an item's order history and the
// outstanding balances.

#include "widgets/hizmetler.h"

namespace zelvar
{

class AnaBaglam;

class HesapPencereleri : public HesapHizmeti
{
public:
    explicit HesapPencereleri(AnaBaglam& ana) : m_ana(ana) {}

    void siparisHareketleriniGoster(int stokno) override;
    void bakiyeleriGoster() override;
    void cariBakiyeleriniGoster(Baglanti& bag, const TSonucBilgisi& bilgi) override;

private:
    AnaBaglam& m_ana;
};

} // namespace zelvar
