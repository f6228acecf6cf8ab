#pragma once

// The one grid every list of the program uses. A window declares its columns as data
// (SutunTanimi) and loads result tables into it; the grid shows the declared columns in the
// declared order, bound to the table's fields by name, whatever the server sends.
//
// Read-only, whole-row selection, sortable by header click, a filter button in every header,
// a header menu for choosing the offered columns and for best fit, incremental search by
// typing, a footer with sums and counts. Rows are addressed by their table row (the row of
// tablo()), never by the displayed position, so sorting and filtering cannot mix them up.

#include "widgets/sonucmodeli.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QPainter;
class QTableView;
class QTimer;

namespace zelvar
{

enum class GosterimTuru {
    Metin, // text, wrapped, vertically centred
    Sayi,  // number, right-aligned
    Onay,  // check box: ticked for a value other than 0
    Ikon,  // an icon chosen by the cell's value (setIkonlar); no icon for unknown values
    Ozel,  // drawn by the window (setHucreCizici)
};

struct SutunTanimi {
    QString alan;    // the table field, matched ignoring case; a field the table lacks shows empty cells
    QString baslik;  // header caption; empty: the field name
    int agirlik = 0; // width weight for agirligaGoreBoyutla
    bool gorunur = true;
    bool sunulan = true; // listed in the header's column menu
    GosterimTuru tur = GosterimTuru::Metin;
    bool toplam = false; // footer shows the sum of the displayed rows
    // Extras with neutral defaults.
    Qt::Alignment hizalama = {}; // horizontal alignment of the cells; none: by kind
    bool sayac = false;          // footer shows the number of displayed rows
    bool aramada = true;         // typing searches this column when it has the focus
};

class IzgaraOrtak;
struct HazirSira;

class Izgara : public QWidget
{
    Q_OBJECT
public:
    using HucreCizici = std::function<void(QPainter*, const QStyleOptionViewItem&, int tabloSatiri)>;

    explicit Izgara(QWidget* parent = nullptr);
    ~Izgara() override;

    // Replaces the declared columns; filters and the sort order are cleared, visibility
    // follows the declaration.
    void setSutunlar(const QList<SutunTanimi>& sutunlar);
    // The declarations with their current visibility.
    QList<SutunTanimi> sutunlar() const;

    SonucModeli* model();
    // Swaps in a new table. Column widths, visibility, the sort order and the filters stay;
    // the first displayed row gets the focus.
    void yukle(SonucTablosu t);
    // The same with the rows' order made beforehand by siraHazirlayici().
    void yukle(SonucTablosu t, std::shared_ptr<const HazirSira> sira);
    // Prepares a new table's order for the grid's current sort, on the worker that loads the
    // table: sorting by a text column costs its collation, which then stays off the interface
    // thread. Empty when the grid is not sorted by a column; the function keeps no reference
    // to the grid.
    using SiraHazirlayici = std::function<std::shared_ptr<const HazirSira>(const SonucTablosu&)>;
    SiraHazirlayici siraHazirlayici() const;
    const SonucTablosu& tablo() const;

    // Visibility and offering in the column menu, for the user-kind adaptations. Unknown
    // fields are ignored. A column these rules hide or take from the menu stays so whatever
    // a stored layout says.
    void sutunAyarla(QStringView alan, bool gorunur, bool sunulan);
    void setSutunGorunur(QStringView alan, bool gorunur);
    bool sutunGorunur(QStringView alan) const;
    bool sutunSunulan(QStringView alan) const;
    void setSutunGenisligi(QStringView alan, int px);
    int sutunGenisligi(QStringView alan) const;

    QTableView* gorunum();

    // Table row of the focused row as the user sees it (through sort and filter); -1 when
    // no row is focused.
    int odakSatiri() const;
    // Field of the focused column; empty when none.
    QString odakAlani() const;
    // Focuses the displayed row showing the given table row; nothing when it is filtered out.
    void odakla(int tabloSatiri);
    // Displayed rows in display order, for exports and walks over what the user sees.
    int gorunenSatirSayisi() const;
    int tabloSatiri(int gorunenSatir) const;

