#pragma once

// Small helpers the account windows share.

#include "remote/baglanti.h"

#include <QIcon>
#include <QMap>
#include <QString>

#include <exception>

class QWidget;

namespace zelvar::hesap
{

// An error that escaped an action is shown with its own text, as the program's top-level
// report does.
void hataBildir(const std::exception& e);

// Closes a connection when an action on the interface thread is done with it, whichever way
// the action ends.
class Kapatici
{
public:
    explicit Kapatici(Baglanti& b) : m_b(b) {}
    ~Kapatici() { m_b.Close(); }
    Kapatici(const Kapatici&) = delete;
    Kapatici& operator=(const Kapatici&) = delete;

private:
    Baglanti& m_b;
};

// "#,###,##0.00" with the user's separators.
QString para(double deger);
// A number in the general form with the user's decimal separator and no grouping: 5, 2,5.
QString genelSayi(double deger);

// The stock-state icons of the "Durum" columns: 0 to 5; any other value shows none.
QMap<qint64, QIcon> durumIkonlari();

// The strip "Durum Açıklaması:" with the state icons and their texts.
QWidget* durumAciklamasi(QWidget* ust);

} // namespace zelvar::hesap
