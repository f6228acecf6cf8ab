#pragma once

// "Sipariş Hareketleri": the account's order lines, for every item (item number 0) or for one
// item, with each line's stock state as an image. A modal window over its own copy of the
// main connection.

#include <QDialog>

#include <memory>

class QPushButton;

namespace zelvar
{

class Baglanti;
class Izgara;
class MesgulGostergesi;
class TSonucBilgisi;

class Ttumsiparisler : public QDialog
{
    Q_OBJECT

public:
    explicit Ttumsiparisler(QWidget* ust = nullptr);
    ~Ttumsiparisler() override;

    // Set before Getir. `bilgi` is read only; `bagim` is this window's own connection.
    const TSonucBilgisi* bilgi = nullptr;
    int stokno = 0;
    std::unique_ptr<Baglanti> bagim;

    // "Eldeki" for staff (kinds 1 and 2); no "Durum" for kind 3, not even in the column chooser.
    void uyarla(int musteriTipi);
    // Loads the lines in the background; yuklendi follows.
    void Getir();
    bool yukleniyor() const { return m_yukleniyor; }
    // Left and top 50, the screen's width less 100, its height less 150.
    void Goster();

    void Button1Click(); // "Kapat"
    void Button2Click(); // "Excel Kaydet"

    Izgara* cxGridDBTableView1 = nullptr;
    MesgulGostergesi* gifhareket = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

signals:
    void yuklendi(bool hata);

private:
    bool m_yukleniyor = false;
};

// The whole use: the window for `stokno` (0: every item) over a new copy of `bagc`, adapted to
// `bilgi`'s user kind, loaded, placed and shown modally over `ust`, released when closed.
void TumSiparisleriGoster(QWidget* ust, const Baglanti& bagc, const TSonucBilgisi& bilgi, int stokno);

} // namespace zelvar
