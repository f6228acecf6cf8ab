#pragma once

// The main window: header with the signed-in user, search bar, the tab row, the status legend
// and the bottom band. It owns the session record and the main connection for the whole run
// and hands both to every child window. Its tabs, menu entries, search-bar widgets, banners and
// start-up items come from the registry the subsystems fill (widgets/sayfakaydi.h); it knows
// none of their classes.

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "widgets/anabaglam.h"
#include "widgets/sayfakaydi.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace zelvar
{

class Izgara;
class KayitliParcalar;

// The registry of the whole program: every subsystem's registration, then the shell's own.
SayfaKaydi programKaydi();

class TForm1 : public QMainWindow, public AnaBaglam
{
    Q_OBJECT

public:
    // Builds the window from `kayit` (the whole program's unless a test gives a smaller one).
    explicit TForm1(QWidget* parent = nullptr);
    TForm1(SayfaKaydi kayit, QWidget* parent);
    ~TForm1() override;

    // Start-up before the window is shown: identity, connection, sign-in, the window's contents,
    // user-kind adaptation, then the start list in the background. Returns false when the
    // process is ending.
    bool FormCreate();

    // Sign-in, then the window's contents. Returns only on success; every other outcome ends the
    // process (false here).
    bool GirisYap();

    // Adapts the tab row, the menu and every registered part to sbilgi.MusteriTipi; run once
    // after sign-in.
    void KullaniciTipineUyarla();
    // Header labels from sbilgi; safe from a worker (hands over to the interface thread).
    void AnaBilgiAl();

    // AnaBaglam
    TSonucBilgisi& bilgi() override { return sbilgi; }
    Baglanti& baglanti() override { return bagc; }
    QWidget* anaPencere() override { return this; }
    QWidget* sayfa(const QString& ad) override;
    void sekmeBasligiYaz(const QString& sayfaAdi, const QString& baslik) override;
    void sekmeyiAc(const QString& sayfaAdi) override;
    MesgulGostergesi* gosterge(const QString& ad) override;
    void cariDegisti() override;
    Hizmetler& hizmetler() override { return m_hizmetler; }

    QTabWidget* sayfalar() const { return sPageControl1; }
    // The first grid of a tab page, by the page's name.
    Izgara* izgara(const QString& sekmeAdi);
    // The main search box, wherever the search bar holds it.
    QLineEdit* aramaKutusu() const;

    // The firm's home page address for the web-site menu item.
    QString anaSayfaAdresi() const;

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    void FormCloseQuery(bool& CanClose);
    void baslangicSonrasi();
    void httpwwwdravikcom1Click();
    void G1Click();
    // Header, search bar, tabs, legend and bottom band, built once sign-in has succeeded, so the
    // sign-in window does not wait for what it never shows.
    void govdeKur();
    void baslikKur(QVBoxLayout* dikey);
    void aramaCubuguKur(QVBoxLayout* dikey);
    void sekmeleriBicimle();
    void aciklamaKur(QVBoxLayout* dikey);
    // The next (1) or previous (-1) shown tab, the focus on its first field.
    void sekmeDegistir(int yon);

    Hizmetler m_hizmetler;
    TSonucBilgisi sbilgi;
    Baglanti bagc;

    SayfaKaydi m_kayit; // until govdeKur hands it to m_parcalar
    KayitliParcalar* m_parcalar = nullptr;

    QLabel* kullanicilbl = nullptr;
    QLabel* cariadilbl = nullptr;
    QLabel* saticilbl = nullptr;
    QToolButton* Button3 = nullptr;
    QMenu* Genelmenu = nullptr;
    QAction* httpwwwdravikcom1 = nullptr;
    QTabWidget* sPageControl1 = nullptr;
};

} // namespace zelvar
