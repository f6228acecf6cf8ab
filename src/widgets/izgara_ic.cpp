/*
 * Carries the grid's data from the result model to the screen and draws it. IzgaraVeriModeli shows
 * the result model's rows under the declared columns, finding each column's table column by field
 * name. IzgaraSuzgeci filters those rows by exact display text and sorts them by Qt::UserRole
 * values, caching collation keys for text columns. IzgaraTemsilcisi, IzgaraBasligi,
 * IzgaraGostergesi, IzgaraGorunumu and IzgaraAltBilgi paint the cells, the captions with their
 * filter buttons, the current-row arrow, tooltips and the footer. All of them share one
 * IzgaraOrtak, whose footer sums are recomputed lazily over the rows the filter lets through.
 */
#include "izgara_ic.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

namespace zelvar
{

// Upper-cases by Turkish rules: 'i' becomes U+0130 and U+0131 becomes 'I', while every other QChar
// goes through QChar::toUpper. For example, "kılıç" becomes "KILIÇ" and "izmir" becomes "İZMİR".
QString turkceBuyuk(QStringView s)
{
    QString r;
    // Each branch appends exactly one QChar, so the result has the same length as the input.
    r.reserve(s.size());
    for (const QChar c : s) {
        if (c == u'i')
            r += QChar(0x0130);
        else if (c == QChar(0x0131))
            r += u'I';
        else
            r += c.toUpper();
    }
    return r;
}

// ---------------------------------------------------------------------------------------
// IzgaraOrtak

QString IzgaraOrtak::baslikMetni(int sutun) const
{
    // An out-of-range column gets an empty caption; otherwise the field name is used when no title
    // is set.
    if (sutun < 0 || sutun >= sutunlar.size())
        return {};
    const SutunTanimi& t = sutunlar[sutun].tanim;
    return t.baslik.isEmpty() ? t.alan : t.baslik;
}

// Maps only through the filter proxy. IzgaraVeriModeli's rows match the result model's rows one to
// one, so the source row is also the result table's row.
int IzgaraOrtak::tabloSatiri(const QModelIndex& gorunumIndeksi) const
{
    if (!gorunumIndeksi.isValid())
        return -1;
    return suzgec->mapToSource(gorunumIndeksi).row();
}

// Does nothing until altBilgiKirli is set again. It then recomputes the visible row count and, for
// each column marked toplam that has a table column, the sum of t.ondalik over the rows the filter
// lets through. For example, three visible rows holding 1.5, 2 and 3 give a total of 6.5.
void IzgaraOrtak::altBilgiHesapla()
{
    if (!altBilgiKirli)
        return;
    // The flag is cleared first, so an early return below still counts as a finished computation.
    altBilgiKirli = false;
    toplamlar = QList<double>(sutunlar.size(), 0.0);
    // Recorded even when no column is summed, because count footers use it.
    gorunenSatir = suzgec->rowCount();
    QList<std::pair<int, int>> toplanacak; // (declared column, table column)
    for (int i = 0; i < sutunlar.size(); ++i)
        if (sutunlar[i].tanim.toplam && sutunlar[i].kaynak >= 0)
            toplanacak.append({i, sutunlar[i].kaynak});
    // With nothing to sum, every total stays 0.0.
    if (toplanacak.isEmpty())
        return;
    const SonucTablosu& t = model->tablo();
    for (int r = 0; r < gorunenSatir; ++r) {
        // Each proxy row is mapped to its table row, because the sums are read from the table and
        // not from the view.
        const int satir = suzgec->mapToSource(suzgec->index(r, 0)).row();
        for (const auto& [sutun, kaynak] : toplanacak)
            toplamlar[sutun] += t.ondalik(satir, kaynak);
    }
}

// A sum takes precedence over a count when a column has both flags. A count is written without
// group separators, so 12345 visible rows read "12345". A column with neither flag gives an empty
// text, and the footer skips empty texts.
QString IzgaraOrtak::altBilgiMetni(int sutun)
{
    if (sutun < 0 || sutun >= sutunlar.size())
        return {};
    altBilgiHesapla();
    const IzgaraSutunu& s = sutunlar[sutun];
    if (s.tanim.toplam && s.kaynak >= 0)
        return model->bicimle(s.kaynak, toplamlar.value(sutun));
    if (s.tanim.sayac) {
        QLocale yerel;
        yerel.setNumberOptions(yerel.numberOptions() | QLocale::OmitGroupSeparator);
        return yerel.toString(gorunenSatir);
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// IzgaraVeriModeli

IzgaraVeriModeli::IzgaraVeriModeli(IzgaraOrtak* ortak, QObject* parent) : QAbstractTableModel(parent), m_ortak(ortak)
{
    // The column mapping is refreshed between the source's reset and this model's endResetModel,
    // so views never ask for data through a stale mapping.
    SonucModeli* kaynak = ortak->model;
    connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(kaynak, &QAbstractItemModel::modelReset, this, [this] {
        eslemeYenile();
        endResetModel();
    });
    // Changes are forwarded across every declared column of the changed rows. They are dropped
    // while detached, and also when there are no columns, because columnCount() - 1 would then be
    // -1.
    connect(kaynak, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& sol, const QModelIndex& sag) {
        if (m_ayrik || columnCount() == 0)
            return;
        emit dataChanged(index(sol.row(), 0), index(sag.row(), columnCount() - 1));
    });
}

// Each declared column looks up its table column by field name. A column without a field gets -1,
// and data() then returns nothing for it except its alignment.
void IzgaraVeriModeli::eslemeYenile()
{
    const SonucTablosu& t = m_ortak->model->tablo();
    for (auto& s : m_ortak->sutunlar)
        s.kaynak = s.tanim.alan.isEmpty() ? -1 : t.sutunBul(s.tanim.alan);
}

// Runs as a reset so that views discard their old column count and section sizes.
void IzgaraVeriModeli::sutunlariDegistir(const QList<IzgaraSutunu>& sutunlar)
{
    beginResetModel();
    m_ortak->sutunlar = sutunlar;
    eslemeYenile();
    endResetModel();
}

// When detached, the model reports no rows and no data. A reset happens only when the state
// actually changes.
void IzgaraVeriModeli::setAyrik(bool ayrik)
{
    if (ayrik == m_ayrik)
        return;
    beginResetModel();
    m_ayrik = ayrik;
    endResetModel();
}

int IzgaraVeriModeli::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_ayrik)
        return 0;
    return m_ortak->model->rowCount();
}

int IzgaraVeriModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ortak->sutunlar.size());
}

// Alignment is answered even for unmapped columns. An explicit horizontal alignment in the
// definition wins; otherwise numbers go right, checks and icons go centre, and the rest go left,
// always with vertical centring. For example, a Sayi column with no alignment gives
// AlignRight|AlignVCenter.
QVariant IzgaraVeriModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_ayrik || index.column() >= m_ortak->sutunlar.size())
        return {};
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment yatay = s.tanim.hizalama & Qt::AlignHorizontal_Mask;
        if (!yatay) {
            switch (s.tanim.tur) {
            case GosterimTuru::Sayi:
                yatay = Qt::AlignRight;
                break;
            case GosterimTuru::Onay:
            case GosterimTuru::Ikon:
                yatay = Qt::AlignHCenter;
                break;
            case GosterimTuru::Metin:
            case GosterimTuru::Ozel:
                yatay = Qt::AlignLeft;
                break;
            }
        }
        return static_cast<int>(yatay | Qt::AlignVCenter);
    }
    // Every other role is passed to the result model at the same row, under the mapped table
    // column.
    if (s.kaynak < 0 || index.row() >= m_ortak->model->rowCount())
        return {};
    return m_ortak->model->data(m_ortak->model->index(index.row(), s.kaynak), role);
}

QVariant IzgaraVeriModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_ortak->baslikMetni(section);
        return {};
    }
    // Vertical sections get an empty caption, so the row gutter shows no numbers.
    if (role == Qt::DisplayRole)
        return QString();
    return {};
}

Qt::ItemFlags IzgaraVeriModeli::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are never editable and never have children.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ---------------------------------------------------------------------------------------
// IzgaraSuzgeci

IzgaraSuzgeci::IzgaraSuzgeci(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorting compares the typed Qt::UserRole values rather than display text. Dynamic sorting and
    // filtering re-sort and re-filter when the source changes.
    setSortRole(Qt::UserRole);
    setDynamicSortFilter(true);
    m_harmanlayici = QCollator(QLocale());
}

