/*
 * Izgara builds a grid widget from a chain of models. SonucModeli holds the table,
 * IzgaraVeriModeli presents it as columns, IzgaraSuzgeci filters and sorts it, and
 * IzgaraGruplayici adds group rows; the table view, its two headers, a delegate and a footer show
 * the result. m_ortak owns the IzgaraOrtak state that the view, headers, delegate, footer, column
 * model and group model share. A row therefore has three numbers: its table row, its filtered row
 * and its displayed row, and the mapping methods convert between them. Timers defer work: the
 * search text ends 1.5 s after the last match, the layout is written 400 ms after the last change,
 * and the column floors are measured again once the current burst of row changes has passed. While
 * detached (m_ayrik) the grid is disabled and skips focus, floors and scrolling, then catches up
 * when reattached.
 */
#include "izgara.h"

#include "izgara_altbilgi.h"
#include "izgara_basliklar.h"
#include "izgara_gorunum.h"
#include "izgara_grup.h"
#include "izgara_ortak.h"
#include "izgara_suzgec.h"
#include "izgara_temsilci.h"
#include "izgara_veri.h"
#include "platform/duzendeposu.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace zelvar
{

namespace
{

// Paints the corner above the row indicator in the header's colour.
class KoseBoyayici : public QObject
{
public:
    using QObject::QObject;
    // Swallows the corner button's paint events and fills it with kBaslikArka instead, so the
    // corner between the two headers takes the header colour; every other event is handled as
    // usual.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(nesne);
            QPainter p(w);
            p.fillRect(w->rect(), kBaslikArka);
            return true;
        }
        return QObject::eventFilter(nesne, olay);
    }
};

// How long the incremental search keeps its typed text after the last match before the next key
// starts a new search.
constexpr int kAramaSuresiMs = 1500;

} // namespace

