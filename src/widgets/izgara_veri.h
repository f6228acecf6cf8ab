#pragma once

// The grid's model: the declared columns over the result model.

#include "izgara_ortak.h"

#include <QAbstractTableModel>

namespace zelvar
{

// The declared columns over the result model: column i is declaration i, rows are the
// table's rows one to one. Detached, it has no rows and reads nothing.
class IzgaraVeriModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    IzgaraVeriModeli(IzgaraOrtak* ortak, QObject* parent);

    void sutunlariDegistir(const QList<IzgaraSutunu>& sutunlar);
    void setAyrik(bool ayrik);
    bool ayrik() const { return m_ayrik; }

    // Without the base class's calls to rowCount and columnCount: a sort asks for two
    // indexes for every comparison.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void eslemeYenile();

    IzgaraOrtak* m_ortak;
    bool m_ayrik = false;
};

} // namespace zelvar