// Setting the same value again for a column skips re-filtering. An empty value is stored like any
// other and then passes only cells whose display text is empty.
void IzgaraSuzgeci::setFiltre(int sutun, const QString& deger)
{
    if (m_filtreler.contains(sutun) && m_filtreler.value(sutun) == deger)
        return;
    m_filtreler.insert(sutun, deger);
    invalidateFilter();
}

void IzgaraSuzgeci::filtreKaldir(int sutun)
{
    if (m_filtreler.remove(sutun))
        invalidateFilter();
}

void IzgaraSuzgeci::filtreleriTemizle()
{
    if (m_filtreler.isEmpty())
        return;
    m_filtreler.clear();
    invalidateFilter();
}

// Every filter must match exactly, so they combine with AND. The column given as haric is skipped,
// which lets a caller test a row against every filter except one column's. Pass -1 to skip none.
bool IzgaraSuzgeci::satirUygun(int kaynakSatir, int haric) const
{
    const QAbstractItemModel* kaynak = sourceModel();
    for (auto it = m_filtreler.cbegin(); it != m_filtreler.cend(); ++it) {
        if (it.key() == haric)
            continue;
        const QString metin = kaynak->index(kaynakSatir, it.key()).data(Qt::DisplayRole).toString();
        if (metin != it.value())
            return false;
    }
    return true;
}

// With no filters, every row passes without reading any cells.
bool IzgaraSuzgeci::filterAcceptsRow(int kaynakSatir, const QModelIndex&) const
{
    return m_filtreler.isEmpty() || satirUygun(kaynakSatir, -1);
}

void IzgaraSuzgeci::sort(int column, Qt::SortOrder order)
{
    // The collation follows the locale in force when the user sorts.
    if (m_harmanlayici.locale() != QLocale()) {
        // The old keys were built with the old collator, so they are dropped together with it.
        m_harmanlayici = QCollator(QLocale());
        anahtarlariSil();
    }
    QSortFilterProxyModel::sort(column, order);
}

void IzgaraSuzgeci::setSourceModel(QAbstractItemModel* kaynak)
{
    // Removes every connection from the previous source to this object.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the base class connects its own handlers, so the keys are gone before
    // the base class re-sorts after a change.
    if (kaynak) {
        // The keys are indexed by source row and built from cell values, so any change to either
        // makes them stale.
        auto sil = [this] { anahtarlariSil(); };
        connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, sil);
        connect(kaynak, &QAbstractItemModel::dataChanged, this, sil);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeInserted, this, sil);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeRemoved, this, sil);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeMoved, this, sil);
        connect(kaynak, &QAbstractItemModel::layoutAboutToBeChanged, this, sil);
    }
    // A new source always starts with no cached keys.
    anahtarlariSil();
    QSortFilterProxyModel::setSourceModel(kaynak);
}

// Called from const sort paths, so the cache fields it clears are necessarily mutable.
void IzgaraSuzgeci::anahtarlariSil() const
{
    m_anahtarSutunu = -1;
    m_metinSutunu = false;
    m_anahtarlar.clear();
}

// Builds one collation key per source row, with nullopt for an empty cell. At the first valid
// non-string value it stops: m_metinSutunu stays false and the cache stays empty, but
// m_anahtarSutunu still records the column, so lessThan uses kucuk without rebuilding on every
// comparison. For example, "b", an empty cell and "a" give [key(b), nullopt, key(a)].
void IzgaraSuzgeci::anahtarlariHazirla(int sutun) const
{
    m_anahtarSutunu = sutun;
    m_metinSutunu = false;
    m_anahtarlar.clear();
    const QAbstractItemModel* kaynak = sourceModel();
    const int satirlar = kaynak->rowCount();
    std::vector<std::optional<QCollatorSortKey>> anahtarlar;
    anahtarlar.reserve(static_cast<size_t>(satirlar));
    for (int r = 0; r < satirlar; ++r) {
        const QVariant v = kaynak->index(r, sutun).data(sortRole());
        if (!v.isValid()) {
            anahtarlar.emplace_back(std::nullopt);
            continue;
        }
        if (v.typeId() != QMetaType::QString)
            return; // not a text column: typed comparison
        anahtarlar.emplace_back(m_harmanlayici.sortKey(v.toString()));
    }
    // The keys are published only after the whole column has been read as text.
    m_metinSutunu = true;
    m_anahtarlar = std::move(anahtarlar);
}

