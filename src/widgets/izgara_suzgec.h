#pragma once

// The grid's proxy: header filters and typed sorting.

#include <QCollator>
#include <QHash>
#include <QSortFilterProxyModel>

#include <memory>
#include <optional>
#include <vector>

namespace zelvar
{

class SonucTablosu;

// The order of a table's rows by a text column, made on a worker before the table reaches
// the grid: a rank for every row (equal texts equal ranks, blanks -1).
struct HazirSira {
    int sutun = -1; // the grid's column
    QLocale yerel;
    std::vector<int> siralar;
};

// Ranks of the rows of `t` by the field `alan` under the collation of `yerel`; nullptr when
// the field is missing or holds anything but text. Safe on any thread.
std::shared_ptr<const HazirSira> siraHazirla(const SonucTablosu& t, int sutun, const QString& alan,
                                             const QLocale& yerel);

// Header filters (displayed text equals a value) and typed sorting: numbers as numbers,
// dates as dates, texts by the locale's collation, empty cells first.
class IzgaraSuzgeci : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit IzgaraSuzgeci(QObject* parent);

    void setFiltre(int sutun, const QString& deger);
    void filtreKaldir(int sutun);
    void filtreleriTemizle();
    void filtreleriSessizceSil() { m_filtreler.clear(); }
    bool filtreVar(int sutun) const { return m_filtreler.contains(sutun); }
    bool filtreYok() const { return m_filtreler.isEmpty(); }
    QString filtre(int sutun) const { return m_filtreler.value(sutun); }

    // Whether a source row passes every filter except the one on `haric`.
    bool satirUygun(int kaynakSatir, int haric) const;
    // Order of two typed values as the sort uses it.
    bool kucuk(const QVariant& sol, const QVariant& sag) const;

    // Ranks for the next sorts by their column, until the rows change otherwise.
    void setHazirSira(std::shared_ptr<const HazirSira> sira);
    void hazirSiraSil() { m_hazir.reset(); }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSourceModel(QAbstractItemModel* kaynak) override;

protected:
    bool filterAcceptsRow(int kaynakSatir, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& sol, const QModelIndex& sag) const override;

private:
    // Text columns sort by collation keys made once per load: comparing texts through the
    // collator on every comparison made re-sorting a large result stall the interface.
    void anahtarlariHazirla(int sutun) const;
    void anahtarlariSil() const;

    QHash<int, QString> m_filtreler;
    QCollator m_harmanlayici;
    mutable int m_anahtarSutunu = -1;
    mutable bool m_metinSutunu = false;
    mutable std::vector<std::optional<QCollatorSortKey>> m_anahtarlar;
    std::shared_ptr<const HazirSira> m_hazir;
};

} // namespace zelvar
