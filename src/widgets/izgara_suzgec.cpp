/*
 * Filters rows by exact displayed text per column and sorts by a typed order. lessThan tries three
 * paths in turn: ranks prepared for a whole table (siraHazirla, installed by setHazirSira),
 * collation keys built lazily for the sorted column, then the typed comparison kucuk. Keys and
 * ranks are dropped when the locale changes in sort and on the source-model signals connected in
 * setSourceModel, so a re-sort does not use values built for other rows.
 */
#include "izgara_suzgec.h"

#include "remote/sonuctablosu.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace zelvar
{

// Gives each table row a rank so a text sort compares two ints. Values "b", empty, "a", "b" sort
// stably to rows 2, 0, 3 after the empty row 1, giving ranks 1, -1, 0, 1: empty cells get -1,
// equal texts share a rank.
std::shared_ptr<const HazirSira> siraHazirla(const SonucTablosu& t, int sutun, const QString& alan,
                                             const QLocale& yerel)
{
    const int kaynak = t.sutunBul(alan);
    if (kaynak < 0)
        return nullptr;
    const QCollator harman(yerel);
    const int n = t.satirSayisi();
    std::vector<std::optional<QCollatorSortKey>> anahtarlar;
    anahtarlar.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const QVariant v = t.deger(r, kaynak);
        if (!v.isValid()) {
            anahtarlar.emplace_back(std::nullopt);
            continue;
        }
        // Keys already built are thrown away with the early return.
        if (v.typeId() != QMetaType::QString)
            return nullptr; // not a text column: the typed comparison is quick enough
        anahtarlar.emplace_back(harman.sortKey(v.toString()));
    }
    std::vector<int> dizi(static_cast<size_t>(n));
    std::iota(dizi.begin(), dizi.end(), 0);
    auto kucuk = [&](int a, int b) {
        const auto& x = anahtarlar[static_cast<size_t>(a)];
        const auto& y = anahtarlar[static_cast<size_t>(b)];
        if (!x)
            return y.has_value();
        if (!y)
            return false;
        return x->compare(*y) < 0;
    };
    std::stable_sort(dizi.begin(), dizi.end(), kucuk);
    auto sira = std::make_shared<HazirSira>();
    sira->sutun = sutun;
    // Kept so sort can drop ranks made under a different locale.
    sira->yerel = yerel;
    sira->siralar.assign(static_cast<size_t>(n), -1);
    int derece = -1;
    for (size_t k = 0; k < dizi.size(); ++k) {
        const int r = dizi[k];
        if (!anahtarlar[static_cast<size_t>(r)])
            continue;
        // Empty rows sort first, so once a rank exists the previous row is non-empty; k-1 is read
        // only after the first non-empty row.
        if (derece < 0 || kucuk(dizi[k - 1], r))
            ++derece;
        sira->siralar[static_cast<size_t>(r)] = derece;
    }
    return sira;
}

void IzgaraSuzgeci::setHazirSira(std::shared_ptr<const HazirSira> sira)
{
    m_hazir = std::move(sira);
}

IzgaraSuzgeci::IzgaraSuzgeci(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorting reads Qt::UserRole values, and kucuk orders them by their type rather than by their
    // shown text.
    setSortRole(Qt::UserRole);
    setDynamicSortFilter(true);
    m_harmanlayici = QCollator(QLocale());
}

void IzgaraSuzgeci::setFiltre(int sutun, const QString& deger)
{
    // Setting the same value again does not refilter.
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

// Compares the cell's DisplayRole text exactly, case included; haric -1 checks every filter, and
// with filters on columns 1 and 3 and haric 3 only column 1 is compared.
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

bool IzgaraSuzgeci::filterAcceptsRow(int kaynakSatir, const QModelIndex&) const
{
    return m_filtreler.isEmpty() || satirUygun(kaynakSatir, -1);
}

void IzgaraSuzgeci::sort(int column, Qt::SortOrder order)
{
    // The collation follows the locale in force when the user sorts.
    if (m_harmanlayici.locale() != QLocale()) {
        // Keys made with the old collator would order by the old locale, so they go with it.
        m_harmanlayici = QCollator(QLocale());
        anahtarlariSil();
    }
    // Ranks made under another locale are dropped and not rebuilt here; sorting then builds keys
    // with the current collator.
    if (m_hazir && m_hazir->yerel != m_harmanlayici.locale())
        m_hazir.reset();
    QSortFilterProxyModel::sort(column, order);
}

void IzgaraSuzgeci::setSourceModel(QAbstractItemModel* kaynak)
{
    // Drops this proxy's connections to the old source so its signals no longer clear keys.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the base class connects its own handlers, so the keys are gone before
    // the base class re-sorts after a change.
    if (kaynak) {
        // Ranks made for a table go with any other change of its rows; a new table brings its
        // own (the grid sets or drops them before it loads one).
        auto sil = [this] { anahtarlariSil(); };
        auto hepsiniSil = [this] {
            anahtarlariSil();
            m_hazir.reset();
        };
        connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, sil);
        connect(kaynak, &QAbstractItemModel::dataChanged, this, hepsiniSil);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeInserted, this, hepsiniSil);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeRemoved, this, hepsiniSil);
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeMoved, this, hepsiniSil);
        connect(kaynak, &QAbstractItemModel::layoutAboutToBeChanged, this, hepsiniSil);
    }
    // Keys belong to the old source's rows.
    anahtarlariSil();
    QSortFilterProxyModel::setSourceModel(kaynak);
}

void IzgaraSuzgeci::anahtarlariSil() const
{
    // -1 marks no column as prepared, so the next lessThan builds keys.
    m_anahtarSutunu = -1;
    m_metinSutunu = false;
    m_anahtarlar.clear();
}

void IzgaraSuzgeci::anahtarlariHazirla(int sutun) const
{
    // The column is recorded before the scan, so a column found not to be text is not rescanned on
    // every comparison: m_metinSutunu stays false and lessThan falls through to kucuk.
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
    m_metinSutunu = true;
    m_anahtarlar = std::move(anahtarlar);
}

namespace
{
// Bool counts as a number, so false sorts before true.
bool sayiTuru(const QVariant& v)
{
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

bool IzgaraSuzgeci::kucuk(const QVariant& sol, const QVariant& sag) const
{
    // Empty cells come first.
    if (!sol.isValid())
        return sag.isValid();
    if (!sag.isValid())
        return false;
    // Two integer values compare as long long, keeping exactness past a double's precision; if
    // either is Double both compare as double, e.g. 2.5 before 3.
    if (sayiTuru(sol) && sayiTuru(sag)) {
        if (sol.typeId() != QMetaType::Double && sag.typeId() != QMetaType::Double)
            return sol.toLongLong() < sag.toLongLong();
        return sol.toDouble() < sag.toDouble();
    }
    // Values of differing non-numeric types, and any type not listed, fall to the text comparison
    // below.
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
    if (sol.column() == sag.column()) {
        // lessThan receives source indexes, so rows index the ranks directly; rows beyond the
        // ranks fall through to the keys.
        if (m_hazir && m_hazir->sutun == sol.column()) {
            const auto n = m_hazir->siralar.size();
            const auto a = static_cast<size_t>(sol.row());
            const auto b = static_cast<size_t>(sag.row());
            if (a < n && b < n)
                return m_hazir->siralar[a] < m_hazir->siralar[b];
        }
        // Keys are built at most once per column until something clears them, on the first
        // comparison in that column.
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
    // Reached for comparisons across columns, non-text columns and rows outside the keys.
    return kucuk(sol.data(sortRole()), sag.data(sortRole()));
}

} // namespace zelvar