    // Never less than one whole line of the grid's font.
    void setSatirYuksekligi(int px);
    // Rows as tall as that many lines of the grid's font, following the font when it changes.
    void setMetinSatirlari(int satirlar);
    int satirYuksekligi() const;
    void setSecimRenkleri(const QColor& arka, const QColor& yazi);
    // Colours of the even (0, 2, ...) and odd displayed rows; light grey and white unless set.
    void setSatirRenkleri(const QColor& cift, const QColor& tek);
    void setIkonlar(QStringView alan, const QMap<qint64, QIcon>& ikonlar);
    // What each icon of the column means ("Tedarik Sürecinde"): what exports write and a
    // screen reader says instead of the code. Empty when none is given for the value.
    void setIkonAdlari(QStringView alan, const QMap<qint64, QString>& adlar);
    QString ikonAdi(QStringView alan, qint64 deger) const;
    // The function draws the cell's content; its background (row colour or selection) is
    // already filled. option.backgroundBrush holds that colour, option.palette's Text colour
    // the text colour to use, option.state has State_Selected on the selected row.
    void setHucreCizici(QStringView alan, HucreCizici cizici);

    // Fits the visible columns to their captions and to the contents of a bounded sample of
    // rows around the top of the view.
    void enIyiSigdir();
    // Each visible column gets weight x ((viewport width - kenarPayi) / sum of visible
    // weights, whole number); no visible weight leaves the widths as they are.
    void agirligaGoreBoyutla(int kenarPayi = 30);
    // Widens every visible column of figures (shown as numbers, or numbers, dates and times
    // shown as text) that is narrower than its caption, its cells (a bounded sample of rows),
    // its group footers or its footer, so that no figure is cut. When the columns then run past
    // the view, the other weighted columns give the excess back in proportion to their width
    // above a floor (their caption, and 40 pixels a weight), never below it.
    void sayilariSigdir();
    // The narrowest a visible column may be: its caption on at most two lines, its footer and
    // group footers (sums, counts), and for a column of figures its widest formatted value
    // (over every row).
    // The grid holds every column at least this wide after loads and any change of widths, so
    // the windows' own sizing can only give more; when the columns run past the view, the grid
    // scrolls sideways.
    int sutunTabani(QStringView alan) const;

    // Layout remembered for the signed-in user (DuzenDeposu): the columns' order, the widths
    // the user gave by hand, the columns the user showed or hid in the column menu, and the
    // sort. The grid takes a name from its place among its window's widgets when it is first
    // shown, unless given one here; the stored layout is applied then, and again when a user
    // signs in. A width given by hand is left alone by agirligaGoreBoyutla.
    void setDuzenAdi(const QString& ad);
    QString duzenAdi() const { return m_duzenAdi; }
    // The table's accessible name is the grid's accessibleName() when the window set one
    // before the grid was first shown, else the caption of its tab or its window's title.

    // "Varsayılan Düzen": the declared order, visibility (after the user-kind rules), widths and
    // no sort; the stored layout is forgotten. The window refits through boyutDegisti.
    void varsayilanDuzen();

    // Detached while a background load runs: the grid is disabled, shows no rows and reads
    // nothing from the table; its empty view says "Yükleniyor…". Re-attaching shows the
    // current table; when no new table came meanwhile the focus and scroll position come back.
    void setAyrik(bool ayrik);
    bool ayrik() const;

    // What the view says when it shows no rows ("nothing found"); empty says nothing.
    void setBosMetin(const QString& metin);
    QString bosMetin() const { return m_bosMetin; }
    // What the empty view shows now: "Yükleniyor…" while detached, the empty-list text when
    // no row is displayed, else nothing. Drawn in the view and given to screen readers as the
    // table's description.
    QString yerTutucuMetni() const;

    // Footer: shown when a column asks for a sum or a count, or when set here.
    void setAltBilgiGorunur(bool gorunur);
    bool altBilgiGorunur() const;
    double toplam(QStringView alan) const;         // sum over the displayed rows
    QString altBilgiMetni(QStringView alan) const; // the footer's text under the column

    // Header filters: a column shows only rows whose displayed text equals the value.
    void setFiltre(QStringView alan, const QString& deger);
    void filtreKaldir(QStringView alan);
    void filtreleriTemizle();
    bool filtreVar(QStringView alan) const;
    // Distinct displayed values of the column among the rows the other filters let through,
    // in the column's order; an empty value stands for blank cells.
    QStringList filtreDegerleri(QStringView alan) const;

