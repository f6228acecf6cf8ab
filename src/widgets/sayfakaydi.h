#pragma once

// The registry the main window is built from. Each subsystem registers what it brings to the
// window — tab pages, entries of the general menu, widgets for the search bar and the banner
// places, start-up items — in one function of its own (for example `katalogKaydet`); the
// shell calls those functions, then builds the window from the registry and knows no page
// class.
//
//     void hesapKaydet(SayfaKaydi& k)
//     {
//         k.sayfaEkle({.ad = "sonceki", .baslik = "Önceki Siparişler", .simge = Simge::Siparis,
//                      .sira = 30, .gosterge = "gifoncekiler",
//                      .olustur = [](AnaBaglam& a, QWidget* u) { return new OncekiSiparisler(a, u); }});
//     }

#include "widgets/ikonlar.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace zelvar
{

class AnaBaglam;

// A widget of the main window (a tab page, a search-bar button, a banner) may also be a part
// that follows the session: the main window calls these on every widget it built from the
// registry that implements them, in registry order.
class AnaPencereParcasi
{
public:
    virtual ~AnaPencereParcasi() = default;
    // Once, right after sign-in: columns, menu entries and controls for the user kind. The part
    // owns its own rules.
    virtual void kullaniciTipineUyarla(int /*musteriTipi*/) {}
    // The dealer account acted for changed (staff choosing another dealer).
    virtual void cariDegisti() {}
    // A tab page became the active tab, or stopped being it.
    virtual void sekmeGosterildi() {}
    virtual void sekmeGizlendi() {}
};

using ParcaUretici = std::function<QWidget*(AnaBaglam& ana, QWidget* ust)>;

struct SayfaTanimi {
    QString ad;     // object name of the page, "sonceki"
    QString baslik; // design caption, "Önceki Siparişler"
    Simge simge = Simge::Stok;
    int sira = 0;     // place in the tab row, ascending
    QString gosterge; // busy indicator of the search bar the page uses, "gifoncekiler"; may be empty
    ParcaUretici olustur;
    // False: the tab is left out of the tab row for this user kind (its page still exists).
    std::function<bool(int musteriTipi)> gorunur;
};

// An entry of the general menu; separators go between all entries.
struct MenuTanimi {
    QString ad;     // object name of the action, "M1"
    QString baslik; // caption
    int sira = 0;
    std::function<void(AnaBaglam& ana)> eylem;
    // Visibility after sign-in by user kind; always visible when not given.
    std::function<bool(int musteriTipi)> gorunur;
};

// Places of the main window that subsystems fill with widgets of their own.
enum class Yuva {
    AramaCubugu, // the search bar, left to right by `sira`, before the busy indicators
    BaslikAfisi, // right part of the header, before the menu button
    UstSerit,    // full-width strip under the search bar
    AltBant,     // the bottom band
};

struct YuvaTanimi {
    Yuva yuva = Yuva::AramaCubugu;
    int sira = 0;
    ParcaUretici olustur; // may return null: nothing is placed
};

// Start-up work after sign-in: the items run at the same time, each on a worker of its own,
// and each may hand control changes to the interface thread as its answer comes; when all have
// ended the closing steps run on the interface thread, in the list's order.
struct BaslangicTanimi {
    int sira = 0;
    std::function<void(AnaBaglam& ana)> arkaPlan; // on the start list's worker
    std::function<void(AnaBaglam& ana)> sonra;    // interface thread, after the whole list; may be empty
};

class SayfaKaydi
{
public:
    void sayfaEkle(SayfaTanimi t);
    void menuEkle(MenuTanimi t);
    void yuvaEkle(YuvaTanimi t);
    void baslangicEkle(BaslangicTanimi t);
    // Run once after every page and place is built (services that are not pages register here).
    void kurulumEkle(std::function<void(AnaBaglam& ana)> kurulum);
    // A service that needs no page nor place (the staff console, for one), registered when the
    // main window is made: before sign-in, so that sign-in may use it too.
    void hizmetEkle(std::function<void(AnaBaglam& ana)> kurulum);

    // Each list sorted by `sira` (stable: equal places keep their registration order).
    QList<SayfaTanimi> sayfalar() const;
    QList<MenuTanimi> menuler() const;
    QList<YuvaTanimi> yuvalar(Yuva yuva) const;
    QList<BaslangicTanimi> baslangiclar() const;
    const QList<std::function<void(AnaBaglam&)>>& kurulumlar() const { return m_kurulumlar; }
    const QList<std::function<void(AnaBaglam&)>>& hizmetKurulumlari() const { return m_hizmetKurulumlari; }

private:
    QList<SayfaTanimi> m_sayfalar;
    QList<MenuTanimi> m_menuler;
    QList<YuvaTanimi> m_yuvalar;
    QList<BaslangicTanimi> m_baslangiclar;
    QList<std::function<void(AnaBaglam&)>> m_kurulumlar;
    QList<std::function<void(AnaBaglam&)>> m_hizmetKurulumlari;
};

} // namespace zelvar
