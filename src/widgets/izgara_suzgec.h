#pragma once

// The grid's proxy: header filters and typed sorting.

#include <QCollator>
#include <QHash>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

namespace zelvar
{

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
};

} // namespace zelvar