    // The header menu (column choice, best fit, filter removal) and a column's filter menu;
    // new menus owned by the grid, for the caller to show or delete.
    QMenu* sutunMenusu(int gorunumSutunu = -1);
    QMenu* filtreMenusu(int gorunumSutunu);

    // Row context menu, shown on right click after focusing the row under the mouse. Not owned.
    void setBaglamMenusu(QMenu* menu);

    // Grouping by one column: a group row for each distinct displayed value of the column
    // (ascending, or descending when the grid is sorted so by that column), under it the
    // group's rows while the group is open, then a footer row with the sums and counts the
    // columns declare over the group's rows, which stays when the group is closed. The arrow
    // of a group row, a double click on it, and Left / Right on it close and open it. Focus,
    // exports and the grid footer deal in data rows only; exports write every group open. An
    // empty field, or one not declared, ends the grouping.
    void setGrupAlani(QStringView alan);
    QString grupAlani() const;
    // The header menu offers grouping by a column and ending it.
    void setGruplamaSunulan(bool sunulan);
    bool gruplamaSunulan() const { return m_gruplamaSunulan; }
    int grupSayisi() const;
    QString grupDegeri(int grup) const; // the group's displayed value, in group order
    int grupSatirSayisi(int grup) const;
    bool grupAcik(int grup) const;
    void setGrupAcik(int grup, bool acik);
    // Every group closed (opened), and so the groups of later loads until one is changed.
    void gruplariDaralt();
    void gruplariGenislet();
    // The group footer's text under the column.
    QString grupAltBilgiMetni(int grup, QStringView alan) const;
    // The group of the focused row (a data, group or footer row); -1 when none or ungrouped.
    int odakGrubu() const;

    // Incremental search as typing drives it: extends the typed text and focuses the first
    // displayed row whose searched column starts with it (case-insensitive, Turkish rules).
    // Returns false and keeps the text when no row matches.
    bool artimliAra(const QString& ek);
    QString aramaMetni() const;
    void aramayiBitir();

signals:
    void satirCiftTiklandi(int tabloSatiri);
    void odakDegisti(int tabloSatiri);
    void sutunGorunurlukDegisti(const QString& alan, bool gorunur);
    void boyutDegisti();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int sutunIndeksi(QStringView alan) const;
    int aramaSutunu() const;
    void odakDegistiIc();
    void gorunurlukUygula(int sutun, bool gorunur, bool bildir);
    void ilkSatiraOdaklan();
    void altBilgiyiGuncelle();
    void baslikMenusunuGoster(const QPoint& konum);
    void filtreMenusunuGoster(int sutun, const QPoint& global);
    void baglamMenusunuGoster(const QPoint& konum);
    int sutunTabaniIc(int sutun) const;
    void duzenUygula();
    void duzenKaydetBekle();
    void duzenKaydet();
    QString kendiAdi() const;
    QString erisimAdi() const;
    // Floors measured again (after a load or a change of the displayed rows) and applied.
    void tabanlariUygula(bool olc);

    std::unique_ptr<IzgaraOrtak> m_ortak;
    QMenu* m_baglamMenusu = nullptr;
    QTimer* m_aramaZamani = nullptr;
    QString m_arama;
    int m_aramaSutunu = -1;
    bool m_aramaOdakliyor = false;
    int m_sonOdak = -1;
    bool m_ayrik = false;
    bool m_ayrikkenYuklendi = false;
    QString m_bosMetin;
    int m_ayrikOdak = -1;
    int m_ayrikKaydirma = 0;
    bool m_altBilgiZorla = false;
    QString m_grupAlani;
    bool m_gruplamaSunulan = false;
    QList<int> m_tabanlar;
    bool m_tabanUyguluyor = false;
    bool m_yukleniyor = false;
    QString m_duzenAdi;
    bool m_duzenUygulaniyor = false;
    bool m_duzenBekliyor = false;
    QTimer* m_duzenZamani = nullptr;
    QMap<QString, bool> m_secilenGorunurluk; // field -> the user's choice in the column menu
    QMap<QString, int> m_elleGenislikler;    // field -> width given by hand
    QTimer* m_tabanZamani = nullptr;
};

} // namespace zelvar
