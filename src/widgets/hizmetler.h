#pragma once

// What the subsystems offer each other through the main window, declared here, below all of
// them, so that none includes another's windows: the basket tab offers the basket, the stock
// list offers the main search box, the account pages offer their windows. The main window
// holds the registry and knows none of the implementations.

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class QWidget;

namespace zelvar
{

class Baglanti;
class SonucTablosu;
class TSonucBilgisi;

// The server-side basket as the basket tab keeps it.
class SepetHizmeti
{
public:
    virtual ~SepetHizmeti() = default;
    // Reloads the basket as a whole. When it has never been loaded it is loaded at once, so
    // that sepetTablosu() can be read on return; later reloads run in the background.
    virtual void sepetiYenile() = 0;
    virtual const SonucTablosu& sepetTablosu() const = 0;
    // Calls `islem` with the basket as the server has it now: at once when no reload is running
    // or asked for, otherwise when the last of them has come in; a basket never loaded is
    // loaded first. Never waits on the interface thread, and never hands over a basket that a
    // change has made stale, so a decision like "is this item in the basket already" is taken
    // on the fresh one. Calls queue up in order; they are dropped when the reload fails (its
    // message has been shown).
    virtual void tazeSepetle(std::function<void(const SonucTablosu& sepet)> islem) = 0;
    // Opens the item dialog for the basket line `sirano` and sends the change.
    virtual void sepetSatiriDuzenle(int sirano) = 0;
};

// The main search box and its search.
class AramaHizmeti
{
public:
    virtual ~AramaHizmeti() = default;
    // Writes `metin` into the box as it is and searches as the "Ara" button does (nothing
    // while a search runs).
    virtual void ara(const QString& metin) = 0;
    // Selects the box's whole text and gives it the focus.
    virtual void aramaKutusunuOdakla() = 0;
};

// The search-word rule of the announcements, offered by the catalogue to the opening screens:
// "#KAMPANYA#" opens the campaign list, "#YENİ#" the new-item list, any other word is searched
// for as it stands.
class AramaYonlendirmeHizmeti
{
public:
    virtual ~AramaYonlendirmeHizmeti() = default;
    virtual void aramaYonlendir(const QString& kelime) = 0;
};

// An item's order history and the outstanding balances, offered by the account pages. Each
// call opens a modal window over the main window and returns when it is closed.
class HesapHizmeti
{
public:
    virtual ~HesapHizmeti() = default;
    // "Sipariş Hareketleri" of one item ("Siparişleri Göster" of the stock list); 0 lists every
    // item ("Tüm Siparişler" of the previous orders).
    virtual void siparisHareketleriniGoster(int stokno) = 0;
    // "Bakiye Siparişler" for the account acted for ("Sipariş Bakiyeleriniz" of the previous
    // orders), as a modal window with the columns and price changes the user kind allows.
    virtual void bakiyeleriGoster() = 0;
    // "Bakiye Siparişler" for a dealer the staff console chose: `bag` is the console's
    // connection, `bilgi` the console's copy of the session record carrying that dealer's
    // CARINO (the main window's record is not changed). Price changes when `bilgi` is of kind 2;
    // the stock columns for every kind.
    virtual void cariBakiyeleriniGoster(Baglanti& /*bag*/, const TSonucBilgisi& /*bilgi*/) {}
};

// The staff console "Cari Seçimi", offered by the sales subsystem to the sign-in window and
// to "Başka Cari Seç".
class CariSecimHizmeti
{
public:
    enum class Sonuc {
        Secildi,   // a dealer was chosen: `bilgi` now carries its CARINO, carikod and CariAdi
        Kapatildi, // the window was closed without a choice; `bilgi` is unchanged
        SurecBitti // "Vazgeç" has ended the program (a test's exit hook returned)
    };
    virtual ~CariSecimHizmeti() = default;
    // Fills the console's counters over `bag`, then runs it modally over `sahip`. Interface
    // thread; the console's calls open and close `bag` themselves.
    virtual Sonuc cariSec(QWidget* sahip, Baglanti& bag, TSonucBilgisi& bilgi) = 0;
};

// Services by their interface type. Registered once while the main window is built; looked up
// when used, so the order of registration does not matter.
class Hizmetler
{
public:
    template <class T> void kaydet(T* hizmet) { m_hizmetler[std::type_index(typeid(T))] = hizmet; }
    // A service that lives as long as the registry.
    template <class T, class U> void sahiplen(std::unique_ptr<U> hizmet)
    {
        kaydet<T>(hizmet.get());
        m_sahipli.push_back(std::shared_ptr<void>(std::move(hizmet)));
    }
    template <class T> void kaldir(T* hizmet)
    {
        auto it = m_hizmetler.find(std::type_index(typeid(T)));
        if (it != m_hizmetler.end() && it->second == hizmet)
            m_hizmetler.erase(it);
    }
    // Null when nobody offers it (a test that builds only some pages).
    template <class T> T* bul() const
    {
        auto it = m_hizmetler.find(std::type_index(typeid(T)));
        return it == m_hizmetler.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> m_hizmetler;
    std::vector<std::shared_ptr<void>> m_sahipli;
};

} // namespace zelvar