namespace
{
bool sayiTuru(const QVariant& v)
{
    // Bool counts as a number, so false sorts before true and both compare with integers.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
} // namespace

// Empty cells sort first. Two numbers compare as long long when neither is a Double, which keeps
// 64-bit values exact; otherwise they compare as doubles, so Int 3 against Double 2.5 gives 3.0 <
// 2.5, which is false. Dates, times and byte arrays of the same type compare natively. Everything
// else, including mixed types, falls back to collating the strings.
bool IzgaraSuzgeci::kucuk(const QVariant& sol, const QVariant& sag) const
{
    // Empty cells come first.
    if (!sol.isValid())
        return sag.isValid();
    if (!sag.isValid())
        return false;
    if (sayiTuru(sol) && sayiTuru(sag)) {
        if (sol.typeId() != QMetaType::Double && sag.typeId() != QMetaType::Double)
            return sol.toLongLong() < sag.toLongLong();
        return sol.toDouble() < sag.toDouble();
    }
    if (sol.typeId() == sag.typeId()) {
        switch (sol.typeId()) {
        case QMetaType::QDate:
            return sol.toDate() < sag.toDate();
        case QMetaType::QTime:
            return sol.toTime() < sag.toTime();
        case QMetaType::QDateTime:
            return sol.toDateTime() < sag.toDateTime();
        case QMetaType::QByteArray:
            return sol.toByteArray() < sag.toByteArray();
        default:
            break;
        }
    }
    return m_harmanlayici.compare(sol.toString(), sag.toString()) < 0;
}

bool IzgaraSuzgeci::lessThan(const QModelIndex& sol, const QModelIndex& sag) const
{
    // QSortFilterProxyModel passes source indexes here, so the rows index the per-source-row key
    // cache directly. Rows beyond the cache, or non-text columns, fall back to kucuk.
    if (sol.column() == sag.column()) {
        if (m_anahtarSutunu != sol.column())
            anahtarlariHazirla(sol.column());
        const auto n = m_anahtarlar.size();
        if (m_metinSutunu && static_cast<size_t>(sol.row()) < n && static_cast<size_t>(sag.row()) < n) {
            const auto& a = m_anahtarlar[static_cast<size_t>(sol.row())];
            const auto& b = m_anahtarlar[static_cast<size_t>(sag.row())];
            if (!a) // empty cells come first
                return b.has_value();
            if (!b)
                return false;
            return a->compare(*b) < 0;
        }
    }
    return kucuk(sol.data(sortRole()), sag.data(sortRole()));
}

// ---------------------------------------------------------------------------------------
// IzgaraTemsilcisi

IzgaraTemsilcisi::IzgaraTemsilcisi(IzgaraOrtak* ortak, QObject* parent) : QStyledItemDelegate(parent), m_ortak(ortak) {}

namespace
{
// Centres a size inside an area and shrinks it first to fit. For example, a 100×40 area at the
// origin with a 24×24 size gives (38, 8, 24, 24).
QRect ortala(const QRect& alan, QSize boyut)
{
    boyut = boyut.boundedTo(alan.size());
    return QRect(alan.x() + (alan.width() - boyut.width()) / 2, alan.y() + (alan.height() - boyut.height()) / 2,
                 boyut.width(), boyut.height());
}
} // namespace

// Paints the background, then one of four contents: the column's own painter, a check indicator,
// an icon, or text. The grid lines on the right and bottom edges come last, so content never
// covers them.
void IzgaraTemsilcisi::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() < 0 || index.column() >= m_ortak->sutunlar.size())
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    const bool secili = opt.state.testFlag(QStyle::State_Selected);
    // Stripes follow the view row's parity, and selection colours replace both the stripe and the
    // text colour.
    const QColor arka = secili ? m_ortak->secimArka : (index.row() % 2 == 0 ? m_ortak->ciftSatir : m_ortak->tekSatir);
    const QColor yazi = secili ? m_ortak->secimYazi : opt.palette.color(QPalette::Text);

    p->save();
    p->fillRect(opt.rect, arka);
    p->setClipRect(opt.rect);
    if (s.cizici) {
        QStyleOptionViewItem c(opt);
        c.backgroundBrush = arka;
        c.palette.setColor(QPalette::Text, yazi);
        c.palette.setColor(QPalette::HighlightedText, yazi);
        // The inner save keeps whatever the column's painter changes from leaking into the grid
        // lines drawn afterwards.
        p->save();
        s.cizici(p, c, m_ortak->tabloSatiri(index));
        p->restore();
    } else if (s.tanim.tur == GosterimTuru::Onay) {
        const QWidget* w = opt.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        QStyleOptionViewItem c(opt);
        c.features |= QStyleOptionViewItem::HasCheckIndicator;
        const bool isaretli = index.data(Qt::UserRole).toLongLong() != 0;
        c.checkState = isaretli ? Qt::Checked : Qt::Unchecked;
        // Selection and focus are removed so the style draws a plain indicator over the background
        // already painted. Any non-zero UserRole value counts as checked.
        c.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        c.state |= isaretli ? QStyle::State_On : QStyle::State_Off;
        const QSize boyut(stil->pixelMetric(QStyle::PM_IndicatorWidth, &c, w),
                          stil->pixelMetric(QStyle::PM_IndicatorHeight, &c, w));
        c.rect = ortala(opt.rect, boyut);
        stil->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &c, p, w);
    } else if (s.tanim.tur == GosterimTuru::Ikon) {
        // The icon is picked by the integer UserRole value, at 24×24 inside a 2 px margin. A value
        // without an icon draws nothing.
        const QVariant v = index.data(Qt::UserRole);
        if (v.isValid()) {
            const auto it = s.ikonlar.constFind(v.toLongLong());
            if (it != s.ikonlar.constEnd())
                it->paint(p, ortala(opt.rect.adjusted(2, 2, -2, -2), QSize(24, 24)));
        }
    } else if (!opt.text.isEmpty()) {
        const QRect alan = opt.rect.adjusted(kHucreBosluk, 1, -kHucreBosluk, -1);
        // Text keeps its horizontal alignment and is always centred vertically. Numbers stay on
        // one line, while other text may wrap.
        int bayraklar = static_cast<int>(opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        QString metin = opt.text;
        if (s.tanim.tur == GosterimTuru::Sayi) {
            // A number cut at the edge would read as another number: show that it is cut.
            metin = QFontMetrics(opt.font).elidedText(metin, Qt::ElideLeft, alan.width());
        } else {
            bayraklar |= Qt::TextWordWrap;
        }
        p->setFont(opt.font);
        p->setPen(yazi);
        p->drawText(alan, bayraklar, metin);
    }
    // Clipping is turned off so the edge lines are not cut by the clip rectangle.
    p->setClipping(false);
    p->setPen(kCizgiRengi);
    p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
    p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    p->restore();
}