// Builds the chain table → columns → filter → groups first, so the view can be given its last
// link. Each model is parented to the grid, but the destructor deletes them in a fixed order.
Izgara::Izgara(QWidget* parent) : QWidget(parent), m_ortak(std::make_unique<IzgaraOrtak>())
{
    IzgaraOrtak* o = m_ortak.get();
    o->model = new SonucModeli(this);
    o->veri = new IzgaraVeriModeli(o, this);
    o->suzgec = new IzgaraSuzgeci(this);
    o->suzgec->setSourceModel(o->veri);
    o->grup = new IzgaraGruplayici(o, this);
    o->grup->setSourceModel(o->suzgec);

    // The headers and the delegate are parented to the view, so they go with it when the
    // destructor deletes the view first.
    o->gorunum = new IzgaraGorunumu(this, o, this);
    o->baslik = new IzgaraBasligi(o, o->gorunum);
    o->gosterge = new IzgaraGostergesi(o, o->gorunum);
    o->temsilci = new IzgaraTemsilcisi(o, o->gorunum);
    o->gorunum->setHorizontalHeader(o->baslik);
    o->gorunum->setVerticalHeader(o->gosterge);
    o->gorunum->setItemDelegate(o->temsilci);
    o->gorunum->setModel(o->grup);
    // Applied once the row indicator exists, since satirYuksekligi reads the height back from its
    // default section size.
    o->satirYuksekliginiUygula();

    QTableView* g = o->gorunum;
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, nothing to edit: Tab leaves the grid instead of walking its cells.
    g->setTabKeyNavigation(false);
    g->setShowGrid(false);
    g->setWordWrap(true);
    g->setAlternatingRowColors(false);
    g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    g->setCornerButtonEnabled(false);
    g->setTabKeyNavigation(false);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        QPalette pal = g->palette();
        pal.setColor(QPalette::Base, kTekSatir);
        pal.setColor(QPalette::Text, Qt::black);
        g->setPalette(pal);
    }
    // No sort until the user asks for one (enabling sorting would sort by column 0).
    o->baslik->setSortIndicator(-1, Qt::AscendingOrder);
    g->setSortingEnabled(true);
    // The corner button is looked for as a direct QAbstractButton child of the view; when none is
    // found the corner keeps Qt's own look.
    if (auto* kose = g->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        kose->installEventFilter(new KoseBoyayici(this));
    // One group event filter watches both the view and its viewport, because key events reach the
    // view while mouse events reach the viewport.
    auto* grupOlaylari = new IzgaraGrupOlaylari(o, this);
    g->installEventFilter(grupOlaylari);
    g->viewport()->installEventFilter(grupOlaylari);

    o->altBilgi = new IzgaraAltBilgi(o, this);
    // Stays hidden until a column with a total or counter, or setAltBilgiGorunur, asks for it.
    o->altBilgi->hide();

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(g);
    duzen->addWidget(o->altBilgi);

    m_aramaZamani = new QTimer(this);
    m_aramaZamani->setSingleShot(true);
    m_aramaZamani->setInterval(kAramaSuresiMs);
    // Single-shot and restarted on each match, so the typed text survives only while keys keep
    // coming within kAramaSuresiMs.
    connect(m_aramaZamani, &QTimer::timeout, this, &Izgara::aramayiBitir);

    // Every change of the current index passes through odakDegistiIc, which emits odakDegisti only
    // when the table row differs from the last one reported.
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { odakDegistiIc(); });
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Double-clicks are reported as table rows; a click on a row that maps to no table row
        // gives a negative number and emits nothing.
        const int satir = m_ortak->tabloSatiri(i);
        if (satir >= 0)
            emit satirCiftTiklandi(satir);
    });
    connect(g, &QWidget::customContextMenuRequested, this, &Izgara::baglamMenusunuGoster);
    connect(o->baslik, &QWidget::customContextMenuRequested, this, &Izgara::baslikMenusunuGoster);
    connect(o->baslik, &IzgaraBasligi::filtreIstendi, this, &Izgara::filtreMenusunuGoster);

    // Footer: values go stale with any change of the displayed rows; cells move with the columns.
    auto kirlet = [this] {
        // Only marks the totals stale and repaints; they are worked out again when next needed, as
        // toplam() does through altBilgiHesapla.
        m_ortak->altBilgiKirli = true;
        m_ortak->altBilgi->update();
    };
    connect(o->suzgec, &QAbstractItemModel::modelReset, this, kirlet);
    connect(o->suzgec, &QAbstractItemModel::layoutChanged, this, kirlet);
    connect(o->suzgec, &QAbstractItemModel::rowsInserted, this, kirlet);
    connect(o->suzgec, &QAbstractItemModel::rowsRemoved, this, kirlet);
    connect(o->suzgec, &QAbstractItemModel::dataChanged, this, kirlet);
    // Moving, resizing or scrolling columns leaves the footer's values valid, so a repaint is
    // enough.
    auto yenile = [this] { m_ortak->altBilgi->update(); };
    connect(o->baslik, &QHeaderView::sectionResized, this, yenile);
    connect(o->baslik, &QHeaderView::sectionMoved, this, yenile);
    connect(o->baslik, &QHeaderView::geometriesChanged, this, yenile);
    connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, this, yenile);

    // The remembered layout follows the user's changes, written a moment after the last one.
    m_duzenZamani = new QTimer(this);
    m_duzenZamani->setSingleShot(true);
    // A 400 ms pause, so a drag that resizes a column many times writes the layout only once.
    m_duzenZamani->setInterval(400);
    connect(m_duzenZamani, &QTimer::timeout, this, &Izgara::duzenKaydet);
    connect(o->baslik, &QHeaderView::sectionMoved, this, &Izgara::duzenKaydetBekle);
    connect(o->baslik, &QHeaderView::sortIndicatorChanged, this, &Izgara::duzenKaydetBekle);
    connect(o->baslik, &QHeaderView::sectionResized, this, [this](int i, int, int yeni) {
        // A width counts as the user's own only while the header reports the mouse held down;
        // widths set by code (fitting, floors, weights) are not recorded. They are kept by field
        // name, so they still apply after the columns are rebuilt.
        if (m_ortak->baslik->fareBasili() && yeni > 0 && i >= 0 && i < m_ortak->sutunlar.size()) {
            m_elleGenislikler.insert(m_ortak->sutunlar[i].tanim.alan, yeni);
            duzenKaydetBekle();
        }
    });
    // When the layout store's user changes, the previous user's visibility choices and hand widths
    // are dropped before the new user's layout is applied; a grid with no layout name ignores the
    // change.
    connect(&DuzenDeposu::ortak(), &DuzenDeposu::kullaniciDegisti, this, [this] {
        if (m_duzenAdi.isEmpty())
            return;
        m_secilenGorunurluk.clear();
        m_elleGenislikler.clear();
        duzenUygula();
    });

    // Ranks made for a table stay only with that table.
    connect(o->model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // yukle sets m_yukleniyor while it resets the model, so the ready rank it has just
        // installed is kept; a reset from anywhere else drops the rank.
        if (!m_yukleniyor)
            m_ortak->suzgec->hazirSiraSil();
    });

    // No column narrower than its floor, whoever resizes it; the floors are measured again
    // when the displayed rows change (their values and footers change with them).
    m_tabanZamani = new QTimer(this);
    m_tabanZamani->setSingleShot(true);
    // Interval 0 runs the measurement once the current burst of model signals has passed, however
    // many arrive together.
    m_tabanZamani->setInterval(0);
    connect(m_tabanZamani, &QTimer::timeout, this, [this] {
        if (!m_ayrik)
            tabanlariUygula(true);
    });
    auto yenidenOlc = [this] {
        // Skipped while detached; setAyrik measures the floors itself when reattaching.
        if (!m_ayrik)
            m_tabanZamani->start();
    };
    connect(o->suzgec, &QAbstractItemModel::layoutChanged, this, yenidenOlc);
    connect(o->suzgec, &QAbstractItemModel::rowsInserted, this, yenidenOlc);
    connect(o->suzgec, &QAbstractItemModel::rowsRemoved, this, yenidenOlc);
    connect(o->suzgec, &QAbstractItemModel::dataChanged, this, yenidenOlc);
    connect(o->grup, &QAbstractItemModel::modelReset, this, yenidenOlc);
    connect(o->baslik, &QHeaderView::sectionResized, this, [this](int i, int, int yeni) {
        IzgaraOrtak* ort = m_ortak.get();
        // Enforces the floor on every resize: a visible section made narrower than its floor is
        // widened back to it. A floor of 0 means not yet measured, so it is measured on first
        // need. m_tabanUyguluyor keeps the resize made here from running this check again.
        if (!m_tabanUyguluyor && !m_ayrik && yeni > 0 && i >= 0 && i < m_tabanlar.size() &&
            !ort->baslik->isSectionHidden(i)) {
            if (m_tabanlar[i] <= 0)
                m_tabanlar[i] = sutunTabaniIc(i);
            if (yeni < m_tabanlar[i]) {
                m_tabanUyguluyor = true;
                ort->baslik->resizeSection(i, m_tabanlar[i]);
                m_tabanUyguluyor = false;
            }
        }
        // Runs after every resize, including those the checks above skip, so the header height is
        // adjusted after any change of column width.
        ort->baslik->yuksekligiAyarla();
    });
}

Izgara::~Izgara()
{
    // Writes the layout at once instead of waiting for the debounce timer, which is destroyed with
    // the grid.
    duzenKaydet();
    // The view, its headers and the models read the shared state while they go, so they go
    // first, the view before the models it shows.
    IzgaraOrtak* o = m_ortak.get();
    delete o->gorunum;
    // Each pointer is cleared right after its delete, so objects deleted later that still read the
    // shared state find null rather than a freed object.
    o->gorunum = nullptr;
    delete o->altBilgi;
    o->altBilgi = nullptr;
    delete o->grup;
    o->grup = nullptr;
    delete o->suzgec;
    o->suzgec = nullptr;
    delete o->veri;
    o->veri = nullptr;
    delete o->model;
    o->model = nullptr;
}

// ---------------------------------------------------------------------------------------
// Columns

