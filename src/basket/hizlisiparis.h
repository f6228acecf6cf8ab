#pragma once

// "Hızlı Sipariş": a dealer's list of part codes and quantities, pasted from the clipboard or
// read from a .xlsx or .csv file, matched on the server and put into the basket in one call.
// The user confirms which column holds the codes and which the quantities (guessed from the
// captions), presses "Eşleştir", resolves the lines that matched several parts, unticks what
// should stay out and presses "Sepete Ekle". Matching runs in the background; adding is one
// call on the interface thread, after which the basket reloads through the basket service.

#include "hizlisiparisonizleme.h"
#include "listeokuma.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zelvar
{

class AnaBaglam;
class Izgara;
class MesgulGostergesi;

class THizliSiparis : public QDialog
{
    Q_OBJECT

public:
    THizliSiparis(AnaBaglam& ana, QWidget* ust);
    ~THizliSiparis() override;

    // The list from a text as the clipboard holds it, or from a file; the columns are guessed.
    // False (after a message) when nothing could be read.
    bool metniAl(const QString& metin);
    bool dosyayiAl(const QString& yol);

    void yapistirClick(); // "Panodan Yapıştır"
    void dosyaAcClick();  // "Dosya Aç..."
    // "Eşleştir": the lines with the chosen columns to the server, in the background.
    void eslestirClick();
    // "Sepete Ekle": the ticked lines into the basket, all or none.
    void ekleClick();

    bool eslesiyor() const { return m_eslesiyor; }
    const HizliSiparisOnizleme* onizleme() const { return m_onizleme.get(); }
    SutunSecimi sutunSecimi() const;
    // Lines added by the last "Sepete Ekle" (0 before).
    int eklenenSatir() const { return m_eklenen; }

    QPushButton* yapistirDugmesi = nullptr;
    QPushButton* dosyaDugmesi = nullptr;
    QLabel* kaynakEtiketi = nullptr;
    QTableWidget* kaynakTablosu = nullptr;
    QComboBox* kodSutunu = nullptr;
    QComboBox* miktarSutunu = nullptr;
    QCheckBox* baslikKutusu = nullptr;
    QPushButton* eslestirDugmesi = nullptr;
    MesgulGostergesi* gosterge = nullptr;
    Izgara* onizlemeIzgarasi = nullptr;
    QLabel* eslesmeEtiketi = nullptr;
    QComboBox* eslesmeSecimi = nullptr;
    QLabel* ozetEtiketi = nullptr;
    QPushButton* ekleDugmesi = nullptr;
    QPushButton* kapatDugmesi = nullptr;

signals:
    // A matching answer is in the preview (or failed).
    void eslesmeBitti();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void listeyiGoster();
    void sutunlarDegisti();
    void onizlemeyiKur();
    void onizlemeyiYenile();
    void odakDegisti();
    void eslesmeSecildi(int sira);
    void isaretDegistir(int satir);
    void durumuGuncelle();

    AnaBaglam& m_ana;
    ListeTablosu m_liste;
    std::unique_ptr<HizliSiparisOnizleme> m_onizleme;
    bool m_eslesiyor = false;
    bool m_dolduruluyor = false;
    int m_eklenen = 0;
};

// Opens the window over the main window (from the basket tab or the general menu). After
// lines were added the basket has been asked to reload; returns their number.
int HizliSiparisAc(AnaBaglam& ana);

} // namespace zelvar