// Every height is the vertical header's default section size, or 40 without one. Widths depend on
// the kind of column: a custom-drawn column keeps its current section width, a check gets the
// indicator width plus padding, an icon gets 24 plus padding, and text gets its widest line plus
// 2*kHucreBosluk plus 2.
QSize IzgaraTemsilcisi::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int yukseklik = m_ortak->gosterge ? m_ortak->gosterge->defaultSectionSize() : 40;
    if (index.column() < 0 || index.column() >= m_ortak->sutunlar.size())
        return {0, yukseklik};
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    if (s.cizici) // drawn by the window: its width is the window's choice
        return {m_ortak->baslik->sectionSize(index.column()), yukseklik};
    if (s.tanim.tur == GosterimTuru::Onay) {
        const QWidget* w = option.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        return {stil->pixelMetric(QStyle::PM_IndicatorWidth, &option, w) + 2 * kHucreBosluk, yukseklik};
    }
    if (s.tanim.tur == GosterimTuru::Ikon)
        return {24 + 2 * kHucreBosluk, yukseklik};
    const QString metin = index.data(Qt::DisplayRole).toString();
    const QFontMetrics fm(option.font);
    int genislik = 0;
    // Width is measured per line, so a two-line text is as wide as its longer line.
    for (const auto& satir : QStringView(metin).split(u'\n'))
        genislik = qMax(genislik, fm.horizontalAdvance(satir.toString()));
    return {genislik + 2 * kHucreBosluk + 2, yukseklik};
}

