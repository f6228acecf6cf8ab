#pragma once

// "Bakiye Siparişler": the outstanding balance lines of one dealer account, the footer data of
// the focused line's order, the totals, and the three changes (delete a balance, change a
// balance, change a line's price). Each change is one call on the interface thread followed by
// a reload of the list.
//
// Used embedded in the "Bakiyeler" tab (gom), or modal for the signed-in account or for a
// dealer chosen in the staff console (BakiyeleriGoster). The opener sets `bagim` and `bilgi`,
// adapts the window with uyarla, then calls BakiyeAlalim.

#include "remote/kayitlar.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace zelvar
{

class Baglanti;
class Izgara;
class MesgulGostergesi;

// Who opened the window; the column and menu rules differ.
enum class BakiyeAcan {
    Sekme,  // the "Bakiyeler" tab
    Menu,   // "Sipariş Bakiyeleriniz" of the previous orders
    Konsol, // the staff console, for the dealer chosen there
};

class Tbakiyesiparisler : public QDialog
{
    Q_OBJECT

public:
    explicit Tbakiyesiparisler(QWidget* ust = nullptr);
    ~Tbakiyesiparisler() override;

    // Set before BakiyeAlalim; neither is owned. Changes open and close `bagim` on the
    // interface thread; loads work on clones of it. `bilgi`'s CARINO selects the account and
    // a copy of it goes with every change.
    Baglanti* bagim = nullptr;
    const TSonucBilgisi* bilgi = nullptr;

    // Columns and menu for the opener and the main window's user kind.
    void uyarla(BakiyeAcan acan, int musteriTipi);
    // Embeds the window in `sayfa`: no frame, no "Kapat", filling the page.
    void gom(QWidget* sayfa);

    // Loads the balances in the background; the totals and the footer follow.
    void BakiyeAlalim();
    bool yukleniyor() const { return m_yukleniyor; }
    // Places and sizes the window for modal use: 50 pixels from the left, the screen's width
    // less 100, its height less 150.
    void Goster();

    void BakiyeToplamHesapla();
    void SiparisBilgileriYaz();
    // Fetches the footer data of order `idno` into `asagi` (in the background; a later request
    // wins) and shows it.
    void SiparisDipGetir(int idno);
    void SutunGenislikleriniAyarla();

    // The three changes; each reloads the list when the call went through.
    bool BakiyeSil(int stokno, int sirano, int siparisSirano, double miktar, double kalan, const QString& barkod);
    bool BakiyeGuncelle(int stokno, int sirano, int siparisSirano, double adet, double bakiye, const QString& barkod);
    bool FiyatGuncelle(int stokno, int sirano, int siparisSirano, double adet, double bakiye, const QString& barkod,
                       double fiyat, double ind);

    void B1Click(); // "Bakiyeyi Sil"
    void B2Click(); // "Bakiye Değiştir"
    void F1Click(); // "Fiyat Değiştir"
    void cxGridDBTableView1FocusedRecordChanged(int satir);
    void cxGrid2Resize();
    void Button1Click(); // "Kapat"
    void Button2Click(); // "Excel Kaydet"
    // Closes a modal window; embedded in a tab it stays (Escape must not empty the page).
    void reject() override;

    Izgara* izgara() const { return cxGrid2; }
    // Screen width the column rule uses; 0: the window's screen (tests set it).
    void setEkranGenisligi(int px) { m_ekranGenisligi = px; }

    // Footer data of the focused line's order.
    TSiparisDipAyrinti asagi;

    Izgara* cxGrid2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* B1 = nullptr;
    QAction* B2 = nullptr;
    QAction* F1 = nullptr;
    MesgulGostergesi* gifbakiye = nullptr;
    QWidget* serit = nullptr; // the legend strip with the busy indicator
    QLabel* _sipdurun = nullptr;
    QLabel* _teslimcinsi = nullptr;
    QLabel* _kargocinsi = nullptr;
    QLabel* _kargo = nullptr;
    QLabel* _veren = nullptr;
    QPlainTextEdit* _sizin = nullptr;
    QPlainTextEdit* _bizim = nullptr;
    QLabel* aratoplaml = nullptr;
    QLabel* indiriml = nullptr;
    QLabel* nettutarl = nullptr;
    QLabel* vergil = nullptr;
    QLabel* geneltoplaml = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

signals:
    // After every load, with whether it failed.
    void yuklendi(bool hata);
    // After a footer has been written from a fetched (or remembered) order.
    void dipYazildi(int idno);

private:
    void altPaneliKur();
    void dipIste(int idno);
    void dipGeldi(int idno, bool hata, const TSiparisDipAyrinti& dip);
    void eylemleriAyarla();

    bool m_yukleniyor = false;
    bool m_gomulu = false;
    int m_ekranGenisligi = 0;
    // Footers fetched since the last load, by order number: rows of one order share it.
    QHash<int, TSiparisDipAyrinti> m_dipler;
    int m_istenenDip = -1;
    bool m_dipSuruyor = false;
};

// The window as a modal window over `ust` for `bilgi`'s account on `bag`: adapted for `acan`
// and `musteriTipi`, loaded, placed, shown, released when closed. The staff console passes its
// own connection and a copy of its session record carrying the chosen dealer's CARINO.
void BakiyeleriGoster(QWidget* ust, Baglanti& bag, const TSonucBilgisi& bilgi, BakiyeAcan acan, int musteriTipi);

} // namespace zelvar
