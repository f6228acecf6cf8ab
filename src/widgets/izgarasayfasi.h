#pragma once

// A tab page that is one grid filling the page, for lists whose page holds nothing else.

#include "widgets/sayfakaydi.h"

#include <QWidget>

#include <functional>

namespace zelvar
{

class Izgara;

class IzgaraSayfasi : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    // `izgaraAdi` is the grid's object name; its columns share the width by weight.
    IzgaraSayfasi(const QString& izgaraAdi, QWidget* ust);

    Izgara* izgara() const { return m_izgara; }
    void setKullaniciTipiKurali(std::function<void(Izgara&, int musteriTipi)> kural) { m_kural = std::move(kural); }

    void kullaniciTipineUyarla(int musteriTipi) override;

private:
    Izgara* m_izgara = nullptr;
    std::function<void(Izgara&, int)> m_kural;
};

} // namespace zelvar
