#pragma once

// "Raporlar": for a chosen date range, the orders received, grouped by salesperson with a
// footer under each group, and the items sold. "Göster" runs the report of the active tab;
// the other tab keeps what it showed. A modal window over its own copy of the main connection.

#include <QDate>
#include <QDialog>

#include <memory>

class QDateEdit;
class QPushButton;
class QTabWidget;

namespace zelvar
{

class Baglanti;
class Izgara;
class MesgulGostergesi;
class TSonucBilgisi;

class Traporform : public QDialog
{
    Q_OBJECT

public:
    explicit Traporform(QWidget* ust = nullptr);
    ~Traporform() override;

    // Set before the first "Göster": this window's own connection and the session record.
    std::unique_ptr<Baglanti> bag;
    const TSonucBilgisi* sbilgi = nullptr;

    // "Göster": the active tab's report for the two dates, in the background. When the server
    // cannot be reached nothing is shown and the table keeps its rows.
    void Button1Click();
    bool calisiyor() const { return m_calisiyor; }
    void Button2Click(); // "Excel Kaydet": the active tab's grid

    QDateEdit* tarih1 = nullptr;
    QDateEdit* tarih2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    MesgulGostergesi* gifrapor = nullptr;
    QTabWidget* sekmeler = nullptr;
    QWidget* tabsiparis = nullptr;
    QWidget* tabstok = nullptr;
    Izgara* siparis = nullptr; // "Alınan Siparişler"
    Izgara* stok = nullptr;    // "Satılan Stoklar"

signals:
    // After a "Göster" has ended: `izgara` is the grid it was for; `yuklendi` whether new rows
    // came.
    void gosterBitti(Izgara* izgara, bool yuklendi);

private:
    bool m_calisiyor = false;
};

// The day a date is as the server's dates count it: days since 30 December 1899.
double oleGunu(const QDate& tarih);

// The whole use for the general menu's "Raporlar": a new copy of `bagc`, `bilgi`, shown
// maximised and modally over `ust`, released when closed.
void RaporlariGoster(QWidget* ust, const Baglanti& bagc, const TSonucBilgisi& bilgi);

} // namespace zelvar
