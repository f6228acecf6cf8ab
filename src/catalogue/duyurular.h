#pragma once

// The announcements tab: the distributor's announcements as large pictures, one row of 405
// pixels each, scrolled smoothly by pixel. Loaded afresh in the background every time the tab
// is shown; a double click follows the announcement's search word.

#include "widgets/sayfakaydi.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QList>
#include <QTableView>
#include <QWidget>

namespace zelvar
{

class AnaBaglam;
class Baglanti;
class TAcilisEkranlariki;

// One row of the announcement grid.
struct DuyuruSatiri {
    QImage resim; // null when the announcement has no picture or its bytes are no picture
    QString baslik;
    QString arama;
};

// Rows of the view itself. Column 0 is the picture, 1 the title, 2 the search word (the last
// two are never shown).
class DuyuruModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void satirlariDegistir(QList<DuyuruSatiri> satirlar);
    const QList<DuyuruSatiri>& satirlar() const { return m_satirlar; }

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& indeks, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;

private:
    QList<DuyuruSatiri> m_satirlar;
};

class DuyuruListesi : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    static constexpr int kSatirYuksekligi = 405;
    static constexpr int kResimGenisligi = 605;

    DuyuruListesi(AnaBaglam& ana, QWidget* ust);

    QTableView* gorunum() const { return cxGridduyuruBandedDuyuru; }
    const QList<DuyuruSatiri>& satirlar() const { return m_model->satirlar(); }

    // The tab-shown load; not started again while one runs.
    void yukle();
    bool yukleniyor() const { return m_yukleniyor; }

    // Rows from the server's answer, in its order, pictures decoded by HexCoz. A null answer
    // gives no rows. Raises HexHatasi for picture text that is not hexadecimal.
    static QList<DuyuruSatiri> satirlariKur(const TAcilisEkranlariki* ekranlar);

    // The focused row's search word through AramaYonlendir; nothing without a focused row or
    // for a word of only blanks. The word is passed as stored, spaces kept.
    void cxGridduyuruBandedDuyuruDblClick();

    void sekmeGosterildi() override { yukle(); }

signals:
    // A load has ended and its interface part has run. `hata`: the connection could not be
    // opened or the answer could not be read; the list then kept its rows.
    void yuklendi(bool hata);

private:
    AnaBaglam& m_ana;
    QTableView* cxGridduyuruBandedDuyuru = nullptr;
    DuyuruModeli* m_model = nullptr;
    bool m_yukleniyor = false;
};

} // namespace zelvar
