#pragma once

// The stock list tab: the main search box and the grid of found items. The page makes the
// search box and its two buttons, which the main window puts into its search bar; it filters
// what is typed into the box (Turkish letters to their plain forms, upper case), starts the
// search on Enter or "Ara", runs `StokAraGetir` in the background and shows the answer, and
// opens the item dialog or the basket-line dialog on a double click.

#include "remote/sonuctablosu.h"
#include "widgets/hizmetler.h"
#include "widgets/sayfakaydi.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QTimer;
class QToolButton;

namespace zelvar
{

class AnaBaglam;
class Baglanti;
class Izgara;
class TSonucBilgisi;

class StokListesi : public QWidget, public AnaPencereParcasi, public AramaHizmeti
{
    Q_OBJECT

public:
    // Offers itself as the main search box (AramaHizmeti) while it lives.
    StokListesi(AnaBaglam& ana, QWidget* ust);
    ~StokListesi() override;
    Izgara* izgara() const { return cxGrid1DBTableView1; }

    // The search box with its icon and buttons, for the main window's search bar.
    QWidget* aramaCubugu() const { return m_aramaCubugu; }
    QLineEdit* araedit() const;

    // AramaHizmeti
    void ara(const QString& metin) override;
    void aramaKutusunuOdakla() override;
    // AnaPencereParcasi: the staff columns for kinds 1 and 2, no campaign columns for kind 4.
    void kullaniciTipineUyarla(int musteriTipi) override;
    void cariDegisti() override { CariDegisti(); }

    // The in-memory table `stok` of the last search.
    const SonucTablosu& stok() const;
    bool aramaSuruyor() const { return m_aramaSuruyor; }

    // The box's key filter, for every typed character before it is inserted: Turkish letters
    // become their plain forms and letters upper case; Enter (`\r`) starts the search and is
    // swallowed (Key becomes 0).
    void araeditKeyPress(QChar& Key);
    // The character filter alone.
    static QChar harfSuz(QChar c);

    void SpeedButton2Click(); // "Ara": Enter in the box, while the box is enabled
    void SpeedButton1Click(); // "Temizle"

    // Opens the add dialog, or the basket-line dialog when the item is already in the basket.
    void cxGrid1DBTableView1DblClick();
    void S2Click() { cxGrid1DBTableView1DblClick(); }
    void S3Click();

    // The grid's column layout: narrow (price-information cell, rows 100 high) up to a main
    // window width of 1152, wide above it. Does nothing while a search runs.
    void StokSutunlariAyarla();
    bool genisDuzen() const { return m_genis; }

    // Empties the list after the dealer account changed: caption "0=Stok Listesi", this tab
    // active, the search box focused with its text selected.
    void CariDegisti();

    // The lines of the price-information cell of a row (without line breaks).
    static QStringList fiyatBilgisiSatirlari(const SonucTablosu& stok, int satir);

    // Background part of a search: a private connection and session copy, `StokAraGetir`,
    // the result checked for IND1 and given the money format. True means failed.
    static bool StokListesiAl(Baglanti& klon, const TSonucBilgisi& bilgi, const QString& metin, SonucTablosu& stok);

    // The width the layout compares with 1152; the main window's width unless replaced.
    void setPencereGenisligi(std::function<int()> genislik);

    QMenu* popstok = nullptr;
    QAction* S2 = nullptr;
    QAction* B1 = nullptr; // "Sipariş Bakiyeleriniz": no action is attached to it
    QAction* S3 = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Ara"
    QToolButton* SpeedButton1 = nullptr; // "Temizle"

signals:
    // A search has ended and its interface part has run.
    void aramaBitti(bool hata);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void aramayiBaslat();
    void basligiYaz(const QString& baslik);
    void sekmeyiAc();
    int pencereGenisligi() const;

    AnaBaglam& m_ana;
    void aramaCubuguKur();

    // The bar is placed into the main window, which may destroy it before this page.
    QPointer<QWidget> m_aramaCubugu;
    QPointer<QLineEdit> m_araedit;
    Izgara* cxGrid1DBTableView1 = nullptr;
    QTimer* m_yerlesimZamani = nullptr;
    std::function<int()> m_pencereGenisligi;
    bool m_yerlesimBekliyor = false;
    bool m_aramaSuruyor = false;
    bool m_genis = true;
};

} // namespace zelvar
