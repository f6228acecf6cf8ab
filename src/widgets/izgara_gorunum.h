#pragma once

// The grid's table view: incremental search keys and tooltips for cut cells.

#include "izgara_ortak.h"

#include <QTableView>

namespace zelvar
{

class IzgaraGorunumu : public QTableView
{
    Q_OBJECT
public:
    IzgaraGorunumu(Izgara* izgara, IzgaraOrtak* ortak, QWidget* parent);
    void keyboardSearch(const QString& search) override;
    int icerikGenisligi(int sutun) const { return sizeHintForColumn(sutun); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    Izgara* m_izgara;
    IzgaraOrtak* m_ortak;
};

} // namespace zelvar
