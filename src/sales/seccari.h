#pragma once

// The staff console "Cari Seçimi": a salesperson chooses the dealer account to act for. The
// counters on the seven state buttons, the customer search, the customers by order state, the
// focused customer's data in a side panel, that customer's outstanding balances and three PDF
// reports. Choosing writes the dealer into the session record given by the opener.
//
// Everything runs on the interface thread over the opener's connection, which each operation
// opens with one attempt and closes again.
//
//     Tseccari c(sahip);
//     c.bag = &bagc; c.bilgim = &sbilgi; c.hesap = balancesService;
//     c.SepetSayisiYaz(); c.TusSonuclari();
//     DiyalogCalistir(c);

#include "remote/sonuctablosu.h"

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace zelvar
{

class Baglanti;
class HesapHizmeti;
class Izgara;
class TServerMethods1Client;
class TSonucBilgisi;

class Tseccari : public QDialog
{
    Q_OBJECT

public:
    explicit Tseccari(QWidget* sahip = nullptr);
    ~Tseccari() override;

    // Set by the opener before the counters are read.
    Baglanti* bag = nullptr;
    TSonucBilgisi* bilgim = nullptr; // changed in place only by a choice
    HesapHizmeti* hesap = nullptr;   // opens the balances window; null: "Bakiyelerini Göster" does nothing

    // The counters, read once when the window is opened. False after a failure was reported.
    bool SepetSayisiYaz(); // "sepettus": customers with a basket; empty below 1
    bool TusSonuclari();   // the six order states

    // Every dotless "ı" becomes "i"; no other letter changes.
    static QString IHarfiniDuzelt(const QString& metin);

    // Handlers, one per user event.
    void FormShow();
    void sBitBtn2Click(); // every customer
    void sepettusClick() { DurumaGoreListele(1); }
    void alinditusClick() { DurumaGoreListele(2); }
    void onaylanditusClick() { DurumaGoreListele(3); }
    void goruldutusClick() { DurumaGoreListele(4); }
    void parcalihazirlandiClick() { DurumaGoreListele(5); }
    void hazirlanditusClick() { DurumaGoreListele(6); }
    void sevktusClick() { DurumaGoreListele(7); }
    void cxGrid1DBTableView1FocusedRecordChanged(int satir);
    void Button1Click() { SecimiOnayla(); } // "Seç"
    void cxGrid1DBTableView1DblClick() { SecimiOnayla(); }
    void Button2Click(); // "Vazgeç": ends the program
    void C1Click();      // "Cari Özeti Göster"
    void B1Click();      // "Bakiyelerini Göster"
    void CariAlSatTablosuSatcl1Click();
    void CariTopluAlacakVadeleri1Click();

    // The customer table of the last search or state list.
    const SonucTablosu& CARILER() const;
    // True once "Vazgeç" has asked for the process to end (a test's exit hook returns).
    bool surecBitirildi() const { return m_surecBitirildi; }

    // Where the reports are saved and opened: the documents folder + "/rapor" + (report
    // number + customer number) + ".pdf".
    static QString raporYolu(int raporno, int carino);

    QToolButton* sBitBtn2 = nullptr;
    QToolButton* sepettus = nullptr;
    QToolButton* alinditus = nullptr;
    QToolButton* onaylanditus = nullptr;
    QToolButton* goruldutus = nullptr;
    QToolButton* parcalihazirlandi = nullptr;
    QToolButton* hazirlanditus = nullptr;
    QToolButton* sevktus = nullptr;
    QLineEdit* NEdit1 = nullptr;
    Izgara* cxGrid1DBTableView1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* C1 = nullptr;
    QAction* B1 = nullptr;
    QAction* CariAlSatTablosuSatcl1 = nullptr;
    QAction* CariTopluAlacakVadeleri1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* carikod = nullptr;
    QLabel* cariadi = nullptr;
    QLabel* yetkili = nullptr;
    QLabel* ozelkod = nullptr;
    QLabel* anagrup = nullptr;
    QLabel* altgrup = nullptr;
    QLabel* adres1 = nullptr;
    QLabel* adres2 = nullptr;
    QLabel* ilce = nullptr;
    QLabel* vergi = nullptr;
    QLabel* telefon1 = nullptr;
    QLabel* telefon2 = nullptr;
    QLabel* fax1 = nullptr;
    QLabel* fax2 = nullptr;
    QLabel* gsm = nullptr;
    QLabel* email = nullptr;
    QLabel* indirim = nullptr;
    QLabel* vade = nullptr;
    QLabel* bakiye = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void CarileriAra();
    void DurumaGoreListele(int n);
    void SecimiOnayla();
    void RaporIndir(int raporno, int carino, const QDateTime& tarih1, const QDateTime& tarih2,
                    const QString& saticiadi);

    // One use of `bag`: a single open attempt, a proxy, the calls, close. A failure is
    // reported (the connection message, or the server's own text) and gives false.
    bool cagir(const std::function<void(TServerMethods1Client&)>& is);
    // The box's text of the last search that listed; none after a state list or a failure.
    std::optional<QString> m_sonAranan;
    // Loads a customer list into the grid (steps 2 to 5 of a search).
    bool listele(const std::function<SonucTablosu(TServerMethods1Client&)>& getir);
    // The focused row's CARINO; -1 when no row is focused.
    int odakCarino() const;
    QString odakMetni(QStringView alan) const;
    // Asks for one or two dates; false when the dialog was not closed with "Seç".
    bool tarihSor(bool ikiTarih, QDateTime& tarih1, QDateTime& tarih2);
    void menuyuHazirla();
    void aramaKutusunuOdakla();

    bool m_gosterildi = false;
    bool m_surecBitirildi = false;
};

// Copies `akis` in pieces of 1024 bytes, stopping after the first piece shorter than that,
// and writes the copy to `yol` only when `boy` is not 0 and exactly `boy` bytes came. The
// file is written beside its place and renamed into it when complete. Returns whether the
// file was written.
bool RaporKaydet(const QByteArray& akis, qint64 boy, const QString& yol);

} // namespace zelvar
