#pragma once

// "Tarih Seç": one or two dates for the staff reports. Both pickers start at the moment the
// dialog is made; "Seç" closes it with Accepted. Callers that need one date hide the second
// row (Label2 and DateTimePicker2).

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QPushButton;

namespace zelvar
{

class Ttarihsec : public QDialog
{
    Q_OBJECT

public:
    explicit Ttarihsec(QWidget* sahip = nullptr, const QDateTime& simdi = QDateTime::currentDateTime());

    // Shows or hides the second row.
    void ikinciTarihGoster(bool goster);

    QLabel* Label1 = nullptr;
    QDateTimeEdit* DateTimePicker1 = nullptr;
    QLabel* Label2 = nullptr;
    QDateTimeEdit* DateTimePicker2 = nullptr;
    QPushButton* Button1 = nullptr; // "Seç"
};

// A moment as the server's dates count it: days since 30 December 1899, the time of day as
// the fraction.
double OleTarihi(const QDateTime& an);

} // namespace zelvar
