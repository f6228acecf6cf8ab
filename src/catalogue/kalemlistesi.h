#pragma once

// The new-item and campaign tabs: a list the server prepares without a search, loaded afresh
// in the background every time the tab is shown. A double click opens the item dialog, or the
// basket-line dialog when the item is already in the basket.

#include "widgets/sayfakaydi.h"

#include <QWidget>

#include <functional>

namespace zelvar
{

class AnaBaglam;
class Izgara;
class SonucTablosu;

class KalemListesi : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    enum class Tur {
        Yeni,     // "Yeni Stoklar": YenilerVer2, even rows white
        Kampanya, // "Kampanyalı Stoklar": KampanyaliVer2 with the user kind, even rows grey
    };

    KalemListesi(AnaBaglam& ana, Tur tur, QWidget* ust);

    Tur tur() const { return m_tur; }
    Izgara* izgara() const { return m_izgara; }
    // The in-memory table of the last successful load (`YENILER` / `kampstok`).
    const SonucTablosu& tablo() const;

    // The tab-shown load. While a load of this list runs a new one is not started: the
    // running one brings the list as it is now.
    void yukle();
    bool yukleniyor() const { return m_yukleniyor; }

    // Double click on the grid; nothing without a focused row or during a load.
    void ciftTiklandi();

    // Columns share the grid's width by weight on screens wider than 1152 pixels, else each
    // takes its content's width. The campaign grid does it only while it is enabled.
    void SutunGenislikleriniAyarla();
    // The screen width the rule compares; the screen the page is on unless replaced.
    void setEkranGenisligi(std::function<int()> genislik) { m_ekranGenisligi = std::move(genislik); }

    // AnaPencereParcasi
    void kullaniciTipineUyarla(int musteriTipi) override;
    void sekmeGosterildi() override { yukle(); }

signals:
    // A load has ended and its interface part has run.
    void yuklendi(bool hata);

private:
    QString sayfaAdi() const;

    AnaBaglam& m_ana;
    Tur m_tur;
    Izgara* m_izgara = nullptr;
    std::function<int()> m_ekranGenisligi;
    bool m_yukleniyor = false;
};

} // namespace zelvar
