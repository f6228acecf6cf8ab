#pragma once

// The keyring of the shell tests: in memory, installed before any test runs (a test machine
// has no desktop keyring). `yok` makes it behave as a desktop without one.

#include "shell/parolakasasi.h"

struct BellekKasasi : zelvar::ParolaKasasi {
    std::optional<QString> parola;
    bool yok = false;

    std::optional<QString> oku() override { return yok ? std::nullopt : parola; }
    bool yaz(const QString& p) override
    {
        if (yok)
            return false;
        parola = p;
        return true;
    }
    void sil() override { parola.reset(); }
};

BellekKasasi& testKasasi();
