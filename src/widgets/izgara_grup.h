#pragma once

// Grouping of the grid by one column: the model between the filter/sort proxy and the view,
// the painting of its group and footer rows, and the mouse and keys that open and close groups.

#include "widgets/izgara_ortak.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QPersistentModelIndex>

#include <vector>

namespace zelvar
{

enum class IzgaraSatirTuru { Veri, GrupBasi, GrupAltBilgi };

// Without grouping it passes the filter proxy's rows through one to one. Grouped by a column,
// it shows for each distinct displayed value of that column a group row, the group's rows
// while the group is open, and a footer row that stays when it is closed. Groups are ordered
// by their value, ascending unless the rows are sorted descending by that column; inside a
// group the rows keep the proxy's order.
class IzgaraGruplayici : public QAbstractProxyModel
{
    Q_OBJECT
public:
    IzgaraGruplayici(IzgaraOrtak* ortak, QObject* parent);

    void setSourceModel(QAbstractItemModel* kaynak) override;

    void setGrupSutunu(int sutun); // a declared column; -1 ends the grouping
    int grupSutunu() const { return m_sutun; }
    bool gruplu() const { return m_sutun >= 0; }

    int grupSayisi() const { return static_cast<int>(m_gruplar.size()); }
    QString grupMetni(int grup) const;
    int grupAdedi(int grup) const;
    bool grupAcik(int grup) const;
    void setGrupAcik(int grup, bool acik);
    // Every group, and the groups of later loads until they are opened or closed one by one.
    void hepsiniAc(bool acik);
    // View row of the group's group row; -1 for an unknown group.
    int grupSatiri(int grup) const;
    // The footer's text under a declared column: its sum or its count over the group's rows.
    QString grupAltBilgiMetni(int grup, int sutun) const;
    double grupToplami(int grup, int sutun) const;

    IzgaraSatirTuru tur(int satir) const;
    int grup(int satir) const; // group of a view row; -1 without grouping

    // The data rows in display order as if every group were open, as rows of the proxy.
    int veriSayisi() const;
    int veriSatiri(int sira) const;

    QModelIndex mapToSource(const QModelIndex& i) const override;
    QModelIndex mapFromSource(const QModelIndex& kaynak) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Grup {
        QString metin;
        QVariant deger;
        std::vector<int> satirlar; // proxy rows, in the proxy's order
        bool acik = true;
        int basSatiri = -1; // view row of the group row
        QList<double> toplamlar;
    };
    struct Satir {
        IzgaraSatirTuru tur = IzgaraSatirTuru::Veri;
        int grup = -1;
        int kaynak = -1; // proxy row of a data row
    };
    // What a persistent index stood for across a change of the rows.
    struct Kalici {
        QPersistentModelIndex kaynak;
        QString grupMetni;
        IzgaraSatirTuru tur = IzgaraSatirTuru::Veri;
        int sutun = 0;
    };

    void gruplariKur();
    void satirlariKur();
    void degisimBasla();
    void degisimBitir();

    IzgaraOrtak* m_ortak;
    int m_sutun = -1;
    std::vector<Grup> m_gruplar;
    std::vector<Satir> m_satirlar;
    std::vector<int> m_kaynaktanSatira;
    std::vector<int> m_veriSirasi; // proxy rows group after group
    QHash<QString, bool> m_acik;   // open state chosen for a group, by its text
    bool m_varsayilanAcik = true;
    bool m_degisiyor = false;
    QList<QPersistentModelIndex> m_eskiler;
    QList<Kalici> m_kalicilar;
};

// Draws a group or footer row's cell; false for a data row.
bool grupHucresiCiz(const IzgaraOrtak* ortak, QPainter* p, const QStyleOptionViewItem& option,
                    const QModelIndex& index);

// Opens and closes groups on the arrow's click, a double click on the group row, and Left,
// Right, "+" and "-" on a focused group row.
class IzgaraGrupOlaylari : public QObject
{
    Q_OBJECT
public:
    IzgaraGrupOlaylari(IzgaraOrtak* ortak, QObject* parent);
    bool eventFilter(QObject* nesne, QEvent* olay) override;

    static constexpr int kOkGenisligi = 22;

private:
    IzgaraOrtak* m_ortak;
};

} // namespace zelvar