// ---------------------------------------------------------------------------------------
// IzgaraBasligi

IzgaraBasligi::IzgaraBasligi(IzgaraOrtak* ortak, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_ortak(ortak)
{
    // Sections can be moved and resized, and the sort indicator can be cleared. Sizing to contents
    // looks at no more than 500 sections.
    setFont(baslikYazisi());
    setFixedHeight(kBaslikYuksekligi);
    setHighlightSections(false);
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(true);
    setSortIndicatorClearable(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    setMinimumSectionSize(kEnAzSutunGenisligi);
    setDefaultSectionSize(100);
    setResizeContentsPrecision(500);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBaslikArka);
    pal.setColor(QPalette::Button, kBaslikArka);
    setPalette(pal);
    setAutoFillBackground(true);
}

// The same fixed font is used for painting captions and for sizing sections, so the two agree.
QFont IzgaraBasligi::baslikYazisi()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QRect IzgaraBasligi::filtreDugmesi(const QRect& bolum)
{
    // The button is at most kFiltreDugmesi wide and at most a third of the section, and sits 1 px
    // from the right edge. A section narrower than 18 px gets a button under 6 px, which is
    // neither drawn nor clickable.
    const int g = qMin(kFiltreDugmesi, qMax(0, bolum.width() / 3));
    return QRect(bolum.right() - g - 1, bolum.top(), g, bolum.height());
}

void IzgaraBasligi::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    p->save();
    p->fillRect(rect, kBaslikArka);
    p->setPen(QColor(255, 255, 255, 90));
    p->drawLine(rect.topRight(), rect.bottomRight());

    // The filter button's width is kept free on both sides so captions stay centred; a
    // caption too wide for that takes the left side too.
    const QRect dugme = filtreDugmesi(rect);
    const QString metin = m_ortak->baslikMetni(logicalIndex);
    const QFont yazi = baslikYazisi();
    QRect metinAlani = rect.adjusted(dugme.width() + 3, 2, -(dugme.width() + 3), -2);
    // Measured against the centred area; only when the caption overflows does it extend to the
    // left edge.
    if (QFontMetrics(yazi).horizontalAdvance(metin) > metinAlani.width())
        metinAlani.setLeft(rect.left() + 3);
    p->setFont(yazi);
    p->setPen(kBaslikYazi);
    p->drawText(metinAlani, Qt::AlignCenter | Qt::TextWordWrap, metin);

    p->setRenderHint(QPainter::Antialiasing);
    if (dugme.width() >= 6) {
        // The funnel takes kFiltreEtkin while the column has a filter, and a translucent white
        // otherwise.
        const bool etkin = m_ortak->suzgec && m_ortak->suzgec->filtreVar(logicalIndex);
        const QPointF m = QRectF(dugme).center();
        QPainterPath huni;
        huni.moveTo(m.x() - 4.5, m.y() - 3);
        huni.lineTo(m.x() + 4.5, m.y() - 3);
        huni.lineTo(m.x() + 1, m.y() + 1);
        huni.lineTo(m.x() + 1, m.y() + 4.5);
        huni.lineTo(m.x() - 1, m.y() + 3.5);
        huni.lineTo(m.x() - 1, m.y() + 1);
        huni.closeSubpath();
        p->setPen(Qt::NoPen);
        p->setBrush(etkin ? kFiltreEtkin : QColor(255, 255, 255, 130));
        p->drawPath(huni);
    }
    // The arrow sits at the top centre of the section, pointing up for ascending and down for
    // descending.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const double x = rect.center().x() + 0.5;
        const double y = rect.top() + 3;
        QPainterPath ok;
        if (sortIndicatorOrder() == Qt::AscendingOrder) {
            ok.moveTo(x - 4, y + 4);
            ok.lineTo(x + 4, y + 4);
            ok.lineTo(x, y);
        } else {
            ok.moveTo(x - 4, y);
            ok.lineTo(x + 4, y);
            ok.lineTo(x, y + 4);
        }
        ok.closeSubpath();
        p->setPen(Qt::NoPen);
        p->setBrush(kBaslikYazi);
        p->drawPath(ok);
    }
    p->restore();
}