void Izgara::setSutunlar(const QList<SutunTanimi>& sutunlar)
{
    // Ends any incremental search first, since its column index would point into the old columns.
    aramayiBitir();
    IzgaraOrtak* o = m_ortak.get();
    QList<IzgaraSutunu> yeni;
    yeni.reserve(sutunlar.size());
    for (const auto& t : sutunlar) {
        IzgaraSutunu s;
        s.tanim = t;
        // varsayilanGorunur keeps the visibility the definition asked for, apart from any later
        // change by the user.
        s.varsayilanGorunur = t.gorunur;
        // Icons and painters given for a field stay with it.
        for (const auto& eski : std::as_const(o->sutunlar))
            if (QString::compare(eski.tanim.alan, t.alan, Qt::CaseInsensitive) == 0) {
                s.ikonlar = eski.ikonlar;
                s.ikonAdlari = eski.ikonAdlari;
                s.cizici = eski.cizici;
                break;
            }
        yeni.append(std::move(s));
    }
    // Filters, the ready rank and the sort are keyed by column index, so they are dropped before
    // the columns change; sort(-1) returns the filter to source order.
    o->suzgec->filtreleriSessizceSil();
    o->suzgec->hazirSiraSil();
    o->baslik->setSortIndicator(-1, Qt::AscendingOrder);
    o->suzgec->sort(-1);
    o->veri->sutunlariDegistir(yeni);
    // The group column is looked up again by field name, so grouping survives when the field is
    // still present and ends (-1) when it is gone.
    o->grup->setGrupSutunu(m_grupAlani.isEmpty() ? -1 : sutunIndeksi(m_grupAlani));
    for (int i = 0; i < o->sutunlar.size(); ++i) {
        const SutunTanimi& t = o->sutunlar[i].tanim;
        // The starting width is 60 pixels per weight unit, or 80 for a column without weight;
        // weight 3 gives 180.
        o->baslik->resizeSection(i, t.agirlik > 0 ? 60 * t.agirlik : 80);
        o->gorunum->setColumnHidden(i, !t.gorunur);
    }
    // The footer shows when it is forced or when any column has a total or a counter; the same
    // rule is used in setAltBilgiGorunur.
    bool altBilgi = m_altBilgiZorla;
    for (const auto& s : std::as_const(o->sutunlar))
        altBilgi = altBilgi || s.tanim.toplam || s.tanim.sayac;
    o->altBilgi->setVisible(altBilgi);
    o->altBilgiKirli = true;
    if (!m_ayrik) {
        tabanlariUygula(true);
        ilkSatiraOdaklan();
    }
}

QList<SutunTanimi> Izgara::sutunlar() const
{
    QList<SutunTanimi> r;
    for (const auto& s : std::as_const(m_ortak->sutunlar))
        r.append(s.tanim);
    return r;
}

