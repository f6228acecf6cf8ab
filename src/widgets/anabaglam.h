#pragma once

// What every page and dialog of the subsystems needs from the main window: the session
// record, the main connection, the owner of dialogs, the tabs by name, and the services the
// subsystems offer each other (hizmetler.h). The main window implements it; a subsystem gets it
// at construction and never includes the shell.

#include "widgets/hizmetler.h"

#include <QString>

class QWidget;

namespace zelvar
{

class Baglanti;
class MesgulGostergesi;
class TSonucBilgisi;

class AnaBaglam
{
public:
    virtual ~AnaBaglam() = default;

    virtual TSonucBilgisi& bilgi() = 0; // the session record `sbilgi`
    virtual Baglanti& baglanti() = 0;   // the main connection `bagc` (interface thread only)
    virtual QWidget* anaPencere() = 0;  // owner of dialogs

    // Tab pages by name ("sstoklistesi", "ssepet", ...); a tab removed for the user kind still
    // has its page.
    virtual QWidget* sayfa(const QString& ad) = 0;
    // Sets a tab's caption, e.g. "25=Stok Listesi".
    virtual void sekmeBasligiYaz(const QString& sayfaAdi, const QString& baslik) = 0;
    // Makes the tab the active one (which loads it when it loads on show).
    virtual void sekmeyiAc(const QString& sayfaAdi) = 0;
    // The busy indicators of the search bar a page declared ("gifstokara", ...); null if none.
    virtual MesgulGostergesi* gosterge(const QString& ad) = 0;

    // After the dealer account acted for changed: the header, then every part of the window.
    virtual void cariDegisti() = 0;

    virtual Hizmetler& hizmetler() = 0;
    template <class T> T* hizmet() { return hizmetler().template bul<T>(); }
};

} // namespace zelvar