// Reserves the filter button plus 3 px on both sides, matching paintSection's symmetric text area,
// so a caption sized this way stays centred without overflowing.
QSize IzgaraBasligi::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetrics fm(baslikYazisi());
    int genislik = 0;
    for (const auto& parca : QStringView(m_ortak->baslikMetni(logicalIndex)).split(u'\n'))
        genislik = qMax(genislik, fm.horizontalAdvance(parca.toString()));
    return {genislik + 2 * (kFiltreDugmesi + 3) + 6, kBaslikYuksekligi};
}

// Returns the section whose visible filter button contains the point, in viewport coordinates, and
// -1 otherwise.
int IzgaraBasligi::dugmedekiBolum(const QPoint& konum) const
{
    const int bolum = logicalIndexAt(konum);
    if (bolum < 0)
        return -1;
    const QRect r(sectionViewportPosition(bolum), 0, sectionSize(bolum), height());
    const QRect dugme = filtreDugmesi(r);
    return dugme.width() >= 6 && dugme.contains(konum) ? bolum : -1;
}

// A press on the button opens the filter below the section's bottom-left corner and never reaches
// QHeaderView, so it cannot start a sort, a move or a resize. m_dugmeBasili makes the matching
// release be swallowed as well.
void IzgaraBasligi::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const int bolum = dugmedekiBolum(e->position().toPoint());
        if (bolum >= 0) {
            m_dugmeBasili = true;
            const QRect r(sectionViewportPosition(bolum), 0, sectionSize(bolum), height());
            emit filtreIstendi(bolum, viewport()->mapToGlobal(r.bottomLeft()));
            e->accept();
            return;
        }
    }
    QHeaderView::mousePressEvent(e);
}

void IzgaraBasligi::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_dugmeBasili) {
        m_dugmeBasili = false;
        e->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(e);
}

// A double click on the button is swallowed so that it does not act on the section.
void IzgaraBasligi::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (dugmedekiBolum(e->position().toPoint()) >= 0) {
        e->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(e);
}

// ---------------------------------------------------------------------------------------
// IzgaraGostergesi

IzgaraGostergesi::IzgaraGostergesi(IzgaraOrtak* ortak, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), m_ortak(ortak)
{
    // Rows have a fixed height of 40 by default and cannot be resized by dragging.
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setDefaultSectionSize(40);
    setHighlightSections(false);
    setSectionsClickable(true);
    setFixedWidth(kGostergeGenisligi);
    setResizeContentsPrecision(500);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGostergeRengi);
    pal.setColor(QPalette::Button, kGostergeRengi);
    setPalette(pal);
    setAutoFillBackground(true);
}

QSize IzgaraGostergesi::sizeHint() const
{
    // The width stays kGostergeGenisligi whatever the base class suggests.
    return {kGostergeGenisligi, QHeaderView::sizeHint().height()};
}

void IzgaraGostergesi::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    p->save();
    p->fillRect(rect, kGostergeRengi);
    p->setPen(QColor(90, 90, 90));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    // Only the view's current row gets the white right-pointing arrow.
    if (m_ortak->gorunum && m_ortak->gorunum->currentIndex().row() == logicalIndex) {
        const double x = rect.left() + 3;
        const double y = rect.center().y() + 0.5;
        QPainterPath ok;
        ok.moveTo(x, y - 4);
        ok.lineTo(x + 5, y);
        ok.lineTo(x, y + 4);
        ok.closeSubpath();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(Qt::white);
        p->drawPath(ok);
    }
    p->restore();
}

// ---------------------------------------------------------------------------------------
// IzgaraGorunumu

IzgaraGorunumu::IzgaraGorunumu(Izgara* izgara, IzgaraOrtak* ortak, QWidget* parent)
    : QTableView(parent), m_izgara(izgara), m_ortak(ortak)
{
}