// A linear, case-insensitive lookup by field name that gives -1 when no column has it; the
// field-based methods use it, so they ignore an unknown field.
int Izgara::sutunIndeksi(QStringView alan) const
{
    const auto& s = m_ortak->sutunlar;
    for (int i = 0; i < s.size(); ++i)
        if (QStringView(s[i].tanim.alan).compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Izgara::gorunurlukUygula(int sutun, bool gorunur, bool bildir)
{
    IzgaraOrtak* o = m_ortak.get();
    if (sutun < 0 || sutun >= o->sutunlar.size())
        return;
    SutunTanimi& t = o->sutunlar[sutun].tanim;
    // Worked out before the change: the column counts as changed only when its hidden state equals
    // the requested visibility, and sutunGorunurlukDegisti is emitted only then.
    const bool degisti = o->gorunum->isColumnHidden(sutun) == gorunur;
    t.gorunur = gorunur;
    o->gorunum->setColumnHidden(sutun, !gorunur);
    // A column shown again after being squeezed below kEnAzSutunGenisligi gets its weight-based
    // starting width back.
    if (gorunur && o->baslik->sectionSize(sutun) < kEnAzSutunGenisligi)
        o->baslik->resizeSection(sutun, t.agirlik > 0 ? 60 * t.agirlik : 80);
    if (gorunur && !m_ayrik) {
        if (sutun < m_tabanlar.size())
            m_tabanlar[sutun] = 0;
        tabanlariUygula(false);
    }
    o->altBilgi->update();
    if (degisti && bildir)
        emit sutunGorunurlukDegisti(t.alan, gorunur);
}

void Izgara::sutunAyarla(QStringView alan, bool gorunur, bool sunulan)
{
    const int i = sutunIndeksi(alan);
    if (i < 0)
        return;
    IzgaraSutunu& s = m_ortak->sutunlar[i];
    s.tanim.sunulan = sunulan;
    s.kuralGorunur = gorunur;
    // kuralKilitli is set when the rule hides the column or keeps it out of the column menu; only
    // a column that is visible and offered stays unlocked.
    s.kuralKilitli = !gorunur || !sunulan;
    gorunurlukUygula(i, gorunur, true);
}

void Izgara::setSutunGorunur(QStringView alan, bool gorunur)
{
    gorunurlukUygula(sutunIndeksi(alan), gorunur, true);
}

bool Izgara::sutunGorunur(QStringView alan) const
{
    const int i = sutunIndeksi(alan);
    return i >= 0 && !m_ortak->gorunum->isColumnHidden(i);
}

bool Izgara::sutunSunulan(QStringView alan) const
{
    const int i = sutunIndeksi(alan);
    return i >= 0 && m_ortak->sutunlar[i].tanim.sunulan;
}

void Izgara::setSutunGenisligi(QStringView alan, int px)
{
    const int i = sutunIndeksi(alan);
    if (i >= 0)
        m_ortak->baslik->resizeSection(i, qMax(px, kEnAzSutunGenisligi));
}

int Izgara::sutunGenisligi(QStringView alan) const
{
    const int i = sutunIndeksi(alan);
    return i >= 0 ? m_ortak->baslik->sectionSize(i) : 0;
}

// ---------------------------------------------------------------------------------------
// Data

SonucModeli* Izgara::model()
{
    return m_ortak->model;
}

const SonucTablosu& Izgara::tablo() const
{
    return m_ortak->model->tablo();
}

void Izgara::yukle(SonucTablosu t)
{
    yukle(std::move(t), nullptr);
}

Izgara::SiraHazirlayici Izgara::siraHazirlayici() const
{
    const IzgaraOrtak* o = m_ortak.get();
    // Captures the sort column, its field and the locale by value, so the returned function can
    // prepare a rank for a table without touching the grid. When no sort is set it returns an
    // empty function.
    const int sutun = o->baslik->sortIndicatorSection();
    if (sutun < 0 || sutun >= o->sutunlar.size())
        return {};
    const QString alan = o->sutunlar[sutun].tanim.alan;
    const QLocale yerel;
    return [sutun, alan, yerel](const SonucTablosu& t) { return siraHazirla(t, sutun, alan, yerel); };
}

void Izgara::yukle(SonucTablosu t, std::shared_ptr<const HazirSira> sira)
{
    aramayiBitir();
    // A rank made for a table with another row count is discarded, so the filter never receives a
    // rank that does not fit the rows.
    if (sira && static_cast<qsizetype>(sira->siralar.size()) != t.satirSayisi())
        sira.reset();
    m_ortak->suzgec->setHazirSira(std::move(sira));
    // Marks the reset as a load, so the modelAboutToBeReset handler does not delete the rank
    // installed just above.
    m_yukleniyor = true;
    m_ortak->model->yukle(std::move(t));
    m_yukleniyor = false;
    m_ortak->altBilgiKirli = true;
    m_sonOdak = -2; // new rows: tell listeners even when the row number stays
    // While detached the load is only noted; setAyrik then scrolls to the top and focuses the
    // first row when reattaching.
    if (m_ayrik) {
        m_ayrikkenYuklendi = true;
        return;
    }
    m_ortak->gorunum->scrollToTop();
    ilkSatiraOdaklan();
    tabanlariUygula(true);
    m_ortak->altBilgi->update();
}

QTableView* Izgara::gorunum()
{
    return m_ortak->gorunum;
}

int Izgara::odakSatiri() const
{
    return m_ortak->tabloSatiri(m_ortak->gorunum->currentIndex());
}

QString Izgara::odakAlani() const
{
    const QModelIndex i = m_ortak->gorunum->currentIndex();
    if (!i.isValid() || i.column() >= m_ortak->sutunlar.size())
        return {};
    return m_ortak->sutunlar[i.column()].tanim.alan;
}

namespace
{
// Gives the first column in visual order that is not hidden; when every column is hidden it gives
// logical 0, and -1 when there are no columns.
int ilkGorunurSutun(QHeaderView* b)
{
    for (int v = 0; v < b->count(); ++v) {
        const int i = b->logicalIndex(v);
        if (!b->isSectionHidden(i))
            return i;
    }
    return b->count() > 0 ? 0 : -1;
}
} // namespace

void Izgara::odakla(int tabloSatiri)
{
    IzgaraOrtak* o = m_ortak.get();
    // Maps the table row through the filter and then through the group model; a row the filter
    // drops returns without moving the focus.
    if (tabloSatiri < 0 || tabloSatiri >= o->veri->rowCount() || o->veri->columnCount() == 0)
        return;
    const QModelIndex s = o->suzgec->mapFromSource(o->veri->index(tabloSatiri, 0));
    if (!s.isValid())
        return;
    QModelIndex p = o->grup->mapFromSource(s);
    if (!p.isValid()) {
        // In a closed group: the group opens.
        const QString metin = s.siblingAtColumn(o->grup->grupSutunu()).data(Qt::DisplayRole).toString();
        for (int g = 0; g < o->grup->grupSayisi(); ++g)
            if (o->grup->grupMetni(g) == metin) {
                o->grup->setGrupAcik(g, true);
                break;
            }
        p = o->grup->mapFromSource(s);
        if (!p.isValid())
            return;
    }
    const QModelIndex simdiki = o->gorunum->currentIndex();
    // Keeps the current column so the focus moves along the same column; with no current index it
    // uses the first visible column.
    const int sutun = simdiki.isValid() ? simdiki.column() : ilkGorunurSutun(o->baslik);
    const QModelIndex hedef = o->grup->index(p.row(), sutun);
    o->gorunum->selectionModel()->setCurrentIndex(hedef,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    o->gorunum->scrollTo(hedef);
}

void Izgara::ilkSatiraOdaklan()
{
    IzgaraOrtak* o = m_ortak.get();
    if (o->grup->rowCount() > 0 && o->grup->columnCount() > 0) {
        const QModelIndex simdiki = o->gorunum->currentIndex();
        const int sutun = simdiki.isValid() ? simdiki.column() : ilkGorunurSutun(o->baslik);
        o->gorunum->selectionModel()->setCurrentIndex(o->grup->index(0, sutun),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Also called when there are no rows, so m_sonOdak and the listeners catch up with the emptied
    // grid.
    odakDegistiIc();
}

void Izgara::odakDegistiIc()
{
    m_ortak->gosterge->viewport()->update();
    // Any focus move not made by the search itself ends the search; artimliAra sets
    // m_aramaOdakliyor around its own moves.
    if (!m_aramaOdakliyor && !m_arama.isEmpty())
        aramayiBitir();
    const int satir = odakSatiri();
    // After a load m_sonOdak is -2, which differs from -1 and from every row number, so the first
    // focus after a load is reported.
    if (satir != m_sonOdak) {
        m_sonOdak = satir;
        emit odakDegisti(satir);
    }
}

int Izgara::gorunenSatirSayisi() const
{
    return m_ortak->grup->veriSayisi();
}

int Izgara::tabloSatiri(int gorunenSatir) const
{
    // Displayed row → filtered row through the group model (negative for a group row) → table row
    // through the filter.
    const int s = m_ortak->grup->veriSatiri(gorunenSatir);
    if (s < 0)
        return -1;
    return m_ortak->suzgec->mapToSource(m_ortak->suzgec->index(s, 0)).row();
}

// ---------------------------------------------------------------------------------------
// Look

void Izgara::setSatirYuksekligi(int px)
{
    m_ortak->istenenYukseklik = px;
    // A fixed pixel height turns off the text-line sizing.
    m_ortak->metinSatirlari = 0;
    m_ortak->satirYuksekliginiUygula();
}

void Izgara::setMetinSatirlari(int satirlar)
{
    // At least one text line: 0 or a negative count becomes 1.
    m_ortak->metinSatirlari = qMax(1, satirlar);
    m_ortak->satirYuksekliginiUygula();
}

int Izgara::satirYuksekligi() const
{
    return m_ortak->gosterge->defaultSectionSize();
}

void Izgara::setSecimRenkleri(const QColor& arka, const QColor& yazi)
{
    m_ortak->secimArka = arka;
    m_ortak->secimYazi = yazi;
    m_ortak->gorunum->viewport()->update();
}

void Izgara::setSatirRenkleri(const QColor& cift, const QColor& tek)
{
    m_ortak->ciftSatir = cift;
    m_ortak->tekSatir = tek;
    m_ortak->gorunum->viewport()->update();
}

void Izgara::setIkonlar(QStringView alan, const QMap<qint64, QIcon>& ikonlar)
{
    const int i = sutunIndeksi(alan);
    if (i < 0)
        return;
    m_ortak->sutunlar[i].ikonlar = ikonlar;
    m_ortak->gorunum->viewport()->update();
}

void Izgara::setIkonAdlari(QStringView alan, const QMap<qint64, QString>& adlar)
{
    const int i = sutunIndeksi(alan);
    if (i >= 0)
        m_ortak->sutunlar[i].ikonAdlari = adlar;
}

QString Izgara::ikonAdi(QStringView alan, qint64 deger) const
{
    const int i = sutunIndeksi(alan);
    return i >= 0 ? m_ortak->sutunlar[i].ikonAdlari.value(deger) : QString();
}

void Izgara::setHucreCizici(QStringView alan, HucreCizici cizici)
{
    const int i = sutunIndeksi(alan);
    if (i < 0)
        return;
    m_ortak->sutunlar[i].cizici = std::move(cizici);
    m_ortak->gorunum->viewport()->update();
}

void Izgara::enIyiSigdir()
{
    IzgaraOrtak* o = m_ortak.get();
    for (int i = 0; i < o->baslik->count(); ++i) {
        if (o->baslik->isSectionHidden(i))
            continue;
        // The view samples a bounded number of rows around the top (the header's precision).
        const int genislik = qMax(o->gorunum->icerikGenisligi(i), o->baslik->sectionSizeHint(i));
        // Clamped between kEnAzSutunGenisligi and kEnCokSigdirma, so a single long value cannot
        // take the whole width.
        o->baslik->resizeSection(i, std::clamp(genislik, kEnAzSutunGenisligi, kEnCokSigdirma));
    }
}

void Izgara::agirligaGoreBoyutla(int kenarPayi)
{
    IzgaraOrtak* o = m_ortak.get();
    // A width the user gave by hand stays; the weights share what it leaves.
    auto elle = [this, o](int i) { return m_elleGenislikler.contains(o->sutunlar[i].tanim.alan); };
    int toplamAgirlik = 0;
    int sabit = 0;
    for (int i = 0; i < o->sutunlar.size(); ++i) {
        if (o->baslik->isSectionHidden(i))
            continue;
        if (elle(i))
            sabit += o->baslik->sectionSize(i);
        else
            toplamAgirlik += qMax(0, o->sutunlar[i].tanim.agirlik);
    }
    // With no weighted columns the widths stay as they are; this also avoids dividing by zero
    // below.
    if (toplamAgirlik <= 0)
        return;
    // The pixels per weight unit come from what the viewport leaves after the margin and the hand
    // widths. A 900-pixel viewport with margin 20, 100 pixels set by hand and weights totalling 8
    // gives (900 − 20 − 100) / 8 = 97.
    const int birim = qMax(0, (o->gorunum->viewport()->width() - kenarPayi - sabit) / toplamAgirlik);
    for (int i = 0; i < o->sutunlar.size(); ++i) {
        if (o->baslik->isSectionHidden(i) || elle(i))
            continue;
        // A shown column of weight 0 keeps a minimal width instead of vanishing.
        o->baslik->resizeSection(i, qMax(qMax(0, o->sutunlar[i].tanim.agirlik) * birim, kEnAzSutunGenisligi));
    }
}

void Izgara::sayilariSigdir()
{
    IzgaraOrtak* o = m_ortak.get();
    // Applies the floors first; whatever they push past the viewport is then taken back from the
    // other columns.
    tabanlariUygula(true);

    // What the figures took beyond the view comes from the other weighted columns, in
    // proportion to what each has above its floor.
    int toplam = 0;
    QList<std::pair<int, int>> verenler; // (column, width it can give)
    int verilebilir = 0;
    for (int i = 0; i < o->sutunlar.size(); ++i) {
        if (o->baslik->isSectionHidden(i))
            continue;
        toplam += o->baslik->sectionSize(i);
        // Columns without weight and columns of figures give nothing back.
        if (o->sutunlar[i].tanim.agirlik <= 0 || rakamSutunu(o->sutunlar[i], o->model->tablo()))
            continue;
        // A wider column keeps more: its floor, and 40 pixels a weight.
        const int taban = qMax(sutunTabaniIc(i), 40 * o->sutunlar[i].tanim.agirlik);
        const int pay = o->baslik->sectionSize(i) - taban;
        if (pay > 0) {
            verenler.append({i, pay});
            verilebilir += pay;
        }
    }
    // The overflow is the sum of the visible widths minus the viewport width; nothing is taken
    // when everything already fits.
    const int fazla = toplam - o->gorunum->viewport()->width();
    if (fazla <= 0 || verilebilir <= 0)
        return;
    const int alinacak = qMin(fazla, verilebilir);
    for (const auto& [sutun, pay] : std::as_const(verenler)) {
        // Each giver loses its share of the amount, rounded up and never more than its own slack.
        // Taking 10 from slacks of 15 and 5 (20 in all) takes 8 and 3, so rounding can take a
        // pixel more than asked.
        const int eksik = static_cast<int>((static_cast<qint64>(alinacak) * pay + verilebilir - 1) / verilebilir);
        o->baslik->resizeSection(sutun, o->baslik->sectionSize(sutun) - qMin(eksik, pay));
    }
}

void Izgara::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Emitted after the base handling, so listeners see the new size.
    emit boyutDegisti();
}

// ---------------------------------------------------------------------------------------
// Detaching

void Izgara::setAyrik(bool ayrik)
{
    if (ayrik == m_ayrik)
        return;
    IzgaraOrtak* o = m_ortak.get();
    if (ayrik) {
        aramayiBitir();
        // Remembers the focused row and the scroll position, disables the widget and puts the
        // column model into its detached state; focus, floors and scrolling wait until
        // reattaching.
        m_ayrikOdak = odakSatiri();
        m_ayrikKaydirma = o->gorunum->verticalScrollBar()->value();
        m_ayrikkenYuklendi = false;
        setEnabled(false);
        m_ayrik = true;
        o->veri->setAyrik(true);
        return;
    }
    m_ayrik = false;
    o->veri->setAyrik(false);
    o->altBilgiKirli = true;
    // Lays the rows out again before the floors are measured, since the table may have changed
    // while detached.
    o->gorunum->doItemsLayout();
    tabanlariUygula(true);
    // When a table arrived while detached, the old position no longer applies: the grid goes to
    // the top and the first row. Otherwise the focused row and the scroll position are restored.
    if (m_ayrikkenYuklendi) {
        o->gorunum->scrollToTop();
        ilkSatiraOdaklan();
    } else {
        if (m_ayrikOdak >= 0)
            odakla(m_ayrikOdak);
        else
            odakDegistiIc();
        o->gorunum->verticalScrollBar()->setValue(m_ayrikKaydirma);
    }
    setEnabled(true);
    o->gorunum->viewport()->update();
}

bool Izgara::ayrik() const
{
    return m_ayrik;
}

void Izgara::setBosMetin(const QString& metin)
{
    if (metin == m_bosMetin)
        return;
    m_bosMetin = metin;
    m_ortak->gorunum->viewport()->update();
}

QString Izgara::yerTutucuMetni() const
{
    // While detached the placeholder says loading; otherwise it shows m_bosMetin only when no data
    // row is displayed.
    if (m_ayrik)
        return QStringLiteral("Yükleniyor…");
    return gorunenSatirSayisi() == 0 ? m_bosMetin : QString();
}

// ---------------------------------------------------------------------------------------
// Footer

void Izgara::setAltBilgiGorunur(bool gorunur)
{
    m_altBilgiZorla = gorunur;
    bool goster = gorunur;
    for (const auto& s : std::as_const(m_ortak->sutunlar))
        goster = goster || s.tanim.toplam || s.tanim.sayac;
    m_ortak->altBilgi->setVisible(goster);
}

bool Izgara::altBilgiGorunur() const
{
    return !m_ortak->altBilgi->isHidden();
}

double Izgara::toplam(QStringView alan) const
{
    const int i = sutunIndeksi(alan);
    // An unknown field, or a column whose kaynak is negative, sums to 0.
    if (i < 0 || m_ortak->sutunlar[i].kaynak < 0)
        return 0.0;
    IzgaraOrtak* o = m_ortak.get();
    if (!o->sutunlar[i].tanim.toplam) {
        // Not a footer column: sum on request without touching the cache.
        double s = 0.0;
        const int n = o->suzgec->rowCount();
        for (int r = 0; r < n; ++r)
            s += o->model->tablo().ondalik(tabloSatiri(r), o->sutunlar[i].kaynak);
        return s;
    }
    // The cached footer totals are worked out again only when marked stale.
    o->altBilgiHesapla();
    return o->toplamlar.value(i);
}

QString Izgara::altBilgiMetni(QStringView alan) const
{
    return m_ortak->altBilgiMetni(sutunIndeksi(alan));
}

// ---------------------------------------------------------------------------------------
// Filters

void Izgara::setFiltre(QStringView alan, const QString& deger)
{
    const int i = sutunIndeksi(alan);
    if (i < 0)
        return;
    aramayiBitir();
    m_ortak->suzgec->setFiltre(i, deger);
    m_ortak->baslik->viewport()->update();
    // A filter can drop the focused row; the focus then moves to the first displayed row.
    if (!m_ortak->gorunum->currentIndex().isValid())
        ilkSatiraOdaklan();
}

void Izgara::filtreKaldir(QStringView alan)
{
    const int i = sutunIndeksi(alan);
    if (i < 0)
        return;
    m_ortak->suzgec->filtreKaldir(i);
    m_ortak->baslik->viewport()->update();
    if (!m_ortak->gorunum->currentIndex().isValid())
        ilkSatiraOdaklan();
}

void Izgara::filtreleriTemizle()
{
    m_ortak->suzgec->filtreleriTemizle();
    m_ortak->baslik->viewport()->update();
    if (!m_ortak->gorunum->currentIndex().isValid())
        ilkSatiraOdaklan();
}

bool Izgara::filtreVar(QStringView alan) const
{
    const int i = sutunIndeksi(alan);
    return i >= 0 && m_ortak->suzgec->filtreVar(i);
}

QStringList Izgara::filtreDegerleri(QStringView alan) const
{
    IzgaraOrtak* o = m_ortak.get();
    const int sutun = sutunIndeksi(alan);
    // Empty for an unknown field and while the column model is detached.
    if (sutun < 0 || o->veri->ayrik())
        return {};
    // Each distinct text with the typed value of its first row, ordered like the column sorts.
    QHash<QString, QVariant> gorulen;
    QList<std::pair<QString, QVariant>> degerler;
    const int n = o->veri->rowCount();
    for (int r = 0; r < n; ++r) {
        // Only rows that satirUygun accepts for this column give values.
        if (!o->suzgec->satirUygun(r, sutun))
            continue;
        const QModelIndex i = o->veri->index(r, sutun);
        const QString metin = i.data(Qt::DisplayRole).toString();
        if (gorulen.contains(metin))
            continue;
        // An empty text gets a null value, so the filter's kucuk orders all blanks together.
        const QVariant deger = metin.isEmpty() ? QVariant() : i.data(Qt::UserRole);
        gorulen.insert(metin, deger);
        degerler.append({metin, deger});
    }
    // stable_sort keeps first-seen order among values that compare equal.
    std::stable_sort(degerler.begin(), degerler.end(),
                     [o](const auto& a, const auto& b) { return o->suzgec->kucuk(a.second, b.second); });
    QStringList r;
    r.reserve(degerler.size());
    for (const auto& d : std::as_const(degerler))
        r.append(d.first);
    return r;
}

// ---------------------------------------------------------------------------------------
// Menus

QMenu* Izgara::sutunMenusu(int gorunumSutunu)
{
    IzgaraOrtak* o = m_ortak.get();
    auto* menu = new QMenu(this);
    int gorunenSayisi = 0;
    for (int i = 0; i < o->baslik->count(); ++i)
        gorunenSayisi += o->baslik->isSectionHidden(i) ? 0 : 1;

    for (int v = 0; v < o->baslik->count(); ++v) {
        const int i = o->baslik->logicalIndex(v);
        // Columns that are not offered (sunulan false) are left out; the rest are listed in the
        // header's visual order.
        if (i < 0 || i >= o->sutunlar.size() || !o->sutunlar[i].tanim.sunulan)
            continue;
        const bool gorunur = !o->baslik->isSectionHidden(i);
        QAction* a = menu->addAction(o->baslikMetni(i));
        a->setCheckable(true);
        a->setChecked(gorunur);
        a->setData(i);
        // The last visible column cannot be taken away.
        if (gorunur && gorunenSayisi <= 1)
            a->setEnabled(false);
        connect(a, &QAction::toggled, this, [this, a, i](bool ac) {
            // The guard is checked again when the item is toggled, since the visible count may
            // have changed after the menu was built. The item is re-checked with its signals
            // blocked, so this handler does not run again.
            if (!ac) {
                int kalan = 0;
                for (int k = 0; k < m_ortak->baslik->count(); ++k)
                    kalan += m_ortak->baslik->isSectionHidden(k) ? 0 : 1;
                if (kalan <= 1) {
                    const QSignalBlocker engel(a);
                    a->setChecked(true);
                    return;
                }
            }
            gorunurlukUygula(i, ac, true);
            // The user's choice is remembered by field name and then saved with the layout.
            m_secilenGorunurluk.insert(m_ortak->sutunlar[i].tanim.alan, ac);
            duzenKaydetBekle();
        });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("En İyi Sığdır"), this, &Izgara::enIyiSigdir);
    menu->addAction(QStringLiteral("Varsayılan Düzen"), this, &Izgara::varsayilanDuzen);
    if (gorunumSutunu >= 0 && o->suzgec->filtreVar(gorunumSutunu)) {
        const QString alan = o->sutunlar.value(gorunumSutunu).tanim.alan;
        menu->addAction(QStringLiteral("Filtreyi Kaldır"), this, [this, alan] { filtreKaldir(alan); });
    }
    if (!o->suzgec->filtreYok())
        menu->addAction(QStringLiteral("Tüm Filtreleri Kaldır"), this, &Izgara::filtreleriTemizle);
    if (m_gruplamaSunulan) {
        menu->addSeparator();
        // Grouping by this column is offered only for a real column that is not already the group
        // column.
        if (gorunumSutunu >= 0 && gorunumSutunu < o->sutunlar.size() && gorunumSutunu != o->grup->grupSutunu()) {
            const QString alan = o->sutunlar[gorunumSutunu].tanim.alan;
            menu->addAction(QStringLiteral("Bu Sütuna Göre Grupla"), this, [this, alan] { setGrupAlani(alan); });
        }
        if (o->grup->gruplu()) {
            menu->addAction(QStringLiteral("Tüm Grupları Aç"), this, &Izgara::gruplariGenislet);
            menu->addAction(QStringLiteral("Tüm Grupları Kapat"), this, &Izgara::gruplariDaralt);
            menu->addAction(QStringLiteral("Gruplamayı Kaldır"), this, [this] { setGrupAlani(QString()); });
        }
    }
    return menu;
}

QMenu* Izgara::filtreMenusu(int gorunumSutunu)
{
    IzgaraOrtak* o = m_ortak.get();
    if (gorunumSutunu < 0 || gorunumSutunu >= o->sutunlar.size())
        return nullptr;
    const QString alan = o->sutunlar[gorunumSutunu].tanim.alan;
    auto* menu = new QMenu(this);
    auto* kap = new QWidget(menu);
    auto* duzen = new QVBoxLayout(kap);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->setSpacing(4);
    auto* ara = new QLineEdit(kap);
    ara->setPlaceholderText(QStringLiteral("Ara"));
    ara->setClearButtonEnabled(true);
    auto* liste = new QListWidget(kap);
    liste->setUniformItemSizes(true);
    duzen->addWidget(ara);
    duzen->addWidget(liste);

    // (Tümü) carries an invalid QVariant, which the click handler reads as removing the filter.
    auto* tumu = new QListWidgetItem(QStringLiteral("(Tümü)"), liste);
    tumu->setData(Qt::UserRole, QVariant());
    const bool filtreli = o->suzgec->filtreVar(gorunumSutunu);
    const QString secili = o->suzgec->filtre(gorunumSutunu);
    if (!filtreli)
        liste->setCurrentItem(tumu);
    for (const QString& d : filtreDegerleri(alan)) {
        auto* oge = new QListWidgetItem(d.isEmpty() ? QStringLiteral("(Boş)") : d, liste);
        // Each value item carries its own text as data, so choosing "(Boş)" filters on the empty
        // text.
        oge->setData(Qt::UserRole, d);
        if (filtreli && d == secili)
            liste->setCurrentItem(oge);
    }
    // The row height comes from the first item, or 20 when it has none. The list is at least 200
    // pixels or the column's width wide, and its height is capped at 320.
    const int satirYuksekligi = liste->sizeHintForRow(0) > 0 ? liste->sizeHintForRow(0) : 20;
    liste->setMinimumSize(qMax(200, o->baslik->sectionSize(gorunumSutunu)),
                          qMin(320, satirYuksekligi * liste->count() + 2 * liste->frameWidth() + 4));

    connect(ara, &QLineEdit::textChanged, liste, [liste](const QString& metin) {
        const QString anahtar = turkceBuyuk(metin);
        // Starts at 1 so (Tümü) stays visible whatever is typed; matching is a contains test on
        // both texts upper-cased with turkceBuyuk.
        for (int k = 1; k < liste->count(); ++k)
            liste->item(k)->setHidden(!turkceBuyuk(liste->item(k)->text()).contains(anahtar));
    });
    connect(liste, &QListWidget::itemClicked, this, [this, menu, alan](QListWidgetItem* oge) {
        const QVariant d = oge->data(Qt::UserRole);
        if (!d.isValid())
            filtreKaldir(alan);
        else
            setFiltre(alan, d.toString());
        menu->close();
    });

    auto* eylem = new QWidgetAction(menu);
    eylem->setDefaultWidget(kap);
    menu->addAction(eylem);
    return menu;
}

void Izgara::baslikMenusunuGoster(const QPoint& konum)
{
    const int bolum = m_ortak->baslik->logicalIndexAt(konum);
    QMenu* menu = sutunMenusu(bolum);
    // The menu is built anew for each call, so it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_ortak->baslik->viewport()->mapToGlobal(konum));
}

void Izgara::filtreMenusunuGoster(int sutun, const QPoint& global)
{
    QMenu* menu = filtreMenusu(sutun);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

void Izgara::setBaglamMenusu(QMenu* menu)
{
    // Only the pointer is kept; a null menu turns the context menu off.
    m_baglamMenusu = menu;
}

void Izgara::baglamMenusunuGoster(const QPoint& konum)
{
    if (!m_baglamMenusu || m_ayrik)
        return;
    const QModelIndex i = m_ortak->gorunum->indexAt(konum);
    // Right-clicking a row first makes it current, so the menu's actions apply to the row under
    // the pointer.
    if (i.isValid())
        m_ortak->gorunum->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
    m_baglamMenusu->popup(m_ortak->gorunum->viewport()->mapToGlobal(konum));
}

// ---------------------------------------------------------------------------------------
// Groups

void Izgara::setGrupAlani(QStringView alan)
{
    const int sutun = alan.isEmpty() ? -1 : sutunIndeksi(alan);
    // The column's own spelling of the field is stored, or an empty name when the field is
    // unknown, so setSutunlar can group by it again.
    m_grupAlani = sutun < 0 ? QString() : m_ortak->sutunlar[sutun].tanim.alan;
    // Asking for the current group column changes nothing else.
    if (sutun == m_ortak->grup->grupSutunu())
        return;
    aramayiBitir();
    // The focused table row is taken before regrouping, so the focus can return to the same row
    // afterwards.
    const int odak = odakSatiri();
    m_ortak->grup->setGrupSutunu(sutun);
    if (m_ayrik)
        return;
    if (odak >= 0)
        odakla(odak);
    else
        ilkSatiraOdaklan();
}

QString Izgara::grupAlani() const
{
    return m_grupAlani;
}

void Izgara::setGruplamaSunulan(bool sunulan)
{
    m_gruplamaSunulan = sunulan;
}

int Izgara::grupSayisi() const
{
    return m_ortak->grup->grupSayisi();
}

QString Izgara::grupDegeri(int grup) const
{
    return m_ortak->grup->grupMetni(grup);
}

int Izgara::grupSatirSayisi(int grup) const
{
    return m_ortak->grup->grupAdedi(grup);
}

bool Izgara::grupAcik(int grup) const
{
    return m_ortak->grup->grupAcik(grup);
}

void Izgara::setGrupAcik(int grup, bool acik)
{
    IzgaraOrtak* o = m_ortak.get();
    // Closing the group of the focused row leaves the focus on the group row.
    if (!acik && odakGrubu() == grup && o->grup->tur(o->gorunum->currentIndex().row()) == IzgaraSatirTuru::Veri) {
        const QModelIndex bas = o->grup->index(o->grup->grupSatiri(grup), o->gorunum->currentIndex().column());
        o->gorunum->selectionModel()->setCurrentIndex(bas,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    o->grup->setGrupAcik(grup, acik);
}

void Izgara::gruplariDaralt()
{
    IzgaraOrtak* o = m_ortak.get();
    const int grup = odakGrubu();
    // After every group is closed, the focus moves to the group row of the group that held it, in
    // column 0.
    o->grup->hepsiniAc(false);
    if (grup >= 0 && !m_ayrik)
        o->gorunum->selectionModel()->setCurrentIndex(o->grup->index(o->grup->grupSatiri(grup), 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Izgara::gruplariGenislet()
{
    m_ortak->grup->hepsiniAc(true);
}

QString Izgara::grupAltBilgiMetni(int grup, QStringView alan) const
{
    return m_ortak->grup->grupAltBilgiMetni(grup, sutunIndeksi(alan));
}

int Izgara::odakGrubu() const
{
    return m_ortak->grup->grup(m_ortak->gorunum->currentIndex().row());
}

// ---------------------------------------------------------------------------------------
// Incremental search

int Izgara::aramaSutunu() const
{
    IzgaraOrtak* o = m_ortak.get();
    auto aranabilir = [o](int i) {
        if (i < 0 || i >= o->sutunlar.size() || o->baslik->isSectionHidden(i))
            return false;
        const IzgaraSutunu& s = o->sutunlar[i];
        // A column is searchable when it is visible, marked aramada, has no cell painter and shows
        // text or a number.
        return s.tanim.aramada && !s.cizici &&
               (s.tanim.tur == GosterimTuru::Metin || s.tanim.tur == GosterimTuru::Sayi);
    };
    const QModelIndex simdiki = o->gorunum->currentIndex();
    if (simdiki.isValid() && aranabilir(simdiki.column()))
        return simdiki.column();
    for (int v = 0; v < o->baslik->count(); ++v)
        if (aranabilir(o->baslik->logicalIndex(v)))
            return o->baslik->logicalIndex(v);
    return -1;
}

bool Izgara::artimliAra(const QString& ek)
{
    IzgaraOrtak* o = m_ortak.get();
    if (m_ayrik || ek.isEmpty())
        return false;
    const int sutun = aramaSutunu();
    if (sutun < 0)
        return false;
    // Typing on another column starts a new text instead of extending the old one.
    if (sutun != m_aramaSutunu)
        m_arama.clear();
    const QString aday = m_arama + ek;
    const QString anahtar = turkceBuyuk(aday);
    // A longer text cannot match above the row that matched its beginning.
    const int bas = m_arama.isEmpty() ? 0 : qMax(0, o->gorunum->currentIndex().row());
    const int n = o->grup->rowCount();
    int bulunan = -1;
    for (int r = bas; r < n; ++r) {
        if (o->grup->tur(r) != IzgaraSatirTuru::Veri)
            continue;
        const QString metin = o->grup->index(r, sutun).data(Qt::DisplayRole).toString();
        if (turkceBuyuk(metin).startsWith(anahtar)) {
            bulunan = r;
            break;
        }
    }
    if (bulunan < 0)
        return false;
    // The state changes only on a match, so a key that matches nothing leaves the typed text as it
    // was and returns false.
    m_arama = aday;
    m_aramaSutunu = sutun;
    m_aramaOdakliyor = true;
    const QModelIndex hedef = o->grup->index(bulunan, sutun);
    o->gorunum->selectionModel()->setCurrentIndex(hedef,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    o->gorunum->scrollTo(hedef);
    m_aramaOdakliyor = false;
    // Each match restarts the timer, which clears the text through aramayiBitir when it runs out.
    m_aramaZamani->start();
    return true;
}

QString Izgara::aramaMetni() const
{
    return m_arama;
}

void Izgara::aramayiBitir()
{
    m_arama.clear();
    m_aramaSutunu = -1;
    if (m_aramaZamani)
        m_aramaZamani->stop();
}

} // namespace zelvar
