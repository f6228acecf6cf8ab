#pragma once

// The parts of a main window built from a registry (sayfakaydi.h): the tab pages in their tab
// row, the widgets of the places, the busy indicators the pages declared and the menu entries,
// and the session's events passed on to every part. The main window lays these out; a test's
// stand-in for the main window uses the same class, so both build the same parts the same way.

#include "widgets/sayfakaydi.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QBoxLayout;
class QMenu;
class QTabWidget;

namespace zelvar
{

class MesgulGostergesi;

class KayitliParcalar : public QObject
{
    Q_OBJECT

public:
    // Builds every page of `kayit` (as children of `sekmeler`) and adds them to the tab row in
    // their order. `ana` is handed to the pages; it must outlive them.
    KayitliParcalar(SayfaKaydi kayit, AnaBaglam& ana, QTabWidget* sekmeler);
    ~KayitliParcalar() override;

    const SayfaKaydi& kayit() const { return m_kayit; }

    // Builds the widgets registered for `yuva` and adds them to `yerlesim` in their order.
    void yuvayaKoy(Yuva yuva, QWidget* ust, QBoxLayout* yerlesim);
    // One hidden busy indicator per name the pages declared, added to `yerlesim`.
    void gostergeleriKoy(QWidget* ust, QBoxLayout* yerlesim);
    // The general menu: the entries in their order with separators between them. Entries with a
    // visibility rule stay hidden until kullaniciTipineUyarla.
    void menuyuKur(QMenu* menu);
    // Runs the registered set-up steps once (after the window is complete).
    void kurulumlariCalistir();

    QWidget* sayfa(const QString& ad) const;
    MesgulGostergesi* gosterge(const QString& ad) const;
    void sekmeBasligiYaz(const QString& sayfaAdi, const QString& baslik);
    void sekmeyiAc(const QString& sayfaAdi);

    // The tab row, the menu and every part follow the user kind (once, after sign-in).
    void kullaniciTipineUyarla(int musteriTipi);
    // Every part after the dealer account changed.
    void cariDegisti();

private:
    void sekmeDegisti(int indeks);
    QList<AnaPencereParcasi*> parcalar() const;

    SayfaKaydi m_kayit;
    AnaBaglam& m_ana;
    QTabWidget* m_sekmeler;
    QPointer<QMenu> m_menu;
    QList<QPointer<QWidget>> m_widgetlar; // pages and placed widgets, in registry order
    QList<QPointer<QWidget>> m_sayfalar;  // every page, also those left out of the tab row
    QList<SayfaTanimi> m_tanimlar;        // parallel to m_sayfalar
    QList<QPointer<MesgulGostergesi>> m_gostergeler;
    QPointer<QWidget> m_gosterilen;
};

} // namespace zelvar