bool IzgaraGorunumu::viewportEvent(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(e);
    // The whole text of a cell that does not fit, and nothing for one that does.
    auto* olay = static_cast<QHelpEvent*>(e);
    const QModelIndex i = indexAt(olay->pos());
    QString ipucu;
    // Only text and number columns without a custom painter get a tooltip. The measurement uses
    // the same insets as painting, and word wrap only for non-numbers.
    if (i.isValid() && i.column() < m_ortak->sutunlar.size()) {
        const IzgaraSutunu& s = m_ortak->sutunlar[i.column()];
        const bool metinli = !s.cizici && (s.tanim.tur == GosterimTuru::Metin || s.tanim.tur == GosterimTuru::Sayi);
        const QString metin = metinli ? i.data(Qt::DisplayRole).toString() : QString();
        if (!metin.isEmpty()) {
            const QRect alan = visualRect(i).adjusted(kHucreBosluk, 1, -kHucreBosluk, -1);
            const int bayrak = s.tanim.tur == GosterimTuru::Sayi ? 0 : int(Qt::TextWordWrap);
            const QRect gereken = fontMetrics().boundingRect(alan, bayrak, metin);
            if (gereken.width() > alan.width() || gereken.height() > alan.height())
                ipucu = metin;
        }
    }
    if (ipucu.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(olay->globalPos(), ipucu, viewport(), visualRect(i));
    return true;
}

void IzgaraGorunumu::keyboardSearch(const QString& search)
{
    // Type-ahead goes to the grid's incremental search instead of QTableView's own.
    m_izgara->artimliAra(search);
}

void IzgaraGorunumu::keyPressEvent(QKeyEvent* e)
{
    const QString arama = m_izgara->aramaMetni();
    // These keys are taken over only while a search is running and no Ctrl, Alt or Meta is held;
    // otherwise they behave as usual.
    if (!arama.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (e->key()) {
        case Qt::Key_Backspace: {
            // Backspace restarts the search with one character fewer, so "abc" becomes "ab".
            // Removing the last character just ends the search.
            const QString kisa = arama.left(arama.size() - 1);
            m_izgara->aramayiBitir();
            if (!kisa.isEmpty())
                m_izgara->artimliAra(kisa);
            e->accept();
            return;
        }
        case Qt::Key_Escape:
            m_izgara->aramayiBitir();
            e->accept();
            return;
        case Qt::Key_Space:
            // Space goes to the search as text instead of toggling the selection.
            m_izgara->artimliAra(QStringLiteral(" "));
            e->accept();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(e);
}

void IzgaraGorunumu::focusOutEvent(QFocusEvent* e)
{
    // Losing focus always ends the search.
    m_izgara->aramayiBitir();
    QTableView::focusOutEvent(e);
}

// ---------------------------------------------------------------------------------------
// IzgaraAltBilgi

IzgaraAltBilgi::IzgaraAltBilgi(IzgaraOrtak* ortak, QWidget* parent) : QWidget(parent), m_ortak(ortak)
{
    // The footer is a single fixed 30 px strip.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(30);
}

QSize IzgaraAltBilgi::sizeHint() const
{
    return {100, 30};
}

void IzgaraAltBilgi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(225, 230, 236));
    IzgaraGorunumu* g = m_ortak->gorunum;
    // The viewport's rectangle is taken in the view's parent coordinates and used directly as x
    // positions in this widget. The strip left of the viewport, under the row gutter, gets the
    // gutter colour.
    const QRect vp = g->viewport()->geometry().translated(g->geometry().topLeft());
    p.fillRect(QRect(g->geometry().left(), 0, vp.left() - g->geometry().left(), height()), kGostergeRengi);
    p.setPen(kBaslikArka);
    p.drawLine(0, 0, width(), 0);

    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    // Clipping to the viewport's span keeps scrolled-off columns from drawing over the gutter.
    p.setClipRect(QRect(vp.left(), 0, vp.width(), height()));
    QHeaderView* b = m_ortak->baslik;
    for (int i = 0; i < b->count(); ++i) {
        if (b->isSectionHidden(i))
            continue;
        // altBilgiMetni recomputes the sums here when they are dirty, so the first paint after a
        // change pays for the pass over the rows.
        const QString metin = m_ortak->altBilgiMetni(i);
        if (metin.isEmpty())
            continue;
        // sectionViewportPosition follows both horizontal scrolling and moved columns, so each
        // footer text stays under its column. Texts are right-aligned and elided on the left, like
        // numbers in cells.
        const QRect hucre = QRect(vp.left() + b->sectionViewportPosition(i), 1, b->sectionSize(i), height() - 1)
                                .adjusted(kHucreBosluk, 0, -kHucreBosluk, 0);
        p.drawText(hucre, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(metin, Qt::ElideLeft, hucre.width()));
    }
}

} // namespace zelvar
